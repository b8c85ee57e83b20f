// carpark: the game in a window. Parses the command line, prints the log as
// it goes, runs the desktop front end and exits with its code.
#include <cstdio>
#include <string>
#include <vector>

#include "app/desktop/DesktopApp.h"
#include "app/game/RunnerConsole.h"

using carpark::desktop::DesktopApp;
using carpark::desktop::DesktopOptions;

int main(int argc, char** argv) {
    DesktopOptions options;
    std::string error;
    switch (DesktopOptions::Read(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        case DesktopOptions::Parse::Help:
            std::fputs(DesktopOptions::Usage().c_str(), stdout);
            return 0;
        case DesktopOptions::Parse::Error:
            std::fprintf(stderr, "carpark: %s\n", error.c_str());
            return 2;
        case DesktopOptions::Parse::Ok:
            break;
    }
    carpark::PrintLog();
    DesktopApp app;
    if (!app.Open(options, error)) {
        std::fprintf(stderr, "carpark: %s\n", error.c_str());
        carpark::PrintLogOff();
        return 1;
    }
    const int code = app.Run();
    for (const std::string& f : app.failures()) std::printf("FAILED: %s\n", f.c_str());
    app.Close();
    carpark::PrintLogOff();
    return code;
}
