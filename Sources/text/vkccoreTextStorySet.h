// The public handle of one set of stories: shares the wrapper of its host object with every other handle of the same
// object and does nothing as a null handle.
#pragma once

#include "vkccore__TextHandle.h"

namespace ATE {
class IStories;
}
namespace vkc::aip {
class TextStorySet;
}

namespace vkc::core {

class TextStorySet;

// Internal: a handle sharing `impl`.
TextStorySet wrapTextStorySet(const vkc::aip::TextStorySet& impl);

class TextStorySet : public __TextHandle<TextStorySet, vkc::aip::TextStorySet, ATE::IStories> {
public:
    // A null handle.
    TextStorySet() = default;
    // Shares the wrapper of impl's host object.
    explicit TextStorySet(const vkc::aip::TextStorySet& impl) : __TextHandle(impl) {}
};

extern template class __TextHandle<TextStorySet, vkc::aip::TextStorySet, ATE::IStories>;

} // namespace vkc::core
