// The image part of buttons, labels and radio buttons: PNG identifiers (light, dark, light rollover, dark rollover,
// five each) and SVG identifiers (one each), the rollover-background flags, the size SVG images are rendered at,
// and the PNG bitmaps this widget has decoded. SVG renderings are kept process-wide by the rasteriser instead.
#pragma once

#include "vkcaipSize.h"

#include <array>
#include <cstdint>
#include <memory>

class CGdiPlusBitmapResource;

namespace vkc::aip {
class Color;
}

namespace vkc::pui {

class Widget;

// Twenty PNG identifiers in the order light 0-4, dark 5-9, light rollover 10-14, dark rollover 15-19; 0 is none.
struct ImageIDRecord {
    std::array<uint16_t, 20> ids{};
    bool rolloverBackground = false;
};

// Four SVG identifiers: light, dark, light rollover, dark rollover; 0 is none.
struct SVGIDRecord {
    std::array<uint16_t, 4> ids{};
    bool rolloverBackground = false;
};

class ImageWidget {
public:
    // `owner` is the widget this part belongs to, redrawn when the identifiers change and whose frame sizes SVG
    // images by default; the widget passes itself. Null for a part that belongs to no widget.
    explicit ImageWidget(Widget* owner = nullptr);
    ImageWidget(Widget* owner, const ImageIDRecord& pngIDs);
    ImageWidget(const ImageWidget&) = delete;
    ImageWidget& operator=(const ImageWidget&) = delete;
    virtual ~ImageWidget();

    virtual bool hasImage() const;
    virtual bool hasRolloverImage() const;
    virtual ImageIDRecord imageIDs() const;
    // Drops the decoded PNG bitmaps, so the new identifiers load on the next draw.
    virtual void setImageIDs(const ImageIDRecord& ids);
    virtual bool hasPNGImages() const;
    virtual bool hasRolloverPNGImages() const;
    virtual SVGIDRecord svgIDs() const;
    // Renderings stay in the rasteriser's cache.
    virtual void setSVGIDs(const SVGIDRecord& ids);
    virtual bool hasSVGImages() const;
    virtual bool hasRolloverSVGImages() const;

    // The bitmap to draw at `scale` on `background` (null: the panel colour). `outScale` is the scale the bitmap
    // was made at: its pixel size divided by it is the size to draw at (1.0 for PNG images). The bitmap stays owned
    // by this part or the rasteriser and may hold no image; painters test that before drawing.
    virtual bool lightBitmap(double scale, CGdiPlusBitmapResource*& bitmap, double& outScale, aip::Color* background);
    virtual bool lightRolloverBitmap(double scale, CGdiPlusBitmapResource*& bitmap, double& outScale,
                                     aip::Color* background);
    virtual bool darkBitmap(double scale, CGdiPlusBitmapResource*& bitmap, double& outScale, aip::Color* background);
    virtual bool darkRolloverBitmap(double scale, CGdiPlusBitmapResource*& bitmap, double& outScale,
                                    aip::Color* background);

    // The size SVG images are rendered at: the stored one, or the owner's frame size while that is (0, 0).
    aip::Size drawSize() const;
    // The stored size, which copies of a widget carry over.
    const aip::Size& imageSize() const { return size_; }
    void setImageSize(const aip::Size& size) { size_ = size; }

    Widget* imageOwner() const { return owner_; }

protected:
    // A copy's pictures, for the copy constructors of the widget kinds: the source's drawing size and one kind of
    // picture with its own rollover-background flag, SVG before PNG; the other record stays empty with its flag off.
    void copyPicturesOf(const ImageWidget& source);

private:
    enum Slot { Light, Dark, LightRollover, DarkRollover };
    bool bitmapFor(Slot slot, bool svg, double scale, CGdiPlusBitmapResource*& bitmap, double& outScale,
                   aip::Color* background);
    void dropBitmaps();

    Widget* owner_;
    ImageIDRecord png_;
    SVGIDRecord svg_;
    aip::Size size_;
    std::array<std::unique_ptr<CGdiPlusBitmapResource>, 4> bitmaps_;
};

} // namespace vkc::pui
