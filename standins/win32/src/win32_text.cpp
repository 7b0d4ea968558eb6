/*
 * Converts text between byte encodings and UTF-16, where each UTF-16 unit takes one wchar_t of the
 * wide buffer. Both conversion functions check their arguments, decode the input one scalar value
 * at a time and learn the full output size before they touch the destination, so a failed call
 * writes nothing to it. Failure is a return of 0 with the reason in SetLastError; a destination
 * length of 0 asks for the size needed. Ill-formed input turns into U+FFFD unless the caller's
 * flag makes it an error.
 */
#include "win32_text.h"
#include "win32_codepage.h"
#include "win32_error.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

namespace {

constexpr char32_t replacement = 0xFFFD;

// Decodes one scalar value starting at s[i], advancing i past what was consumed. Ill-formed input consumes the
// maximal subpart (a valid prefix of some well-formed sequence, at least one byte) and yields U+FFFD.
char32_t decodeUtf8(const unsigned char* s, size_t n, size_t& i, bool& bad) {
    const unsigned char b0 = s[i++];
    if (b0 < 0x80)
        return b0;
    int more = 0;
    char32_t cp = 0;
    // Range allowed for the next continuation byte. The branches below narrow it for the first
    // one: after E0 and F0 to refuse overlong forms, after ED to refuse surrogates, after F4 to
    // refuse values above U+10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;
    // C0 and C1 could only start overlong forms, so they fall through to the error branch.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        more = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        more = 2;
        cp = b0 & 0x0F;
        if (b0 == 0xE0)
            lo = 0xA0;
        else if (b0 == 0xED)
            hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        more = 3;
        cp = b0 & 0x07;
        if (b0 == 0xF0)
            lo = 0x90;
        else if (b0 == 0xF4)
            hi = 0x8F;
    } else {
        bad = true;
        return replacement;
    }
    for (int k = 0; k < more; ++k) {
        // The offending byte is not consumed, so the next call starts on it: E2 82 41 gives one
        // U+FFFD and then the letter A.
        if (i >= n || s[i] < lo || s[i] > hi) {
            bad = true;
            return replacement;
        }
        // E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (s[i++] & 0x3F);
        lo = 0x80;
        hi = 0xBF;
    }
    return cp;
}

// Reads one scalar value from UTF-16 units; a lone surrogate (or a unit that is not 16-bit) gives U+FFFD.
char32_t decodeUtf16(const wchar_t* s, size_t n, size_t& i, bool& bad) {
    const auto u = static_cast<std::uint32_t>(s[i++]);
    if (u > 0xFFFF) {
        bad = true;
        return replacement;
    }
    if (u >= 0xD800 && u <= 0xDBFF) {
        // An unpaired high surrogate consumes itself alone; the unit after it is decoded by the
        // next call.
        if (i < n) {
            const auto v = static_cast<std::uint32_t>(s[i]);
            if (v >= 0xDC00 && v <= 0xDFFF) {
                ++i;
                // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                return 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00);
            }
        }
        bad = true;
        return replacement;
    }
    if (u >= 0xDC00 && u <= 0xDFFF) {
        bad = true;
        return replacement;
    }
    return u;
}

// A source length of -1 means null-terminated; 0 and anything below -1 are refused. The
// destination may be null only when its length is 0.
bool validLengths(const void* src, int srcLen, const void* dst, int dstLen) {
    return src != nullptr && srcLen != 0 && srcLen >= -1 && dstLen >= 0 && (dstLen == 0 || dst != nullptr) &&
           src != dst;
}

} // namespace

extern "C" UINT GetACP() {
    return CP_UTF8;
}

