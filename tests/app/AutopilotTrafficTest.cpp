// When the autopilot gives way: a car in the lane ahead or one about to
// cross its way makes it wait; a car halted beside the way (waiting for it)
// or driving away does not, so the two never wait for each other.
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "app/game/AutopilotTraffic.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

namespace {

TEST(AutopilotTrafficTest, WaitsOnlyForWhatIsInOrComingIntoItsWay) {
    struct Case {
        const char* what;
        Vector3 at;
        Vector3 velocity;  // m/s, kept up over the frames watched
        const char* tag;
        bool wait;
    } cases[] = {
        {"halted in the lane ahead", {0.5f, 0, 6}, {}, "Car", true},
        {"halted beside the way", {5, 0, 6}, {}, "Car", false},
        {"halted behind", {0, 0, -6}, {}, "Traffic", false},
        {"crossing ahead from the left", {-16, 0, 10}, {8, 0, 0}, "Car", true},
        {"crossing ahead, a rig car", {-16, 0, 10}, {8, 0, 0}, "Traffic", true},
        {"driving away to the right", {6, 0, 10}, {8, 0, 0}, "Car", false},
        {"far off, coming slowly", {-40, 0, 10}, {2, 0, 0}, "Car", false},
        {"not traffic", {0.5f, 0, 6}, {}, "Untagged", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        carpark::testing::CleanStart();
        GameObject* car = GameObject::New("Other");
        car->tag = c.tag;
        car->transform()->SetPosition(c.at);
        car->AddComponent<BoxCollider>();
        car->AddComponent<Rigidbody>()->isKinematic = true;
        carpark::AutopilotTraffic traffic;
        bool wait = false;
        for (int f = 0; f < 3; ++f) {
            Engine::Frame(1.0f / 60.0f);
            car->transform()->SetPosition(car->transform()->position() + c.velocity / 60.0f);
            wait = traffic.MustWait({0, 0, 0}, {0, 0, 1}, 5.0f, 30.0f);
        }
        EXPECT_EQ(wait, c.wait);
    }
}

}  // namespace
