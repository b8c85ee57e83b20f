// The preference store against the plain ways of doing its two jobs: a read
// against a bare hash map, a frame's commit against rewriting a whole-store file
// with fsync every frame. The store files go to $TMPDIR (default /tmp); point it
// at the disk you care about.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/prefs/PlayerPrefs.h"

namespace fs = std::filesystem;
using platform::PlayerPrefs;

namespace {

// About the size of the game's store: unlock flags of modes, levels, vehicles
// and their parts. A power of two so the key index is a mask.
constexpr int kStoreKeys = 512;
constexpr int kWritesPerFrame = 100;

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kStoreKeys; ++i) keys.push_back("Vehicle_Unlocked_" + std::to_string(i));
    return keys;
}

struct TempDir {
    std::string path;
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "carpark-prefs-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void OpenFilledStore(const TempDir& dir, const std::vector<std::string>& keys) {
    if (!PlayerPrefs::Open(dir.path)) std::abort();
    for (int i = 0; i < kStoreKeys; ++i) PlayerPrefs::SetInt(keys[i], i);
    PlayerPrefs::Save();
}

void BM_PrefsGetInt(benchmark::State& state) {
    TempDir dir;
    std::vector<std::string> keys = Keys();
    OpenFilledStore(dir, keys);
    uint32_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlayerPrefs::GetInt(keys[i++ & (kStoreKeys - 1)]));
    }
    state.SetItemsProcessed(state.iterations());
    PlayerPrefs::Close();
}
BENCHMARK(BM_PrefsGetInt);

void BM_Baseline_UnorderedMapGetInt(benchmark::State& state) {
    std::vector<std::string> keys = Keys();
    std::unordered_map<std::string, int> map;
    for (int i = 0; i < kStoreKeys; ++i) map[keys[i]] = i;
    uint32_t i = 0;
    for (auto _ : state) {
        auto it = map.find(keys[i++ & (kStoreKeys - 1)]);
        benchmark::DoNotOptimize(it == map.end() ? 0 : it->second);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Baseline_UnorderedMapGetInt);

void BM_PrefsFrameOf100Writes(benchmark::State& state) {
    TempDir dir;
    std::vector<std::string> keys = Keys();
    OpenFilledStore(dir, keys);
    int32_t frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int w = 0; w < kWritesPerFrame; ++w)
            PlayerPrefs::SetInt(keys[(frame * kWritesPerFrame + w) & (kStoreKeys - 1)], frame);
        PlayerPrefs::CommitFrame();
    }
    state.SetItemsProcessed(state.iterations() * kWritesPerFrame);
    PlayerPrefs::Close();
}
BENCHMARK(BM_PrefsFrameOf100Writes)->UseRealTime();

// The whole store as one text file, rewritten every frame: to a temporary file,
// fsync, then renamed over the old one so that a crash leaves one whole version.
void BM_Baseline_WholeFileFsyncPerFrame(benchmark::State& state) {
    TempDir dir;
    std::vector<std::string> keys = Keys();
    std::unordered_map<std::string, int32_t> map;
    for (int i = 0; i < kStoreKeys; ++i) map[keys[i]] = i;
    const std::string file = dir.path + "/prefs.txt";
    const std::string tmp = file + ".tmp";
    std::string text;
    int32_t frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int w = 0; w < kWritesPerFrame; ++w)
            map[keys[(frame * kWritesPerFrame + w) & (kStoreKeys - 1)]] = frame;
        text.clear();
        for (const auto& [key, value] : map) {
            text += key;
            text += '=';
            text += std::to_string(value);
            text += '\n';
        }
        int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
            fsync(fd) != 0)
            std::abort();
        close(fd);
        if (rename(tmp.c_str(), file.c_str()) != 0) std::abort();
    }
    state.SetItemsProcessed(state.iterations() * kWritesPerFrame);
}
BENCHMARK(BM_Baseline_WholeFileFsyncPerFrame)->UseRealTime();

}  // namespace
