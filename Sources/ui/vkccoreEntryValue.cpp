/*
 * Converts a row's cells between single values and three parallel lists of texts, PNG records and
 * SVG pairs. Going out, each known cell fills one list and pads the other two, so an index means
 * the same column in all of them. Coming back, the first filled list decides, in the order SVG,
 * PNG, text.
 */
#include "vkccoreEntryValue.h"

#include <algorithm>

namespace vkc::core {

// Each of these constructors fills only the member matching kind_, so check type() before reading
// a cell.
EntryValue::EntryValue(const std::string& text) : kind_(kText), text_(text) {}

EntryValue::EntryValue(const ImageIDs& imageIDs) : kind_(kImage), imageIDs_(imageIDs) {}

EntryValue::EntryValue(const SVGIDs& svgIDs) : kind_(kSvg), svgIDs_(svgIDs) {}

EntryValue::EntryValue(const EntryValue& other) = default;

EntryValue& EntryValue::operator=(const EntryValue& other) = default;

EntryValue::~EntryValue() = default;

namespace {

pui::EntryImageIDs toRecord(const ImageIDs& ids) {
    pui::EntryImageIDs record{};
    for (std::size_t i = 0; i < record.size(); ++i)
        record[i] = ids.id(i);
    return record;
}

ImageIDs fromRecord(const pui::EntryImageIDs& record) {
    ImageIDs ids;
    for (std::size_t i = 0; i < record.size(); ++i)
        ids.setID(i, record[i]);
    return ids;
}

} // namespace

__EntryCells __cellsFromValues(const std::vector<EntryValue>& values) {
    __EntryCells cells;
    for (const EntryValue& value : values) {
        switch (value.type()) {
        case EntryValue::kText:
            cells.texts.push_back(value.text());
            cells.imageIDs.push_back(pui::EntryImageIDs{});
            cells.svgIDs.emplace_back(0, 0);
            break;
        case EntryValue::kImage:
            cells.texts.emplace_back();
            cells.imageIDs.push_back(toRecord(value.imageIDs()));
            cells.svgIDs.emplace_back(0, 0);
            break;
        case EntryValue::kSvg:
            cells.texts.emplace_back();
            cells.imageIDs.push_back(pui::EntryImageIDs{});
            cells.svgIDs.emplace_back(value.svgIDs().id(0), value.svgIDs().id(1));
            cells.hasSvg = true;
            break;
        // An unknown kind, say 40, adds to no list; the lists stay equally long and later cells
        // move up one column.
        default:
            break;
        }
    }
    return cells;
}

std::vector<EntryValue> __valuesFromCells(const std::vector<std::string>& texts,
                                          const std::vector<pui::EntryImageIDs>& imageIDs,
                                          const std::vector<pui::EntrySvgIDs>& svgIDs) {
    std::vector<EntryValue> values;
    // The lists may differ in length: sizes 3, 1 and 0 give three steps, so each index is checked
    // against its own list.
    const std::size_t steps = std::max({texts.size(), imageIDs.size(), svgIDs.size()});
    for (std::size_t i = 0; i < steps; ++i) {
        // One non-zero half is enough, so (7, 0) is an SVG cell. A (0, 0) pair falls through and,
        // when padded by __cellsFromValues, returns as an empty text.
        if (i < svgIDs.size() && (svgIDs[i].first != 0 || svgIDs[i].second != 0)) {
            values.emplace_back(SVGIDs(svgIDs[i].first, svgIDs[i].second));
            continue;
        }
        // Only the 100 % pictures say whether a PNG cell is there; the other scales fall back to them.
        if (i < imageIDs.size() && (imageIDs[i][0] != 0 || imageIDs[i][5] != 0)) {
            values.emplace_back(fromRecord(imageIDs[i]));
            continue;
        }
        if (i < texts.size())
            values.emplace_back(texts[i]);
    }
    return values;
}

} // namespace vkc::core
