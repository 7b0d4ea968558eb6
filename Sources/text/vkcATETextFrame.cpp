#include "vkcATETextFrame.h"

#include "vkcATETextRange.h"
#include "vkcATE__Calls.h"

#include <cstddef>

VKC_ATE_DEFINE_KIND(TextFrame, sATETextFrame)

namespace ATE {

ITextRange ITextFrame::getTextRange(int32_t flag) const {
    return detail::objectResult<ITextRange>(
        [&](auto out) { return detail::suiteOf(vkc::aip::sATETextFrame).getTextRange(ref_, flag, out); });
}

} // namespace ATE

// Each call reaches the entry it stands for.
static_assert(offsetof(HostATETextFrameSuite, getTextRange) == 4 * sizeof(void (*)()));
