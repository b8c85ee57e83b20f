#include "platform/physics/Install.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CircleCollider2D.h"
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
    TypeRegistry::Enum<RigidbodyInterpolation>({{"None", RigidbodyInterpolation::None},
                                                {"Interpolate", RigidbodyInterpolation::Interpolate},
                                                {"Extrapolate", RigidbodyInterpolation::Extrapolate}});
    TypeRegistry::Enum<CollisionDetectionMode>({{"Discrete", CollisionDetectionMode::Discrete},
                                                {"Continuous", CollisionDetectionMode::Continuous},
                                                {"ContinuousDynamic", CollisionDetectionMode::ContinuousDynamic},
                                                {"ContinuousSpeculative", CollisionDetectionMode::ContinuousSpeculative}});
    TypeRegistry::Enum<RigidbodyType2D>({{"Dynamic", RigidbodyType2D::Dynamic},
                                         {"Kinematic", RigidbodyType2D::Kinematic},
                                         {"Static", RigidbodyType2D::Static}});
    using RC2 = RigidbodyConstraints2D;
    TypeRegistry::Enum<RigidbodyConstraints2D>({{"None", RC2::None},
                                                {"FreezePositionX", RC2::FreezePositionX},
                                                {"FreezePositionY", RC2::FreezePositionY},
                                                {"FreezeRotation", RC2::FreezeRotation},
                                                {"FreezePosition", RC2::FreezePosition},
                                                {"FreezeAll", RC2::FreezeAll}});

    TypeRegistry::Register<BoxCollider>("BoxCollider")
        .Field("isTrigger", &Collider::isTrigger)
        .Field("center", &Collider::center)
        .Field("size", &BoxCollider::size);
    TypeRegistry::Register<SphereCollider>("SphereCollider")
        .Field("isTrigger", &Collider::isTrigger)
        .Field("center", &Collider::center)
        .Field("radius", &SphereCollider::radius);
    TypeRegistry::Register<CapsuleCollider>("CapsuleCollider")
        .Field("isTrigger", &Collider::isTrigger)
        .Field("center", &Collider::center)
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
    TypeRegistry::Register<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("detectCollisions", &Rigidbody::detectCollisions)
        .Field("interpolation", &Rigidbody::interpolation)
        .Field("constraints", &Rigidbody::constraints)
        .Field("collisionDetectionMode", &Rigidbody::collisionDetectionMode)
        .Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity);

    TypeRegistry::Register<BoxCollider2D>("BoxCollider2D")
        .Field("isTrigger", &Collider2D::isTrigger)
        .Field("offset", &Collider2D::offset)
        .Field("size", &BoxCollider2D::size);
    TypeRegistry::Register<CircleCollider2D>("CircleCollider2D")
        .Field("isTrigger", &Collider2D::isTrigger)
        .Field("offset", &Collider2D::offset)
        .Field("radius", &CircleCollider2D::radius);
    TypeRegistry::Register<Rigidbody2D>("Rigidbody2D")
        .Field("bodyType", &Rigidbody2D::bodyType)
        .Field("mass", &Rigidbody2D::mass)
        .Field("gravityScale", &Rigidbody2D::gravityScale)
        .Field("drag", &Rigidbody2D::drag)
        .Field("angularDrag", &Rigidbody2D::angularDrag)
        .Field("constraints", &Rigidbody2D::constraints)
        .Field("simulated", &Rigidbody2D::simulated);
}

void AddHooks() {
    Engine::AddHook(Hook::FixedStep, [] {
        PhysicsWorld::Get()->Step(Time::fixedDeltaTime);
        PhysicsWorld2D::Get()->Step(Time::fixedDeltaTime);
    });
    // Right after the fixed steps of a frame: interpolating bodies show
    // their pose between the last two steps.
    Engine::AddHook(Hook::Input, [] { PhysicsWorld::Get()->Interpolate(); });
    Engine::AddHook(Hook::SceneUnloaded, [] { PhysicsWorld::Get()->Rebuild(); });
    Engine::AddResetHook([] {
        Physics::ResetSettings();
        Physics2D::ResetSettings();
        LayerMask::ResetLayerNames();
        PhysicsWorld::Get()->ClearContacts();
        PhysicsWorld::Get()->Rebuild();
    });
}

}  // namespace

void InstallPhysics() {
    RegisterTypes();
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    AddHooks();
}

}  // namespace platform
