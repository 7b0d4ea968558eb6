/*
 * Answers questions about one paragraph by calls to the host's paragraph suite. Numbers come back
 * through a local variable and check, objects through objectResult, which wraps the reference the
 * host writes. The assertions at the end fix the entry each call uses.
 */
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
using detail::objectResult;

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

// The returned classes are only declared in the header, so this source includes the headers that
// define them.
IStory IParagraph::getStory() const {
    return objectResult<IStory>([&](auto out) { return suite().getStory(ref_, out); });
}

ITextRange IParagraph::getTextRange() const {
    return objectResult<ITextRange>([&](auto out) { return suite().getTextRange(ref_, out); });
}

ITextRanges IParagraph::getTextRanges() const {
    return objectResult<ITextRanges>([&](auto out) { return suite().getTextRanges(ref_, out); });
}

// The suite calls this entry getTextSelection; the result is a set of ranges, as a selection can
// have several parts.
ITextRanges IParagraph::getSelections() const {
    return objectResult<ITextRanges>([&](auto out) { return suite().getTextSelection(ref_, out); });
}

IWordsIterator IParagraph::getWords() const {
    return objectResult<IWordsIterator>([&](auto out) { return suite().getWordsIterator(ref_, out); });
}

// The buffer belongs to the caller and must hold at least room units. Use the returned count, not
// room, as the length of the text.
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
// The numbering jumps from 8 to 11, so this position cannot be inferred from the line before.
static_assert(offsetof(HostATEParagraphSuite, getContents) == 11 * sizeof(void (*)()));
