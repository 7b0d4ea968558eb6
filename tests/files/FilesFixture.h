// A fresh temporary folder per test, and guards that put back the environment, umask and limits a test changes.
#pragma once

#include "../env_guards.h"
#include "../support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace filestest {

using testenv::EnvGuard;
using testenv::UmaskGuard;

class TempFolderTest : public testing::Test {
protected:
    std::string path(const std::string& name) const { return root_ + "/" + name; }

    void putBytes(const std::string& name, const std::string& bytes) const {
        std::ofstream out(path(name), std::ios::binary);
        out << bytes;
    }

    std::string bytesOf(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }

    int modeOf(const std::string& name) const {
        // stat follows symbolic links, and the mask keeps the permission, set-id and sticky bits.
        // The -1 for a path that cannot be examined lets tests use modeOf to show that something
        // was not made.
        struct stat st {};
        return ::stat(path(name).c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
    }

    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(root_)) {
            names.push_back(entry.path().filename().string());
        }
        // A directory iterator gives names in no fixed order, so they are sorted to be comparable
        // with a literal list. Subfolders are listed but not entered.
        std::sort(names.begin(), names.end());
        return names;
    }

    vkctest::TempFolder folder_;
    // Must stay declared after folder_: members are initialised in order of declaration, and this
    // one reads folder_.
    const std::string root_ = folder_.dir().string();
};

} // namespace filestest
