/*
 * Checks how CameraBrain picks one VirtualCamera and copies its position and lens to the real
 * Camera on the same object. The tests change priorities, enabled state or targets, run frames,
 * and then read the camera, because the changes show up after a frame has run. Tests that compare
 * positions after a switch set a cut or a zero blend time; the blend test keeps the default and
 * checks it part way. The fixture's camera and brain pointers are rebuilt for each test.
 */
#include <gtest/gtest.h>

#include "platform/cameras/CameraBrain.h"
#include "platform/cameras/Install.h"
#include "platform/cameras/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Install.h"

using namespace platform;

namespace {

class CameraBrainTest : public ::testing::Test {
protected:
    // The brain is added to the object that already holds the Camera, and the tests read its
    // output from that Camera and its transform.
    void SetUp() override {
        Engine::Reset();
        InstallRender();
        InstallCameras();
        GameObject* go = GameObject::New("Main Camera");
        go->tag = "MainCamera";
        camera = go->AddComponent<Camera>();
        brain = go->AddComponent<CameraBrain>();
    }
    void TearDown() override { Engine::Reset(); }
    // The position is set before the component is added, so the virtual camera starts where the
    // test wants it. Cameras made with the default priority of 10 tie with each other.
    VirtualCamera* NewVcam(const char* name, Vector3 at, int priority = 10) {
        GameObject* go = GameObject::New(name);
        go->transform()->SetPosition(at);
        auto* v = go->AddComponent<VirtualCamera>();
        v->Priority = priority;
        return v;
    }
    static void Frame() { Engine::Frame(1.0f / 60.0f); }
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(CameraBrainTest, SwitchesToAVirtualCameraRaisedToPriority20) {
    // A cut lets the position be compared exactly one frame after the switch.
    brain->defaultBlend.style = BlendStyle::Cut;
    VirtualCamera* follow = NewVcam("follow cam", {0, 5, -10});
    VirtualCamera* clear = NewVcam("clear cam", {20, 30, 40}, 0);
    Frame();
    EXPECT_EQ(brain->ActiveVirtualCamera(), follow);
    EXPECT_EQ(camera->transform()->position(), Vector3(0, 5, -10));

    clear->Priority = 20;
    Frame();
    EXPECT_EQ(brain->ActiveVirtualCamera(), clear);
    EXPECT_EQ(camera->transform()->position(), Vector3(20, 30, 40));
    EXPECT_TRUE(clear->isLive());
    EXPECT_FALSE(follow->isLive());
}

TEST_F(CameraBrainTest, DefaultBlendEasesOverTwoSeconds) {
    // The timings below are worked out from a 2 s blend, so the test stops here if the default
    // changes.
    ASSERT_EQ(brain->defaultBlend.time, 2.0f);
    NewVcam("a", {0, 0, 0});
    VirtualCamera* b = NewVcam("b", {10, 0, 0}, 0);
    b->lens.fieldOfView = 30.0f;
    camera->fieldOfView = 60.0f;
    Frame();
    b->Priority = 20;
    Frame();
    EXPECT_EQ(brain->ActiveVirtualCamera(), b) << "the target is live at once";
    EXPECT_TRUE(brain->IsBlending());
    // The frame that began the blend already counted 1/60 s, so this brings it to 1 s, the
    // midpoint. The easing is symmetric, giving x = 5 between 0 and 10, and a field of view of 45
    // between 60 and 30.
    Engine::Advance(1.0f - 1.0f / 60.0f);
    EXPECT_NEAR(camera->transform()->position().x, 5.0f, 0.1f) << "half way, eased in and out";
    EXPECT_NEAR(camera->fieldOfView, 45.0f, 0.5f);
    // Takes the blend to 2.05 s, just past its end, where the values must match the target
    // exactly.
    Engine::Advance(1.05f);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(camera->transform()->position(), Vector3(10, 0, 0));
    EXPECT_EQ(camera->fieldOfView, 30.0f);
}

TEST_F(CameraBrainTest, DisablingTheActiveOneFallsBack) {
    brain->defaultBlend.time = 0.0f;
    VirtualCamera* low = NewVcam("low", {1, 0, 0}, 5);
    VirtualCamera* high = NewVcam("high", {2, 0, 0}, 15);
    Frame();
    ASSERT_EQ(brain->ActiveVirtualCamera(), high);
    // The test takes cameras out in three ways: disabling the component, deactivating its object,
    // and destroying the object. The brain must pass over all three.
    high->SetEnabled(false);
    Frame();
    EXPECT_EQ(brain->ActiveVirtualCamera(), low);
    EXPECT_EQ(camera->transform()->position(), Vector3(1, 0, 0));
    high->SetEnabled(true);
    Frame();
    EXPECT_EQ(brain->ActiveVirtualCamera(), high);
    high->gameObject()->SetActive(false);
    Frame();
    EXPECT_EQ(brain->ActiveVirtualCamera(), low);
    // With high inactive and low destroyed there is no candidate left. `low` dangles from here on
    // and must not be used.
    Engine::DestroyImmediate(low->gameObject());
    Frame();
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
    EXPECT_EQ(camera->transform()->position(), Vector3(1, 0, 0)) << "the camera stays where it was";
}

TEST_F(CameraBrainTest, TiesGoToTheMostRecentlyEnabledOrRaised) {
    brain->defaultBlend.style = BlendStyle::Cut;
    VirtualCamera* a = NewVcam("a", {1, 0, 0});
    VirtualCamera* b = NewVcam("b", {2, 0, 0});
    Frame();
    EXPECT_EQ(brain->ActiveVirtualCamera(), b) << "enabled later";
    // A frame runs between the two writes, so the brain sees the priority at 5 before it goes back
    // to 10.
    a->Priority = 5;
    Frame();
    a->Priority = 10;  // raised back to the tie
    Frame();
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);
    b->Priority = 3;  // lowering never wins a tie
    Frame();
    b->Priority = 10;
    Frame();
    EXPECT_EQ(brain->ActiveVirtualCamera(), b) << "3 -> 10 is a raise";
}

TEST_F(CameraBrainTest, CopiesTheLensIncludingTheFarClipPlane) {
    VirtualCamera* v = NewVcam("level cam", {0, 3, 0});
    v->lens.fieldOfView = 42.0f;
    v->lens.nearClipPlane = 0.2f;
    v->lens.farClipPlane = 60.0f;
    // The blend settings are untouched here, yet the lens must match exactly: the first camera to
    // go live has nothing to blend from.
    Frame();
    EXPECT_EQ(camera->fieldOfView, 42.0f);
    EXPECT_EQ(camera->nearClipPlane, 0.2f);
    EXPECT_EQ(camera->farClipPlane, 60.0f);
    v->lens.farClipPlane = 250.0f;  // a live change goes through
    Frame();
    EXPECT_EQ(camera->farClipPlane, 250.0f);
}

TEST_F(CameraBrainTest, FollowsWithDampingAndLooksAtTheTarget) {
    GameObject* car = GameObject::New("car");
    VirtualCamera* v = NewVcam("chase", {0, 0, 0});
    v->Follow = car->transform();
    v->LookAt = car->transform();
    v->followOffset = {0, 3, -8};
    v->damping = {0.5f, 0.5f, 0.5f};
    Frame();
    EXPECT_EQ(camera->transform()->position(), Vector3(0, 3, -8))
        << "the first frame jumps to the target";

    car->transform()->SetPosition({0, 0, 20});
    car->transform()->SetEulerAngles({0, 90, 0});  // facing +X: the offset turns with the yaw
    // The yaw of 90 turns the offset (0, 3, -8) into (-8, 3, 0). Added to the car at (0, 0, 20),
    // the goal is (-8, 3, 20), and x starts from 0.
    Frame();
    const Vector3 p1 = camera->transform()->position();
    EXPECT_GT(p1.x, -8.0f);
    EXPECT_LT(p1.x, -0.5f) << "damped, not there yet";
    // One second is twice the damping time of 0.5, by which point the camera must be within 0.01
    // of the goal on each axis.
    Engine::Advance(1.0f);
    const Vector3 p2 = camera->transform()->position();
    EXPECT_NEAR(p2.x, -8.0f, 0.01f);
    EXPECT_NEAR(p2.y, 3.0f, 0.01f);
    EXPECT_NEAR(p2.z, 20.0f, 0.01f);
    const Vector3 toCar = (car->transform()->position() - p2).normalized();
    // Both vectors have unit length, so a dot product above 0.9999 means the camera points within
    // about 0.8 degrees of the car.
    EXPECT_GT(Vector3::Dot(camera->transform()->forward(), toCar), 0.9999f);
}

}  // namespace
