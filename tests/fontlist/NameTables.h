// Builds 'name' tables for tests: a header, the records in order, then their strings one after another.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fonttest {

// One record and its string. The text is stored whole whatever length and offset say, so a test
// can make a record point to the wrong place without disturbing the rest of the table.
struct NameRecord {
    NameRecord(uint16_t platform, uint16_t encoding, std::vector<uint8_t> text, uint16_t nameId = 4,
               std::optional<uint16_t> length = {}, std::optional<uint16_t> offset = {})
        : platform(platform), encoding(encoding), text(std::move(text)), nameId(nameId), length(length),
          offset(offset) {}
    // Platform and encoding together decide how the text is decoded: 1/0 is Mac Roman, 3/1 is
    // big-endian UTF-16, 3/2 is Shift-JIS.
    uint16_t platform;
    uint16_t encoding;
    // Raw bytes in the record's own encoding, copied as they stand.
    std::vector<uint8_t> text;
    uint16_t nameId;
    std::optional<uint16_t> length; // the real length unless set
    std::optional<uint16_t> offset; // where the string really lies unless set
};

// False header values and a cut for the table as a whole. By default the header is true and
// nothing is cut.
struct NameTableLayout {
    NameTableLayout(uint16_t format = 0, std::optional<uint16_t> count = {}, std::optional<uint16_t> storage = {},
                    size_t cutTo = SIZE_MAX)
        : format(format), count(count), storage(storage), cutTo(cutTo) {}
    uint16_t format;
    std::optional<uint16_t> count;   // the number of records unless set
    std::optional<uint16_t> storage; // right after the records unless set
    size_t cutTo;                    // the table's bytes are cut to this many
};

// Writes the high byte first, so u"A" gives 00 41. A surrogate pair passes through as its two
// units.
inline std::vector<uint8_t> utf16be(const std::u16string& text) {
    std::vector<uint8_t> out;
    for (char16_t c : text) {
        out.push_back(uint8_t(c >> 8));
        out.push_back(uint8_t(c & 0xFF));
    }
    return out;
}

// Writes the header and the records while gathering the strings aside, then appends the strings,
// since a record's offset counts from the start of the string area and not of the table.
inline std::vector<uint8_t> nameTable(const std::vector<NameRecord>& records, const NameTableLayout& layout = {}) {
    std::vector<uint8_t> out;
    // Numbers in font tables are big-endian.
    auto put = [&](uint16_t v) {
        out.push_back(uint8_t(v >> 8));
        out.push_back(uint8_t(v & 0xFF));
    };
    // The header is three 16-bit fields and each record six, so two records put the strings at 6 +
    // 12 * 2 = 30.
    const auto storage = uint16_t(6 + 12 * records.size());
    put(layout.format);
    put(layout.count.value_or(uint16_t(records.size())));
    // A false value changes only this field; the strings still follow the records. With 0xFFF0 the
    // reader is sent to byte 65520 of a 26-byte table.
    put(layout.storage.value_or(storage));
    std::vector<uint8_t> strings;
    for (const NameRecord& r : records) {
        put(r.platform);
        put(r.encoding);
        put(0x409);
        put(r.nameId);
        // For one record with the 8 bytes of "Good", a false length of 200 would end at 6 + 12 +
        // 200 = 218, though the table ends at 26.
        put(r.length.value_or(uint16_t(r.text.size())));
        // Has to be taken before this record's text is added. Strings of 6, 1 and 8 bytes get the
        // offsets 0, 6 and 7. A false 0xFFFF after one record gives 18 + 65535 = 65553, which
        // 16-bit arithmetic would wrap to 17, back inside the table.
        put(r.offset.value_or(uint16_t(strings.size())));
        strings.insert(strings.end(), r.text.begin(), r.text.end());
    }
    out.insert(out.end(), strings.begin(), strings.end());
    // The cut comes last and leaves the header fields as they were. Of the 26 bytes of a
    // one-record "Good" table, 20 keep two bytes of the string, 6 keep the header alone, and 5 not
    // even that.
    if (out.size() > layout.cutTo)
        out.resize(layout.cutTo);
    return out;
}

