// The public handle of one set of character attributes: shares the wrapper of its host object with every other handle
// of the same object and does nothing as a null handle.
#pragma once

#include "vkccore__TextHandle.h"

namespace ATE {
class ICharFeatures;
}
namespace vkc::aip {
class TextCharFeatures;
}

namespace vkc::core {

class TextCharFeatures;

// Internal: a handle sharing `impl`.
TextCharFeatures wrapTextCharFeatures(const vkc::aip::TextCharFeatures& impl);

class TextCharFeatures : public __TextHandle<TextCharFeatures, vkc::aip::TextCharFeatures, ATE::ICharFeatures> {
public:
    // A null handle.
    TextCharFeatures() = default;
    // Shares the wrapper of impl's host object.
    explicit TextCharFeatures(const vkc::aip::TextCharFeatures& impl) : __TextHandle(impl) {}
};

extern template class __TextHandle<TextCharFeatures, vkc::aip::TextCharFeatures, ATE::ICharFeatures>;

} // namespace vkc::core
