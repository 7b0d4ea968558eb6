// Which fields of a dash pattern are known, as a preference: "__ctKn", "__offKn" and "__lensKn", six flags.
#pragma once

#include "vkccoreDashStyle.h"
#include "vkccorePrefData.h"

#include <memory>
#include <string>

namespace vkc::core {

class DashStyleMapPref : public PrefData {
public:
    DashStyleMapPref();
    DashStyleMapPref(const DashStyleMapPref& other);
    // Shares the other handle's record whatever it holds.
    explicit DashStyleMapPref(const PrefData& other);
    // A new stand-alone object under `key` holding the value, for a parent's add; empty before start-up and after
    // shutdown.
    DashStyleMapPref(const DashStyle::Map& value, const std::string& key);
    // Over a nested object read from a parent: shares the record registered for its node, or makes one; the value is
    // taken over.
    explicit DashStyleMapPref(std::unique_ptr<plat::PersistentData> value);

    using PrefData::operator=;
    PrefData* clone() const override;
    // This class's code, whatever the handle holds.
    int32_t type() const override;
    virtual DashStyleMapPref& operator=(const DashStyleMapPref& other);

    // The default value when the handle holds no dictionary.
    virtual DashStyle::Map value() const;
    // False, changing nothing, when the handle holds no dictionary.
    virtual bool setValue(const DashStyle::Map& value);
};

} // namespace vkc::core
