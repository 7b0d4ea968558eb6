// The public handle of one tab stop: shares the wrapper of its host object with every other handle of the same
// object and does nothing as a null handle.
#pragma once

#include "vkccore__TextHandle.h"

namespace ATE {
class ITabStop;
}
namespace vkc::aip {
class TextTabStop;
}

namespace vkc::core {

class TextTabStop;

// Internal: a handle sharing `impl`.
TextTabStop wrapTextTabStop(const vkc::aip::TextTabStop& impl);

class TextTabStop : public __TextHandle<TextTabStop, vkc::aip::TextTabStop, ATE::ITabStop> {
public:
    // A null handle.
    TextTabStop() = default;
    // Shares the wrapper of impl's host object.
    explicit TextTabStop(const vkc::aip::TextTabStop& impl) : __TextHandle(impl) {}
};

extern template class __TextHandle<TextTabStop, vkc::aip::TextTabStop, ATE::ITabStop>;

} // namespace vkc::core
