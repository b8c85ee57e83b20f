// Mode and level selection: lock icons from the stored counters, the map
// pages, the highlights and the small level-row components.
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "menu/InteractableCheck.h"
#include "menu/InteractionOFF.h"
#include "menu/LevelProgressText.h"
#include "menu/LevelScrollScript.h"
#include "menu/ScrollRectSnap.h"
#include "menu/SelectLevelEnable.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/RectTransform.h"
#include "store/PlayerPrefsManager.h"

using namespace platform;
using P = PlayerPrefsManager;

namespace {

// Drives the mode and level screens by storing counters and flags, making a menu and reading which
// icons, pages or animations result. In the menu tests the prefs are written first, MakeMenu
// builds the objects and a frame runs before the menu's methods are called, so the menu starts
// from the stored values. Shown turns a row of icons into indices, and VisiblePage reduces a row
// of pages to one number. The last four tests make no menu and put the small components on bare
// objects.
class SelectionTest : public MenuFixture {
protected:
    static std::vector<int> Shown(const std::vector<Ref<GameObject>>& icons) {
        std::vector<int> out;
        for (size_t i = 0; i < icons.size(); ++i)
            if (Active(icons[i])) out.push_back(static_cast<int>(i));
        return out;
    }
    // Exactly one active page gives its index, none gives -1 and several give -2. The separate -2
    // keeps a step that left the old page on from passing as a valid page or a blank map.
    static int VisiblePage(const std::vector<Ref<GameObject>>& pages) {
        std::vector<int> shown = Shown(pages);
        return shown.size() == 1 ? shown[0] : (shown.empty() ? -1 : -2);
    }
};

TEST_F(SelectionTest, StartupModeLockIconsFollowTheCountersAndModeFlags) {
    struct Case {
        int parking, obstacle, fifth, oneTouch;
        int modeFlag;                                            // -1 none
        bool obstacleLock, fifthLock, oneTouchLock, puzzleLock;  // still shown
    };
    // The rows lie on both sides of each step: 7 in parking opens nothing, 8 opens the next mode
    // and 16 the next two. In the fourth row 8 in obstacle opens the fifth lock, while the
    // obstacle lock stays because parking is just 3. In the last row mode flag 3 alone hides the
    // one-touch lock.
    const Case cases[] = {
        {0, 0, 0, 0, -1, true, true, true, true},    {7, 0, 0, 0, -1, true, true, true, true},
        {8, 0, 0, 0, -1, false, true, true, true},   {3, 8, 0, 0, -1, true, false, true, true},
        {16, 0, 0, 0, -1, false, false, true, true}, {0, 16, 8, 0, -1, true, false, false, true},
        {0, 0, 16, 0, -1, true, true, false, false}, {0, 0, 0, 8, -1, true, true, true, false},
        {0, 0, 0, 0, 3, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.parking << " " << c.obstacle << " " << c.fifth << " "
                                        << c.oneTouch << " mode " << c.modeFlag);
        // Rows share the stored prefs, so each starts from a clean state. The counters must be in
        // place before the menu's first frame, as no later call here refreshes the icons.
        Clean();
        MarkInstalled();
        PlayerPrefs::SetInt("LevelUnlockedParking", c.parking);
        PlayerPrefs::SetInt("LevelUnlockedParkingTW", c.obstacle);
        PlayerPrefs::SetInt("LevelUnlocked5thMode", c.fifth);
        PlayerPrefs::SetInt("LevelUnlockedOTM", c.oneTouch);
        if (c.modeFlag >= 0) P::SetModeUnlocked(c.modeFlag);
        Menu m = MakeMenu();
        Frames(1);
        EXPECT_EQ(Active(m.mm->ObstacleModeLock), c.obstacleLock);
        EXPECT_EQ(Active(m.mm->FifthModeLock), c.fifthLock);
        EXPECT_EQ(Active(m.mm->OneTouchModeLock), c.oneTouchLock);
        EXPECT_EQ(Active(m.mm->PuzzleParkingLock), c.puzzleLock);
    }
}

TEST_F(SelectionTest, ModeScreenLocksShowEveryModeNotUnlocked) {
    MarkInstalled();
    P::SetModeUnlocked(0);
    P::SetModeUnlocked(2);
    PlayerPrefs::SetInt("Mode_3", 2);  // a flag is true only for exactly 1
    Menu m = MakeMenu();
    Frames(1);
    // Lock 0 belongs to an open mode, so it must stay hidden. Lock 4 is hidden by hand too, but
    // its mode is closed, so the check has to show it again. With 2 open as well, 1, 3 and 4
    // remain.
    m.mm->modeLocks[0]->SetActive(false);
    m.mm->modeLocks[4]->SetActive(false);
    m.mm->GarageButtons(1);
    EXPECT_EQ(Shown(m.mm->modeLocks), (std::vector<int>{1, 3, 4}));
}

TEST_F(SelectionTest, LevelLocksHideTheIconsBelowEachCounter) {
    MarkInstalled();
    PlayerPrefs::SetInt("LevelUnlockedParking", 3);
    PlayerPrefs::SetInt("LevelUnlockedParkingTW", 15);
    PlayerPrefs::SetInt("LevelUnlocked5thMode", 40);
    P::SetLevelUnlocked(0);
    P::SetLevelUnlocked(4);
    Menu m = MakeMenu();
    Frames(1);
    m.mm->CheckLevelLocksNEW();
    m.mm->CheckLevelLocksTW();
    m.mm->CheckLevelLocks5thWheel();
    m.mm->CheckLevelLocksOTM();
    m.mm->CheckLevelLocks();
    // A counter of n hides icons 0 to n - 1. With 15 icons and a counter of 3, icons 3 to 14
    // remain, which is 12.
    EXPECT_EQ(Shown(m.mm->levelLocksNEW).front(), 3);
    EXPECT_EQ(Shown(m.mm->levelLocksNEW).size(), 12u);
    EXPECT_TRUE(Shown(m.mm->levelLocksTW).empty());
    EXPECT_TRUE(Shown(m.mm->levelLocks5th).empty()) << "a counter past the icons hides them all";
    EXPECT_EQ(Shown(m.mm->levelLocksOTM).size(), 10u) << "counter 0: every icon shown";
    // The career screen uses one flag per level instead of a counter, so open levels may leave
    // gaps. Of 30 icons, 0 and 4 are hidden; the list runs 1, 2, 3, 5, so position 3 holds 5.
    std::vector<int> career = Shown(m.mm->levelLocks);
    EXPECT_EQ(career.size(), 28u);
    EXPECT_EQ(career[0], 1);
    EXPECT_EQ(career[3], 5);
}

TEST_F(SelectionTest, CareerMapOpensOnThePageOfTheSelectedLevelAndPagesWithinIt) {
    struct Case {
        int level, page;
    };
    // Thirty levels lie five to a page, so the page is level / 5: 4 is still on page 0, 5 starts
    // page 1 and 29 is on page 5. Levels 30 and -1 belong to no page and leave the map blank.
    for (Case c : {Case{0, 0}, {4, 0}, {5, 1}, {12, 2}, {29, 5}, {30, -1}, {-1, -1}}) {
        SCOPED_TRACE(c.level);
        Clean();
        MarkInstalled();
        P::SetSelectedLevel(c.level);
        Menu m = MakeMenu();
        Frames(1);
        // No row expects page 3, so a counter that still reads 3 was left alone.
        m.mm->counter = 3;
        m.mm->ChangeState(MainMenuNEW::MenuState::LevelSelectionScreen);
        EXPECT_EQ(VisiblePage(m.mm->mapContainer), c.page);
        EXPECT_EQ(m.mm->counter, c.page < 0 ? 3 : c.page)
            << "a level off the map keeps the page index";
    }

    Clean();
    MarkInstalled();
    P::SetSelectedLevel(12);
    Menu m = MakeMenu();
    Frames(1);
    m.mm->GotoLevels();
    EXPECT_EQ(m.mm->counter, 2);
    // Level 12 opened page 2. Button 3 steps forward, and the fourth press stays on 5, the last
    // page.
    const int expected[] = {3, 4, 5, 5};
    for (int page : expected) {
        m.mm->LevelSelectionButtons(3);
        EXPECT_EQ(m.mm->counter, page);
        EXPECT_EQ(VisiblePage(m.mm->mapContainer), page);
    }
    // Button 2 steps back. Five presses lead from 5 to 0, and the other two must not take the
    // index below it.
    for (int i = 0; i < 7; ++i) m.mm->LevelSelectionButtons(2);
    EXPECT_EQ(m.mm->counter, 0);
    EXPECT_EQ(VisiblePage(m.mm->mapContainer), 0);
}

TEST_F(SelectionTest, ParkingAndObstaclePagesStopAtTheirThirdPage) {
    MarkInstalled();
    Menu m = MakeMenu();
    Frames(1);
    // The first pages are switched on by hand because no level screen is opened here. A step must
    // also hide the page it leaves, or VisiblePage would give -2.
    m.mm->mapContainer1[0]->SetActive(true);
    m.mm->mapContainer2[0]->SetActive(true);
    // On these two screens button 1 goes back and button 2 forward, unlike the career map's 2 and
    // 3. Three forward presses from 0 give 1, 2 and 2 again.
    m.mm->LevelSelectionBtnsNEW(1);
    EXPECT_EQ(m.mm->counterr, 0);
    for (int i = 0; i < 3; ++i) m.mm->LevelSelectionBtnsNEW(2);
    EXPECT_EQ(m.mm->counterr, 2);
    EXPECT_EQ(VisiblePage(m.mm->mapContainer1), 2);
    m.mm->LevelSelectionBtnsTW(2);
    m.mm->LevelSelectionBtnsTW(1);
    m.mm->LevelSelectionBtnsTW(1);
    EXPECT_EQ(m.mm->counterrr, 0);
    EXPECT_EQ(VisiblePage(m.mm->mapContainer2), 0);
    EXPECT_EQ(m.mm->counterr, 2) << "each screen keeps its own page";
}

// The selected mode's picture and effect, and the selected level's animation.
TEST_F(SelectionTest, HighlightsFollowTheSelectedModeAndLevel) {
    MarkInstalled();
    P::SetSelectedLevel(2);
    Menu m = MakeMenu();
    auto* modeCheck = m.mode->AddComponent<UnlockedModeCheck>();
    auto* levelCheck = m.career->AddComponent<UnlockedLevelCheck>();
    for (int i = 0; i < 6; ++i) {
        modeCheck->ModeSelectedImg.emplace_back(
            Panel(m.mode, "Selected" + std::to_string(i), true));
        modeCheck->SelectedEffects.emplace_back(
            GameObject::New("Shine" + std::to_string(i), m.mode->transform())
                ->AddComponent<TweenAnimation>());
    }
    for (int i = 0; i < 4; ++i) {
        GameObject* button = GameObject::New("Level" + std::to_string(i), m.career->transform());
        auto* anim = button->AddComponent<TweenAnimation>();
        anim->animationType = TweenAnimation::AnimationType::Scale;
        anim->endValueV3 = Vector3(2, 2, 2);
        // An endless loop, so a running animation doesn't come to rest before its scale is read.
        anim->loops = -1;
        levelCheck->LevelButtons.emplace_back(anim);
    }
    m.mm->_modeCheck = modeCheck;
    m.mm->_levelCheck = levelCheck;
    Frames(1);
    // The button number is one above the mode. The pictures all start active, so the check has to
    // hide five of them, not just show number 2.
    m.mm->ModeSelectionButtons(3);  // mode 2
    m.mm->LevelSelectionBtnsNEW(0);
    EXPECT_EQ(Shown(modeCheck->ModeSelectedImg), std::vector<int>{2});
    for (int i = 0; i < 6; ++i) EXPECT_EQ(modeCheck->SelectedEffects[i]->enabled(), i == 2) << i;

    m.mm->GotoLevels();
    Engine::Advance(0.5f);
    for (int i = 0; i < 4; ++i) {
        const float scale = levelCheck->LevelButtons[i]->transform()->localScale().x;
        if (i == 2)
            EXPECT_GT(scale, 1.05f);
        else
            EXPECT_FLOAT_EQ(scale, 1.0f) << i;
    }
    // Moving on from level 2 has to start button 3 and also put button 2 back to its starting
    // size. Merely stopping its animation could leave it enlarged.
    m.mm->IncrementLevelTest();
    EXPECT_EQ(P::GetSelectedLevel(), 3);
    Engine::Advance(0.3f);
    EXPECT_FLOAT_EQ(levelCheck->LevelButtons[2]->transform()->localScale().x, 1.0f);
    EXPECT_GT(levelCheck->LevelButtons[3]->transform()->localScale().x, 1.05f);
}

TEST_F(SelectionTest, SelectLevelEnableHighlightsTheLastOpenLevelClamped) {
    auto normal = std::make_shared<Sprite>();
    auto highlighted = std::make_shared<Sprite>();
    struct Case {
        int counter, highlighted;
    };
    // The highlighted index is the counter minus one, held between 0 and 4 for five buttons: 0
    // gives 0, 3 gives 2 and 99 gives 4.
    for (Case c : {Case{0, 0}, {1, 0}, {3, 2}, {5, 4}, {99, 4}}) {
        SCOPED_TRACE(c.counter);
        Clean();
        PlayerPrefs::SetInt("LevelUnlockedParkingTW", c.counter);
        GameObject* row = GameObject::New("Row");
        auto* sel = row->AddComponent<SelectLevelEnable>();
        sel->PlayerPrefLevelText = "LevelUnlockedParkingTW";
        sel->normalSprite = normal;
        sel->highlightedSprite = highlighted;
        std::vector<Text*> labels;
        for (int i = 0; i < 5; ++i) {
            GameObject* b = GameObject::New("B" + std::to_string(i), row->transform());
            b->AddComponent<Image>();
            labels.push_back(GameObject::New("Text", b->transform())->AddComponent<Text>());
            sel->levelButtons.emplace_back(b);
        }
        Frames(1);
        for (int i = 0; i < 5; ++i) {
            const bool on = i == c.highlighted;
            EXPECT_EQ(sel->levelButtons[i]->GetComponent<Image>()->sprite,
                      on ? highlighted : normal)
                << i;
            EXPECT_EQ(labels[i]->color.r, on ? 0.0f : 1.0f) << i;
        }
    }
}

TEST_F(SelectionTest, LevelRowTextAndScrollFollowTheirCounter) {
    struct Case {
        int counter, x;
    };
    // The x position drops by 500 for every three levels: counter 4 gives 5590 - 500 = 5090, and
    // 30 gives 5590 - 9 * 500 = 1090. Start and step are the component's defaults, as the test
    // fills in just the key.
    for (Case c :
         {Case{0, 5590}, {1, 5590}, {3, 5590}, {4, 5090}, {6, 5090}, {7, 4590}, {30, 1090}}) {
        SCOPED_TRACE(c.counter);
        Clean();
        PlayerPrefs::SetInt("LevelUnlockedOTM", c.counter);
        GameObject* row = GameObject::New("Row");
        auto* rect = row->AddComponent<RectTransform>();
        auto* scroll = row->AddComponent<LevelScrollScript>();
        scroll->LevelsToLookFor = "LevelUnlockedOTM";
        auto* progress = row->AddComponent<LevelProgressText>();
        progress->PlayerPrefLevelText = "LevelUnlockedOTM";
        progress->totalLevelInMode = 30;
        progress->LevelsPlayed = GameObject::New("Played", row->transform())->AddComponent<Text>();
        // Both act each time the row becomes active.
        row->SetActive(false);
        // The row was active while its components were added and filled, so it must go off first
        // for this to be a new activation. The results are read without a frame, so both
        // components must finish their work within this call.
        row->SetActive(true);
        EXPECT_FLOAT_EQ(rect->anchoredPosition().x, static_cast<float>(c.x));
        EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -87.0f);
        EXPECT_EQ(progress->LevelsPlayed->text, std::to_string(c.counter) + "/30");
    }
}

