/*
 * Turns windows into pixel pictures and checks alert windows against them. A picture covers the
 * whole window, frame included, and the stored client origin lets later checks ask in client
 * coordinates. Create the alert watcher before the alerts appear: its constructor notes how many
 * dialogs were already shown, scripts the snaps and installs the handler that collects pictures.
 * The final check then pairs dialog records with pictures by index and compares the icon with the
 * PNG resource's own pixel.
 */
#include "WindowPictures.h"

#include "HostResources.h"

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

extern "C" const HostResourceTable* VkcResourceTable();

namespace apptest {

namespace {

constexpr char kAlertTitle[] = "Adobe Illustrator";
constexpr int32_t kAlertIcon = 150;
// Client coordinates, 30 by 30, so the picture's pixel (15, 15) lands at (31, 31) in the window.
constexpr RECT kIconFrame{16, 16, 46, 46};

// Takes the largest difference of the three colour bytes, not their sum, and ignores the top byte:
// 0x000000 against 0x102030 gives 48, which is not yet ink.
int channelDistance(COLORREF a, COLORREF b) {
    int most = 0;
    for (int shift : {0, 8, 16})
        most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return most;
}

std::wstring wide(const std::string& utf8) {
    // The -1 makes the length count the terminating null, so "abc" gives 4 and the last resize
    // trims it to 3. A failed conversion gives 0; the one-character minimum keeps that resize from
    // wrapping below zero, and the result is empty.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring text(static_cast<size_t>(length > 0 ? length : 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, text.data(), length);
    text.resize(text.size() - 1);
    return text;
}

} // namespace

bool isInk(COLORREF pixel, COLORREF background) {
    return channelDistance(pixel, background) > 48;
}

bool sameColour(COLORREF a, COLORREF b, int tolerance) {
    return channelDistance(a, b) <= tolerance;
}

std::optional<COLORREF> resourcePixel(int32_t id, int x, int y) {
    const HostResourceEntry* entry = hostFindResource(VkcResourceTable(), hostFourCC("PNGI"), id);
    if (!entry)
        return std::nullopt;
    struct Reader {
        const uint8_t* data;
        uint32_t left;
    } reader{entry->data, entry->size};
    cairo_surface_t* png = cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* out, unsigned int length) {
            auto* r = static_cast<Reader*>(closure);
            // A read past the end must fail here, since the copy would overrun the resource and
            // the unsigned `left` would wrap.
            if (length > r->left)
                return CAIRO_STATUS_READ_ERROR;
            std::memcpy(out, r->data, length);
            r->data += length;
            r->left -= length;
            return CAIRO_STATUS_SUCCESS;
        },
        &reader);
    std::optional<COLORREF> pixel;
    if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS && x >= 0 && y >= 0 &&
        x < cairo_image_surface_get_width(png) && y < cairo_image_surface_get_height(png)) {
        // Cairo requires a flush before the pixel memory is read directly. Rows are found by the
        // stride, in bytes, because they may be padded beyond width * 4.
        cairo_surface_flush(png);
        const uint32_t argb = *reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(png) +
                                                                 y * cairo_image_surface_get_stride(png) + x * 4);
        // Only an opaque pixel shows as it is, whatever lies below it.
        if ((argb >> 24) == 0xFF)
            pixel = RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
    }
    // Also reached when decoding failed: cairo then returns an error surface rather than null.
    cairo_surface_destroy(png);
    return pixel;
}

