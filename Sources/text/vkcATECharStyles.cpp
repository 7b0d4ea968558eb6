/*
 * Forwards the operations on a set of character styles to the host's suite, passing the wrapped
 * reference and having each answer checked. The set holds no copy of its size or styles, so
 * getSize asks the host on each call.
 */
#include "vkcATECharStyles.h"

#include "vkcATECharStyle.h"
#include "vkcATETextRange.h"
#include "vkcATE__Calls.h"

#include <cstddef>

// Not the MADE form used for features and inspectors: a default ICharStyles is empty rather than
// made by the host.
VKC_ATE_DEFINE_KIND(CharStyles, sATECharStyles)

namespace ATE {

using detail::check;

namespace {
const HostATECharStylesSuite& suite() {
    return detail::suiteOf(vkc::aip::sATECharStyles);
}
} // namespace

int32_t ICharStyles::getSize() const {
    int32_t value = 0;
    check(suite().getSize(ref_, &value));
    return value;
}

void ICharStyles::invokeEntry5() {
    check(suite().invokeEntry5(ref_));
}

void ICharStyles::invokeEntry6() {
    check(suite().invokeEntry6(ref_));
}

void ICharStyles::invokeEntry7(ITextRange range) {
    check(suite().invokeEntry7(ref_, range.ref()));
}

// Reaches the suite's moveStyleTo, entry 8, under another name. The position is passed on
// unchanged, with no range test here.
void ICharStyles::placeStyleAt(ICharStyle style, int32_t position) {
    check(suite().moveStyleTo(ref_, style.ref(), position));
}

} // namespace ATE

// Each call reaches the entry it stands for.
static_assert(offsetof(HostATECharStylesSuite, getSize) == 4 * sizeof(void (*)()));
static_assert(offsetof(HostATECharStylesSuite, invokeEntry5) == 5 * sizeof(void (*)()));
static_assert(offsetof(HostATECharStylesSuite, invokeEntry6) == 6 * sizeof(void (*)()));
static_assert(offsetof(HostATECharStylesSuite, invokeEntry7) == 7 * sizeof(void (*)()));
static_assert(offsetof(HostATECharStylesSuite, moveStyleTo) == 8 * sizeof(void (*)()));
