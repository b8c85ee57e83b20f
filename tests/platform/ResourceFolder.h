// A private content/ folder for a test's resource files: made on the first
// write and used as the content root from then on; dropped and removed when
// the helper goes (after the fixture's TearDown).
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Resources.h"

class ResourceFolder {
public:
    // The folder is named `prefix` and the process id, in the temp directory.
    explicit ResourceFolder(std::string prefix) : prefix_(std::move(prefix)) {}
    ~ResourceFolder() {
        if (dir_.empty()) return;
        platform::SetContentRoot("");
        std::filesystem::remove_all(dir_);
    }
    ResourceFolder(const ResourceFolder&) = delete;
    ResourceFolder& operator=(const ResourceFolder&) = delete;

    // Writes resources/<rel>.
    void Write(const std::string& rel, const std::string& bytes) {
        namespace fs = std::filesystem;
        if (dir_.empty()) {
            dir_ = (fs::temp_directory_path() / (prefix_ + std::to_string(::getpid()))).string();
            platform::SetContentRoot(dir_);
        }
        const fs::path p = fs::path(dir_) / "resources" / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }

private:
    std::string prefix_;
    std::string dir_;
};
