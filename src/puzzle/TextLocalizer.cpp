/*
 * Awake finds the label and subscribes to the language event; Refresh then copies the text for key
 * into the label.
 */
#include "puzzle/TextLocalizer.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "puzzle/Localization.h"

namespace Velkor_slidebox {

using namespace platform;

void TextLocalizer::Awake() {
    label_ = GetComponent<Text>();
    if (!label_ || key.empty()) {
        // Refresh repeats this test, so a call that still arrives does nothing.
        Destroy(this);
        return;
    }
    source_ = Localization::Instance();
    if (source_) listener_ = source_->onLocalize.AddListener([this] { Refresh(); });
}

void TextLocalizer::OnEnable() {
    Refresh();
}

void TextLocalizer::OnDestroy() {
    // The listener captures this, so it must not outlive the component.
    if (source_ && listener_) source_->onLocalize.RemoveListener(listener_);
    listener_ = 0;
}

void TextLocalizer::Refresh() {
    if (!label_ || key.empty()) return;
    label_->text = Localization::Get(key);
}

void TextLocalizer::Reflect(platform::ComponentBuilder<TextLocalizer>& r) {
    r.FIELD(key);
}

}  // namespace Velkor_slidebox
