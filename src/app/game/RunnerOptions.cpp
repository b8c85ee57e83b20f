/*
 * Declares the command line of both runners as one table and parses arguments with it. Each row
 * couples the runners that accept an option with the callback that writes its value into a
 * RunnerOptions; OwnTable picks one runner's rows, and CommandLineTable adds the engine's own
 * device and service options. ReadCommandLine consumes the arguments with that table and settles
 * errors, help and the fresh folder, while CommandLineUsage prints help from the same rows, so an
 * option added in Rows reaches both.
 */
#include "app/game/RunnerOptions.h"

#include <limits>

#include "app/game/RunnerConsole.h"
#include "platform/device/DeviceProfile.h"
#include "platform/sdk/SdkSimulators.h"

namespace carpark {
namespace {

using platform::CommandLineOption;
using O = platform::CommandLineOptions;

// Runner's values are used as bits that a row combines and Takes tests, so each needs a bit of its
// own.
constexpr unsigned kHeadless = static_cast<unsigned>(Runner::Headless);
constexpr unsigned kWindow = static_cast<unsigned>(Runner::Window);
constexpr unsigned kBoth = kHeadless | kWindow;

// Longest a run may be asked to play: a day of game time. At most 1000
// frames a second, that keeps the frame count well inside an int.
constexpr double kMaxSeconds = O::kMaxSeconds;

struct Row {
    unsigned runners;
    CommandLineOption option;
};

// The callbacks hold a reference to o and write to it when an option is read, so o has to outlive
// the rows and any table made from them. A text callback returns an empty string to accept its
// value, or the message that rejects it.
std::vector<Row> Rows(RunnerOptions& o) {
    // Shared by --scene and --level. Both rows limit the number to the range of int, so the cast
    // loses nothing.
    auto scene = [&o](int64_t n) { o.scene = static_cast<int>(n); };
    // Makes the callback for --script or --do. The file is read and its actions are checked while
    // the command line is parsed; the bool of ReadScriptSwitch can be ignored because error stays
    // empty on success.
    auto script = [&o](const char* option) {
        return [&o, option](std::string_view v) {
            std::string error;
            ReadScriptSwitch(option, std::string(v), o.script, error);
            return error;
        };
    };
    // Bounds for the cast only: a negative or unbuilt index gets through here, and UnbuiltScene is
    // what tells whether a scene has it.
    constexpr int64_t kIntMin = std::numeric_limits<int>::min(),
                      kIntMax = std::numeric_limits<int>::max();
    return {
        {kBoth,
         O::Whole("scene",
                  "N  build index to start (default 0, the boot scene); --level N is the same",
                  kIntMin, kIntMax, scene)},
        {kBoth, O::Whole("level", "", kIntMin, kIntMax, scene)},
        {kBoth,
         O::Number(
             "time",
             "SECONDS  play that much game time, then stop (headless: 10, or 150 with --autopilot)",
             {0, kMaxSeconds}, [&o](double s) { o.time = static_cast<float>(s); })},
        {kBoth, O::Text("script", "FILE  timed actions, one \"<seconds> <action> <args>\" a line",
                        script("--script"))},
        {kBoth, O::Text("do", "\"T ACTION..\"  one timed action (repeatable)", script("--do"))},
        {kBoth,
         O::Flag("autopilot", "  drive the level's car into its bay with the on-screen controls",
                 [&o](bool on) { o.autopilot = on; })},
        {kBoth,
         O::Flag("career",
                 "  from the menu, the autopilot clears every career mission in order, each the one "
                 "the last clear opened, checking the counters and mode unlocks; exit 1 unless it clears them all",
                 [&o](bool on) { o.career = on; })},
        {kBoth,
         O::Text("data-dir", "DIR  folder of the preference store (default: user data folder)",
                 [&o](std::string_view v) {
                     o.dataDir = v;
                     // Keeps ReadCommandLine from replacing the folder just given. If --fresh is
                     // handled after --data-dir it sets the flag again and the temporary folder
                     // wins, so the later of the two counts.
                     o.fresh = false;
                     return std::string();
                 })},
        {kBoth, O::Flag("fresh", "  start with an empty store in a new temporary folder",
                        [&o](bool on) { o.fresh = on; })},
        {kBoth, O::Count("seed", "N  seed of the random generator (default 12345)",
                         [&o](uint64_t n) { o.seed = n; })},
        {kHeadless, O::Number("fps", "N  frames per second of the headless clock (default 60)",
                              {0, 1000, true}, [&o](double f) { o.fps = static_cast<float>(f); })},
        {kBoth,
         O::Number("crash-at",
                   "SECONDS  with --autopilot: after that much driving it steers into the level's "
                   "nearest obstacle, then drives on once the crash is dealt with",
                   {0, 86400}, [&o](double s) { o.crashAt = static_cast<float>(s); })},
        {kBoth, O::Whole("one-touch-level", "N  the level the one-touch scene (123) opens, 1 to 20", 1, 1000,
                         [&o](int64_t n) { o.oneTouchLevel = static_cast<int>(n); })},
        {kHeadless, O::Flag("dump", "  print the objects of the scene after it loaded",
                            [&o](bool on) { o.dump = on; })},
        {kHeadless,
         O::Flag("watch",
                 "  print the level's state and timer each second, and every stored change",
                 [&o](bool on) { o.watch = on; })},
        {kHeadless,
         O::Whole("trace-poses",
                  "N  print the exact pose of every rigidbody and of the camera every N frames (to compare "
                  "two builds' runs)",
                  1, 1000000, [&o](int64_t n) { o.tracePoses = static_cast<int>(n); })},
        {kWindow, O::Text("size", "WxH  window size (default 1280x720)",
                          [&o](std::string_view v) {
                              const auto size = O::ParseSize(v);
                              // Both limits are inclusive: 16x16 and 8192x8192 pass, 15x720 is
                              // refused. The test for no size comes first, as size may only be
                              // dereferenced once parsing succeeded, and a refused value leaves
                              // width and height unchanged.
                              if (!size || size->first < 16 || size->second < 16 ||
                                  size->first > 8192 || size->second > 8192)
                                  return "option --size: bad value \"" + std::string(v) +
                                         "\" (WxH, each 16 to 8192)";
                              o.width = size->first;
                              o.height = size->second;
                              return std::string();
                          })},
        {kWindow,
         O::Text("screenshot", "FILE  write a PNG of the frame after --after seconds, then exit",
                 [&o](std::string_view v) {
                     o.screenshot = v;
                     return std::string();
                 })},
        {kWindow, O::Number("after", "SECONDS  game time before the screenshot (default 0)",
                            {0, kMaxSeconds},
                            [&o](double s) { o.screenshotAfter = static_cast<float>(s); })},
        {kWindow,
         O::Number("fixed-dt", "SECONDS  every frame advances the game by exactly this much",
                   {0, 1, true}, [&o](double s) { o.fixedDt = static_cast<float>(s); })},
        {kWindow, O::Flag("mute", "  no sound", [&o](bool on) { o.mute = on; })},
        {kWindow, O::Flag("show-fps", "  show the frames-per-second counter in the level HUD",
                          [&o](bool on) { o.showFps = on; })},
        {kWindow,
         O::Flag("hidden", "  keep the window off screen", [&o](bool on) { o.hidden = on; })},
        {kWindow, O::Number("ad-seconds", "S  countdown of a rewarded ad (default 5)", {0, 3600},
                            [&o](double s) { o.adRewardSeconds = static_cast<float>(s); })},
        {kWindow,
         O::Text(
             "input",
             "\"T WHAT..\"  timed input: tap X Y | tap PATH | down/move/up X Y | key NAME down|up",
             [&o](std::string_view v) {
                 o.input.emplace_back(v);
                 return std::string();
             })},
    };
}

// A row whose mask lacks the runner's bit stays out of that runner's table and usage text, as
// --fps does for the window.
bool Takes(const Row& row, Runner runner) {
    return (row.runners & static_cast<unsigned>(runner)) != 0;
}

std::vector<CommandLineOption> OwnTable(Runner runner, RunnerOptions& out) {
    std::vector<CommandLineOption> table;
    for (Row& row : Rows(out))
        if (Takes(row, runner)) table.push_back(std::move(row.option));
    return table;
}

}  // namespace

std::vector<CommandLineOption> CommandLineTable(Runner runner, RunnerOptions& out) {
    std::vector<CommandLineOption> table = OwnTable(runner, out);
    for (const auto* engine :
         {&platform::DeviceProfile::Options(), &platform::sdk::SdkSimulators::Options()})
        table.insert(table.end(), engine->begin(), engine->end());
    return table;
}

// The checks run in a fixed order: a failure in Consume is an error even beside --help, help then
// wins over unknown options, and only a command line without leftovers goes on to Ok. On an error,
// out may already hold the options read before it.
CommandLine ReadCommandLine(Runner runner, const std::vector<std::string>& args, RunnerOptions& out,
                            std::string& error) {
    bool help = false;
    std::vector<CommandLineOption> table = CommandLineTable(runner, out);
    // Added here and not in Rows, since its target is a local of this function.
    table.push_back(O::Flag("help", "", [&help](bool on) { help = on; }));
    const auto rest = O::Consume(table, args, error);
    if (!rest) return CommandLine::Error;
    // -h has no row, so Consume leaves it among the rest; the || keeps a --help already seen.
    for (const std::string& a : *rest) help = help || a == "-h";
    if (help) return CommandLine::Help;
    if (!rest->empty()) {
        error = "unknown option " + rest->front() + " (--help lists them)";
        return CommandLine::Error;
    }
    // Left until the parse has succeeded, because FreshDataDir deletes any folder already at its
    // path and marks it for removal at exit.
    if (out.fresh) out.dataDir = FreshDataDir();
    return CommandLine::Ok;
}

std::string CommandLineUsage(Runner runner) {
    RunnerOptions unused;
    const bool headless = runner == Runner::Headless;
    // OwnTable rather than CommandLineTable, so that the engine's options are listed once, under
    // their own headings at the end.
    std::string out = std::string("usage: ") + (headless ? "carpark_headless" : "carpark") +
                      " [options]\n" + O::Usage(OwnTable(runner, unused));
    out +=
        "actions: log, call, timescale, load, expect-log, expect-object, expect-scene, quit,\n"
        "  tap <object path>, key <name> down|up, press <object path>, release <object path>,\n"
        "  drag <slider path> <value> (a finger on the handle, moved to the value, let go)\n";
    if (headless)
        out += "--autopilot prints the result line and stops; exit 1 unless the level cleared\n"
               "--career starts at the menu (--scene is not used) and plays until the last career mission\n";
    else
        out += "keys: arrows or WASD drive, Space handbrake, E engine, C camera, Escape back\n";
    out += "device profile:\n" + O::Usage(platform::DeviceProfile::Options()) +
           "outside services:\n" + O::Usage(platform::sdk::SdkSimulators::Options());
    return out;
}

}  // namespace carpark
