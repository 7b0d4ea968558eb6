// Which fields of a fill are known, as a preference: "__colKn" and "__oprntKn".
#pragma once

#include "vkccoreFillStyle.h"
#include "vkccore__StylePref.h"

#include <memory>
#include <string>

namespace vkc::core {

class FillStyleMapPref : public __StylePref<FillStyleMapPref, FillStyle::Map, PrefData::FillStyleMapType> {
public:
    FillStyleMapPref() = default;
    explicit FillStyleMapPref(const PrefData& other) : __StylePref(other) {}
    FillStyleMapPref(const FillStyle::Map& value, const std::string& key) : __StylePref(value, key) {}
    explicit FillStyleMapPref(std::unique_ptr<plat::PersistentData> value) : __StylePref(std::move(value)) {}
    using __StylePref::operator=;
};

extern template class __StylePref<FillStyleMapPref, FillStyle::Map, PrefData::FillStyleMapType>;

} // namespace vkc::core
