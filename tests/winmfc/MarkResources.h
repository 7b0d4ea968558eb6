// Plug-in resources for the check-box, radio-button and label tests: dialog template 20, the plug-in's own mark
// pictures (as this program's resource table carries them from the plug-in's files) and pictures made in the test,
// and the way a picture is expected to land on a control.
#pragma once

#include "ButtonDoubles.h"
#include "PictureResources.h"

#include "HostResources.h"
#include "gdiplus.h"
#include "vkcpuiCGdiPlusBitmapResource.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

extern "C" const HostResourceTable* VkcResourceTable();

namespace vkctest {

inline constexpr uint16_t kFirstMark = 155;
inline constexpr uint16_t kLastMark = 166;

// The bytes of one of the plug-in's marks; empty when the table lacks it.
inline std::vector<uint8_t> markBytes(uint16_t id) {
    const HostResourceTable* table = VkcResourceTable();
    for (uint32_t i = 0; table && i < table->count; ++i) {
        const HostResourceEntry& entry = table->entries[i];
        if (entry.type == kPngType && !entry.name && entry.id == id)
            return std::vector<uint8_t>(entry.data, entry.data + entry.size);
    }
    return {};
}

// A picture's straight ARGB pixels, row after row; empty when the bytes do not decode.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Gdiplus::ARGB> pixels;
    Gdiplus::ARGB at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

inline Picture decode(const std::vector<uint8_t>& bytes) {
    CGdiPlusBitmapResource bitmap;
    Picture picture;
    if (!bitmap.load(bytes.data(), bytes.size()) || !bitmap.m_pBitmap)
        return picture;
    picture.width = static_cast<int>(bitmap.m_pBitmap->GetWidth());
    picture.height = static_cast<int>(bitmap.m_pBitmap->GetHeight());
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            Gdiplus::Color c;
            bitmap.m_pBitmap->GetPixel(x, y, &c);
            picture.pixels.push_back(c.GetValue());
        }
    }
    return picture;
}

// A picture's pixel over an opaque colour, optionally then covered by white or black at 0.4 as a disabled picture is.
enum class Cover { None, White, Black };
inline COLORREF composed(Gdiplus::ARGB argb, COLORREF under, Cover cover) {
    const double alpha = (argb >> 24) / 255.0;
    const auto channel = [&](int shift, int underByte) {
        double value = ((argb >> shift) & 0xFF) * alpha + underByte * (1.0 - alpha);
        if (cover != Cover::None)
            value = value * 0.6 + (cover == Cover::White ? 255.0 : 0.0) * 0.4;
        return static_cast<int>(value + 0.5);
    };
    return RGB(channel(16, GetRValue(under)), channel(8, GetGValue(under)), channel(0, GetBValue(under)));
}

inline bool near(COLORREF a, COLORREF b, int tolerance) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// How many of the picture's opaque pixels land at `at` on `image` as `cover` says; the caller compares with
// `opaqueCount`. Transparent and partly transparent pixels depend on what lies under them, so only opaque ones count.
inline size_t matchingOpaquePixels(const win32sim::Image& image, const Picture& picture, POINT at, Cover cover) {
    size_t matching = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if ((picture.at(x, y) >> 24) == 0xFF &&
                near(image.pixel(at.x + x, at.y + y), composed(picture.at(x, y), 0, cover), 2))
                ++matching;
    return matching;
}

inline size_t opaqueCount(const Picture& picture) {
    size_t count = 0;
    for (Gdiplus::ARGB p : picture.pixels)
        count += (p >> 24) == 0xFF ? 1 : 0;
    return count;
}

// The fixture's resources: template 20, the marks unless left out, and the test's own pictures.
class ResourceFixture : public ControlFixture {
protected:
    struct Extra {
        uint16_t id;
        std::vector<uint8_t> bytes;
    };

    explicit ResourceFixture(bool withMarks = true, std::vector<Extra> extras = {}) : extras_(std::move(extras)) {
        entries_.push_back({kDialogType, 20, nullptr, 1033, kTemplate20, sizeof(kTemplate20)});
        for (uint16_t id = kFirstMark; withMarks && id <= kLastMark; ++id)
            marks_.push_back({id, markBytes(id)});
        for (const std::vector<Extra>* list : {&marks_, &extras_})
            for (const Extra& extra : *list)
                entries_.push_back(
                    {kPngType, extra.id, nullptr, 1033, extra.bytes.data(), static_cast<uint32_t>(extra.bytes.size())});
        table_ = {static_cast<uint32_t>(entries_.size()), entries_.data()};
        resources = &table_;
    }

private:
    std::vector<Extra> marks_;
    std::vector<Extra> extras_;
    std::vector<HostResourceEntry> entries_;
    HostResourceTable table_{};
};

} // namespace vkctest
