/*
 * Carries out the operations of a public text range by passing them to the shared wrapper of its
 * host range. Text objects come back as wrappers and leave as new public handles; handles given as
 * arguments are unwrapped first, and a null one cancels the call. A null range reads as 0, false,
 * null or empty, and changes made through it do nothing. Public codes for collapsing and for case
 * are translated before the wrapper sees them, and a code without a translation is dropped.
 */
#include "vkccoreTextRange.h"

#include "vkcaipArt.h"
#include "vkcaipTextArt.h"
#include "vkcaipTextCharFeatures.h"
#include "vkcaipTextCharInspector.h"
#include "vkcaipTextCharStyleSet.h"
#include "vkcaipTextPara.h"
#include "vkcaipTextParaFeatures.h"
#include "vkcaipTextParaInspector.h"
#include "vkcaipTextParaStyleSet.h"
#include "vkcaipTextRange.h"
#include "vkcaipTextRangeSet.h"
#include "vkcaipTextStory.h"
#include "vkcaipTextWord.h"
#include "vkccoreArt.h"
#include "vkccoreArtCodes.h"
#include "vkccoreTextCharFeatures.h"
#include "vkccoreTextCharInspector.h"
#include "vkccoreTextCharStyleSet.h"
#include "vkccoreTextFrameList.h"
#include "vkccoreTextPara.h"
#include "vkccoreTextParaFeatures.h"
#include "vkccoreTextParaInspector.h"
#include "vkccoreTextParaStyleSet.h"
#include "vkccoreTextRangeSet.h"
#include "vkccoreTextStory.h"
#include "vkccoreTextWord.h"
#include "vkccore__TextCase.h"
#include "vkccore__TextHandleImpl.h"

