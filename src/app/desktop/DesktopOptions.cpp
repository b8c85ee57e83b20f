#include "app/desktop/DesktopOptions.h"

#include <stdexcept>
#include <tuple>

#include "app/game/RunnerConsole.h"
#include "app/game/ScriptRunner.h"
#include "platform/device/CommandLineOptions.h"

namespace carpark::desktop {
namespace {

bool ReadFloat(const std::string& s, float& out) { return script::ParseFloat(s, out); }

bool ReadSize(const std::string& s, int& w, int& h) {
    const auto size = platform::CommandLineOptions::ParseSize(s);
    if (!size || size->first < 16 || size->second < 16 || size->first > 8192 || size->second > 8192) return false;
    std::tie(w, h) = *size;
    return true;
}

}  // namespace

std::string DesktopOptions::Usage() {
    return "usage: carpark [options]\n"
           "  --scene N            build index to start (default 0, the boot scene)\n"
           "  --data-dir DIR       folder of the preference store (default: user data folder)\n"
           "  --fresh              start with an empty store in a new temporary folder\n"
           "  --size WxH           window size (default 1280x720)\n"
           "  --screenshot FILE    write a PNG of the frame after --after seconds, then exit\n"
           "  --after SECONDS      game time before the screenshot (default 0)\n"
           "  --fixed-dt SECONDS   every frame advances the game by exactly this much\n"
           "  --time SECONDS       stop after that much play\n"
           "  --seed N             seed of the random generator\n"
           "  --mute               no sound\n"
           "  --autopilot          the autopilot drives each level's car into its bay, with the on-screen controls\n"
           "  --hidden             keep the window off screen\n"
           "  --ad-seconds S       countdown of a rewarded ad (default 5)\n"
           "  --do \"T ACTION..\"    timed action of the headless runner's script (repeatable)\n"
           "  --script FILE        a file of such actions\n"
           "  --input \"T WHAT..\"   timed input: tap X Y | tap PATH | down/move/up X Y | key NAME "
           "down|up\n"
           "keys: arrows or WASD drive, Space handbrake, E engine, C camera, Escape back\n" +
           DeviceSwitchesUsage();
}

DesktopOptions::Parse DesktopOptions::Read(const std::vector<std::string>& raw, DesktopOptions& o,
                                           std::string& error) {
    std::vector<std::string> args = raw;
    if (!ApplyDeviceSwitches(args, error)) return Parse::Error;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        float f = 0;
        if (a == "--help" || a == "-h") return Parse::Help;
        if (a == "--fresh") {
            o.fresh = true;
            o.dataDir = FreshDataDir();
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--autopilot") {
            o.autopilot = true;
        } else if (a == "--hidden") {
            o.hidden = true;
        } else if (a == "--scene" || a == "--data-dir" || a == "--size" || a == "--screenshot" ||
                   a == "--after" || a == "--fixed-dt" || a == "--time" || a == "--seed" ||
                   a == "--do" || a == "--script" || a == "--input" || a == "--ad-seconds") {
            if (!value(v)) return Parse::Error;
            if (a == "--scene") {
                try {
                    size_t used = 0;
                    o.scene = std::stoi(v, &used);
                    if (used != v.size()) throw std::invalid_argument(v);
                } catch (...) {
                    error = "--scene needs a build index, got \"" + v + "\"";
                    return Parse::Error;
                }
            } else if (a == "--data-dir") {
                o.dataDir = v;
            } else if (a == "--size") {
                if (!ReadSize(v, o.width, o.height)) {
                    error = "--size needs WxH (16..8192 each), got \"" + v + "\"";
                    return Parse::Error;
                }
            } else if (a == "--screenshot") {
                o.screenshot = v;
            } else if (a == "--seed") {
                try {
                    o.seed = std::stoull(v);
                } catch (...) {
                    error = "--seed needs a number";
                    return Parse::Error;
                }
            } else if (a == "--do" || a == "--script") {
                if (!ReadScriptSwitch(a, v, o.script, error)) return Parse::Error;
            } else if (a == "--input") {
                o.input.push_back(v);
            } else {
                if (!ReadFloat(v, f) || f < 0) {
                    error = a + " needs a number >= 0, got \"" + v + "\"";
                    return Parse::Error;
                }
                if (a == "--after") o.screenshotAfter = f;
                if (a == "--time") o.quitAfter = f;
                if (a == "--ad-seconds") o.adRewardSeconds = f;
                if (a == "--fixed-dt") {
                    if (f <= 0 || f > 1) {
                        error = "--fixed-dt needs seconds in (0, 1]";
                        return Parse::Error;
                    }
                    o.fixedDt = f;
                }
            }
        } else {
            error = "unknown option " + a + " (--help lists them)";
            return Parse::Error;
        }
    }
    return Parse::Ok;
}

}  // namespace carpark::desktop
