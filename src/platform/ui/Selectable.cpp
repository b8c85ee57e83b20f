/*
 * Tracks pointer and selection flags for a control and turns them into one state look on its
 * target graphic. The event handlers change a flag and call ApplyTransition, which asks
 * currentSelectionState for the state and writes a tint or an override sprite. OnEnable and
 * OnDisable keep the control in the shared UiRegistry list that RefreshAll walks, which also
 * catches changes that come without an event. Subclasses hook in through UpdateVisuals, called on
 * enabling and by RefreshAll.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/render/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRegistry.h"

namespace platform {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::EffectiveInteractable(gameObject());
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order sets the priority: a held control shows Pressed even while selected, and a
    // selected one shows no highlight under the pointer.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (isPointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Image* Selectable::image() const {
    return dynamic_cast<Image*>(targetGraphic.get());
}

void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    // Does nothing while a selection change is already under way, so a call made from a select or
    // deselect handler does not nest.
    if (!es || es->alreadySelecting()) return;
    es->SetSelectedGameObject(gameObject());
}

const std::vector<Selectable*>& Selectable::allSelectables() {
    return UiRegistry::selectables;
}

void Selectable::RefreshAll() {
    // Indexing rereads the size each pass, so a control added to the list during UpdateVisuals
    // cannot leave a stale iterator.
    for (size_t i = 0; i < UiRegistry::selectables.size(); ++i) {
        Selectable* s = UiRegistry::selectables[i];
        s->UpdateVisuals();
        s->ApplyTransition();
    }
}

void Selectable::ApplyTransition() {
    // Looked up late: code may add the graphic after the control.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    Graphic* g = targetGraphic.get();
    if (!g) return;
    // None and Animation leave the graphic untouched here.
    if (transition != Transition::ColorTint && transition != Transition::SpriteSwap) return;
    const SelectionState state = currentSelectionState();
    if (transition == Transition::ColorTint) {
        Color c = colors.normalColor;
        switch (state) {
            case SelectionState::Normal:
                break;
            case SelectionState::Highlighted:
                c = colors.highlightedColor;
                break;
            case SelectionState::Pressed:
                c = colors.pressedColor;
                break;
            case SelectionState::Selected:
                c = colors.selectedColor;
                break;
            case SelectionState::Disabled:
                c = colors.disabledColor;
                break;
        }
        const float m = colors.colorMultiplier;
        // The multiplier scales alpha too: the default disabled alpha of 0.502 with a multiplier
        // of 0.5 gives 0.251.
        g->SetTint(Color(c.r * m, c.g * m, c.b * m, c.a * m));
    } else if (transition == Transition::SpriteSwap) {
        if (auto* img = dynamic_cast<Image*>(g)) {
            // Stays null for Normal, which clears the override left by an earlier state.
            std::shared_ptr<Sprite> s;
            switch (state) {
                case SelectionState::Normal:
                    break;
                case SelectionState::Highlighted:
                    s = spriteState.highlightedSprite;
                    break;
                case SelectionState::Pressed:
                    s = spriteState.pressedSprite;
                    break;
                case SelectionState::Selected:
                    s = spriteState.selectedSprite;
                    break;
                case SelectionState::Disabled:
                    s = spriteState.disabledSprite;
                    break;
            }
            img->overrideSprite = s;
        }
    }
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    UiRegistry::Add(UiRegistry::selectables, this);
    // The selection may already rest on this object from before it was enabled, so the flag is
    // read back instead of waiting for OnSelect.
    if (EventSystem* es = EventSystem::current();
        es && es->currentSelectedGameObject() == gameObject())
        hasSelection_ = true;
    isPointerDown_ = false;
    UpdateVisuals();
    ApplyTransition();
}

void Selectable::OnDisable() {
    UiRegistry::Remove(UiRegistry::selectables, this);
    isPointerInside_ = isPointerDown_ = hasSelection_ = false;
    if (Graphic* g = targetGraphic.get()) {
        // Puts back the plain graphic directly, because ApplyTransition would write a state look.
        g->SetTint(Color::white());
        if (auto* img = dynamic_cast<Image*>(g)) img->overrideSprite.reset();
    }
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (IsInteractable()) Select();
    // Set even when the control is not interactable; the state still reads Disabled, but turns to
    // Pressed if the control becomes interactable during the hold.
    isPointerDown_ = true;
    ApplyTransition();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    isPointerDown_ = false;
    ApplyTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
    ApplyTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
    ApplyTransition();
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    ApplyTransition();
}

void Selectable::OnDeselect(BaseEventData&) {
    // With the pointer still inside, an unpressed control falls back to Highlighted, not Normal.
    hasSelection_ = false;
    ApplyTransition();
}

void ColorBlock::Reflect(RecordBuilder<ColorBlock>& r) {
    r.FIELD(normalColor);
    r.FIELD(highlightedColor);
    r.FIELD(pressedColor);
    r.FIELD(selectedColor);
    r.FIELD(disabledColor);
    r.FIELD(colorMultiplier);
    r.FIELD(fadeDuration);
}

void SpriteState::Reflect(RecordBuilder<SpriteState>& r) {
    r.FIELD(highlightedSprite);
    r.FIELD(pressedSprite);
    r.FIELD(selectedSprite);
    r.FIELD(disabledSprite);
}

void Selectable::Reflect(ComponentBuilder<Selectable>& r) {
    // The names follow the enum's declaration order; keep both lists aligned.
    platform::EnumNames<Transition>("None ColorTint SpriteSwap Animation");
    r.FIELD(interactable);
    r.FIELD(transition);
    r.FIELD(colors);
    r.FIELD(spriteState);
    r.FIELD(targetGraphic);
    r.METHOD(Select);
}

}  // namespace platform
