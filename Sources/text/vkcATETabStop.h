// One tab stop: alignment, position, leader text and decimal character.
#pragma once

#include "vkcATEValue.h"

#include <cstdint>

VKC_ATE_KIND(TabStop)

namespace ATE {

class ITabStop : public detail::Value<detail::TabStopKind> {
public:
    // A new tab stop of the host's (entry 3).
    ITabStop() : Value(detail::TabStopKind::made()) {}
    explicit ITabStop(_TabStop* ref) : Value(ref) {}
    ITabStop(const ITabStop& other) : Value(other) {}
    ITabStop& operator=(const ITabStop& other) {
        assign(other);
        return *this;
    }

    int32_t getType() const;          // 4
    void setType(int32_t type);       // 5
    float getPosition() const;        // 6
    void setPosition(float position); // 7
    bool hasLeader() const;           // 8
    // 9: at most `capacity` units of the leader and a terminator.
    void getLeader(char16_t* buffer, int32_t capacity) const;
    // 10: zero-terminated; "" removes the leader.
    void setLeader(const char16_t* leader);
    char16_t getDecimalCharacter() const;         // 11
    void setDecimalCharacter(char16_t character); // 12
};

} // namespace ATE
