// The dash pattern of a stroke as a preference: {"__ct": lengths in use, at most six; "__lens": those lengths;
// "__off": the offset}.
#pragma once

#include "vkccoreDashStyle.h"
#include "vkccorePrefData.h"

#include <memory>
#include <string>

namespace vkc::core {

class DashStylePref : public PrefData {
public:
    DashStylePref();
    DashStylePref(const DashStylePref& other);
    // Shares the other handle's record whatever it holds.
    explicit DashStylePref(const PrefData& other);
    // A new stand-alone object under `key` holding the value, for a parent's add; empty before start-up and after
    // shutdown.
    DashStylePref(const DashStyle& value, const std::string& key);
    // Over a nested object read from a parent: shares the record registered for its node, or makes one; the value is
    // taken over.
    explicit DashStylePref(std::unique_ptr<plat::PersistentData> value);

    using PrefData::operator=;
    PrefData* clone() const override;
    // This class's code, whatever the handle holds.
    int32_t type() const override;
    virtual DashStylePref& operator=(const DashStylePref& other);

    // The default value when the handle holds no dictionary.
    virtual DashStyle value() const;
    // False, changing nothing, when the handle holds no dictionary.
    virtual bool setValue(const DashStyle& value);
};

} // namespace vkc::core
