// The driving camera on the real levels: the top-down view keeps the car and
// the bay in the picture wherever the car is.
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "level/GameControllerNEW.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/vehiclekit/VehicleCamera.h"

using namespace platform;
using carpark::testing::Obj;

namespace {

class LevelCameraTest : public ::testing::Test {
protected:
    void SetUp() override { carpark::testing::CleanStart(); }
    void TearDown() override { carpark::testing::CleanStart(); }

    // True when every corner of the object's renderers lies in the main
    // camera's picture, clear of its top and bottom 8% (the HUD's title,
    // timer and pedals).
    static bool InPicture(GameObject* go, std::string& why) {
        const Camera* cam = Camera::main();
        for (const Renderer* r : go->GetComponentsInChildren<Renderer>()) {
            const Bounds b = r->bounds();
            for (int i = 0; i < 8; ++i) {
                const Vector3 c = b.center + Vector3((i & 1) ? b.extents.x : -b.extents.x,
                                                     (i & 2) ? b.extents.y : -b.extents.y,
                                                     (i & 4) ? b.extents.z : -b.extents.z);
                const Vector3 v = cam->WorldToViewportPoint(c);
                if (v.z <= 0 || v.x < 0 || v.x > 1 || v.y < 0.08f || v.y > 0.92f) {
                    why = r->gameObject()->name + " at " + std::to_string(v.x) + "," + std::to_string(v.y);
                    return false;
                }
            }
        }
        return true;
    }
};

// Missions with the bay ahead, round a corner and behind the start, and a
// fifth-wheel gap; at the start and after the car has been moved away.
TEST_F(LevelCameraTest, TopDownViewFramesTheCarAndTheBay) {
    for (int scene : {2, 3, 4, 105}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(SceneManager::LoadSceneNow(scene)) << carpark::testing::LogText();
        Engine::Advance(1.5f);
        auto* rig = GameObject::FindObjectOfType<VehicleCamera>();
        ASSERT_NE(rig, nullptr);
        ASSERT_NE(rig->topDownFrameTarget.get(), nullptr) << "the scene names its bay";
        GameObject* car = GameControllerNEW::playerRef.get();
        ASSERT_NE(car, nullptr);
        rig->ChangeCamera(VehicleCameraMode::TopDown);
        for (Vector3 shift : {Vector3::zero(), Vector3(6, 0, -8)}) {
            if (shift != Vector3::zero()) {
                Rigidbody* body = car->GetComponentInChildren<Rigidbody>();
                ASSERT_NE(body, nullptr);
                body->SetPosition(body->position() + shift);
                Engine::Advance(0.1f);
            }
            Engine::Advance(1.0f);
            std::string why;
            EXPECT_TRUE(InPicture(car, why)) << "car: " << why;
            EXPECT_TRUE(InPicture(Obj("ParkingBay"), why)) << "bay: " << why;
            EXPECT_LT(Camera::main()->transform()->forward().y, -0.99f) << "looks straight down";
        }
    }
}

}  // namespace
