// Which fields of a dash pattern are known, as a preference: "__ctKn", "__offKn" and "__lensKn", six flags.
#pragma once

#include "vkccoreDashStyle.h"
#include "vkccore__StylePref.h"

#include <memory>
#include <string>

namespace vkc::core {

class DashStyleMapPref : public __StylePref<DashStyleMapPref, DashStyle::Map, PrefData::DashStyleMapType> {
public:
    DashStyleMapPref() = default;
    explicit DashStyleMapPref(const PrefData& other) : __StylePref(other) {}
    DashStyleMapPref(const DashStyle::Map& value, const std::string& key) : __StylePref(value, key) {}
    explicit DashStyleMapPref(std::unique_ptr<plat::PersistentData> value) : __StylePref(std::move(value)) {}
    using __StylePref::operator=;
};

extern template class __StylePref<DashStyleMapPref, DashStyle::Map, PrefData::DashStyleMapType>;

} // namespace vkc::core
