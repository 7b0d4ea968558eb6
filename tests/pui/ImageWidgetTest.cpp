/*
 * Covers the image part that widgets mix in: its identifier records, its draw size and the PNG
 * bitmaps it decodes on demand. Identifiers go in through setters that discard decoded bitmaps and
 * redraw the owning widget, if there is one. A getter then loads the image for its group from the
 * plug-in's resources on first use and hands out the same holder until the identifiers change. The
 * PNG tests run on the fixture's simulated resources, and the others need no plug-in object.
 */
#include "ImageFixture.h"
#include "vkcpuiCGdiPlusBitmapResource.h"
#include "vkcpuiImageWidget.h"
#include "vkcpuiLoadPNGImage.h"
#include "vkcpuiWidget.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

using namespace imagetest;
using vkc::pui::ImageIDRecord;
using vkc::pui::ImageWidget;
using vkc::pui::SVGIDRecord;

// Fills only the slots named. The tests below show the PNG layout as four groups of five: light
// from 0, dark from 5, light rollover from 10 and dark rollover from 15.
ImageIDRecord pngIDs(std::initializer_list<std::pair<size_t, uint16_t>> set, bool rollover = false) {
    ImageIDRecord record;
    for (auto [index, id] : set)
        record.ids[index] = id;
    record.rolloverBackground = rollover;
    return record;
}

// SVG records have one slot per group: light 0, dark 1, light rollover 2 and dark rollover 3.
SVGIDRecord svgIDs(std::initializer_list<std::pair<size_t, uint16_t>> set, bool rollover = false) {
    SVGIDRecord record;
    for (auto [index, id] : set)
        record.ids[index] = id;
    record.rolloverBackground = rollover;
    return record;
}

