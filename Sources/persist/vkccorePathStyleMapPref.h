// Which fields of a path style are known, as a preference: the path style's keys with "Kn" appended, "__fKn" and
// "__sKn" being map objects.
#pragma once

#include "vkccorePathStyle.h"
#include "vkccore__StylePref.h"

#include <memory>
#include <string>

namespace vkc::core {

class PathStyleMapPref : public __StylePref<PathStyleMapPref, PathStyle::Map, PrefData::PathStyleMapType> {
public:
    PathStyleMapPref() = default;
    explicit PathStyleMapPref(const PrefData& other) : __StylePref(other) {}
    PathStyleMapPref(const PathStyle::Map& value, const std::string& key) : __StylePref(value, key) {}
    explicit PathStyleMapPref(std::unique_ptr<plat::PersistentData> value) : __StylePref(std::move(value)) {}
    using __StylePref::operator=;
};

extern template class __StylePref<PathStyleMapPref, PathStyle::Map, PrefData::PathStyleMapType>;

} // namespace vkc::core
