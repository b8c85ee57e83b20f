#include "platform/prefs/PlayerPrefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>

#include "platform/core/Debug.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Marks the file as ours, so that some other SQLite file in the folder is set
// aside rather than written into.
constexpr int32_t kApplicationId = 0x43505246;  // "CPRF"
constexpr int32_t kSchemaVersion = 1;
constexpr const char* kFileName = "prefs.db";

// The stored type tag; also the variant index.
enum ValueType : int { kInt = 0, kFloat = 1, kString = 2 };
using Value = std::variant<int32_t, float, std::string>;

// Transparent hashing lets a string_view key find its entry without building a
// std::string, which keeps a read free of allocation.
struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept {
        return std::hash<std::string_view>{}(s);
    }
};
using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

struct State {
    ValueMap values;
    // Keys written or deleted since the last commit; the commit writes what
    // memory holds for them at that moment, so a key set twice is written once.
    KeySet dirty;
    bool clearAll = false;
    bool commitFailing = false;
    // Loaded from a file that cannot be written: writes are counted in `dirty`
    // so that the loss can be reported at Close, and never reach a file.
    bool readOnly = false;
    std::string notice;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    std::string path;
    // Bumped with every change of `values`.
    uint64_t revision = 1;

    ~State();
};

State& S() {
    static State s;
    return s;
}

bool Pending(const State& s) {
    return s.db != nullptr && (!s.dirty.empty() || s.clearAll);
}

