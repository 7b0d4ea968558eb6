/*
 * Passes each operation on a paragraph style set to one entry of the host's suite, with the
 * wrapper's own reference as first argument. Every status goes through check, which throws on
 * failure, and the assertions at the end tie the calls to their entry numbers.
 */
#include "vkcATEParaStyles.h"

#include "vkcATEParaStyle.h"
#include "vkcATETextRange.h"
#include "vkcATE__Calls.h"

#include <cstddef>

VKC_ATE_DEFINE_KIND(ParaStyles, sATEParaStyles)

namespace ATE {

using detail::check;

namespace {
const HostATEParaStylesSuite& suite() {
    return detail::suiteOf(vkc::aip::sATEParaStyles);
}
} // namespace

int32_t IParaStyles::getSize() const {
    int32_t value = 0;
    check(suite().getSize(ref_, &value));
    return value;
}

void IParaStyles::invokeEntry5() {
    check(suite().invokeEntry5(ref_));
}

void IParaStyles::invokeEntry6() {
    check(suite().invokeEntry6(ref_));
}

void IParaStyles::invokeEntry7(ITextRange range) {
    check(suite().invokeEntry7(ref_, range.ref()));
}

// The only method here whose name differs from that of its suite entry, moveStyleTo; the position
// is passed on unchanged.
void IParaStyles::placeStyleAt(IParaStyle style, int32_t position) {
    check(suite().moveStyleTo(ref_, style.ref(), position));
}

} // namespace ATE

// Each call reaches the entry it stands for.
static_assert(offsetof(HostATEParaStylesSuite, getSize) == 4 * sizeof(void (*)()));
static_assert(offsetof(HostATEParaStylesSuite, invokeEntry5) == 5 * sizeof(void (*)()));
static_assert(offsetof(HostATEParaStylesSuite, invokeEntry6) == 6 * sizeof(void (*)()));
static_assert(offsetof(HostATEParaStylesSuite, invokeEntry7) == 7 * sizeof(void (*)()));
static_assert(offsetof(HostATEParaStylesSuite, moveStyleTo) == 8 * sizeof(void (*)()));
