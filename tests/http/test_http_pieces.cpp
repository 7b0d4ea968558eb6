// The pieces of the HTTP client that need no network: error codes, user agents, percent-encoding, form bodies
// and the POST address.
#include "http_helpers.h"
#include "vkccoreInternetGET.h"

#include <gtest/gtest.h>

#include <cmath>

using vkc::plat::__internetErrorCode;

namespace {

TEST(HttpErrorCodes, RawNumbersMapToFrameworkCodes) {
    // Several raw numbers may share one framework code: 12030, 12031 and 12163 all give 100.
    // Numbers with no code of their own fall to 10, as 99999 and 8 do.
    const struct {
        int32_t raw;
        int32_t code;
    } cases[] = {
        {0, 0},       {12017, 20},  {12005, 30},  {12006, 40},  {12002, 50},  {12023, 60},  {12007, 70},  {12164, 80},
        {12029, 90},  {12030, 100}, {12031, 100}, {12163, 100}, {12156, 110}, {12039, 120}, {12040, 120}, {12048, 120},
        {12052, 120}, {12152, 130}, {12044, 140}, {12038, 150}, {12055, 150}, {12170, 150}, {12169, 160}, {12037, 170},
        {12045, 180}, {12028, 190}, {12003, 10},  {99999, 10},  {8, 10},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(__internetErrorCode(c.raw, false), c.code) << c.raw;
        EXPECT_EQ(__internetErrorCode(c.raw, true), c.code) << c.raw;
    }
    // No session: GET has a code of its own, POST none, and the public GET passes it on as -1.
    EXPECT_EQ(__internetErrorCode(-1, false), -1);
    EXPECT_EQ(__internetErrorCode(-1, true), 10);
    EXPECT_EQ(vkc::core::__publicInternetErrorCode(__internetErrorCode(-1, false)), -1);
    for (int32_t code : {0, 10, 20, 100, 190})
        EXPECT_EQ(vkc::core::__publicInternetErrorCode(code), code);
    // The public filter is no mere range check: 5 and 15 lie between valid codes and still become
    // -1, as does 200, past the highest code in the table.
    for (int32_t code : {-1, 5, 200, 15, -10})
        EXPECT_EQ(vkc::core::__publicInternetErrorCode(code), -1) << code;
}

// The version arrives as one number, major times 10000 plus minor times 100 plus service pack, so
// 60101 reads as 6.1.1 and 50100 as 5.1.0. The suffix is not worked out for whatever number comes
// in: 70000 yields no version at all, just "Windows".
TEST(HttpUserAgent, SuffixFollowsTheSystemVersion) {
    EXPECT_EQ(vkc::plat::__internetUserAgent(false, 100000), "ZAVazezivor GET/WinINet Windows/10.0.0 (x86)");
    EXPECT_EQ(vkc::plat::__internetUserAgent(true, 100000), "ZAVazezivor POST/WinINet Windows/10.0.0 (x86)");
    EXPECT_EQ(vkc::plat::__internetUserAgent(false, 60101), "ZAVazezivor GET/WinINet Windows/6.1.1 (x86)");
    EXPECT_EQ(vkc::plat::__internetUserAgent(false, 50100), "ZAVazezivor GET/WinINet Windows/5.1.0 (x86)");
    EXPECT_EQ(vkc::plat::__internetUserAgent(true, 70000), "ZAVazezivor POST/WinINet Windows (x86)");
}

TEST(HttpPercentEncode, KeepsOnlyUnreservedBytes) {
    const struct {
        // Input is taken byte by byte and written in lower-case hex, and a space becomes %20, not
        // a plus sign. The row with a zero byte gives its length of 3 explicitly, since a string
        // built from the literal alone would end before that byte and be empty.
        std::string in, out;
    } cases[] = {
        {"a b/\xc3\xa9", "a%20b%2f%c3%a9"},
        {"\n", "%0a"},
        {"\t", "%09"},
        {"-._~Az09", "-._~Az09"},
        {std::string("\x00\x7f\xff", 3), "%00%7f%ff"},
        {"&=+%", "%26%3d%2b%25"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vkc::plat::percentEncode(c.in), c.out) << c.out;
}

TEST(HttpFormBody, MembersInKeyOrderWithEncodedKeysAndExactNumbers) {
    using namespace vkc::json;
    auto array = [] {
        Node* l = newNode(ArrayType, "l");
        Node* one = newIntegerNode("", 1);
        Node* x = newStringNode("", "x");
        l->append(one);
        l->append(x);
        one->release();
        x->release();
        return l;
    };
    const struct {
        const char* name;
        std::function<void(httptest::Dictionary&)> fill;
        // The "mixed" row adds b, a, c, d and expects a, b, c, d. A true is written as 1, a false
        // as 0, and a null leaves its key with an empty value. An array goes in as its JSON text,
        // percent-encoded: %5b1%2c%22x%22%5d is [1,"x"].
        std::string form;
    } cases[] = {
        {"mixed",
         [](auto& d) {
             d.add(newBoolNode("b", true)).add("a", "x y").add(newDoubleNode("c", 2.5)).add(newNode(NullType, "d"));
         },
         "a=x%20y&b=1&c=2.5&d="},
        {"false", [](auto& d) { d.add(newBoolNode("f", false)); }, "f=0"},
        {"integer", [](auto& d) { d.add(newIntegerNode("c", 1234567)); }, "c=1234567"},
        {"tenth", [](auto& d) { d.add(newDoubleNode("c", 0.1)); }, "c=0.1"},
        {"huge", [](auto& d) { d.add(newDoubleNode("c", 1e21)); }, "c=1e+21"},
        {"key", [](auto& d) { d.add("a b&c", "v"); }, "a%20b%26c=v"},
        {"array", [&](auto& d) { d.add(array()); }, "l=%5b1%2c%22x%22%5d"},
        {"empty", [](auto&) {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        httptest::Dictionary d;
        c.fill(d);
        auto value = d.value();
        EXPECT_EQ(vkc::plat::__internetFormBody(value.get()), c.form);
    }
}

TEST(HttpFormBody, NoDictionaryGivesNoBody) {
    EXPECT_EQ(vkc::plat::__internetFormBody(nullptr), "");
    vkc::json::Node* array = vkc::json::newNode(vkc::json::ArrayType, "");
    vkc::json::Node* one = vkc::json::newIntegerNode("", 1);
    array->append(one);
    one->release();
    // The wrapper is not null and holds a real node, so this tests the kind of value: an array has
    // no keys to make a form from and gives an empty body, not its JSON text.
    vkc::plat::PersistentData notADictionary(array, vkc::plat::PersistentData::ArrayType);
    EXPECT_EQ(vkc::plat::__internetFormBody(&notADictionary), "");
}

TEST(HttpPostAddress, SplitsHostPortAndPath) {
    const struct {
        std::string url;
        bool valid;
        bool secure;
        std::string host, server;
        uint16_t port;
        std::string path;
    } good[] = {
        {"http://example.com/a?b=c", true, false, "example.com", "example.com", 80, "/a?b=c"},
        {"https://example.com/", true, true, "example.com", "example.com", 443, "/"},
        {"http://127.0.0.1:8080/form?x=1", true, false, "127.0.0.1:8080", "127.0.0.1", 8080, "/form?x=1"},
        {"https://h:1/", true, true, "h:1", "h", 1, "/"},
        {"http://h:65535/", true, false, "h:65535", "h", 65535, "/"},
    };
    for (const auto& c : good) {
        SCOPED_TRACE(c.url);
        const auto a = vkc::plat::__parseInternetPostAddress(c.url);
        EXPECT_TRUE(a.valid);
        EXPECT_EQ(a.secure, c.secure);
        EXPECT_EQ(a.host, c.host);
        EXPECT_EQ(a.server, c.server);
        EXPECT_EQ(a.port, c.port);
        EXPECT_EQ(a.path, c.path);
    }
    const std::string scheme = "Invalid URL specified (must begin with \"http://\" or \"https://\")";
    const std::string server = "Invalid URL specified (server name or IP address must be specified)";
    const std::string path = "Invalid URL specified (path or \"/\" on server must be specified)";
    const struct {
        std::string url;
        // A raw -1 comes with the framework's own text, while 12005 leaves the text empty here.
        // Ports 99999 and 123456 must be refused before they are narrowed to 16 bits, where they
        // would turn into 34463 and 57920 and look valid. Port 0 is refused too; 1 and 65535 above
        // are accepted.
        int32_t raw;
        std::string text;
    } bad[] = {
        {"ftp://x/y", -1, scheme},  {"http://", -1, scheme},         {"HTTP://x/", -1, scheme},
        {"https://", -1, server},   {"https://host", -1, path},      {"http://h:99999/", 12005, ""},
        {"http://h:0/", 12005, ""}, {"http://h:123456/", 12005, ""},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.url);
        const auto a = vkc::plat::__parseInternetPostAddress(c.url);
        EXPECT_FALSE(a.valid);
        EXPECT_EQ(a.raw, c.raw);
        EXPECT_EQ(a.text, c.text);
    }
}

} // namespace
