/*
 * Drives the PlayerPrefs store through real files in a temporary folder, from plain round trips to
 * killed writers, damaged files, refused access and the choice of default folder. PlayerPrefs and
 * Debug hold static state shared by the tests in the process, so the fixture closes the store and
 * clears the log before each one. Values set go to memory first and reach the file through
 * CommitFrame or Close; a test proves that by closing, opening again and reading. Debug's entries
 * are checked as closely as the values, since the number of messages is part of the expected
 * behaviour.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <algorithm>
#include <cstdio>
#include <set>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/prefs/PlayerPrefs.h"

namespace fs = std::filesystem;
using platform::Debug;
using platform::PlayerPrefs;

namespace {

// Gives each test an empty folder of its own. UnusableStoreIsSetAsideAndTheGameStartsFresh and
// PermissionFaultsNeverMoveTheStoreAndSaySoOnce also call TearDown and SetUp by hand, to start
// every case of their tables from a new folder, so the pair has to stay repeatable within one
// test.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Close();
        Debug::Clear();
        std::string pattern = (fs::temp_directory_path() / "carpark-prefs-XXXXXX").string();
        // mkdtemp replaces the trailing X characters in place, so it needs a writable buffer, and
        // the final name can be copied to dir only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        store = dir + "/prefs.db";
    }
    // The store is closed before its folder goes, and the error_code overload keeps a failed
    // removal from throwing. A file fault hook is not reset here: a test that installs one clears
    // it itself.
    void TearDown() override {
        PlayerPrefs::Close();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Close drops the values held in memory, so whatever is read after this call was loaded from
    // the file. Changes not yet committed are written by that Close, which lets tests use this
    // without calling CommitFrame first.
    void Reopen() {
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(dir));
    }
    // The stream is a temporary that is destroyed at the end of the statement, so the bytes are
    // flushed and the file is closed before the caller goes on to open it.
    static void WriteFile(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    // A file that is missing or can't be opened gives an empty string rather than an error, so
    // callers that must tell the two apart check for existence first.
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string dir;
    // The path that PlayerPrefs is expected to use inside dir, and to report through Path() once
    // open.
    std::string store;
};

// Without an Open there is no file behind the store, so CommitFrame and Save have nothing to write
// to and must stay silent about it. The last two lines pin down that Close forgets the in-memory
// values; the fixture relies on this to keep one test's keys out of the next.
TEST_F(PlayerPrefsTest, WorksInMemoryBeforeOpenAndLogsNothing) {
    PlayerPrefs::SetInt("Coins", 5000);
    PlayerPrefs::SetString("name", "x");
    PlayerPrefs::CommitFrame();
    PlayerPrefs::Save();
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 5000);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "x");
    EXPECT_EQ(PlayerPrefs::Path(), "");
    EXPECT_TRUE(Debug::Entries().empty());
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
}

TEST_F(PlayerPrefsTest, ValuesWrittenInOneRunAreReadInTheNext) {
    using Stored = std::variant<int32_t, float, std::string>;
    // The edges of each type: both int32 limits, a float with no exact binary form, very small and
    // very large floats, an empty string and an empty key. The key and value with a NUL inside are
    // built with explicit lengths (7 and 3), because the plain constructor would stop at the NUL
    // and the test would no longer cover it.
    const std::vector<std::pair<std::string, Stored>> values = {
        {"Coins", int32_t{5000}},
        {"min", std::numeric_limits<int32_t>::min()},
        {"max", std::numeric_limits<int32_t>::max()},
        {"Volume", 0.1f},
        {"tiny", -1.0e-30f},
        {"huge", 3.4e38f},
        {"Selected_Vehicle_", std::string("")},
        {"greeting", std::string("h\xc3\xa9llo, \"world\"\n")},
        {std::string("nul\0key", 7), std::string("a\0b", 3)},
        {"", int32_t{7}},
    };
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::Path(), store);
    for (const auto& [key, value] : values) {
        // get_if gives null for the alternatives a variant doesn't hold, so exactly one of these
        // three setters runs for each entry.
        if (auto i = std::get_if<int32_t>(&value)) PlayerPrefs::SetInt(key, *i);
        if (auto f = std::get_if<float>(&value)) PlayerPrefs::SetFloat(key, *f);
        if (auto s = std::get_if<std::string>(&value)) PlayerPrefs::SetString(key, *s);
    }
    // Keys removed in a later frame, a key that changes type, and writes that are
    // still pending when the store closes.
    PlayerPrefs::SetInt("gone", 1);
    PlayerPrefs::SetInt("retyped", 1);
    PlayerPrefs::CommitFrame();
    PlayerPrefs::DeleteKey("gone");
    PlayerPrefs::SetString("retyped", "now text");
    PlayerPrefs::SetInt("late", 9);

    Reopen();
    for (const auto& [key, value] : values) {
        SCOPED_TRACE(key);
        // HasKey is checked apart from the value, and the defaults below (-1 and "?") differ from
        // every stored value, so a lost key can't pass as a stored one. Floats are compared
        // exactly: 0.1f has to come back as the same float, not merely a close one.
        EXPECT_TRUE(PlayerPrefs::HasKey(key));
        if (auto i = std::get_if<int32_t>(&value)) {
            EXPECT_EQ(PlayerPrefs::GetInt(key, -1), *i);
        } else if (auto f = std::get_if<float>(&value)) {
            EXPECT_EQ(PlayerPrefs::GetFloat(key, -1), *f);
        } else {
            EXPECT_EQ(PlayerPrefs::GetString(key, "?"), std::get<std::string>(value));
        }
    }
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    // The text must have replaced the integer 1 that an earlier frame committed under this key; a
    // leftover integer would be returned here instead of the default.
    EXPECT_EQ(PlayerPrefs::GetInt("retyped", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("retyped"), "now text");
    EXPECT_EQ(PlayerPrefs::GetInt("late"), 9);

    // DeleteAll reaches the disk too, and a write after it in the same frame stays.
    PlayerPrefs::DeleteAll();
    // Order matters within the frame: this write comes after DeleteAll and must survive, while
    // "Coins" and "late", which are already in the file, must go.
    PlayerPrefs::SetInt("after", 2);
    PlayerPrefs::CommitFrame();
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
    EXPECT_FALSE(PlayerPrefs::HasKey("late"));
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 2);
    EXPECT_TRUE(Debug::Entries().empty());
}

TEST_F(PlayerPrefsTest, RevisionMovesWithEveryChangeOfAValueAndOnlyThen) {
    // A reader that polls a key each frame skips it while the revision stands:
    // every way a value can change must move it, and a write of the same value
    // may leave it.
    PlayerPrefs::SetInt("kept", 1);
    PlayerPrefs::SetFloat("volume", 0.5f);
    PlayerPrefs::CommitFrame();
    // The steps run in this order and build on each other: "delete" removes the key that "new key"
    // added, and the write after "delete all" leaves one value for the close and load at the end
    // to bring back.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"new key", [] { PlayerPrefs::SetInt("added", 1); }},
        {"new int", [] { PlayerPrefs::SetInt("kept", 2); }},
        {"new type", [] { PlayerPrefs::SetString("kept", "2"); }},
        {"float -0", [] { PlayerPrefs::SetFloat("volume", -0.0f); }},
        {"delete", [] { PlayerPrefs::DeleteKey("added"); }},
        {"delete all", [] { PlayerPrefs::DeleteAll(); }},
        {"write for the reload", [] { PlayerPrefs::SetInt("kept", 3); }},
        {"close", [] { PlayerPrefs::Close(); }},
        {"open and load", [this] { ASSERT_TRUE(PlayerPrefs::Open(dir)); }},
    };
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        // The revision is read right before the change and compared right after it. The commit for
        // the reload step comes later still, so it is the SetInt itself that has to move the
        // number, not the writing to disk.
        const uint64_t before = PlayerPrefs::Revision();
        change();
        EXPECT_NE(PlayerPrefs::Revision(), before);
        if (what == "write for the reload") PlayerPrefs::CommitFrame();
    }
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 3);
    const uint64_t now = PlayerPrefs::Revision();
    // Neither call changes anything: "kept" was loaded as 3, and "missing" isn't there to delete.
    // A reader polling on the revision would otherwise do its work again for nothing.
    PlayerPrefs::SetInt("kept", 3);
    PlayerPrefs::DeleteKey("missing");
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 3);
    EXPECT_EQ(PlayerPrefs::Revision(), now);
}

// A value is never converted between types. The integer 3 doesn't read as 3.0f, 2.5f isn't cut to
// 2, and the text "4" isn't parsed to 4; each gives the caller's default, just as an absent key
// does.
TEST_F(PlayerPrefsTest, KeyOfAnotherTypeReadsAsTheDefault) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::SetInt("i", 3);
    PlayerPrefs::SetFloat("f", 2.5f);
    PlayerPrefs::SetString("s", "4");
    // Once from memory, once from the reopened file (the type tag is stored).
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "memory" : "reopened");
        EXPECT_EQ(PlayerPrefs::GetFloat("i", -1.0f), -1.0f);
        EXPECT_EQ(PlayerPrefs::GetString("i", "def"), "def");
        EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
        EXPECT_EQ(PlayerPrefs::GetString("f", "def"), "def");
        EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);
        EXPECT_EQ(PlayerPrefs::GetFloat("s", -1.0f), -1.0f);
        EXPECT_EQ(PlayerPrefs::GetInt("missing", 42), 42);
        EXPECT_EQ(PlayerPrefs::GetInt("i"), 3);
        EXPECT_TRUE(PlayerPrefs::HasKey("s"));
        // Ends the first pass by writing the pending values and loading them again, so the second
        // pass makes the same checks on what came from the file.
        Reopen();
    }
}

// A throw-away store (--fresh) skips waiting for the disk, which only a power
// cut would show: a killed process loses no more than with the durable one.
TEST_F(PlayerPrefsTest, KilledWriterLosesAtMostTheFrameInProgress) {
    using Durability = PlayerPrefs::Durability;
    for (Durability durability : {Durability::Durable, Durability::ThrowAway}) {
        SCOPED_TRACE(durability == Durability::Durable ? "durable" : "throw-away");
        fs::remove_all(dir);
        fs::create_directories(dir);
        constexpr int kKeys = 200;
        // The last frame found in the store after the previous kill. It starts again at 0 for each
        // durability because the folder has just been emptied.
        int32_t lastSeen = 0;
        // Several kills at different moments; each writer carries on from the store.
        for (int round = 0; round < 4; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            int fds[2];
            ASSERT_EQ(pipe(fds), 0);
            // The store is closed at this point in every round, so the child opens its own SQLite
            // connection instead of inheriting one; SQLite connections must not be carried across
            // a fork.
            pid_t pid = fork();
            ASSERT_GE(pid, 0);
            // The child never returns to the test. It leaves by _exit, which skips exit handlers
            // and the flushing of stdio buffers copied from the parent, and codes 2 and 3 tell a
            // failed open from a failed report.
            if (pid == 0) {
                close(fds[0]);
                if (!PlayerPrefs::Open(dir, durability)) _exit(2);
                int32_t frame = PlayerPrefs::GetInt("n");
                for (;;) {
                    // Every key of a frame gets the frame's own number, so a frame that was only
                    // partly saved would show up as two different numbers in the store.
                    ++frame;
                    PlayerPrefs::SetInt("n", frame);
                    for (int k = 0; k < kKeys; ++k) PlayerPrefs::SetInt("k" + std::to_string(k), frame);
                    PlayerPrefs::SetFloat("f", static_cast<float>(frame));
                    PlayerPrefs::SetString("s", std::to_string(frame));
                    PlayerPrefs::CommitFrame();
                    // Only now is the frame known to be committed.
                    if (write(fds[1], &frame, sizeof frame) != sizeof frame) _exit(3);
                }
            }
            // The parent has to give up its copy of the write end. Otherwise the pipe would never
            // reach end of file after the child dies, and the draining loop below would block for
            // good.
            close(fds[1]);
            int32_t reported = lastSeen;
            int32_t got = 0;
            // Waits for 30, 47, 64 and 81 new frames in rounds 0 to 3, then sleeps 0, 700, 1400 or
            // 2100 microseconds, so the kills land at different points of a frame.
            while (reported < lastSeen + 30 + 17 * round &&
                   read(fds[0], &got, sizeof got) == sizeof got)
                reported = got;
            usleep(static_cast<useconds_t>(round * 700));
            kill(pid, SIGKILL);
            int status = 0;
            // Once the child is reaped it can neither commit nor report any more. Frames it
            // reported between the last read and the kill are still in the pipe, and the loop
            // below collects them before the store is judged.
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited with " << WEXITSTATUS(status);
            while (read(fds[0], &got, sizeof got) == sizeof got) reported = got;
            close(fds[0]);

            Debug::Clear();
            ASSERT_TRUE(PlayerPrefs::Open(dir, durability));
            EXPECT_TRUE(Debug::Entries().empty()) << Debug::Entries().front().message;
            int32_t n = PlayerPrefs::GetInt("n", -1);
            // The writer commits first and reports second. With 30 as the last report, a kill
            // before the next commit leaves 30, and one between commit and report leaves 31. Less
            // than 30 means a committed frame was lost; more than 31 can't happen, since frame 32
            // starts only after 31 was reported.
            EXPECT_GE(n, reported);
            EXPECT_LE(n, reported + 1);
            for (int k = 0; k < kKeys; ++k)
                ASSERT_EQ(PlayerPrefs::GetInt("k" + std::to_string(k), -1), n) << k;
            EXPECT_EQ(PlayerPrefs::GetFloat("f"), static_cast<float>(n));
            EXPECT_EQ(PlayerPrefs::GetString("s"), std::to_string(n));
            PlayerPrefs::Close();
            lastSeen = n;
        }
        // A kill must not make the next Open take the store for a damaged one and set it aside
        // under a "corrupt" name.
        for (const auto& entry : fs::directory_iterator(dir))
            EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos)
                << entry.path();
    }
}

// A writer killed at random moments, hundreds of times: after each kill the
// file passes SQLite's integrity check, opens without a word, has every frame
// that was reported committed, and holds each frame's keys all or none.
TEST_F(PlayerPrefsTest, RandomKillsNeverCorruptTheStoreOrSplitAFrame) {
    constexpr int kKills = 200;
    constexpr int kKeys = 6;     // written by every frame under its own names
    constexpr int kWindow = 30;  // frame n deletes the keys of frame n - kWindow
    // Names look like "f12/3". As each frame has names of its own, frames can be counted one by
    // one afterwards, which keys overwritten by every frame wouldn't allow.
    auto key = [](int32_t frame, int k) {
        return "f" + std::to_string(frame) + "/" + std::to_string(k);
    };
    // The fixed seed repeats the same series of pauses in each run, though where a kill lands
    // within a frame still depends on scheduling.
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> pause(0, 3000);  // microseconds
    int kills = 0;
    int32_t committed = 0;
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            if (!PlayerPrefs::Open(dir)) _exit(2);
            int32_t frame = PlayerPrefs::GetInt("last");
            for (;;) {
                ++frame;
                for (int k = 0; k < kKeys; ++k) PlayerPrefs::SetInt(key(frame, k), frame);
                // The seventh key of the frame is text of 0 to 96 characters, so the size of what
                // a frame writes keeps changing. The loop below runs to k == kKeys inclusive to
                // delete this key of the old frame as well.
                PlayerPrefs::SetString(key(frame, kKeys), std::string(static_cast<size_t>(frame % 97), 's'));
                for (int k = 0; k <= kKeys; ++k) PlayerPrefs::DeleteKey(key(frame - kWindow, k));
                PlayerPrefs::SetInt("last", frame);
                PlayerPrefs::CommitFrame();
                if (write(fds[1], &frame, sizeof frame) != sizeof frame) _exit(3);
            }
        }
        close(fds[1]);
        // The read below blocks until this round's writer has committed a frame, so each kill hits
        // a writer that is past opening the store. If the writer ended early the read finds end of
        // file, and the check on its status reports that.
        int32_t reported = committed, got = 0;
        // Running its frames (the first one committed), then a random moment.
        if (read(fds[0], &got, sizeof got) == sizeof got) reported = got;
        usleep(static_cast<useconds_t>(pause(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited with " << WEXITSTATUS(status);
        ++kills;
        while (read(fds[0], &got, sizeof got) == sizeof got) reported = got;
        close(fds[0]);

        // SQLite looks at the file on its own before PlayerPrefs does, so damage can't be hidden
        // by the store being set aside and replaced. An intact database gives the single row "ok";
        // rows describing problems are appended to the verdict, and a failed query leaves it
        // empty, so both fail the comparison.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
        std::string verdict;
        sqlite3_exec(
            db, "PRAGMA integrity_check",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) += values[0] ? values[0] : "?";
                return 0;
            },
            &verdict, nullptr);
        sqlite3_close(db);
        ASSERT_EQ(verdict, "ok");

        Debug::Clear();
        ASSERT_TRUE(PlayerPrefs::Open(dir));
        ASSERT_TRUE(Debug::Entries().empty()) << Debug::Entries().front().message;
        const int32_t last = PlayerPrefs::GetInt("last", -1);
        ASSERT_GE(last, reported);
        ASSERT_LE(last, reported + 1);
        // With last at 100, frames 71 to 100 must have all seven keys. The loop starts at 68 to
        // see that 68, 69 and 70 were deleted completely, and ends at 101 to see that nothing of
        // the interrupted frame got in. Any count other than 0 or 7 is a split frame.
        for (int32_t frame = std::max(1, last - kWindow - 2); frame <= last + 1; ++frame) {
            int present = 0;
            for (int k = 0; k <= kKeys; ++k) present += PlayerPrefs::HasKey(key(frame, k));
            const bool kept = frame > last - kWindow && frame <= last;
            ASSERT_EQ(present, kept ? kKeys + 1 : 0) << "frame " << frame << " of " << last;
            if (kept) {
                ASSERT_EQ(PlayerPrefs::GetInt(key(frame, 0)), frame);
            }
        }
        PlayerPrefs::Close();
        committed = last;
    }
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos);
    std::printf("%d kills over %d committed frames: store intact, no frame lost or split\n", kills,
                committed);
}

// A store with enough rows to span many pages, closed cleanly.
void WriteBigStore(const std::string& folder) {
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(folder));
    for (int i = 0; i < 2000; ++i)
        PlayerPrefs::SetString("key" + std::to_string(i), std::string(40, 'v'));
    PlayerPrefs::Close();
}

TEST_F(PlayerPrefsTest, UnusableStoreIsSetAsideAndTheGameStartsFresh) {
    // One way for the store to be unusable. make is a plain function pointer, so its lambdas
    // capture nothing and get the current folder and store path as arguments, as both change with
    // every case.
    struct Case {
        const char* name;
        void (*make)(const std::string& dir, const std::string& store);
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const std::string&, const std::string& store) {
             WriteFile(store, std::string(5000, '#'));
         }},
        {"truncated header",
         [](const std::string&, const std::string& store) { WriteFile(store, "SQLite format 3"); }},
        // With pages still in its write-ahead log, which must not reach the fresh store.
        {"another program's database",
         [](const std::string& d, const std::string& store) {
             std::string other = d + "/other.db";
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
             EXPECT_EQ(sqlite3_exec(db,
                                    "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                                    "CREATE TABLE scores(a, b); INSERT INTO scores VALUES(1, 2);",
                                    nullptr, nullptr, nullptr),
                       SQLITE_OK);
             // Both files are copied while the connection is still open. Closing the last
             // connection would move the log's pages into the database and delete the log, and the
             // case would lose what it is meant to test.
             fs::copy_file(other, store);
             fs::copy_file(other + "-wal", store + "-wal");
             sqlite3_close(db);
         }},
        {"another program's database, not in WAL mode",
         [](const std::string&, const std::string& store) {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
             EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE scores(a, b); INSERT INTO scores VALUES(1, 2);",
                                    nullptr, nullptr, nullptr),
                       SQLITE_OK);
             sqlite3_close(db);
         }},
        {"damaged pages",
         [](const std::string& d, const std::string& store) {
             WriteBigStore(d);
             std::fstream f(store, std::ios::binary | std::ios::in | std::ios::out);
             // Overwrites 16,384 bytes from offset 12,288 on and leaves the beginning as it was,
             // so the file still starts like a valid SQLite database and the damage lies further
             // in. Opening for both input and output keeps the existing content.
             f.seekp(4096 * 3);
             std::string junk(4096 * 4, '\xA5');
             f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
         }},
        {"directory in the way",
         [](const std::string&, const std::string& store) { fs::create_directory(store); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // An earlier set-aside copy must survive.
        WriteFile(store + ".corrupt-1", "older");
        // The preparation may open the store or log something itself, so the store is closed and
        // the log cleared before the counted Open. The contents are recorded after that, as the
        // state that the set-aside copy has to match.
        c.make(dir, store);
        PlayerPrefs::Close();
        Debug::Clear();
        const bool isFile = fs::is_regular_file(store);
        const std::string before = isFile ? ReadFile(store) : "";
        const std::string walBefore = fs::exists(store + "-wal") ? ReadFile(store + "-wal") : "";

        ASSERT_TRUE(PlayerPrefs::Open(dir));
        ASSERT_EQ(Debug::Entries().size(), 1u);
        // The suffix is 2 because ".corrupt-1" is already taken by the older copy, which must
        // neither be overwritten nor renamed.
        EXPECT_NE(Debug::Entries()[0].message.find("moved it to " + store + ".corrupt-2"),
                  std::string::npos)
            << Debug::Entries()[0].message;
        EXPECT_TRUE(fs::exists(store + ".corrupt-2"));
        // Set aside as it was, log included.
        if (isFile) {
            EXPECT_TRUE(ReadFile(store + ".corrupt-2") == before);
            EXPECT_TRUE((fs::exists(store + ".corrupt-2-wal") ? ReadFile(store + ".corrupt-2-wal")
                                                               : "") == walBefore);
        }
        std::ifstream older(store + ".corrupt-1");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(older), {}), "older");
        EXPECT_FALSE(PlayerPrefs::HasKey("key0"));

        // The replacement has to be a working store: it takes a value, and the next Open loads it
        // without a message, so nothing is set aside a second time.
        PlayerPrefs::SetInt("Coins", 77);
        Debug::Clear();
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 77);
        EXPECT_TRUE(Debug::Entries().empty());
    }
}

// Permission faults, each made twice: through the store's fault seam (which
// works as root, as CI runs) and, when not root, with real permissions. A file
// that is not proven bad is never moved or rewritten; one that can be read is
// played read-only; the player is told that progress will not be saved.
TEST_F(PlayerPrefsTest, PermissionFaultsNeverMoveTheStoreAndSaySoOnce) {
    using Op = PlayerPrefs::FileOp;
    struct Case {
        const char* name;
        // The hook that simulates the fault for folder `d`.
        std::function<int(Op, const std::string&)> (*seam)(const std::string& d);
        // The same with permissions: what to chmod and to which mode.
        bool folder;
        fs::perms mode;
        bool readable;  // the saved coins are still loaded
    };
    // Comparing with the slash included keeps sibling folders out: for folder "/tmp/a", the path
    // "/tmp/a/prefs.db" is inside but "/tmp/ab" is not. The folder itself doesn't count either.
    auto inside = [](const std::string& d, const std::string& p) {
        return p.size() > d.size() && p.compare(0, d.size() + 1, d + "/") == 0;
    };
    // The seam lambdas are turned into plain function pointers and so can't capture a local
    // variable; a static one can be used without capturing.
    static decltype(inside) in = inside;
    const Case cases[] = {
        {"read-only folder",
         [](const std::string& d) -> std::function<int(Op, const std::string&)> {
             // The hook answers with an errno value to make the operation fail, or 0 to let it go
             // ahead. It holds its own copy of the folder path, since it is called long after this
             // function has returned.
             return [d](Op op, const std::string& p) {
                 return (op == Op::Create || op == Op::Remove) && in(d, p) ? EACCES : 0;
             };
         },
         true, fs::perms::owner_read | fs::perms::owner_exec, true},
        {"read-only file",
         [](const std::string& d) -> std::function<int(Op, const std::string&)> {
             return [d](Op op, const std::string& p) {
                 return op == Op::Write && p == d + "/prefs.db" ? EACCES : 0;
             };
         },
         false, fs::perms::owner_read, true},
        {"unreadable file",
         [](const std::string& d) -> std::function<int(Op, const std::string&)> {
             return [d](Op op, const std::string& p) {
                 return (op == Op::Read || op == Op::Write) && p == d + "/prefs.db" ? EACCES : 0;
             };
         },
         false, fs::perms::none, false},
        {"unreadable folder",
         [](const std::string& d) -> std::function<int(Op, const std::string&)> {
             return [d](Op, const std::string& p) { return in(d, p) ? EACCES : 0; };
         },
         true, fs::perms::none, false},
    };
    const bool root = geteuid() == 0;
    for (const Case& c : cases) {
        for (const bool real : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (real ? ", with permissions" : ", through the seam"));
            if (real && root) continue;  // root reads and writes anything
            TearDown();
            SetUp();
            ASSERT_TRUE(PlayerPrefs::Open(dir));
            PlayerPrefs::SetInt("Coins", 500);
            PlayerPrefs::Close();
            const std::string before = ReadFile(store);
            // Names of the files present before the fault, so that the checks can show that none
            // was moved or deleted.
            std::set<std::string> files;
            for (const auto& e : fs::directory_iterator(dir)) files.insert(e.path().filename());
            Debug::Clear();

            const std::string target = c.folder ? dir : store;
            const fs::perms saved = fs::status(target).permissions();
            if (real)
                fs::permissions(target, c.mode);
            else
                PlayerPrefs::SetFileFaultHook(c.seam(dir));
            // Results are gathered in locals and checked only after the fault is lifted. A failing
            // ASSERT returns at once and would otherwise leave the hook or the changed permissions
            // in place, and the folder has to be readable again for the file checks.
            const bool opened = PlayerPrefs::Open(dir);
            PlayerPrefs::SetInt("Coins", 900);
            PlayerPrefs::CommitFrame();
            const std::vector<platform::LogEntry> atOpen = Debug::Entries();
            Debug::Clear();
            const std::string notice = PlayerPrefs::Notice();
            const bool readOnly = PlayerPrefs::ReadOnly();
            PlayerPrefs::Close();
            const std::vector<platform::LogEntry> atClose = Debug::Entries();
            PlayerPrefs::SetFileFaultHook(nullptr);
            if (real) fs::permissions(target, saved);

            // A store that can be read opens in read-only mode; one that can't makes Open return
            // false, and ReadOnly is false as well. In both cases the open, the write and the
            // commit together log one message.
            EXPECT_EQ(opened, c.readable);
            EXPECT_EQ(readOnly, c.readable);
            ASSERT_EQ(atOpen.size(), 1u);
            EXPECT_NE(atOpen[0].message.find("will not be saved"), std::string::npos)
                << atOpen[0].message;
            EXPECT_EQ(atOpen[0].message.find("moved"), std::string::npos) << atOpen[0].message;
            EXPECT_EQ(notice.rfind("Progress will not be saved: ", 0), 0u) << notice;
            if (c.readable) {
                // The loss at quit is told too.
                ASSERT_EQ(atClose.size(), 1u);
                EXPECT_NE(atClose[0].message.find("not saved"), std::string::npos)
                    << atClose[0].message;
            } else {
                EXPECT_TRUE(atClose.empty());
            }
            EXPECT_TRUE(ReadFile(store) == before);
            for (const std::string& f : files) EXPECT_TRUE(fs::exists(dir + "/" + f)) << f;
            for (const auto& e : fs::directory_iterator(dir))
                EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos);

            // Once the fault is gone the coins saved before it are there.
            ASSERT_TRUE(PlayerPrefs::Open(dir));
            EXPECT_FALSE(PlayerPrefs::ReadOnly());
            // 500 rather than 900: the value set during the fault lived only in memory and must
            // not appear in a later session.
            EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 500);
            EXPECT_EQ(PlayerPrefs::Notice(), "");
            PlayerPrefs::Close();
        }
    }
}

// In read-only play the saved values are read as usual, writes stay in memory
// for the session, and nothing reaches the file.
TEST_F(PlayerPrefsTest, ReadOnlyStorePlaysFromMemory) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::SetInt("Coins", 500);
    PlayerPrefs::SetString("name", "car");
    PlayerPrefs::Close();
    // Refuses only writing to the store file itself, so reading it and working with other files in
    // the folder go on as usual.
    PlayerPrefs::SetFileFaultHook([this](PlayerPrefs::FileOp op, const std::string& p) {
        return op == PlayerPrefs::FileOp::Write && p == store ? EROFS : 0;
    });
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::Path(), store);
    EXPECT_NE(PlayerPrefs::Notice().find(store), std::string::npos);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "car");
    PlayerPrefs::SetInt("Coins", 700);
    PlayerPrefs::DeleteKey("name");
    PlayerPrefs::Save();
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 700);
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
    Debug::Clear();
    PlayerPrefs::Close();
    // Close reports the changed coins and the deleted name in a single message, not one for each
    // key.
    EXPECT_EQ(Debug::Entries().size(), 1u);
    PlayerPrefs::SetFileFaultHook(nullptr);
    // Unchanged, nothing to report.
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 500);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "car");
}

// A save that starts failing after the store opened keeps retrying quietly,
// but what is still unsaved at quit is reported as lost.
TEST_F(PlayerPrefsTest, ChangesLostAtQuitAreReported) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::SetInt("Coins", 1);
    // Coins is committed before the trigger exists, so its row is already there: the trigger fires
    // on updates of existing rows, not on inserts.
    PlayerPrefs::CommitFrame();
    // Another program makes the table refuse every write.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "CREATE TRIGGER no_update BEFORE UPDATE ON prefs "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    Debug::Clear();
    for (int frame = 0; frame < 3; ++frame) {
        PlayerPrefs::SetInt("Coins", 2 + frame);
        PlayerPrefs::CommitFrame();
    }
    // Three failed commits in a row log one message between them. Close then adds the second,
    // because the last value, 4, never reached the file.
    EXPECT_EQ(Debug::Entries().size(), 1u);
    PlayerPrefs::Close();
    ASSERT_EQ(Debug::Entries().size(), 2u);
    EXPECT_NE(Debug::Entries()[1].message.find("are lost"), std::string::npos)
        << Debug::Entries()[1].message;
}

TEST_F(PlayerPrefsTest, DefaultFolderFollowsSettingThenXdgThenHome) {
    struct Env {
        const char* name;
        // An empty optional means the variable was not set, which differs from set but empty; the
        // loop at the end uses this to choose between setenv and unsetenv.
        std::optional<std::string> saved;
    };
    std::vector<Env> env = {{"CARPARK_DATA_DIR", {}}, {"XDG_DATA_HOME", {}}, {"HOME", {}}};
    for (Env& e : env)
        if (const char* v = std::getenv(e.name)) e.saved = v;

    // nullptr stands for an unset variable. The paths are relative to the test's folder, so the
    // real home directory isn't touched. The folder from the setting is used as it is, while
    // "carpark" is added below the XDG and home ones.
    struct Case {
        const char* dataDir;
        const char* xdg;
        std::string expected;
    };
    const Case cases[] = {
        {"/set/by/setting", "/xdg", "/set/by/setting"},
        {nullptr, "/xdg", "/xdg/carpark"},
        {nullptr, "relative/xdg", "/home/.local/share/carpark"},
        {nullptr, nullptr, "/home/.local/share/carpark"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        auto put = [&](const char* name, const char* value) {
            if (value)
                setenv(name, (dir + value).c_str(), 1);
            else
                unsetenv(name);
        };
        put("CARPARK_DATA_DIR", c.dataDir);
        put("XDG_DATA_HOME", c.xdg);
        put("HOME", "/home");
        // put places dir in front of the value, which would make it absolute, so the relative one
        // is set again as written. Such a value must be ignored in favour of HOME.
        if (c.xdg && c.xdg[0] != '/') setenv("XDG_DATA_HOME", c.xdg, 1);
        ASSERT_TRUE(PlayerPrefs::Open(""));
        EXPECT_EQ(PlayerPrefs::Path(), dir + c.expected + "/prefs.db");
        // Open creates the missing folders on the way and the file itself, even though nothing has
        // been written yet.
        EXPECT_TRUE(fs::is_regular_file(dir + c.expected + "/prefs.db"));
        PlayerPrefs::Close();
    }
    // The environment belongs to the whole process, so the earlier values are put back for the
    // tests that run after this one.
    for (const Env& e : env) {
        if (e.saved)
            setenv(e.name, e.saved->c_str(), 1);
        else
            unsetenv(e.name);
    }
}

}  // namespace
