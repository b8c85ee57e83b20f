// The camera and visibility aids on small scenes built in code: occluders
// that turn see-through in the camera's volume, the passable obstacle,
// cut-scene cameras handing the view back, the top-down follower, the 2D
// car camera and the shake fix.
#include <gtest/gtest.h>

#include "GameTestSupport.h"

#include <memory>
#include <string>

#include "platform/cameras/VirtualCamera.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehiclekit/VehicleCamera.h"
#include "vehicle/CamController_2D.h"
#include "vehicle/CameraOcclude.h"
#include "vehicle/CarCollision.h"
#include "vehicle/Deprioritize.h"
#include "vehicle/DisableAfterTime.h"
#include "vehicle/FollowTargetPlayer.h"
#include "vehicle/FrontCamera.h"
#include "vehicle/OccludeWhenPointed.h"

using namespace platform;

namespace {

// Drives small hand-built scenes through the engine frame by frame and checks what the camera
// components leave behind: materials, collider states, priorities, positions and interpolation. A
// test builds its objects, lets frames run so the components can start, then moves bodies or lets
// time pass and reads public fields. The engine's scene is shared state, so it is reset before and
// after each test, and again inside loops that rebuild a scene. Expected times are mostly
// bracketed by one check shortly before and one shortly after the change.
class CameraAidsTest : public ::testing::Test {
protected:
    void SetUp() override { carpark::testing::CleanStart(); }
    void TearDown() override { carpark::testing::CleanStart(); }

