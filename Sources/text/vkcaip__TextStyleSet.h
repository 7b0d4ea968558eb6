// What both shared wrappers of a set of named styles do beyond every wrapper: count the styles, let the host refill
// the set (entries 5 to 7), and move one style to a position. Each operation asks the host anew; temporary value
// objects release their references also when an entry fails.
#pragma once

#include "vkcaipTextRange.h"
#include "vkcaip__TextShared.h"

#include <cstdint>

namespace vkc::aip {

template <class Kind, class Value, class Ref, utils::Map<Ref*, Kind*> __PluginGlobals::*Registry, class Style>
class __TextStyleSet : public __TextShared<Kind, Value, Ref, Registry> {
    using Base = __TextShared<Kind, Value, Ref, Registry>;

public:
    using StyleWrapper = Style;

    // Entry 4.
    int32_t size() const { return Base::object().getSize(); }
    void invokeEntry5() { Base::object().invokeEntry5(); }
    void invokeEntry6() { Base::object().invokeEntry6(); }
    // Entry 7 with a copy of the range's value object; nothing for a null range.
    void invokeEntry7(TextRange* range) {
        if (range)
            Base::object().invokeEntry7(range->ateObject());
    }
    // Entry 8 with a copy of the style's value object, only for an index within the set as the host counts it now;
    // nothing for a null style or a negative index, which are not worth asking the host about.
    void placeStyleAt(Style* style, int32_t index) {
        if (!style || index < 0 || !__indexWithin(index, size()))
            return;
        Base::object().placeStyleAt(style->ateObject(), index);
    }

protected:
    explicit __TextStyleSet(Ref* const* ref) : Base(ref) {}
    ~__TextStyleSet() = default;
};

} // namespace vkc::aip
