// The public handle of a text range: shares the range's wrapper with every other handle of the same host range and
// does nothing as a null handle.
#pragma once

namespace ATE {
class ITextRange;
}
namespace vkc::aip {
class TextRange;
}

namespace vkc::core {

class TextRange;

// Internal: a handle sharing `impl`.
TextRange wrapTextRange(const vkc::aip::TextRange& impl);

class TextRange {
public:
    // A null handle.
    TextRange() = default;
    // Shares the wrapper of impl's host range.
    explicit TextRange(const vkc::aip::TextRange& impl);
    TextRange(const TextRange& other);
    virtual ~TextRange();
    virtual TextRange& operator=(const TextRange& other);
    // The same wrapper; two null handles are equal.
    virtual bool operator==(const TextRange& other) const;
    virtual bool operator!=(const TextRange& other) const;
    // A new copy of the range's value object (one more host reference), owned by the caller; null for a null handle.
    virtual ATE::ITextRange* ateObject() const;
    virtual bool isNull() const;

    // Internal: the wrapper held, or null.
    vkc::aip::TextRange* wrapper() const { return wrapper_; }

private:
    vkc::aip::TextRange* wrapper_ = nullptr;
};

} // namespace vkc::core
