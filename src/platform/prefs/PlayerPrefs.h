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
    // Changes with every value set, changed or removed (a load or a close
    // too), never 0: a key read every frame need not be looked up again
    // while it stays the same.
    static uint64_t Revision();
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Commits the pending writes now instead of at the end of the frame.
    static void Save();

    // Engine side.
    //
    // Opens (or creates) `folder`/prefs.db and loads it, replacing whatever was in
    // memory. An empty folder means the default one: $CARPARK_DATA_DIR, else
    // $XDG_DATA_HOME/carpark, else ~/.local/share/carpark.
    //
    // Only a file that opens and fails its checks (not a store of this version,
    // damaged) is moved aside, byte for byte, to prefs.db.corrupt-<n> with a log
    // line, and the store starts empty. A file is never moved or rewritten for a
    // permission or I/O error: a store that can be read but not written is
    // loaded and played read-only, and one that cannot be read is left alone
    // while the store works in memory. Either way Notice() then says that
    // progress will not be saved, and the log says it once.
    //
    // Returns false when no file could be used at all (the store then keeps
    // working in memory); true when the store was loaded, read-only or not.
    //
    // A Durable store survives a power cut with at most its last commits rolled
    // back. A ThrowAway one (a folder removed when the run ends) never waits for
    // the disk: it still survives the process being killed, since every commit
    // has reached the system, but not a power cut.
    enum class Durability { Durable, ThrowAway };
    static bool Open(const std::string& folder = "", Durability durability = Durability::Durable);
    // End of every frame: commits that frame's writes in one transaction. Costs a
    // flag test when nothing was written.
    static void CommitFrame();
    // Commits, closes the file and empties the store (back to memory-only). The
    // engine calls Save at pause and Close at quit; tests call Close to start clean.
    static void Close();
    // The store file (also when it is read-only), or empty when working in
    // memory only.
    static const std::string& Path();
    // True when the store was loaded from a file it cannot write.
    static bool ReadOnly();
    // One line for the player when Open could not give the store a file to save
    // to ("Progress will not be saved: ..."); empty otherwise. The window shows it.
    static const std::string& Notice();
    // Called with the key and the new value as text ("(deleted)" for a
    // delete) whenever a stored value changes; the headless runner prints it.
    static void SetChangeListener(std::function<void(std::string_view key, const std::string& value)> fn);
    // The folder Open("") would use; empty when none can be found.
    static std::string DefaultFolder();

    // Test seam for file-system faults, which a test cannot always make with
    // permissions (root may write anything). Every file operation of the store
    // and of SQLite under it asks the hook first; a non-zero result is the errno
    // the operation fails with, as the system would have. Set it before Open;
    // an empty hook removes it.
    enum class FileOp {
        Look,    // find a file in its folder (stat, access)
        Read,    // open an existing file for reading
        Write,   // open an existing file for writing
        Create,  // make a new file in a folder
        Remove,  // unlink a file or rename it away
    };
    using FileFaultHook = std::function<int(FileOp op, const std::string& path)>;
    static void SetFileFaultHook(FileFaultHook hook);
};

}  // namespace platform
