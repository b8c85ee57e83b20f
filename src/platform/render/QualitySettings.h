// The project's quality levels and the values of the current one. Setting a
// level copies that level's values into the statics below; code may change
// them afterwards (a mirror drops pixelLightCount for its pass and restores it).
#pragma once

#include <string>
#include <vector>

namespace platform {

// Which lights cast real-time shadows at a level.
enum class ShadowQuality { Disable, HardOnly, All };

struct QualityLevel {
    std::string name;
    int pixelLightCount = 1;
    float shadowDistance = 40.0f;
    float lodBias = 1.0f;
    int antiAliasing = 0;  // 0, 2, 4 or 8 samples
    int vSyncCount = 0;
    ShadowQuality shadows = ShadowQuality::All;
};

class QualitySettings {
public:
    // Low, Medium, High unless the project replaces them (before use).
    static inline std::vector<QualityLevel> levels;
    static std::vector<std::string> names();

    static int GetQualityLevel() { return current_; }
    // An index outside the list is clamped to it. applyExpensiveChanges is
    // accepted for the usual signature; nothing here is expensive.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    static void IncreaseLevel(bool applyExpensiveChanges = false);
    static void DecreaseLevel(bool applyExpensiveChanges = false);

    static inline int pixelLightCount = 1;
    static inline float shadowDistance = 40.0f;
    static inline float lodBias = 1.0f;
    static inline int antiAliasing = 0;
    static inline int vSyncCount = 0;
    static inline ShadowQuality shadows = ShadowQuality::All;

    // Back to the default levels at level 1 (the engine's reset calls it).
    static void Reset();

private:
    static inline int current_ = 1;
};

}  // namespace platform
