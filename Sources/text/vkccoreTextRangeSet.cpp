/*
 * Passes the operations of a set of text ranges to the wrapper the handle shares, and turns what
 * comes back into public handles. A null handle is answered here without a host call: -1 for the
 * count, false for flags, null for objects, and an empty list or string otherwise. Single results
 * go through __newTextHandle and lists through __newTextHandles, each with the wrap function of
 * the result's type. Operations that take another handle pass on that handle's wrapper, so they
 * need both to be non-null.
 */
#include "vkccoreTextRangeSet.h"

#include "vkcaipTextCharFeatures.h"
#include "vkcaipTextCharInspector.h"
#include "vkcaipTextPara.h"
#include "vkcaipTextParaFeatures.h"
#include "vkcaipTextParaInspector.h"
#include "vkcaipTextRange.h"
#include "vkcaipTextRangeSet.h"
#include "vkcaipTextWord.h"
#include "vkccoreTextCharFeatures.h"
#include "vkccoreTextCharInspector.h"
#include "vkccoreTextPara.h"
#include "vkccoreTextParaFeatures.h"
#include "vkccoreTextParaInspector.h"
#include "vkccoreTextRange.h"
#include "vkccoreTextWord.h"
#include "vkccore__TextCase.h"
#include "vkccore__TextHandleImpl.h"

