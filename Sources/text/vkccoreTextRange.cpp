#include "vkccoreTextRange.h"

#include "vkcaipTextRange.h"

namespace vkc::core {

TextRange wrapTextRange(const vkc::aip::TextRange& impl) {
    return TextRange(impl);
}

TextRange::TextRange(const vkc::aip::TextRange& impl) {
    // The temporary's count comes and goes; the registry hit adds this handle's reference.
    ATE::ITextRange held = impl.ateObject();
    ATE::_TextRange* ref = held.ref();
    wrapper_ = vkc::aip::TextRange::getOrCreate(&ref);
}

TextRange::TextRange(const TextRange& other) : wrapper_(vkc::aip::retainShared(other.wrapper_)) {}

TextRange::~TextRange() {
    if (wrapper_)
        wrapper_->release();
    wrapper_ = nullptr;
}

TextRange& TextRange::operator=(const TextRange& other) {
    if (this == &other)
        return *this;
    if (wrapper_)
        wrapper_->release();
    wrapper_ = nullptr;
    wrapper_ = vkc::aip::retainShared(other.wrapper_);
    return *this;
}

bool TextRange::operator==(const TextRange& other) const {
    return wrapper_ == other.wrapper_;
}

bool TextRange::operator!=(const TextRange& other) const {
    return !(*this == other);
}

ATE::ITextRange* TextRange::ateObject() const {
    return wrapper_ ? new ATE::ITextRange(wrapper_->ateObject()) : nullptr;
}

bool TextRange::isNull() const {
    return wrapper_ == nullptr;
}

} // namespace vkc::core
