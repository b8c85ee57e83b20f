// Every panel of the game's screens laid out at 16:9, 4:3 and portrait: its
// texts fit their rects at the size they are drawn with (the window's font),
// nothing of it lies off screen, and its primary buttons neither overlap one
// another nor the places where the game shows its banner and rectangle ads.
#include <gtest/gtest.h>

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "app/desktop/TextRenderer.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Screen.h"
#include "platform/sdk/AdTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

struct ScreenSize {
    int width, height;
};
const ScreenSize kSizes[] = {{1280, 720}, {1024, 768}, {720, 1280}};
// The menu and the low-end menu, career mission 1 and fifth-wheel mission 1
// (the level UI), the puzzle (the screens on show when it opens: the others
// slide in), the one-touch mode.
const int kScenes[] = {1, 124, 2, 105, 121, 123};

// The banner (top centre) and the rectangle (bottom left) as the game asks
// for them, in screen pixels with y up.
std::vector<Rect> AdAreas(int w, int h) {
    const sdk::AdSize banner = sdk::AdSize::Banner, rect = sdk::AdSize::MediumRectangle;
    return {Rect(static_cast<float>((w - banner.width) / 2), static_cast<float>(h - banner.height),
                 static_cast<float>(banner.width), static_cast<float>(banner.height)),
            Rect(0, 0, static_cast<float>(rect.width), static_cast<float>(rect.height))};
}

std::string Show(const Rect& r) {
    std::ostringstream out;
    out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
    return out.str();
}

bool Overlap(const Rect& a, const Rect& b) {
    const float slack = 0.5f;
    return a.x + slack < b.xMax() && b.x + slack < a.xMax() && a.y + slack < b.yMax() &&
           b.y + slack < a.yMax();
}

std::string PathOf(GameObject* go) {
    std::string p = go->name;
    for (Transform* t = go->transform()->parent(); t; t = t->parent()) p = t->gameObject()->name + "/" + p;
    return p;
}

std::string Caption(GameObject* button) {
    auto* t = button->GetComponentInChildren<Text>();
    return t ? t->text : "";
}

// NEXT, RESTART, HOME, PLAY and the level buttons.
bool Primary(GameObject* go) {
    static const std::set<std::string> captions = {"NEXT", "RESTART", "HOME", "PLAY"};
    if (captions.count(Caption(go))) return true;
    Transform* parent = go->transform()->parent();
    const std::string holder = parent ? parent->gameObject()->name : "";
    return holder.rfind("Level", 0) == 0 && holder.size() > 5 &&
           std::isdigit(static_cast<unsigned char>(holder[5]));
}

// Scrolled out of a masked view: not shown, so not on the screen either.
bool Clipped(GameObject* go) {
    const Rect r = RectTransformUtility::GetScreenRect(go->GetComponent<RectTransform>());
    for (Transform* t = go->transform()->parent(); t; t = t->parent()) {
        GameObject* holder = t->gameObject();
        if (!holder->GetComponent<RectMask2D>() && !holder->GetComponent<Mask>()) continue;
        const Rect view = RectTransformUtility::GetScreenRect(holder->GetComponent<RectTransform>());
        if (!view.Contains(r.center())) return true;
    }
    return false;
}

