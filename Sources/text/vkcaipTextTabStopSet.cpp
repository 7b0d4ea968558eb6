/*
 * Reads and edits a set of tab stops through the held engine object, with holdsIndex() guarding
 * access by position against the current count.
 */
#include "vkcaipTextTabStopSet.h"

#include "vkcaipTextTabStop.h"

namespace vkc::aip {

int32_t TextTabStopSet::count() const {
    return object().getSize();
}

ATE::ITabStopsIterator* TextTabStopSet::iterator() const {
    return new ATE::ITabStopsIterator(object(), 1);
}

void TextTabStopSet::replaceOrAdd(const TextTabStop* tabStop) {
    if (tabStop)
        object().replaceOrAdd(tabStop->ateObject());
}

TextTabStop* TextTabStopSet::tabStopAt(int32_t index) const {
    if (!holdsIndex(index))
        return nullptr;
    return __wrapTextResult<TextTabStop>(object().item(index));
}

void TextTabStopSet::removeAt(int32_t index) {
    // With three stops, indexes 0 to 2 are removed and 3 is ignored; the next call counts again.
    if (holdsIndex(index))
        object().remove(index);
}

void TextTabStopSet::removeAll() {
    object().removeAll();
}

} // namespace vkc::aip