    // Frames last exactly Time::fixedDeltaTime, so callers can count in physics steps instead of
    // seconds.
    static void Step(int n = 1) {
        for (int i = 0; i < n; ++i) Engine::Frame(Time::fixedDeltaTime);
    }
    // The size goes to the collider and not to the transform, so a mesh added by Look keeps its
    // own dimensions. No Rigidbody is added; callers that move the box attach a kinematic one
    // themselves.
    static GameObject* Box(const std::string& name, Vector3 at, Vector3 size, bool trigger) {
        GameObject* go = GameObject::New(name);
        go->transform()->SetPosition(at);
        auto* c = go->AddComponent<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return go;
    }
    // Replaces the whole material list with one entry; a caller needing a second slot appends it
    // afterwards. Tests keep their own shared pointer, so later checks compare identity, not
    // looks.
    static MeshRenderer* Look(GameObject* go, std::shared_ptr<Material> m) {
        go->AddComponent<MeshFilter>()->mesh = Mesh::Primitive(PrimitiveType::Cube);
        auto* r = go->AddComponent<MeshRenderer>();
        r->materials = {std::move(m)};
        return r;
    }
    // A kinematic body moved step by step along x.
    static void MoveTo(GameObject* go, float x, int steps) {
        const Vector3 from = go->transform()->position();
        for (int i = 1; i <= steps; ++i) {
            // Each position is computed from the start, not from the previous one, so rounding
            // does not build up and the last step lands on x. From -6 to 0 in 12 steps is 0.5 per
            // frame, too little to jump over a wall 2 wide.
            go->transform()->SetPosition({from.x + (x - from.x) * i / steps, from.y, from.z});
            Step();
        }
    }
};

// The camera's volume sweeps over a wall and off it again.
TEST_F(CameraAidsTest, OccludersTurnSeeThroughInTheCamerasVolumeOnly) {
    struct Case {
        const char* what;
        bool cameraOcclusion;      // the vehicle camera's own occlusion option
        bool materialChangedFirst;  // something else swapped the wall's material
        bool seeThrough;
    };
    const Case cases[] = {
        {"plain wall", false, false, true},
        {"camera pulls itself in: volume off", true, false, false},
        {"material already changed elsewhere", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once per test, not per row; without this reset the walls and volumes of
        // earlier rows would still stand in the scene.
        carpark::testing::CleanStart();
        auto* vcam = GameObject::New("VehicleCamera")->AddComponent<VehicleCamera>();
        vcam->useOcclusion = c.cameraOcclusion;
        // Spans x from -6.5 to -5.5 while the wall spans -1 to 1, so the first frame runs without
        // contact.
        GameObject* volume = Box("Volume", {-6, 0, 0}, {1, 1, 1}, true);
        volume->AddComponent<Rigidbody>()->isKinematic = true;
        volume->AddComponent<CameraOcclude>()->_Camera = Ref<VehicleCamera>(vcam);
        auto own = std::make_shared<Material>();
        GameObject* wall = Box("Wall", {0, 0, 0}, {2, 2, 2}, false);
        MeshRenderer* look = Look(wall, own);
        auto* occ = wall->AddComponent<OccludeWhenPointed>();
        Step();
        ASSERT_TRUE(occ->m_Transparent) << "the resources carry \"Transparent\"";
        auto other = std::make_shared<Material>();
        // Swapped after the component's first frame but before the volume arrives, so the wall
        // wears a material that was not there when the component started.
        if (c.materialChangedFirst) look->SetSharedMaterial(other);

        MoveTo(volume, 0, 12);  // into the wall
        EXPECT_EQ(occ->m_Switched, c.seeThrough);
        // Comparing with the expected flag checks both directions: in the other rows the wall must
        // not wear the transparent material.
        EXPECT_EQ(look->sharedMaterial() == occ->m_Transparent, c.seeThrough);
        if (c.seeThrough) {
            EXPECT_EQ(occ->_Timer, occ->m_OcclusionTime);
        }
        // The volume is clear of the wall from x = 2, the fourth of 12 steps, which leaves eight
        // more frames for the look to return.
        MoveTo(volume, 6, 12);  // and out again
        EXPECT_FALSE(occ->m_Switched);
        if (!c.materialChangedFirst) {
            EXPECT_EQ(look->sharedMaterial(), own);
        }
    }
}

// The player drives into a passable obstacle's zone: see-through and
// passable at once; the look returns after 5 s or on leaving, whichever comes
// first; the player's collider keeps passing through the obstacle.
TEST_F(CameraAidsTest, PassableObstacleLetsThePlayerThroughAndGetsItsLookBack) {
    for (bool leaveEarly : {false, true}) {
        SCOPED_TRACE(leaveEarly ? "leaves after 1 s" : "stays in the zone");
        carpark::testing::CleanStart();
        GameObject* obstacle = Box("Obstacle", {0, 0, 0}, {1, 1, 1}, false);
        auto m1 = std::make_shared<Material>(), m2 = std::make_shared<Material>();
        MeshRenderer* look = Look(obstacle, m1);
        // Must be added before the first Step, since originalMaterials is expected to hold both
        // entries after it.
        look->materials.push_back(m2);
        GameObject* zone = Box("Zone", {0, 0, 0}, {6, 2, 6}, true);
        auto* passable = zone->AddComponent<CarCollision>();
        auto glass = std::make_shared<Material>("Transparent/Diffuse");
        passable->transparentMaterial = glass;
        passable->CollisionCollider = Ref<Collider>(obstacle->GetComponent<BoxCollider>());
        passable->meshRenderer = Ref<MeshRenderer>(look);
        GameObject* car = Box("Car", {-8, 0, 0}, {1, 1, 1}, false);
        car->tag = "Player";
        car->AddComponent<Rigidbody>()->isKinematic = true;
        auto* carCollider = car->GetComponent<BoxCollider>();
        Step();
        EXPECT_EQ(passable->originalMaterials.size(), 2u);

        // At x = -2 the car spans -2.5 to -1.5: inside the zone, which begins at -3, but still
        // short of the obstacle at -0.5. The effects therefore come from the zone, not from
        // touching the obstacle.
        MoveTo(car, -2, 6);
        EXPECT_TRUE(Physics::GetIgnoreCollision(carCollider, passable->CollisionCollider.get()));
        EXPECT_FALSE(passable->CollisionCollider->enabled());
        ASSERT_EQ(look->sharedMaterials().size(), 2u);
        EXPECT_EQ(look->sharedMaterials()[0], glass);
        EXPECT_EQ(look->sharedMaterials()[1], glass);
        if (leaveEarly) {
            Engine::Advance(1.0f);
            // Ends at x = -9, well outside the zone. Only about a second has passed, so the look
            // must return because of the exit and not the 5 s timer.
            MoveTo(car, -9, 8);
            EXPECT_TRUE(passable->CollisionCollider->enabled());
            EXPECT_EQ(look->sharedMaterials()[0], m1);
            EXPECT_TRUE(Physics::GetIgnoreCollision(carCollider, passable->CollisionCollider.get()))
                << "collisions stay ignored after leaving";
        } else {
            // The car entered one step before MoveTo ended, so 4.5 s more is still under the
            // limit; the next 0.6 s carries it past 5 s.
            Engine::Advance(4.5f);
            EXPECT_EQ(look->sharedMaterials()[0], glass);
            Engine::Advance(0.6f);
            EXPECT_EQ(look->sharedMaterials()[0], m1);
            EXPECT_EQ(look->sharedMaterials()[1], m2);
            EXPECT_FALSE(passable->CollisionCollider->enabled()) << "still inside: still passable";
        }
    }
}

TEST_F(CameraAidsTest, CutSceneCamerasHandTheViewBack) {
    auto make = [](const char* name) {
        GameObject* go = GameObject::New(name);
        go->AddComponent<VirtualCamera>()->Priority = 20;
        return go;
    };
    GameObject* intro = make("Intro");
    intro->AddComponent<Deprioritize>()->timeDelay = 2.0f;
    GameObject* timed = make("Timed");
    timed->AddComponent<DisableAfterTime>()->timetoDisable = 3.0f;
    GameObject* manual = make("Manual");
    auto* m = manual->AddComponent<DisableAfterTime>();
    m->timetoDisable = 1.0f;
    m->isCallManually = true;
    auto priority = [](GameObject* go) { return go->GetComponent<VirtualCamera>()->Priority; };

    // The running total goes 1.9, 2.1, 3.1 s, which brackets the 2 s delay and then passes the 3 s
    // one.
    Engine::Advance(1.9f);
    EXPECT_EQ(priority(intro), 20);
    Engine::Advance(0.2f);
    EXPECT_EQ(priority(intro), 0);
    EXPECT_EQ(priority(timed), 20);
    Engine::Advance(1.0f);
    EXPECT_EQ(priority(timed), 0);
    // Its 1 s delay has passed three times over by now, so isCallManually alone accounts for the
    // unchanged priority.
    EXPECT_EQ(priority(manual), 20) << "waits for its call";
    CallMethod(*m, "ManualDisable");
    // The two checks place the drop between 1.2 and 1.4 s after the call, later than the 1 s in
    // timetoDisable; that field alone does not give the delay on this path.
    Engine::Advance(1.2f);
    EXPECT_EQ(priority(manual), 20);
    Engine::Advance(0.2f);
    EXPECT_EQ(priority(manual), 0);
}

TEST_F(CameraAidsTest, FollowerFindsThePlayerAfterASecondAndKeepsItsOffset) {
    GameObject* follower = GameObject::New("TopDown");
    follower->AddComponent<FollowTargetPlayer>();
    GameObject* car = GameObject::New("Car");
    car->tag = "Player";
    car->transform()->SetPosition({3, 0, 4});
    Engine::Advance(0.9f);
    EXPECT_EQ(follower->transform()->position(), Vector3::zero());
    Engine::Advance(0.2f);
    // The offset of 7.5 upwards comes from the component, as the test sets none. It is added to
    // the car's height: at y = 1 the follower is expected at 8.5.
    EXPECT_EQ(follower->transform()->position(), Vector3(3, 7.5f, 4));
    car->transform()->SetPosition({-2, 1, 0});
    // One frame must be enough to reach the new place exactly, so any smoothing in the follower
    // would fail here.
    Engine::Frame(1.0f / 60.0f);
    EXPECT_EQ(follower->transform()->position(), Vector3(-2, 8.5f, 0));
}

TEST_F(CameraAidsTest, TwoDCarCameraAndShakeFix) {
    GameObject* rig = GameObject::New("Rig");
    rig->transform()->SetPosition({0, 5, 0});
    GameObject* camObj = GameObject::New("VehicleCamera", rig->transform());
    camObj->transform()->SetLocalPosition({1, 0, 0});
    auto* vcam = camObj->AddComponent<VehicleCamera>();
    auto* twoD = GameObject::New("Ctl")->AddComponent<CamController_2D>();
    twoD->_vehicleCamera = Ref<VehicleCamera>(vcam);
    Engine::Frame(1.0f / 60.0f);
    EXPECT_EQ(vcam->cameraMode, VehicleCameraMode::Wheel);
    // Read after the frame and just before the call, so the comparison measures the detaching
    // alone. The rig stands at height 5; keeping the local position instead of the world one would
    // shift the camera.
    const Vector3 at = camObj->transform()->position();
    CallMethod(*twoD, "FreeVehicleCam");
    EXPECT_EQ(camObj->transform()->parent(), nullptr);
    EXPECT_EQ(camObj->transform()->position(), at) << "stays where it is in the world";

    // Interpolation off for one physics step, then interpolate.
    GameObject* body = GameObject::New("Body");
    auto* rb = body->AddComponent<Rigidbody>();
    // Keeps the body from falling while the steps run.
    rb->useGravity = false;
    rb->interpolation = RigidbodyInterpolation::Interpolate;
    auto* fix = body->AddComponent<FrontCamera>();
    Step();
    CallMethod(*fix, "FixShake");
    // The steps are taken and checked one at a time, because two together would hide the moment
    // when interpolation is None.
    Step();
    EXPECT_EQ(rb->interpolation, RigidbodyInterpolation::None);
    Step();
    EXPECT_EQ(rb->interpolation, RigidbodyInterpolation::Interpolate);
    // Without a body it does nothing.
    GameObject::New("NoBody")->AddComponent<FrontCamera>()->FixShake();
    // Covers both the switching-off and the restoring step; there is nothing to compare, so simply
    // getting through them is the check.
    Step(2);
}

}  // namespace
