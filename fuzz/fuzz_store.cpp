// A preference store file as the game finds it in its data folder: opened
// (checked, loaded, set aside or played read-only), every value read, a
// frame's writes committed, closed, and opened once more.
//
// With CARPARK_FUZZ_SEED_STORE=<file> set, writes a store the game made to
// <file> first: the seed the corpus starts from.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "platform/core/Debug.h"
#include "platform/prefs/PlayerPrefs.h"

namespace fs = std::filesystem;
using platform::PlayerPrefs;

namespace {

const std::string& Folder() {
    static const std::string dir = carpark::fuzz::Content() + "/store";
    return dir;
}

void Reset() {
    std::error_code ec;
    fs::remove_all(Folder(), ec);
    fs::create_directories(Folder());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Debug::SetEcho(false);
    const char* seed = std::getenv("CARPARK_FUZZ_SEED_STORE");
    if (!seed) return 0;
    Reset();
    PlayerPrefs::Open(Folder());
    PlayerPrefs::SetInt("TotalCoins", 5000);
    PlayerPrefs::SetFloat("Volume", 0.5f);
    PlayerPrefs::SetString("Selected_Vehicle_", "Car3");
    for (int i = 0; i < 20; ++i) PlayerPrefs::SetInt("Level_Unlocked_" + std::to_string(i), 1);
    PlayerPrefs::Close();
    fs::copy_file(Folder() + "/prefs.db", seed, fs::copy_options::overwrite_existing);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Reset();
    carpark::fuzz::WriteFile(Folder() + "/prefs.db",
                             std::string_view(reinterpret_cast<const char*>(data), size));
    for (int run = 0; run < 2; ++run) {
        PlayerPrefs::Open(Folder());
        PlayerPrefs::GetInt("TotalCoins");
        PlayerPrefs::GetFloat("Volume");
        PlayerPrefs::GetString("Selected_Vehicle_");
        PlayerPrefs::SetInt("TotalCoins", 7);
        PlayerPrefs::DeleteKey("Volume");
        PlayerPrefs::CommitFrame();
        PlayerPrefs::Close();
    }
    platform::Debug::Clear();
    return 0;
}
