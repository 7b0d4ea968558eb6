/*
 * Wraps the host's tab stop suite: each property has a getter and a setter that make one call on
 * ref_, with failures raised through check or reported by boolResult. The leader is the exception
 * to plain value returns, since its text goes into a buffer the caller supplies.
 */
#include "vkcATETabStop.h"

#include "vkcATE__Calls.h"

#include <cstddef>

// The MADE form goes with a default constructor that asks TabStopKind::made() for a new host
// object, where kinds such as Story start out null.
VKC_ATE_DEFINE_MADE_KIND(TabStop, sATETabStop)

namespace ATE {

using detail::check;

namespace {
const HostATETabStopSuite& suite() {
    return detail::suiteOf(vkc::aip::sATETabStop);
}
} // namespace

int32_t ITabStop::getType() const {
    int32_t value = 0;
    check(suite().getType(ref_, &value));
    return value;
}

void ITabStop::setType(int32_t type) {
    check(suite().setType(ref_, type));
}

float ITabStop::getPosition() const {
    float value = 0;
    check(suite().getPosition(ref_, &value));
    return value;
}

void ITabStop::setPosition(float position) {
    check(suite().setPosition(ref_, position));
}

bool ITabStop::hasLeader() const {
    return detail::boolResult([&](HostBool* out) { return suite().hasLeader(ref_, out); });
}

// No length comes back, so the caller has to find the end of the leader by its terminator. Buffer
// and capacity are passed on untested and must agree.
void ITabStop::getLeader(char16_t* buffer, int32_t capacity) const {
    check(suite().getLeader(ref_, buffer, capacity));
}

void ITabStop::setLeader(const char16_t* leader) {
    check(suite().setLeader(ref_, leader));
}

char16_t ITabStop::getDecimalCharacter() const {
    // The host writes 16 bits here although the setter sends 32, so this local must stay a
    // uint16_t.
    uint16_t value = 0;
    check(suite().getDecimalCharacter(ref_, &value));
    return char16_t(value);
}

void ITabStop::setDecimalCharacter(char16_t character) {
    // char16_t is unsigned, so widening never yields a negative number: 0xFFFF is sent as 65535,
    // not -1.
    check(suite().setDecimalCharacter(ref_, int32_t(character)));
}

} // namespace ATE

// Each call reaches the entry it stands for.
static_assert(offsetof(HostATETabStopSuite, create) == 3 * sizeof(void (*)()));
static_assert(offsetof(HostATETabStopSuite, getType) == 4 * sizeof(void (*)()));
static_assert(offsetof(HostATETabStopSuite, setType) == 5 * sizeof(void (*)()));
static_assert(offsetof(HostATETabStopSuite, getPosition) == 6 * sizeof(void (*)()));
static_assert(offsetof(HostATETabStopSuite, setPosition) == 7 * sizeof(void (*)()));
static_assert(offsetof(HostATETabStopSuite, hasLeader) == 8 * sizeof(void (*)()));
static_assert(offsetof(HostATETabStopSuite, getLeader) == 9 * sizeof(void (*)()));
static_assert(offsetof(HostATETabStopSuite, setLeader) == 10 * sizeof(void (*)()));
static_assert(offsetof(HostATETabStopSuite, getDecimalCharacter) == 11 * sizeof(void (*)()));
static_assert(offsetof(HostATETabStopSuite, setDecimalCharacter) == 12 * sizeof(void (*)()));
