#include "vkcATEParagraph.h"

#include "vkcATEIterators.h"
#include "vkcATEStory.h"
#include "vkcATETextRange.h"
#include "vkcATETextRanges.h"
#include "vkcATE__Calls.h"

#include <cstddef>

VKC_ATE_DEFINE_KIND(Paragraph, sATEParagraph)

namespace ATE {

using detail::check;

namespace {
const HostATEParagraphSuite& suite() {
    return detail::suiteOf(vkc::aip::sATEParagraph);
}
} // namespace

int32_t IParagraph::getLength() const {
    int32_t value = 0;
    check(suite().getLength(ref_, &value));
    return value;
}

IStory IParagraph::getStory() const {
    _Story* out = nullptr;
    check(suite().getStory(ref_, &out));
    return IStory(out);
}

ITextRange IParagraph::getTextRange() const {
    _TextRange* out = nullptr;
    check(suite().getTextRange(ref_, &out));
    return ITextRange(out);
}

ITextRanges IParagraph::getTextRanges() const {
    _TextRanges* out = nullptr;
    check(suite().getTextRanges(ref_, &out));
    return ITextRanges(out);
}

ITextRanges IParagraph::getSelections() const {
    _TextRanges* out = nullptr;
    check(suite().getTextSelection(ref_, &out));
    return ITextRanges(out);
}

IWordsIterator IParagraph::getWords() const {
    _WordsIterator* out = nullptr;
    check(suite().getWordsIterator(ref_, &out));
    return IWordsIterator(out);
}

int32_t IParagraph::getContents(char16_t* buffer, int32_t room) const {
    int32_t written = 0;
    check(suite().getContents(ref_, buffer, room, &written));
    return written;
}

} // namespace ATE

// Each call reaches the entry it stands for.
static_assert(offsetof(HostATEParagraphSuite, getLength) == 3 * sizeof(void (*)()));
static_assert(offsetof(HostATEParagraphSuite, getStory) == 4 * sizeof(void (*)()));
static_assert(offsetof(HostATEParagraphSuite, getTextRange) == 5 * sizeof(void (*)()));
static_assert(offsetof(HostATEParagraphSuite, getTextRanges) == 6 * sizeof(void (*)()));
static_assert(offsetof(HostATEParagraphSuite, getTextSelection) == 7 * sizeof(void (*)()));
static_assert(offsetof(HostATEParagraphSuite, getWordsIterator) == 8 * sizeof(void (*)()));
static_assert(offsetof(HostATEParagraphSuite, getContents) == 11 * sizeof(void (*)()));
