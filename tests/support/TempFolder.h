// A fresh folder under the system's temporary folder, removed with everything in it when the object goes. One per
// test, so no test sees another's files.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace vkctest {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vkc-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            dir_ = pattern;
        else
            ADD_FAILURE() << "no temporary folder could be made";
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        if (dir_.empty())
            return;
        // A test may have taken the folder's own rights away; its owner gets them back to empty it.
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
        std::filesystem::remove_all(dir_, ignored);
    }

    const std::filesystem::path& dir() const { return dir_; }
    // `name` inside the folder, as a UTF-8 path.
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

private:
    std::filesystem::path dir_;
};

} // namespace vkctest
