// A fill or stroke paint of text; "AIATE Paint Suite" turns its reference into a host colour.
#pragma once

#include "vkcATEValue.h"

VKC_ATE_KIND(ApplicationPaint)

namespace ATE {

class IApplicationPaint : public detail::Value<detail::ApplicationPaintKind> {
public:
    explicit IApplicationPaint(_ApplicationPaint* ref) : Value(ref) {}
    IApplicationPaint(const IApplicationPaint& other) : Value(other) {}
    IApplicationPaint& operator=(const IApplicationPaint&) = delete;
};

} // namespace ATE
