/*
 * Checks two playback components, Animator and Animation, on objects built from inline scene JSON
 * rather than in code. Load parses the text, reads the scene and hands its first root to the
 * engine; the tests then fetch the component and drive it directly. The Animator test is one long
 * sequence on a single object, so later checks depend on values set earlier. The Animation test
 * moves time with Engine::Frame and Engine::Advance. Warnings are checked through the shared Debug
 * log.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Install.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"

using namespace platform;

namespace {

class AnimatorTest : public ::testing::Test {
protected:
    // Debug::Clear comes last, so a later Debug::Contains can't match a message logged during the
    // reset or the install.
    void SetUp() override {
        Engine::Reset();
        InstallAnim();
        Debug::Clear();
    }
    void TearDown() override { Engine::Reset(); }
    // Takes just the first root object; at(0) throws if the scene has none. The root is moved into
    // the engine before the local vector is destroyed.
    static GameObject* Load(const char* json) {
        SceneLoader loader("anim.json");
        auto roots = loader.ReadScene(Json::parse(json));
        return Engine::Adopt(std::move(roots.at(0)), nullptr, nullptr);
    }
};

TEST_F(AnimatorTest, ParametersHaveSceneDefaultsTypesAndTriggers) {
    GameObject* go = Load(R"({"objects": [{"name": "Door", "components": [{"type": "Animator",
        "runtimeAnimatorController": "DoorController", "parameters": [
            {"name": "Open", "type": "Bool", "defaultBool": true},
            {"name": "GearNumber", "type": "Int", "defaultInt": 1},
            {"name": "Speed", "type": "Float", "defaultFloat": 0.5},
            {"name": "OpenTop", "type": "Trigger"}]}]}]})");
    Animator* a = go->GetComponent<Animator>();
    EXPECT_EQ(a->runtimeAnimatorController, "DoorController");
    EXPECT_TRUE(a->GetBool("Open"));
    EXPECT_EQ(a->GetInteger("GearNumber"), 1);
    EXPECT_EQ(a->GetFloat("Speed"), 0.5f);

    a->SetInteger("GearNumber", 4);
    a->SetBool("Open", false);
    EXPECT_EQ(a->GetInteger("GearNumber"), 4);
    EXPECT_FALSE(a->GetBool("Open"));
    a->SetFloat("GearNumber", 2.0f);  // wrong type: ignored with a warning
    EXPECT_EQ(a->GetInteger("GearNumber"), 4);
    EXPECT_TRUE(Debug::Contains("GearNumber"));

    a->SetTrigger("OpenTop");
    EXPECT_TRUE(a->IsTriggerSet("OpenTop"));
    a->ResetTrigger("OpenTop");
    EXPECT_FALSE(a->IsTriggerSet("OpenTop"));
    // ResetTrigger clears the pending flag but leaves the fired log alone, so the one SetTrigger
    // call still shows.
    ASSERT_EQ(a->firedTriggers().size(), 1u);
    EXPECT_EQ(a->firedTriggers()[0], "OpenTop");

    // Undeclared parameters come into being when first set.
    EXPECT_FALSE(a->HasParameter("isWalk"));
    EXPECT_FALSE(a->GetBool("isWalk"));
    a->SetBool("isWalk", true);
    EXPECT_TRUE(a->GetBool("isWalk"));
    // isWalk was created as a Bool, so reading it as an integer gives 0, not a converted 1.
    EXPECT_EQ(a->GetInteger("isWalk"), 0);

    a->Play("Idle", 0, 0.25f);
    ASSERT_TRUE(a->lastPlay().has_value());
    EXPECT_EQ(a->lastPlay()->stateName, "Idle");
    EXPECT_EQ(a->lastPlay()->normalizedTime, 0.25f);

    // Rebind drops run-time state: Open was set to false above and returns to its declared true,
    // while the undeclared isWalk disappears.
    a->Rebind();
    EXPECT_TRUE(a->GetBool("Open"));
    EXPECT_FALSE(a->HasParameter("isWalk"));
    // A copy starts from the declared defaults, not from the values set at run time.
    a->SetInteger("GearNumber", 6);
    EXPECT_EQ(Instantiate(go)->GetComponent<Animator>()->GetInteger("GearNumber"), 1);
}

TEST_F(AnimatorTest, LegacyAnimationPlaysAClipForItsLength) {
    GameObject* go = Load(R"({"objects": [{"name": "Panel", "components": [{"type": "Animation",
        "clip": "Pulse", "clips": [{"name": "Pulse", "length": 0.5}, {"name": "Spin", "length": 1, "loop": true}]}]}]})");
    Animation* anim = go->GetComponent<Animation>();
    Engine::Frame(1.0f / 60.0f);
    EXPECT_TRUE(anim->IsPlaying("Pulse")) << "playAutomatically";
    // With the first frame this makes about 0.617 s, past Pulse's 0.5 s length.
    Engine::Advance(0.6f);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_TRUE(anim->Play("Spin"));
    // Three times Spin's 1 s length, so a clip that ignored its loop flag would have stopped by
    // now.
    Engine::Advance(3.0f);
    EXPECT_TRUE(anim->IsPlaying("Spin"));
    EXPECT_FALSE(anim->Play("Missing"));
    EXPECT_TRUE(Debug::Contains("Missing"));
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
}

}  // namespace