// Converts into a temporary vector first and copies at the end. With an explicit source length no
// terminator is added; the output has one only if the input did.
extern "C" int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int srcLen, LPWSTR dst, int dstLen) {
    if (codePage == CP_ACP || codePage == CP_THREAD_ACP)
        codePage = CP_UTF8;
    if (!validLengths(src, srcLen, dst, dstLen)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if ((flags & ~static_cast<DWORD>(MB_ERR_INVALID_CHARS)) != 0) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    const auto* s = reinterpret_cast<const unsigned char*>(src);
    size_t n = 0;
    if (srcLen == -1) {
        while (s[n] != 0)
            ++n;
        ++n; // the terminator is converted and counted too
    } else {
        n = static_cast<size_t>(srcLen);
    }
    bool bad = false;
    std::vector<char16_t> units;
    if (codePage == CP_UTF8) {
        // UTF-8 never needs more UTF-16 units than it has bytes, so this is enough room.
        units.reserve(n);
        for (size_t i = 0; i < n;) {
            const char32_t cp = decodeUtf8(s, n, i, bad);
            if (cp >= 0x10000) {
                // U+1F600 leaves 0xF600 after the subtraction, which splits into D83D and DE00.
                units.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
                units.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
            } else {
                units.push_back(static_cast<char16_t>(cp));
            }
        }
    } else if (!win32impl::decodeCodePage(codePage, s, n, units, bad)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The count is returned as an int, so a larger result can't be reported.
    if (units.size() > INT_MAX) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Tested before the size query, so asking for the size of ill-formed text fails too when the
    // flag is set.
    if (bad && (flags & MB_ERR_INVALID_CHARS) != 0) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return 0;
    }
    if (dstLen == 0)
        return static_cast<int>(units.size());
    if (units.size() > static_cast<size_t>(dstLen)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::copy(units.begin(), units.end(), dst);
    return static_cast<int>(units.size());
}

// Works in two passes over the source: the first adds up the bytes needed, the second encodes
// straight into the destination without further bounds checks.
extern "C" int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR src, int srcLen, LPSTR dst, int dstLen,
                                   LPCSTR defaultChar, LPBOOL usedDefaultChar) {
    // UTF-8 has no default character: Windows refuses these arguments for this code page.
    if (codePage != CP_UTF8 || !validLengths(src, srcLen, dst, dstLen) || defaultChar != nullptr ||
        usedDefaultChar != nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if ((flags & ~static_cast<DWORD>(WC_ERR_INVALID_CHARS)) != 0) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    size_t n = 0;
    if (srcLen == -1) {
        while (src[n] != 0)
            ++n;
        ++n;
    } else {
        n = static_cast<size_t>(srcLen);
    }
    // Must agree with the branches of the encoding loop below, since the buffer check relies on
    // this sum.
    auto width = [](char32_t cp) -> size_t { return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4; };
    bool bad = false;
    size_t needed = 0;
    for (size_t i = 0; i < n;) {
        needed += width(decodeUtf16(src, n, i, bad));
        // Checked at each step, so the sum can't run far past what the int result can hold.
        if (needed > INT_MAX) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
    }
    if (bad && (flags & WC_ERR_INVALID_CHARS) != 0) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return 0;
    }
    if (dstLen == 0)
        return static_cast<int>(needed);
    if (needed > static_cast<size_t>(dstLen)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    auto* out = reinterpret_cast<unsigned char*>(dst);
    // Decodes the same units again, so a lone surrogate becomes U+FFFD here as well and takes the
    // three bytes already counted for it.
    for (size_t i = 0; i < n;) {
        const char32_t cp = decodeUtf16(src, n, i, bad);
        if (cp < 0x80) {
            *out++ = static_cast<unsigned char>(cp);
        } else if (cp < 0x800) {
            *out++ = static_cast<unsigned char>(0xC0 | (cp >> 6));
            *out++ = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            *out++ = static_cast<unsigned char>(0xE0 | (cp >> 12));
            *out++ = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        } else {
            *out++ = static_cast<unsigned char>(0xF0 | (cp >> 18));
            *out++ = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        }
    }
    return static_cast<int>(needed);
}
