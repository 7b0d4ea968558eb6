// A number value: an integer or a double, as the node holds it.
#pragma once

#include "vkcplatPersistentData.h"

#include <concepts>

namespace vkc::plat {

class PersistentNumber : public PersistentData {
public:
    explicit PersistentNumber(json::Node* node);
    PersistentNumber(double value, const std::string& key);
    PersistentNumber(int64_t value, const std::string& key);
    // Any other integer holds as a 64-bit integer rather than being ambiguous between the two above.
    template <std::integral T>
    requires(!std::same_as<T, bool>) PersistentNumber(T value, const std::string& key)
        : PersistentNumber(static_cast<int64_t>(value), key) {}

    virtual int64_t intValue() const;
    virtual bool setIntValue(int64_t value);
    virtual double floatValue() const;
    // NaN is stored as 0 and the infinities as the largest finite double with their sign.
    virtual bool setFloatValue(double value);
};

} // namespace vkc::plat
