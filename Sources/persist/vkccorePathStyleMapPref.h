// Which fields of a path style are known, as a preference: the path style's keys with "Kn" appended, "__fKn" and
// "__sKn" being map objects.
#pragma once

#include "vkccorePathStyle.h"
#include "vkccorePrefData.h"

#include <memory>
#include <string>

namespace vkc::core {

class PathStyleMapPref : public PrefData {
public:
    PathStyleMapPref();
    PathStyleMapPref(const PathStyleMapPref& other);
    // Shares the other handle's record whatever it holds.
    explicit PathStyleMapPref(const PrefData& other);
    // A new stand-alone object under `key` holding the value, for a parent's add; empty before start-up and after
    // shutdown.
    PathStyleMapPref(const PathStyle::Map& value, const std::string& key);

    using PrefData::operator=;
    PrefData* clone() const override;
    // This class's code, whatever the handle holds.
    int32_t type() const override;
    virtual PathStyleMapPref& operator=(const PathStyleMapPref& other);

    // The default value when the handle holds no dictionary.
    virtual PathStyle::Map value() const;
    // False, changing nothing, when the handle holds no dictionary.
    virtual bool setValue(const PathStyle::Map& value);
};

} // namespace vkc::core
