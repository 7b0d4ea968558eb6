// The shared wrapper of one text range of the host's text engine: one per host range reference, found through the
// range registry of the host-side globals record, counted by its holders and gone with the last of them. It holds
// one host reference of its own for as long as it lives.
#pragma once

#include "vkcATETextObjects.h"
#include "vkcaip__Shared.h"

#include <cstdint>
#include <string>

namespace vkc::aip {

class TextRange : public __Shared {
public:
    // The wrapper of *ref with one reference added for the caller; null for a null reference or without a plug-in
    // object and its globals record. Acquires the text suites on the way.
    static TextRange* getOrCreate(ATE::_TextRange* const* ref);

    TextRange(const TextRange&) = delete;
    TextRange& operator=(const TextRange&) = delete;

    // Drops one reference; the last one unregisters the wrapper, releases its host reference and frees it.
    void release();
    // A copy of the held value object (one more host reference).
    ATE::ITextRange ateObject() const;
    // The text as UTF-8, every CR LF and then every CR replaced by `lineEnd`; it ends at a NUL.
    std::string contents(const std::string& lineEnd) const;
    // From start up to, not including, end, in the host's units.
    void setRange(int32_t start, int32_t end);

private:
    explicit TextRange(ATE::_TextRange* const* ref);
    ~TextRange();

    ATE::ITextRange range_;
};

} // namespace vkc::aip
