/*
 * Gives access to a set of stories: its size and members, the story with the focus, ranges and
 * iterators over its text, and the switching of reflow. Each method makes one call to the host's
 * stories suite; plain statuses go through check, while objectResult and boolResult also turn the
 * host's output into a C++ value. Nothing is cached here, so every call asks the host again.
 */
#include "vkcATEStories.h"

#include "vkcATEIterators.h"
#include "vkcATEStory.h"
#include "vkcATETextRanges.h"
#include "vkcATE__Calls.h"

#include <cstddef>

VKC_ATE_DEFINE_KIND(Stories, sATEStories)

namespace ATE {

using detail::check;
using detail::objectResult;

namespace {
const HostATEStoriesSuite& suite() {
    return detail::suiteOf(vkc::aip::sATEStories);
}
} // namespace

int32_t IStories::getSize() const {
    int32_t value = 0;
    check(suite().getSize(ref_, &value));
    return value;
}

// The host writes a HostBool, not a C++ bool, so boolResult supplies the variable and converts it.
bool IStories::hasFocus() const {
    return detail::boolResult([&](HostBool* out) { return suite().hasFocus(ref_, out); });
}

IStory IStories::getFocus() const {
    return objectResult<IStory>([&](auto out) { return suite().getFocus(ref_, out); });
}

// Takes the story by const reference and only lends its reference for the call, so no extra
// wrapper is made.
void IStories::setFocus(const IStory& story) {
    check(suite().setFocus(ref_, story.ref()));
}

void IStories::loseFocus() {
    check(suite().loseFocus(ref_));
}

ITextRanges IStories::getTextRanges() const {
    return objectResult<ITextRanges>([&](auto out) { return suite().getTextRanges(ref_, out); });
}

// Reaches the entry the suite names getTextSelection, not one called getSelections.
ITextRanges IStories::getSelections() const {
    return objectResult<ITextRanges>([&](auto out) { return suite().getTextSelection(ref_, out); });
}

IParagraphsIterator IStories::getParagraphs() const {
    return objectResult<IParagraphsIterator>([&](auto out) { return suite().getParagraphsIterator(ref_, out); });
}

IWordsIterator IStories::getWords() const {
    return objectResult<IWordsIterator>([&](auto out) { return suite().getWordsIterator(ref_, out); });
}

ITextRunsIterator IStories::getRuns() const {
    return objectResult<ITextRunsIterator>([&](auto out) { return suite().getTextRunsIterator(ref_, out); });
}

// The index goes to the host unchecked by this method; keep it within the set, whose size getSize
// gives.
IStory IStories::item(int32_t index) const {
    return objectResult<IStory>([&](auto out) { return suite().getItem(ref_, index, out); });
}

// Nothing here ties this to resumeReflow: the caller has to make the matching call itself, also on
// a path left by a throw.
void IStories::suspendReflow() {
    check(suite().suspendReflow(ref_));
}

// Can throw as well, through check, so a guard that calls this from its destructor has to catch.
void IStories::resumeReflow() {
    check(suite().resumeReflow(ref_));
}

} // namespace ATE

// Each call reaches the entry it stands for.
static_assert(offsetof(HostATEStoriesSuite, getSize) == 3 * sizeof(void (*)()));
// Entries 4 and 5 are not used by this wrapper, hence the step from 3 to 6; 15 is passed over
// likewise below.
static_assert(offsetof(HostATEStoriesSuite, hasFocus) == 6 * sizeof(void (*)()));
static_assert(offsetof(HostATEStoriesSuite, getFocus) == 7 * sizeof(void (*)()));
static_assert(offsetof(HostATEStoriesSuite, setFocus) == 8 * sizeof(void (*)()));
static_assert(offsetof(HostATEStoriesSuite, loseFocus) == 9 * sizeof(void (*)()));
static_assert(offsetof(HostATEStoriesSuite, getTextRanges) == 10 * sizeof(void (*)()));
static_assert(offsetof(HostATEStoriesSuite, getTextSelection) == 11 * sizeof(void (*)()));
static_assert(offsetof(HostATEStoriesSuite, getParagraphsIterator) == 12 * sizeof(void (*)()));
static_assert(offsetof(HostATEStoriesSuite, getWordsIterator) == 13 * sizeof(void (*)()));
static_assert(offsetof(HostATEStoriesSuite, getTextRunsIterator) == 14 * sizeof(void (*)()));
static_assert(offsetof(HostATEStoriesSuite, getItem) == 16 * sizeof(void (*)()));
static_assert(offsetof(HostATEStoriesSuite, suspendReflow) == 17 * sizeof(void (*)()));
static_assert(offsetof(HostATEStoriesSuite, resumeReflow) == 18 * sizeof(void (*)()));
