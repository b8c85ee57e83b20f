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
    R::Enum<RenderMode>({{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                         {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                         {"WorldSpace", RenderMode::WorldSpace}});
    R::Enum<CanvasScaler::ScaleMode>(
        {{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
         {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize},
         {"ConstantPhysicalSize", CanvasScaler::ScaleMode::ConstantPhysicalSize}});
    R::Enum<CanvasScaler::ScreenMatchMode>(
        {{"MatchWidthOrHeight", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight},
         {"Expand", CanvasScaler::ScreenMatchMode::Expand},
         {"Shrink", CanvasScaler::ScreenMatchMode::Shrink}});
    R::Enum<Image::Type>({{"Simple", Image::Type::Simple},
                          {"Sliced", Image::Type::Sliced},
                          {"Tiled", Image::Type::Tiled},
                          {"Filled", Image::Type::Filled}});
    R::Enum<Image::FillMethod>({{"Horizontal", Image::FillMethod::Horizontal},
                                {"Vertical", Image::FillMethod::Vertical},
                                {"Radial90", Image::FillMethod::Radial90},
                                {"Radial180", Image::FillMethod::Radial180},
                                {"Radial360", Image::FillMethod::Radial360}});
    R::Enum<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                         {"UpperCenter", TextAnchor::UpperCenter},
                         {"UpperRight", TextAnchor::UpperRight},
                         {"MiddleLeft", TextAnchor::MiddleLeft},
                         {"MiddleCenter", TextAnchor::MiddleCenter},
                         {"MiddleRight", TextAnchor::MiddleRight},
                         {"LowerLeft", TextAnchor::LowerLeft},
                         {"LowerCenter", TextAnchor::LowerCenter},
                         {"LowerRight", TextAnchor::LowerRight}});
    R::Enum<FontStyle>({{"Normal", FontStyle::Normal},
                        {"Bold", FontStyle::Bold},
                        {"Italic", FontStyle::Italic},
                        {"BoldAndItalic", FontStyle::BoldAndItalic}});
    R::Enum<HorizontalWrapMode>(
        {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
    R::Enum<VerticalWrapMode>(
        {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}});
    R::Enum<Selectable::Transition>({{"None", Selectable::Transition::None},
                                     {"ColorTint", Selectable::Transition::ColorTint},
                                     {"SpriteSwap", Selectable::Transition::SpriteSwap},
                                     {"Animation", Selectable::Transition::Animation}});
    R::Enum<Toggle::ToggleTransition>(
        {{"None", Toggle::ToggleTransition::None}, {"Fade", Toggle::ToggleTransition::Fade}});
    R::Enum<Slider::Direction>({{"LeftToRight", Slider::Direction::LeftToRight},
                                {"RightToLeft", Slider::Direction::RightToLeft},
                                {"BottomToTop", Slider::Direction::BottomToTop},
                                {"TopToBottom", Slider::Direction::TopToBottom}});
    R::Enum<Scrollbar::Direction>({{"LeftToRight", Scrollbar::Direction::LeftToRight},
                                   {"RightToLeft", Scrollbar::Direction::RightToLeft},
                                   {"BottomToTop", Scrollbar::Direction::BottomToTop},
                                   {"TopToBottom", Scrollbar::Direction::TopToBottom}});
    R::Enum<ScrollRect::MovementType>({{"Unrestricted", ScrollRect::MovementType::Unrestricted},
                                       {"Elastic", ScrollRect::MovementType::Elastic},
                                       {"Clamped", ScrollRect::MovementType::Clamped}});
    R::Enum<InputField::ContentType>({{"Standard", InputField::ContentType::Standard},
                                      {"Autocorrected", InputField::ContentType::Autocorrected},
                                      {"IntegerNumber", InputField::ContentType::IntegerNumber},
                                      {"DecimalNumber", InputField::ContentType::DecimalNumber},
                                      {"Alphanumeric", InputField::ContentType::Alphanumeric},
                                      {"Name", InputField::ContentType::Name},
                                      {"EmailAddress", InputField::ContentType::EmailAddress},
                                      {"Password", InputField::ContentType::Password},
                                      {"Pin", InputField::ContentType::Pin},
                                      {"Custom", InputField::ContentType::Custom}});
    R::Enum<InputField::LineType>({{"SingleLine", InputField::LineType::SingleLine},
                                   {"MultiLineSubmit", InputField::LineType::MultiLineSubmit},
                                   {"MultiLineNewline", InputField::LineType::MultiLineNewline}});
    R::Enum<EventTriggerType>(
        {{"PointerEnter", EventTriggerType::PointerEnter},
         {"PointerExit", EventTriggerType::PointerExit},
         {"PointerDown", EventTriggerType::PointerDown},
         {"PointerUp", EventTriggerType::PointerUp},
         {"PointerClick", EventTriggerType::PointerClick},
         {"Drag", EventTriggerType::Drag},
         {"Drop", EventTriggerType::Drop},
         {"Scroll", EventTriggerType::Scroll},
         {"UpdateSelected", EventTriggerType::UpdateSelected},
         {"Select", EventTriggerType::Select},
         {"Deselect", EventTriggerType::Deselect},
         {"Move", EventTriggerType::Move},
         {"InitializePotentialDrag", EventTriggerType::InitializePotentialDrag},
         {"BeginDrag", EventTriggerType::BeginDrag},
         {"EndDrag", EventTriggerType::EndDrag},
         {"Submit", EventTriggerType::Submit},
         {"Cancel", EventTriggerType::Cancel}});
    // Keys by the names scripts and scene files give them: "Escape", "UpArrow",
    // "A", "Alpha1", "F5". Letters, digits and function keys are runs in the enum.
    using K = KeyCode;
    std::vector<std::pair<std::string, K>> keys = {
        {"None", K::None},           {"Backspace", K::Backspace},     {"Tab", K::Tab},
        {"Return", K::Return},       {"Escape", K::Escape},           {"Space", K::Space},
        {"Delete", K::Delete},       {"KeypadEnter", K::KeypadEnter}, {"UpArrow", K::UpArrow},
        {"DownArrow", K::DownArrow}, {"RightArrow", K::RightArrow},   {"LeftArrow", K::LeftArrow},
        {"LeftShift", K::LeftShift}, {"RightShift", K::RightShift},   {"LeftControl", K::LeftControl},
        {"RightControl", K::RightControl}, {"LeftAlt", K::LeftAlt},   {"RightAlt", K::RightAlt},
        {"Mouse0", K::Mouse0},       {"Mouse1", K::Mouse1},           {"Mouse2", K::Mouse2},
    };
    auto run = [&](K first, int count, auto name) {
        for (int i = 0; i < count; ++i) keys.emplace_back(name(i), static_cast<K>(static_cast<int>(first) + i));
    };
    run(K::Alpha0, 10, [](int i) { return "Alpha" + std::to_string(i); });
    run(K::A, 26, [](int i) { return std::string(1, static_cast<char>('A' + i)); });
    run(K::F1, 12, [](int i) { return "F" + std::to_string(i + 1); });
    R::Enum<KeyCode>(std::move(keys));
}

void UiTypes::RegisterControls() {
    using R = TypeRegistry;
    R::Record<ColorBlock>("ColorBlock")
        .Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("selectedColor", &ColorBlock::selectedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier)
        .Field("fadeDuration", &ColorBlock::fadeDuration);
    R::Record<SpriteState>("SpriteState")
        .Field("highlightedSprite", &SpriteState::highlightedSprite)
        .Field("pressedSprite", &SpriteState::pressedSprite)
        .Field("selectedSprite", &SpriteState::selectedSprite)
        .Field("disabledSprite", &SpriteState::disabledSprite);
    R::Register<Selectable>("Selectable")
        .Field("interactable", &Selectable::interactable)
        .Field("transition", &Selectable::transition)
        .Field("colors", &Selectable::colors)
        .Field("spriteState", &Selectable::spriteState)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Method("Select", &Selectable::Select);
    R::Register<Button>("Button")
        .Base<Selectable>()
        .Field("onClick", &Button::onClick)
        .Method("Press", &Button::Press);
    R::Register<Toggle>("Toggle")
        .Base<Selectable>()
        .Field("isOn", &Toggle::isOn_)
        .Field("toggleTransition", &Toggle::toggleTransition)
        .Field("graphic", &Toggle::graphic)
        .Field("group", &Toggle::group_)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn);
    R::Register<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    R::Register<Slider>("Slider")
        .Base<Selectable>()
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue_)
        .Field("maxValue", &Slider::maxValue_)
        .Field("wholeNumbers", &Slider::wholeNumbers_)
        .Field("value", &Slider::value_)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue)
        .Method("SetNormalizedValue", &Slider::SetNormalizedValue);
    R::Register<Scrollbar>("Scrollbar")
        .Base<Selectable>()
        .Field("handleRect", &Scrollbar::handleRect)
        .Field("direction", &Scrollbar::direction)
        .Field("value", &Scrollbar::value_)
        .Field("size", &Scrollbar::size_)
        .Field("numberOfSteps", &Scrollbar::numberOfSteps_)
        .Field("onValueChanged", &Scrollbar::onValueChanged)
        .Method("SetValue", &Scrollbar::SetValue)
        .Method("SetSize", &Scrollbar::SetSize);
    R::Register<InputField>("InputField")
        .Base<Selectable>()
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("contentType", &InputField::contentType)
        .Field("lineType", &InputField::lineType)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("readOnly", &InputField::readOnly)
        .Field("text", &InputField::text_)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit)
        .Field("onSubmit", &InputField::onSubmit)
        .Method("SetText", &InputField::SetText)
        .Method("ActivateInputField", &InputField::ActivateInputField)
        .Method("DeactivateInputField", &InputField::DeactivateInputField);
    R::Register<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
        .Field("verticalScrollbar", &ScrollRect::verticalScrollbar)
        .Field("onValueChanged", &ScrollRect::onValueChanged)
        .Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
        .Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition)
        .Method("StopMovement", &ScrollRect::StopMovement);
    R::Record<EventTrigger::Entry>("EventTriggerEntry")
        .Field("eventID", &EventTrigger::Entry::eventID)
        .Field("callback", &EventTrigger::Entry::callback);
    R::Register<EventTrigger>("EventTrigger").Field("triggers", &EventTrigger::triggers);
}