// One table and the key the font list files it under (UTF-8), or nothing when the font is left out.
struct NameCase {
    const char* what;
    std::vector<uint8_t> table;
    // Serves two tests: the reader has to return this name, and the font list has to use it as the
    // key. Without a value, the reader returns nothing and the list stays empty.
    std::optional<std::string> key;
};

// Every record kind the reader serves or refuses, and tables broken in each way it must survive.
inline std::vector<NameCase> nameCases() {
    // A readable name for the refused tables, so that a refusal comes from the platform, the
    // encoding, the header or the bounds and not from the text.
    const std::vector<uint8_t> good = utf16be(u"Good");
    return {
        {"mac roman", nameTable({{1, 0, {0x43, 0x61, 0x66, 0x8E}}}), "Caf\xC3\xA9"},
        {"windows unicode", nameTable({{3, 1, utf16be(u"\u00DCn\u00EFcode")}}),
         "\xC3\x9Cn\xC3\xAF"
         "code"},
        {"unicode platform, pair", nameTable({{0, 3, {0xD8, 0x35, 0xDD, 0x38, 0x00, 0x78}}}), "\xF0\x9D\x94\xB8x"},
        {"mac cyrillic", nameTable({{1, 7, {0x80, 0x81}}}), "\xD0\x90\xD0\x91"},
        {"shift-jis", nameTable({{3, 2, {0x93, 0xFA, 0x96, 0x7B}}}), "\xE6\x97\xA5\xE6\x9C\xAC"},
        {"gbk", nameTable({{3, 3, {0xC4, 0xE3, 0xBA, 0xC3}}}), "\xE4\xBD\xA0\xE5\xA5\xBD"},
        {"big5", nameTable({{3, 4, {0xA4, 0xA4, 0xA4, 0xE5}}}), "\xE4\xB8\xAD\xE6\x96\x87"},
        {"wansung", nameTable({{3, 5, {0xC7, 0xD1, 0xB1, 0xDB}}}), "\xED\x95\x9C\xEA\xB8\x80"},
        {"johab", nameTable({{3, 6, {0xD0, 0x65, 0x8B, 0x69}}}), "\xED\x95\x9C\xEA\xB8\x80"},
        {"format 1", nameTable({{3, 1, utf16be(u"Fmt")}}, {1}), "Fmt"},
        {"count beyond the table", nameTable({{3, 1, utf16be(u"X"), 1}, {3, 1, utf16be(u"Ok")}}, {0, 5}), "Ok"},
        {"a family name first", nameTable({{3, 1, utf16be(u"Fam"), 1}, {1, 0, {0x41}}, {3, 1, good}}), "A"},
        {"lone surrogate, odd length", nameTable({{3, 1, {0xD8, 0x00, 0x00, 0x41, 0x00}}}),
         "\xEF\xBF\xBD"
         "A"},
        {"only windows symbol", nameTable({{3, 0, good}}), std::nullopt},
        {"first full name decides", nameTable({{3, 0, good}, {3, 1, good}}), std::nullopt},
        {"windows ucs-4", nameTable({{3, 10, good}}), std::nullopt},
        {"platform 2", nameTable({{2, 1, good}}), std::nullopt},
        {"mac japanese", nameTable({{1, 1, {0x41}}}), std::nullopt},
        {"mac, length 0", nameTable({{1, 0, {}}}), std::nullopt},
        {"unicode, length 0", nameTable({{3, 1, {}}}), std::nullopt},
        {"unicode, length 1", nameTable({{3, 1, {0x41}}}), std::nullopt},
        {"format 2", nameTable({{3, 1, good}}, {2}), std::nullopt},
        {"no full name", nameTable({{3, 1, good, 1}}), std::nullopt},
        {"5 bytes", nameTable({{3, 1, good}}, {0, {}, {}, 5}), std::nullopt},
        {"header only, count 1", nameTable({{3, 1, good}}, {0, {}, {}, 6}), std::nullopt},
        {"string past the end", nameTable({{3, 1, good, 4, 200}}), std::nullopt},
        {"string cut off", nameTable({{3, 1, good}}, {0, {}, {}, 20}), std::nullopt},
        {"string offset at the 16-bit limit", nameTable({{3, 1, good, 4, {}, 0xFFFF}}), std::nullopt},
        {"storage past the end", nameTable({{3, 1, good}}, {0, {}, 0xFFF0}), std::nullopt},
    };
}

} // namespace fonttest
