// List and column views in a window: PNG pictures in the plug-in's resources (a red and a blue square, each also
// under an identifier above 32767; a third identifier with no resource), row records made from texts and picture sets,
// counters of the value-changed and cell-click callbacks, and the rendered picture read in the control's client
// coordinates.
#pragma once

#include "ListControlFixture.h"
#include "PictureResources.h"

#include "vkcpuiColumnEntryData.h"
#include "vkcpuiWidget.h"

#include <memory>
#include <string>
#include <vector>

namespace vkctest {

inline constexpr uint16_t kRedPicture = 301;
inline constexpr uint16_t kBluePicture = 302;
inline constexpr uint16_t kMissingPicture = 399;
// Identifiers a signed 16-bit word cannot hold: the red and the blue square again.
inline constexpr uint16_t kHighRedPicture = 40000;
inline constexpr uint16_t kTopBluePicture = 65535;
inline constexpr int kPictureSize = 6;
inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);

// A row record of the tests; the widget owns it once it holds it.
class TestRow : public vkc::pui::BaseColumnEntryData {
public:
    TestRow(const std::string& id, const std::vector<std::string>& texts,
            const std::vector<vkc::pui::EntryImageIDs>& images = {})
        : BaseColumnEntryData(id, texts, images, true) {}
    BaseColumnEntryData* clone() const override { return new TestRow(*this); }
};

// The light 1x picture `id`, nothing else.
inline vkc::pui::EntryImageIDs lightPicture(uint16_t id) {
    vkc::pui::EntryImageIDs ids{};
    ids[0] = id;
    return ids;
}

class RowsFixture : public ControlFixture {
protected:
    RowsFixture() {
        const auto square = [](uint32_t argb) {
            return pngBytes(kPictureSize, kPictureSize, [argb](int, int) { return argb; });
        };
        red_ = square(0xFFFF0000);
        blue_ = square(0xFF0000FF);
        entries_[0] = {kDialogType, 20, nullptr, 1033, kTemplate20, sizeof(kTemplate20)};
        entries_[1] = {kPngType, kRedPicture, nullptr, 1033, red_.data(), static_cast<uint32_t>(red_.size())};
        entries_[2] = {kPngType, kBluePicture, nullptr, 1033, blue_.data(), static_cast<uint32_t>(blue_.size())};
        entries_[3] = {kPngType, kHighRedPicture, nullptr, 1033, red_.data(), static_cast<uint32_t>(red_.size())};
        entries_[4] = {kPngType, kTopBluePicture, nullptr, 1033, blue_.data(), static_cast<uint32_t>(blue_.size())};
        table_ = {5, entries_};
        resources = &table_;
    }

    static vkc::core::Callback* counter(int& runs) {
        return new RunCallback([&runs] { ++runs; });
    }

    // The rendered control (border included) read at client coordinates.
    struct ClientPicture {
        win32sim::Image image;
        POINT origin{};
        COLORREF at(int x, int y) const { return image.pixel(origin.x + x, origin.y + y); }
        // Pixels of `rect` (client coordinates) that are not `background`.
        size_t inkIn(const RECT& rect, COLORREF background) const {
            const RECT shifted{rect.left + origin.x, rect.top + origin.y, rect.right + origin.x,
                               rect.bottom + origin.y};
            return image.inkCount(shifted, [background](COLORREF c) { return !near(c, background, 8); });
        }
    };
    ClientPicture clientPicture(const vkc::pui::Widget* widget) const {
        const HWND hwnd = hwndOf(widget);
        RECT window{};
        GetWindowRect(hwnd, &window);
        POINT origin{0, 0};
        ClientToScreen(hwnd, &origin);
        return ClientPicture{render(widget), POINT{origin.x - window.left, origin.y - window.top}};
    }

    // Lets posted messages run, as the message loop would between two inputs.
    static void settle() { win32sim::pumpMessages(); }

private:
    std::vector<uint8_t> red_;
    std::vector<uint8_t> blue_;
    HostResourceEntry entries_[5]{};
    HostResourceTable table_{};
};

} // namespace vkctest
