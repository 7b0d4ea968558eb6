// Which fields of a fill are known, as a preference: "__colKn" and "__oprntKn".
#pragma once

#include "vkccoreFillStyle.h"
#include "vkccorePrefData.h"

#include <memory>
#include <string>

namespace vkc::core {

class FillStyleMapPref : public PrefData {
public:
    FillStyleMapPref();
    FillStyleMapPref(const FillStyleMapPref& other);
    // Shares the other handle's record whatever it holds.
    explicit FillStyleMapPref(const PrefData& other);
    // A new stand-alone object under `key` holding the value, for a parent's add; empty before start-up and after
    // shutdown.
    FillStyleMapPref(const FillStyle::Map& value, const std::string& key);
    // Over a nested object read from a parent: shares the record registered for its node, or makes one; the value is
    // taken over.
    explicit FillStyleMapPref(std::unique_ptr<plat::PersistentData> value);

    using PrefData::operator=;
    PrefData* clone() const override;
    // This class's code, whatever the handle holds.
    int32_t type() const override;
    virtual FillStyleMapPref& operator=(const FillStyleMapPref& other);

    // The default value when the handle holds no dictionary.
    virtual FillStyle::Map value() const;
    // False, changing nothing, when the handle holds no dictionary.
    virtual bool setValue(const FillStyle::Map& value);
};

} // namespace vkc::core
