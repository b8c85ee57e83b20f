/*
 * Tells the type registry about the UI layer: enum names first, then components, then the
 * interactive controls. Register runs all three stages. Most enums are given as one
 * space-separated string, while KeyCode is built as explicit name and value pairs because its
 * names come partly from loops.
 */
#include "platform/ui/UiTypes.h"

#include "platform/core/Reflection.h"
#include "platform/render/Sprite.h"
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
#include "platform/ui/Mask.h"
#include "platform/ui/Physics2DRaycaster.h"
#include "platform/ui/PhysicsRaycaster.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace platform {

void UiTypes::RegisterEnums() {
    using R = TypeRegistry;
    platform::EnumNames<RenderMode>("ScreenSpaceOverlay ScreenSpaceCamera WorldSpace");
    // Adjacent literals join into one string, so the space ending each piece keeps its last name
    // apart from the next one.
    platform::EnumNames<TextAnchor>(
        "UpperLeft UpperCenter UpperRight MiddleLeft MiddleCenter "
        "MiddleRight LowerLeft LowerCenter LowerRight");
    platform::EnumNames<FontStyle>("Normal Bold Italic BoldAndItalic");
    platform::EnumNames<HorizontalWrapMode>("Wrap Overflow");
    platform::EnumNames<VerticalWrapMode>("Truncate Overflow");
    platform::EnumNames<EventTriggerType>(
        "PointerEnter PointerExit PointerDown PointerUp "
        "PointerClick Drag Drop Scroll UpdateSelected Select Deselect Move "
        "InitializePotentialDrag BeginDrag EndDrag Submit Cancel");
    // Keys by the names scripts and scene files give them: "Escape", "UpArrow",
    // "A", "Alpha1", "F5". Letters, digits and function keys are runs in the enum.
    using K = KeyCode;
    // Each name carries its own enumerator, so the order of these entries is free.
    std::vector<std::pair<std::string, K>> keys = {
        {"None", K::None},           {"Backspace", K::Backspace},     {"Tab", K::Tab},
        {"Return", K::Return},       {"Escape", K::Escape},           {"Space", K::Space},
        {"Delete", K::Delete},       {"KeypadEnter", K::KeypadEnter}, {"UpArrow", K::UpArrow},
        {"DownArrow", K::DownArrow}, {"RightArrow", K::RightArrow},   {"LeftArrow", K::LeftArrow},
        {"LeftShift", K::LeftShift}, {"RightShift", K::RightShift},   {"LeftControl", K::LeftControl},
        {"RightControl", K::RightControl}, {"LeftAlt", K::LeftAlt},   {"RightAlt", K::RightAlt},
        {"Mouse0", K::Mouse0},       {"Mouse1", K::Mouse1},           {"Mouse2", K::Mouse2},
    };
    // Appends count names for consecutive values from first. The enumerators must have no gaps or
    // reordering within a run, or names would bind to the wrong keys.
    auto run = [&](K first, int count, auto name) {
        for (int i = 0; i < count; ++i) keys.emplace_back(name(i), static_cast<K>(static_cast<int>(first) + i));
    };
    run(K::Alpha0, 10, [](int i) { return "Alpha" + std::to_string(i); });
    // Builds one-character names: i = 0 gives "A", i = 25 gives "Z".
    run(K::A, 26, [](int i) { return std::string(1, static_cast<char>('A' + i)); });
    // Function keys count from 1, hence i + 1: i = 0 gives "F1", i = 11 gives "F12".
    run(K::F1, 12, [](int i) { return "F" + std::to_string(i + 1); });
    // Hands the list over, so every run must be added before this.
    R::Enum<KeyCode>(std::move(keys));
}

// Besides the controls this covers the types ColorBlock, SpriteState and EventTrigger::Entry, with
// Entry listed ahead of EventTrigger.
void UiTypes::RegisterControls() {
    platform::RegisterTypes<ColorBlock, SpriteState, Selectable, Button, Toggle, ToggleGroup,
                            Slider, Scrollbar, InputField, ScrollRect, EventTrigger::Entry,
                            EventTrigger>();
}

void UiTypes::Register() {
    RegisterEnums();
    platform::RegisterTypes<RectTransform, Canvas, CanvasScaler, CanvasGroup, Graphic, Image, Text,
                            Mask, RectMask2D, EventSystem, GraphicRaycaster, Physics2DRaycaster,
                            PhysicsRaycaster>();
    RegisterControls();
}

}  // namespace platform