// Whether writes are remembered as unsaved: with a file to save them to, or a
// read-only one whose loss Close reports.
bool Tracking(const State& s) {
    return s.db != nullptr || s.readOnly;
}

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool Commit(State& s, bool quiet) {
    if (!Pending(s)) return true;
    bool ok = Exec(s.db, "BEGIN IMMEDIATE");
    if (ok && s.clearAll) ok = Exec(s.db, "DELETE FROM prefs");
    for (auto it = s.dirty.begin(); ok && it != s.dirty.end(); ++it) {
        const std::string& key = *it;
        auto found = s.values.find(key);
        sqlite3_stmt* st = found == s.values.end() ? s.erase : s.upsert;
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (found != s.values.end()) {
            const Value& v = found->second;
            sqlite3_bind_int(st, 2, static_cast<int>(v.index()));
            if (const int32_t* i = std::get_if<int32_t>(&v)) {
                sqlite3_bind_int(st, 3, *i);
            } else if (const float* f = std::get_if<float>(&v)) {
                sqlite3_bind_double(st, 3, *f);
            } else {
                const std::string& text = std::get<std::string>(v);
                sqlite3_bind_text(st, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
        }
        ok = sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
    if (ok) ok = Exec(s.db, "COMMIT");
    if (!ok) {
        // Keep the dirty set so the next frame tries again; say so once per
        // failing streak rather than every frame.
        if (!quiet && !s.commitFailing)
            Debug::LogError("PlayerPrefs: could not save to " + s.path + ": " +
                            sqlite3_errmsg(s.db) + "; will retry");
        if (!sqlite3_get_autocommit(s.db)) Exec(s.db, "ROLLBACK");
        s.commitFailing = true;
        return false;
    }
    if (s.commitFailing && !quiet) Debug::Log("PlayerPrefs: saving to " + s.path + " works again");
    s.commitFailing = false;
    s.dirty.clear();
    s.clearAll = false;
    return true;
}

void CloseFile(State& s) {
    sqlite3_finalize(s.upsert);
    sqlite3_finalize(s.erase);
    s.upsert = s.erase = nullptr;
    if (s.db) sqlite3_close(s.db);
    s.db = nullptr;
}

State::~State() {
    // A tool that never called Close still gets its last frame written.
    Commit(*this, true);
    CloseFile(*this);
}

// ---- file-system fault seam --------------------------------------------------
//
// SQLite's unix layer reaches the system through a table of calls that can be
// replaced; with a hook set, the replacements ask it before each call. The
// store's own stat, rename and unlink ask it the same way.

using FileOp = PlayerPrefs::FileOp;

struct Seam {
    PlayerPrefs::FileFaultHook hook;
    sqlite3_syscall_ptr open = nullptr, access = nullptr, stat = nullptr, lstat = nullptr,
                        unlink = nullptr;
};

Seam& TheSeam() {
    static Seam seam;
    return seam;
}

int Denied(FileOp op, const char* path) {
    const auto& hook = TheSeam().hook;
    return hook ? hook(op, path) : 0;
}

bool PresentNow(const char* path) {
    struct stat st;
    return ::lstat(path, &st) == 0;
}

int SeamOpen(const char* path, int flags, int mode) {
    const int access = flags & O_ACCMODE;
    int err = 0;
    if ((flags & O_CREAT) && !PresentNow(path)) {
        err = Denied(FileOp::Create, path);
    } else {
        if (access != O_WRONLY) err = Denied(FileOp::Read, path);
        if (!err && (access != O_RDONLY || (flags & O_TRUNC))) err = Denied(FileOp::Write, path);
    }
    if (err) {
        errno = err;
        return -1;
    }
    return reinterpret_cast<int (*)(const char*, int, int)>(TheSeam().open)(path, flags, mode);
}

int SeamAccess(const char* path, int mode) {
    int err = Denied(FileOp::Look, path);
    if (!err && (mode & R_OK)) err = Denied(FileOp::Read, path);
    if (!err && (mode & W_OK)) err = Denied(FileOp::Write, path);
    if (err) {
        errno = err;
        return -1;
    }
    return reinterpret_cast<int (*)(const char*, int)>(TheSeam().access)(path, mode);
}

int SeamStat(const char* path, struct stat* st) {
    if (int err = Denied(FileOp::Look, path)) return errno = err, -1;
    return reinterpret_cast<int (*)(const char*, struct stat*)>(TheSeam().stat)(path, st);
}

int SeamLstat(const char* path, struct stat* st) {
    if (int err = Denied(FileOp::Look, path)) return errno = err, -1;
    return reinterpret_cast<int (*)(const char*, struct stat*)>(TheSeam().lstat)(path, st);
}

int SeamUnlink(const char* path) {
    if (int err = Denied(FileOp::Remove, path)) return errno = err, -1;
    return reinterpret_cast<int (*)(const char*)>(TheSeam().unlink)(path);
}

void InstallSeam(bool on) {
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (!vfs || vfs->iVersion < 3 || !vfs->xSetSystemCall) return;
    struct Call {
        const char* name;
        sqlite3_syscall_ptr Seam::*real;
        sqlite3_syscall_ptr replacement;
    };
    const Call calls[] = {
        {"open", &Seam::open, reinterpret_cast<sqlite3_syscall_ptr>(&SeamOpen)},
        {"access", &Seam::access, reinterpret_cast<sqlite3_syscall_ptr>(&SeamAccess)},
        {"stat", &Seam::stat, reinterpret_cast<sqlite3_syscall_ptr>(&SeamStat)},
        {"lstat", &Seam::lstat, reinterpret_cast<sqlite3_syscall_ptr>(&SeamLstat)},
        {"unlink", &Seam::unlink, reinterpret_cast<sqlite3_syscall_ptr>(&SeamUnlink)},
    };
    Seam& seam = TheSeam();
    for (const Call& c : calls) {
        if (!on) {
            // A null pointer puts SQLite's own call back.
            if (seam.*c.real) vfs->xSetSystemCall(vfs, c.name, nullptr);
            seam.*c.real = nullptr;
            continue;
        }
        if (seam.*c.real) continue;
        seam.*c.real = vfs->xGetSystemCall(vfs, c.name);
        if (seam.*c.real) vfs->xSetSystemCall(vfs, c.name, c.replacement);
    }
}

// What stat says about `path`: 0 and the status, or the errno.
int StatOf(const std::string& path, struct stat& st, bool follow = true) {
    if (int err = Denied(FileOp::Look, path.c_str())) return err;
    const int rc = follow ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st);
    return rc == 0 ? 0 : errno;
}

int RenameFile(const std::string& from, const std::string& to) {
    if (int err = Denied(FileOp::Remove, from.c_str())) return err;
    if (int err = Denied(FileOp::Create, to.c_str())) return err;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int RemoveFile(const std::string& path) {
    if (int err = Denied(FileOp::Remove, path.c_str())) return err;
    return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

// ---- opening ------------------------------------------------------------------

// How an attempt to use a file ended.
enum class OpenResult {
    Ok,          // loaded, and writes reach the file
    ReadOnly,    // loaded, but the file cannot be written
    Invalid,     // opened and failed its checks: not a store of ours, or damaged
    Unreadable,  // could not be read (permissions, I/O): not known to be bad
    Busy,        // another process holds it: probably fine, left alone
};

// The system's reason behind SQLite's last error, when it has one: "Permission
// denied" says more than "unable to open database file".
std::string Reason(sqlite3* db, int rc) {
    if (!db) return sqlite3_errstr(rc);
    if (int err = sqlite3_system_errno(db)) return std::strerror(err);
    return sqlite3_errmsg(db);
}

// Only an answer about the contents proves a file bad; anything about reaching
// it (open, lock, read, permissions) does not.
OpenResult Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return OpenResult::Busy;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:  // a statement of ours that does not fit: wrong schema
        case SQLITE_MISMATCH:
        case SQLITE_CONSTRAINT: return OpenResult::Invalid;
        default: return OpenResult::Unreadable;
    }
}

OpenResult Fail(sqlite3* db, int rc, std::string& why) {
    why = Reason(db, rc);
    return Classify(rc);
}

int32_t PragmaInt(sqlite3* db, const char* sql, int& rc) {
    Statement q;
    rc = sqlite3_prepare_v2(db, sql, -1, &q.stmt, nullptr);
    if (rc != SQLITE_OK) return 0;
    rc = sqlite3_step(q.stmt);
    if (rc != SQLITE_ROW) return 0;
    rc = SQLITE_OK;
    return sqlite3_column_int(q.stmt, 0);
}

// Reads the rows into s.values; Invalid on a value of the wrong shape.
OpenResult LoadRows(State& s, std::string& why) {
    Statement q;
    int rc = sqlite3_prepare_v2(s.db, "SELECT key, type, value FROM prefs", -1, &q.stmt, nullptr);
    if (rc != SQLITE_OK) return Fail(s.db, rc, why);
    ++s.revision;  // the rows below go into the values
    while ((rc = sqlite3_step(q.stmt)) == SQLITE_ROW) {
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(q.stmt, 0));
        std::string key(keyText ? keyText : "",
                        static_cast<size_t>(sqlite3_column_bytes(q.stmt, 0)));
        int type = sqlite3_column_int(q.stmt, 1);
        int stored = sqlite3_column_type(q.stmt, 2);
        if (type == kInt && stored == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(q.stmt, 2);
            if (v < std::numeric_limits<int32_t>::min() ||
                v > std::numeric_limits<int32_t>::max()) {
                why = "int out of range under key \"" + key + "\"";
                return OpenResult::Invalid;
            }
            s.values[std::move(key)] = static_cast<int32_t>(v);
        } else if (type == kFloat && stored == SQLITE_FLOAT) {
            s.values[std::move(key)] = static_cast<float>(sqlite3_column_double(q.stmt, 2));
        } else if (type == kString && stored == SQLITE_TEXT) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(q.stmt, 2));
            s.values[std::move(key)] = std::string(
                text ? text : "", static_cast<size_t>(sqlite3_column_bytes(q.stmt, 2)));
        } else {
            why = "bad value under key \"" + key + "\"";
            return OpenResult::Invalid;
        }
    }
    if (rc != SQLITE_DONE) return Fail(s.db, rc, why);
    return OpenResult::Ok;
}

