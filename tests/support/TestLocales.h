// A test run under a user's locale: the process's C and C++ locales set to one with a decimal comma (de_DE.UTF-8) or
// a Turkish one (tr_TR.UTF-8), as a plug-in or a host may set them. Where the machine has not the locale, it is made
// with localedef (from the `locales` package's sources) into a folder of the test program's own, named by LOCPATH. A
// locale that can be neither found nor made fails the test: a locale test that skips proves nothing.
#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <locale>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace vkctest {

namespace detail {

inline bool canSetLocale(const std::string& name) {
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    const bool can = std::setlocale(LC_ALL, name.c_str()) != nullptr;
    std::setlocale(LC_ALL, saved.c_str());
    return can;
}

} // namespace detail

namespace detail {

// The folders made locales are in, for LOCPATH while one of them is set.
inline std::string& madeLocalePath() {
    static std::string path;
    return path;
}

// Sets LOCPATH to the made locales' folders (before what it was) for its life, then puts it back: programs the test
// starts outside a locale's life do not look for locales in the test's folders.
class LocalePath {
public:
    LocalePath() {
        const char* before = std::getenv("LOCPATH");
        hadBefore_ = before != nullptr;
        before_ = before ? before : "";
        if (madeLocalePath().empty())
            return;
        const std::string path = madeLocalePath() + (before_.empty() ? std::string() : ":" + before_);
        ::setenv("LOCPATH", path.c_str(), 1);
    }
    LocalePath(const LocalePath&) = delete;
    LocalePath& operator=(const LocalePath&) = delete;
    ~LocalePath() {
        if (hadBefore_)
            ::setenv("LOCPATH", before_.c_str(), 1);
        else
            ::unsetenv("LOCPATH");
    }

private:
    bool hadBefore_ = false;
    std::string before_;
};

} // namespace detail

// `name` ("de_DE.UTF-8": the locale's source before the point, its character map after it), ready to be set; false,
// with a failure added, when it can be neither found nor made.
inline bool makeLocale(const std::string& name) {
    static std::map<std::string, bool> made;
    if (auto it = made.find(name); it != made.end())
        return it->second;
    bool& ok = made[name];
    {
        const detail::LocalePath path;
        ok = detail::canSetLocale(name);
    }
    if (ok)
        return ok;
    // A folder per locale for the program's life, the locale read from it whenever it is set; the C library
    // remembers a locale it did not find in a folder, so each is made where none was looked for.
    static std::vector<std::unique_ptr<TempFolder>> folders;
    const TempFolder& folder = *folders.emplace_back(std::make_unique<TempFolder>());
    const size_t point = name.find('.');
    const std::string source = name.substr(0, point);
    const std::string charmap = point == std::string::npos ? "UTF-8" : name.substr(point + 1);
    const std::string command = "localedef -i '" + source + "' -f '" + charmap + "' '" + folder.path(name) + "'";
    const int status = std::system((command + " >/dev/null 2>&1").c_str());
    std::string& path = detail::madeLocalePath();
    path = folder.dir().string() + (path.empty() ? std::string() : ":" + path);
    {
        const detail::LocalePath set;
        ok = detail::canSetLocale(name);
    }
    if (!ok)
        ADD_FAILURE() << "the locale " << name << " is not on this machine and \"" << command << "\" (status " << status
                      << ") could not make it: scripts/install-deps installs the package locales";
    return ok;
}

// Sets the process's C locale (every category) and C++ global locale to `name` for its life, then restores both.
class ProcessLocale {
public:
    explicit ProcessLocale(const std::string& name)
        : savedC_(std::setlocale(LC_ALL, nullptr)), savedCpp_(std::locale()) {
        if (!makeLocale(name))
            return;
        path_ = std::make_unique<detail::LocalePath>();
        std::locale::global(std::locale(name));
        set_ = std::setlocale(LC_ALL, name.c_str()) != nullptr;
    }
    ProcessLocale(const ProcessLocale&) = delete;
    ProcessLocale& operator=(const ProcessLocale&) = delete;
    ~ProcessLocale() {
        std::locale::global(savedCpp_);
        std::setlocale(LC_ALL, savedC_.c_str());
    }
    bool set() const { return set_; }

private:
    std::string savedC_;
    std::locale savedCpp_;
    std::unique_ptr<detail::LocalePath> path_; // goes after the locales are put back
    bool set_ = false;
};

} // namespace vkctest
