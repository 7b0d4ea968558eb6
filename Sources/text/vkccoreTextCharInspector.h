// The public handle of one character inspector: shares the wrapper of its host object with every other handle of the
// same object and does nothing as a null handle.
#pragma once

#include "vkccore__TextHandle.h"

namespace ATE {
class ICharInspector;
}
namespace vkc::aip {
class TextCharInspector;
}

namespace vkc::core {

class TextCharInspector;

// Internal: a handle sharing `impl`.
TextCharInspector wrapTextCharInspector(const vkc::aip::TextCharInspector& impl);

class TextCharInspector : public __TextHandle<TextCharInspector, vkc::aip::TextCharInspector, ATE::ICharInspector> {
public:
    // A null handle.
    TextCharInspector() = default;
    // Shares the wrapper of impl's host object.
    explicit TextCharInspector(const vkc::aip::TextCharInspector& impl) : __TextHandle(impl) {}
};

extern template class __TextHandle<TextCharInspector, vkc::aip::TextCharInspector, ATE::ICharInspector>;

} // namespace vkc::core
