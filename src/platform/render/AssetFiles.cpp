/*
 * Reads asset files from disk and turns them into JSON, names, vectors and colours for the
 * loaders. ReadJson chains ReadBytes into ParseJson, and failures come back as nullopt or false
 * rather than as exceptions. No state is kept between calls.
 */
#include "platform/render/AssetFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/core/Debug.h"

namespace platform::assetfiles {

std::optional<std::string> ReadBytes(const std::string& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    // One read of the size the file has; one that grows meanwhile is read to its end,
    // and a read that fails (a folder) ends what was read.
    struct stat st {};
    const size_t expected = ::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
    // The spare byte lets the end of the file show without growing the buffer: a 10-byte file gets
    // 11 bytes, the first read fills 10 and the next returns 0. With no known size it starts at 1
    // and doubles.
    std::string bytes(expected + 1, '\0');
    size_t got = 0;
    for (;;) {
        if (got == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    bytes.resize(got);
    return bytes;
}

std::optional<nlohmann::json> ReadJson(const std::string& file) {
    auto bytes = ReadBytes(file);
    if (!bytes) {
        Debug::LogError("Cannot read " + file);
        return std::nullopt;
    }
    return ParseJson(*bytes, file);
}

std::optional<nlohmann::json> ParseJson(const std::string& bytes, const std::string& file) {
    try {
        return nlohmann::json::parse(bytes);
    } catch (const nlohmann::json::exception& e) {
        Debug::LogError(file + ": " + e.what());
        return std::nullopt;
    }
}

std::string AssetName(const std::string& file, const std::string& suffix) {
    const size_t slash = file.rfind('/');
    const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    // For "a/rock.mat.json", suffix ".mat.json" gives "rock", while ".png" falls through to
    // "rock.mat". A name equal to the suffix is not stripped here, as nothing would remain.
    if (!suffix.empty() && name.size() > suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        return name.substr(0, name.size() - suffix.size());
    // The stem as a path has it: ".", ".." and a leading dot alone are kept whole.
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0 || name == "..") return name;
    return name.substr(0, dot);
}

// The length must be exactly `n`. A non-number partway returns false with the earlier elements
// already written to `out`.
bool ReadVector(const nlohmann::json& j, float* out, int n) {
    if (!j.is_array() || static_cast<int>(j.size()) != n) return false;
    for (int i = 0; i < n; ++i) {
        if (!j[static_cast<size_t>(i)].is_number()) return false;
        out[i] = j[static_cast<size_t>(i)].get<float>();
    }
    return true;
}

bool ReadColor(const nlohmann::json& j, Color& out) {
    if (j.is_string()) return Color::FromHtml(j.get<std::string>(), out);
    // Alpha starts at 1 for the three-element form. Parsing into `f` keeps `out` untouched when an
    // array is rejected.
    float f[4] = {0, 0, 0, 1};
    if (ReadVector(j, f, 4) || ReadVector(j, f, 3)) {
        out = Color(f[0], f[1], f[2], f[3]);
        return true;
    }
    return false;
}

}  // namespace platform::assetfiles
