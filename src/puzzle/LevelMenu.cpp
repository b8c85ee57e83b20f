/*
 * Runs a level list as a set of sliding panels. OnEnable finds the scene objects by name and
 * measure() works out the slide distances, while Start() builds one button per level number and
 * refreshView() fits them to the chosen difficulty. A click or the continue button stores the
 * level index in GameData and goes through openGame(), which slides the list out and starts the
 * board on arrival. GameData's isLock is the shared guard: a slide sets it, its completion
 * callback clears it, and the click handlers return early while it is set.
 */
#include "puzzle/LevelMenu.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Screen.h"
#include "platform/tween/DOTween.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "puzzle/GameData.h"
#include "puzzle/GameManager.h"
#include "puzzle/Localization.h"
#include "puzzle/MainScript.h"
#include "puzzle/ScreenParts.h"
#include "services/AdsCallerManager.h"
#include "store/StoreKeys.h"

namespace Velkor_slidebox {

using namespace platform;

namespace {

// The position in this array is the difficulty index, 0 to 4, that selects the entry of
// GameData::totalLevel. Each string serves as the name of the clicked object, the name of the
// label to fill and the localization key, so a change here must be matched in the scene and the
// language files.
const char* const kDifficulties[] = {"btneasy", "btnmedium", "btnadvanced", "btnhard", "btnexpert"};
const char* const kGameScene = "PuzzleGameplayVossel";

// The MainScript is looked up on the parent of the game object, not on the object itself. Without
// a game object or a parent, the one registered in GameData is used. The result can be null, and
// openGame() checks for that.
MainScript* GameScreen(GameObject* game) {
    if (!game || !game->transform()->parent()) return GameData::getInstance()->main.get();
    return game->transform()->parent()->gameObject()->GetComponent<MainScript>();
}

// Reads the number from the button's "Text" child, or from the button itself when it has no such
// child. Text that does not start with a number leaves n at 0, which clickLevel() rejects.
int ShownNumber(GameObject* button) {
    GameObject* label = Child(button, "Text");
    Text* t = label ? label->GetComponent<Text>() : button->GetComponent<Text>();
    if (!t) return 0;
    int n = 0;
    std::from_chars(t->text.data(), t->text.data() + t->text.size(), n);
    return n;
}

}  // namespace

void LevelMenu::OnEnable() {
    difficultPanel = GameObject::Find("middle");
    // The world position of the panel is kept before any slide moves it; chooseDiff() and
    // refreshLevel() bring the panel back to it.
    if (difficultPanel) middlestart = difficultPanel->transform()->position();
    mainContainer = GameObject::Find("mainContainer");
    controlbar = GameObject::Find("controlbar");
    btnDiff = GameObject::Find("btnDiff");
    all_mainMenu = GameObject::Find("all_mainMenu");
    all_level = GameObject::Find("all_level");
    all_game = GameObject::Find("all_game");
    // The list starts one screen width to the right, out of the main menu's way, until measure()
    // has the real distance at the end of the frame.
    if (all_mainMenu && all_level) {
        const Vector3 p = all_level->transform()->localPosition();
        all_level->transform()->SetLocalPosition(
            Vector3(p.x + static_cast<float>(Screen::width), p.y, p.z));
    }
    StartCoroutine(measure());
}

// Takes the slide distances from the corners of the list's parent rectangle, or of this object's
// own when there is no list. If that transform is not a RectTransform, moveX and moveY keep their
// previous values.
Routine LevelMenu::measure() {
    co_await WaitForEndOfFrame{};
    Transform* parent = all_level ? all_level->transform()->parent() : transform();
    if (auto* rt = dynamic_cast<RectTransform*>(parent)) {
        Vector3 c[4];
        rt->GetLocalCorners(c);
        for (int i = 0; i < 4; ++i) corners[static_cast<size_t>(i)] = c[i];
        moveX = c[3].x - c[0].x;
        moveY = c[3].y - c[1].y;
    }
    if (all_mainMenu && all_level) PlaceX(all_level.get(), moveX);
}

// The order matters: the language is set before the labels are filled, and the buttons exist
// before refreshView() walks over them.
void LevelMenu::Start() {
    if (PlayerPrefs::GetInt(StoreKeys::LowEndDevice) == 0)
        if (AdsCallerManager* ads = AdsCallerManager::Instance()) ads->HideBanner_2();
    GameManager::getInstance()->init();
    GameData::getInstance()->resetData();
    if (Localization* loc = Localization::Instance()) loc->SetLanguage(0);
    // The game screen of this build shares the scene; the stand-alone flow
    // brings it in as a scene of its own.
    if (!all_game && SceneManager::FindBuildEntry(kGameScene))
        SceneManager::LoadScene(kGameScene, LoadSceneMode::Additive);
    for (const char* name : kDifficulties) SetLabel(name, Localization::Get(name));
    SetLabel("txttitle", Localization::Get("levelTitle"));
    buildButtons();
    if (mainContainer) mainContainer->SetActive(true);
    refreshView();
}

void LevelMenu::buildButtons() {
    if (!levelButton || !levelButton->transform()->parent()) return;
    Transform* holder = levelButton->transform()->parent();
    btnParent = holder;
    holder->SetLocalScale(Vector3(1, 1, 1));
    levelButton->SetActive(false);
    // One set of buttons serves every difficulty, so it is as long as the longest level list;
    // refreshView() takes the surplus out of the holder.
    const int count = *std::max_element(GameData::totalLevel.begin(), GameData::totalLevel.end());
    auto* templRect = dynamic_cast<RectTransform*>(levelButton->transform());
    const Vector2 origin = templRect ? templRect->anchoredPosition() : Vector2(0, 0);
    for (int n = 1; n <= count; ++n) {
        GameObject* b = Instantiate(levelButton.get(), holder);
        b->SetActive(true);
        b->name = "level" + std::to_string(n);
        if (auto* rt = dynamic_cast<RectTransform*>(b->transform())) {
            // Columns come from the remainder and rows from the quotient. With 10 columns and a
            // step of (110, -110), level 12 has i = 11, so it sits in column 1, row 1, at the
            // template's position plus (110, -110). columns must not be 0.
            const int i = n - 1;
            rt->SetAnchoredPosition(origin + Vector2(buttonStep.x * static_cast<float>(i % columns),
                                                     buttonStep.y * static_cast<float>(i / columns)));
        }
        if (GameObject* label = Child(b, "Text"))
            if (auto* t = label->GetComponent<Text>()) {
                t->text = std::to_string(n);
                t->fontSize = n < 100 ? 33 : 25;
            }
        if (auto* button = b->GetComponent<Button>()) {
            // The listener holds Refs and tests both, because a click can come long after this
            // loop has ended.
            Ref<GameObject> self = b;
            Ref<LevelMenu> menu = this;
            button->onClick.AddListener([menu, self] {
                if (menu && self) menu->clickLevel(self.get());
            });
        }
        if (GameObject* lock = Child(b, "lock")) lock->SetActive(false);
        buttonArray.emplace_back(b);
    }
    if (GameObject::Find("confirm")) SetLabel("confirm", Localization::Get("continue"));
}

void LevelMenu::refreshView() {
    GameData* gd = GameData::getInstance();
    // The list's refresh clears the win of the last board, not a slide's lock.
    const bool lock = gd->isLock;
    gd->resetData();
    gd->isLock = lock;
    const int d = GameData::difficulty;
    const int total = GameData::totalLevel[static_cast<size_t>(d)];
    for (size_t i = 0; i < buttonArray.size(); ++i) {
        GameObject* b = buttonArray[i].get();
        if (!b) continue;
        // The array index is the level number minus one, the same index clickLevel() tests, so the
        // lock picture and the click agree.
        const bool locked = enableLock && !gd->isUnlocked(d, static_cast<int>(i));
        if (GameObject* lockImg = Child(b, "lock")) lockImg->SetActive(locked);
        if (GameObject* label = Child(b, "Text")) label->SetActive(!locked);
        // Buttons beyond the difficulty's count leave the holder but stay in buttonArray, so a
        // longer difficulty can attach them again. With a total of 20, index 19 stays and index 20
        // is detached.
        if (static_cast<int>(i) >= total)
            b->transform()->SetParent(nullptr, false);
        else if (btnParent && b->transform()->parent() != btnParent.get())
            b->transform()->SetParent(btnParent.get(), false);
    }
}

// An object whose name matches no difficulty leaves the current one selected, but the panel still
// slides away. The difficulty must be set before refreshView() at the end, which reads it for
// counts and locks.
void LevelMenu::selectDifficulty(GameObject* g) {
    GameData* gd = GameData::getInstance();
    if (gd->isLock) return;
    GameManager::getInstance()->playSfx("click");
    if (g)
        for (int d = 0; d < 5; ++d)
            if (g->name == kDifficulties[d]) GameData::difficulty = d;
    gd->isLock = true;
    if (difficultPanel) {
        const float y = difficultPanel->transform()->localPosition().y;
        DOLocalMoveY(difficultPanel->transform(), y + moveY, 0.5f)
            .SetEase(Ease::Linear)
            .OnComplete([] { GameData::getInstance()->isLock = false; });
    } else {
        gd->isLock = false;
    }
    refreshView();
}

void LevelMenu::chooseDiff() {
    GameData* gd = GameData::getInstance();
    if (gd->isLock || !difficultPanel) return;
    GameManager::getInstance()->playSfx("click");
    gd->isLock = true;
    // middlestart is a world position, hence DOMove here, while selectDifficulty() moves the panel
    // away by a local offset.
    DOMove(difficultPanel->transform(), middlestart, 0.4f)
        .SetEase(Ease::Linear)
        .OnComplete([] { GameData::getInstance()->isLock = false; });
}

void LevelMenu::clickLevel(GameObject* tbtn) {
    GameData* gd = GameData::getInstance();
    if (gd->isLock || !tbtn) return;
    GameManager::getInstance()->playSfx("click");
    const int n = ShownNumber(tbtn);
    if (n < 1) return;
    // A locked button stays active and clickable in the list, since refreshView() only swaps its
    // label for the lock picture, so the lock has to be tested again here.
    if (enableLock && !gd->isUnlocked(GameData::difficulty, n - 1)) return;
    gd->cLevel = n - 1;
    openGame();
}

int LevelMenu::continueIndex() {
    GameData* gd = GameData::getInstance();
    const int d = GameData::difficulty;
    const int pass =
        static_cast<size_t>(d) < gd->levelPass.size() ? gd->levelPass[static_cast<size_t>(d)] : 0;
    // A progress value equal to the level count has no level of its own: with 20 levels, 20
    // becomes index 19.
    return std::clamp(pass, 0, GameData::totalLevel[static_cast<size_t>(d)] - 1);
}

void LevelMenu::continueLevel() {
    GameData* gd = GameData::getInstance();
    if (gd->isLock) return;
    GameManager::getInstance()->playSfx("click");
    gd->cLevel = continueIndex();
    openGame();
}

// Callers must set cLevel first. The screen is refreshed before the slide, but init() waits until
// the list has arrived.
void LevelMenu::openGame() {
    GameData* gd = GameData::getInstance();
    gd->isLock = true;
    MainScript* screen = GameScreen(all_game.get());
    if (screen) screen->refreshView();
    Ref<GameObject> list = all_level;
    Ref<GameObject> game = all_game;
    Ref<MainScript> screenRef = screen;
    const float x = moveX;
    if (all_game) {
        all_game->SetActive(true);
        const Vector3 gp = all_game->transform()->localPosition();
        DOLocalMove(all_game->transform(), Vector3(0, gp.y, 0), 1.0f)
            .SetEase(Ease::OutBounce)
            .OnComplete([] { GameData::getInstance()->isLock = false; });
    }
    // Runs up to a second later, so it captures Refs and checks them instead of relying on the
    // objects still being there. Without a list to slide, it is called at once.
    auto arrived = [list, game, screenRef, x] {
        if (screenRef) screenRef->init();
        if (list) PlaceX(list.get(), -x);
        if (game) PlaceX(game.get(), 0.0f);
        GameData::getInstance()->isLock = false;
    };
    if (all_level) {
        const Vector3 lp = all_level->transform()->localPosition();
        DOLocalMove(all_level->transform(), Vector3(-moveX, lp.y, 0), 1.0f)
            .SetEase(Ease::OutBounce)
            .OnComplete(arrived);
    } else {
        arrived();
    }
}

// With a main menu in the scene, menu and list slide to the right together; otherwise the mask
// fades to black over one second and the MainMenu scene is loaded.
void LevelMenu::backMain() {
    GameManager::getInstance()->playSfx("click");
    GameData* gd = GameData::getInstance();
    if (!all_mainMenu) {
        // The scene is looked up before the fade starts, so the screen does not go black with
        // nothing to load.
        if (!mask || !SceneManager::FindBuildEntry("MainMenu")) return;
        mask->gameObject()->SetActive(true);
        mask->color = Color(0, 0, 0, 0);
        Ref<Image> ref = mask;
        DOTween::To([ref] { return ref ? ref->color.a : 1.0f; },
                    [ref](float a) {
                        if (ref) ref->color.a = a;
                    },
                    1.0f, 1.0f)
            .SetEase(Ease::Linear)
            .OnComplete([] {
                SceneManager::LoadScene("MainMenu");
                GameData::getInstance()->isLock = false;
            });
        return;
    }
    if (gd->isLock) return;
    gd->isLock = true;
    all_mainMenu->SetActive(true);
    Ref<GameObject> mainRef = all_mainMenu;
    Ref<GameObject> list = all_level;
    const float x = moveX;
    const Vector3 mp = all_mainMenu->transform()->localPosition();
    DOLocalMove(all_mainMenu->transform(), Vector3(0, mp.y, 0), 1.0f)
        .SetEase(Ease::OutBounce)
        .OnComplete([mainRef, list, x] {
            if (mainRef) PlaceX(mainRef.get(), 0.0f);
            if (list) PlaceX(list.get(), x);
            GameData::getInstance()->isLock = false;
        });
    if (all_level) {
        const Vector3 lp = all_level->transform()->localPosition();
        DOLocalMove(all_level->transform(), Vector3(moveX, lp.y, 0), 1.0f).SetEase(Ease::OutBounce);
    }
}

// Puts the panel back at its starting height at once, without the slide of chooseDiff(), and
// releases the lock.
void LevelMenu::refreshLevel() {
    if (difficultPanel) {
        const Vector3 p = difficultPanel->transform()->position();
        difficultPanel->transform()->SetPosition(Vector3(p.x, middlestart.y, 0));
    }
    GameData::getInstance()->isLock = false;
}

void LevelMenu::loadGameScene() {
    if (SceneManager::FindBuildEntry(kGameScene)) SceneManager::LoadScene(kGameScene);
}

void LevelMenu::loadMainScene() {
    if (SceneManager::FindBuildEntry("MainMenu")) SceneManager::LoadScene("MainMenu");
}

// Shifts the children and leaves the container in place. Shifts add up, so move(100) followed by
// move(-100) restores the positions.
void LevelMenu::move(float dis) {
    if (!mainContainer) return;
    Transform* t = mainContainer->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        Transform* c = t->GetChild(i);
        const Vector3 p = c->localPosition();
        c->SetLocalPosition(Vector3(p.x + dis, p.y, p.z));
    }
}

// The objects that OnEnable finds by name are not registered here.
void LevelMenu::Reflect(platform::ComponentBuilder<LevelMenu>& r) {
    r.FIELD(levelButton);
    r.FIELD(mask);
    r.FIELD(enableLock);
    r.FIELD(columns);
    r.FIELD(buttonStep);
    r.METHOD(selectDifficulty);
    r.METHOD(clickLevel);
    r.METHOD(chooseDiff);
    r.METHOD(continueLevel);
    r.METHOD(backMain);
    r.METHOD(refreshView);
    r.METHOD(refreshLevel);
    r.METHOD(loadGameScene);
    r.METHOD(loadMainScene);
    r.METHOD(move);
}

}  // namespace Velkor_slidebox
