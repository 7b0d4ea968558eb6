// A set of named paragraph styles: every one of a document, those in use, or those of a range.
#pragma once

#include "vkcATEValue.h"

#include <cstdint>

VKC_ATE_KIND(ParaStyles)

namespace ATE {

class IParaStyle;
class ITextRange;

class IParaStyles : public detail::Value<detail::ParaStylesKind> {
public:
    IParaStyles() : Value(nullptr) {}
    explicit IParaStyles(_ParaStyles* ref) : Value(ref) {}
    IParaStyles(const IParaStyles& other) : Value(other) {}
    IParaStyles& operator=(const IParaStyles& other) {
        assign(other);
        return *this;
    }

    int32_t getSize() const; // 4
    void invokeEntry5();     // 5
    void invokeEntry6();     // 6
    // 7, 8: the argument is a copy of the caller's, released when the call ends, also when it throws.
    void invokeEntry7(ITextRange range);
    void placeStyleAt(IParaStyle style, int32_t position);
};

} // namespace ATE
