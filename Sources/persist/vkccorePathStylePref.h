// Fill and stroke of a path as a preference: "__uf", "__f" (a fill object), "__us", "__s" (a stroke object), "__eo",
// "__res".
#pragma once

#include "vkccorePathStyle.h"
#include "vkccorePrefData.h"

#include <memory>
#include <string>

namespace vkc::core {

class PathStylePref : public PrefData {
public:
    PathStylePref();
    PathStylePref(const PathStylePref& other);
    // Shares the other handle's record whatever it holds.
    explicit PathStylePref(const PrefData& other);
    // A new stand-alone object under `key` holding the value, for a parent's add; empty before start-up and after
    // shutdown.
    PathStylePref(const PathStyle& value, const std::string& key);

    using PrefData::operator=;
    PrefData* clone() const override;
    // This class's code, whatever the handle holds.
    int32_t type() const override;
    virtual PathStylePref& operator=(const PathStylePref& other);

    // The default value when the handle holds no dictionary.
    virtual PathStyle value() const;
    // False, changing nothing, when the handle holds no dictionary.
    virtual bool setValue(const PathStyle& value);
};

} // namespace vkc::core
