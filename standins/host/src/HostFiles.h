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

// A limit in words: "128 MiB" for whole mebibytes, else "4096 bytes".
std::string limitText(size_t bytes);

} // namespace hostsim
