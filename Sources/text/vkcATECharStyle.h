// One named character style of a document, as a style set places it.
#pragma once

#include "vkcATEValue.h"

VKC_ATE_KIND(CharStyle)

namespace ATE {

class ICharStyle : public detail::Value<detail::CharStyleKind> {
public:
    // Empty, and assignable, for the shared wrapper that adopts a style's reference.
    ICharStyle() : Value(nullptr) {}
    explicit ICharStyle(_CharStyle* ref) : Value(ref) {}
    ICharStyle(const ICharStyle& other) : Value(other) {}
    ICharStyle& operator=(const ICharStyle& other) {
        assign(other);
        return *this;
    }
};

} // namespace ATE
