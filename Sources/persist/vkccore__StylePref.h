// What the eight paint-style preference classes share: a dictionary of the style's shape held as the handle's
// value, read and written member by member, and the class's own code whatever the handle holds.
#pragma once

#include "vkccorePrefData.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vkc::core {

template <class Self, class Value, int32_t Code> class __StylePref : public PrefData {
public:
    using PrefData::operator=;
    PrefData* clone() const override;
    int32_t type() const override;
    virtual Self& operator=(const Self& other);

    // The default value when the handle holds no dictionary.
    virtual Value value() const;
    // False, changing nothing, when the handle holds no dictionary.
    virtual bool setValue(const Value& value);

protected:
    __StylePref();
    __StylePref(const __StylePref& other) = default;
    __StylePref& operator=(const __StylePref& other) = default;
    // Shares the other handle's record whatever it holds.
    explicit __StylePref(const PrefData& other);
    // A new stand-alone object under `key` holding the value, for a parent's add; empty before start-up and after
    // shutdown.
    __StylePref(const Value& value, const std::string& key);
    // Over a nested object read from a parent: shares the record registered for its node, or makes one; the value
    // is taken over.
    explicit __StylePref(std::unique_ptr<plat::PersistentData> value);
};

} // namespace vkc::core
