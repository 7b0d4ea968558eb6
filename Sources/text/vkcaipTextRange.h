// The shared wrapper of one text range of the host's text engine: one per host range reference, found through the
// range registry of the host-side globals record, counted by its holders and gone with the last of them. It holds
// one host reference of its own for as long as it lives.
#pragma once

#include "vkcaipHeldHandle.h"
#include "vkcaip__TextShared.h"

#include <cstdint>
#include <string>

namespace vkc::aip {

class TextArt;
class TextCharFeatures;
class TextCharInspector;
class TextCharStyleSet;
class TextPara;
class TextParaFeatures;
class TextParaInspector;
class TextParaStyleSet;
class TextRangeSet;
class TextStory;
class TextWord;

class TextRange : public __TextShared<TextRange, ATE::ITextRange, ATE::_TextRange, &__PluginGlobals::textRangeTable,
                                      TextExtraSuite::textFrame> {
public:
    // Results of other kinds carry one reference for the caller and are null for a null host object; lists are new
    // vectors the caller owns, each element holding one reference. Arguments of other kinds may be null: the
    // operation then does nothing.
    TextRange* clone() const;
    int32_t start() const;
    void setStart(int32_t position);
    int32_t end() const;
    void setEnd(int32_t position);
    int32_t size() const;
    // From start up to, not including, end, in the host's units.
    void setRange(int32_t start, int32_t end);
    // The host's direction: 0 to the start, 1 to the end.
    void collapse(int32_t hostDirection);
    int32_t move(int32_t count);
    TextStory* story() const;
    void setStory(const TextStory* story);
    TextRangeSet* selections() const;
    utils::Vector<TextArt*>* textFrames() const;
    utils::Vector<TextPara*>* paragraphs() const;
    utils::Vector<TextWord*>* words() const;
    utils::Vector<TextRange*>* runs() const;
    TextCharInspector* charInspector() const;
    TextParaInspector* paraInspector() const;
    TextCharStyleSet* namedCharStyles() const;
    bool setNamedCharStyle(const std::string& name);
    void clearNamedCharStyle();
    TextParaStyleSet* namedParaStyles() const;
    bool setNamedParaStyle(const std::string& name);
    void clearNamedParaStyle();
    TextCharFeatures* uniqueCharFeatures() const;
    TextParaFeatures* uniqueParaFeatures() const;
    bool hasLocalCharFeatures() const;
    TextCharFeatures* uniqueLocalCharFeatures() const;
    void setLocalCharFeatures(const TextCharFeatures* features);
    void replaceOrAddLocalCharFeatures(const TextCharFeatures* features);
    void clearLocalCharFeatures();
    bool hasLocalParaFeatures() const;
    TextParaFeatures* uniqueLocalParaFeatures() const;
    void setLocalParaFeatures(const TextParaFeatures* features);
    void replaceOrAddLocalParaFeatures(const TextParaFeatures* features);
    void clearLocalParaFeatures();
    void insertBefore(const TextRange* range);
    void insertBefore(const std::string& text);
    void insertAfter(const TextRange* range);
    void insertAfter(const std::string& text);
    // The text as UTF-8, every CR LF and then every CR replaced by `lineEnd`; it ends at a NUL.
    std::string contents(const std::string& lineEnd) const;
    void select(bool addToSelection);
    // The host's case code, 0 to 3.
    void changeCase(int32_t hostCase);
    void fitHeadlines();
    void remove();

private:
    friend __TextShared;

    explicit TextRange(ATE::_TextRange* const* ref) : __TextShared(ref) {}
    ~TextRange() = default;
};

} // namespace vkc::aip
