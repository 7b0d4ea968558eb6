/*
 * Applies queries and edits to a whole set of ranges by forwarding them to the engine's
 * collection, converting wrappers and lists on the way. Two parts do more than forward. Reading
 * the text takes two stages: wholeText collects it as UTF-16, then contents feeds that copy to the
 * shared conversion helper. Access by index first checks the index against the current size, so
 * one outside the set does not reach the engine.
 */
#include "vkcaipTextRangeSet.h"

#include "vkcaipTextCharFeatures.h"
#include "vkcaipTextCharInspector.h"
#include "vkcaipTextPara.h"
#include "vkcaipTextParaFeatures.h"
#include "vkcaipTextParaInspector.h"
#include "vkcaipTextRange.h"
#include "vkcaipTextWord.h"
#include "vkcaip__TextLists.h"

#include <algorithm>
#include <limits>
#include <new>
#include <vector>

namespace vkc::aip {

namespace {

// The engine gives no length of a set's text: a buffer this large is tried first and doubled while the engine
// fills it to the last unit.
constexpr int32_t kFirstContentsCapacity = 256;

// The whole text of the set, read with ever larger buffers; the count the engine reports is clamped to each.
std::u16string wholeText(const ATE::ITextRanges& set) {
    int32_t capacity = kFirstContentsCapacity;
    for (;;) {
        // Each round starts with a new zeroed buffer and asks for the whole text again, so nothing
        // of a cut-off read is carried over.
        std::vector<char16_t> buffer(size_t(capacity), u'\0');
        const int32_t room = capacity - 1; // the last unit for the terminator
        // A negative count becomes 0 and gives an empty string; a count above room becomes room
        // and is treated as a full buffer.
        const int32_t written = std::clamp(set.getContents(buffer.data(), room), int32_t(0), room);
        // Only a read that leaves space is known to be complete. Capacity 256 gives room 255: a
        // text of 300 units fills it and is retried with 512, where 300 is below 511 and is
        // returned. A text of exactly 255 units is also read twice.
        if (written < room)
            return std::u16string(buffer.data(), size_t(written));
        // Stops before doubling could overflow int32_t. Capacities are powers of two, so the
        // largest buffer tried is 536870912 units; if that is filled too, the read fails instead
        // of returning cut text.
        if (capacity > std::numeric_limits<int32_t>::max() / 4)
            throw std::bad_alloc();
        capacity *= 2;
    }
}

} // namespace

int32_t TextRangeSet::size() const {
    return object().getSize();
}

TextRangeSet* TextRangeSet::selections() const {
    return __wrapTextResult<TextRangeSet>(object().getSelections());
}

utils::Vector<TextPara*>* TextRangeSet::paragraphs() const {
    return __paragraphList(object().getParagraphs());
}

utils::Vector<TextWord*>* TextRangeSet::words() const {
    return __wordList(object().getWords());
}

utils::Vector<TextRange*>* TextRangeSet::runs() const {
    return __runList(object().getRuns());
}

TextCharInspector* TextRangeSet::charInspector() const {
    return __wrapTextResult<TextCharInspector>(object().getCharInspector());
}

TextParaInspector* TextRangeSet::paraInspector() const {
    return __wrapTextResult<TextParaInspector>(object().getParaInspector());
}

void TextRangeSet::clearNamedCharStyle() {
    object().clearNamedCharStyle();
}

void TextRangeSet::clearNamedParaStyle() {
    object().clearNamedParaStyle();
}

TextCharFeatures* TextRangeSet::uniqueCharFeatures() const {
    return __wrapTextResult<TextCharFeatures>(object().getUniqueCharFeatures());
}

TextParaFeatures* TextRangeSet::uniqueParaFeatures() const {
    return __wrapTextResult<TextParaFeatures>(object().getUniqueParaFeatures());
}

bool TextRangeSet::hasLocalCharFeatures() const {
    return object().hasLocalCharFeatures();
}

bool TextRangeSet::hasLocalParaFeatures() const {
    return object().hasLocalParaFeatures();
}

TextCharFeatures* TextRangeSet::uniqueLocalCharFeatures() const {
    return __wrapTextResult<TextCharFeatures>(object().getUniqueLocalCharFeatures());
}

void TextRangeSet::setLocalCharFeatures(const TextCharFeatures* features) {
    if (features)
        object().setLocalCharFeatures(features->ateObject());
}

void TextRangeSet::replaceOrAddLocalCharFeatures(const TextCharFeatures* features) {
    if (features)
        object().replaceOrAddLocalCharFeatures(features->ateObject());
}

void TextRangeSet::clearLocalCharFeatures() {
    object().clearLocalCharFeatures();
}

TextParaFeatures* TextRangeSet::uniqueLocalParaFeatures() const {
    return __wrapTextResult<TextParaFeatures>(object().getUniqueLocalParaFeatures());
}

void TextRangeSet::setLocalParaFeatures(const TextParaFeatures* features) {
    if (features)
        object().setLocalParaFeatures(features->ateObject());
}

void TextRangeSet::replaceOrAddLocalParaFeatures(const TextParaFeatures* features) {
    if (features)
        object().replaceOrAddLocalParaFeatures(features->ateObject());
}

void TextRangeSet::clearLocalParaFeatures() {
    object().clearLocalParaFeatures();
}

void TextRangeSet::select(bool addToSelection) {
    object().select(addToSelection);
}

void TextRangeSet::deselect() {
    object().deselect();
}

std::string TextRangeSet::contents(const std::string& lineEnd) const {
    // Held for the whole call, since the lambda below copies from it in place of the engine.
    const std::u16string text = wholeText(object());
    return __textContents(
        int32_t(text.size()),
        [&](char16_t* buffer, int32_t room) {
            // Bounded by both the helper's room and the text, so the copy neither overruns the
            // buffer nor reads past the end.
            const int32_t n = std::min(room, int32_t(text.size()));
            std::copy_n(text.begin(), n, buffer);
            return n;
        },
        lineEnd);
}

void TextRangeSet::changeCase(int32_t hostCase) {
    object().changeCase(hostCase);
}

void TextRangeSet::add(const TextRange* range) {
    if (range)
        object().add(range->ateObject());
}

TextRange* TextRangeSet::item(int32_t index) const {
    // The size is asked from the engine on every call, because the collection can change through
    // another handle of the set.
    if (!__indexWithin(index, size()))
        return nullptr;
    return __wrapTextResult<TextRange>(object().item(index));
}

// An index outside the set is ignored without a report, so a caller that must know compares it
// with size() first.
void TextRangeSet::remove(int32_t index) {
    if (!__indexWithin(index, size()))
        return;
    object().remove(index);
}

void TextRangeSet::removeAll() {
    object().removeAll();
}

} // namespace vkc::aip
