// A font of the text engine; the art model maps its reference to a host font.
#pragma once

#include "vkcATEValue.h"

VKC_ATE_KIND(Font)

namespace ATE {

class IFont : public detail::Value<detail::FontKind> {
public:
    explicit IFont(_Font* ref) : Value(ref) {}
    IFont(const IFont& other) : Value(other) {}
    IFont& operator=(const IFont&) = delete;
};

} // namespace ATE
