// The dash pattern of a stroke as a preference: {"__ct": lengths in use, at most six; "__lens": those lengths;
// "__off": the offset}.
#pragma once

#include "vkccoreDashStyle.h"
#include "vkccore__StylePref.h"

#include <memory>
#include <string>

namespace vkc::core {

class DashStylePref : public __StylePref<DashStylePref, DashStyle, PrefData::DashStyleType> {
public:
    DashStylePref() = default;
    explicit DashStylePref(const PrefData& other) : __StylePref(other) {}
    DashStylePref(const DashStyle& value, const std::string& key) : __StylePref(value, key) {}
    explicit DashStylePref(std::unique_ptr<plat::PersistentData> value) : __StylePref(std::move(value)) {}
    using __StylePref::operator=;
};

extern template class __StylePref<DashStylePref, DashStyle, PrefData::DashStyleType>;

} // namespace vkc::core
