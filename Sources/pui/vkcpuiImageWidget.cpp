/*
 * Supplies the bitmap to draw for a light or dark interface, plain or rolled over. Four getters
 * name a slot and hand over to bitmapFor, which either has an SVG rendered at the asked scale or
 * loads a PNG on first use and keeps it. SVG comes first where the identifiers tested for that
 * getter include one. New PNG identifiers discard the kept bitmaps, so a PNG bitmap pointer must
 * not be held across such a change.
 */
#include "vkcpuiImageWidget.h"

#include "vkcmath.h"
#include "vkcpuiCGdiPlusBitmapResource.h"
#include "vkcpuiLoadPNGImage.h"
#include "vkcpuiRasterizeSVG.h"
#include "vkcpuiWidget.h"

#include <algorithm>

namespace vkc::pui {

namespace {

// Each drawn image: its SVG identifier's index and the first PNG identifier of its group of five.
constexpr size_t kSvgIndex[] = {0, 1, 2, 3};
constexpr size_t kPngIndex[] = {0, 5, 10, 15};

bool anyNonZero(const uint16_t* first, const uint16_t* last) {
    return std::any_of(first, last, [](uint16_t id) { return id != 0; });
}

} // namespace

ImageWidget::ImageWidget(Widget* owner) : owner_(owner) {}

ImageWidget::ImageWidget(Widget* owner, const ImageIDRecord& pngIDs) : owner_(owner), png_(pngIDs) {}

ImageWidget::~ImageWidget() = default;

// Writes the records directly rather than through the setters, so no redraw reaches an owner still
// under construction. Decoded bitmaps are not taken along; this part loads its own on demand.
void ImageWidget::copyPicturesOf(const ImageWidget& source) {
    size_ = source.size_;
    png_ = ImageIDRecord{};
    svg_ = SVGIDRecord{};
    if (source.hasSVGImages())
        svg_ = source.svg_;
    else if (source.hasPNGImages())
        png_ = source.png_;
    dropBitmaps();
}

bool ImageWidget::hasImage() const {
    return hasPNGImages() || hasSVGImages();
}

bool ImageWidget::hasRolloverImage() const {
    return hasRolloverPNGImages() || hasRolloverSVGImages();
}

ImageIDRecord ImageWidget::imageIDs() const {
    return png_;
}

void ImageWidget::setImageIDs(const ImageIDRecord& ids) {
    png_ = ids;
    // Must come before the redraw, so that a paint it causes cannot pick up a picture of the old
    // identifiers.
    dropBitmaps();
    if (owner_)
        owner_->redraw();
}

bool ImageWidget::hasPNGImages() const {
    return anyNonZero(png_.ids.data(), png_.ids.data() + png_.ids.size());
}

bool ImageWidget::hasRolloverPNGImages() const {
    return anyNonZero(png_.ids.data() + 10, png_.ids.data() + png_.ids.size());
}

SVGIDRecord ImageWidget::svgIDs() const {
    return svg_;
}

void ImageWidget::setSVGIDs(const SVGIDRecord& ids) {
    svg_ = ids;
    if (owner_)
        owner_->redraw();
}

bool ImageWidget::hasSVGImages() const {
    return anyNonZero(svg_.ids.data(), svg_.ids.data() + svg_.ids.size());
}

bool ImageWidget::hasRolloverSVGImages() const {
    return svg_.ids[2] != 0 || svg_.ids[3] != 0;
}

bool ImageWidget::lightBitmap(double scale, CGdiPlusBitmapResource*& bitmap, double& outScale, aip::Color* background) {
    return bitmapFor(Light, hasSVGImages(), scale, bitmap, outScale, background);
}

bool ImageWidget::lightRolloverBitmap(double scale, CGdiPlusBitmapResource*& bitmap, double& outScale,
                                      aip::Color* background) {
    // Only the rollover identifiers decide: with plain SVG pictures but PNG rollovers, the
    // rollover comes from the PNG record.
    return bitmapFor(LightRollover, hasRolloverSVGImages(), scale, bitmap, outScale, background);
}

bool ImageWidget::darkBitmap(double scale, CGdiPlusBitmapResource*& bitmap, double& outScale, aip::Color* background) {
    return bitmapFor(Dark, hasSVGImages(), scale, bitmap, outScale, background);
}

bool ImageWidget::darkRolloverBitmap(double scale, CGdiPlusBitmapResource*& bitmap, double& outScale,
                                     aip::Color* background) {
    return bitmapFor(DarkRollover, hasRolloverSVGImages(), scale, bitmap, outScale, background);
}

// The slot indexes the tables: LightRollover is 2, giving SVG identifier 2, or PNG identifier 10
// and the third kept bitmap.
bool ImageWidget::bitmapFor(Slot slot, bool svg, double scale, CGdiPlusBitmapResource*& bitmap, double& outScale,
                            aip::Color* background) {
    if (svg) {
        outScale = scale;
        return rasterizeSVG(svg_.ids[kSvgIndex[slot]], drawSize(), scale, bitmap, background);
    }
    // Turns false only on the call that tries a load and fails; later calls find the kept object
    // and return true.
    bool loaded = true;
    std::unique_ptr<CGdiPlusBitmapResource>& cached = bitmaps_[slot];
    if (!cached) {
        // Kept even when the load fails, so a missing image is not looked for again until the identifiers change.
        cached = std::make_unique<CGdiPlusBitmapResource>();
        loaded = loadPNGImage(png_.ids[kPngIndex[slot]], cached.get());
    }
    bitmap = cached.get();
    outScale = 1.0;
    return loaded;
}

aip::Size ImageWidget::drawSize() const {
    // Both sides must be about zero for the owner's frame to step in; a stored 0 by 20 is used as
    // it is.
    if (owner_ && math::approxEqual(size_.width, 0.0, 1e-6) && math::approxEqual(size_.height, 0.0, 1e-6))
        return aip::Size(owner_->frame().size);
    return size_;
}

void ImageWidget::dropBitmaps() {
    for (auto& bitmap : bitmaps_)
        bitmap.reset();
}

} // namespace vkc::pui
