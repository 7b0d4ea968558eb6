// The shared wrapper of one set of text ranges of the host's text engine: the members live in the host's collection,
// so every handle of the set sees a change at once.
#pragma once

#include "vkcaipHeldHandle.h"
#include "vkcaip__TextShared.h"

#include <cstdint>
#include <string>

namespace vkc::aip {

class TextCharFeatures;
class TextCharInspector;
class TextPara;
class TextParaFeatures;
class TextParaInspector;
class TextRange;
class TextWord;

class TextRangeSet
    : public __TextShared<TextRangeSet, ATE::ITextRanges, ATE::_TextRanges, &__PluginGlobals::textRangeSetTable> {
public:
    // Results of other kinds carry one reference for the caller and are null for a null host object; lists are new
    // vectors the caller owns, each element holding one reference. Arguments of other kinds may be null: the
    // operation then does nothing.
    int32_t size() const;
    TextRangeSet* selections() const;
    utils::Vector<TextPara*>* paragraphs() const;
    utils::Vector<TextWord*>* words() const;
    utils::Vector<TextRange*>* runs() const;
    TextCharInspector* charInspector() const;
    TextParaInspector* paraInspector() const;
    void clearNamedCharStyle();
    void clearNamedParaStyle();
    TextCharFeatures* uniqueCharFeatures() const;
    TextParaFeatures* uniqueParaFeatures() const;
    bool hasLocalCharFeatures() const;
    bool hasLocalParaFeatures() const;
    TextCharFeatures* uniqueLocalCharFeatures() const;
    void setLocalCharFeatures(const TextCharFeatures* features);
    void replaceOrAddLocalCharFeatures(const TextCharFeatures* features);
    void clearLocalCharFeatures();
    TextParaFeatures* uniqueLocalParaFeatures() const;
    void setLocalParaFeatures(const TextParaFeatures* features);
    void replaceOrAddLocalParaFeatures(const TextParaFeatures* features);
    void clearLocalParaFeatures();
    void select(bool addToSelection);
    void deselect();
    // The text of every range, whatever its length, as UTF-8 with every CR LF and then every CR replaced by
    // `lineEnd`; it ends at a NUL.
    std::string contents(const std::string& lineEnd) const;
    // The host's case code, 0 to 3.
    void changeCase(int32_t hostCase);
    void add(const TextRange* range);
    // Null, and remove does nothing, for an index outside the set as the engine sizes it on this call.
    TextRange* item(int32_t index) const;
    void remove(int32_t index);
    void removeAll();

private:
    friend __TextShared;

    explicit TextRangeSet(ATE::_TextRanges* const* ref) : __TextShared(ref) {}
    ~TextRangeSet() = default;
};

} // namespace vkc::aip
