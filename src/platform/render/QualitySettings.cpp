/*
 * Copies the values of a chosen level into the public statics; stepping and resetting both go
 * through SetQualityLevel.
 */
#include "platform/render/QualitySettings.h"

#include "platform/core/Math.h"

namespace platform {

std::vector<std::string> QualitySettings::names() {
    std::vector<std::string> out;
    for (const QualityLevel& l : levels) out.push_back(l.name);
    return out;
}

void QualitySettings::SetQualityLevel(int index, bool /*applyExpensiveChanges*/) {
    if (levels.empty()) return;
    // The early return above keeps the upper limit from becoming -1.
    current_ = Mathf::Clamp(index, 0, static_cast<int>(levels.size()) - 1);
    const QualityLevel& l = levels[static_cast<size_t>(current_)];
    pixelLightCount = l.pixelLightCount;
    shadowDistance = l.shadowDistance;
    lodBias = l.lodBias;
    antiAliasing = l.antiAliasing;
    vSyncCount = l.vSyncCount;
    shadows = l.shadows;
}

// At the last of three levels, 2 + 1 is clamped back to 2, yet its values are copied again over
// any changes made since.
void QualitySettings::IncreaseLevel(bool apply) {
    SetQualityLevel(current_ + 1, apply);
}
void QualitySettings::DecreaseLevel(bool apply) {
    SetQualityLevel(current_ - 1, apply);
}

void QualitySettings::Reset() {
    levels = {
        {"Low", 0, 20.0f, 0.4f, 0, 0, ShadowQuality::Disable},
        {"Medium", 1, 40.0f, 0.7f, 0, 1, ShadowQuality::HardOnly},
        {"High", 2, 70.0f, 1.0f, 2, 1, ShadowQuality::All},
    };
    // Needs the list filled first; index 1 is Medium.
    SetQualityLevel(1);
}

}  // namespace platform
