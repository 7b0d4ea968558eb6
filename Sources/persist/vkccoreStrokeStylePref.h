// The paint and geometry of a stroke as a preference: "__col", "__oprnt", "__w", "__dash" (a dash pattern object),
// "__cap" and "__jn" by name, "__ml".
#pragma once

#include "vkccoreStrokeStyle.h"
#include "vkccore__StylePref.h"

#include <memory>
#include <string>

namespace vkc::core {

class StrokeStylePref : public __StylePref<StrokeStylePref, StrokeStyle, PrefData::StrokeStyleType> {
public:
    StrokeStylePref() = default;
    explicit StrokeStylePref(const PrefData& other) : __StylePref(other) {}
    StrokeStylePref(const StrokeStyle& value, const std::string& key) : __StylePref(value, key) {}
    explicit StrokeStylePref(std::unique_ptr<plat::PersistentData> value) : __StylePref(std::move(value)) {}
    using __StylePref::operator=;
};

extern template class __StylePref<StrokeStylePref, StrokeStyle, PrefData::StrokeStyleType>;

} // namespace vkc::core
