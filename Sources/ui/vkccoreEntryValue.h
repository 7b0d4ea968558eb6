// One cell of a column or tree-column entry: a text, a set of PNG picture identifiers, or a pair of SVG identifiers.
// The platform rows keep cells as three parallel per-column lists; the conversions below go between the two forms
// for every multi-column entry handle.
#pragma once

#include "vkccoreImageIDs.h"
#include "vkccoreSVGIDs.h"
#include "vkcpuiEntryData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vkc::core {

class EntryValue {
public:
    static constexpr int32_t kText = 10;
    static constexpr int32_t kImage = 20;
    static constexpr int32_t kSvg = 30;

    // A text cell; no pictures.
    EntryValue(const std::string& text);
    // A PNG cell: no text, no SVG pictures.
    EntryValue(const ImageIDs& imageIDs);
    // An SVG cell: no text, no PNG pictures.
    EntryValue(const SVGIDs& svgIDs);
    EntryValue(const EntryValue& other);
    EntryValue& operator=(const EntryValue& other);
    ~EntryValue();

    int32_t type() const { return kind_; }
    std::string text() const { return text_; }
    ImageIDs imageIDs() const { return imageIDs_; }
    SVGIDs svgIDs() const { return svgIDs_; }

    // Values that cross the plug-in boundary may carry any kind; the conversions must skip the ones they don't know.
    void __setType(int32_t kind) { kind_ = kind; }

private:
    int32_t kind_ = kText;
    std::string text_;
    ImageIDs imageIDs_;
    SVGIDs svgIDs_;
};

// A row's cells as the platform records hold them, one position per column.
struct __EntryCells {
    std::vector<std::string> texts;
    std::vector<pui::EntryImageIDs> imageIDs;
    std::vector<pui::EntrySvgIDs> svgIDs;
    // At least one SVG cell: a new record is then made from the SVG pairs and keeps no PNG records.
    bool hasSvg = false;
};

// Each text, PNG or SVG cell adds one column to all three lists (the other two get "" or zeros); a cell of any other
// kind adds none.
__EntryCells __cellsFromValues(const std::vector<EntryValue>& values);

// Walks the three lists side by side until all are used up. At each position a non-zero SVG pair gives an SVG cell,
// else a PNG record with its light or dark 100 % picture set gives a PNG cell, else a remaining text gives a text
// cell (also ""); a position with none of them gives nothing.
std::vector<EntryValue> __valuesFromCells(const std::vector<std::string>& texts,
                                          const std::vector<pui::EntryImageIDs>& imageIDs,
                                          const std::vector<pui::EntrySvgIDs>& svgIDs);

} // namespace vkc::core
