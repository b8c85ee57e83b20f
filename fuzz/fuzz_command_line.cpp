// The runners' command lines, one argument a line, read through the one
// option table as each runner reads it (device and outside-service switches,
// --do, and --script with a file of the scratch folder).
#include <filesystem>

#include "FuzzSupport.h"
#include "app/game/RunnerOptions.h"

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
    // --fresh makes and clears a folder of its own: not once an input.
    std::erase(args, std::string("--fresh"));

    std::string error;
    for (carpark::Runner runner : {carpark::Runner::Headless, carpark::Runner::Window}) {
        ResetServices();
        carpark::RunnerOptions options;
        carpark::ReadCommandLine(runner, args, options, error);
    }
    return 0;
}
