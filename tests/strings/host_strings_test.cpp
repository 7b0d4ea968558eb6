/*
 * Checks the core string helpers: conversion between UTF-8 and code points through the host, and
 * the forwarders for case mapping and counting. Only the conversion tests need the plug-in
 * fixture; the forwarders run as plain tests.
 */
#include "PluginFixture.h"
#include "vkcaiError.h"
#include "vkccoreStringUtils.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Code points through the host's strings: the fixture fails the test when a host string or block is left behind.
class HostCodePoints : public vkctest::PluginFixture {};

TEST_F(HostCodePoints, RoundTripBetweenUtf8AndCodePoints) {
    // Holds one character each of one, two, three and four UTF-8 bytes.
    const std::string text = "a\xC3\x84\xE2\x82\xAC\xF0\x9F\x98\x80";
    const std::u32string codePoints = {0x61, 0xC4, 0x20AC, 0x1F600};
    EXPECT_EQ(vkc::core::utf8ToUTF32(text), codePoints);
    EXPECT_EQ(vkc::core::utf32ToUTF8(codePoints), text);
    EXPECT_EQ(vkc::core::utf8ToUTF32(""), std::u32string());
    EXPECT_EQ(vkc::core::utf32ToUTF8(std::u32string()), "");
}

TEST_F(HostCodePoints, NonScalarValuesRaiseTheHostError) {
    // 0x110000 is one past the last code point, and 0xD800 is a surrogate, which is no character
    // by itself.
    for (const char32_t bad : {char32_t(0x110000), char32_t(0xD800)}) {
        try {
            vkc::core::utf32ToUTF8(std::u32string{U'a', bad});
            ADD_FAILURE() << "no error for " << static_cast<uint32_t>(bad);
        } catch (const ai::Error& error) {
            EXPECT_EQ(error.code(), kHostBadParameterErr);
        }
    }
}

TEST(CoreForwarders, SameAsThePlatformHelpers) {
    EXPECT_EQ(vkc::core::toLowerCase("\xC3\x84"
                                     "BC"),
              "\xC3\x84"
              "bc");
    // Overlapping matches count: "aa" starts at 0, 1 and 2.
    EXPECT_EQ(vkc::core::countOccurrences("aaaa", "aa"), 3);
}

} // namespace
