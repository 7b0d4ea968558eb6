// Owner of one host file path ("AI File Path Suite" 3).
#pragma once

#include "HostTypes.h"

namespace ai {

class UnicodeString;

class FilePath {
public:
    FilePath() = default;
    // The host's answer is not looked at: a specification it cannot read gives an empty path.
    explicit FilePath(const HostPlatformFileSpec& specification);
    // Throws ai::Error when the host cannot make a path of the text.
    FilePath(const UnicodeString& text, bool flag);
    FilePath(const FilePath&) = delete;
    FilePath& operator=(const FilePath&) = delete;
    ~FilePath();

    // The path's text in the host's first and second forms; out is emptied first. Throw ai::Error on failure.
    void fullPath(bool flag, UnicodeString& out) const;
    void path(bool flag, UnicodeString& out) const;

    HostFilePathRef ref() const { return ref_; }

private:
    HostFilePathRef ref_ = nullptr;
};

} // namespace ai
