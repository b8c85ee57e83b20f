// The shipped lots' surroundings: each career chapter has a sky of its own,
// and nothing solid that dresses a lot (lamp posts, parked cars, containers)
// stands on a way the level is driven.
#include <gtest/gtest.h>

#include "GameTestSupport.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Skybox.h"

using namespace platform;
using carpark::testing::Obj;

namespace {

struct Point {
    float x, z;
};

class StreetscapeTest : public ::testing::Test {
protected:
    void SetUp() override { carpark::testing::CleanStart(); }
    void TearDown() override { carpark::testing::CleanStart(); }

    // Loads the level and its environment; false when the build table has
    // no scene there.
    static bool Load(int buildIndex) {
        const auto& table = SceneManager::BuildTable();
        if (std::none_of(table.begin(), table.end(), [&](const BuildEntry& e) { return e.buildIndex == buildIndex; }))
            return false;
        if (!SceneManager::LoadSceneNow(buildIndex)) return false;
        Engine::Advance(1.5f);
        return Obj("Streetscape") != nullptr;
    }

    static void Add(std::vector<Point>& way, const char* path) {
        if (GameObject* o = Obj(path)) way.push_back({o->transform()->position().x, o->transform()->position().z});
    }
    static void AddChildren(std::vector<Point>& way, const char* path) {
        if (GameObject* o = Obj(path))
            for (int i = 0; i < o->transform()->childCount(); ++i) {
                const Vector3 p = o->transform()->GetChild(i)->position();
                way.push_back({p.x, p.z});
            }
    }

    // The player's way through the loaded level, point by point: the start,
    // the checkpoints, then the bay, the taxi's stops, the race's finish or
    // the transporter's slot.
    static std::vector<Point> PlayersWay() {
        std::vector<Point> way;
        Add(way, "StartPoint");
        AddChildren(way, "Route");
        AddChildren(way, "CheckPoints");
        Add(way, "PickUp");
        for (const char* s : {"Stop1", "Stop2", "Stop3"}) Add(way, s);
        Add(way, "Finish");
        Add(way, "ParkingBay");
        Add(way, "CarTransporter/Slot");
        return way;
    }

    // Horizontal distance from the box to the segment a-b, sampled.
    static float Distance(const Bounds& b, Point a, Point c) {
        float best = 1e9f;
        const float length = std::hypot(c.x - a.x, c.z - a.z);
        const int steps = std::max(1, static_cast<int>(length / 0.25f));
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            const float x = a.x + (c.x - a.x) * t, z = a.z + (c.z - a.z) * t;
            const float dx = std::max({b.min().x - x, 0.0f, x - b.max().x});
            const float dz = std::max({b.min().z - z, 0.0f, z - b.max().z});
            best = std::min(best, std::hypot(dx, dz));
        }
        return best;
    }

    // Every solid collider of the dressing keeps `room` metres from the way.
    static void ExpectClearOfTheWay(const std::string& level, float room) {
        const std::vector<Point> way = PlayersWay();
        ASSERT_GE(way.size(), 2u) << level;
        GameObject* dressing = Obj("Streetscape");
        ASSERT_NE(dressing, nullptr) << level;
        int solid = 0;
        for (Collider* c : dressing->GetComponentsInChildren<Collider>(true)) {
            if (c->isTrigger) continue;
            ++solid;
            const Bounds b = c->bounds();
            for (size_t i = 0; i + 1 < way.size(); ++i)
                EXPECT_GE(Distance(b, way[i], way[i + 1]), room)
                    << level << ": " << c->gameObject()->name << " at (" << b.center.x << ", " << b.center.z
                    << ") stands near the way from (" << way[i].x << ", " << way[i].z << ") to ("
                    << way[i + 1].x << ", " << way[i + 1].z << ")";
        }
        EXPECT_GT(solid, 0) << level << ": the lot has no posts or parked cars";
    }
};

TEST_F(StreetscapeTest, EveryCareerChapterHasItsOwnSkyAndItsDressingKeepsOffTheWays) {
    std::map<int, Color> skies;
    int missions = 0;
    for (int index = 2; index <= 31; ++index) {
        if (!Load(index)) continue;
        ++missions;
        const int levelNo = index - 1, chapter = (levelNo - 1) / 5 + 1;
        const std::string level = "mission " + std::to_string(levelNo);
        Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr) << level;
        auto* sky = camera->GetComponent<Skybox>();
        ASSERT_TRUE(sky && sky->material) << level << " has no sky";
        const Color colour = sky->material->GetColor("_Color");
        if (auto it = skies.find(chapter); it != skies.end())
            EXPECT_EQ(it->second, colour) << level << ": chapter " << chapter << " has one sky";
        else
            for (const auto& [other, c] : skies)
                EXPECT_NE(c, colour) << level << ": chapter " << chapter << " has the sky of chapter " << other;
        skies.emplace(chapter, colour);
        ExpectClearOfTheWay(level, 3.0f);
    }
    EXPECT_GE(missions, 20);
    EXPECT_GE(skies.size(), 4u);
}

TEST_F(StreetscapeTest, ObstacleCourseDressingKeepsOffTheDrive) {
    for (int n = 1; n <= 24; ++n) {
        ASSERT_TRUE(Load(n + 53)) << "obstacle mission " << n;
        ExpectClearOfTheWay("obstacle mission " + std::to_string(n), 3.0f);
    }
}

}  // namespace
