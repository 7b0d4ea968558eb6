/*
 * Defines the inspector's getters from the header's list. Each asks the wrapper for the engine's
 * values and passes them through its kind's publish to make the public list.
 */
#include "vkccoreTextParaInspector.h"

#include "vkcATEParaInspector.h"
#include "vkcaipTextParaInspector.h"
#include "vkccore__TextHandleImpl.h"

namespace vkc::core {

template class __TextHandle<TextParaInspector, vkc::aip::TextParaInspector, ATE::IParaInspector>;

TextParaInspector wrapTextParaInspector(const vkc::aip::TextParaInspector& impl) {
    return TextParaInspector(impl);
}

// Engine goes unused: the wrapper is called by the public getter name, so the engine's order of
// desired, maximum, minimum can't swap minWordSpacing with maxWordSpacing here.
#define VKC_DEFINE_PARA_INSPECTOR_GETTER(getter, Engine, Kind)                                                         \
    __inspected::Kind::Public TextParaInspector::getter() const {                                                      \
        if (!wrapper())                                                                                                \
            return {};                                                                                                 \
        return __inspected::Kind::publish(wrapper()->getter());                                                        \
    }
VKC_TEXT_PARA_INSPECTOR_GETTERS(VKC_DEFINE_PARA_INSPECTOR_GETTER)
#undef VKC_DEFINE_PARA_INSPECTOR_GETTER

} // namespace vkc::core
