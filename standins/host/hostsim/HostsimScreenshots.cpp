/*
 * Writes pictures of windows as numbered PNG files and prepares their folder. The window form
 * renders and names its picture, then hands it to the picture form, so both draw on one counter.
 * One failed write sets failed_ for good, though later pictures are still tried.
 */
#include "HostsimScreenshots.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "HostsimFiles.h"
#include "win32sim.h"
#include "win32sim_window.h"

namespace hostsim::cli {

bool Screenshots::write(HWND hwnd) {
    return write(win32sim::render(hwnd), fileTitle(hwnd));
}

bool Screenshots::write(const win32sim::Image& picture, const std::string& title) {
    char number[16];
    // Counting up before the write means a failed picture uses up its number. The first is 01, and
    // the hundredth simply widens to 100.
    std::snprintf(number, sizeof(number), "%02d", ++count_);
    const std::string path = dir_ + "/" + number + "-" + title + ".png";
    if (win32sim::writePng(picture, path)) {
        std::printf("hostsim: screenshot \"%s\"\n", path.c_str());
        return true;
    }
    std::fprintf(stderr, "hostsim: --screenshot: %s: cannot be written\n", path.c_str());
    failed_ = true;
    return false;
}

std::string Screenshots::fileTitle(HWND hwnd) {
    // The extra unit holds the terminator GetWindowTextW writes; the resize to its returned length
    // drops it again.
    std::wstring text(size_t(std::max(GetWindowTextLengthW(hwnd), 0)) + 1, L'\0');
    text.resize(size_t(GetWindowTextW(hwnd, text.data(), int(text.size()))));
    std::string title;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        const bool plain =
            (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'_' || c == L'-';
        // The cast is lossless, as only ASCII passes: "Size: 5" becomes "Size__5".
        title += plain ? char(c) : '_';
        // A character outside the basic plane is one character, in two UTF-16 units.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            ++i;
    }
    return title.empty() ? "untitled" : title;
}

bool prepareScreenshotDir(const std::string& dir, std::string* reason) {
    std::string error;
    if (!makeFolder(dir, 0755, &error)) {
        // The message names the folder that failed (DIR or one above it) before the reason.
        const size_t colon = error.rfind(": ");
        *reason = colon == std::string::npos ? error : error.substr(colon + 2);
        return false;
    }
    // Creating files in a folder takes both write and search permission, which an existing folder
    // may lack.
    if (access(dir.c_str(), W_OK | X_OK) != 0) {
        *reason = std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace hostsim::cli
