// How a JSON value reads as a number when the reader wants an int or a
// float: numbers as they are (ints clamped to the int range, NaN as 0),
// booleans as 1 or 0, numeric strings parsed, anything else 0. Header-only
// so that engine-free tools (the puzzle solver) read records the same way.
#pragma once

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace platform::json_numbers {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

inline int ToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

// J is nlohmann::json or nlohmann::ordered_json.
template <class J>
int AsInt(const J& n) {
    switch (n.type()) {
        case J::value_t::number_integer: return ToInt(static_cast<double>(n.template get<int64_t>()));
        case J::value_t::number_unsigned: return ToInt(static_cast<double>(n.template get<uint64_t>()));
        case J::value_t::number_float: return ToInt(n.template get<double>());
        case J::value_t::boolean: return n.template get<bool>() ? 1 : 0;
        case J::value_t::string: {
            const std::string& s = n.template get_ref<const std::string&>();
            int i = 0;
            if (ParseNumber(s, i)) return i;
            double d = 0;
            return ParseNumber(s, d) ? ToInt(d) : 0;
        }
        default: return 0;
    }
}

template <class J>
float AsFloat(const J& n) {
    if (n.is_number()) return n.template get<float>();
    if (n.is_boolean()) return n.template get<bool>() ? 1.0f : 0.0f;
    if (n.is_string()) {
        float f = 0;
        return ParseNumber(n.template get_ref<const std::string&>(), f) ? f : 0.0f;
    }
    return 0.0f;
}

}  // namespace platform::json_numbers
