#include "vkccoreTextStory.h"

#include "vkcaipTextStory.h"
#include "vkccore__TextHandleImpl.h"

namespace vkc::core {

template class __TextHandle<TextStory, vkc::aip::TextStory, ATE::IStory>;

TextStory wrapTextStory(const vkc::aip::TextStory& impl) {
    return TextStory(impl);
}

} // namespace vkc::core
