/*
 * Finds the first full-name record in a font's name table, checks that its string lies inside the
 * table, and decodes it by platform and encoding. Unicode text is read as big-endian UTF-16, the
 * rest through a Windows code page. Each check must precede the read it guards, because counts and
 * offsets come from the font's own bytes.
 */
#include "vkccore__FontNameTable.h"

#include <windows.h>

namespace vkc::core {

namespace {

constexpr size_t kHeaderSize = 6;
constexpr size_t kRecordSize = 12;
constexpr uint16_t kFullNameId = 4;

// Big-endian whatever the machine's order: bytes 01 02 give 258. The caller guarantees two
// readable bytes.
uint16_t be16(const uint8_t* p) {
    return uint16_t((p[0] << 8) | p[1]);
}

// An odd last byte is dropped: length 5 gives two units.
std::wstring fromUtf16BigEndian(const uint8_t* p, size_t length) {
    std::wstring out;
    out.reserve(length / 2);
    for (size_t i = 0; i + 1 < length; i += 2)
        out.push_back(wchar_t(be16(p + i)));
    // Pairs stay pairs; a surrogate without its partner is replaced.
    for (size_t i = 0; i < out.size(); ++i) {
        const auto u = uint32_t(out[i]);
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < out.size() && uint32_t(out[i + 1]) >= 0xDC00 &&
            uint32_t(out[i + 1]) <= 0xDFFF) {
            // Steps over the low half as well, so the next pass does not take it for a lone
            // surrogate.
            ++i;
            continue;
        }
        if (u >= 0xD800 && u <= 0xDFFF)
            out[i] = wchar_t(0xFFFD);
    }
    return out;
}

std::wstring fromCodePage(UINT codePage, const uint8_t* p, size_t length) {
    if (length == 0 || length > 0x7FFFFFFF)
        return {};
    const auto* text = reinterpret_cast<const char*>(p);
    // A byte gives at most one unit in the code pages names come in: one conversion into room for that is the rule;
    // asking for the size first stays for a page that needs more.
    std::wstring out(length, L'\0');
    int written = MultiByteToWideChar(codePage, 0, text, int(length), out.data(), int(length));
    if (written <= 0) {
        // Reached when the first conversion wrote nothing, as when the buffer was too small; a
        // null buffer of size 0 asks for the needed length.
        const int n = MultiByteToWideChar(codePage, 0, text, int(length), nullptr, 0);
        if (n <= 0)
            return {};
        out.assign(size_t(n), L'\0');
        written = MultiByteToWideChar(codePage, 0, text, int(length), out.data(), n);
    }
    // Cuts the unused tail, since multi-byte characters yield fewer units than bytes.
    out.resize(size_t(written > 0 ? written : 0));
    return out;
}

// The Windows code page of a Macintosh encoding id; 0 when there is none.
UINT macCodePage(uint16_t encoding) {
    // Encodings 0 to 7 map straight onto code pages 10000 to 10007.
    if (encoding <= 7)
        return 10000u + encoding;
    if (encoding == 21)
        return 10021;
    if (encoding == 25)
        return 10008;
    return 0;
}

// Encoding 1 is absent because the caller decodes it as UTF-16 before coming here; 0 makes the
// caller give up.
UINT windowsCodePage(uint16_t encoding) {
    switch (encoding) {
    case 2:
        return 932;
    case 3:
        return 936;
    case 4:
        return 950;
    case 5:
        return 20949;
    case 6:
        return 1361;
    default:
        return 0;
    }
}

} // namespace

std::optional<std::wstring> __readFullFontName(const uint8_t* table, size_t size) {
    if (!table || size < kHeaderSize)
        return std::nullopt;
    if (be16(table) > 1)
        return std::nullopt;
    const size_t count = be16(table + 2);
    const size_t storage = be16(table + 4);
    const uint8_t* record = nullptr;
    // The count may promise more records than the table holds: with 30 bytes only two are
    // examined, since 6 + 2 * 12 = 30.
    for (size_t i = 0; i < count && kHeaderSize + (i + 1) * kRecordSize <= size; ++i) {
        const uint8_t* r = table + kHeaderSize + i * kRecordSize;
        if (be16(r + 6) == kFullNameId) {
            record = r;
            // The first match is final: if it cannot be decoded, no later full-name record is
            // tried.
            break;
        }
    }
    if (!record)
        return std::nullopt;
    const uint16_t platform = be16(record);
    const uint16_t encoding = be16(record + 2);
    const size_t length = be16(record + 8);
    const size_t start = storage + be16(record + 10); // both 16-bit: no wrap in size_t
    // Testing start first keeps size - start from wrapping. With size 100, start 90 and length 20,
    // only 10 bytes remain, so the name is refused.
    if (start > size || length > size - start)
        return std::nullopt;
    const uint8_t* text = table + start;

    std::wstring name;
    if (platform == 0 || (platform == 3 && encoding == 1)) {
        name = fromUtf16BigEndian(text, length);
    } else if (platform == 1) {
        const UINT codePage = macCodePage(encoding);
        if (codePage == 0)
            return std::nullopt;
        name = fromCodePage(codePage, text, length);
    } else if (platform == 3) {
        const UINT codePage = windowsCodePage(encoding);
        if (codePage == 0)
            return std::nullopt;
        name = fromCodePage(codePage, text, length);
    } else {
        return std::nullopt;
    }
    if (name.empty())
        return std::nullopt;
    return name;
}

} // namespace vkc::core
