#include "vkcplatPersistentArray.h"

namespace vkc::plat {

PersistentArray::PersistentArray(json::Node* node) : PersistentData(node, ArrayType) {}

PersistentArray::PersistentArray(const PersistentItems* items, const std::string& key)
    : PersistentData(json::newNode(json::ArrayType, key), ArrayType) {
    if (items) {
        for (PersistentData* item : *items) {
            append(item);
        }
    }
}

uint32_t PersistentArray::count() const {
    return __nodePtr() ? __nodePtr()->elementCount() : 0;
}

PersistentData* PersistentArray::get(uint32_t index) {
    return __nodePtr() ? __wrap(__nodePtr()->element(index)) : nullptr;
}

bool PersistentArray::append(PersistentData* value) {
    return value && __nodePtr() && __nodePtr()->append(value->__nodePtr());
}

PersistentData* PersistentArray::removeLast() {
    uint32_t n = count();
    return n == 0 ? nullptr : removeAt(n - 1);
}

// In place, so an element held only by this array is never released on the way.
bool PersistentArray::insert(uint32_t index, PersistentData* value) {
    return value && __nodePtr() && __nodePtr()->__insertElementAt(index, value->__nodePtr());
}

PersistentData* PersistentArray::removeAt(uint32_t index) {
    if (index >= count()) {
        return nullptr;
    }
    PersistentData* taken = get(index);
    __nodePtr()->removeElement(index);
    return taken;
}

// Loops on the count: a null element wraps as null yet is removed.
void PersistentArray::clear() {
    while (count() > 0) {
        delete removeLast();
    }
}

} // namespace vkc::plat
