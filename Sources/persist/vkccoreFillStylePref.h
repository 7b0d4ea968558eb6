// The paint of a fill as a preference: "__col", an art colour object, and "__oprnt".
#pragma once

#include "vkccoreFillStyle.h"
#include "vkccorePrefData.h"

#include <memory>
#include <string>

namespace vkc::core {

class FillStylePref : public PrefData {
public:
    FillStylePref();
    FillStylePref(const FillStylePref& other);
    // Shares the other handle's record whatever it holds.
    explicit FillStylePref(const PrefData& other);
    // A new stand-alone object under `key` holding the value, for a parent's add; empty before start-up and after
    // shutdown.
    FillStylePref(const FillStyle& value, const std::string& key);
    // Over a nested object read from a parent: shares the record registered for its node, or makes one; the value is
    // taken over.
    explicit FillStylePref(std::unique_ptr<plat::PersistentData> value);

    using PrefData::operator=;
    PrefData* clone() const override;
    // This class's code, whatever the handle holds.
    int32_t type() const override;
    virtual FillStylePref& operator=(const FillStylePref& other);

    // The default value when the handle holds no dictionary.
    virtual FillStyle value() const;
    // False, changing nothing, when the handle holds no dictionary.
    virtual bool setValue(const FillStyle& value);
};

} // namespace vkc::core
