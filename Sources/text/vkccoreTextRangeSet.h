// The public handle of one set of text ranges: shares the wrapper of its host object with every other handle of the
// same object and does nothing as a null handle. What a single range offers, applied to all its ranges at once, and
// the set's own members: added, read by index and removed in the host's collection, seen at once by every handle.
#pragma once

#include "vkccore__TextHandle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ATE {
class ITextRanges;
}
namespace vkc::aip {
class TextRangeSet;
}

namespace vkc::core {

class TextCharFeatures;
class TextCharInspector;
class TextPara;
class TextParaFeatures;
class TextParaInspector;
class TextRange;
class TextRangeSet;
class TextWord;

// Internal: a handle sharing `impl`.
TextRangeSet wrapTextRangeSet(const vkc::aip::TextRangeSet& impl);

class TextRangeSet : public __TextHandle<TextRangeSet, vkc::aip::TextRangeSet, ATE::ITextRanges> {
public:
    // A null handle.
    TextRangeSet() = default;
    // Shares the wrapper of impl's host object.
    explicit TextRangeSet(const vkc::aip::TextRangeSet& impl) : __TextHandle(impl) {}

    // Results of one object are new handles the caller deletes, null for none; lists are new handles the caller
    // deletes one by one. A null argument makes an operation do nothing.
    // The number of ranges; -1 for a null handle.
    virtual int32_t size() const;
    virtual TextRangeSet* selections() const;
    virtual std::vector<TextPara*> paragraphs() const;
    virtual std::vector<TextWord*> words() const;
    virtual std::vector<TextRange*> runs() const;
    virtual TextCharInspector* charInspector() const;
    virtual TextParaInspector* paraInspector() const;
    virtual void clearNamedCharStyle();
    virtual void clearNamedParaStyle();
    virtual TextCharFeatures* uniqueCharFeatures() const;
    virtual TextParaFeatures* uniqueParaFeatures() const;
    virtual bool hasLocalCharFeatures() const;
    virtual bool hasLocalParaFeatures() const;
    virtual TextCharFeatures* uniqueLocalCharFeatures() const;
    virtual void setLocalCharFeatures(const TextCharFeatures& features);
    virtual void replaceOrAddLocalCharFeatures(const TextCharFeatures& features);
    virtual void clearLocalCharFeatures();
    virtual TextParaFeatures* uniqueLocalParaFeatures() const;
    virtual void setLocalParaFeatures(const TextParaFeatures& features);
    virtual void replaceOrAddLocalParaFeatures(const TextParaFeatures& features);
    virtual void clearLocalParaFeatures();
    virtual void select(bool addToSelection);
    virtual void deselect();
    // The text of all ranges as UTF-8, every CR LF and then every CR replaced by `lineEnd`; it ends at a NUL.
    virtual std::string contents(const std::string& lineEnd) const;
    // The case codes of TextRange; any other code does nothing.
    virtual void changeCase(int32_t caseCode);
    virtual void add(const TextRange& range);
    // Null for an index outside the set.
    virtual TextRange* item(int32_t index) const;
    // Nothing for an index outside the set.
    virtual void remove(int32_t index);
    virtual void removeAll();
};

extern template class __TextHandle<TextRangeSet, vkc::aip::TextRangeSet, ATE::ITextRanges>;

} // namespace vkc::core
