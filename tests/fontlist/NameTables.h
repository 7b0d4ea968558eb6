// Builds 'name' tables for tests: a header, the records in order, then their strings one after another.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fonttest {

struct NameRecord {
    NameRecord(uint16_t platform, uint16_t encoding, std::vector<uint8_t> text, uint16_t nameId = 4,
               std::optional<uint16_t> length = {}, std::optional<uint16_t> offset = {})
        : platform(platform), encoding(encoding), text(std::move(text)), nameId(nameId), length(length),
          offset(offset) {}
    uint16_t platform;
    uint16_t encoding;
    std::vector<uint8_t> text;
    uint16_t nameId;
    std::optional<uint16_t> length; // the real length unless set
    std::optional<uint16_t> offset; // where the string really lies unless set
};

struct NameTableLayout {
    NameTableLayout(uint16_t format = 0, std::optional<uint16_t> count = {}, std::optional<uint16_t> storage = {},
                    size_t cutTo = SIZE_MAX)
        : format(format), count(count), storage(storage), cutTo(cutTo) {}
    uint16_t format;
    std::optional<uint16_t> count;   // the number of records unless set
    std::optional<uint16_t> storage; // right after the records unless set
    size_t cutTo;                    // the table's bytes are cut to this many
};

inline std::vector<uint8_t> utf16be(const std::u16string& text)
{
    std::vector<uint8_t> out;
    for (char16_t c : text) {
        out.push_back(uint8_t(c >> 8));
        out.push_back(uint8_t(c & 0xFF));
    }
    return out;
}

inline std::vector<uint8_t> nameTable(const std::vector<NameRecord>& records, const NameTableLayout& layout = {})
{
    std::vector<uint8_t> out;
    auto put = [&](uint16_t v) {
        out.push_back(uint8_t(v >> 8));
        out.push_back(uint8_t(v & 0xFF));
    };
    const auto storage = uint16_t(6 + 12 * records.size());
    put(layout.format);
    put(layout.count.value_or(uint16_t(records.size())));
    put(layout.storage.value_or(storage));
    std::vector<uint8_t> strings;
    for (const NameRecord& r : records) {
        put(r.platform);
        put(r.encoding);
        put(0x409);
        put(r.nameId);
        put(r.length.value_or(uint16_t(r.text.size())));
        put(r.offset.value_or(uint16_t(strings.size())));
        strings.insert(strings.end(), r.text.begin(), r.text.end());
    }
    out.insert(out.end(), strings.begin(), strings.end());
    if (out.size() > layout.cutTo)
        out.resize(layout.cutTo);
    return out;
}

} // namespace fonttest
