// Text selections between the control's characters and UTF-8 bytes, without any window.
#include "vkccore__ByteOffsets.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using vkc::core::__byteSelection;
using vkc::core::__platformSelection;

// "é" is two bytes, the face four; 0x1F is an ordinary character.
const std::string kAccented = "a\xC3\xA9xyz";
// The literal is split because b is a hex digit: joined up, it would be read as part of the \x80
// escape. The text is six bytes but three characters.
const std::string kFace = "a\xF0\x9F\x98\x80"
                          "b";
// Split for the same reason, since b and c would both extend the \x1F escape.
const std::string kUnitSeparator = "a\x1F"
                                   "bc";

// Serves both directions: start and length go in as characters or bytes, and the out values are in
// the other unit. Where converted is false they repeat the -7 the loops preload, so a refused
// conversion must leave its outputs untouched.
struct Case {
    const char* name;
    std::string text;
    int32_t start;
    int32_t length;
    bool converted;
    int32_t outStart;
    int32_t outLength;
};

// A negative length selects backwards: in kAccented, start 3 with length -2 covers characters 1 to
// 3, which are bytes 1 to 4, giving 1 and 3. Carets and selections with an end outside the text
// are refused.
TEST(ByteOffsetTest, ControlSelectionsBecomeByteSelections) {
    const Case cases[] = {
        {"after a two-byte character", kAccented, 1, 1, true, 1, 2},
        {"across it", kAccented, 0, 3, true, 0, 4},
        {"whole ASCII text", "hello", 0, 5, true, 0, 5},
        {"a four-byte character", kFace, 1, 1, true, 1, 4},
        {"to the end past it", kFace, 2, 1, true, 5, 1},
        {"a unit separator is a character", kUnitSeparator, 2, 1, true, 2, 1},
        {"selecting the unit separator", kUnitSeparator, 1, 1, true, 1, 1},
        {"either way round", kAccented, 3, -2, true, 1, 3},
        {"bytes that are not UTF-8 count one each",
         "a\xFF"
         "b",
         1, 1, true, 1, 1},
        {"a caret", "hello", 2, 0, false, -7, -7},
        {"a caret in an empty text", "", 0, 0, false, -7, -7},
        {"one past the end", "hello", 3, 3, false, -7, -7},
        {"beyond the text", "hello", 6, 1, false, -7, -7},
        {"a negative start", "hello", -1, 2, false, -7, -7},
        {"an end that overflows", "hello", INT32_MAX, 1, false, -7, -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t start = -7;
        int32_t length = -7;
        EXPECT_EQ(__byteSelection(c.text, c.start, c.length, start, length), c.converted);
        EXPECT_EQ(start, c.outStart);
        EXPECT_EQ(length, c.outLength);
    }
}

// More lenient than the other direction: a caret converts, and if only one end lies in the text a
// caret is left there, so -2 with length 4 in "hello" gives 2 and 0. It fails when both ends are
// outside.
TEST(ByteOffsetTest, ByteSelectionsBecomeControlSelectionsOrACaret) {
    const Case cases[] = {
        {"a two-byte character", kAccented, 1, 2, true, 1, 1},
        {"whole ASCII text", "hello", 0, 5, true, 0, 5},
        {"a four-byte character", kFace, 1, 4, true, 1, 1},
        {"after the unit separator", kUnitSeparator, 2, 1, true, 2, 1},
        {"either way round", kAccented, 4, -3, true, 1, 2},
        {"inside a character counts from its start", kAccented, 2, 2, true, 1, 2},
        {"both ends inside one character", kFace, 2, 1, true, 1, 0},
        {"length 0 is a caret", kAccented, 3, 0, true, 2, 0},
        {"the end past the text leaves a caret at the start", "hello", 3, 10, true, 3, 0},
        {"the start before the text leaves a caret at the end", "hello", -2, 4, true, 2, 0},
        {"a caret at the end", kAccented, 6, 0, true, 5, 0},
        {"an empty text", "", 0, 5, true, 0, 0},
        {"both ends beyond the text", "hello", 6, 2, false, -7, -7},
        {"both ends before it", "hello", -3, 2, false, -7, -7},
        {"an end that overflows", "hello", INT32_MAX, INT32_MAX, false, -7, -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t start = -7;
        int32_t length = -7;
        EXPECT_EQ(__platformSelection(c.text, c.start, c.length, start, length), c.converted);
        EXPECT_EQ(start, c.outStart);
        EXPECT_EQ(length, c.outLength);
    }
}

// Both ways agree for every selection of whole characters.
TEST(ByteOffsetTest, WholeCharacterSelectionsSurviveTheRoundTrip) {
    // Characters of one, two, three and four bytes, 12 bytes in all. Start 2 with length 2 becomes
    // bytes 3 and 7, and has to come back as 2 and 2.
    const std::string text = "x\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\x1F"
                             "z";
    // Must match the number of characters in the text, as the loops take their bounds from it.
    const int32_t characters = 6;
    for (int32_t start = 0; start <= characters; ++start) {
        // Starts at 1 because __byteSelection refuses a caret, which would fail the first
        // assertion.
        for (int32_t length = 1; start + length <= characters; ++length) {
            SCOPED_TRACE(testing::Message() << start << ", " << length);
            int32_t byteStart = 0;
            int32_t byteLength = 0;
            ASSERT_TRUE(__byteSelection(text, start, length, byteStart, byteLength));
            int32_t backStart = -1;
            int32_t backLength = -1;
            ASSERT_TRUE(__platformSelection(text, byteStart, byteLength, backStart, backLength));
            EXPECT_EQ(backStart, start);
            EXPECT_EQ(backLength, length);
        }
    }
}

} // namespace
