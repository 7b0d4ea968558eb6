/*
 * Edits and reads a host-owned list of tab stops, one suite call per method. Stops go in as the
 * bare reference of an ITabStop and come out wrapped by objectResult, and list positions are
 * passed to the host without a bounds test here.
 */
#include "vkcATETabStops.h"

#include "vkcATETabStop.h"
#include "vkcATE__Calls.h"

#include <cstddef>

VKC_ATE_DEFINE_MADE_KIND(TabStops, sATETabStops)

namespace ATE {

using detail::check;
using detail::objectResult;

namespace {
const HostATETabStopsSuite& suite() {
    return detail::suiteOf(vkc::aip::sATETabStops);
}
} // namespace

int32_t ITabStops::getSize() const {
    int32_t value = 0;
    check(suite().getSize(ref_, &value));
    return value;
}

// There is no separate add: whether the stop replaces another or joins the list is decided by the
// host, and getSize tells the outcome.
void ITabStops::replaceOrAdd(const ITabStop& tabStop) {
    check(suite().replaceOrAdd(ref_, tabStop.ref()));
}

ITabStop ITabStops::item(int32_t index) const {
    return objectResult<ITabStop>([&](auto out) { return suite().getItem(ref_, index, out); });
}

void ITabStops::remove(int32_t index) {
    check(suite().removeAt(ref_, index));
}

void ITabStops::removeAll() {
    check(suite().removeAll(ref_));
}

} // namespace ATE

// Each call reaches the entry it stands for.
static_assert(offsetof(HostATETabStopsSuite, create) == 3 * sizeof(void (*)()));
static_assert(offsetof(HostATETabStopsSuite, getSize) == 4 * sizeof(void (*)()));
// Slots 5 and 6 have no wrapper, hence the step from 4 to 7.
static_assert(offsetof(HostATETabStopsSuite, replaceOrAdd) == 7 * sizeof(void (*)()));
static_assert(offsetof(HostATETabStopsSuite, getItem) == 8 * sizeof(void (*)()));
static_assert(offsetof(HostATETabStopsSuite, removeAt) == 9 * sizeof(void (*)()));
static_assert(offsetof(HostATETabStopsSuite, removeAll) == 10 * sizeof(void (*)()));