void UiTypes::Register() {
    using R = TypeRegistry;
    RegisterEnums();
    R::Register<RectTransform>("RectTransform")
        .Base<Transform>()
        .Field("anchorMin", &RectTransform::anchorMin_)
        .Field("anchorMax", &RectTransform::anchorMax_)
        .Field("pivot", &RectTransform::pivot_)
        .Field("anchoredPosition", &RectTransform::anchoredPosition_)
        .Field("sizeDelta", &RectTransform::sizeDelta_);
    R::Register<Canvas>("Canvas")
        .Field("renderMode", &Canvas::renderMode)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("pixelPerfect", &Canvas::pixelPerfect)
        .Field("sortingLayerName", &Canvas::sortingLayerName);
    R::Register<CanvasScaler>("CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit)
        .Field("defaultSpriteDPI", &CanvasScaler::defaultSpriteDPI);
    R::Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    R::Register<Graphic>("Graphic")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);
    R::Register<Image>("Image")
        .Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)  // "type" names the component in scene files
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillCenter", &Image::fillCenter)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("fillAmount", &Image::fillAmount_)
        .Method("SetFillAmount", &Image::SetFillAmount)
        .Method("SetNativeSize", &Image::SetNativeSize);
    R::Register<Text>("Text")
        .Base<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("fontStyle", &Text::fontStyle)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("supportRichText", &Text::supportRichText)
        .Field("resizeTextForBestFit", &Text::resizeTextForBestFit)
        .Field("resizeTextMinSize", &Text::resizeTextMinSize)
        .Field("resizeTextMaxSize", &Text::resizeTextMaxSize)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow)
        .Method("SetText", &Text::SetText);
    R::Register<Mask>("Mask").Field("showMaskGraphic", &Mask::showMaskGraphic);
    R::Register<RectMask2D>("RectMask2D");
    R::Register<EventSystem>("EventSystem")
        .Field("pixelDragThreshold", &EventSystem::pixelDragThreshold)
        .Field("firstSelectedGameObject", &EventSystem::firstSelectedGameObject);
    R::Register<GraphicRaycaster>("GraphicRaycaster");
    R::Register<Physics2DRaycaster>("Physics2DRaycaster")
        .Field("eventMask", &Physics2DRaycaster::eventMask);
    R::Register<PhysicsRaycaster>("PhysicsRaycaster")
        .Field("eventMask", &PhysicsRaycaster::eventMask);
    RegisterControls();
}

}  // namespace platform
