// One named paragraph style of a document, as a style set places it.
#pragma once

#include "vkcATEValue.h"

VKC_ATE_KIND(ParaStyle)

namespace ATE {

class IParaStyle : public detail::Value<detail::ParaStyleKind> {
public:
    // Empty, and assignable, for the shared wrapper that adopts a style's reference.
    IParaStyle() : Value(nullptr) {}
    explicit IParaStyle(_ParaStyle* ref) : Value(ref) {}
    IParaStyle(const IParaStyle& other) : Value(other) {}
    IParaStyle& operator=(const IParaStyle& other) {
        assign(other);
        return *this;
    }
};

} // namespace ATE
