#include "NameTables.h"
#include "vkccore__FontNameTable.h"
#include "vkcplatStringUtils.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using fonttest::nameTable;
using fonttest::NameRecord;
using fonttest::NameTableLayout;
using fonttest::utf16be;

struct Case {
    const char* what;
    std::vector<uint8_t> table;
    std::optional<std::string> key; // UTF-8
};

std::vector<Case> cases()
{
    const std::vector<uint8_t> good = utf16be(u"Good");
    return {
        {"mac roman", nameTable({{1, 0, {0x43, 0x61, 0x66, 0x8E}}}), "Caf\xC3\xA9"},
        {"windows unicode", nameTable({{3, 1, utf16be(u"\u00DCn\u00EFcode")}}), "\xC3\x9Cn\xC3\xAF" "code"},
        {"unicode platform, pair", nameTable({{0, 3, {0xD8, 0x35, 0xDD, 0x38, 0x00, 0x78}}}), "\xF0\x9D\x94\xB8x"},
        {"mac cyrillic", nameTable({{1, 7, {0x80, 0x81}}}), "\xD0\x90\xD0\x91"},
        {"shift-jis", nameTable({{3, 2, {0x93, 0xFA, 0x96, 0x7B}}}), "\xE6\x97\xA5\xE6\x9C\xAC"},
        {"gbk", nameTable({{3, 3, {0xC4, 0xE3, 0xBA, 0xC3}}}), "\xE4\xBD\xA0\xE5\xA5\xBD"},
        {"big5", nameTable({{3, 4, {0xA4, 0xA4, 0xA4, 0xE5}}}), "\xE4\xB8\xAD\xE6\x96\x87"},
        {"wansung", nameTable({{3, 5, {0xC7, 0xD1, 0xB1, 0xDB}}}), "\xED\x95\x9C\xEA\xB8\x80"},
        {"johab", nameTable({{3, 6, {0xD0, 0x65, 0x8B, 0x69}}}), "\xED\x95\x9C\xEA\xB8\x80"},
        {"format 1", nameTable({{3, 1, utf16be(u"Fmt")}}, {1}), "Fmt"},
        {"count beyond the table", nameTable({{3, 1, utf16be(u"X"), 1}, {3, 1, utf16be(u"Ok")}}, {0, 5}), "Ok"},
        {"lone surrogate, odd length", nameTable({{3, 1, {0xD8, 0x00, 0x00, 0x41, 0x00}}}), "\xEF\xBF\xBD" "A"},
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
        {"string past the end", nameTable({{3, 1, good, 4, 200}}), std::nullopt},
        {"string cut off", nameTable({{3, 1, good}}, {0, {}, {}, 20}), std::nullopt},
        {"storage past the end", nameTable({{3, 1, good}}, {0, {}, 0xFFF0}), std::nullopt},
    };
}

TEST(NameTableTest, ReadsTheFirstFullNameRecord)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        // A copy of exactly the table's size, so the address sanitizer sees any read past it.
        auto bytes = std::make_unique<uint8_t[]>(c.table.size());
        std::copy(c.table.begin(), c.table.end(), bytes.get());
        const auto name = vkc::core::__readFullFontName(bytes.get(), c.table.size());
        ASSERT_EQ(name.has_value(), c.key.has_value());
        if (name) {
            EXPECT_EQ(vkc::plat::wstringToUTF8(*name), *c.key);
        }
    }
    EXPECT_FALSE(vkc::core::__readFullFontName(nullptr, 100));
}

} // namespace
