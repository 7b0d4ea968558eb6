/*
 * Implements the shared part of the paint-style preferences once, for the class, value and code
 * combinations instantiated at the end. A handle starts by sharing another's record, by building a
 * new object from a value, or over an object read from a parent. After that value() and setValue()
 * work directly on the held dictionary through the __readStyle and __writeStyle overloads; no copy
 * of the style is kept in the handle, so handles on one record see each other's changes.
 */
#include "vkccore__StylePref.h"

#include "vkcaipPersistentDictionary.h"
#include "vkccoreDashStyleMapPref.h"
#include "vkccoreDashStylePref.h"
#include "vkccoreFillStyleMapPref.h"
#include "vkccoreFillStylePref.h"
#include "vkccorePathStyleMapPref.h"
#include "vkccorePathStylePref.h"
#include "vkccoreStrokeStyleMapPref.h"
#include "vkccoreStrokeStylePref.h"
#include "vkccore__StyleMembers.h"

#include <type_traits>

namespace vkc::core {

namespace {

// A style's default, or a map with every flag unknown.
template <class Value> Value defaultStyle() {
    // Decided at compile time, since Value() would not compile for a type that has no default
    // constructor.
    if constexpr (std::is_default_constructible_v<Value>)
        return Value();
    else
        return Value(false);
}

} // namespace

template <class Self, class Value, int32_t Code> __StylePref<Self, Value, Code>::__StylePref() = default;

template <class Self, class Value, int32_t Code>
__StylePref<Self, Value, Code>::__StylePref(const PrefData& other) : PrefData(other) {}

template <class Self, class Value, int32_t Code>
__StylePref<Self, Value, Code>::__StylePref(const Value& value, const std::string& key) {
    __fillStyleRecord(*this, value, key);
}

template <class Self, class Value, int32_t Code>
__StylePref<Self, Value, Code>::__StylePref(std::unique_ptr<plat::PersistentData> value) {
    __takeOver(std::move(value));
}

template <class Self, class Value, int32_t Code> PrefData* __StylePref<Self, Value, Code>::clone() const {
    // The cast is valid because Self derives from this very instantiation. The copy is another
    // handle on the same record, not a second style, and the caller owns it.
    return new Self(static_cast<const Self&>(*this));
}

template <class Self, class Value, int32_t Code> int32_t __StylePref<Self, Value, Code>::type() const {
    return Code;
}

template <class Self, class Value, int32_t Code> Self& __StylePref<Self, Value, Code>::operator=(const Self& other) {
    PrefData::operator=(other);
    return static_cast<Self&>(*this);
}

template <class Self, class Value, int32_t Code> Value __StylePref<Self, Value, Code>::value() const {
    Value style = defaultStyle<Value>();
    if (auto* dictionary = __heldAs<aip::PersistentDictionary>(*this))
        __readStyle(*dictionary, style);
    return style;
}

template <class Self, class Value, int32_t Code> bool __StylePref<Self, Value, Code>::setValue(const Value& value) {
    auto* dictionary = __heldAs<aip::PersistentDictionary>(*this);
    if (!dictionary)
        return false;
    // Written member by member into the existing object, so members that are not part of the style
    // stay there.
    __writeStyle(*dictionary, value);
    return true;
}

// Pairs each handle class with its value and code; a mismatch here would make type() disagree with
// what value() reads.
template class __StylePref<DashStylePref, DashStyle, PrefData::DashStyleType>;
template class __StylePref<DashStyleMapPref, DashStyle::Map, PrefData::DashStyleMapType>;
template class __StylePref<FillStylePref, FillStyle, PrefData::FillStyleType>;
template class __StylePref<FillStyleMapPref, FillStyle::Map, PrefData::FillStyleMapType>;
template class __StylePref<StrokeStylePref, StrokeStyle, PrefData::StrokeStyleType>;
template class __StylePref<StrokeStyleMapPref, StrokeStyle::Map, PrefData::StrokeStyleMapType>;
template class __StylePref<PathStylePref, PathStyle, PrefData::PathStyleType>;
template class __StylePref<PathStyleMapPref, PathStyle::Map, PrefData::PathStyleMapType>;

} // namespace vkc::core
