// Keeps a text label showing the text table's entry for `key`: when it becomes
// active and whenever the language changes.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace Velkor_slidebox {

class Localization;

class TextLocalizer : public platform::Behaviour {
public:
    CARPARK_REFLECT(TextLocalizer);
    std::string key;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void Refresh();

private:
    platform::Ref<platform::Text> label_;
    platform::Ref<Localization> source_;
    int listener_ = 0;
};

}  // namespace Velkor_slidebox