namespace vkc::core {

// The header declares this instantiation extern, so files that include it rely on the one made
// here.
template class __TextHandle<TextRangeSet, vkc::aip::TextRangeSet, ATE::ITextRanges>;

// The handle makers take this function by address, here and in the story sources, to build a
// range-set handle from a wrapper.
TextRangeSet wrapTextRangeSet(const vkc::aip::TextRangeSet& impl) {
    return TextRangeSet(impl);
}

// The -1 keeps a null handle apart from an empty set; test the sign before using the count as a
// length.
int32_t TextRangeSet::size() const {
    return wrapper() ? wrapper()->size() : -1;
}

TextRangeSet* TextRangeSet::selections() const {
    return wrapper() ? __newTextHandle<TextRangeSet>(wrapper()->selections(), &wrapTextRangeSet) : nullptr;
}

// A null handle gives an empty list, just as a set without paragraphs does. The vector holds plain
// pointers, so letting it go out of scope frees none of the handles in it.
std::vector<TextPara*> TextRangeSet::paragraphs() const {
    return wrapper() ? __newTextHandles<TextPara>(wrapper()->paragraphs(), &wrapTextPara) : std::vector<TextPara*>();
}

std::vector<TextWord*> TextRangeSet::words() const {
    return wrapper() ? __newTextHandles<TextWord>(wrapper()->words(), &wrapTextWord) : std::vector<TextWord*>();
}

std::vector<TextRange*> TextRangeSet::runs() const {
    return wrapper() ? __newTextHandles<TextRange>(wrapper()->runs(), &wrapTextRange) : std::vector<TextRange*>();
}

TextCharInspector* TextRangeSet::charInspector() const {
    return wrapper() ? __newTextHandle<TextCharInspector>(wrapper()->charInspector(), &wrapTextCharInspector) : nullptr;
}

TextParaInspector* TextRangeSet::paraInspector() const {
    return wrapper() ? __newTextHandle<TextParaInspector>(wrapper()->paraInspector(), &wrapTextParaInspector) : nullptr;
}

void TextRangeSet::clearNamedCharStyle() {
    if (wrapper())
        wrapper()->clearNamedCharStyle();
}

void TextRangeSet::clearNamedParaStyle() {
    if (wrapper())
        wrapper()->clearNamedParaStyle();
}

TextCharFeatures* TextRangeSet::uniqueCharFeatures() const {
    return wrapper() ? __newTextHandle<TextCharFeatures>(wrapper()->uniqueCharFeatures(), &wrapTextCharFeatures)
                     : nullptr;
}

TextParaFeatures* TextRangeSet::uniqueParaFeatures() const {
    return wrapper() ? __newTextHandle<TextParaFeatures>(wrapper()->uniqueParaFeatures(), &wrapTextParaFeatures)
                     : nullptr;
}

// False also stands for a null handle, so it does not by itself prove that the ranges lack local
// features.
bool TextRangeSet::hasLocalCharFeatures() const {
    return wrapper() ? wrapper()->hasLocalCharFeatures() : false;
}

bool TextRangeSet::hasLocalParaFeatures() const {
    return wrapper() ? wrapper()->hasLocalParaFeatures() : false;
}

TextCharFeatures* TextRangeSet::uniqueLocalCharFeatures() const {
    return wrapper() ? __newTextHandle<TextCharFeatures>(wrapper()->uniqueLocalCharFeatures(), &wrapTextCharFeatures)
                     : nullptr;
}

// Both handles are tested because a null features handle has no wrapper to pass on. Such a call
// leaves the ranges as they are; it does not clear them, which is the work of
// clearLocalCharFeatures.
void TextRangeSet::setLocalCharFeatures(const TextCharFeatures& features) {
    if (wrapper() && features.wrapper())
        wrapper()->setLocalCharFeatures(features.wrapper());
}

void TextRangeSet::replaceOrAddLocalCharFeatures(const TextCharFeatures& features) {
    if (wrapper() && features.wrapper())
        wrapper()->replaceOrAddLocalCharFeatures(features.wrapper());
}

void TextRangeSet::clearLocalCharFeatures() {
    if (wrapper())
        wrapper()->clearLocalCharFeatures();
}

TextParaFeatures* TextRangeSet::uniqueLocalParaFeatures() const {
    return wrapper() ? __newTextHandle<TextParaFeatures>(wrapper()->uniqueLocalParaFeatures(), &wrapTextParaFeatures)
                     : nullptr;
}

void TextRangeSet::setLocalParaFeatures(const TextParaFeatures& features) {
    if (wrapper() && features.wrapper())
        wrapper()->setLocalParaFeatures(features.wrapper());
}

void TextRangeSet::replaceOrAddLocalParaFeatures(const TextParaFeatures& features) {
    if (wrapper() && features.wrapper())
        wrapper()->replaceOrAddLocalParaFeatures(features.wrapper());
}

void TextRangeSet::clearLocalParaFeatures() {
    if (wrapper())
        wrapper()->clearLocalParaFeatures();
}

void TextRangeSet::select(bool addToSelection) {
    if (wrapper())
        wrapper()->select(addToSelection);
}

void TextRangeSet::deselect() {
    if (wrapper())
        wrapper()->deselect();
}

std::string TextRangeSet::contents(const std::string& lineEnd) const {
    return wrapper() ? wrapper()->contents(lineEnd) : std::string();
}

void TextRangeSet::changeCase(int32_t caseCode) {
    // The public code is translated first, and a negative result marks a code without a host
    // counterpart. The test is for >= 0, so a host code of 0 still goes through, while a public
    // code such as 15 stops here.
    const int32_t host = __hostCaseCode(caseCode);
    if (wrapper() && host >= 0)
        wrapper()->changeCase(host);
}

void TextRangeSet::add(const TextRange& range) {
    if (wrapper() && range.wrapper())
        wrapper()->add(range.wrapper());
}

// The index is not tested here: the wrapper answers one outside the set with no object, which
// becomes a null result.
TextRange* TextRangeSet::item(int32_t index) const {
    return wrapper() ? __newTextHandle<TextRange>(wrapper()->item(index), &wrapTextRange) : nullptr;
}

void TextRangeSet::remove(int32_t index) {
    if (wrapper())
        wrapper()->remove(index);
}

void TextRangeSet::removeAll() {
    if (wrapper())
        wrapper()->removeAll();
}

} // namespace vkc::core
