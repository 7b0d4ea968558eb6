// The public handle of one paragraph inspector: shares the wrapper of its host object with every other handle of the
// same object and does nothing as a null handle.
#pragma once

#include "vkccore__TextHandle.h"

namespace ATE {
class IParaInspector;
}
namespace vkc::aip {
class TextParaInspector;
}

namespace vkc::core {

class TextParaInspector;

// Internal: a handle sharing `impl`.
TextParaInspector wrapTextParaInspector(const vkc::aip::TextParaInspector& impl);

class TextParaInspector : public __TextHandle<TextParaInspector, vkc::aip::TextParaInspector, ATE::IParaInspector> {
public:
    // A null handle.
    TextParaInspector() = default;
    // Shares the wrapper of impl's host object.
    explicit TextParaInspector(const vkc::aip::TextParaInspector& impl) : __TextHandle(impl) {}
};

extern template class __TextHandle<TextParaInspector, vkc::aip::TextParaInspector, ATE::IParaInspector>;

} // namespace vkc::core
