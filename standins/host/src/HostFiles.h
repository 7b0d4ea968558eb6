// Reading the files a user names (documents, preferences): only regular files, up to a size.
#pragma once

#include <cstddef>
#include <string>

namespace hostsim {

// The largest SVG file opened. Real drawings reach tens of megabytes (detailed maps and plans); the document model
// holds several times the text, so past this a file would rather exhaust memory than open.
constexpr size_t kMaxSvgFileBytes = size_t(128) << 20;

// The whole file when it is a regular file of at most `maxBytes`; false with the reason otherwise ("not a regular
// file", "larger than N MiB", or the system's word). A pipe or a device is refused at once: a pipe would wait for a
// writer and a device could be read without end.
bool readRegularFile(const std::string& path, size_t maxBytes, std::string* text, std::string* reason);

// The file a save replaces: the path, or where its symbolic links lead as open() would follow them, so that the links
// stay links. Empty, with `error` set, when they lead nowhere a file can be (a loop).
std::string saveTarget(std::string path, int* error);
// A new file beside `target` with a random name of its own, so that two processes saving one file never share one;
// -1 with errno set when none can be made.
int createBeside(const std::string& target, std::string* temporary);
// The rename of a saved file made to reach the disk; 0 or the error.
int syncFolderOf(const std::string& path);
// An existing regular file's mode and, where the user may give it, owner onto the new file `fd`; 0 or the error.
int keepModeAndOwner(int fd, const std::string& target);
// Ends a save into `temporary` (descriptor `fd`, written with `error` so far): it reaches the disk, is closed and
// renamed over `target`, or removed when anything failed. 0 or the error; `renamed` says whether the new file stands
// at `target` (only its folder then failed to reach the disk).
int finishReplacing(int fd, const std::string& temporary, const std::string& target, int error,
                    bool* renamed = nullptr);
// Replaces the file at `path` (its links followed, its mode and owner kept) with `text`, written whole to a file of
// its own beside it that reaches the disk before it is renamed over the old one. False with the system's word in
// `reason`; the old file stays as it was.
bool replaceFile(const std::string& path, const std::string& text, std::string* reason);

// A limit in words: "128 MiB" for whole mebibytes, else "4096 bytes".
std::string limitText(size_t bytes);

} // namespace hostsim