// One identifier in whatever slot is enough for the general query, while the rollover queries look
// only at PNG slots from 10 and SVG slots from 2. No resource is loaded, so 7 and 9 need not
// exist.
TEST(ImageWidgetIdentifiers, EveryIdentifierCountsForTheQueries) {
    struct Case {
        const char* name;
        ImageIDRecord png;
        SVGIDRecord svg;
        bool pngImages, rolloverPng, svgImages, rolloverSvg;
    };
    const Case cases[] = {
        {"none", {}, {}, false, false, false, false},
        {"a PNG never drawn still counts", pngIDs({{4, 7}}), {}, true, false, false, false},
        {"dark PNG at 150 %", pngIDs({{6, 7}}), {}, true, false, false, false},
        {"light rollover PNG", pngIDs({{10, 7}}), {}, true, true, false, false},
        {"dark rollover PNG, last slot", pngIDs({{19, 7}}), {}, true, true, false, false},
        {"dark SVG", {}, svgIDs({{1, 9}}), false, false, true, false},
        {"light rollover SVG", {}, svgIDs({{2, 9}}), false, false, true, true},
        {"dark rollover SVG", {}, svgIDs({{3, 9}}), false, false, true, true},
        {"both kinds", pngIDs({{0, 7}}), svgIDs({{0, 9}}), true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageWidget image;
        image.setImageIDs(c.png);
        image.setSVGIDs(c.svg);
        EXPECT_EQ(image.hasPNGImages(), c.pngImages);
        EXPECT_EQ(image.hasRolloverPNGImages(), c.rolloverPng);
        EXPECT_EQ(image.hasSVGImages(), c.svgImages);
        EXPECT_EQ(image.hasRolloverSVGImages(), c.rolloverSvg);
        EXPECT_EQ(image.hasImage(), c.pngImages || c.svgImages);
        EXPECT_EQ(image.hasRolloverImage(), c.rolloverPng || c.rolloverSvg);
    }
}

TEST(ImageWidgetIdentifiers, RecordsComeBackAsGivenWithTheirFlags) {
    const ImageIDRecord png = pngIDs({{0, 1}, {5, 2}, {10, 3}, {15, 4}, {19, 5}}, true);
    // Without an owning widget there is nothing to redraw, and the record is still stored.
    ImageWidget image(nullptr, png);
    EXPECT_EQ(image.imageIDs().ids, png.ids);
    EXPECT_TRUE(image.imageIDs().rolloverBackground);
    EXPECT_FALSE(image.hasSVGImages());
    EXPECT_FALSE(image.svgIDs().rolloverBackground);

    const SVGIDRecord svg = svgIDs({{0, 11}, {3, 14}}, true);
    image.setSVGIDs(svg);
    EXPECT_EQ(image.svgIDs().ids, svg.ids);
    EXPECT_TRUE(image.svgIDs().rolloverBackground);
    // The two kinds are stored apart: setting the SVG record leaves the PNG record unchanged.
    EXPECT_EQ(image.imageIDs().ids, png.ids);
}

// A widget carrying the image part, as buttons, labels and radio buttons do; it counts the redraws asked of it.
class ImageOwner : public vkc::pui::Widget, public ImageWidget {
public:
    // Widget is the first base and so is already constructed when its pointer is handed to the
    // image part.
    explicit ImageOwner(const vkc::aip::Rect& frame) : Widget(vkc::pui::kButtonWidget, frame, ""), ImageWidget(this) {}
    Widget* clone() const override { return nullptr; }
    void redraw() override { ++redraws; }
    int redraws = 0;
};

TEST(ImageWidgetOwner, NewIdentifiersRedrawTheWidget) {
    ImageOwner owner(vkc::aip::Rect(0, 0, 30, 20));
    owner.setImageIDs(pngIDs({{0, 5}}));
    EXPECT_EQ(owner.redraws, 1);
    owner.setSVGIDs(svgIDs({{0, 6}}));
    EXPECT_EQ(owner.redraws, 2);
}

// The fallback applies to the size as a whole: with 12 by 0 stored, the height stays 0 and is not
// taken from the frame. Both sides must be nearly zero to count as none, as 5e-7 and -5e-7 are.
TEST(ImageWidgetOwner, DrawSizeFallsBackToTheFrameWhileNoneIsStored) {
    struct Case {
        const char* name;
        vkc::aip::Size stored;
        double width, height;
    };
    const Case cases[] = {
        {"none stored", vkc::aip::Size(0, 0), 30, 20},
        {"within a millionth of none", vkc::aip::Size(5e-7, -5e-7), 30, 20},
        {"stored", vkc::aip::Size(12, 10), 12, 10},
        {"width alone stored", vkc::aip::Size(12, 0), 12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The frame starts at 4, 5 so that its width of 30 cannot be confused with its right edge.
        ImageOwner owner(vkc::aip::Rect(4, 5, 30, 20));
        owner.setImageSize(c.stored);
        EXPECT_EQ(owner.drawSize().width, c.width);
        EXPECT_EQ(owner.drawSize().height, c.height);
    }
    // With neither a stored size nor an owner there is no frame to fall back to, so the size is
    // zero.
    ImageWidget alone;
    EXPECT_EQ(alone.drawSize().width, 0);
    EXPECT_EQ(alone.drawSize().height, 0);
}

// A plain test without the fixture, so no plug-in object exists to supply resource 101.
TEST(ImageWidgetPngNoPlugin, LoaderRefusesWithoutPluginObject) {
    CGdiPlusBitmapResource target;
    EXPECT_FALSE(vkc::pui::loadPNGImage(101, &target));
    EXPECT_EQ(target.m_pBitmap, nullptr);
}

class ImageWidgetPng : public ImageFixture {
protected:
    // Listed in the constructor because the table must be complete before SetUp. The widths 16, 9
    // and 5 differ, so a width tells which image was loaded; 120 can be found but not decoded.
    ImageWidgetPng() {
        addResource(kPngType, 101, solidPng(16, 16, 255, 200, 0, 0));
        addResource(kPngType, 102, solidPng(9, 7, 255, 0, 200, 0));
        addResource(kPngType, 110, solidPng(5, 5, 255, 0, 0, 200));
        addResource(kPngType, 120, std::string("not a PNG at all"));
    }

    // Gives 0 both for no holder and for a holder without a bitmap.
    static uint32_t widthOf(const CGdiPlusBitmapResource* bitmap) {
        return bitmap && bitmap->m_pBitmap ? bitmap->m_pBitmap->GetWidth() : 0;
    }
};

TEST_F(ImageWidgetPng, LoaderFailsForNoIdentifierNoTargetOrNoResource) {
    CGdiPlusBitmapResource target;
    EXPECT_FALSE(vkc::pui::loadPNGImage(0, &target));
    EXPECT_FALSE(vkc::pui::loadPNGImage(101, nullptr));
    EXPECT_FALSE(vkc::pui::loadPNGImage(999, &target));
    EXPECT_EQ(target.m_pBitmap, nullptr);
    // The same target still loads after the failed attempts.
    EXPECT_TRUE(vkc::pui::loadPNGImage(101, &target));
    EXPECT_EQ(widthOf(&target), 16u);
}

TEST_F(ImageWidgetPng, EachGetterDrawsItsGroupsFirstIdentifierAtScaleOne) {
    // Slot 1 holds a different image as a decoy: at the requested scale of 2.0, the light getter
    // must still take slot 0, giving width 16 instead of 5.
    ImageWidget image(nullptr, pngIDs({{0, 101}, {1, 110}, {5, 102}, {10, 110}, {15, 101}}));
    using Getter = bool (ImageWidget::*)(double, CGdiPlusBitmapResource*&, double&, vkc::aip::Color*);
    struct Case {
        const char* name;
        Getter getter;
        uint32_t width;
    };
    const Case cases[] = {
        {"light", &ImageWidget::lightBitmap, 16},
        {"dark", &ImageWidget::darkBitmap, 9},
        {"light rollover", &ImageWidget::lightRolloverBitmap, 5},
        {"dark rollover", &ImageWidget::darkRolloverBitmap, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGdiPlusBitmapResource* bitmap = nullptr;
        double scale = 0;
        EXPECT_TRUE((image.*c.getter)(2.0, bitmap, scale, nullptr));
        EXPECT_EQ(scale, 1.0);
        EXPECT_EQ(widthOf(bitmap), c.width);
        // Decoded once: the same object comes back.
        CGdiPlusBitmapResource* again = nullptr;
        EXPECT_TRUE((image.*c.getter)(1.0, again, scale, nullptr));
        EXPECT_EQ(again, bitmap);
    }
}

// The first call reports the failed load but still hands out an empty holder. Later calls find
// that holder and return true, so a caller has to check the bitmap inside as well as the result.
TEST_F(ImageWidgetPng, MissingImageFailsOnceThenReportsAnEmptyBitmap) {
    ImageWidget image(nullptr, pngIDs({{0, 999}}));
    CGdiPlusBitmapResource* bitmap = nullptr;
    double scale = 0;
    EXPECT_FALSE(image.lightBitmap(1.0, bitmap, scale, nullptr));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->m_pBitmap, nullptr);
    CGdiPlusBitmapResource* again = nullptr;
    EXPECT_TRUE(image.lightBitmap(1.0, again, scale, nullptr));
    EXPECT_EQ(again, bitmap);
    EXPECT_EQ(again->m_pBitmap, nullptr);
}

TEST_F(ImageWidgetPng, UndecodableBytesLoadAsNoImage) {
    ImageWidget image(nullptr, pngIDs({{5, 120}}));
    CGdiPlusBitmapResource* bitmap = nullptr;
    double scale = 0;
    // Unlike a missing resource, this returns true on the first call: the resource was found, and
    // only decoding gave nothing.
    EXPECT_TRUE(image.darkBitmap(1.0, bitmap, scale, nullptr));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->m_pBitmap, nullptr);
    EXPECT_EQ(bitmap->m_hBuffer, nullptr);
}

TEST_F(ImageWidgetPng, NewIdentifiersDropTheDecodedBitmaps) {
    ImageWidget image(nullptr, pngIDs({{0, 999}}));
    CGdiPlusBitmapResource* bitmap = nullptr;
    double scale = 0;
    EXPECT_FALSE(image.lightBitmap(1.0, bitmap, scale, nullptr));
    // The failed load left an empty holder that would otherwise be handed out again. Setting
    // identifiers discards it, so the next call loads 102 with width 9.
    image.setImageIDs(pngIDs({{0, 102}}));
    EXPECT_TRUE(image.lightBitmap(1.0, bitmap, scale, nullptr));
    EXPECT_EQ(widthOf(bitmap), 9u);
    // The same identifiers again still reload.
    image.setImageIDs(pngIDs({{0, 101}}));
    EXPECT_TRUE(image.lightBitmap(1.0, bitmap, scale, nullptr));
    EXPECT_EQ(widthOf(bitmap), 16u);
}

TEST_F(ImageWidgetPng, DecodedBitmapsGoWithTheWidget) {
    const size_t blocksBefore = win32sim::liveGlobalBlocks();
    {
        ImageWidget image(nullptr, pngIDs({{0, 101}, {5, 102}}));
        CGdiPlusBitmapResource* bitmap = nullptr;
        double scale = 0;
        image.lightBitmap(1.0, bitmap, scale, nullptr);
        image.darkBitmap(1.0, bitmap, scale, nullptr);
        // Each decoded image holds one block, so the light and the dark one add two.
        EXPECT_EQ(win32sim::liveGlobalBlocks(), blocksBefore + 2);
    }
    EXPECT_EQ(win32sim::liveGlobalBlocks(), blocksBefore);
}

} // namespace
