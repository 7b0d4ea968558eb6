/*
 * Copies engine arrays of fonts, paints and dash patterns into vectors, skipping null elements.
 * Fonts become counted wrappers that need explicit release on failure, whereas colours and number
 * lists are plain values that clean up after themselves.
 */
#include "vkcaip__TextInspectorArrays.h"

#include "vkcaipArtColor.h"
#include "vkcaipFont.h"
#include "vkcaipHeldHandle.h"
#include "vkcaipSuites.h"

namespace vkc::aip {

std::vector<Font*> __inspectedList(const ATE::IArrayFontRef& array) {
    std::vector<Font*> fonts;
    if (array.isNull())
        return fonts;
    try {
        const int32_t size = array.size();
        for (int32_t i = 0; i < size; ++i) {
            const ATE::IFont font = array.item(i);
            if (font.isNull())
                continue;
            // Room first, so that a reference once taken is always in the list; doubling keeps the walk linear.
            if (fonts.size() == fonts.capacity())
                fonts.reserve(2 * fonts.size() + 1);
            // The step above asks for room for 1, then 3, then 7 entries as the list fills, so
            // this push does not have to allocate.
            fonts.push_back(Font::fromTextFont(heldHandle(&font)));
        }
    } catch (...) {
        // The vector frees only its pointers, so the references behind them are dropped here
        // before the exception goes on.
        for (Font*& font : fonts)
            releaseFontRef(font);
        throw;
    }
    return fonts;
}

std::vector<ArtColor> __inspectedList(const ATE::IArrayApplicationPaintRef& array) {
    std::vector<ArtColor> colors;
    if (array.isNull())
        return colors;
    const int32_t size = array.size();
    for (int32_t i = 0; i < size; ++i) {
        const ATE::IApplicationPaint paint = array.item(i);
        if (paint.isNull())
            continue;
        HostColor color{};
        // A missing suite or a failed conversion drops just this paint, so positions in the result
        // can differ from those in the array.
        if (!sAIATEPaint || sAIATEPaint->getAIColor(heldHandle(&paint), &color) != kHostNoErr)
            continue;
        colors.emplace_back(color);
    }
    return colors;
}

std::vector<std::vector<double>> __inspectedList(const ATE::IArrayArrayReal& array) {
    std::vector<std::vector<double>> patterns;
    if (array.isNull())
        return patterns;
    const int32_t size = array.size();
    for (int32_t i = 0; i < size; ++i) {
        const ATE::IArrayReal pattern = array.item(i);
        // The overload for reals returns an empty list for an empty pattern, which is still added.
        if (!pattern.isNull())
            patterns.push_back(__inspectedList(pattern));
    }
    return patterns;
}

} // namespace vkc::aip