HWND childCaptioned(HWND parent, const std::string& caption) {
    struct Search {
        std::wstring wanted;
        HWND found = nullptr;
    } search{wide(caption)};
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            // The extra character is room for the terminator; the returned count leaves it out, so
            // the resize makes the text comparable.
            std::wstring text(static_cast<size_t>(GetWindowTextLengthW(child)) + 1, L'\0');
            text.resize(static_cast<size_t>(GetWindowTextW(child, text.data(), int(text.size()))));
            if (IsWindowVisible(child) && text == s->wanted) {
                s->found = child;
                // FALSE stops the enumeration, so the first match wins.
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

size_t ClientPicture::ink(const RECT& r, COLORREF background) const {
    return image.inkCount(RECT{origin.x + r.left, origin.y + r.top, origin.x + r.right, origin.y + r.bottom},
                          [background](COLORREF c) { return isInk(c, background); });
}

ClientPicture clientPicture(HWND window) {
    ClientPicture picture;
    picture.image = win32sim::render(window);
    RECT frame{};
    GetWindowRect(window, &frame);
    POINT client{0, 0};
    ClientToScreen(window, &client);
    // Both points are in screen coordinates, so the window's position cancels out: a frame at
    // (100, 100) with its client area at (103, 125) gives (3, 25).
    picture.origin = POINT{client.x - frame.left, client.y - frame.top};
    return picture;
}

AlertWindows::AlertWindows(size_t count)
    : pictures_(std::make_shared<std::vector<ClientPicture>>()), showingsBefore_(win32sim::dialogShowings().size()) {
    for (size_t i = 0; i < count; ++i)
        win32sim::scriptDialog(kAlertTitle, {"snap"});
    // The handler holds its own share of the vector and no pointer to this object.
    win32sim::setSnapHandler([pictures = pictures_](HWND window) { pictures->push_back(clientPicture(window)); });
}

AlertWindows::~AlertWindows() {
    win32sim::setSnapHandler(nullptr);
}

void AlertWindows::expectShown(const std::vector<std::string>& messages) const {
    const std::vector<win32sim::DialogShowing> all = win32sim::dialogShowings();
    // The clamp gives an empty range, not an invalid iterator, if the list is now shorter than at
    // construction.
    const std::vector<win32sim::DialogShowing> shown(all.begin() + long(std::min(showingsBefore_, all.size())),
                                                     all.end());
    ASSERT_EQ(shown.size(), messages.size());
    // Equal counts make it valid to index pictures and messages by the showing's number below.
    ASSERT_EQ(pictures_->size(), messages.size());
    const std::optional<COLORREF> iconCentre = resourcePixel(kAlertIcon, 15, 15);
    ASSERT_TRUE(iconCentre) << "the alert picture's centre is opaque";
    for (size_t i = 0; i < shown.size(); ++i) {
        const win32sim::DialogShowing& s = shown[i];
        const ClientPicture& picture = (*pictures_)[i];
        // The corner above the icon is the window's own background.
        const COLORREF background = picture.at(2, 2);
        SCOPED_TRACE(testing::Message() << "alert " << i << ": " << messages[i]);
        EXPECT_EQ(s.title, kAlertTitle);
        EXPECT_TRUE(s.alert);
        EXPECT_TRUE(s.ended);
        // The labels are the message's lines; every other captioned control is a button.
        std::vector<std::string> texts;
        for (const std::string& label : s.labels)
            if (!label.empty())
                texts.push_back(label);
        std::vector<std::string> buttons;
        bool icon = false;
        for (const win32sim::DialogControl& c : s.controls) {
            if (!c.visible)
                continue;
            if (!c.caption.empty() && std::find(texts.begin(), texts.end(), c.caption) == texts.end())
                buttons.push_back(c.caption);
            // This ink check runs only for a control that carries the whole message; a missing
            // label is caught by the comparison of `texts` after the loop.
            if (c.caption == messages[i]) {
                EXPECT_GT(picture.ink(c.frame, background), 20u) << "the message's ink";
            }
            // Matched by the top left corner alone, so an icon of the wrong size is reported as
            // such and not as missing.
            if (c.frame.left == kIconFrame.left && c.frame.top == kIconFrame.top) {
                icon = true;
                EXPECT_EQ(c.frame.right, kIconFrame.right);
                EXPECT_EQ(c.frame.bottom, kIconFrame.bottom);
            }
        }
        EXPECT_EQ(texts, std::vector<std::string>{messages[i]});
        EXPECT_EQ(buttons, std::vector<std::string>{"OK"});
        EXPECT_TRUE(icon) << "a control at the icon's place";
        EXPECT_TRUE(sameColour(picture.at(kIconFrame.left + 15, kIconFrame.top + 15), *iconCentre, 2))
            << "the alert picture shows there";
        EXPECT_GT(picture.ink(kIconFrame, background), 100u) << "the icon's ink";
        // Must stop here on an empty list, because front() would be undefined.
        ASSERT_FALSE(s.actions.empty());
        EXPECT_EQ(s.actions.front(), "snap");
    }
}

} // namespace apptest
