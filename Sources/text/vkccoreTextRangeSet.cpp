#include "vkccoreTextRangeSet.h"

#include "vkcaipTextRangeSet.h"
#include "vkccore__TextHandleImpl.h"

namespace vkc::core {

template class __TextHandle<TextRangeSet, vkc::aip::TextRangeSet, ATE::ITextRanges>;

TextRangeSet wrapTextRangeSet(const vkc::aip::TextRangeSet& impl) {
    return TextRangeSet(impl);
}

} // namespace vkc::core
