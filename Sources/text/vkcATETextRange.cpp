/*
 * Forwards every operation on a text range to one entry of the host's range suite, so no position,
 * text or attribute is cached on this side. Plain values travel through zeroed locals and check,
 * flags through boolResult, and other objects through objectResult. Arguments that are themselves
 * wrappers are handed over as their bare ref(). Because a range is only a reference plus calls,
 * edits made through one method are seen by the next only as the host reports them. The closing
 * assertions pin the suite's layout to the slots that these calls rely on.
 */
#include "vkcATETextRange.h"

#include "vkcATECharFeatures.h"
#include "vkcATECharInspector.h"
#include "vkcATECharStyles.h"
#include "vkcATEIterators.h"
#include "vkcATEParaFeatures.h"
#include "vkcATEParaInspector.h"
#include "vkcATEParaStyles.h"
#include "vkcATEStory.h"
#include "vkcATETextRanges.h"
#include "vkcATE__Calls.h"

#include <cstddef>

// Stands outside namespace ATE, at global scope, and names the same suite constant that suite()
// looks up below.
VKC_ATE_DEFINE_KIND(TextRange, sATETextRange)

namespace ATE {

using detail::check;
using detail::objectResult;

namespace {
// The one place where this file obtains its suite; every method goes through it, so a change in
// how the suite is found belongs here.
const HostATETextRangeSuite& suite() {
    return detail::suiteOf(vkc::aip::sATETextRange);
}
} // namespace

// The pattern for all number getters here: the local starts at 0, the host fills it, and check
// throws on a failed status, so the starting 0 is never passed off as the result of a failed call.
int32_t ITextRange::getStart() const {
    int32_t value = 0;
    check(suite().getStart(ref_, &value));
    return value;
}

// The new start is not compared with the current end here; a refusal by the host surfaces as an
// exception from check.
void ITextRange::setStart(int32_t position) {
    check(suite().setStart(ref_, position));
}

int32_t ITextRange::getEnd() const {
    int32_t value = 0;
    check(suite().getEnd(ref_, &value));
    return value;
}

void ITextRange::setEnd(int32_t position) {
    check(suite().setEnd(ref_, position));
}

// Asks the host for the size instead of subtracting getStart from getEnd, which would cost two
// calls.
int32_t ITextRange::getSize() const {
    int32_t value = 0;
    check(suite().getSize(ref_, &value));
    return value;
}

// The pattern for all object getters here: the lambda's auto parameter lets objectResult choose
// the out pointer's type to suit the wrapper named in the angle brackets, so that wrapper must
// match what the suite entry writes.
IStory ITextRange::getStory() const {
    return objectResult<IStory>([&](auto out) { return suite().getStory(ref_, out); });
}

// Maps to the entry called getTextSelection; the result is a set of ranges, not one range.
ITextRanges ITextRange::getSelections() const {
    return objectResult<ITextRanges>([&](auto out) { return suite().getTextSelection(ref_, out); });
}

ITextFramesIterator ITextRange::getTextFrames() const {
    return objectResult<ITextFramesIterator>([&](auto out) { return suite().getTextFramesIterator(ref_, out); });
}

IParagraphsIterator ITextRange::getParagraphs() const {
    return objectResult<IParagraphsIterator>([&](auto out) { return suite().getParagraphsIterator(ref_, out); });
}

IWordsIterator ITextRange::getWords() const {
    return objectResult<IWordsIterator>([&](auto out) { return suite().getWordsIterator(ref_, out); });
}

ITextRunsIterator ITextRange::getRuns() const {
    return objectResult<ITextRunsIterator>([&](auto out) { return suite().getTextRunsIterator(ref_, out); });
}

ICharInspector ITextRange::getCharInspector() const {
    return objectResult<ICharInspector>([&](auto out) { return suite().getCharInspector(ref_, out); });
}

IParaInspector ITextRange::getParaInspector() const {
    return objectResult<IParaInspector>([&](auto out) { return suite().getParaInspector(ref_, out); });
}

// Returns a style set, not a single style, because the range can cover text with different named
// styles.
ICharStyles ITextRange::getNamedCharStyles() const {
    return objectResult<ICharStyles>([&](auto out) { return suite().getNamedCharStyles(ref_, out); });
}

IParaStyles ITextRange::getNamedParaStyles() const {
    return objectResult<IParaStyles>([&](auto out) { return suite().getNamedParaStyles(ref_, out); });
}

// There are two outcomes to handle: false is the host's answer that the name was not applied,
// whereas a failed call throws. Ignoring the return value would hide the first.
bool ITextRange::setNamedCharStyle(const char16_t* name) {
    return detail::boolResult([&](HostBool* out) { return suite().setNamedCharStyle(ref_, name, out); });
}

bool ITextRange::setNamedParaStyle(const char16_t* name) {
    return detail::boolResult([&](HostBool* out) { return suite().setNamedParaStyle(ref_, name, out); });
}

void ITextRange::clearNamedCharStyle() {
    check(suite().clearNamedCharStyle(ref_));
}

void ITextRange::clearNamedParaStyle() {
    check(suite().clearNamedParaStyle(ref_));
}

// Slot 22, as opposed to getUniqueLocalCharFeatures in slot 26. The signatures are identical, so
// nothing but the name guards against picking the wrong one.
ICharFeatures ITextRange::getUniqueCharFeatures() const {
    return objectResult<ICharFeatures>([&](auto out) { return suite().getUniqueCharFeatures(ref_, out); });
}

IParaFeatures ITextRange::getUniqueParaFeatures() const {
    return objectResult<IParaFeatures>([&](auto out) { return suite().getUniqueParaFeatures(ref_, out); });
}

bool ITextRange::hasLocalCharFeatures() const {
    return detail::boolResult([&](HostBool* out) { return suite().hasLocalCharFeatures(ref_, out); });
}

bool ITextRange::hasLocalParaFeatures() const {
    return detail::boolResult([&](HostBool* out) { return suite().hasLocalParaFeatures(ref_, out); });
}

ICharFeatures ITextRange::getUniqueLocalCharFeatures() const {
    return objectResult<ICharFeatures>([&](auto out) { return suite().getUniqueLocalCharFeatures(ref_, out); });
}

IParaFeatures ITextRange::getUniqueLocalParaFeatures() const {
    return objectResult<IParaFeatures>([&](auto out) { return suite().getUniqueLocalParaFeatures(ref_, out); });
}

// Set and replaceOrAdd are separate host entries, 28 and 29, with the same parameters. No merging
// with existing features is done on this side, so exchanging one for the other changes what the
// host is asked to do without any compile error.
void ITextRange::setLocalCharFeatures(const ICharFeatures& features) {
    check(suite().setLocalCharFeatures(ref_, features.ref()));
}

void ITextRange::replaceOrAddLocalCharFeatures(const ICharFeatures& features) {
    check(suite().replaceOrAddLocalCharFeatures(ref_, features.ref()));
}

void ITextRange::clearLocalCharFeatures() {
    check(suite().clearLocalCharFeatures(ref_));
}

// The paragraph counterparts repeat the character trio in slots 31 to 33; a change to one trio
// usually needs the same change in the other.
void ITextRange::setLocalParaFeatures(const IParaFeatures& features) {
    check(suite().setLocalParaFeatures(ref_, features.ref()));
}

void ITextRange::replaceOrAddLocalParaFeatures(const IParaFeatures& features) {
    check(suite().replaceOrAddLocalParaFeatures(ref_, features.ref()));
}

void ITextRange::clearLocalParaFeatures() {
    check(suite().clearLocalParaFeatures(ref_));
}

void ITextRange::setStory(const IStory& story) {
    check(suite().setStory(ref_, story.ref()));
}

// Sends both bounds in one call. Moving a range from 2-5 to 10-12 with setStart(10) and then
// setEnd(12) would first ask the host for a start of 10 with an end of 5.
void ITextRange::setRange(int32_t start, int32_t end) {
    check(suite().setRange(ref_, start, end));
}

// The direction code is passed through as it is, with no check or translation.
void ITextRange::collapse(int32_t direction) {
    check(suite().collapse(ref_, direction));
}

int32_t ITextRange::move(int32_t count) {
    int32_t moved = 0;
    check(suite().move(ref_, count, &moved));
    // Returns the host's count, not the requested one, so a caller that steps through text should
    // test this number.
    return moved;
}

// Asks the host for a range object, unlike the copy constructor, which hands the other wrapper to
// Value.
ITextRange ITextRange::clone() const {
    return objectResult<ITextRange>([&](auto out) { return suite().clone(ref_, out); });
}

// The length is not measured here. For the text "abc", a length of 2 inserts "ab" and -1 inserts
// all three units; a larger positive length would make the host read beyond the string.
void ITextRange::insertBefore(const char16_t* text, int32_t length) {
    check(suite().insertBefore(ref_, text, length));
}

void ITextRange::insertAfter(const char16_t* text, int32_t length) {
    check(suite().insertAfter(ref_, text, length));
}

// Overloaded by argument type: a range goes to slot 41, while text with a length goes to slot 39.
void ITextRange::insertBefore(const ITextRange& range) {
    check(suite().insertBeforeRange(ref_, range.ref()));
}

void ITextRange::insertAfter(const ITextRange& range) {
    check(suite().insertAfterRange(ref_, range.ref()));
}

// The count is the reliable end of the text, since no terminator is added here. If the host
// reports 4 units for a room of 10, only the first 4 units of the buffer hold contents.
int32_t ITextRange::getContents(char16_t* buffer, int32_t room) const {
    int32_t written = 0;
    check(suite().getContents(ref_, buffer, room, &written));
    return written;
}

void ITextRange::select(bool addToSelection) {
    // The suite takes a host flag rather than a C++ bool, so the value is spelled out as 1 or 0.
    check(suite().select(ref_, addToSelection ? 1 : 0));
}

void ITextRange::changeCase(int32_t caseCode) {
    check(suite().changeCase(ref_, caseCode));
}

void ITextRange::fitHeadlines() {
    check(suite().fitHeadlines(ref_));
}

// Leaves ref_ in place: the wrapper still holds its host reference after the call.
void ITextRange::remove() {
    check(suite().remove(ref_));
}

} // namespace ATE

