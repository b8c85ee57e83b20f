#include "platform/prefs/PlayerPrefs.h"

#include <sqlite3.h>

#include <bit>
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
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    std::string path;

    ~State();
};

State& S() {
    static State s;
    return s;
}

bool Pending(const State& s) {
    return s.db != nullptr && (!s.dirty.empty() || s.clearAll);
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

// Why a file could not be used. Busy means another process holds it: the file is
// probably fine, so it is left alone.
enum class OpenResult { Ok, Invalid, Busy };

int32_t PragmaInt(sqlite3* db, const char* sql, int& rc) {
    Statement q;
    rc = sqlite3_prepare_v2(db, sql, -1, &q.stmt, nullptr);
    if (rc != SQLITE_OK) return 0;
    rc = sqlite3_step(q.stmt);
    if (rc != SQLITE_ROW) return 0;
    rc = SQLITE_OK;
    return sqlite3_column_int(q.stmt, 0);
}

OpenResult Fail(sqlite3* db, int rc, std::string& why) {
    why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? OpenResult::Busy
                                                              : OpenResult::Invalid;
}

// Opens `path` into s.db and loads it into s.values; on failure s.db is closed.
OpenResult TryOpen(State& s, const std::string& path, std::string& why) {
    OpenResult result = [&] {
        int rc = sqlite3_open_v2(path.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 nullptr);
        if (rc != SQLITE_OK) return Fail(s.db, rc, why);
        sqlite3_extended_result_codes(s.db, 1);
        sqlite3_busy_timeout(s.db, 500);

        // WAL with synchronous=NORMAL: a commit is one append to the log and no
        // fsync, and a killed process loses nothing that was committed. Only a
        // power cut can roll back the last commits, and even then the file stays
        // consistent.
        {
            Statement q;
            rc = sqlite3_prepare_v2(s.db, "PRAGMA journal_mode=WAL", -1, &q.stmt, nullptr);
            if (rc == SQLITE_OK) rc = sqlite3_step(q.stmt);
            if (rc != SQLITE_ROW) return Fail(s.db, rc, why);
        }
        if (!Exec(s.db, "PRAGMA synchronous=NORMAL")) return Fail(s.db, sqlite3_errcode(s.db), why);

        int32_t appId = PragmaInt(s.db, "PRAGMA application_id", rc);
        if (rc != SQLITE_OK) return Fail(s.db, rc, why);
        int32_t version = PragmaInt(s.db, "PRAGMA user_version", rc);
        if (rc != SQLITE_OK) return Fail(s.db, rc, why);
        int32_t tables = PragmaInt(s.db, "SELECT count(*) FROM sqlite_schema", rc);
        if (rc != SQLITE_OK) return Fail(s.db, rc, why);

        if (appId == 0 && version == 0 && tables == 0) {
            bool ok =
                Exec(s.db, "BEGIN IMMEDIATE") &&
                // No CHECK on the type: it makes every write keep a statement
                // journal, tripling its cost. The load below validates instead.
                Exec(s.db,
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                     "value)") &&
                Exec(s.db, ("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str()) &&
                Exec(s.db, ("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str()) &&
                Exec(s.db, "COMMIT");
            if (!ok) return Fail(s.db, sqlite3_errcode(s.db), why);
        } else if (appId != kApplicationId || version != kSchemaVersion) {
            why = "not a preference store of this version (application id " +
                  std::to_string(appId) + ", schema " + std::to_string(version) + ")";
            return OpenResult::Invalid;
        } else {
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
        }

        Statement q;
        rc = sqlite3_prepare_v2(s.db, "SELECT key, type, value FROM prefs", -1, &q.stmt, nullptr);
        if (rc != SQLITE_OK) return Fail(s.db, rc, why);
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
        s.values.clear();
    }
    return result;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// Moves the store and its write-ahead log out of the way under the first free
// "prefs.db.corrupt-<n>" name. The log must go with it: SQLite would otherwise
// replay the old file's pages into the fresh one. Returns the new name.
std::string SetAside(const std::string& path, std::string& error) {
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path + ".corrupt-" + std::to_string(n);
        if (!Exists(aside) && !Exists(aside + "-wal")) break;
    }
    std::error_code ec;
    if (Exists(path)) fs::rename(path, aside, ec);
    if (!ec && Exists(path + "-wal")) fs::rename(path + "-wal", aside + "-wal", ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    fs::remove(path + "-shm", ec);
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
    if (s.db && s.dirty.find(key) == s.dirty.end()) s.dirty.emplace(it->first);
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

bool PlayerPrefs::HasKey(std::string_view key) {
    const ValueMap& values = S().values;
    return values.find(key) != values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    State& s = S();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    if (ChangeListener()) ChangeListener()(key, "(deleted)");
    if (s.db && s.dirty.find(key) == s.dirty.end()) s.dirty.emplace(it->first);
    s.values.erase(it);
}

void PlayerPrefs::DeleteAll() {
    State& s = S();
    s.values.clear();
    s.dirty.clear();
    s.clearAll = s.db != nullptr;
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
    Commit(s, false);
    CloseFile(s);
    s.values.clear();
    s.dirty.clear();
    s.clearAll = false;
    s.commitFailing = false;
    s.path.clear();
}

const std::string& PlayerPrefs::Path() {
    return S().path;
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

bool PlayerPrefs::Open(const std::string& folder) {
    Close();
    State& s = S();
    std::string dir = folder.empty() ? DefaultFolder() : folder;
    if (dir.empty()) {
        Debug::LogError(
            "PlayerPrefs: no data folder (HOME is not set); preferences are kept in memory only");
        return false;
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        Debug::LogError("PlayerPrefs: cannot create data folder " + dir + ": " + ec.message() +
                        "; preferences are kept in memory only");
        return false;
    }
    std::string path = (fs::path(dir) / kFileName).string();

    std::string why;
    OpenResult result = TryOpen(s, path, why);
    if (result == OpenResult::Invalid) {
        std::string error;
        std::string aside = SetAside(path, error);
        if (aside.empty()) {
            Debug::LogError("PlayerPrefs: store " + path + " is unusable (" + why +
                            ") and could not be moved aside (" + error +
                            "); preferences are kept in memory only");
            return false;
        }
        Debug::LogWarning("PlayerPrefs: store " + path + " is unusable (" + why +
                          "); moved it to " + aside + " and started with empty preferences");
        result = TryOpen(s, path, why);
    }
    if (result != OpenResult::Ok) {
        Debug::LogError("PlayerPrefs: cannot open store " + path + " (" + why +
                        "); preferences are kept in memory only");
        return false;
    }
    s.path = std::move(path);
    return true;
}

}  // namespace platform
