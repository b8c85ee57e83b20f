/*
 * Reads a stored level counter, turns it into a button index and restyles the whole row. Start
 * does this once; HighlightLastLevel can be called again when the counter has changed.
 */
#include "menu/SelectLevelEnable.h"

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// The label sits on a child of the button.
platform::Text* ChildLabel(platform::GameObject* button) {
    platform::Transform* t = button->transform();
    // Looks below the button's children, inactive objects included, and takes the first text
    // found; a text on the button itself is not considered.
    for (int i = 0; i < t->childCount(); ++i)
        if (auto* text = t->GetChild(i)->gameObject()->GetComponentInChildren<platform::Text>(true))
            return text;
    return nullptr;
}

void Style(platform::GameObject* button, const std::shared_ptr<platform::Sprite>& sprite,
           platform::Color labelColour) {
    if (!button) return;
    if (auto* img = button->GetComponent<platform::Image>()) img->sprite = sprite;
    if (auto* label = ChildLabel(button)) label->color = labelColour;
}

}  // namespace

void SelectLevelEnable::Start() {
    HighlightLastLevel();
}

void SelectLevelEnable::HighlightLastLevel() {
    if (levelButtons.empty()) return;
    const int lastIndex = static_cast<int>(levelButtons.size()) - 1;
    // The counter starts at 1 and the list at 0: a counter of 5 marks button 4. A missing counter
    // reads 0 and marks button 0, and 30 with 10 buttons marks button 9.
    const int last = platform::Mathf::Clamp(platform::PlayerPrefs::GetInt(PlayerPrefLevelText) - 1,
                                            0, lastIndex);
    // The whole row is reset first, which clears an earlier highlight; the marked button must be
    // styled after it.
    for (const auto& b : levelButtons) Style(b.get(), normalSprite, platform::Color(1, 1, 1, 1));
    Style(levelButtons[static_cast<size_t>(last)].get(), highlightedSprite,
          platform::Color(0, 0, 0, 1));
}

void SelectLevelEnable::Reflect(platform::ComponentBuilder<SelectLevelEnable>& r) {
    r.FIELD(levelButtons);
    r.FIELD(highlightedSprite);
    r.FIELD(normalSprite);
    r.FIELD(PlayerPrefLevelText);
    r.METHOD(HighlightLastLevel);
}
