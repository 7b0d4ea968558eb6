// The public handle of one story: shares the wrapper of its host object with every other handle of the same
// object and does nothing as a null handle.
#pragma once

#include "vkccore__TextHandle.h"

namespace ATE {
class IStory;
}
namespace vkc::aip {
class TextStory;
}

namespace vkc::core {

class TextStory;

// Internal: a handle sharing `impl`.
TextStory wrapTextStory(const vkc::aip::TextStory& impl);

class TextStory : public __TextHandle<TextStory, vkc::aip::TextStory, ATE::IStory> {
public:
    // A null handle.
    TextStory() = default;
    // Shares the wrapper of impl's host object.
    explicit TextStory(const vkc::aip::TextStory& impl) : __TextHandle(impl) {}
};

extern template class __TextHandle<TextStory, vkc::aip::TextStory, ATE::IStory>;

} // namespace vkc::core
