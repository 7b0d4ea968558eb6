// The tab stops of a paragraph, ordered by position.
#pragma once

#include "vkcATEValue.h"

#include <cstdint>

VKC_ATE_KIND(TabStops)

namespace ATE {

class ITabStop;

class ITabStops : public detail::Value<detail::TabStopsKind> {
public:
    // A new, empty set of the host's (entry 3).
    ITabStops() : Value(detail::TabStopsKind::made()) {}
    explicit ITabStops(_TabStops* ref) : Value(ref) {}
    ITabStops(const ITabStops& other) : Value(other) {}
    ITabStops& operator=(const ITabStops& other) {
        assign(other);
        return *this;
    }

    int32_t getSize() const;                    // 4
    void replaceOrAdd(const ITabStop& tabStop); // 7
    ITabStop item(int32_t index) const;         // 8
    void remove(int32_t index);                 // 9
    void removeAll();                           // 10
};

} // namespace ATE
