#include "win32_codepage.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <map>

namespace {

const char* iconvName(UINT codePage) {
    switch (codePage) {
    case 10000:
        return "MACINTOSH";
    case 10007:
        return "CP10007";
    case 932:
        return "CP932";
    case 936:
        return "CP936";
    case 950:
        return "CP950";
    case 20949:
        return "EUC-KR";
    case 1361:
        return "JOHAB";
    default:
        return nullptr;
    }
}

// One descriptor per code page and thread: iconv descriptors carry shift state and are not shareable, and opening
// one per call would dominate converting short names.
class Converters {
public:
    ~Converters() {
        for (auto& [cp, cd] : open_)
            iconv_close(cd);
    }
    iconv_t get(UINT codePage) {
        auto it = open_.find(codePage);
        if (it != open_.end())
            return it->second;
        const char* name = iconvName(codePage);
        if (name == nullptr)
            return reinterpret_cast<iconv_t>(-1);
        iconv_t cd = iconv_open("UTF-16LE", name);
        if (cd != reinterpret_cast<iconv_t>(-1))
            open_.emplace(codePage, cd);
        return cd;
    }

private:
    std::map<UINT, iconv_t> open_;
};

} // namespace

namespace win32impl {

bool decodeCodePage(UINT codePage, const unsigned char* s, size_t n, std::vector<char16_t>& out, bool& bad) {
    thread_local Converters converters;
    iconv_t cd = converters.get(codePage);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(reinterpret_cast<const char*>(s));
    size_t inLeft = n;
    char chunk[256];
    while (inLeft > 0) {
        char* dst = chunk;
        size_t dstLeft = sizeof chunk;
        const size_t rc = iconv(cd, &in, &inLeft, &dst, &dstLeft);
        const int err = rc == static_cast<size_t>(-1) ? errno : 0;
        for (char* p = chunk; p + 1 < dst; p += 2)
            out.push_back(
                static_cast<char16_t>(static_cast<unsigned char>(p[0]) | (static_cast<unsigned char>(p[1]) << 8)));
        if (err == E2BIG || (err == 0 && inLeft == 0))
            continue;
        if (err == EILSEQ) {
            // One replacement per undecodable lead byte; decoding picks up right after it.
            out.push_back(0xFFFD);
            bad = true;
            ++in;
            --inLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            continue;
        }
        // A sequence cut off by the end of the input, or anything iconv cannot say more about.
        out.push_back(0xFFFD);
        bad = true;
        break;
    }
    return true;
}

} // namespace win32impl
