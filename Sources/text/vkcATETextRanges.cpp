/*
 * Turns each member of the value class into one call through the host's table of entries for text
 * range sets, with the held reference as first argument. The host's error code goes through check,
 * so a result is used only after the call succeeded. Object results arrive as bare references,
 * which the returned value takes over and releases when it goes. The one piece of state is the
 * reference in each object; the table is looked up again on every call. The assertions at the end
 * pin the table positions at build time.
 */
#include "vkcATETextRanges.h"

#include "vkcATECharFeatures.h"
#include "vkcATECharInspector.h"
#include "vkcATEIterators.h"
#include "vkcATEParaFeatures.h"
#include "vkcATEParaInspector.h"
#include "vkcATETextRange.h"
#include "vkcATE__Calls.h"

#include <cstddef>

// Supplies the bodies that VKC_ATE_KIND(TextRanges) declares in the header. The made variant is
// needed because the default constructor calls made(), which the plain VKC_ATE_DEFINE_KIND leaves
// without a body.
VKC_ATE_DEFINE_MADE_KIND(TextRanges, sATETextRanges)

namespace ATE {

using detail::check;
using detail::objectResult;

namespace {
// Reads the suite pointer on each call and keeps no copy, so a table that is set or cleared later
// is noticed at the next call. With a null pointer this throws before a member can reach through
// it.
const HostATETextRangesSuite& suite() {
    return detail::suiteOf(vkc::aip::sATETextRanges);
}
} // namespace

int32_t ITextRanges::getSize() const {
    // The zero is not a fallback answer: when the host reports an error, check throws and nothing
    // is returned.
    int32_t value = 0;
    check(suite().getSize(ref_, &value));
    return value;
}

// objectResult hands the lambda the address of a null reference, and auto takes its exact type, so
// an entry with another output type does not compile. If the host succeeds but leaves the
// reference null, the caller gets an object holding null and no exception, so isNull is worth
// testing.
ITextRanges ITextRanges::getSelections() const {
    return objectResult<ITextRanges>([&](auto out) { return suite().getTextSelection(ref_, out); });
}

IParagraphsIterator ITextRanges::getParagraphs() const {
    return objectResult<IParagraphsIterator>([&](auto out) { return suite().getParagraphsIterator(ref_, out); });
}

IWordsIterator ITextRanges::getWords() const {
    return objectResult<IWordsIterator>([&](auto out) { return suite().getWordsIterator(ref_, out); });
}

ITextRunsIterator ITextRanges::getRuns() const {
    return objectResult<ITextRunsIterator>([&](auto out) { return suite().getTextRunsIterator(ref_, out); });
}

ICharInspector ITextRanges::getCharInspector() const {
    return objectResult<ICharInspector>([&](auto out) { return suite().getCharInspector(ref_, out); });
}

IParaInspector ITextRanges::getParaInspector() const {
    return objectResult<IParaInspector>([&](auto out) { return suite().getParaInspector(ref_, out); });
}

// A change like this happens in the host, not in the C++ object, whose reference stays the same.
// It is left non-const so that a const set cannot be used to alter text.
void ITextRanges::clearNamedCharStyle() {
    check(suite().clearNamedCharStyle(ref_));
}

void ITextRanges::clearNamedParaStyle() {
    check(suite().clearNamedParaStyle(ref_));
}

ICharFeatures ITextRanges::getUniqueCharFeatures() const {
    return objectResult<ICharFeatures>([&](auto out) { return suite().getUniqueCharFeatures(ref_, out); });
}

IParaFeatures ITextRanges::getUniqueParaFeatures() const {
    return objectResult<IParaFeatures>([&](auto out) { return suite().getUniqueParaFeatures(ref_, out); });
}

bool ITextRanges::hasLocalCharFeatures() const {
    // The host fills a single byte, and boolResult treats every nonzero value as true, not just 1.
    return detail::boolResult([&](HostBool* out) { return suite().hasLocalCharFeatures(ref_, out); });
}

bool ITextRanges::hasLocalParaFeatures() const {
    return detail::boolResult([&](HostBool* out) { return suite().hasLocalParaFeatures(ref_, out); });
}

ICharFeatures ITextRanges::getUniqueLocalCharFeatures() const {
    return objectResult<ICharFeatures>([&](auto out) { return suite().getUniqueLocalCharFeatures(ref_, out); });
}

IParaFeatures ITextRanges::getUniqueLocalParaFeatures() const {
    return objectResult<IParaFeatures>([&](auto out) { return suite().getUniqueLocalParaFeatures(ref_, out); });
}

void ITextRanges::setLocalCharFeatures(const ICharFeatures& features) {
    // ref() lends the reference without counting it. The caller's features object keeps its own
    // count and stays alive through the call, so nothing has to be released here.
    check(suite().setLocalCharFeatures(ref_, features.ref()));
}

// Takes the same arguments as setLocalCharFeatures but goes to entry 22 instead of 21. The
// signatures match, so swapping the two would still compile and only the behaviour would differ.
void ITextRanges::replaceOrAddLocalCharFeatures(const ICharFeatures& features) {
    check(suite().replaceOrAddLocalCharFeatures(ref_, features.ref()));
}

void ITextRanges::clearLocalCharFeatures() {
    check(suite().clearLocalCharFeatures(ref_));
}

void ITextRanges::setLocalParaFeatures(const IParaFeatures& features) {
    check(suite().setLocalParaFeatures(ref_, features.ref()));
}

void ITextRanges::replaceOrAddLocalParaFeatures(const IParaFeatures& features) {
    check(suite().replaceOrAddLocalParaFeatures(ref_, features.ref()));
}

void ITextRanges::clearLocalParaFeatures() {
    check(suite().clearLocalParaFeatures(ref_));
}

void ITextRanges::select(bool addToSelection) {
    // The flag crosses to the host as a number, so it is spelled out as 1 or 0.
    check(suite().select(ref_, addToSelection ? 1 : 0));
}

void ITextRanges::deselect() {
    check(suite().deselect(ref_));
}

// Neither buffer nor room is tested here, so room must not exceed what buffer can hold. No
// terminator is added either: the returned count is the length, so a result of 5 means units 0 to
// 4 hold text.
int32_t ITextRanges::getContents(char16_t* buffer, int32_t room) const {
    int32_t written = 0;
    check(suite().getContents(ref_, buffer, room, &written));
    return written;
}

void ITextRanges::changeCase(int32_t caseCode) {
    // The code goes to the host unconverted, so callers pass the host's own numbering; a code it
    // refuses comes back as an exception.
    check(suite().changeCase(ref_, caseCode));
}

void ITextRanges::add(const ITextRange& range) {
    check(suite().add(ref_, range.ref()));
}

ITextRange ITextRanges::item(int32_t index) const {
    // The index is passed on untested. Whether it is in range is for the host to decide, and an
    // error from it throws before an ITextRange is built.
    return objectResult<ITextRange>([&](auto out) { return suite().getItem(ref_, index, out); });
}

void ITextRanges::removeAll() {
    check(suite().removeAll(ref_));
}

void ITextRanges::remove(int32_t index) {
    // As in item, the index is not checked on this side. The host's entry is named removeAt, while
    // removeAll is a separate entry one slot earlier.
    check(suite().removeAt(ref_, index));
}

} // namespace ATE

