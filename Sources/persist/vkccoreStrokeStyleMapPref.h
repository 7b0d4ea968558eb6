// Which fields of a stroke are known, as a preference: the stroke's keys with "Kn" appended, "__dashKn" being a dash
// pattern map object.
#pragma once

#include "vkccorePrefData.h"
#include "vkccoreStrokeStyle.h"

#include <memory>
#include <string>

namespace vkc::core {

class StrokeStyleMapPref : public PrefData {
public:
    StrokeStyleMapPref();
    StrokeStyleMapPref(const StrokeStyleMapPref& other);
    // Shares the other handle's record whatever it holds.
    explicit StrokeStyleMapPref(const PrefData& other);
    // A new stand-alone object under `key` holding the value, for a parent's add; empty before start-up and after
    // shutdown.
    StrokeStyleMapPref(const StrokeStyle::Map& value, const std::string& key);
    // Over a nested object read from a parent: shares the record registered for its node, or makes one; the value is
    // taken over.
    explicit StrokeStyleMapPref(std::unique_ptr<plat::PersistentData> value);

    using PrefData::operator=;
    PrefData* clone() const override;
    // This class's code, whatever the handle holds.
    int32_t type() const override;
    virtual StrokeStyleMapPref& operator=(const StrokeStyleMapPref& other);

    // The default value when the handle holds no dictionary.
    virtual StrokeStyle::Map value() const;
    // False, changing nothing, when the handle holds no dictionary.
    virtual bool setValue(const StrokeStyle::Map& value);
};

} // namespace vkc::core
