// The carpark executable as a player or a script runs it: a screenshot of a
// frame after some game time, the same bytes on every run with a fixed
// step, and exit codes for bad command lines and the script's expectations.
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "DesktopFixture.h"
#include "ProcessRun.h"
#include "app/desktop/PngFile.h"

namespace {

std::string Executable() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "carpark")
        .string();
}

// Exit code of the command (-1 when it did not exit normally). Under the
// sanitizer build the child skips the leak check at exit (Mesa's driver is
// unloaded by then, so its leftovers cannot be told apart); the in-process
// tests check the same code for leaks.
int RunCarpark(const std::string& args) {
    const std::string cmd =
        "ASAN_OPTIONS=detect_leaks=0 " + Executable() + " " + args + " > /dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class CommandLineTest : public DesktopFixture {};

TEST_F(CommandLineTest, ScreenshotAfterGameTimeIsTheSameOnEveryFixedStepRun) {
    ASSERT_TRUE(std::filesystem::exists(Executable())) << Executable();
    const std::string dir = ::testing::TempDir();
    const std::string a = dir + "carpark-shot-a.png", b = dir + "carpark-shot-b.png";
    const std::string args =
        "--fresh --mute --scene 2 --size 640x360 --fixed-dt 0.0166667 --after 2 "
        "--input \"1.2 key Up down\" --screenshot ";
    ASSERT_EQ(RunCarpark(args + a), 0);
    ASSERT_EQ(RunCarpark(args + b), 0);
    carpark::desktop::RgbaImage img;
    std::string error;
    ASSERT_TRUE(carpark::desktop::PngFile::Read(a, img, error)) << error;
    EXPECT_EQ(img.width, 640);
    EXPECT_EQ(img.height, 360);
    EXPECT_GT(img.At(100, 20).b, 150) << "sky at the top (left of the mission title)";
    EXPECT_EQ(Bytes(a), Bytes(b));
}

TEST_F(CommandLineTest, ExitCodesTellHowTheRunWent) {
    const std::string play = "--fresh --mute --fixed-dt 0.05 --time 1 ";
    const struct {
        std::string args;
        int code;
    } cases[] = {
        {"--size 5x5", 2},
        {"--no-such-option", 2},
        {"--help", 0},
        {play + "--scene 999", 1},
        {play + "--scene 2 --input \"0.5 wiggle\"", 1},
        // The headless runner's script runs here too, its expectations included.
        {play + "--scene 2 --do \"0.5 expect-scene Mission1\" --do \"0.6 expect-object "
                "LevelUI/Canvas/HUD\"",
         0},
        {play + "--scene 2 --do \"0.5 expect-scene Puzzle\"", 1},
        {play + "--scene 2 --do \"0.2 quit\" --do \"0.5 expect-scene Puzzle\"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(RunCarpark(c.args), c.code) << c.args;
}

// These need no display: the window front end reads its command line first.
TEST(DesktopCommandLineTest, HelpIsPrintedOnStandardOutput) {
    const auto r = carpark::testing::RunProgram("carpark", "--help");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out.rfind("usage: carpark", 0), 0u) << r.out;
    EXPECT_EQ(r.err, "");
}

TEST(DesktopCommandLineTest, WithoutADisplayItSaysSoInOneLineAndStops) {
    const struct {
        std::string env;
        std::string said;
    } cases[] = {
        {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "DISPLAY is not set"},
        // A display that is set but not there: SDL would fall back to drawing off screen.
        {"env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:4093", "SDL video"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.env);
        const auto r = carpark::testing::RunProgram("carpark", "--fresh --mute --time 1", c.env);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
