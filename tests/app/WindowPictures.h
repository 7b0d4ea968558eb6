// What a user sees of the application's windows, for the tests of tests/app: client-area pictures with their ink,
// a PNG resource's own pixels, and the start-up alerts as windows (icon, message, one button) taken by the
// responder's snap.
#pragma once

#include "win32sim.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace apptest {

// Ink as the pictures' tests count it: a pixel differing from the background by more than 48 in some channel.
bool isInk(COLORREF pixel, COLORREF background);
// Each channel within `tolerance`.
bool sameColour(COLORREF a, COLORREF b, int tolerance);

// One pixel of a PNG the plug-in carries, read from its resource table; none without that resource or pixel.
std::optional<COLORREF> resourcePixel(int32_t id, int x, int y);

// The visible child window of `parent` (any depth) whose text is `caption` (UTF-8); null when there is none.
HWND childCaptioned(HWND parent, const std::string& caption);

// A picture of a window with its client area's place in it: at() and ink() take client coordinates.
struct ClientPicture {
    win32sim::Image image;
    POINT origin{};
    COLORREF at(int x, int y) const { return image.pixel(origin.x + x, origin.y + y); }
    size_t ink(const RECT& r, COLORREF background) const;
};
ClientPicture clientPicture(HWND window);

// The alert windows of the next `count` showings, each pictured by a scripted snap before the alert responder
// answers it. Removes its snap handler when it goes.
class AlertWindows {
public:
    explicit AlertWindows(size_t count);
    ~AlertWindows();
    AlertWindows(const AlertWindows&) = delete;
    AlertWindows& operator=(const AlertWindows&) = delete;

    // Every showing since construction was an alert window with these messages in order: the alert icon (150) at
    // (16, 16), ink in each line of the message and only one button, "OK", that answered it.
    void expectShown(const std::vector<std::string>& messages) const;

private:
    std::shared_ptr<std::vector<ClientPicture>> pictures_;
    size_t showingsBefore_ = 0;
};

} // namespace apptest
