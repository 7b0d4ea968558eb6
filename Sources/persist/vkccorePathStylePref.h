// Fill and stroke of a path as a preference: "__uf", "__f" (a fill object), "__us", "__s" (a stroke object), "__eo",
// "__res".
#pragma once

#include "vkccorePathStyle.h"
#include "vkccore__StylePref.h"

#include <memory>
#include <string>

namespace vkc::core {

class PathStylePref : public __StylePref<PathStylePref, PathStyle, PrefData::PathStyleType> {
public:
    PathStylePref() = default;
    explicit PathStylePref(const PrefData& other) : __StylePref(other) {}
    PathStylePref(const PathStyle& value, const std::string& key) : __StylePref(value, key) {}
    explicit PathStylePref(std::unique_ptr<plat::PersistentData> value) : __StylePref(std::move(value)) {}
    using __StylePref::operator=;
};

extern template class __StylePref<PathStylePref, PathStyle, PrefData::PathStyleType>;

} // namespace vkc::core
