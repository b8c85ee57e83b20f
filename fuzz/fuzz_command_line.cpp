// The runners' command lines, one argument a line: the device and outside
// service switches as both runners apply them, the script switches (--do,
// and --script with a file of the scratch folder), and the desktop front
// end's whole command line.
#include <filesystem>

#include "FuzzSupport.h"
#include "app/desktop/DesktopOptions.h"
#include "app/game/RunnerConsole.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace carpark::fuzz;
    StartOnce();
    ResetServices();
    static const std::string folder = [] {
        WriteFile(Content() + "/script.txt", "0.5 log hello\n1 quit\n");
        std::filesystem::create_directories(Content() + "/folder");
        return Content() + "/";
    }();
    std::vector<std::string> args =
        Split(std::string_view(reinterpret_cast<const char*>(data), size), '\n');
    // --script reads the file named: only those of the scratch folder, and
    // never a device.
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--script") {
            std::string& value = args[++i];
            value = value.find('/') == std::string::npos ? folder + value : folder + "script.txt";
        }
    std::vector<std::string> desktop = args;

    std::string error;
    if (carpark::ApplyDeviceSwitches(args, error)) {
        std::vector<carpark::script::ScriptLine> lines;
        for (size_t i = 0; i + 1 < args.size(); ++i)
            if (args[i] == "--do" || args[i] == "--script") {
                carpark::ReadScriptSwitch(args[i], args[i + 1], lines, error);
                ++i;
            }
    }

    ResetServices();
    carpark::desktop::DesktopOptions options;
    carpark::desktop::DesktopOptions::Read(desktop, options, error);
    return 0;
}
