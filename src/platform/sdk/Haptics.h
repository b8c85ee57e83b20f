// The haptics package, simulated: one call per haptic kind plus a plain
// vibration, each recorded in order. On a device without haptics (supported
// off) the calls do nothing, as the package does there. Main thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/device/CommandLineOptions.h"

namespace platform::sdk {

enum class HapticType {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
    Vibrate,
};
std::string_view HapticTypeName(HapticType type);

class Haptics {
public:
    Haptics() = delete;

    static void Selection() { Play(HapticType::Selection); }
    static void Success() { Play(HapticType::Success); }
    static void Warning() { Play(HapticType::Warning); }
    static void Failure() { Play(HapticType::Failure); }
    static void LightImpact() { Play(HapticType::LightImpact); }
    static void MediumImpact() { Play(HapticType::MediumImpact); }
    static void HeavyImpact() { Play(HapticType::HeavyImpact); }
    static void RigidImpact() { Play(HapticType::RigidImpact); }
    static void SoftImpact() { Play(HapticType::SoftImpact); }
    // The device's plain vibration.
    static void Vibrate() { Play(HapticType::Vibrate); }
    static void Play(HapticType type);

    // Simulator side.
    static inline bool supported = true;
    static const std::vector<HapticType>& Played();
    static void Reset();

    // --no-haptics
    static bool ApplyOption(std::string_view name, std::string_view value);
    static std::vector<std::string> ApplyArgs(const std::vector<std::string>& args);
    static const std::vector<CommandLineOption>& Options();
};

}  // namespace platform::sdk
