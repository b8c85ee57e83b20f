/*
 * Drives the UI through whole engine frames with simulated input and checks layout, hit testing,
 * event order, widgets, scene loading and the draw list. Simulated input waits until a frame runs;
 * the event system then finds what lies under the pointer through the raycasters and calls that
 * object's handlers. The fixture sets up an 800 x 600 screen with one canvas, and its helpers
 * place centred rects so that expected pixels can be worked out by hand. Engine state is global: a
 * reset surrounds each test, and the table tests call SetUp again per case, which makes pointers
 * from the previous case stale.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Install.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Install.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Physics2DRaycaster.h"
#include "platform/ui/PhysicsRaycaster.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UIDrawList.h"

using namespace platform;

namespace {

// Records the pointer events its object receives.
class PointerProbe : public MonoBehaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    // One list for the whole set of events, so a test can check their order and not just their
    // counts.
    std::vector<std::string> log;
    void OnPointerEnter(PointerEventData&) override { log.push_back("Enter"); }
    void OnPointerExit(PointerEventData&) override { log.push_back("Exit"); }
    void OnPointerDown(PointerEventData&) override { log.push_back("Down"); }
    void OnPointerUp(PointerEventData&) override { log.push_back("Up"); }
    void OnPointerClick(PointerEventData&) override { log.push_back("Click"); }
    void OnInitializePotentialDrag(PointerEventData&) override { log.push_back("InitDrag"); }
    void OnBeginDrag(PointerEventData&) override { log.push_back("BeginDrag"); }
    void OnDrag(PointerEventData&) override { log.push_back("Drag"); }
    void OnEndDrag(PointerEventData&) override { log.push_back("EndDrag"); }
};

// Takes the press alone, which is enough to tell whether a raycast reached the object.
class DownProbe : public MonoBehaviour, public IPointerDownHandler {
public:
    int downs = 0;
    void OnPointerDown(PointerEventData&) override { ++downs; }
};

// Sits beside another component on the same object, to show that the deselect event reaches it
// too.
class DeselectProbe : public MonoBehaviour, public IDeselectHandler {
public:
    int deselects = 0;
    void OnDeselect(BaseEventData&) override { ++deselects; }
};

// A menu handler bound from a scene file.
class MenuProbe : public MonoBehaviour {
public:
    // Keeps the arguments, so a test sees both how often the method ran and with what value.
    std::vector<int> calls;
    void GarageButtons(int n) { calls.push_back(n); }
};

// The middle of the 800 x 600 screen that SetUp chooses. A test that changes the resolution can't
// use it as the centre any more.
constexpr Vector2 kCentre{400, 300};

class UiTest : public ::testing::Test {
protected:
    // Also called from inside tests to give a table case a clean start, so it must work when a
    // scene is already there. The reset comes first, and the UI is installed before components are
    // added.
    void SetUp() override {
        Engine::Reset();
        InstallUI();
        Debug::Clear();
        Screen::SetResolution(800, 600);
        GameObject* c = GameObject::New("Canvas");
        canvas = c->AddComponent<Canvas>();
        // Pointer tests need both parts: the raycaster makes the canvas's graphics hittable, and
        // the event system turns input into handler calls.
        c->AddComponent<GraphicRaycaster>();
        GameObject::New("EventSystem")->AddComponent<EventSystem>();
    }
    void TearDown() override { Engine::Reset(); }

    // The usual parent for test rects. Being centred on the screen, it lets offsets be added to
    // kCentre directly.
    Transform* root() const { return canvas->transform(); }

    // A rect with centred anchors: its centre sits at kCentre + pos on screen
    // when its parents are centred too.
    static RectTransform* MakeRect(const char* name, Transform* parent, Vector2 pos, Vector2 size) {
        GameObject* go = GameObject::New(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }
    // The image is what a pointer hits. A bare MakeRect object takes part in layout but has no
    // graphic to hit.
    static Image* MakeImage(const char* name, Transform* parent, Vector2 pos, Vector2 size) {
        RectTransform* rt = MakeRect(name, parent, pos, size);
        return rt->gameObject()->AddComponent<Image>();
    }
    // The counter is held by pointer, so it must outlive the clicks the test sends. The image goes
    // on first, as the surface that receives the tap.
    static Button* MakeButton(const char* name, Transform* parent, Vector2 pos, Vector2 size,
                              int* clicks) {
        Image* img = MakeImage(name, parent, pos, size);
        auto* b = img->gameObject()->AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }

    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::Frame(1.0f / 60.0f);
    }
    // Two frames, because press and release come in separate frames even when they are queued
    // together.
    static void Tap(Vector2 p) {
        Input::Tap(p);
        Step(2);
    }
    // One phase of finger 0 and one frame, so a gesture is spelled out as a row of calls and can
    // be checked between phases.
    static void Finger(TouchPhase phase, Vector2 p) {
        Input::SimulateTouch(0, phase, p);
        Step();
    }

    // Set by SetUp and owned by the engine; a reset in the middle of a test leaves it dangling
    // until SetUp runs again.
    Canvas* canvas = nullptr;
};

TEST_F(UiTest, RectTransformCornersFollowStretchedAnchorsAndPivot) {
    RectTransform* parent = MakeRect("Panel", root(), {0, 0}, {400, 300});
    RectTransform* child = MakeRect("Bar", parent->transform(), {0, 0}, {0, 0});
    child->SetAnchorMin({0.25f, 0.0f});
    child->SetAnchorMax({0.75f, 1.0f});
    child->SetPivot({0.0f, 1.0f});
    child->SetSizeDelta({-20, -40});
    child->SetAnchoredPosition({10, -5});

    const Rect r = child->rect();
    // The anchors span half of the panel's 400 width and its full 300 height. The size delta is
    // added to that: 200 - 20 = 180 and 300 - 40 = 260.
    EXPECT_FLOAT_EQ(r.width, 180);
    EXPECT_FLOAT_EQ(r.height, 260);
    // The rect is measured from the pivot. With the pivot at the top left, x starts at 0 and y at
    // -260.
    EXPECT_FLOAT_EQ(r.x, 0);
    EXPECT_FLOAT_EQ(r.y, -260);
    // Offsets are distances from the anchors. The minimum is position minus pivot times size
    // delta: (10, -5 + 40). The maximum adds the rest of the size delta: (10 - 20, -5).
    EXPECT_EQ(child->offsetMin(), Vector2(10, 35));
    EXPECT_EQ(child->offsetMax(), Vector2(-10, -5));

    // The panel spans x 200..600, y 150..450 on screen.
    const auto w = child->worldCorners();
    // Order is bottom left, top left, top right, bottom right. The left anchor is at 200 + 100 =
    // 300, so the left edge is 310; the bottom edge is 150 + 35 = 185.
    const Vector3 expected[4] = {{310, 185, 0}, {310, 445, 0}, {490, 445, 0}, {490, 185, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(w[i].x, expected[i].x, 1e-3f) << "corner " << i;
        EXPECT_NEAR(w[i].y, expected[i].y, 1e-3f) << "corner " << i;
    }

    // A wider parent stretches the child with it; the offsets stay.
    parent->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 600);
    EXPECT_FLOAT_EQ(child->rect().width, 280);
    // The panel now starts at x 100, its quarter point is 150 further on, and the child's offset
    // of 10 is unchanged.
    EXPECT_NEAR(child->worldCorners()[0].x, 100 + 150 + 10, 1e-3f);

    // Moving the transform (as a tween does) moves the anchored position.
    child->SetPosition(child->position() + Vector3(5, 0, 0));
    EXPECT_NEAR(child->anchoredPosition().x, 15, 1e-4f);
    // Setting one offset must keep the other. The shift above moved the maximum from -10 to -5,
    // and it has to stay there.
    child->SetOffsetMin({0, 0});
    EXPECT_EQ(child->offsetMin(), Vector2(0, 0));
    EXPECT_EQ(child->offsetMax(), Vector2(-5, -5));
}

TEST_F(UiTest, CanvasScalerMapsScreenPixelsToReferenceUnits) {
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {800, 600};
    // Top-right corner button, 100 x 50 reference units.
    RectTransform* b = MakeRect("Pause", root(), {0, 0}, {100, 50});
    b->SetAnchorMin({1, 1});
    b->SetAnchorMax({1, 1});
    b->SetPivot({1, 1});

    struct Case {
        int w, h;
        float match, scale;
    };
    // The match value blends the width ratio and the height ratio. For 1280 x 720 these are 1280 /
    // 800 = 1.6 and 720 / 600 = 1.2. A match of 0.5 expects their geometric mean, about 1.386, not
    // the average 1.4.
    const Case cases[] = {
        {1600, 1200, 0.0f, 2.0f}, {1280, 720, 0.0f, 1.6f},
        {1280, 720, 1.0f, 1.2f},  {1280, 720, 0.5f, std::sqrt(1.6f * 1.2f)},
        {720, 1280, 0.0f, 0.9f},  // portrait: the width rules
    };
    for (const Case& c : cases) {
        Screen::SetResolution(c.w, c.h);
        scaler->matchWidthOrHeight = c.match;
        // The scaler picks up the new resolution during a frame, so the checks have to wait for
        // one.
        Step();
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " match " +
                     std::to_string(c.match));
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        const Rect cr = canvas->rectTransform()->rect();
        // The canvas is measured in reference units: 1280 pixels at scale 1.6 are 800 units
        // across.
        EXPECT_NEAR(cr.width, c.w / c.scale, 1e-2f);
        EXPECT_NEAR(cr.height, c.h / c.scale, 1e-2f);
        const Rect s = RectTransformUtility::GetScreenRect(b);
        EXPECT_NEAR(s.xMax(), c.w, 1e-2f);
        EXPECT_NEAR(s.yMax(), c.h, 1e-2f);
        EXPECT_NEAR(s.width, 100 * c.scale, 1e-2f);
        EXPECT_NEAR(s.height, 50 * c.scale, 1e-2f);
    }
    // A tap lands on the scaled button.
    int clicks = 0;
    b->gameObject()->AddComponent<Image>();
    b->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // The last case left a 720 x 1280 screen at scale 0.9. The button is 90 x 45 pixels there,
    // covering x 630..720 and y 1235..1280.
    Tap({715, 1270});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, SliderKeepsItsValueInRangeAndRoundsWholeNumbers) {
    auto* slider =
        MakeRect("Slider", root(), {0, 0}, {200, 20})->gameObject()->AddComponent<Slider>();
    std::vector<float> sent;
    slider->onValueChanged.AddListener([&](float v) { sent.push_back(v); });
    slider->SetMinValue(0);
    slider->SetMaxValue(10);

    struct Case {
        bool whole;
        float in, out;
    };
    const Case cases[] = {
        {false, 12.0f, 10.0f}, {false, -3.0f, 0.0f}, {false, 4.25f, 4.25f},
        {true, 3.4f, 3.0f},    {true, 3.6f, 4.0f},   {true, 2.5f, 2.0f},  // half to even
        {true, 3.5f, 4.0f},    {true, 99.0f, 10.0f},
    };
    for (const Case& c : cases) {
        // Set before the value, so the value is judged by the case's own rule.
        slider->SetWholeNumbers(c.whole);
        slider->SetValue(c.in);
        EXPECT_FLOAT_EQ(slider->value(), c.out) << "in " << c.in << " whole " << c.whole;
    }
    // Only changes are sent; the range moving re-clamps and sends.
    sent.clear();
    // The last case clamped 99 to 10, so this sets the value the slider already has.
    slider->SetValue(10);
    EXPECT_TRUE(sent.empty());
    slider->SetValueWithoutNotify(2);
    EXPECT_TRUE(sent.empty());
    // The silent change left the value at 2, below the new range of 5 to 10. It is pulled up to 5,
    // and this time the listener hears of it.
    slider->SetMinValue(5);
    EXPECT_FLOAT_EQ(slider->value(), 5);
    EXPECT_EQ(sent, std::vector<float>{5});
    // Normalised against the new range: (5 - 5) / (10 - 5) = 0.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0);
}

TEST_F(UiTest, DraggingTheSliderSetsItsValue) {
    // Slider track 200 wide centred on screen (x 300..500), handle area
    // stretched over it, handle 20 wide.
    RectTransform* track = MakeRect("Slider", root(), {0, 0}, {200, 20});
    auto* slider = track->gameObject()->AddComponent<Slider>();
    // Gives the bare track a surface to press, away from the handle.
    track->gameObject()->AddComponent<Image>();
    RectTransform* area = MakeRect("Handle Slide Area", track->transform(), {0, 0}, {0, 0});
    area->SetAnchorMin({0, 0});
    area->SetAnchorMax({1, 1});
    RectTransform* handle =
        MakeImage("Handle", area->transform(), {0, 0}, {20, 0})->rectTransform();
    // The slider places this rect from its value, which the handle position check below depends
    // on.
    slider->handleRect = handle;
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);

    Finger(TouchPhase::Began, {350, 300});  // a quarter along the track: jumps there
    EXPECT_FLOAT_EQ(slider->value(), 2);    // 2.5 rounds to even
    // The handle shows the rounded value, not the finger: 2 of 10 along 200 pixels from x 300 is
    // 340, while the finger is at 350.
    EXPECT_NEAR(RectTransformUtility::GetScreenRect(handle).center().x, 340, 1e-3f);
    Finger(TouchPhase::Moved, {470, 305});
    EXPECT_FLOAT_EQ(slider->value(), 8);    // 8.5 rounds to even
    // The drag goes on although the finger has left the track, and the value stops at the maximum.
    Finger(TouchPhase::Moved, {900, 300});  // past the end
    EXPECT_FLOAT_EQ(slider->value(), 10);
    Finger(TouchPhase::Ended, {900, 300});
    EXPECT_FLOAT_EQ(slider->value(), 10);
}

TEST_F(UiTest, FillAmountIsClampedToZeroOne) {
    Image* img = MakeImage("Bar", root(), {0, 0}, {100, 10});
    img->type = Image::Type::Filled;
    const float inf = std::numeric_limits<float>::infinity();
    // Infinities go to the nearer end. NaN compares false with both bounds, so it could slip
    // through a plain comparison; it has to come out as 0.
    const float cases[][2] = {{-0.5f, 0}, {1.7f, 1}, {0.3f, 0.3f},
                              {inf, 1},   {-inf, 0}, {std::nanf(""), 0}};
    for (const auto& c : cases) {
        img->SetFillAmount(c[0]);
        EXPECT_FLOAT_EQ(img->fillAmount(), c[1]) << "in " << c[0];
    }
}

TEST_F(UiTest, TapOnButtonBehindABlockingPanelDoesNotReachIt) {
    struct Case {
        const char* what;
        bool clicks;
    };
    // The row index picks the setup in the loop below, so rows can't be reordered without changing
    // the conditions there.
    const Case cases[] = {
        {"transparent panel on top", false},
        {"panel on top, not a raycast target", true},
        {"panel on top under a group that lets raycasts through", true},
        {"panel on top, inactive", true},
        {"panel below the button", true},
        {"panel on a canvas sorted above", false},
        {"panel on a canvas sorted below", true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // A fresh engine per case. It also replaces the canvas, so root() must be asked again
        // after this.
        SetUp();
        int clicks = 0;
        MakeButton("Play", root(), {0, 0}, {160, 60}, &clicks);
        Transform* panelParent = root();
        if (i >= 5) {
            GameObject* other = GameObject::New("Overlay");
            auto* c = other->AddComponent<Canvas>();
            // The sorting order decides which canvas is hit first, ahead of the order in which
            // they were made.
            c->sortingOrder = i == 5 ? 1 : -1;
            other->AddComponent<GraphicRaycaster>();
            panelParent = other->transform();
        }
        // Made after the button and as large as the screen, so unless a case changes that, it lies
        // on top of the button.
        Image* panel = MakeImage("Panel", panelParent, {0, 0}, {800, 600});
        // Fully transparent, which must not matter: hits go by the rect and the raycast flags, not
        // by what is visible.
        panel->color = Color(0, 0, 0, 0);
        if (i == 1) panel->raycastTarget = false;
        if (i == 2) panel->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
        if (i == 3) panel->gameObject()->SetActive(false);
        // The first sibling is at the bottom, so the button comes out on top.
        if (i == 4) panel->transform()->SetAsFirstSibling();
        Tap(kCentre);
        EXPECT_EQ(clicks, cases[i].clicks ? 1 : 0) << cases[i].what;
    }
}

TEST_F(UiTest, AHeldFingerHitsWhatIsUnderItAfterTheUiChanges) {
    // A finger held still over a bar: one change to the UI between two
    // frames, and the second frame's hit must be what is there now.
    struct Case {
        const char* what;
        const char* before;
        const char* after;  // "" for nothing
    };
    // As in the test above, the row index selects the setup and the change. The before column
    // proves that the first frame hit what the case assumes.
    const Case cases[] = {
        {"bar moved away", "Bar", "Back"},
        {"bar made narrower", "Bar", "Back"},
        {"bar scaled down", "Bar", "Back"},
        {"bar turned upright", "Bar", "Back"},
        {"bar hidden", "Bar", "Back"},
        {"bar moved to another parent", "Bar", "Back"},
        {"bar no longer a raycast target", "Bar", "Back"},
        {"bar destroyed", "Bar", "Back"},
        {"cover shown", "Bar", "Cover"},
        {"cover's image enabled", "Bar", "Cover"},
        {"bar raised above the cover", "Cover", "Bar"},
        {"group stops blocking raycasts", "Bar", ""},
        {"screen widened", "Bar", "Back"},
        {"bar moved out of its panel to the finger", "", "Bar"},
        {"panel narrowed, bar anchored to its right edge", "Bar", "Back"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Usually (430, 300), within the 350..450 span of the centred bar. Case 13 uses (650,
        // 300), outside the holder's 200..600, so nothing is there until the bar arrives.
        const Vector2 finger = kCentre + Vector2(i == 13 ? 250.0f : 30.0f, 0);
        SetUp();
        RectTransform* holder = MakeRect("Holder", root(), {0, 0}, {400, 300});
        auto* group = holder->gameObject()->AddComponent<CanvasGroup>();
        // Made from back to front: Back fills the holder, and Cover has the same place as Bar but
        // lies above it.
        MakeImage("Back", holder, {0, 0}, {400, 300});
        Image* bar = MakeImage("Bar", holder, {0, 0}, {100, 40});
        Image* cover = MakeImage("Cover", holder, {0, 0}, {100, 40});
        RectTransform* aside = MakeRect("Aside", root(), {-300, 0}, {100, 100});
        // Case 9 keeps the cover active with its image switched off. Case 10 leaves it fully
        // visible, so there the cover is hit first. In the other cases it starts inactive.
        if (i == 9) cover->SetEnabled(false);
        else if (i != 10) cover->gameObject()->SetActive(false);
        // The cast holds because MakeRect gave the object a RectTransform, which serves as its
        // transform.
        auto* rt = static_cast<RectTransform*>(bar->transform());
        // Anchored to the holder's right edge at 600, the bar's centre is at 430, under the
        // finger.
        if (i == 14) {
            rt->SetAnchorMin({1, 0.5f});
            rt->SetAnchorMax({1, 0.5f});
            rt->SetAnchoredPosition({-170, 0});
        }

        Input::SimulateTouch(0, TouchPhase::Began, finger);
        Step();
        const PointerEventData* d = EventSystem::current()->GetPointer(0);
        ASSERT_NE(d, nullptr);
        // Null when the pointer is over nothing, which the comparison turns into an empty name.
        GameObject* hit = d->pointerCurrentRaycast.gameObject.get();
        EXPECT_EQ(hit ? hit->name : "", cases[i].before) << cases[i].what;

        // Cases 0 to 3 move the bar's edge past the finger at x 430. For example, 40 wide covers
        // 380..420, half scale covers 375..425, and turned upright it is again 380..420.
        switch (i) {
            case 0: rt->SetAnchoredPosition({150, 0}); break;
            case 1: rt->SetSizeDelta({40, 40}); break;
            case 2: rt->SetLocalScale({0.5f, 0.5f, 1}); break;
            case 3: rt->SetLocalEulerAngles({0, 0, 90}); break;
            case 4: bar->gameObject()->SetActive(false); break;
            // Passing false keeps the local placement, so the bar goes along to the new parent,
            // whose centre is at x 100.
            case 5: rt->SetParent(aside, false); break;
            case 6: bar->raycastTarget = false; break;
            case 7: Engine::Destroy(bar->gameObject()); break;
            case 8: cover->gameObject()->SetActive(true); break;
            case 9: cover->SetEnabled(true); break;
            case 10: rt->SetAsLastSibling(); break;
            case 11: group->blocksRaycasts = false; break;
            // The centre moves to x 500, so the bar covers 450..550 and misses the finger, while
            // Back covers 300..700. No object was touched, just the screen.
            case 12: Screen::SetResolution(1000, 600); break;
            case 13: rt->SetLocalPosition({250, 0, 0}); break;
            // The holder shrinks to 260..540, which carries the bar's centre to 540 - 170 = 370
            // and its right edge to 420. The bar's own values don't change, so the hit test has to
            // notice the parent.
            case 14: holder->SetSizeDelta({280, 300}); break;
        }
        // A destroyed object goes at the end of the frame.
        for (int frames = i == 7 ? 2 : 1; frames > 0; --frames) {
            // The touch is renewed each frame, so the finger stays down without moving.
            Input::SimulateTouch(0, TouchPhase::Stationary, finger);
            Step();
        }
        d = EventSystem::current()->GetPointer(0);
        ASSERT_NE(d, nullptr);
        hit = d->pointerCurrentRaycast.gameObject.get();
        EXPECT_EQ(hit ? hit->name : "", cases[i].after) << cases[i].what;
    }
}

TEST_F(UiTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    int a = 0, b = 0;
    // A covers x 250..350 and B covers 450..550, so the finger goes from one button to the other
    // and lets go there.
    MakeButton("A", root(), {-100, 0}, {100, 50}, &a);
    MakeButton("B", root(), {100, 0}, {100, 50}, &b);
    Finger(TouchPhase::Began, {300, 300});
    Finger(TouchPhase::Moved, {500, 300});
    Finger(TouchPhase::Ended, {500, 300});
    EXPECT_EQ(a + b, 0);
    // Wandering off and back before letting go still clicks.
    Finger(TouchPhase::Began, {300, 300});
    Finger(TouchPhase::Moved, {500, 300});
    // Back inside A. Where the finger went in between doesn't count; the object under it at the
    // press and at the release does.
    Finger(TouchPhase::Moved, {310, 300});
    Finger(TouchPhase::Ended, {310, 300});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST_F(UiTest, DragEventsComeInOrderToTheNearestHandler) {
    // The probe sits on the parent; the hit is its child picture.
    RectTransform* holder = MakeRect("Block", root(), {0, 0}, {200, 200});
    auto* probe = holder->gameObject()->AddComponent<PointerProbe>();
    MakeImage("Picture", holder->transform(), {0, 0}, {200, 200});

    // The picture has no handlers, so the events have to travel up to the probe on its parent.
    Finger(TouchPhase::Began, kCentre);
    Finger(TouchPhase::Moved, kCentre + Vector2(5, 0));  // under the 10 px threshold
    EXPECT_EQ(probe->log, (std::vector<std::string>{"Enter", "Down", "InitDrag"}));
    // 30 pixels crosses the threshold, so this one frame brings both BeginDrag and the first Drag.
    Finger(TouchPhase::Moved, kCentre + Vector2(30, 0));
    Finger(TouchPhase::Moved, kCentre + Vector2(60, 0));
    Finger(TouchPhase::Ended, kCentre + Vector2(60, 0));
    // The click still comes after a drag here, since the same object takes the press and the drag.
    // Exit follows because a lifted finger is no longer over anything.
    EXPECT_EQ(probe->log,
              (std::vector<std::string>{"Enter", "Down", "InitDrag", "BeginDrag", "Drag", "Drag",
                                        "Up", "Click", "EndDrag", "Exit"}));
    // A frame without a touch must add no more events.
    Step();
    EXPECT_EQ(probe->log.size(), 10u);
}

TEST_F(UiTest, ButtonsThatAreNotInteractableIgnoreTaps) {
    struct Case {
        const char* what;
        bool clicks;
    };
    const Case cases[] = {
        {"interactable", true},
        {"button not interactable", false},
        {"group above not interactable", false},
        {"group above not interactable, button's group ignores parents", true},
        {"button component disabled", false},
        {"group on a plain object above the canvas not interactable", false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SetUp();
        RectTransform* panel = MakeRect("Panel", root(), {0, 0}, {400, 300});
        int clicks = 0;
        Button* b = MakeButton("Buy", panel->transform(), {0, 0}, {100, 50}, &clicks);
        if (i == 1) b->interactable = false;
        // The group sits on the panel, so its setting has to reach the button from a parent.
        if (i >= 2 && i <= 3)
            panel->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
        // A group on the button itself that ignores its parents cuts the chain, and the panel's
        // setting no longer applies.
        if (i == 3) b->gameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
        if (i == 4) b->SetEnabled(false);
        if (i == 5) {
            GameObject* holder = GameObject::New("Holder");
            holder->AddComponent<CanvasGroup>()->interactable = false;
            // Places the canvas below a plain object, to show that the search for groups doesn't
            // stop at the canvas.
            root()->SetParent(holder->transform(), false);
        }
        Tap(kCentre);
        EXPECT_EQ(clicks, cases[i].clicks ? 1 : 0) << cases[i].what;
        // The query must agree with the tap in each case, also when the component is disabled
        // while its flag is still true.
        EXPECT_EQ(b->IsInteractable(), cases[i].clicks) << cases[i].what;
    }
}

TEST_F(UiTest, ToggleFlipsAndKeepsOneOnInAGroup) {
    auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
    auto makeToggle = [&](const char* name, Vector2 pos, bool on) {
        Image* img = MakeImage(name, root(), pos, {50, 50});
        auto* t = img->gameObject()->AddComponent<Toggle>();
        // Sets the starting state without sending an event, so the lists below hold just what the
        // taps cause.
        t->SetIsOnWithoutNotify(on);
        t->graphic = MakeImage("Checkmark", img->transform(), {0, 0}, {20, 20});
        return t;
    };
    Toggle* music = makeToggle("Music", {-100, 0}, true);
    std::vector<bool> sent;
    music->onValueChanged.AddListener([&](bool on) { sent.push_back(on); });
    // Music starts on, so two taps send false and then true.
    Tap({300, 300});
    Tap({300, 300});
    EXPECT_EQ(sent, (std::vector<bool>{false, true}));
    // The checkmark is shown through its fade alpha, 1 for on and 0 for off.
    EXPECT_FLOAT_EQ(music->graphic->fadeAlpha(), 1.0f);

    Toggle* a = makeToggle("A", {100, 0}, true);
    Toggle* b = makeToggle("B", {200, 0}, false);
    // A is on and B is off when they join, so the group starts with one toggle on.
    a->SetGroup(group);
    b->SetGroup(group);
    // Turning B on switches A off without A being touched.
    Tap({600, 300});  // B
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
    EXPECT_FLOAT_EQ(a->graphic->fadeAlpha(), 0.0f);
    Tap({600, 300});  // the last one on stays on
    EXPECT_TRUE(b->isOn());
    // With this set, the same tap that did nothing before may leave the group with none on.
    group->allowSwitchOff = true;
    Tap({600, 300});
    EXPECT_FALSE(b->isOn());
}

TEST_F(UiTest, ScrollbarClampsStepsAndSizesItsHandle) {
    RectTransform* bar = MakeRect("Scrollbar", root(), {0, 0}, {20, 200});
    auto* sb = bar->gameObject()->AddComponent<Scrollbar>();
    RectTransform* area = MakeRect("Sliding Area", bar->transform(), {0, 0}, {0, 0});
    area->SetAnchorMin({0, 0});
    area->SetAnchorMax({1, 1});
    RectTransform* handle = MakeImage("Handle", area->transform(), {0, 0}, {0, 0})->rectTransform();
    sb->handleRect = handle;
    sb->direction = Scrollbar::Direction::BottomToTop;
    // Records values only, so the size and step changes below must leave no entry.
    std::vector<float> sent;
    sb->onValueChanged.AddListener([&](float v) { sent.push_back(v); });

    sb->SetSize(0.05f);
    sb->SetValue(1.5f);
    EXPECT_FLOAT_EQ(sb->value(), 1.0f);
    // The handle slides within the space its size leaves free. At value 1 and size 0.05 it starts
    // at 1 * 0.95 and ends at 1.
    EXPECT_NEAR(handle->anchorMin().y, 0.95f, 1e-6f);
    EXPECT_FLOAT_EQ(handle->anchorMax().y, 1.0f);
    sb->SetSize(-1);
    EXPECT_FLOAT_EQ(sb->size(), 0.0f);
    sb->SetSize(0.5f);
    // Five steps are 0, 0.25, 0.5, 0.75 and 1, so 0.3 snaps to 0.25.
    sb->SetNumberOfSteps(5);
    sb->SetValue(0.3f);
    EXPECT_FLOAT_EQ(sb->value(), 0.25f);
    sb->SetValue(0.26f);  // same step: nothing sent
    EXPECT_EQ(sent, (std::vector<float>{1.0f, 0.25f}));
    // The handle covers screen y 225..325 of the bar's 200..400.
    const Rect h = RectTransformUtility::GetScreenRect(handle);
    // Size 0.5 leaves half of the bar free. At 0.25 the handle starts at 0.125 of 200 pixels,
    // which is 25 above the bar's bottom at 200.
    EXPECT_NEAR(h.yMin(), 225, 1e-3f);
    EXPECT_NEAR(h.height, 100, 1e-3f);
}

TEST_F(UiTest, DraggingAScrollViewMovesTheContentCancelsTheButtonAndMovesItsScrollbar) {
    RectTransform* view = MakeImage("Scroll View", root(), {0, 0}, {300, 100})->rectTransform();
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = MakeRect("Content", view->transform(), {0, 0}, {600, 100});
    // The pivot on the left edge makes the anchored x the content's left edge, measured from the
    // view's centre. The view covers x 250..550, so -150 lines the two up.
    content->SetPivot({0, 0.5f});
    content->SetAnchoredPosition({-150, 0});  // left edges together
    scroll->content = content;
    scroll->vertical = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->inertia = false;
    int clicks = 0, hidden = 0;
    MakeButton("Level1", content->transform(), {-250, 0}, {80, 80}, &clicks);  // screen x 260..340
    MakeButton("Level9", content->transform(), {150, 0}, {80, 80},
               &hidden);  // x 660..740, outside the view
    // Lets the view lay out its content before its scroll position is read.
    Step();
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);

    Tap({700, 300});  // where the hidden button is, outside the view's mask
    EXPECT_EQ(hidden, 0);

    // Pressed on Level1, so both the button and the scroll view around it could claim this
    // gesture.
    Finger(TouchPhase::Began, {290, 300});
    // Ten moves of 10 pixels, one per frame. The first reaches the drag threshold, and the other
    // nine carry the content 90 pixels.
    for (int x = 280; x >= 190; x -= 10) Finger(TouchPhase::Moved, {static_cast<float>(x), 300});
    Finger(TouchPhase::Ended, {190, 300});
    EXPECT_EQ(clicks, 0);
    // Dragging starts past the threshold, so the content follows from there.
    EXPECT_NEAR(content->anchoredPosition().x, -150 - 90, 1e-3f);
    // 600 of content in a 300 view leaves 300 to scroll, and 90 of that is 0.3.
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 90.0f / 300.0f, 1e-4f);

    // A scrollbar set after the view was enabled follows it and drives it.
    auto* bar = MakeRect("Scrollbar", root(), {0, -200}, {300, 20})
                    ->gameObject()
                    ->AddComponent<Scrollbar>();
    scroll->horizontalScrollbar = bar;
    // The view brings a newly set scrollbar up to date in its next frame.
    Step();
    EXPECT_NEAR(bar->value(), 0.3f, 1e-4f);
    // The handle size is the visible share of the content, 300 / 600.
    EXPECT_NEAR(bar->size(), 0.5f, 1e-4f);
    // In this direction no frame is needed: the content moves at once by the full 300, from -150
    // to -450.
    bar->SetValue(1.0f);
    EXPECT_NEAR(content->anchoredPosition().x, -450, 1e-3f);
    // Scrolled to the end, Level9 has moved from x 700 to 400. The tap that the mask blocked at
    // the old place now gets through.
    Tap({400, 300});  // the last button is now in view
    EXPECT_EQ(hidden, 1);
}

TEST_F(UiTest, InputFieldFiltersTypingAndEndsEditOnReturnOrDeselect) {
    auto* field =
        MakeImage("Coins", root(), {0, 0}, {200, 40})->gameObject()->AddComponent<InputField>();
    Text* label =
        MakeRect("Text", field->transform(), {0, 0}, {200, 40})->gameObject()->AddComponent<Text>();
    field->textComponent = label;
    field->contentType = InputField::ContentType::IntegerNumber;
    field->characterLimit = 4;
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](std::string s) { ended.push_back(s); });
    auto* watcher = field->gameObject()->AddComponent<DeselectProbe>();

    Tap(kCentre);
    EXPECT_TRUE(field->isFocused());
    // The letter is dropped and the minus sign counts towards the limit of 4, so the digits stop
    // at 3.
    Input::TypeText("-12a34567");
    Step();
    EXPECT_EQ(field->text(), "-123");
    EXPECT_EQ(label->text, "-123");
    Input::SetKey(KeyCode::Backspace, true);
    Step();
    // The release and the next key are queued together, so both take effect in the frame that
    // follows.
    Input::SetKey(KeyCode::Backspace, false);
    Input::SetKey(KeyCode::Return, true);
    Step();
    Input::SetKey(KeyCode::Return, false);
    // Sent once, with the text as it stood when Return ended the edit.
    EXPECT_EQ(ended, std::vector<std::string>{"-12"});
    EXPECT_FALSE(field->isFocused());

    // A press elsewhere deselects the field.
    Tap(kCentre);
    // Nothing lies at this point. A press on empty space is enough to take the selection away.
    Tap({50, 50});
    // One in total, so ending the edit with Return did not count as a deselect.
    EXPECT_EQ(watcher->deselects, 1);
    // The second edit changed nothing, and its end is reported all the same.
    EXPECT_EQ(ended, (std::vector<std::string>{"-12", "-12"}));
}

TEST_F(UiTest, InputStateEdgesLastOneFrame) {
    // A whole gesture queued before a frame has run. The press must still get a frame of its own,
    // or code that polls for it would miss it.
    Input::SimulateTouch(3, TouchPhase::Began, {10, 10});
    Input::SimulateTouch(3, TouchPhase::Moved, {20, 15});
    Input::SimulateTouch(3, TouchPhase::Moved, {30, 20});
    Input::SimulateTouch(3, TouchPhase::Ended, {40, 20});
    Input::SetKey(KeyCode::Escape, true);
    struct Expect {
        int count;
        TouchPhase phase;
        Vector2 position, delta;
    };
    const Expect frames[] = {
        {1, TouchPhase::Began, {10, 10}, {0, 0}},
        {1, TouchPhase::Ended, {40, 20}, {30, 10}},  // the moves merge into the release
        {0, TouchPhase::Began, {}, {}},
    };
    for (size_t i = 0; i < std::size(frames); ++i) {
        Step();
        ASSERT_EQ(Input::touchCount(), frames[i].count) << "frame " << i;
        // The down edge lasts one frame, while the held state stays true until the key is released
        // further down.
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Escape), i == 0) << "frame " << i;
        EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
        // The finger doubles as mouse button 0.
        EXPECT_EQ(Input::GetMouseButtonDown(0), i == 0) << "frame " << i;
        EXPECT_EQ(Input::GetMouseButtonUp(0), i == 1) << "frame " << i;
        EXPECT_EQ(Input::GetMouseButton(0), i == 0) << "frame " << i;
        // With no touches there is no entry 0 to read.
        if (frames[i].count == 0) continue;
        const Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, 3);
        EXPECT_EQ(t.phase, frames[i].phase) << "frame " << i;
        EXPECT_EQ(t.position, frames[i].position) << "frame " << i;
        EXPECT_EQ(t.deltaPosition, frames[i].delta) << "frame " << i;
        EXPECT_EQ(Input::mousePosition(), Vector3(frames[i].position));
    }
    Input::SetKey(KeyCode::Escape, false);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    Step();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));

    // A held finger reads Stationary; a held key eases the axis in.
    Input::SimulateTouch(0, TouchPhase::Began, {5, 5});
    Input::SetKey(KeyCode::LeftArrow, true);
    // The first frame reports the press; the second has no new input for the finger and reads
    // Stationary.
    Step(2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    // The raw axis jumps straight to -1, while the eased one has reached -0.1 after two frames.
    // Thirty more are enough to arrive, and it must stop at exactly -1.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.1f, 1e-5f);
    Step(30);
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);
}

TEST_F(UiTest, MouseActsAsAPointerWhenThereAreNoTouches) {
    int clicks = 0;
    Button* b = MakeButton("Resume", root(), {0, 0}, {100, 50}, &clicks);
    EventSystem* es = EventSystem::current();
    Step();
    // The mouse has no position yet, so the button in the middle must not count as hovered.
    EXPECT_FALSE(es->IsPointerOverGameObject());
    Input::SetMouse(kCentre, false);
    Step();
    EXPECT_TRUE(es->IsPointerOverGameObject());
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Highlighted);
    // Both changes land between two frames, and the click must not be lost by keeping just the
    // last state.
    Input::SetMouse(kCentre, true);
    Input::SetMouse(kCentre, false);  // press and release within one frame
    Step();
    EXPECT_EQ(clicks, 1);
    Input::SetMouse({10, 10}, false);
    Step();
    // The mouse pointer has the id -1; touches use their finger ids.
    EXPECT_FALSE(es->IsPointerOverGameObject(-1));
    // The pointer has left, but the click also selected the button, and that outlasts the hover.
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Selected);
}

TEST_F(UiTest, PressesReachTwoDAndThreeDCollidersUnlessUiIsOnTop) {
    InstallPhysics();
    GameObject* camGo = GameObject::New("Main Camera");
    // An orthographic camera makes the world to pixel mapping the same at any depth, so tap points
    // follow from x and y alone.
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5;
    camGo->transform()->SetPosition({0, 0, -10});
    // Two raycasters, because 2D and 3D colliders are searched separately.
    camGo->AddComponent<Physics2DRaycaster>();
    camGo->AddComponent<PhysicsRaycaster>();

    GameObject* block = GameObject::New("Block");  // 2D, at world (2, 1)
    block->transform()->SetPosition({2, 1, 0});
    block->AddComponent<BoxCollider2D>();
    auto* blockProbe = block->AddComponent<DownProbe>();
    GameObject* crate = GameObject::New("Crate");  // 3D, at world (-2, 0)
    crate->transform()->SetPosition({-2, 0, 0});
    crate->AddComponent<BoxCollider>();
    auto* crateProbe = crate->AddComponent<DownProbe>();
    Step(2);

    // 800 x 600 screen, half height 5 units: 60 pixels per unit.
    Tap({400 + 2 * 60, 300 + 60});
    Tap({400 - 2 * 60, 300});
    // The screen centre lies between the two boxes, so neither count may rise.
    Tap({400, 300});
    EXPECT_EQ(blockProbe->downs, 1);
    EXPECT_EQ(crateProbe->downs, 1);

    // Covers y 200..400 over the full width. The taps at y 360 and y 300 both fall on it, so the
    // colliders behind must get nothing more.
    MakeImage("Bar", root(), {0, 0}, {800, 200});
    Tap({400 + 2 * 60, 300 + 60});
    Tap({400 - 2 * 60, 300});
    EXPECT_EQ(blockProbe->downs, 1);
    EXPECT_EQ(crateProbe->downs, 1);
}

TEST_F(UiTest, SceneFileBuildsUiAndBindsClicks) {
    // The scene text names the type and the method, so both must be registered before it is read.
    // The registration is still there after the reset that follows.
    TypeRegistry::Register<MenuProbe>("MenuProbe")
        .Method("GarageButtons", &MenuProbe::GarageButtons);
    // This also removes the fixture's canvas, so the canvas member and root() can't be used in the
    // rest of this test.
    Engine::Reset();  // the scene brings its own canvas and event system
    InstallUI();
    Screen::SetResolution(800, 600);
    SceneLoader loader("ui-test");
    auto roots = loader.ReadScene(Json::parse(R"({"objects": [
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
        {"name": "Canvas", "components": [
            {"type": "Canvas"}, {"type": "GraphicRaycaster"},
            {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [400, 300]}],
         "children": [
            {"name": "Panel", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "MenuProbe"}],
             "children": [
                {"name": "Garage", "components": [
                    {"type": "Image", "color": [1, 0, 0, 1], "fillAmount": 2.5},
                    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                     "anchoredPosition": [10, 10], "sizeDelta": [50, 20]},
                    {"type": "Button", "onClick": [
                        {"target": "Canvas/Panel", "component": "MenuProbe", "method": "GarageButtons", "arg": 3}]}]}]}]}]})"));
    std::vector<GameObject*> placed;
    // Raw pointers are collected before the owning ones move into the scene, as they are needed
    // for waking afterwards.
    for (auto& r : roots) placed.push_back(r.get());
    Engine::PlaceRoots(SceneManager::GetActiveScene(), std::move(roots));
    for (GameObject* r : placed) Engine::Awaken(r);

    auto* garage = GameObject::Find("Canvas/Panel/Garage");
    ASSERT_NE(garage, nullptr);
    // The scene asks for 2.5, so values from a file are clamped just like those set in code.
    EXPECT_FLOAT_EQ(garage->GetComponent<Image>()->fillAmount(), 1.0f);
    // Reference 400 x 300 on 800 x 600: the button covers pixels 20..120 x 20..60.
    EXPECT_TRUE(Input::TapObject("Canvas/Panel/Garage"));
    // TapObject queues a press and a release like Input::Tap, so it needs the same two frames.
    Step(2);
    Tap({25, 25});
    // Five pixels beyond the right edge, so it must not count. The two entries come from TapObject
    // and the tap at (25, 25).
    Tap({125, 25});
    EXPECT_EQ(GameObject::Find("Canvas/Panel")->GetComponent<MenuProbe>()->calls,
              (std::vector<int>{3, 3}));
}

TEST_F(UiTest, EventTriggerCallsItsEntriesAndCopiesKeepThem) {
    Image* img = MakeImage("Gas", root(), {0, 0}, {100, 100});
    auto* trigger = img->gameObject()->AddComponent<EventTrigger>();
    int downs = 0, ups = 0;
    trigger->AddListener(EventTriggerType::PointerDown, [&] { ++downs; });
    trigger->AddListener(EventTriggerType::PointerUp, [&] { ++ups; });
    Finger(TouchPhase::Began, kCentre);
    // Checked between the phases, to show that the press is reported at once and not together with
    // the release.
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 0);
    Finger(TouchPhase::Ended, kCentre);
    EXPECT_EQ(ups, 1);

    // A copy is laid out under its new parent and hit there.
    RectTransform* row = MakeRect("Row", root(), {0, 200}, {800, 100});
    int clicks = 0;
    Button* b = MakeButton("Level", root(), {-300, 0}, {80, 80}, &clicks);
    // The copy keeps its offset of -300 but is now measured from the row's centre at (400, 500),
    // so it appears at (100, 500). The original stays at (100, 300).
    GameObject* copy = Instantiate(b->gameObject(), row->transform());
    int copyClicks = 0;
    // Added to the copy alone. The tap must run this listener and not the one MakeButton gave the
    // original.
    copy->GetComponent<Button>()->onClick.AddListener([&] { ++copyClicks; });
    Tap({100, 500});
    EXPECT_EQ(copyClicks, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, TreesLinkedUnderACanvasLaterAreLaidOutAtTheNextInputPhase) {
    // Made outside every scene and left standing while layouts run: nothing
    // about it changes until it is linked under the canvas (and nothing on
    // it lays itself out when it wakes there).
    std::unique_ptr<GameObject> templ = GameObject::NewTemplate("Corner");
    auto* rt = templ->AddComponent<RectTransform>();
    rt->SetAnchorMin({1, 1});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({40, 40});
    rt->SetAnchoredPosition({-20, -20});
    // These frames lay out the canvas while the template is outside it, so a result that merely
    // reused the earlier layout would be wrong afterwards.
    Step(2);
    // Ownership passes to the engine, and rt still points into the same object.
    Engine::Adopt(std::move(templ), nullptr, root());
    Step();
    // Measured from the centre of the 800 x 600 canvas, the top right corner is (400, 300), and
    // the offset takes 20 off both.
    EXPECT_NEAR(rt->localPosition().x, 380.0f, 1e-3f);
    EXPECT_NEAR(rt->localPosition().y, 280.0f, 1e-3f);
}

TEST_F(UiTest, DrawListPaintsBottomFirstWithGroupAlphaAndMasks) {
    GameObject* top = GameObject::New("Popup");
    // The order of 5 puts this canvas above the fixture's, although its picture is made before the
    // others.
    top->AddComponent<Canvas>()->sortingOrder = 5;
    Image* dim = MakeImage("Dim", top->transform(), {0, 0}, {800, 600});
    Image* back = MakeImage("Back", root(), {0, 0}, {200, 100});
    back->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    back->color = Color(1, 1, 1, 0.8f);
    // The mask still clips its children although its own picture is not drawn.
    back->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
    Image* inner = MakeImage("Inner", back->transform(), {150, 0}, {200, 50});  // sticks out right
    Step();

    std::vector<UIDrawItem> items;
    UIDrawList::Collect(items);
    // An ASSERT, because the checks below index both items.
    ASSERT_EQ(items.size(), 2u);  // the mask's own picture is hidden
    EXPECT_EQ(items[0].graphic, inner);
    EXPECT_EQ(items[1].graphic, dim);
    // The group's alpha multiplies down to the child: 1 * 0.5. The parent's colour alpha of 0.8 is
    // its own and is not passed on; otherwise this would be 0.4.
    EXPECT_FLOAT_EQ(items[0].color.a, 0.5f);
    EXPECT_TRUE(items[0].clipped);
    // The clip is the mask's rect, x 300..500.
    EXPECT_FLOAT_EQ(items[0].clip.xMin(), 300);
    EXPECT_FLOAT_EQ(items[0].clip.xMax(), 500);
    // Corners stay unclipped. The top right one is at 550 + 100 and 300 + 25, beyond the clip, and
    // the cutting is left to the code that draws.
    EXPECT_EQ(items[0].corners[2], Vector2(650, 325));
    EXPECT_FALSE(items[1].clipped);
}

}  // namespace