class Fonts {
public:
    Fonts() {
        const char* env = std::getenv("CARPARK_FONT_DIR");
        dir_ = env ? env : "/usr/share/fonts/truetype/dejavu";
        ok_ = std::filesystem::exists(dir_ + "/DejaVuSans.ttf") && TTF_Init() == 0;
    }
    ~Fonts() {
        for (auto& [key, font] : open_) TTF_CloseFont(font);
        if (ok_) TTF_Quit();
    }
    bool ok() const { return ok_; }
    // Width in pixels of `line` at `size`, bold or not.
    int Width(const std::string& line, int size, bool bold) {
        TTF_Font*& f = open_[{size, bold}];
        if (!f) f = TTF_OpenFont((dir_ + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf")).c_str(), size);
        int w = 0, h = 0;
        if (f) TTF_SizeUTF8(f, line.c_str(), &w, &h);
        return w;
    }

private:
    std::string dir_;
    bool ok_ = false;
    std::map<std::pair<int, bool>, TTF_Font*> open_;
};

class ScreenLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fonts_.ok()) GTEST_SKIP() << "no DejaVu font (fonts-dejavu-core)";
    }
    void TearDown() override { carpark::testing::CleanStart(); }

    // What is wrong with the active part of `panel` on a w x h screen; the
    // number of texts it looked at.
    int Check(GameObject* panel, int w, int h, std::vector<std::string>& faults) {
        int texts = 0;
        const Rect screen(0, 0, static_cast<float>(w), static_cast<float>(h));
        for (Text* t : panel->GetComponentsInChildren<Text>(false)) {
            if (t->text.empty() || !t->isActiveAndEnabled() || Clipped(t->gameObject())) continue;
            const Rect r = RectTransformUtility::GetScreenRect(t->rectTransform());
            if (r.width <= 0.5f || r.height <= 0.5f) continue;
            ++texts;
            const std::string where = PathOf(t->gameObject()) + " \"" + t->text + "\"";
            if (r.x < -1 || r.y < -1 || r.xMax() > w + 1 || r.yMax() > h + 1)
                faults.push_back(where + " lies off the screen at " + Show(r));
            const float scale = r.width / std::max(1.0f, t->rectTransform()->rect().width);
            const int size = static_cast<int>(std::lround(
                (t->resizeTextForBestFit ? t->resizeTextMinSize : t->fontSize) * scale));
            const bool bold = t->fontStyle == FontStyle::Bold || t->fontStyle == FontStyle::BoldAndItalic;
            // Wrapped text breaks between words: its longest word must fit.
            std::vector<std::string> pieces;
            std::stringstream lines(carpark::desktop::TextRenderer::StripTags(t->text));
            for (std::string line; std::getline(lines, line);) {
                if (t->horizontalOverflow == HorizontalWrapMode::Wrap) {
                    std::stringstream words(line);
                    for (std::string word; words >> word;) pieces.push_back(word);
                } else {
                    pieces.push_back(line);
                }
            }
            for (const std::string& p : pieces)
                if (fonts_.Width(p, size, bold) > r.width + 1)
                    faults.push_back(where + " is wider than its rect");
        }
        std::vector<std::pair<GameObject*, Rect>> primary;
        for (Button* b : panel->GetComponentsInChildren<Button>(false)) {
            if (!b->isActiveAndEnabled() || !Primary(b->gameObject()) || Clipped(b->gameObject()))
                continue;
            auto* rt = b->GetComponent<RectTransform>();
            if (!rt) continue;
            const Rect r = RectTransformUtility::GetScreenRect(rt);
            for (const Rect& ad : AdAreas(w, h))
                if (Overlap(r, ad)) faults.push_back(PathOf(b->gameObject()) + " lies under an ad");
            for (const auto& [other, rect] : primary)
                if (Overlap(r, rect))
                    faults.push_back(PathOf(b->gameObject()) + " overlaps " + PathOf(other));
            if (!Overlap(r, screen)) faults.push_back(PathOf(b->gameObject()) + " is off the screen");
            primary.emplace_back(b->gameObject(), r);
        }
        return texts;
    }

    Fonts fonts_;
};

TEST_F(ScreenLayoutTest, EveryPanelFitsAndKeepsItsButtonsClearOfTheAds) {
    std::vector<std::string> faults;
    for (const ScreenSize& size : kSizes) {
        for (int scene : kScenes) {
            carpark::testing::CleanStart();
            Screen::SetResolution(size.width, size.height);
            ASSERT_NE(SceneManager::LoadSceneNow(scene), nullptr) << carpark::testing::LogText();
            Engine::Frame(1.0f / 60.0f);
            int texts = 0;
            std::vector<GameObject*> panels;
            for (Canvas* c : GameObject::FindObjectsOfType<Canvas>(true)) {
                if (!c->isRootCanvas()) continue;
                for (int i = 0; i < c->transform()->childCount(); ++i)
                    panels.push_back(c->transform()->GetChild(i)->gameObject());
            }
            for (GameObject* panel : panels) {
                // Each panel alone with what is always on screen.
                const bool was = panel->activeSelf();
                panel->SetActive(true);
                Engine::Frame(1.0f / 60.0f);
                std::vector<std::string> found;
                // A panel parked off the screen slides in when it is shown:
                // its layout counts from there.
                if (auto* rt = panel->GetComponent<RectTransform>()) {
                    const Rect r = RectTransformUtility::GetScreenRect(rt);
                    if (!r.Contains(Vector2(Screen::width * 0.5f, Screen::height * 0.5f))) {
                        panel->SetActive(was);
                        continue;
                    }
                }
                // A scene may turn the screen (the one-touch mode plays in portrait).
                texts += Check(panel, Screen::width, Screen::height, found);
                for (const std::string& f : found)
                    faults.push_back(std::to_string(Screen::width) + "x" + std::to_string(Screen::height) +
                                     " scene " + std::to_string(scene) + ": " + f);
                panel->SetActive(was);
            }
            EXPECT_GT(texts, 5) << "scene " << scene << " laid out no panel";
        }
    }
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
}

}  // namespace