// A write is what tells whether the file takes writes: permissions, a
// read-only mount or a full disk all show up here and nowhere earlier. Setting
// the schema version to what it is writes one page and changes nothing.
// Returns SQLITE_OK, or the failing code with `why` set.
int ProbeWrite(sqlite3* db, std::string& why) {
    const std::string sql =
        "BEGIN IMMEDIATE; PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; COMMIT";
    if (Exec(db, sql.c_str())) return SQLITE_OK;
    const int rc = sqlite3_extended_errcode(db);
    why = Reason(db, rc);
    if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
    return rc;
}

// Opens `path` with `flags` into s.db and loads it into s.values. Nothing is
// written before the file is known to be a store of ours (or empty): a foreign
// file set aside afterwards is byte for byte what it was. On any result but Ok
// s.db is closed; s.values stay filled only on ReadOnly.
OpenResult TryOpen(State& s, const std::string& path, int flags, std::string& why,
                   PlayerPrefs::Durability durability = PlayerPrefs::Durability::Durable) {
    const char* syncMode = durability == PlayerPrefs::Durability::ThrowAway ? "PRAGMA synchronous=OFF"
                                                                             : "PRAGMA synchronous=NORMAL";
    OpenResult result = [&] {
        int rc = sqlite3_open_v2(path.c_str(), &s.db, flags, nullptr);
        if (rc != SQLITE_OK) return Fail(s.db, rc, why);
        // Before anything writes: creating a store and switching it to the log
        // would otherwise wait for the disk several times.
        if (!Exec(s.db, syncMode)) return Fail(s.db, sqlite3_errcode(s.db), why);
        // A throw-away store is this process's alone: holding its lock for the
        // whole run keeps the log's index in memory (no shared-memory file) and
        // spares every transaction its lock and hot-journal checks. A killed
        // process still leaves a log that the next opener recovers.
        if (durability == PlayerPrefs::Durability::ThrowAway &&
            !Exec(s.db, "PRAGMA locking_mode=EXCLUSIVE"))
            return Fail(s.db, sqlite3_errcode(s.db), why);
        sqlite3_extended_result_codes(s.db, 1);
        sqlite3_busy_timeout(s.db, 500);
        // Closing must not fold another program's write-ahead log into its file.
        sqlite3_db_config(s.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

        int32_t appId = PragmaInt(s.db, "PRAGMA application_id", rc);
        if (rc != SQLITE_OK) return Fail(s.db, rc, why);
        int32_t version = PragmaInt(s.db, "PRAGMA user_version", rc);
        if (rc != SQLITE_OK) return Fail(s.db, rc, why);
        int32_t tables = PragmaInt(s.db, "SELECT count(*) FROM sqlite_schema", rc);
        if (rc != SQLITE_OK) return Fail(s.db, rc, why);

        const bool fresh = appId == 0 && version == 0 && tables == 0;
        if (!fresh) {
            if (appId != kApplicationId || version != kSchemaVersion) {
                why = "not a preference store of this version (application id " +
                      std::to_string(appId) + ", schema " + std::to_string(version) + ")";
                return OpenResult::Invalid;
            }
            Statement q;
            rc = sqlite3_prepare_v2(s.db, "PRAGMA quick_check", -1, &q.stmt, nullptr);
            if (rc == SQLITE_OK) rc = sqlite3_step(q.stmt);
            if (rc != SQLITE_ROW) return Fail(s.db, rc, why);
            const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(q.stmt, 0));
            if (!verdict || std::string_view(verdict) != "ok") {
                // The verdict runs over several lines; the log wants one.
                why = std::string("integrity check failed: ") + (verdict ? verdict : "?");
                for (char& ch : why)
                    if (ch == '\n') ch = ' ';
                return OpenResult::Invalid;
            }
            if (OpenResult r = LoadRows(s, why); r != OpenResult::Ok) return r;
        }

        // Ours: closing folds the log back into the file as usual.
        sqlite3_db_config(s.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        if (sqlite3_db_readonly(s.db, "main") == 1) {
            why = "the file is read-only";
            return OpenResult::ReadOnly;
        }
        // WAL with synchronous=NORMAL: a commit is one append to the log and no
        // fsync, and a killed process loses nothing that was committed. Only a
        // power cut can roll back the last commits, and even then the file stays
        // consistent. A store already in WAL mode is not written by this.
        // Switching a new file to the log writes its first page under a journal;
        // a throw-away one keeps that journal in memory instead of a file.
        if (fresh && durability == PlayerPrefs::Durability::ThrowAway &&
            !Exec(s.db, "PRAGMA journal_mode=MEMORY"))
            return Fail(s.db, sqlite3_errcode(s.db), why);
        {
            Statement q;
            rc = sqlite3_prepare_v2(s.db, "PRAGMA journal_mode=WAL", -1, &q.stmt, nullptr);
            if (rc == SQLITE_OK) rc = sqlite3_step(q.stmt);
            if (rc != SQLITE_ROW) {
                OpenResult r = Fail(s.db, rc, why);
                return r == OpenResult::Busy ? r : OpenResult::ReadOnly;
            }
            const char* mode = reinterpret_cast<const char*>(sqlite3_column_text(q.stmt, 0));
            if (!mode || std::string_view(mode) != "wal") {
                why = "its folder does not take the write-ahead log";
                return OpenResult::ReadOnly;
            }
        }
        // The log's own mode: in WAL, NORMAL syncs only at checkpoints.
        if (!Exec(s.db, syncMode)) return Fail(s.db, sqlite3_errcode(s.db), why);

        if (fresh) {
            bool ok =
                Exec(s.db, "BEGIN IMMEDIATE") &&
                // No CHECK on the type: it makes every write keep a statement
                // journal, tripling its cost. The load validates instead.
                Exec(s.db,
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                     "value)") &&
                Exec(s.db, ("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str()) &&
                Exec(s.db, ("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str()) &&
                Exec(s.db, "COMMIT");
            if (!ok) {
                OpenResult r = Fail(s.db, sqlite3_extended_errcode(s.db), why);
                if (!sqlite3_get_autocommit(s.db)) Exec(s.db, "ROLLBACK");
                return r == OpenResult::Busy ? r : OpenResult::Unreadable;
            }
        } else if (int probe = ProbeWrite(s.db, why); probe != SQLITE_OK) {
            return Classify(probe) == OpenResult::Busy ? OpenResult::Busy : OpenResult::ReadOnly;
        }

        // An upsert rewrites the row in place; INSERT OR REPLACE would delete and
        // insert, which costs about three times as much per write.
        rc = sqlite3_prepare_v2(
            s.db,
            "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"
            " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
            -1, &s.upsert, nullptr);
        if (rc == SQLITE_OK)
            rc =
                sqlite3_prepare_v2(s.db, "DELETE FROM prefs WHERE key = ?1", -1, &s.erase, nullptr);
        if (rc != SQLITE_OK) return Fail(s.db, rc, why);
        return OpenResult::Ok;
    }();
    if (result != OpenResult::Ok) {
        CloseFile(s);
        if (result != OpenResult::ReadOnly) {
            s.values.clear();
            ++s.revision;
        }
    }
    return result;
}

// A URI for opening `path` as a file nothing changes.
std::string ImmutableUri(const std::string& path) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            uri += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        }
    }
    return uri + "?immutable=1";
}

// 1 when something is at `p`, 0 when nothing is, -1 when it cannot be told.
int Present(const std::string& p) {
    struct stat st;
    const int err = StatOf(p, st, false);
    return err == 0 ? 1 : err == ENOENT ? 0 : -1;
}

// Moves the store and its write-ahead log out of the way under the first free
// "prefs.db.corrupt-<n>" name. The log must go with it: SQLite would otherwise
// replay the old file's pages into the fresh one. Returns the new name, or
// empty with `error` set when the move did not happen.
std::string SetAside(const std::string& path, std::string& error) {
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path + ".corrupt-" + std::to_string(n);
        const int a = Present(aside), w = Present(aside + "-wal");
        if (a < 0 || w < 0) {
            error = "cannot look into the folder";
            return {};
        }
        if (a == 0 && w == 0) break;
    }
    if (int err = RenameFile(path, aside)) {
        error = std::strerror(err);
        return {};
    }
    const int wal = Present(path + "-wal");
    if (wal != 0) {
        if (int err = wal < 0 ? EACCES : RenameFile(path + "-wal", aside + "-wal")) {
            // Put the store back rather than leave it apart from its log.
            RenameFile(aside, path);
            error = std::strerror(err);
            return {};
        }
    }
    RemoveFile(path + "-shm");
    return aside;
}

std::function<void(std::string_view, const std::string&)>& ChangeListener() {
    static std::function<void(std::string_view, const std::string&)> fn;
    return fn;
}

std::string ValueText(const Value& v) {
    switch (v.index()) {
        case kInt: return std::to_string(std::get<kInt>(v));
        case kFloat: {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%g", static_cast<double>(std::get<kFloat>(v)));
            return buf;
        }
        default: return "\"" + std::get<kString>(v) + "\"";
    }
}

void Put(std::string_view key, Value&& value) {
    State& s = S();
    if (ChangeListener()) {
        auto old = s.values.find(key);
        if (old == s.values.end() || old->second != value) ChangeListener()(key, ValueText(value));
    }
    auto it = s.values.find(key);
    if (it == s.values.end()) {
        it = s.values.emplace(std::string(key), std::move(value)).first;
    } else {
        // Unchanged values are not queued, so a game that sets the same key every
        // frame does not write every frame. Floats compare by bits so that -0 and
        // NaN payloads still reach the disk.
        const Value& old = it->second;
        bool same = old.index() == value.index() &&
                    (value.index() == kFloat ? std::bit_cast<uint32_t>(std::get<float>(old)) ==
                                                   std::bit_cast<uint32_t>(std::get<float>(value))
                                             : old == value);
        if (same) return;
        it->second = std::move(value);
    }
    ++s.revision;
    if (Tracking(s) && s.dirty.find(key) == s.dirty.end()) s.dirty.emplace(it->first);
}

template <class T>
const T* Find(std::string_view key) {
    const ValueMap& values = S().values;
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    Put(key, Value(std::in_place_index<kInt>, value));
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t def) {
    const int32_t* v = Find<int32_t>(key);
    return v ? *v : def;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Put(key, Value(std::in_place_index<kFloat>, value));
}

float PlayerPrefs::GetFloat(std::string_view key, float def) {
    const float* v = Find<float>(key);
    return v ? *v : def;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Put(key, Value(std::in_place_index<kString>, value));
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(def);
}

uint64_t PlayerPrefs::Revision() {
    return S().revision;
}

bool PlayerPrefs::HasKey(std::string_view key) {
    const ValueMap& values = S().values;
    return values.find(key) != values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    State& s = S();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    if (ChangeListener()) ChangeListener()(key, "(deleted)");
    if (Tracking(s) && s.dirty.find(key) == s.dirty.end()) s.dirty.emplace(it->first);
    s.values.erase(it);
    ++s.revision;
}

void PlayerPrefs::DeleteAll() {
    State& s = S();
    s.values.clear();
    ++s.revision;
    s.dirty.clear();
    s.clearAll = Tracking(s);
}

void PlayerPrefs::SetChangeListener(std::function<void(std::string_view key, const std::string& value)> fn) {
    ChangeListener() = std::move(fn);
}

void PlayerPrefs::Save() {
    Commit(S(), false);
}

void PlayerPrefs::CommitFrame() {
    State& s = S();
    if (Pending(s)) Commit(s, false);
}

void PlayerPrefs::Close() {
    State& s = S();
    const bool unsaved = !s.dirty.empty() || s.clearAll;
    if (s.readOnly && unsaved) {
        Debug::LogWarning("PlayerPrefs: the changes of this session were not saved: " + s.path +
                          " is read-only");
    } else if (!Commit(s, false)) {
        // Commit has said so once for the streak; this is the last chance, and
        // what it could not write is gone.
        Debug::LogError("PlayerPrefs: the last changes could not be saved to " + s.path +
                        " and are lost: " + (s.db ? sqlite3_errmsg(s.db) : "no file"));
    }
    CloseFile(s);
    s.values.clear();
    ++s.revision;
    s.dirty.clear();
    s.clearAll = false;
    s.commitFailing = false;
    s.readOnly = false;
    s.notice.clear();
    s.path.clear();
}

const std::string& PlayerPrefs::Path() {
    return S().path;
}

bool PlayerPrefs::ReadOnly() {
    return S().readOnly;
}

const std::string& PlayerPrefs::Notice() {
    return S().notice;
}

void PlayerPrefs::SetFileFaultHook(FileFaultHook hook) {
    const bool on = static_cast<bool>(hook);
    TheSeam().hook = std::move(hook);
    InstallSeam(on);
}

std::string PlayerPrefs::DefaultFolder() {
    auto env = [](const char* name) -> std::string {
        const char* v = std::getenv(name);
        return v ? v : "";
    };
    if (std::string dir = env("CARPARK_DATA_DIR"); !dir.empty()) return dir;
    // XDG asks to ignore a relative XDG_DATA_HOME.
    if (std::string xdg = env("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/')
        return xdg + "/carpark";
    if (std::string home = env("HOME"); !home.empty()) return home + "/.local/share/carpark";
    return {};
}

bool PlayerPrefs::Open(const std::string& folder, Durability durability) {
    Close();
    State& s = S();
    // The store works in memory from here on; the line goes to the log and,
    // through Notice, to the screen.
    auto memoryOnly = [&](const std::string& why) {
        s.notice = "Progress will not be saved: " + why;
        Debug::LogError("PlayerPrefs: " + why +
                        "; preferences are kept in memory only and progress will not be saved");
        return false;
    };
    std::string dir = folder.empty() ? DefaultFolder() : folder;
    if (dir.empty()) return memoryOnly("no data folder (HOME is not set)");
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return memoryOnly("cannot create data folder " + dir + ": " + ec.message());
    std::string path = (fs::path(dir) / kFileName).string();

    struct stat st;
    const int statErr = StatOf(path, st);
    if (statErr != 0 && statErr != ENOENT)
        return memoryOnly("cannot read store " + path + " (" + std::strerror(statErr) +
                          "); it is left as it is");
    bool exists = statErr == 0;
    const bool hadWal = Present(path + "-wal") != 0, hadShm = Present(path + "-shm") != 0;

    std::string why;
    OpenResult result;
    if (exists && S_ISDIR(st.st_mode)) {
        why = "a folder is in its place";
        result = OpenResult::Invalid;
    } else {
        result = TryOpen(s, path, SQLITE_OPEN_READWRITE | (exists ? 0 : SQLITE_OPEN_CREATE), why,
                         durability);
        if (result == OpenResult::Unreadable && exists) {
            // Not writable in some way (the folder, the log files); a connection
            // that only reads may still get the player's progress.
            std::string readWhy;
            OpenResult r = TryOpen(s, path, SQLITE_OPEN_READONLY, readWhy);
            // In a folder that cannot take the log files SQLite reads a WAL
            // store only as immutable, which is safe when no log is left over:
            // then the file holds every commit.
            if (r == OpenResult::Unreadable && Present(path + "-wal") == 0)
                r = TryOpen(s, ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                            readWhy);
            if (r == OpenResult::Ok || r == OpenResult::ReadOnly) {
                result = OpenResult::ReadOnly;
            } else if (r == OpenResult::Invalid) {
                result = r;
                why = readWhy;
            }
        }
    }
    if (result == OpenResult::Invalid) {
        std::string error;
        std::string aside = SetAside(path, error);
        if (aside.empty())
            return memoryOnly("store " + path + " is unusable (" + why +
                              ") and could not be moved aside (" + error + ")");
        Debug::LogWarning("PlayerPrefs: store " + path + " is unusable (" + why +
                          "); moved it to " + aside + " and started with empty preferences");
        exists = false;
        result = TryOpen(s, path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, why, durability);
    }
    if (result == OpenResult::ReadOnly || result == OpenResult::Unreadable) {
        // A connection that could not write may still have made the log files,
        // with the store's own modes: a read-only log would keep the store
        // read-only after its file is writable again. Empty ones go again.
        struct stat wal;
        if (!hadWal && StatOf(path + "-wal", wal, false) == 0 && wal.st_size == 0)
            RemoveFile(path + "-wal");
        if (!hadShm && Present(path + "-wal") == 0) RemoveFile(path + "-shm");
    }
    switch (result) {
        case OpenResult::Ok: s.path = std::move(path); return true;
        case OpenResult::ReadOnly:
            s.readOnly = true;
            s.notice = "Progress will not be saved: " + path + " can be read but not written (" +
                       why + ")";
            Debug::LogWarning("PlayerPrefs: store " + path + " can be read but not written (" +
                              why + "); playing read-only, progress will not be saved");
            s.path = std::move(path);
            return true;
        case OpenResult::Busy:
            return memoryOnly("store " + path + " is in use by another program (" + why +
                              "); it is left as it is");
        default:
            if (!exists) return memoryOnly("cannot create store " + path + " (" + why + ")");
            return memoryOnly("cannot open store " + path + " (" + why + "); it is left as it is");
    }
}

}  // namespace platform