TEST_F(SelectionTest, ScrollRectSnapFindsTheNearestButtonAndGlidesToItWhenTheDragEnds) {
    GameObject* canvas = GameObject::New("Canvas");
    canvas->AddComponent<RectTransform>();
    GameObject* centerObj = GameObject::New("Center", canvas->transform());
    auto* center = centerObj->AddComponent<RectTransform>();
    GameObject* panelObj = GameObject::New("Panel", canvas->transform());
    auto* panel = panelObj->AddComponent<RectTransform>();
    auto* snap = canvas->AddComponent<ScrollRectSnap>();
    snap->panel = panel;
    snap->center = center;
    for (int i = 0; i < 4; ++i) {
        GameObject* b = GameObject::New("B" + std::to_string(i), panelObj->transform());
        b->AddComponent<RectTransform>()->SetAnchoredPosition(
            Vector2(300.0f * static_cast<float>(i), 0));
        snap->bttn.emplace_back(b->AddComponent<Button>());
    }
    // The drag must be announced before the panel moves; otherwise the frame below would already
    // pull it towards a button.
    snap->StartDrag();
    panel->SetAnchoredPosition(Vector2(-520.0f, 0));  // the player drags the row
    // With the panel at -520 the buttons lie at -520, -220, 80 and 380 from the centre, so button
    // 2 is nearest. Centring it takes the panel to -600.
    Frames(1);
    EXPECT_EQ(snap->bttnDistance, 300);
    EXPECT_EQ(snap->minButtonNum, 2);
    EXPECT_FLOAT_EQ(panel->anchoredPosition().x, -520.0f) << "no glide while dragging";

    snap->EndDrag();
    Frames(1);
    const float afterOne = panel->anchoredPosition().x;
    EXPECT_LT(afterOne, -520.0f);
    EXPECT_GT(afterOne, -600.0f) << "a glide, not a jump";
    Engine::Advance(1.0f);
    EXPECT_NEAR(panel->anchoredPosition().x, -600.0f, 0.5f);
    EXPECT_EQ(snap->minButtonNum, 2);
}

