// The editing aids of the one-touch components: resetting them fills their
// defaults from the layout of the level container.
#include <gtest/gtest.h>

#include "GameTestSupport.h"

#include "onetouch/OTD_CanvasButtons.h"
#include "onetouch/OTD_GameController.h"
#include "onetouch/OTD_Level.h"
#include "onetouch/OTD_LevelController.h"
#include "platform/core/GameObject.h"

using namespace platform;

namespace {

// The tests look objects up across the whole scene, so a controller left over from another test
// could be found instead. Cleaning before and after prevents that.
class OneTouchEditingAidsTest : public ::testing::Test {
protected:
    void SetUp() override { carpark::testing::CleanStart(); }
    void TearDown() override { carpark::testing::CleanStart(); }
};

TEST_F(OneTouchEditingAidsTest, ResetFillsTheLevelsFromTheContainersChildren) {
    // The controller must exist before the Reset calls on the container and the button, since both
    // look it up.
    auto* gc = GameObject::New("Controller")->AddComponent<OTD_GameController>();
    GameObject* root = GameObject::New("Levels");
    for (const char* name : {"easy", "harder", "hardest"}) {
        GameObject* level = GameObject::New(name, root->transform());
        // The parts are created before Reset, which fills the level's three references from them.
        for (const char* part : {"Start", "Destination", "Obstacles"}) GameObject::New(part, level->transform());
        auto* l = level->AddComponent<OTD_Level>();
        // Starting from 1 proves that Reset really writes the default of 3.
        l->hitsAllowed = 1;
        l->Reset();
        EXPECT_EQ(l->instantiationPoint->gameObject()->name, "Start");
        EXPECT_EQ(l->destinationPoint->gameObject()->name, "Destination");
        EXPECT_EQ(l->levelElements->name, "Obstacles");
        EXPECT_EQ(l->hitsAllowed, 3);
    }
    // A child without an OTD_Level stays out of allLevels but still takes part in the renaming, as
    // the fourth child, with index 3.
    GameObject::New("NotALevel", root->transform());
    auto* container = root->AddComponent<OTD_LevelController>();
    container->Reset();
    ASSERT_EQ(container->allLevels.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(container->allLevels[static_cast<size_t>(i)]->gameObject()->name, std::to_string(i) + "_Level_OTD");
    EXPECT_EQ(root->transform()->GetChild(3)->gameObject()->name, "3_Level_OTD") << "every child is renamed";
    EXPECT_EQ(container->gameController.get(), gc);
    auto* button = GameObject::New("Pause")->AddComponent<OTD_CanvasButtons>();
    button->Reset();
    EXPECT_EQ(button->gameController.get(), gc);
    // The bound on the stored level: the list's ends.
    EXPECT_EQ(container->LevelIndexFor(-4), 0);
    // With three levels the valid indexes are 0 to 2: 2 passes unchanged, while -4 becomes 0 and 9
    // becomes 2.
    EXPECT_EQ(container->LevelIndexFor(2), 2);
    EXPECT_EQ(container->LevelIndexFor(9), 2);
}

}  // namespace
