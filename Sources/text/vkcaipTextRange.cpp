/*
 * Forwards operations on one text range to the engine object and converts at the boundary: engine
 * results become wrappers or lists of wrappers, wrapper arguments are unwrapped to their engine
 * objects, and strings are converted to UTF-16. The wrapper keeps no copy of positions, text or
 * attributes, so each query asks the engine again. Positions, directions and case codes are passed
 * on without a check here, while pointer arguments are tested before they are unwrapped.
 */
#include "vkcaipTextRange.h"

#include "vkcaipTextCharFeatures.h"
#include "vkcaipTextCharInspector.h"
#include "vkcaipTextCharStyleSet.h"
#include "vkcaipTextParaFeatures.h"
#include "vkcaipTextParaInspector.h"
#include "vkcaipTextParaStyleSet.h"
#include "vkcaipTextRangeSet.h"
#include "vkcaipTextStory.h"
#include "vkcaip__TextLists.h"

namespace vkc::aip {

TextRange* TextRange::clone() const {
    return __wrapTextResult<TextRange>(object().clone());
}

int32_t TextRange::start() const {
    return object().getStart();
}

void TextRange::setStart(int32_t position) {
    object().setStart(position);
}

int32_t TextRange::end() const {
    return object().getEnd();
}

void TextRange::setEnd(int32_t position) {
    object().setEnd(position);
}

int32_t TextRange::size() const {
    return object().getSize();
}

// Hands over both ends in one call, so the engine sees no mix of new and old ends. Moving 2..5 to
// 8..10 with setStart first would ask for start 8 while the end is still 5.
void TextRange::setRange(int32_t start, int32_t end) {
    object().setRange(start, end);
}

void TextRange::collapse(int32_t hostDirection) {
    object().collapse(hostDirection);
}

// The result is the engine's own count, handed on without comparing it with the request.
int32_t TextRange::move(int32_t count) {
    return object().move(count);
}

TextStory* TextRange::story() const {
    return __wrapTextResult<TextStory>(object().getStory());
}

// With a null story the range keeps the one it has.
void TextRange::setStory(const TextStory* story) {
    if (story)
        object().setStory(story->ateObject());
}

TextRangeSet* TextRange::selections() const {
    return __wrapTextResult<TextRangeSet>(object().getSelections());
}

utils::Vector<TextArt*>* TextRange::textFrames() const {
    return __frameList(object().getTextFrames());
}

utils::Vector<TextPara*>* TextRange::paragraphs() const {
    return __paragraphList(object().getParagraphs());
}

utils::Vector<TextWord*>* TextRange::words() const {
    return __wordList(object().getWords());
}

utils::Vector<TextRange*>* TextRange::runs() const {
    return __runList(object().getRuns());
}

TextCharInspector* TextRange::charInspector() const {
    return __wrapTextResult<TextCharInspector>(object().getCharInspector());
}

TextParaInspector* TextRange::paraInspector() const {
    return __wrapTextResult<TextParaInspector>(object().getParaInspector());
}

TextCharStyleSet* TextRange::namedCharStyles() const {
    return __wrapTextResult<TextCharStyleSet>(object().getNamedCharStyles());
}

// The converted name is a temporary that lives until the end of this statement, so the pointer is
// valid only during the engine call. The result is the engine's own.
bool TextRange::setNamedCharStyle(const std::string& name) {
    return object().setNamedCharStyle(__engineText(name).c_str());
}

void TextRange::clearNamedCharStyle() {
    object().clearNamedCharStyle();
}

TextParaStyleSet* TextRange::namedParaStyles() const {
    return __wrapTextResult<TextParaStyleSet>(object().getNamedParaStyles());
}

bool TextRange::setNamedParaStyle(const std::string& name) {
    return object().setNamedParaStyle(__engineText(name).c_str());
}

void TextRange::clearNamedParaStyle() {
    object().clearNamedParaStyle();
}

TextCharFeatures* TextRange::uniqueCharFeatures() const {
    return __wrapTextResult<TextCharFeatures>(object().getUniqueCharFeatures());
}

TextParaFeatures* TextRange::uniqueParaFeatures() const {
    return __wrapTextResult<TextParaFeatures>(object().getUniqueParaFeatures());
}

bool TextRange::hasLocalCharFeatures() const {
    return object().hasLocalCharFeatures();
}

TextCharFeatures* TextRange::uniqueLocalCharFeatures() const {
    return __wrapTextResult<TextCharFeatures>(object().getUniqueLocalCharFeatures());
}

// Null is not a way to clear: it leaves the local attributes as they are, and
// clearLocalCharFeatures does the clearing.
void TextRange::setLocalCharFeatures(const TextCharFeatures* features) {
    if (features)
        object().setLocalCharFeatures(features->ateObject());
}

void TextRange::replaceOrAddLocalCharFeatures(const TextCharFeatures* features) {
    if (features)
        object().replaceOrAddLocalCharFeatures(features->ateObject());
}

void TextRange::clearLocalCharFeatures() {
    object().clearLocalCharFeatures();
}

bool TextRange::hasLocalParaFeatures() const {
    return object().hasLocalParaFeatures();
}

TextParaFeatures* TextRange::uniqueLocalParaFeatures() const {
    return __wrapTextResult<TextParaFeatures>(object().getUniqueLocalParaFeatures());
}

// As with characters, null changes nothing; clearLocalParaFeatures is the call that removes local
// attributes.
void TextRange::setLocalParaFeatures(const TextParaFeatures* features) {
    if (features)
        object().setLocalParaFeatures(features->ateObject());
}

void TextRange::replaceOrAddLocalParaFeatures(const TextParaFeatures* features) {
    if (features)
        object().replaceOrAddLocalParaFeatures(features->ateObject());
}

void TextRange::clearLocalParaFeatures() {
    object().clearLocalParaFeatures();
}

void TextRange::insertBefore(const TextRange* range) {
    if (range)
        object().insertBefore(range->ateObject());
}

void TextRange::insertBefore(const std::string& text) {
    // Kept in a variable because the pointer and the length must describe the same string. The
    // length comes from the converted text, as the counts can differ: an e with an acute accent is
    // two bytes in UTF-8 but one UTF-16 unit.
    const std::u16string units = __engineText(text);
    object().insertBefore(units.c_str(), __engineLength(units));
}

void TextRange::insertAfter(const TextRange* range) {
    if (range)
        object().insertAfter(range->ateObject());
}

void TextRange::insertAfter(const std::string& text) {
    const std::u16string units = __engineText(text);
    object().insertAfter(units.c_str(), __engineLength(units));
}

// The size is asked first and tells the helper how much text to expect; the lambda then lets the
// helper read into its own buffer without knowing the range class.
std::string TextRange::contents(const std::string& lineEnd) const {
    const ATE::ITextRange& range = object();
    return __textContents(
        range.getSize(), [&](char16_t* buffer, int32_t room) { return range.getContents(buffer, room); }, lineEnd);
}

void TextRange::select(bool addToSelection) {
    object().select(addToSelection);
}

void TextRange::changeCase(int32_t hostCase) {
    object().changeCase(hostCase);
}

void TextRange::fitHeadlines() {
    object().fitHeadlines();
}

void TextRange::remove() {
    object().remove();
}

} // namespace vkc::aip
