/*
 * Records haptic requests in a list instead of driving a device, and can act as a device without
 * haptics. Play appends only while `supported` is true, and Played hands out the same list that
 * Reset empties. Nothing here locks, so the calls belong on one thread.
 */
#include "platform/sdk/Haptics.h"

namespace platform::sdk {
namespace {

std::vector<HapticType>& PlayedList() {
    static std::vector<HapticType> list;
    return list;
}

}  // namespace

std::string_view HapticTypeName(HapticType type) {
    switch (type) {
        case HapticType::Selection:
            return "Selection";
        case HapticType::Success:
            return "Success";
        case HapticType::Warning:
            return "Warning";
        case HapticType::Failure:
            return "Failure";
        case HapticType::LightImpact:
            return "LightImpact";
        case HapticType::MediumImpact:
            return "MediumImpact";
        case HapticType::HeavyImpact:
            return "HeavyImpact";
        case HapticType::RigidImpact:
            return "RigidImpact";
        case HapticType::SoftImpact:
            return "SoftImpact";
        case HapticType::Vibrate:
            return "Vibrate";
    }
    // Reached only by a value outside the enum.
    return "Unknown";
}

void Haptics::Play(HapticType type) {
    if (supported) PlayedList().push_back(type);
}

// Gives the live list, not a snapshot: a later Play or Reset changes what the caller sees and can
// invalidate its iterators.
const std::vector<HapticType>& Haptics::Played() {
    return PlayedList();
}

void Haptics::Reset() {
    // Undoes an earlier no-haptics option too, so options have to be applied after a reset.
    supported = true;
    PlayedList().clear();
}

const std::vector<CommandLineOption>& Haptics::Options() {
    static const std::vector<CommandLineOption> table = {
        {"no-haptics", false, "  the device has no haptics",
         [](std::string_view v) {
             auto on = CommandLineOptions::ParseBool(v);
             if (!on) return false;
             // The option is the opposite of the flag: a parsed true sets `supported` to false,
             // and text that ParseBool rejects leaves it unchanged.
             supported = !*on;
             return true;
         }},
    };
    return table;
}

bool Haptics::ApplyOption(std::string_view name, std::string_view value) {
    return CommandLineOptions::Apply(Options(), name, value);
}

std::vector<std::string> Haptics::ApplyArgs(const std::vector<std::string>& args) {
    return CommandLineOptions::Consume(Options(), args);
}

}  // namespace platform::sdk
