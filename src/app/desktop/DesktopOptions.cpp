/*
 * Hands argument parsing and the help text to the runners' shared command-line code, asking for
 * the window runner's part of it.
 */
#include "app/desktop/DesktopOptions.h"

namespace carpark::desktop {

DesktopOptions::Parse DesktopOptions::Read(const std::vector<std::string>& args,
                                           DesktopOptions& out, std::string& error) {
    return ReadCommandLine(Runner::Window, args, out, error);
}

std::string DesktopOptions::Usage() {
    return CommandLineUsage(Runner::Window);
}

}  // namespace carpark::desktop
