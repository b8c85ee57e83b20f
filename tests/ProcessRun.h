// Runs one of the built executables as a user would, for the tests of the
// command lines: exit code and both output streams. The programs sit next to
// the tests/ folder of the build. Under the sanitizer build the child skips
// the leak check at exit; the in-process tests check the same code for leaks.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace carpark::testing {

struct ProcessResult {
    int code = -1;  // -1 when the program did not exit normally
    std::string out, err;
};

inline std::string BuiltProgram(const std::string& name) {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / name).string();
}

// `args` as a shell would split them; `env` goes in front ("A=1 B=2", "env -u X").
inline ProcessResult RunProgram(const std::string& name, const std::string& args, const std::string& env = "") {
    const std::string base = ::testing::TempDir() + "carpark-run-" + std::to_string(::getpid());
    const std::string out = base + ".out", err = base + ".err";
    const std::string cmd = env + " ASAN_OPTIONS=detect_leaks=0 " + BuiltProgram(name) + " " + args + " > " + out +
                            " 2> " + err + " < /dev/null";
    const int status = std::system(cmd.c_str());
    auto read = [](const std::string& file) {
        std::ifstream in(file);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
    ProcessResult r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = read(out);
    r.err = read(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return r;
}

}  // namespace carpark::testing
