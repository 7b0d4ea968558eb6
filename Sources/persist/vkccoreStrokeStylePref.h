// The paint and geometry of a stroke as a preference: "__col", "__oprnt", "__w", "__dash" (a dash pattern object),
// "__cap" and "__jn" by name, "__ml".
#pragma once

#include "vkccorePrefData.h"
#include "vkccoreStrokeStyle.h"

#include <memory>
#include <string>

namespace vkc::core {

class StrokeStylePref : public PrefData {
public:
    StrokeStylePref();
    StrokeStylePref(const StrokeStylePref& other);
    // Shares the other handle's record whatever it holds.
    explicit StrokeStylePref(const PrefData& other);
    // A new stand-alone object under `key` holding the value, for a parent's add; empty before start-up and after
    // shutdown.
    StrokeStylePref(const StrokeStyle& value, const std::string& key);
    // Over a nested object read from a parent: shares the record registered for its node, or makes one; the value is
    // taken over.
    explicit StrokeStylePref(std::unique_ptr<plat::PersistentData> value);

    using PrefData::operator=;
    PrefData* clone() const override;
    // This class's code, whatever the handle holds.
    int32_t type() const override;
    virtual StrokeStylePref& operator=(const StrokeStylePref& other);

    // The default value when the handle holds no dictionary.
    virtual StrokeStyle value() const;
    // False, changing nothing, when the handle holds no dictionary.
    virtual bool setValue(const StrokeStyle& value);
};

} // namespace vkc::core
