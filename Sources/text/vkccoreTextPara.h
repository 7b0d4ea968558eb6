// The public handle of one paragraph: shares the wrapper of its host paragraph with every other handle of the same
// paragraph and does nothing as a null handle.
#pragma once

#include "vkccore__TextHandle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ATE {
class IParagraph;
}
namespace vkc::aip {
class TextPara;
}

namespace vkc::core {

class TextPara;
class TextRange;
class TextRangeSet;
class TextStory;
class TextWord;

// Internal: a handle sharing `impl`.
TextPara wrapTextPara(const vkc::aip::TextPara& impl);

class TextPara : public __TextHandle<TextPara, vkc::aip::TextPara, ATE::IParagraph> {
public:
    // A null handle.
    TextPara() = default;
    // Shares the wrapper of impl's host paragraph.
    explicit TextPara(const vkc::aip::TextPara& impl) : __TextHandle(impl) {}

    // In the host's units, its CR counted; -1 for a null handle.
    virtual int32_t length() const;
    // New handles the caller deletes; null for none.
    virtual TextStory* story() const;
    virtual TextRange* textRange() const;
    virtual TextRangeSet* textRanges() const;
    virtual TextRangeSet* selections() const;
    virtual std::vector<TextWord*> words() const;
    // The text as UTF-8, every CR LF and then every CR replaced by `lineEnd`; it ends at a NUL.
    virtual std::string contents(const std::string& lineEnd) const;
};

extern template class __TextHandle<TextPara, vkc::aip::TextPara, ATE::IParagraph>;

} // namespace vkc::core
