/*
 * Gives frames and ranges a small set of calls: a frame yields a range, and the range reports its
 * size, takes new bounds or copies out its text.
 */
#include "vkcATETextObjects.h"

#include "vkcATE__Calls.h"

VKC_ATE_DEFINE_KIND(TextRange, sATETextRange)
VKC_ATE_DEFINE_KIND(TextFrame, sATETextFrame)

namespace ATE {

using detail::check;
using detail::suiteOf;

int32_t ITextRange::getSize() const {
    int32_t size = 0;
    check(suiteOf(vkc::aip::sATETextRange).getSize(ref_, &size));
    return size;
}

void ITextRange::setRange(int32_t start, int32_t end) {
    check(suiteOf(vkc::aip::sATETextRange).setRange(ref_, start, end));
}

int32_t ITextRange::getContents(char16_t* buffer, int32_t room) const {
    int32_t written = 0;
    check(suiteOf(vkc::aip::sATETextRange).getContents(ref_, buffer, room, &written));
    return written;
}

ITextRange ITextFrame::getTextRange(int32_t flag) const {
    HostTextRangeRef range = nullptr;
    // The check comes before the wrapping, so a failed call throws and no ITextRange is built from
    // it.
    check(suiteOf(vkc::aip::sATETextFrame).getTextRange(ref_, flag, &range));
    return ITextRange(range);
}

} // namespace ATE
