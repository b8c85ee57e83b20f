// The puzzle's shipped content: the text table, the sounds, the block and exit
// pictures, and the puzzle scene with the objects the builder looks for.
#include <gtest/gtest.h>

#include "PuzzleFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "puzzle/Localization.h"
#include "puzzle/slidebox.h"

using namespace Velkor_slidebox;
using namespace platform;

namespace {

class ContentTest : public puzzletest::PuzzleFixture {
protected:
    // The content root is set after the base set-up has run, so this value is the one in force
    // when a test body starts loading.
    void SetUp() override {
        PuzzleFixture::SetUp();
        SetContentRoot("");
    }
};

TEST_F(ContentTest, EnglishHasEveryTextKeyOfThePuzzleOnce) {
    auto file = Resources::Load<TextAsset>("slidebox/language/English");
    ASSERT_TRUE(file);
    const Localization::Table t = Localization::ParseText(file->text, file->name);
    // The lookups below show only that a key is present, so a key given twice has to be caught
    // through the log line written while parsing.
    EXPECT_FALSE(Debug::Contains("duplicate key"));
    for (const char* key :
         {"mainTitle", "levelTitle", "btneasy", "btnmedium", "btnadvanced", "btnhard", "btnexpert",
          "continue", "lb_ins", "levelComplete", "btnNext", "btnOK", "btnRetry", "askTip", "btnyes",
          "btnno", "tipRemain", "buyTip"}) {
        // A missing key ends the test here, because at() on the next line would throw for it.
        ASSERT_TRUE(t.count(key)) << key;
        EXPECT_FALSE(t.at(key).empty()) << key;
    }
}

TEST_F(ContentTest, SoundsAreShortValidClips) {
    for (const char* name : {"click", "win", "bgmusic"}) {
        auto clip = Resources::Load<AudioClip>(std::string("sound/") + name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name, name);
        EXPECT_GT(clip->length, 0.01f) << name;
        EXPECT_LT(clip->length, 5.0f) << name;
        EXPECT_FALSE(clip->data.empty()) << name;
    }
}

TEST_F(ContentTest, PicturesSpanTheirCellsFromTheBottomLeftCorner) {
    const slidebox widths;
    // Types 1 to 5 are the block pictures and 6 stands for the exit picture, which counts as one
    // cell wide and one tall.
    for (int type = 1; type <= 6; ++type) {
        const std::string name = type <= 5 ? "blocks" + std::to_string(type) : "exitarea";
        GameObject* prefab = Resources::LoadPrefab("slidebox/sprite/" + name);
        ASSERT_NE(prefab, nullptr) << name;
        auto* sr = prefab->GetComponent<SpriteRenderer>();
        ASSERT_TRUE(sr && sr->sprite) << name;
        const Bounds b = sr->sprite->bounds();
        // The width table starts at 0 while types start at 1, hence type - 1. Dividing the
        // picture's width by its cells gives the side of one cell, and the height is then measured
        // against that side, so the test holds at whatever scale the pictures have.
        const float cells =
            type <= 5 ? static_cast<float>(widths.myGridWidth[static_cast<size_t>(type - 1)])
                      : 1.0f;
        const float cell = b.size().x / cells;
        // Only types 3 and 5 stand upright, 2 and 3 cells tall. A type 3 picture must therefore be
        // twice as high as its cell is wide.
        const float tall = (type == 3 || type == 5) ? static_cast<float>(type == 3 ? 2 : 3) : 1.0f;
        EXPECT_NEAR(b.size().y, cell * tall, 1e-4f) << name;
        EXPECT_NEAR(b.min().x, 0.0f, 1e-4f) << name;
        EXPECT_NEAR(b.min().y, 0.0f, 1e-4f) << name;
        auto* box = prefab->GetComponent<BoxCollider2D>();
        if (type <= 5) {
            ASSERT_NE(box, nullptr) << name << " takes presses";
            EXPECT_NEAR(box->size.x, b.size().x, 1e-4f) << name;
            // With the picture's corner at the origin, a collider that covers it has its centre
            // half the height up.
            EXPECT_NEAR(box->offset.y, b.size().y * 0.5f, 1e-4f) << name;
        }
    }
}

TEST_F(ContentTest, PuzzleSceneHasTheBoardObjects) {
    // The scene is loaded by name below, so the table that ties the name to its file has to be set
    // first.
    SceneManager::SetBuildTable({{121, "Puzzle", "scenes/Puzzle.json"}});
    ASSERT_TRUE(SceneManager::LoadSceneNow("Puzzle"));
    for (const char* name :
         {"slidebox", "gridContainerori", "Roundsquare", "music", "EventSystem", "Main Camera"})
        EXPECT_NE(GameObject::Find(name), nullptr) << name;
    EXPECT_NE(GameObject::Find("slidebox")->GetComponent<slidebox>(), nullptr);
    EXPECT_EQ(Localization::Get("btnRetry"), "Retry");
}

}  // namespace
