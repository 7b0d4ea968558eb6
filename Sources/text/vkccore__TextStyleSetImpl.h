// The members of the public style-set handle, for the one source per kind that instantiates them.
#pragma once

#include "vkcaipTextRange.h"
#include "vkccoreTextRange.h"
#include "vkccore__TextHandleImpl.h"
#include "vkccore__TextStyleIteratorImpl.h"
#include "vkccore__TextStyleSet.h"

#include <memory>

namespace vkc::core {

template <class Kind, class Wrapper, class Value, class Style, class Iterator>
int32_t __TextStyleSet<Kind, Wrapper, Value, Style, Iterator>::size() const {
    return this->wrapper() ? this->wrapper()->size() : -1;
}

template <class Kind, class Wrapper, class Value, class Style, class Iterator>
Iterator __TextStyleSet<Kind, Wrapper, Value, Style, Iterator>::iterator() const {
    using HostIterator = typename Iterator::HostIteratorType;
    // A null set has no host collection to walk: its iterator owns nothing.
    if (!this->wrapper())
        return Iterator();
    // The collection copy is the constructor's parameter and goes when it ends; a throwing constructor frees the
    // block itself.
    std::unique_ptr<HostIterator> made(new HostIterator(this->wrapper()->ateObject(), 1));
    return Iterator(std::move(made));
}

template <class Kind, class Wrapper, class Value, class Style, class Iterator>
void __TextStyleSet<Kind, Wrapper, Value, Style, Iterator>::invokeEntry5() {
    if (this->wrapper())
        this->wrapper()->invokeEntry5();
}

template <class Kind, class Wrapper, class Value, class Style, class Iterator>
void __TextStyleSet<Kind, Wrapper, Value, Style, Iterator>::invokeEntry6() {
    if (this->wrapper())
        this->wrapper()->invokeEntry6();
}

template <class Kind, class Wrapper, class Value, class Style, class Iterator>
void __TextStyleSet<Kind, Wrapper, Value, Style, Iterator>::invokeEntry7(const TextRange& range) {
    if (!this->wrapper() || range.isNull())
        return;
    this->wrapper()->invokeEntry7(directImpl(range));
}

template <class Kind, class Wrapper, class Value, class Style, class Iterator>
void __TextStyleSet<Kind, Wrapper, Value, Style, Iterator>::placeStyleAt(const Style& style, int32_t index) {
    if (!this->wrapper() || style.isNull())
        return;
    this->wrapper()->placeStyleAt(directImpl(style), index);
}

} // namespace vkc::core
