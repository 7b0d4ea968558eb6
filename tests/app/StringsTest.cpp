// qz::replaceAll: left to right, an inserted replacement never searched again, an empty token changing nothing.
#include "qzStrings.h"

#include <gtest/gtest.h>

namespace {

TEST(ReplaceAll, ReplacesEveryOccurrenceOnceFromTheLeft) {
    struct Case {
        const char* text;
        const char* token;
        const char* replacement;
        const char* expected;
    };
    const Case cases[] = {
        {"aaa", "a", "aa", "aaaaaa"}, // the inserted "a"s are not searched again
        {"x", "", "y", "x"},          // an empty token would never end
        {"aaaa", "aa", "b", "bb"},    // matches do not overlap
        {"line\nnext\n", "\n", "; ", "line; next; "},
        {"$appVer and $appVer", "$appVer", "25", "25 and 25"},
        {"", "a", "b", ""},
        {"abc", "abc", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.token);
        EXPECT_EQ(qz::replaceAll(c.text, c.token, c.replacement), c.expected);
    }
}

} // namespace
