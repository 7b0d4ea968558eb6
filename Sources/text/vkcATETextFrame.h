// One frame of a story's text, as text art shows it.
#pragma once

#include "vkcATEValue.h"

#include <cstdint>

VKC_ATE_KIND(TextFrame)

namespace ATE {

class ITextRange;

class ITextFrame : public detail::Value<detail::TextFrameKind> {
public:
    ITextFrame() : Value(nullptr) {}
    explicit ITextFrame(_TextFrame* ref) : Value(ref) {}
    ITextFrame(const ITextFrame& other) : Value(other) {}
    ITextFrame& operator=(const ITextFrame&) = delete;

    // Entry 4: the range over the frame's text.
    ITextRange getTextRange(int32_t flag) const;
};

} // namespace ATE
