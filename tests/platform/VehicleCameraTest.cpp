// The vehicle camera: its views, occlusion, targets and its place under
// the CameraBrain.
#include "VehicleTestFixture.h"
#include "platform/cameras/CameraBrain.h"
#include "platform/cameras/VirtualCamera.h"
#include "platform/render/Camera.h"
#include "platform/render/Install.h"
#include "platform/vehiclekit/VehicleCamera.h"
#include "platform/vehiclekit/VehicleSceneManager.h"

namespace vehicletest {
namespace {

// Steps a simulated scene with one car on the ground and a camera rig, then checks where the rig
// ends up and what it looks at. The rig is given no target at set-up, so it has to find the car by
// itself. The car starts unrotated at the origin facing +z, so "behind" means smaller z and "left"
// means smaller x. Tests change the car, the scene or the rig's settings, then run Frames or
// Seconds before reading positions, because the camera moves only as time is stepped.
class VehicleCameraTest : public VehicleFixture {
protected:
    void SetUp() override {
        VehicleFixture::SetUp();
        InstallRender();
        Ground();
        car = Car({0, 0.05f, 0});
        car->externalController = true;
        rig = GameObject::New("VehicleCamera")->AddComponent<VehicleCamera>();
        rig->switchTime = 0.0f;  // views cut, unless a test asks for the move
        // Lets the chase view settle behind the car, so every test begins from the same resting
        // pose.
        Seconds(1);
    }
    Vector3 CamPos() const { return rig->transform()->position(); }
    // Cosine between the camera's view and the direction to the car.
    float Facing() const {
        // Aims half a metre above the car's origin. A result of 1 is dead centre; 0.99 allows
        // about 8 degrees off, 0.95 about 18 and 0.8 about 37.
        const Vector3 to =
            (car->transform()->position() + Vector3::up() * 0.5f - CamPos()).normalized();
        return Vector3::Dot(rig->transform()->forward(), to);
    }
    CarController* car = nullptr;
    VehicleCamera* rig = nullptr;
};

TEST_F(VehicleCameraTest, ChaseViewSitsBehindTheCarAndSwingsRoundAfterIt) {
    EXPECT_EQ(rig->target(), car) << "the active player vehicle";
    EXPECT_EQ(rig->cameraMode, VehicleCameraMode::Chase);
    EXPECT_LT(CamPos().z, car->transform()->position().z - 4.0f);
    EXPECT_GT(CamPos().y, car->transform()->position().y + 1.5f);
    EXPECT_GT(Facing(), 0.95f);
    // A yaw of 90 degrees turns the heading from +z to +x, so the place behind the car moves from
    // -z to -x. Three frames must leave the camera part of the way there; three seconds must
    // complete the swing.
    car->rigid()->SetRotation(Quaternion::Euler(0, 90, 0));
    Frames(3);
    EXPECT_LT(CamPos().x, -0.0f + 1.0f) << "not yet round: it swings with damping";
    EXPECT_GT(CamPos().x, -4.0f);
    Seconds(3);
    EXPECT_LT(CamPos().x, car->transform()->position().x - 4.0f) << "behind the new heading";
    EXPECT_GT(Facing(), 0.95f);
}

TEST_F(VehicleCameraTest, ChangeCameraCyclesTheViews) {
    const Vector3 carPos = car->transform()->position();
    rig->ChangeCamera();
    Frames(1);
    ASSERT_EQ(rig->cameraMode, VehicleCameraMode::TopDown);
    EXPECT_NEAR(CamPos().y - carPos.y, rig->topDownHeight, 0.01f);
    EXPECT_NEAR(rig->transform()->forward().y, -1.0f, 1e-4f) << "looks straight down";

    rig->ChangeCamera();
    Frames(1);
    ASSERT_EQ(rig->cameraMode, VehicleCameraMode::Wheel);
    const Transform* frontLeft = car->transform()->Find("Wheel_FL");
    EXPECT_LT(Vector3::Distance(CamPos(), frontLeft->position()), 1.0f);
    EXPECT_LT(CamPos().x, frontLeft->position().x) << "outside the wheel";
    EXPECT_GT(Vector3::Dot(rig->transform()->forward(), car->transform()->forward()), 0.99f);
    EXPECT_EQ(rig->virtualCamera()->lens.fieldOfView, rig->wheelFieldOfView);

    rig->ChangeCamera();
    Frames(1);
    ASSERT_EQ(rig->cameraMode, VehicleCameraMode::Fixed);
    EXPECT_LE(Vector3::Distance(CamPos(), carPos), rig->fixedMaxDistance);
    EXPECT_GT(Facing(), 0.99f);

    // The fourth change wraps round to Chase. The mode switches inside the call, so it can be
    // checked without a frame; only the position needs one.
    rig->ChangeCamera();
    EXPECT_EQ(rig->cameraMode, VehicleCameraMode::Chase);
    // Views that are switched off are skipped, which leaves just Chase and Wheel to alternate.
    rig->useTopDownCamera = false;
    rig->useFixedCamera = false;
    rig->ChangeCamera();
    EXPECT_EQ(rig->cameraMode, VehicleCameraMode::Wheel);
    rig->ChangeCamera();
    EXPECT_EQ(rig->cameraMode, VehicleCameraMode::Chase);
}

TEST_F(VehicleCameraTest, FixedViewLooksAtTheCarAsItDrivesPast) {
    rig->ChangeCamera(VehicleCameraMode::Fixed);
    Frames(1);
    const Vector3 spot = CamPos();
    car->throttleInput = 1.0f;
    Seconds(2);
    // Compared exactly, with no tolerance: while the spot is held only the rotation may follow the
    // car.
    EXPECT_EQ(CamPos(), spot) << "the camera stays put";
    EXPECT_GT(Facing(), 0.99f);
    Seconds(6);
    EXPECT_LE(Vector3::Distance(CamPos(), car->transform()->position()),
              rig->fixedMaxDistance + 1.0f)
        << "a new spot once the car has gone by";
}

TEST_F(VehicleCameraTest, OcclusionPullsTheCameraInFrontOfAWall) {
    GameObject* wall = GameObject::New("Wall");
    // The wall spans z -3.7 to -3.3 and y 0 to 4, between the car and the chase position more than
    // 4 behind it. The two limits below are its near and far faces.
    wall->transform()->SetPosition({0, 2, -3.5f});
    wall->AddComponent<BoxCollider>()->size = Vector3(8, 4, 0.4f);
    Frames(2);
    EXPECT_TRUE(rig->occluded());
    EXPECT_GT(CamPos().z, -3.3f) << "between the wall and the car";
    EXPECT_GT(Facing(), 0.95f);

    rig->useOcclusion = false;
    Frames(2);
    EXPECT_FALSE(rig->occluded());
    EXPECT_LT(CamPos().z, -3.7f) << "behind the wall";
}

// A wall right behind the car (reversing up to it, or turning beside it):
// pulled in front of it the camera would sit inside the car's body, so it
// rises over the car and keeps it in view, then sinks back when the way is
// free. Walls of several heights, the last too tall to see over.
TEST_F(VehicleCameraTest, WallRightBehindTheCarLiftsTheCameraOverTheBodyNotIntoIt) {
    const Bounds box = rig->carBox();
    ASSERT_GT(box.size().z, 3.0f) << "the car's own box, from its body";
    // Adding the local box edge to a world z works only because the car is not rotated.
    const float rear = car->transform()->position().z + box.min().z;
    for (float height : {1.2f, 3.0f, 30.0f}) {
        SCOPED_TRACE(height);
        GameObject* wall = GameObject::New("Wall");
        // The wall is 0.4 thick, so its near face is 0.3 behind the car's rear, and half the
        // height as centre puts its foot at y 0.
        wall->transform()->SetPosition({0, height / 2, rear - 0.5f});
        wall->AddComponent<BoxCollider>()->size = Vector3(12, height, 0.4f);
        Frames(2);
        const Vector3 local = car->transform()->InverseTransformPoint(CamPos());
        const bool inside = local.x > box.min().x - 0.3f && local.x < box.max().x + 0.3f &&
                            local.y > box.min().y - 0.3f && local.y < box.max().y + 0.3f &&
                            local.z > box.min().z - 0.3f && local.z < box.max().z + 0.3f;
        EXPECT_FALSE(inside) << "camera at " << local.x << "," << local.y << "," << local.z;
        // Past the near face the camera must clear the top by 0.2, so above 1.4 for the 1.2 wall.
        if (CamPos().z < rear - 0.3f) {
            EXPECT_GT(CamPos().y, height + 0.2f) << "beyond the wall only when it sees over it";
        }
        // Only the 30 high wall must cause a lift; for the lower two either answer passes.
        if (height > 3.0f) {
            EXPECT_TRUE(rig->lifted());
        }
        EXPECT_GT(Facing(), 0.8f);
        EXPECT_GT(rig->transform()->up().y, 0.0f) << "the picture stays upright";
        // The wall has to be gone before time is stepped, so the camera can sink back and the next
        // height starts from rest.
        Engine::DestroyImmediate(wall);
        Seconds(4);
        EXPECT_FALSE(rig->lifted()) << "back down once the wall is gone";
        EXPECT_LT(CamPos().z, car->transform()->position().z - 4.0f);
    }
}

TEST_F(VehicleCameraTest, TheCarsOwnCollidersAndTriggersNeverOcclude) {
    GameObject* zone = GameObject::New("Zone");
    zone->transform()->SetPosition({0, 2, -3.5f});
    auto* trigger = zone->AddComponent<BoxCollider>();
    trigger->size = Vector3(8, 4, 0.4f);
    // Same place and size as the wall that does occlude in the earlier test, so the trigger flag
    // is the only difference.
    trigger->isTrigger = true;
    // A roof box on the car that reaches back over the camera's line.
    GameObject* rack = GameObject::New("Rack", car->transform());
    rack->transform()->SetLocalPosition({0, 1.6f, -2.5f});
    rack->AddComponent<BoxCollider>()->size = Vector3(1.0f, 0.3f, 1.5f);
    Seconds(1);
    EXPECT_FALSE(rig->occluded());
}

TEST_F(VehicleCameraTest, TheBrainShowsItUntilAHigherVirtualCameraIsLive) {
    GameObject* main = GameObject::New("Main Camera");
    main->AddComponent<Camera>();
    auto* brain = main->AddComponent<CameraBrain>();
    brain->defaultBlend.style = BlendStyle::Cut;
    GameObject* clearGo = GameObject::New("ClearCam");
    clearGo->transform()->SetPosition({50, 40, 50});
    auto* clear = clearGo->AddComponent<VirtualCamera>();
    // Priority 0 loses to the rig's virtual camera and 20 beats it. The cut blend lets the main
    // camera match the live one exactly, without a transition in between.
    clear->Priority = 0;
    Frames(2);
    EXPECT_EQ(brain->ActiveVirtualCamera(), rig->virtualCamera());
    EXPECT_EQ(main->transform()->position(), CamPos());
    clear->Priority = 20;
    Frames(2);
    EXPECT_EQ(brain->ActiveVirtualCamera(), clear);
    EXPECT_EQ(main->transform()->position(), Vector3(50, 40, 50));
    clear->Priority = 0;
    Frames(2);
    EXPECT_EQ(main->transform()->position(), CamPos());
}

TEST_F(VehicleCameraTest, FollowsTheNewPlayerVehicleAndKeepsAnExplicitTarget) {
    CarController* second = Car({20, 0.05f, 0}, Quaternion::identity(), "Second");
    Frames(2);
    EXPECT_EQ(rig->target(), second) << "a newly registered player vehicle takes the camera";
    // The explicit choice must hold over later frames, although the second car was registered
    // last. The cars are 20 apart in x, so the camera's x tells which one it follows.
    rig->SetTarget(car);
    Frames(2);
    EXPECT_EQ(rig->target(), car);
    EXPECT_NEAR(CamPos().x, 0.0f, 0.5f);
    // Registering a vehicle again takes the camera back, even from an explicit target.
    VehicleSceneManager::RegisterPlayerVehicle(second);
    Frames(1);
    EXPECT_EQ(rig->target(), second);
    // Both cars still exist, yet the rig must not pick one up again: it stays without a target and
    // holds its last position.
    rig->RemoveTarget();
    const Vector3 still = CamPos();
    Frames(5);
    EXPECT_EQ(rig->target(), nullptr);
    EXPECT_EQ(CamPos(), still);
}

}  // namespace
}  // namespace vehicletest
