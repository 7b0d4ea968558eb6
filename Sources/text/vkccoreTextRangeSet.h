// The public handle of one set of text ranges: shares the wrapper of its host object with every other handle of the
// same object and does nothing as a null handle.
#pragma once

#include "vkccore__TextHandle.h"

namespace ATE {
class ITextRanges;
}
namespace vkc::aip {
class TextRangeSet;
}

namespace vkc::core {

class TextRangeSet;

// Internal: a handle sharing `impl`.
TextRangeSet wrapTextRangeSet(const vkc::aip::TextRangeSet& impl);

class TextRangeSet : public __TextHandle<TextRangeSet, vkc::aip::TextRangeSet, ATE::ITextRanges> {
public:
    // A null handle.
    TextRangeSet() = default;
    // Shares the wrapper of impl's host object.
    explicit TextRangeSet(const vkc::aip::TextRangeSet& impl) : __TextHandle(impl) {}
};

extern template class __TextHandle<TextRangeSet, vkc::aip::TextRangeSet, ATE::ITextRanges>;

} // namespace vkc::core
