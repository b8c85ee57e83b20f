// Small helpers shared by the engine's asset loaders (render and audio).
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/core/Math.h"

namespace platform::assetfiles {

// The whole file, or nullopt when it cannot be read.
std::optional<std::string> ReadBytes(const std::string& file);
// Parsed JSON, or nullopt with a log line naming the file.
std::optional<nlohmann::json> ReadJson(const std::string& file);
// The same for bytes already read from `file`.
std::optional<nlohmann::json> ParseJson(const std::string& bytes, const std::string& file);
// File name without folders and without `suffix` (".mat.json") or, failing
// that, without its last extension.
std::string AssetName(const std::string& file, const std::string& suffix);
// [r, g, b], [r, g, b, a] or "#RRGGBB(AA)"; false when it is neither.
bool ReadColor(const nlohmann::json& j, Color& out);
bool ReadVector(const nlohmann::json& j, float* out, int n);

}  // namespace platform::assetfiles
