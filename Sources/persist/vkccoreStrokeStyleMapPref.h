// Which fields of a stroke are known, as a preference: the stroke's keys with "Kn" appended, "__dashKn" being a dash
// pattern map object.
#pragma once

#include "vkccoreStrokeStyle.h"
#include "vkccore__StylePref.h"

#include <memory>
#include <string>

namespace vkc::core {

class StrokeStyleMapPref : public __StylePref<StrokeStyleMapPref, StrokeStyle::Map, PrefData::StrokeStyleMapType> {
public:
    StrokeStyleMapPref() = default;
    explicit StrokeStyleMapPref(const PrefData& other) : __StylePref(other) {}
    StrokeStyleMapPref(const StrokeStyle::Map& value, const std::string& key) : __StylePref(value, key) {}
    explicit StrokeStyleMapPref(std::unique_ptr<plat::PersistentData> value) : __StylePref(std::move(value)) {}
    using __StylePref::operator=;
};

extern template class __StylePref<StrokeStyleMapPref, StrokeStyle::Map, PrefData::StrokeStyleMapType>;

} // namespace vkc::core