namespace vkc::core {

template class __TextHandle<TextRange, vkc::aip::TextRange, ATE::ITextRange>;

TextRange wrapTextRange(const vkc::aip::TextRange& impl) {
    return TextRange(impl);
}

// Gives the text range of a text frame as a new handle; null when the art is invalid, is no text
// frame, or yields no wrapper or no range.
TextRange* textFrameRange(const Art& frame) {
    // isValid() stands first so that the type is asked only of valid art.
    aip::Art* impl = frame.isValid() && frame.artType() == kArtTypeTextFrame ? artImpl(frame) : nullptr;
    aip::TextRange* range = impl ? impl->textArt()->textRange() : nullptr;
    if (!range)
        return nullptr;
    // The new handle must take its own share of the wrapper before the reference from textRange()
    // is released; in the other order the wrapper could be gone while it is still being read.
    auto* handle = new TextRange(wrapTextRange(*range));
    range->release();
    return handle;
}

namespace {

// The host's code for a public one; -1 for a code that has none.
int32_t hostCollapse(int32_t direction) {
    // kCollapseToStart becomes 0 and kCollapseToEnd 1; -1 can serve as the mark for no code
    // because collapse() passes on only values from 0 up.
    switch (direction) {
    case TextRange::kCollapseToStart:
        return 0;
    case TextRange::kCollapseToEnd:
        return 1;
    default:
        return -1;
    }
}

} // namespace

TextRange* TextRange::clone() const {
    return wrapper() ? __newTextHandle<TextRange>(wrapper()->clone(), &wrapTextRange) : nullptr;
}

// A null handle gives 0, which is also a real position, so a caller who must tell the two apart
// has to test the handle itself. The same holds for end() and size().
int32_t TextRange::start() const {
    return wrapper() ? wrapper()->start() : 0;
}

void TextRange::setStart(int32_t position) {
    if (wrapper())
        wrapper()->setStart(position);
}

int32_t TextRange::end() const {
    return wrapper() ? wrapper()->end() : 0;
}

void TextRange::setEnd(int32_t position) {
    if (wrapper())
        wrapper()->setEnd(position);
}

int32_t TextRange::size() const {
    return wrapper() ? wrapper()->size() : 0;
}

// Both ends go over in one call, and nothing here checks their order or whether they lie within
// the story.
void TextRange::setRange(int32_t start, int32_t end) {
    if (wrapper())
        wrapper()->setRange(start, end);
}

void TextRange::collapse(int32_t direction) {
    const int32_t host = hostCollapse(direction);
    if (wrapper() && host >= 0)
        wrapper()->collapse(host);
}

int32_t TextRange::move(int32_t count) {
    return wrapper() ? wrapper()->move(count) : 0;
}

TextStory* TextRange::story() const {
    return wrapper() ? __newTextHandle<TextStory>(wrapper()->story(), &wrapTextStory) : nullptr;
}

// Both handles must hold a wrapper; a null story leaves the range where it was.
void TextRange::setStory(const TextStory& story) {
    if (wrapper() && story.wrapper())
        wrapper()->setStory(story.wrapper());
}

TextRangeSet* TextRange::selections() const {
    return wrapper() ? __newTextHandle<TextRangeSet>(wrapper()->selections(), &wrapTextRangeSet) : nullptr;
}

// Frames are art and not text handles, so newTextFrameList builds this list instead of
// __newTextHandles.
std::vector<TextArt*> TextRange::textFrames() const {
    return wrapper() ? newTextFrameList(wrapper()->textFrames()) : std::vector<TextArt*>();
}

std::vector<TextPara*> TextRange::paragraphs() const {
    return wrapper() ? __newTextHandles<TextPara>(wrapper()->paragraphs(), &wrapTextPara) : std::vector<TextPara*>();
}

std::vector<TextWord*> TextRange::words() const {
    return wrapper() ? __newTextHandles<TextWord>(wrapper()->words(), &wrapTextWord) : std::vector<TextWord*>();
}

// A run is itself a range, so the list is made with the same wrapping function as clone().
std::vector<TextRange*> TextRange::runs() const {
    return wrapper() ? __newTextHandles<TextRange>(wrapper()->runs(), &wrapTextRange) : std::vector<TextRange*>();
}

TextCharInspector* TextRange::charInspector() const {
    return wrapper() ? __newTextHandle<TextCharInspector>(wrapper()->charInspector(), &wrapTextCharInspector) : nullptr;
}

TextParaInspector* TextRange::paraInspector() const {
    return wrapper() ? __newTextHandle<TextParaInspector>(wrapper()->paraInspector(), &wrapTextParaInspector) : nullptr;
}

TextCharStyleSet* TextRange::namedCharStyles() const {
    return wrapper() ? __newTextHandle<TextCharStyleSet>(wrapper()->namedCharStyles(), &wrapTextCharStyleSet) : nullptr;
}

// A null handle also gives false, so false alone doesn't show that the host turned the name down.
// setNamedParaStyle() behaves the same way.
bool TextRange::setNamedCharStyle(const std::string& name) {
    return wrapper() ? wrapper()->setNamedCharStyle(name) : false;
}

void TextRange::clearNamedCharStyle() {
    if (wrapper())
        wrapper()->clearNamedCharStyle();
}

TextParaStyleSet* TextRange::namedParaStyles() const {
    return wrapper() ? __newTextHandle<TextParaStyleSet>(wrapper()->namedParaStyles(), &wrapTextParaStyleSet) : nullptr;
}

bool TextRange::setNamedParaStyle(const std::string& name) {
    return wrapper() ? wrapper()->setNamedParaStyle(name) : false;
}

void TextRange::clearNamedParaStyle() {
    if (wrapper())
        wrapper()->clearNamedParaStyle();
}

TextCharFeatures* TextRange::uniqueCharFeatures() const {
    return wrapper() ? __newTextHandle<TextCharFeatures>(wrapper()->uniqueCharFeatures(), &wrapTextCharFeatures)
                     : nullptr;
}

TextParaFeatures* TextRange::uniqueParaFeatures() const {
    return wrapper() ? __newTextHandle<TextParaFeatures>(wrapper()->uniqueParaFeatures(), &wrapTextParaFeatures)
                     : nullptr;
}

bool TextRange::hasLocalCharFeatures() const {
    return wrapper() ? wrapper()->hasLocalCharFeatures() : false;
}

TextCharFeatures* TextRange::uniqueLocalCharFeatures() const {
    return wrapper() ? __newTextHandle<TextCharFeatures>(wrapper()->uniqueLocalCharFeatures(), &wrapTextCharFeatures)
                     : nullptr;
}

// A null `features` changes nothing; clearLocalCharFeatures() is the call that removes local
// features.
void TextRange::setLocalCharFeatures(const TextCharFeatures& features) {
    if (wrapper() && features.wrapper())
        wrapper()->setLocalCharFeatures(features.wrapper());
}

void TextRange::replaceOrAddLocalCharFeatures(const TextCharFeatures& features) {
    if (wrapper() && features.wrapper())
        wrapper()->replaceOrAddLocalCharFeatures(features.wrapper());
}

void TextRange::clearLocalCharFeatures() {
    if (wrapper())
        wrapper()->clearLocalCharFeatures();
}

bool TextRange::hasLocalParaFeatures() const {
    return wrapper() ? wrapper()->hasLocalParaFeatures() : false;
}

TextParaFeatures* TextRange::uniqueLocalParaFeatures() const {
    return wrapper() ? __newTextHandle<TextParaFeatures>(wrapper()->uniqueLocalParaFeatures(), &wrapTextParaFeatures)
                     : nullptr;
}

// The guard is the same as for character features: a null `features` is ignored and doesn't clear
// anything.
void TextRange::setLocalParaFeatures(const TextParaFeatures& features) {
    if (wrapper() && features.wrapper())
        wrapper()->setLocalParaFeatures(features.wrapper());
}

void TextRange::replaceOrAddLocalParaFeatures(const TextParaFeatures& features) {
    if (wrapper() && features.wrapper())
        wrapper()->replaceOrAddLocalParaFeatures(features.wrapper());
}

void TextRange::clearLocalParaFeatures() {
    if (wrapper())
        wrapper()->clearLocalParaFeatures();
}

// A null `range` inserts nothing, while the overload for strings passes its text on unchecked,
// even when it is empty.
void TextRange::insertBefore(const TextRange& range) {
    if (wrapper() && range.wrapper())
        wrapper()->insertBefore(range.wrapper());
}

void TextRange::insertBefore(const std::string& text) {
    if (wrapper())
        wrapper()->insertBefore(text);
}

void TextRange::insertAfter(const TextRange& range) {
    if (wrapper() && range.wrapper())
        wrapper()->insertAfter(range.wrapper());
}

void TextRange::insertAfter(const std::string& text) {
    if (wrapper())
        wrapper()->insertAfter(text);
}

// An empty string can mean a null handle as well as a range without text.
std::string TextRange::contents(const std::string& lineEnd) const {
    return wrapper() ? wrapper()->contents(lineEnd) : std::string();
}

void TextRange::select(bool addToSelection) {
    if (wrapper())
        wrapper()->select(addToSelection);
}

// Goes through the other overload, so the test for a null handle stays in one place.
void TextRange::select() {
    select(false);
}

void TextRange::changeCase(int32_t caseCode) {
    // A negative result marks a code the host has no counterpart for; the test below keeps it from
    // reaching the wrapper as if it were a case.
    const int32_t host = __hostCaseCode(caseCode);
    if (wrapper() && host >= 0)
        wrapper()->changeCase(host);
}

void TextRange::fitHeadlines() {
    if (wrapper())
        wrapper()->fitHeadlines();
}

// The handle keeps its wrapper afterwards: nothing here makes it null, so later calls on it still
// go to the wrapper.
void TextRange::remove() {
    if (wrapper())
        wrapper()->remove();
}

} // namespace vkc::core
