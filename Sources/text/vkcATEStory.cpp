/*
 * Turns each story method into one call through the host's story suite, passing the held ref_ as
 * the first argument. Numbers come back through zeroed locals and check, which raises a failed
 * status as an exception before the value is returned. Objects come back through objectResult,
 * whose lambda receives the out pointer for the host to fill. The assertions at the end tie each
 * suite member to its slot, since a call through a shifted table would reach a different host
 * function.
 */
#include "vkcATEStory.h"

#include "vkcATEIterators.h"
#include "vkcATEStories.h"
#include "vkcATETextFrame.h"
#include "vkcATETextRange.h"
#include "vkcATETextRanges.h"
#include "vkcATE__Calls.h"

#include <cstddef>

VKC_ATE_DEFINE_KIND(Story, sATEStory)

namespace ATE {

using detail::check;
using detail::objectResult;

namespace {
// Fetches the suite anew for each call, with no pointer kept in this file. The unnamed namespace
// keeps this helper apart from the same-named ones in the sibling sources.
const HostATEStorySuite& suite() {
    return detail::suiteOf(vkc::aip::sATEStory);
}
} // namespace

int32_t IStory::getIndex() const {
    int32_t value = 0;
    check(suite().getIndex(ref_, &value));
    return value;
}

int32_t IStory::getSize() const {
    int32_t value = 0;
    check(suite().getSize(ref_, &value));
    return value;
}

IStories IStory::getStories() const {
    return objectResult<IStories>([&](auto out) { return suite().getStories(ref_, out); });
}

ITextRange IStory::getTextRange() const {
    return objectResult<ITextRange>([&](auto out) { return suite().getTextRange(ref_, out); });
}

// The host's entry is named for a single text selection, yet the result is a set of ranges.
ITextRanges IStory::getSelections() const {
    return objectResult<ITextRanges>([&](auto out) { return suite().getTextSelection(ref_, out); });
}

IParagraphsIterator IStory::getParagraphs() const {
    return objectResult<IParagraphsIterator>([&](auto out) { return suite().getParagraphsIterator(ref_, out); });
}

IWordsIterator IStory::getWords() const {
    return objectResult<IWordsIterator>([&](auto out) { return suite().getWordsIterator(ref_, out); });
}

ITextRunsIterator IStory::getRuns() const {
    return objectResult<ITextRunsIterator>([&](auto out) { return suite().getTextRunsIterator(ref_, out); });
}

ITextFramesIterator IStory::getTextFrames() const {
    return objectResult<ITextFramesIterator>([&](auto out) { return suite().getTextFramesIterator(ref_, out); });
}

ITextFrame IStory::getFrame(int32_t index) const {
    return objectResult<ITextFrame>([&](auto out) { return suite().getFrame(ref_, index, out); });
}

// Sends only a kind, while setKernAtChar sends only a value; the two setters are not variants of
// one operation.
void IStory::setKern(const ITextRange& range, int32_t kind) {
    check(suite().setKernForRange(ref_, range.ref(), kind));
}

void IStory::setKernAtChar(int32_t index, int32_t value) {
    check(suite().setKernAtChar(ref_, index, value));
}

// The host writes into locals first, so a throw from check leaves both of the caller's variables
// as they were. Neither pointer is tested, so both must be valid.
void IStory::getKern(const ITextRange& range, int32_t* kind, int32_t* value) const {
    int32_t hostKind = 0;
    int32_t hostValue = 0;
    check(suite().getKernForRange(ref_, range.ref(), &hostKind, &hostValue));
    *kind = hostKind;
    *value = hostValue;
}

int32_t IStory::getKernAtChar(int32_t index, int32_t* value) const {
    int32_t hostValue = 0;
    int32_t kind = 0;
    // This entry takes value before kind, the reverse of getKernForRange. Both are int32_t
    // pointers, so swapping them would still compile and silently exchange the results.
    check(suite().getKernAtChar(ref_, index, &hostValue, &kind));
    *value = hostValue;
    return kind;
}

// Goes to a different entry (17) from the overload without arguments (6); the bounds reach the
// host unchecked.
ITextRange IStory::getTextRange(int32_t start, int32_t end) const {
    return objectResult<ITextRange>([&](auto out) { return suite().getTextRangeOf(ref_, start, end, out); });
}

IStory IStory::duplicate() const {
    return objectResult<IStory>([&](auto out) { return suite().duplicate(ref_, out); });
}

void IStory::suspendReflow() {
    check(suite().suspendReflow(ref_));
}

void IStory::resumeReflow() {
    check(suite().resumeReflow(ref_));
}

} // namespace ATE

// Each call reaches the entry it stands for.
static_assert(offsetof(HostATEStorySuite, getIndex) == 3 * sizeof(void (*)()));
static_assert(offsetof(HostATEStorySuite, getSize) == 4 * sizeof(void (*)()));
static_assert(offsetof(HostATEStorySuite, getStories) == 5 * sizeof(void (*)()));
static_assert(offsetof(HostATEStorySuite, getTextRange) == 6 * sizeof(void (*)()));
static_assert(offsetof(HostATEStorySuite, getTextSelection) == 7 * sizeof(void (*)()));
static_assert(offsetof(HostATEStorySuite, getParagraphsIterator) == 8 * sizeof(void (*)()));
static_assert(offsetof(HostATEStorySuite, getWordsIterator) == 9 * sizeof(void (*)()));
static_assert(offsetof(HostATEStorySuite, getTextRunsIterator) == 10 * sizeof(void (*)()));
static_assert(offsetof(HostATEStorySuite, getTextFramesIterator) == 11 * sizeof(void (*)()));
static_assert(offsetof(HostATEStorySuite, getFrame) == 12 * sizeof(void (*)()));
static_assert(offsetof(HostATEStorySuite, setKernForRange) == 13 * sizeof(void (*)()));
static_assert(offsetof(HostATEStorySuite, setKernAtChar) == 14 * sizeof(void (*)()));
static_assert(offsetof(HostATEStorySuite, getKernForRange) == 15 * sizeof(void (*)()));
static_assert(offsetof(HostATEStorySuite, getKernAtChar) == 16 * sizeof(void (*)()));
static_assert(offsetof(HostATEStorySuite, getTextRangeOf) == 17 * sizeof(void (*)()));
// Slot 18 has no wrapper, so the count jumps from 17 to 19. With 8-byte pointers, duplicate must
// lie at byte 152.
static_assert(offsetof(HostATEStorySuite, duplicate) == 19 * sizeof(void (*)()));
static_assert(offsetof(HostATEStorySuite, suspendReflow) == 20 * sizeof(void (*)()));
static_assert(offsetof(HostATEStorySuite, resumeReflow) == 21 * sizeof(void (*)()));
