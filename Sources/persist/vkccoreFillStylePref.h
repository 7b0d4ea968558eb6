// The paint of a fill as a preference: "__col", an art colour object, and "__oprnt".
#pragma once

#include "vkccoreFillStyle.h"
#include "vkccore__StylePref.h"

#include <memory>
#include <string>

namespace vkc::core {

class FillStylePref : public __StylePref<FillStylePref, FillStyle, PrefData::FillStyleType> {
public:
    FillStylePref() = default;
    explicit FillStylePref(const PrefData& other) : __StylePref(other) {}
    FillStylePref(const FillStyle& value, const std::string& key) : __StylePref(value, key) {}
    explicit FillStylePref(std::unique_ptr<plat::PersistentData> value) : __StylePref(std::move(value)) {}
    using __StylePref::operator=;
};

extern template class __StylePref<FillStylePref, FillStyle, PrefData::FillStyleType>;

} // namespace vkc::core
