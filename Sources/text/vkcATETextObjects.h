// Value objects over the text engine's frames and ranges: each holds one counted host reference (none when null)
// and turns each method into one suite call, a non-zero answer into ATE::Exception. Made from a bare reference an
// object takes it over uncounted; a copy counts it once more; destruction releases it, also when null.
#pragma once

#include "HostTextSuites.h"

#include <cstdint>

namespace ATE {

class ITextRange {
public:
    ITextRange() = default;
    explicit ITextRange(_TextRange* ref) : ref_(ref) {}
    ITextRange(const ITextRange& other);
    // Nothing when the other is this object; else releases its own reference and counts the other's.
    ITextRange& operator=(const ITextRange& other);
    virtual ~ITextRange();

    _TextRange* ref() const { return ref_; }
    bool isNull() const;
    // Entry 7: the size in UTF-16 units.
    int32_t getSize() const;
    // Entry 35.
    void setRange(int32_t start, int32_t end);
    // Entry 43: at most `room` units into the buffer; the count written.
    int32_t getContents(char16_t* buffer, int32_t room) const;

private:
    _TextRange* ref_ = nullptr;
};

class ITextFrame {
public:
    ITextFrame() = default;
    explicit ITextFrame(_TextFrame* ref) : ref_(ref) {}
    ITextFrame(const ITextFrame& other);
    ITextFrame& operator=(const ITextFrame&) = delete;
    virtual ~ITextFrame();

    _TextFrame* ref() const { return ref_; }
    bool isNull() const;
    // Entry 4: the range over the frame's text.
    ITextRange getTextRange(int32_t flag) const;

private:
    _TextFrame* ref_ = nullptr;
};

} // namespace ATE
