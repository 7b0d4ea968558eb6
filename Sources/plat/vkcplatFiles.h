// Small text-only file access: the user's application-data folder, folders with permission bits, path tests and
// whole text files. Paths are byte strings, UTF-8 by convention, and every function uses the bytes as given: a path
// that is not valid UTF-8 names the same file for each of them, or (folder creation, which needs the path as wide
// text) is refused; it is never turned into another name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vkc::plat {

// The string form of the process user's security identifier; empty when it cannot be read.
std::wstring currentUserSidString();

// Creates the last component of `path` with the nine Unix permission bits turned into an access-control list
// (owner: the current user, group: the administrators, other: the system account). False when the folder exists,
// its parent is missing, it cannot be made, or the path is not valid UTF-8 (nothing is made then).
bool createFolderWithPermissions(const std::string& path, int32_t permissions);

// The per-user application-data folder joined with `name`, made (0770) when `create` is set. "" when the system
// names no such folder; then nothing is made.
std::string appDataFolderPath(const std::string& name, bool create);

// Trailing separators are dropped (the root stays the root) before the test.
bool pathExists(const std::string& path);

// The file's lines, each ended with "\r\n" whatever line ends the file has (carriage returns are dropped); "" for a
// missing or unreadable file and for anything that is not a regular file.
std::string readTextFile(const std::string& path);

// Internal: how reading a file whole ended.
enum class __ReadOutcome {
    read,
    missing,
    notRegularFile,
    unreadable, // it exists, but may not be opened (or cannot even be looked at)
    readFailed, // opened, but reading it broke off
    tooLarge,   // a regular file holding more bytes than the reader would take
};

// Internal: the file a path names now, links followed. Two paths name one file when both are known and their
// device and inode agree.
struct __FileIdentity {
    bool known = false;
    uint64_t device = 0;
    uint64_t inode = 0;

    bool sameFile(const __FileIdentity& other) const;
};

__FileIdentity __fileIdentity(const std::string& path);

// Internal: the file's bytes exactly as stored into `bytes` (cleared first; partly read bytes are not kept). The
// identity, when asked for, is that of the file opened, or of the path when it could not be opened. A file of more
// than `limit` bytes is not read (tooLarge).
__ReadOutcome __readFileBytes(const std::string& path, std::string& bytes, __FileIdentity* identity = nullptr,
                              size_t limit = SIZE_MAX);

// Internal: keeps `bytes`, the content of the file at `path`, at the first free name of "path.corrupt",
// "path.corrupt.2", "path.corrupt.3" and so on (at most kKeepCopyNames names). The copy is written with the file's
// permission bits and synced to disk before it appears under its name, so it appears whole or not at all. A name
// that already holds exactly these bytes is taken instead of making another copy. The copy's path, or "" (errno
// saying why) when none could be kept.
constexpr int kKeepCopyNames = 1000;
std::string __keepCopy(const std::string& path, const std::string& bytes);

// Internal, for tests: makes the two functions above fail as the system can make them fail, also for a user whom
// permission bits do not stop. Stays until set back to none.
enum class __FileFault {
    none,
    readRefused, // an existing file is unreadable
    readBreaks,  // reading an existing regular file breaks off
    copyRefused, // no copy can be created
    copyBreaks,  // writing a created copy breaks off
    copyDies,    // the process is killed while it writes a copy
};
void __setFileFault(__FileFault fault);

// Writes the bytes unchanged. The new content goes to a fresh file in the target's folder (a short name of its
// own) that replaces the target only once it is complete and flushed to disk. The target is never written in
// place: when no file can be made beside it (its folder is not writable, say), when it is not a regular file or
// when we may not write it, the write fails. So a failed write leaves the old file byte for byte. True only when
// every byte was written and the file replaced the old one; on failure errno says why. Fresh files left in the
// folder by a write killed part-way, whose process is gone, are removed first.
bool writeTextFile(const std::string& path, const std::string& text);

} // namespace vkc::plat
