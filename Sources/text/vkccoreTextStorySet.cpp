#include "vkccoreTextStorySet.h"

#include "vkcaipTextStorySet.h"
#include "vkccore__TextHandleImpl.h"

namespace vkc::core {

template class __TextHandle<TextStorySet, vkc::aip::TextStorySet, ATE::IStories>;

TextStorySet wrapTextStorySet(const vkc::aip::TextStorySet& impl) {
    return TextStorySet(impl);
}

} // namespace vkc::core