TEST_F(SelectionTest, ButtonHelpersFollowInteractableAndBlockDoubleTaps) {
    GameObject* b = GameObject::New("Level");
    auto* button = b->AddComponent<Button>();
    auto* anim = b->AddComponent<TweenAnimation>();
    anim->animationType = TweenAnimation::AnimationType::Scale;
    anim->endValueV3 = Vector3(2, 2, 2);
    anim->loops = -1;
    // Keeps the animation from starting by itself, so the growth below shows that
    // CheckInteractable started it.
    anim->autoPlay = false;
    auto* check = b->AddComponent<InteractableCheck>();
    auto* guard = b->AddComponent<InteractionOFF>();
    Frames(1);
    check->CheckInteractable();
    Engine::Advance(0.3f);
    EXPECT_GT(b->transform()->localScale().x, 1.05f);

    guard->InteractionOff();
    EXPECT_FALSE(button->interactable);
    check->CheckInteractable();
    Engine::Advance(0.3f);
    EXPECT_FLOAT_EQ(b->transform()->localScale().x, 1.0f) << "rests at its start";
    // With the 0.3 s above this makes 2.8 s since the tap, still closed; the next 0.25 s passes
    // the 3 s mark.
    Engine::Advance(2.5f);
    EXPECT_FALSE(button->interactable);
    Engine::Advance(0.25f);
    EXPECT_TRUE(button->interactable) << "open again 3 s after the tap";
}

}  // namespace
