// Synthetic font families for the benchmarks that list fonts: each has a 'name' table whose full name mixes Mac
// Roman, Windows UTF-16 and code page 932 records by turn, so every decoding path of the font list is in the time.
#pragma once

#include "win32sim_gdi.h"

#include <cstdint>
#include <string>
#include <vector>

namespace benchfonts {

inline std::vector<uint8_t> tableWith(uint16_t platform, uint16_t encoding, const std::vector<uint8_t>& text) {
    std::vector<uint8_t> out;
    auto put = [&](uint16_t v) {
        out.push_back(uint8_t(v >> 8));
        out.push_back(uint8_t(v & 0xFF));
    };
    put(0);
    put(2);
    put(6 + 24);
    // A family-name record first, as real tables have, then the full name.
    for (uint16_t nameId : {uint16_t(1), uint16_t(4)}) {
        put(platform);
        put(encoding);
        put(0);
        put(nameId);
        put(uint16_t(text.size()));
        put(0);
    }
    out.insert(out.end(), text.begin(), text.end());
    return out;
}

inline std::vector<uint8_t> nameTableFor(size_t i) {
    const std::string digits = std::to_string(i);
    switch (i % 3) {
    case 0: { // Mac Roman: "Café <i>"
        std::vector<uint8_t> text{0x43, 0x61, 0x66, 0x8E, 0x20};
        text.insert(text.end(), digits.begin(), digits.end());
        return tableWith(1, 0, text);
    }
    case 1: { // Windows UTF-16BE: "Bench Unicode <i>"
        const std::string ascii = "Bench Unicode " + digits;
        std::vector<uint8_t> text;
        for (char c : ascii) {
            text.push_back(0);
            text.push_back(uint8_t(c));
        }
        return tableWith(3, 1, text);
    }
    default: { // code page 932: "日本 <i>"
        std::vector<uint8_t> text{0x93, 0xFA, 0x96, 0x7B, 0x20};
        text.insert(text.end(), digits.begin(), digits.end());
        return tableWith(3, 2, text);
    }
    }
}

// Adds n families "Bench Family 0" to "Bench Family n-1", each with its 'name' table.
inline void addSyntheticFamilies(size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const std::string name = "Bench Family " + std::to_string(i);
        win32sim::addSyntheticFamily({std::u16string(name.begin(), name.end()), {ANSI_CHARSET}, nameTableFor(i)});
    }
}

} // namespace benchfonts
