// Small text-only file access: the user's application-data folder, folders with permission bits, path tests and
// whole text files. Paths are byte strings, UTF-8 by convention, and every function uses the bytes as given: a path
// that is not valid UTF-8 names the same file for each of them, or (folder creation, which needs the path as wide
// text) is refused; it is never turned into another name.
#pragma once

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

// Writes the bytes unchanged. The new content goes to a fresh file in the target's folder (a short name of its
// own) that replaces the target only once it is complete and flushed to disk. The target is never written in
// place: when no file can be made beside it (its folder is not writable, say), when it is not a regular file or
// when we may not write it, the write fails. So a failed write leaves the old file byte for byte. True only when
// every byte was written and the file replaced the old one.
bool writeTextFile(const std::string& path, const std::string& text);

} // namespace vkc::plat
