// The public handle of a text range: shares the range's wrapper with every other handle of the same host range and
// does nothing as a null handle. A span of one story: from it one reaches the story, its paragraphs, words, runs and
// frames, inspectors, named styles and features, and its text; it can be moved, resized, edited and selected.
#pragma once

#include "vkccore__TextHandle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ATE {
class ITextRange;
}
namespace vkc::aip {
class TextRange;
}

namespace vkc::core {

class Art;
class TextArt;
class TextCharFeatures;
class TextCharInspector;
class TextCharStyleSet;
class TextPara;
class TextParaFeatures;
class TextParaInspector;
class TextParaStyleSet;
class TextRange;
class TextRangeSet;
class TextStory;
class TextWord;

// Internal: a handle sharing `impl`.
TextRange wrapTextRange(const vkc::aip::TextRange& impl);

// The text of text-frame art: a new range over the whole story the frame shows, which the caller deletes; null for
// an empty or disposed handle and for art that is no text frame.
TextRange* textFrameRange(const Art& frame);

class TextRange : public __TextHandle<TextRange, vkc::aip::TextRange, ATE::ITextRange> {
public:
    // Collapse directions.
    static constexpr int32_t kCollapseToStart = 10;
    static constexpr int32_t kCollapseToEnd = 20;
    // Case changes.
    static constexpr int32_t kUpperCase = 10;
    static constexpr int32_t kLowerCase = 20;
    static constexpr int32_t kTitleCase = 30;
    static constexpr int32_t kSentenceCase = 40;

    // A null handle.
    TextRange() = default;
    // Shares the wrapper of impl's host range.
    explicit TextRange(const vkc::aip::TextRange& impl) : __TextHandle(impl) {}

    // Results of one object are new handles the caller deletes, null for none; lists are new handles the caller
    // deletes one by one. Positions are the host's UTF-16 units.
    virtual TextRange* clone() const;
    virtual int32_t start() const;
    virtual void setStart(int32_t position);
    virtual int32_t end() const;
    virtual void setEnd(int32_t position);
    virtual int32_t size() const;
    virtual void setRange(int32_t start, int32_t end);
    // kCollapseToStart or kCollapseToEnd; any other code does nothing.
    virtual void collapse(int32_t direction);
    // Moves both ends by count; the units moved, as the host reports them.
    virtual int32_t move(int32_t count);
    virtual TextStory* story() const;
    virtual void setStory(const TextStory& story);
    virtual TextRangeSet* selections() const;
    virtual std::vector<TextArt*> textFrames() const;
    virtual std::vector<TextPara*> paragraphs() const;
    virtual std::vector<TextWord*> words() const;
    virtual std::vector<TextRange*> runs() const;
    virtual TextCharInspector* charInspector() const;
    virtual TextParaInspector* paraInspector() const;
    virtual TextCharStyleSet* namedCharStyles() const;
    // Whether the host applied the style of that name.
    virtual bool setNamedCharStyle(const std::string& name);
    virtual void clearNamedCharStyle();
    virtual TextParaStyleSet* namedParaStyles() const;
    virtual bool setNamedParaStyle(const std::string& name);
    virtual void clearNamedParaStyle();
    virtual TextCharFeatures* uniqueCharFeatures() const;
    virtual TextParaFeatures* uniqueParaFeatures() const;
    virtual bool hasLocalCharFeatures() const;
    virtual TextCharFeatures* uniqueLocalCharFeatures() const;
    virtual void setLocalCharFeatures(const TextCharFeatures& features);
    virtual void replaceOrAddLocalCharFeatures(const TextCharFeatures& features);
    virtual void clearLocalCharFeatures();
    virtual bool hasLocalParaFeatures() const;
    virtual TextParaFeatures* uniqueLocalParaFeatures() const;
    virtual void setLocalParaFeatures(const TextParaFeatures& features);
    virtual void replaceOrAddLocalParaFeatures(const TextParaFeatures& features);
    virtual void clearLocalParaFeatures();
    virtual void insertBefore(const TextRange& range);
    virtual void insertBefore(const std::string& text);
    virtual void insertAfter(const TextRange& range);
    virtual void insertAfter(const std::string& text);
    // The text as UTF-8, every CR LF and then every CR replaced by `lineEnd`; it ends at a NUL.
    virtual std::string contents(const std::string& lineEnd) const;
    virtual void select(bool addToSelection);
    virtual void select();
    // kUpperCase, kLowerCase, kTitleCase or kSentenceCase; any other code does nothing.
    virtual void changeCase(int32_t caseCode);
    virtual void fitHeadlines();
    virtual void remove();
};

extern template class __TextHandle<TextRange, vkc::aip::TextRange, ATE::ITextRange>;

} // namespace vkc::core
