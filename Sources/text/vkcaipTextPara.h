// The shared wrapper of one paragraph of the host's text engine.
#pragma once

#include "vkcaipHeldHandle.h"
#include "vkcaip__TextShared.h"

#include <cstdint>
#include <string>

namespace vkc::aip {

class TextRange;
class TextRangeSet;
class TextStory;
class TextWord;

class TextPara : public __TextShared<TextPara, ATE::IParagraph, ATE::_Paragraph, &__PluginGlobals::textParaTable> {
public:
    // Results carry one reference for the caller and are null for a null host object; the word list is a new vector
    // the caller owns.
    int32_t length() const;
    TextStory* story() const;
    TextRange* textRange() const;
    TextRangeSet* textRanges() const;
    TextRangeSet* selections() const;
    utils::Vector<TextWord*>* words() const;
    // The text as UTF-8, every CR LF and then every CR replaced by `lineEnd`; it ends at a NUL.
    std::string contents(const std::string& lineEnd) const;

private:
    friend __TextShared;

    explicit TextPara(ATE::_Paragraph* const* ref) : __TextShared(ref) {}
    ~TextPara() = default;
};

} // namespace vkc::aip
