// The public handle of one set of paragraph attributes: shares the wrapper of its host object with every other handle
// of the same object and does nothing as a null handle.
#pragma once

#include "vkccore__TextHandle.h"

namespace ATE {
class IParaFeatures;
}
namespace vkc::aip {
class TextParaFeatures;
}

namespace vkc::core {

class TextParaFeatures;

// Internal: a handle sharing `impl`.
TextParaFeatures wrapTextParaFeatures(const vkc::aip::TextParaFeatures& impl);

class TextParaFeatures : public __TextHandle<TextParaFeatures, vkc::aip::TextParaFeatures, ATE::IParaFeatures> {
public:
    // A null handle.
    TextParaFeatures() = default;
    // Shares the wrapper of impl's host object.
    explicit TextParaFeatures(const vkc::aip::TextParaFeatures& impl) : __TextHandle(impl) {}
};

extern template class __TextHandle<TextParaFeatures, vkc::aip::TextParaFeatures, ATE::IParaFeatures>;

} // namespace vkc::core
