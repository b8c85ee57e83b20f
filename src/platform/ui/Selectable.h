// Base of the controls a player presses: interactable flag, the look of each
// state (normal, highlighted, pressed, selected, disabled) put on a target
// graphic, and selection on press. A control is interactable when its flag
// is set, it is active and enabled, and every CanvasGroup above allows it.
// A control that is not interactable still catches touches (its graphic is
// hit) but does nothing with them.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/EventHandlers.h"

namespace platform {

class Graphic;
class Image;
class Sprite;

struct ColorBlock {
    CARPARK_REFLECT_RECORD(ColorBlock, "ColorBlock");
    Color normalColor = Color::white();
    Color highlightedColor{0.961f, 0.961f, 0.961f, 1.0f};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    Color selectedColor{0.961f, 0.961f, 0.961f, 1.0f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

struct SpriteState {
    CARPARK_REFLECT_RECORD(SpriteState, "SpriteState");
    std::shared_ptr<Sprite> highlightedSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> selectedSprite;
    std::shared_ptr<Sprite> disabledSprite;
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    CARPARK_REFLECT(Selectable);
    enum class Transition { None, ColorTint, SpriteSwap, Animation };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    // Defaults to the graphic on the same object.
    Ref<Graphic> targetGraphic;

    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    Image* image() const;
    void Select();

    // Enabled selectables, in the order they were enabled.
    static const std::vector<Selectable*>& allSelectables();
    // Puts every selectable's state look on its graphic and refreshes the
    // visuals of sliders and bars (the input phase does it each frame, so
    // a flag written by game code shows by the next frame).
    static void RefreshAll();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

protected:
    void ApplyTransition();
    // Controls keep the parts they drive in step with their value here.
    virtual void UpdateVisuals() {}

    bool isPointerInside_ = false;
    bool isPointerDown_ = false;
    bool hasSelection_ = false;
};

}  // namespace platform
