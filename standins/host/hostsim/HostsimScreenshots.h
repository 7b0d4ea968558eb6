// The pictures of --screenshot: every showing of a top-level window other than the host's main window, written as
// DIR/NN-TITLE.png in the order of the run.
#pragma once

#include <string>

#include "win32sim_window.h"
#include "windows.h"

namespace hostsim::cli {

class Screenshots {
public:
    Screenshots(std::string dir, HWND mainWindow) : dir_(std::move(dir)), main_(mainWindow) {}

    void shown(HWND hwnd) {
        if (hwnd != main_)
            write(hwnd);
    }

    // The window's picture as it shows now, numbered on from the last; false when it cannot be written.
    bool write(HWND hwnd);
    // A picture hostsim made itself (of a document view), named as a window titled `title` would be.
    bool write(const win32sim::Image& picture, const std::string& title);
    bool failed() const { return failed_; }

    // The window text with every character outside [A-Za-z0-9_-] as "_"; "untitled" when empty.
    static std::string fileTitle(HWND hwnd);

private:
    std::string dir_;
    HWND main_;
    int count_ = 0;
    bool failed_ = false;
};

// The folder for pictures, made when missing; false with the reason when it is not a folder hostsim can write to.
bool prepareScreenshotDir(const std::string& dir, std::string* reason);

} // namespace hostsim::cli
