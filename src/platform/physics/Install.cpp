/*
 * Hooks both physics worlds into the engine. InstallPhysics first registers the enum names and
 * component types, then adds the callbacks that step the worlds, interpolate 3D poses, rebuild the
 * 3D world after a scene unload and restore defaults on an engine reset. Registration runs on each
 * call, while the hooks are added on the first one only.
 */
#include "platform/physics/Install.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SphereCollider.h"

namespace platform {

namespace {

void RegisterTypes() {
    using RC = RigidbodyConstraints;
    TypeRegistry::Enum<RigidbodyConstraints>({{"None", RC::None},
                                              {"FreezePositionX", RC::FreezePositionX},
                                              {"FreezePositionY", RC::FreezePositionY},
                                              {"FreezePositionZ", RC::FreezePositionZ},
                                              {"FreezeRotationX", RC::FreezeRotationX},
                                              {"FreezeRotationY", RC::FreezeRotationY},
                                              {"FreezeRotationZ", RC::FreezeRotationZ},
                                              {"FreezePosition", RC::FreezePosition},
                                              {"FreezeRotation", RC::FreezeRotation},
                                              {"FreezeAll", RC::FreezeAll}});
    platform::EnumNames<RigidbodyInterpolation>("None Interpolate Extrapolate");
    // The two literals join into one string, so the space after ContinuousDynamic keeps it apart
    // from the next name.
    platform::EnumNames<CollisionDetectionMode>(
        "Discrete Continuous ContinuousDynamic "
        "ContinuousSpeculative");
    // In the order of the enum's values: Dynamic 0, Kinematic 1, Static 2.
    platform::EnumNames<RigidbodyType2D>("Dynamic Kinematic Static");
    using RC2 = RigidbodyConstraints2D;
    // Each name is paired with its value since these are bit flags, not a plain run:
    // FreezePosition is 1 | 2 = 3 and FreezeAll is 3 | 4 = 7.
    TypeRegistry::Enum<RigidbodyConstraints2D>({{"None", RC2::None},
                                                {"FreezePositionX", RC2::FreezePositionX},
                                                {"FreezePositionY", RC2::FreezePositionY},
                                                {"FreezeRotation", RC2::FreezeRotation},
                                                {"FreezePosition", RC2::FreezePosition},
                                                {"FreezeAll", RC2::FreezeAll}});

    platform::RegisterTypes<BoxCollider, SphereCollider, CapsuleCollider, Rigidbody, FixedJoint>();

    platform::RegisterTypes<BoxCollider2D, CircleCollider2D, Rigidbody2D>();
}

void AddHooks() {
    Engine::AddHook(Hook::FixedStep, [] {
        // Both worlds advance by the same fixed time, the 3D one first.
        PhysicsWorld::Get()->Step(Time::fixedDeltaTime);
        PhysicsWorld2D::Get()->Step(Time::fixedDeltaTime);
    });
    // Right after the fixed steps of a frame: interpolating bodies show
    // their pose between the last two steps.
    Engine::AddHook(Hook::Input, [] { PhysicsWorld::Get()->Interpolate(); });
    Engine::AddHook(Hook::SceneUnloaded, [] { PhysicsWorld::Get()->Rebuild(); });
    Engine::AddResetHook([] {
        Physics::ResetSettings();
        // This also resets the 2D world itself, so just the 3D world is cleared and rebuilt by
        // hand below.
        Physics2D::ResetSettings();
        LayerMask::ResetLayerNames();
        PhysicsWorld::Get()->ClearContacts();
        PhysicsWorld::Get()->Rebuild();
    });
}

}  // namespace

void InstallPhysics() {
    RegisterTypes();
    // The flag outlives the call, so a repeated install adds no second set of callbacks.
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    AddHooks();
}

}  // namespace platform
