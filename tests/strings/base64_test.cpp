/*
 * Checks the Base64 encoder against fixed pairs, the decoder against irregular input, and both
 * together as a round trip. The tables tie each input to its expected text, and a failing row is
 * named by its encoded form.
 */
#include "vkcplatStringUtils.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;
using vkc::plat::decodeBase64;
using vkc::plat::encodeBase64;

namespace {

struct Case {
    std::string in;
    std::string out;
};

TEST(Base64, EncodesWithPadding) {
    // The s suffix keeps the leading zero byte in the row 00 FF 80, which encodes to AP+A.
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foobar", "Zm9vYmFy"},
        {"\x00\xFF\x80"s, "AP+A"},
        {"\xFB\xFF", "+/8="},
    };
    for (const auto& c : cases)
        EXPECT_EQ(encodeBase64(c.in), c.out) << c.out;
}

TEST(Base64, DecodesPaddedUnpaddedAndStopsAtFirstPad) {
    // A lone Z carries six bits, too few for a byte, so it decodes to nothing.
    const Case cases[] = {
        {"Zm8", "fo"}, {"Zm8=", "fo"}, {"Zg", "f"}, {"Z", ""}, {"Zg==Zm9v", "f"}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeBase64(c.in), c.out) << c.in;
}

TEST(Base64, SkipsCharactersOutsideTheAlphabet) {
    EXPECT_EQ(decodeBase64("Zm9v\r\nYmFy"), "foobar");
    EXPECT_EQ(decodeBase64("Zm\x80\xFF"
                           "9v"),
              "foo");
    EXPECT_EQ(decodeBase64("\xC3\xA9"), "");
    EXPECT_EQ(decodeBase64(" Z g = = "), "f");
}

TEST(Base64, RoundTripsEveryByte) {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(decodeBase64(encodeBase64(one)), one) << b;
        all.push_back(static_cast<char>(b));
    }
    // Takes the last bytes, from 250 up, at lengths 0 to 5, so each remainder modulo 3 occurs
    // twice.
    for (size_t len = 0; len < 6; ++len)
        EXPECT_EQ(decodeBase64(encodeBase64(all.substr(250, len))), all.substr(250, len));
    EXPECT_EQ(decodeBase64(encodeBase64(all)), all);
}

} // namespace
