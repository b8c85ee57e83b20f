/*
 * Checks the simulated device: a static DeviceProfile that options fill in and that SystemInfo,
 * Application and the Android bridge read back, plus an analytics log. As this state is static,
 * the fixture resets it before and after each test. Analytics events go to memory and, once Open
 * has been called, also to a file with one JSON object per line. File tests write inside a
 * temporary folder that is made for each test and removed afterwards.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/device/Analytics.h"
#include "platform/device/AndroidBridge.h"
#include "platform/device/Application.h"
#include "platform/device/DeviceProfile.h"
#include "platform/device/SystemInfo.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        DeviceProfile::Reset();
        Application::Reset();
        Analytics::Reset();
        Debug::Clear();
        // mkdtemp replaces the XXXXXX in the string's own buffer, so `pattern` must be a writable
        // string and `dir` can be taken from it only after the call.
        std::string pattern = (fs::temp_directory_path() / "carpark-device-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    // Analytics is reset before the folder is removed, since tests may end with the log still open
    // inside it. The error_code overload keeps a failed removal from throwing.
    void TearDown() override {
        Analytics::Reset();
        DeviceProfile::Reset();
        Application::Reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // json::parse throws on a blank or partial line, so this also checks that each line is one
    // complete JSON value. A missing file gives an empty vector.
    static std::vector<nlohmann::json> ReadLines(const fs::path& path) {
        std::vector<nlohmann::json> out;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }

    fs::path dir;
};

TEST_F(DeviceTest, OptionsSetTheProfileAndRejectBadValues) {
    // Option names work with or without the leading dashes, and offline accepts an empty value
    // because it acts as a flag.
    EXPECT_TRUE(DeviceProfile::ApplyOption("--memory", "1024"));
    EXPECT_TRUE(DeviceProfile::ApplyOption("api", "27"));
    EXPECT_TRUE(DeviceProfile::ApplyOption("--screen", "799x1280"));
    EXPECT_TRUE(DeviceProfile::ApplyOption("--offline", ""));
    EXPECT_TRUE(DeviceProfile::ApplyOption("--platform", "linux"));
    EXPECT_EQ(SystemInfo::systemMemorySize(), 1024);
    EXPECT_EQ(DeviceProfile::androidApiLevel, 27);
    EXPECT_EQ(DeviceProfile::screenWidth, 799);
    EXPECT_EQ(DeviceProfile::screenHeight, 1280);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
    EXPECT_FALSE(Application::isMobilePlatform());

    // Covers non-numbers, zero, negative values, trailing characters as in 12x, a size with one
    // part missing or zero, unknown words and an unknown option.
    const std::pair<const char*, const char*> bad[] = {
        {"memory", "lots"},   {"memory", "0"},     {"memory", "12x"}, {"api", "-1"},
        {"screen", "1280"},   {"screen", "0x720"}, {"network", "5g"}, {"platform", "amiga"},
        {"offline", "maybe"}, {"colour", "red"},
    };
    for (auto [name, value] : bad)
        EXPECT_FALSE(DeviceProfile::ApplyOption(name, value)) << name << " " << value;
    // A refused option must leave the profile as it was, so the values set at the top are still
    // there.
    EXPECT_EQ(DeviceProfile::systemMemorySize, 1024);
    EXPECT_EQ(DeviceProfile::screenWidth, 799);
    EXPECT_EQ(DeviceProfile::platform, RuntimePlatform::LinuxPlayer);
}

TEST_F(DeviceTest, ApplyArgsConsumesKnownOptionsAndKeepsTheRest) {
    // Mixes the forms --name=value, --name value and a bare flag. --offline must not swallow
    // level.json as its value, while the unknown --scene stays in the result together with menu.
    std::vector<std::string> rest =
        DeviceProfile::ApplyArgs({"--scene", "menu", "--memory=2000", "--network", "carrier",
                                  "--offline", "level.json", "--api"});
    EXPECT_EQ(rest, (std::vector<std::string>{"--scene", "menu", "level.json"}));
    EXPECT_EQ(DeviceProfile::systemMemorySize, 2000);
    // --offline after --network wins, in command-line order.
    EXPECT_EQ(DeviceProfile::internetReachability, NetworkReachability::NotReachable);
    // The last --api has nothing after it: it is reported and dropped, and does not appear among
    // the remaining arguments.
    EXPECT_TRUE(Debug::Contains("--api needs a value"));
}

TEST_F(DeviceTest, AndroidBridgeReadsTheApiLevelOrThrows) {
    DeviceProfile::androidApiLevel = 27;
    AndroidJavaClass version("android.os.Build$VERSION");
    EXPECT_EQ(version.GetStatic<int>("SDK_INT"), 27);

    // Both the class and the field name must match: first a wrong field on the right class, then
    // the right field on a wrong class.
    EXPECT_THROW(version.GetStatic<int>("RELEASE_CODE"), std::runtime_error);
    EXPECT_THROW(AndroidJavaClass("android.os.Build").GetStatic<int>("SDK_INT"),
                 std::runtime_error);
    // The same `version` object worked a moment ago, so GetStatic must consult the profile on each
    // call and not when the object is built.
    DeviceProfile::androidBridgeThrows = true;
    EXPECT_THROW(version.GetStatic<int>("SDK_INT"), std::runtime_error);
    // Cleared again so that the last throw can come only from the platform no longer being
    // Android.
    DeviceProfile::androidBridgeThrows = false;
    DeviceProfile::platform = RuntimePlatform::WindowsPlayer;
    EXPECT_THROW(version.GetStatic<int>("SDK_INT"), std::runtime_error);
}

TEST_F(DeviceTest, QuitAndOpenUrlAreRecordedAndLinksReachTheHandler) {
    EXPECT_FALSE(Application::isQuitRequested());
    // Opened before a handler exists, so this link is recorded but never delivered, not even once
    // the handler is set.
    Application::OpenURL("https://example.com/privacy");
    std::vector<std::string> opened;
    // The lambda holds a reference to the local `opened`, so it must be removed before that vector
    // goes out of scope; the Reset below does so.
    Application::SetOpenURLHandler([&](const std::string& url) { opened.push_back(url); });
    Application::OpenURL("https://example.com/more-games");
    Application::Quit();
    EXPECT_TRUE(Application::isQuitRequested());
    EXPECT_EQ(Application::OpenedURLs(),
              (std::vector<std::string>{"https://example.com/privacy",
                                        "https://example.com/more-games"}));
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/more-games"});

    Application::targetFrameRate = 60;
    Application::Reset();
    EXPECT_FALSE(Application::isQuitRequested());
    EXPECT_TRUE(Application::OpenedURLs().empty());
    EXPECT_EQ(Application::targetFrameRate, -1);
    Application::OpenURL("https://example.com/again");
    EXPECT_EQ(opened.size(), 1u) << "Reset removes the handler";
}

TEST_F(DeviceTest, CustomEventsAreAppendedAsJsonLines) {
    // The folder "sub" doesn't exist yet, so Open has to create it along with the file.
    const fs::path file = dir / "sub" / "events.jsonl";
    ASSERT_TRUE(Analytics::Open(file.string()));
    EXPECT_EQ(Analytics::CustomEvent("Level3"), AnalyticsResult::Ok);
    EXPECT_EQ(Analytics::CustomEvent("FifthLevel2",
                                     {{"coins", 300}, {"time", 41.5}, {"vehicle", "truck"}}),
              AnalyticsResult::Ok);
    Analytics::Close();
    // Reopening appends rather than truncating.
    ASSERT_TRUE(Analytics::Open(file.string()));
    Analytics::CustomEvent("TWLevel1");

    // The log is still open while it is read back, so each event must reach the file when it is
    // sent and not wait for Close.
    std::vector<nlohmann::json> lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "Level3");
    EXPECT_TRUE(lines[0]["params"].empty());
    EXPECT_EQ(lines[1]["name"], "FifthLevel2");
    // 300 must stay an integer in the file; 300.0 would pass the equality check below but fail
    // this one.
    EXPECT_TRUE(lines[1]["params"]["coins"].is_number_integer());
    EXPECT_EQ(lines[1]["params"]["coins"], 300);
    EXPECT_DOUBLE_EQ(lines[1]["params"]["time"].get<double>(), 41.5);
    EXPECT_EQ(lines[1]["params"]["vehicle"], "truck");
    EXPECT_EQ(lines[2]["name"], "TWLevel1");

    // The in-memory list spans the Close and the second Open, so it holds all three events.
    // std::get throws if the count was stored as anything but int64_t.
    auto events = Analytics::Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(std::get<int64_t>(events[1].params.at("coins")), 300);
}

TEST_F(DeviceTest, CustomEventRefusalsAndMemoryOnlySink) {
    // Not opened: events are kept in memory and no file appears.
    EXPECT_EQ(Analytics::CustomEvent("Level1"), AnalyticsResult::Ok);
    EXPECT_TRUE(Analytics::Path().empty());
    EXPECT_EQ(Analytics::CustomEvent(""), AnalyticsResult::InvalidData);
    Analytics::SetEnabled(false);
    EXPECT_EQ(Analytics::CustomEvent("Level2"), AnalyticsResult::AnalyticsDisabled);
    // The event with an empty name and the one sent while disabled leave no trace; just the
    // accepted one is kept.
    ASSERT_EQ(Analytics::Events().size(), 1u);
    EXPECT_EQ(Analytics::Events()[0].name, "Level1");
}

TEST_F(DeviceTest, DefaultAnalyticsFileLivesInTheDataFolder) {
    const char* old = getenv("CARPARK_DATA_DIR");
    // The value is copied before setenv, which may invalidate the pointer from getenv. After that
    // `old` serves only to tell an unset variable, which is unset again, from one that was set.
    const std::string saved = old ? old : "";
    setenv("CARPARK_DATA_DIR", dir.c_str(), 1);
    // With no argument, Open takes the folder from CARPARK_DATA_DIR, so the variable must be set
    // before this call.
    ASSERT_TRUE(Analytics::Open());
    Analytics::CustomEvent("Level1");
    EXPECT_EQ(fs::path(Analytics::Path()), dir / "analytics.jsonl");
    EXPECT_EQ(ReadLines(dir / "analytics.jsonl").size(), 1u);
    if (old)
        setenv("CARPARK_DATA_DIR", saved.c_str(), 1);
    else
        unsetenv("CARPARK_DATA_DIR");
}

}  // namespace
}  // namespace platform
