// A set of named character styles: every one of a document, those in use, or those of a range.
#pragma once

#include "vkcATEValue.h"

#include <cstdint>

VKC_ATE_KIND(CharStyles)

namespace ATE {

class ICharStyle;
class ITextRange;

class ICharStyles : public detail::Value<detail::CharStylesKind> {
public:
    ICharStyles() : Value(nullptr) {}
    explicit ICharStyles(_CharStyles* ref) : Value(ref) {}
    ICharStyles(const ICharStyles& other) : Value(other) {}
    ICharStyles& operator=(const ICharStyles& other) {
        assign(other);
        return *this;
    }

    int32_t getSize() const; // 4
    void invokeEntry5();     // 5
    void invokeEntry6();     // 6
    // 7, 8: the argument is a copy of the caller's, released when the call ends, also when it throws.
    void invokeEntry7(ITextRange range);
    void placeStyleAt(ICharStyle style, int32_t position);
};

} // namespace ATE
