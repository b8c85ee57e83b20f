// The player's preference store: string keys to 32-bit ints, 32-bit floats or
// strings, kept in memory for reads and mirrored to an SQLite file in the user's
// data folder. Writes land in memory at once and go to disk in one transaction per
// frame, so a crash loses at most the frame in progress and never leaves a half
// written store. Main thread only, like the rest of the frame.
//
// Until Open is called (and again after Close) the store lives in memory only;
// tests and tools use it that way.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

class PlayerPrefs {
public:
    PlayerPrefs() = delete;

    // A Get of a missing key, or of a key holding another type, returns `def`.
    static void SetInt(std::string_view key, int32_t value);
    static int32_t GetInt(std::string_view key, int32_t def = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float def = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view def = "");
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Commits the pending writes now instead of at the end of the frame.
    static void Save();

    // Engine side.
    //
    // Opens (or creates) `folder`/prefs.db and loads it, replacing whatever was in
    // memory. An empty folder means the default one: $CARPARK_DATA_DIR, else
    // $XDG_DATA_HOME/carpark, else ~/.local/share/carpark. A file that is not a
    // readable store is moved aside to prefs.db.corrupt-<n> with a log line and
    // the store starts empty. Returns false when no file could be used at all; the
    // store then keeps working in memory.
    static bool Open(const std::string& folder = "");
    // End of every frame: commits that frame's writes in one transaction. Costs a
    // flag test when nothing was written.
    static void CommitFrame();
    // Commits, closes the file and empties the store (back to memory-only). The
    // engine calls Save at pause and Close at quit; tests call Close to start clean.
    static void Close();
    // The store file, or empty when working in memory only.
    static const std::string& Path();
    // Called with the key and the new value as text ("(deleted)" for a
    // delete) whenever a stored value changes; the headless runner prints it.
    static void SetChangeListener(std::function<void(std::string_view key, const std::string& value)> fn);
    // The folder Open("") would use; empty when none can be found.
    static std::string DefaultFolder();
};

}  // namespace platform
