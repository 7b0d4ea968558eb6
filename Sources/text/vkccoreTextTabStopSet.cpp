#include "vkccoreTextTabStopSet.h"

#include "vkcaipTextSuites.h"
#include "vkcaipTextTabStop.h"
#include "vkcaipTextTabStopSet.h"
#include "vkccoreTextTabStop.h"
#include "vkccore__TextHandleImpl.h"

#include <memory>

namespace vkc::core {

template class __TextHandle<TextTabStopSet, vkc::aip::TextTabStopSet, ATE::ITabStops>;

TextTabStopSet wrapTextTabStopSet(const vkc::aip::TextTabStopSet& impl) {
    return TextTabStopSet(impl);
}

int32_t TextTabStopSet::count() const {
    return wrapper() ? wrapper()->count() : -1;
}

ATE::ITabStopsIterator* TextTabStopSet::iterator() const {
    if (wrapper())
        return wrapper()->iterator();
    // Without a plug-in object no wrapper could hold the set, and its suites may be gone with it.
    if (!vkc::aip::__textGlobals())
        return nullptr;
    // Making the empty set is the first engine call, before any wrapper has fetched the suites.
    vkc::aip::acquireTextSuites();
    // The new set goes with this scope; the iterator keeps it alive in the engine.
    ATE::ITabStops fresh;
    ATE::_TabStops* ref = vkc::aip::heldHandle(&fresh);
    const std::unique_ptr<TextTabStopSet> temporary(
        __newTextHandle<TextTabStopSet>(vkc::aip::TextTabStopSet::getOrCreate(&ref), &wrapTextTabStopSet));
    return temporary ? temporary->wrapper()->iterator() : nullptr;
}

void TextTabStopSet::replaceOrAdd(const TextTabStop& tabStop) {
    if (wrapper() && tabStop.wrapper())
        wrapper()->replaceOrAdd(tabStop.wrapper());
}

TextTabStop* TextTabStopSet::tabStopAt(int32_t index) const {
    return wrapper() ? __newTextHandle<TextTabStop>(wrapper()->tabStopAt(index), &wrapTextTabStop) : nullptr;
}

void TextTabStopSet::removeAt(int32_t index) {
    if (wrapper())
        wrapper()->removeAt(index);
}

void TextTabStopSet::removeAll() {
    if (wrapper())
        wrapper()->removeAll();
}

} // namespace vkc::core