// Each call reaches the entry it stands for.
static_assert(offsetof(HostATETextRangeSuite, getStart) == 3 * sizeof(void (*)()));
// Slots are counted in function pointers, so slot 4 is byte 32 with 8-byte pointers and byte 16
// with 4-byte ones. Adding or dropping a member in the struct shifts all later ones and stops the
// build here. Only positions are tested, not parameter types.
static_assert(offsetof(HostATETextRangeSuite, setStart) == 4 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangeSuite, getEnd) == 5 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangeSuite, setEnd) == 6 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangeSuite, getSize) == 7 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangeSuite, getStory) == 8 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangeSuite, getTextSelection) == 9 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangeSuite, getTextFramesIterator) == 10 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangeSuite, getParagraphsIterator) == 11 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangeSuite, getWordsIterator) == 12 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangeSuite, getTextRunsIterator) == 13 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangeSuite, getCharInspector) == 14 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangeSuite, getParaInspector) == 15 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangeSuite, getNamedCharStyles) == 16 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangeSuite, getNamedParaStyles) == 17 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangeSuite, setNamedCharStyle) == 18 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangeSuite, setNamedParaStyle) == 19 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangeSuite, clearNamedCharStyle) == 20 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangeSuite, clearNamedParaStyle) == 21 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangeSuite, getUniqueCharFeatures) == 22 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangeSuite, getUniqueParaFeatures) == 23 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangeSuite, hasLocalCharFeatures) == 24 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangeSuite, hasLocalParaFeatures) == 25 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangeSuite, getUniqueLocalCharFeatures) == 26 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangeSuite, getUniqueLocalParaFeatures) == 27 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangeSuite, setLocalCharFeatures) == 28 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangeSuite, replaceOrAddLocalCharFeatures) == 29 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangeSuite, clearLocalCharFeatures) == 30 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangeSuite, setLocalParaFeatures) == 31 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangeSuite, replaceOrAddLocalParaFeatures) == 32 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangeSuite, clearLocalParaFeatures) == 33 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangeSuite, setStory) == 34 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangeSuite, setRange) == 35 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangeSuite, collapse) == 36 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangeSuite, move) == 37 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangeSuite, clone) == 38 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangeSuite, insertBefore) == 39 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangeSuite, insertAfter) == 40 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangeSuite, insertBeforeRange) == 41 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangeSuite, insertAfterRange) == 42 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangeSuite, getContents) == 43 * sizeof(void (*)()));
// Slots 44, 45 and 47 are not wrapped, so the numbers jump here and at the next line; closing the
// gaps would break the match with the table.
static_assert(offsetof(HostATETextRangeSuite, select) == 46 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangeSuite, changeCase) == 48 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangeSuite, fitHeadlines) == 49 * sizeof(void (*)()));
static_assert(offsetof(HostATETextRangeSuite, remove) == 50 * sizeof(void (*)()));
