// The one map from the public case codes to the engine's, which a range and a set of ranges both hand on.
#include "vkccore__TextCase.h"

#include <gtest/gtest.h>

namespace {

using vkc::core::TextRange;

TEST(CaseCodes, EachPublicCodeHasItsEnginePlaceAndOthersHaveNone) {
    struct Case {
        int32_t code;
        int32_t host;
    };
    const Case cases[] = {
        {TextRange::kUpperCase, 0},
        {TextRange::kLowerCase, 1},
        {TextRange::kTitleCase, 2},
        {TextRange::kSentenceCase, 3},
        // Engine places and codes between the public ones are no codes.
        {0, -1},
        {1, -1},
        {3, -1},
        {15, -1},
        {50, -1},
        {-10, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(vkc::core::__hostCaseCode(c.code), c.host);
    }
}

} // namespace