// Each call reaches the entry it stands for.
static_assert(offsetof(HostATETextRangesSuite, create) == 3 * sizeof(void (*)()));
// Slots are counted in function pointers: where these take 8 bytes, slot 4 must start at byte 32.
// Adding or dropping an entry earlier in the struct shifts the later ones and stops the build,
// instead of sending calls to a neighbouring entry.
static_assert(offsetof(HostATETextRangesSuite, getSize) == 4 * sizeof(void (*)()));
// The step from 4 to 7 is deliberate: slots 5 and 6 have no member in this class, but the struct
// must still keep room for them.
static_assert(offsetof(HostATETextRangesSuite, getTextSelection) == 7 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangesSuite, getParagraphsIterator) == 8 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangesSuite, getWordsIterator) == 9 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangesSuite, getTextRunsIterator) == 10 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangesSuite, getCharInspector) == 11 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangesSuite, getParaInspector) == 12 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangesSuite, clearNamedCharStyle) == 13 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangesSuite, clearNamedParaStyle) == 14 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangesSuite, getUniqueCharFeatures) == 15 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangesSuite, getUniqueParaFeatures) == 16 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangesSuite, hasLocalCharFeatures) == 17 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangesSuite, hasLocalParaFeatures) == 18 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangesSuite, getUniqueLocalCharFeatures) == 19 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangesSuite, getUniqueLocalParaFeatures) == 20 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangesSuite, setLocalCharFeatures) == 21 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangesSuite, replaceOrAddLocalCharFeatures) == 22 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangesSuite, clearLocalCharFeatures) == 23 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangesSuite, setLocalParaFeatures) == 24 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangesSuite, replaceOrAddLocalParaFeatures) == 25 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangesSuite, clearLocalParaFeatures) == 26 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangesSuite, select) == 27 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangesSuite, deselect) == 28 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangesSuite, getContents) == 29 * sizeof(void (*)()));
// Slot 30 is passed over in the same way, between getContents at 29 and changeCase at 31.
static_assert(offsetof(HostATETextRangesSuite, changeCase) == 31 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangesSuite, add) == 32 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangesSuite, getItem) == 33 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangesSuite, removeAll) == 34 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangesSuite, removeAt) == 35 * sizeof(void (*)()));
