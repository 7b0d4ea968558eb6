// The inspectors' walk over an engine array: a null array is an empty list, otherwise its size once and each element
// in order. Fonts, paints and dash patterns that stand for nothing are left out; nothing is sorted or merged. The
// array object goes when the walk ends, also when an engine call throws.
#pragma once

#include "vkcATE.h"
#include "vkccore__TextInspectorKinds.h"

#include <cstdint>
#include <type_traits>
#include <vector>

namespace vkc::aip {

// Booleans, integers and the engine's codes as they come; reals widened to double.
template <class T, class Array> std::vector<T> __inspectedItems(const Array& array) {
    std::vector<T> values;
    if (array.isNull())
        return values;
    const int32_t size = array.size();
    for (int32_t i = 0; i < size; ++i)
        values.push_back(T(array.item(i)));
    return values;
}

inline std::vector<bool> __inspectedList(const ATE::IArrayBool& array) {
    return __inspectedItems<bool>(array);
}
inline std::vector<double> __inspectedList(const ATE::IArrayReal& array) {
    return __inspectedItems<double>(array);
}
template <class Array> std::vector<int32_t> __inspectedList(const Array& array) {
    static_assert(std::is_same_v<typename Array::Item, int32_t>, "an array of the engine's integers or codes");
    return __inspectedItems<int32_t>(array);
}
// Each element a font wrapper with one reference, or null for an engine font naming no host font; the references
// gathered so far are dropped when an engine call throws.
std::vector<Font*> __inspectedList(const ATE::IArrayFontRef& array);
// The paints "AIATE Paint Suite" turns into host colours; the others are left out.
std::vector<ArtColor> __inspectedList(const ATE::IArrayApplicationPaintRef& array);
// One list per dash pattern, an empty pattern kept.
std::vector<std::vector<double>> __inspectedList(const ATE::IArrayArrayReal& array);

} // namespace vkc::aip
