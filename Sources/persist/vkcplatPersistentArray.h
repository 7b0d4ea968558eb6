// A JSON array as a persistent value.
#pragma once

#include "vkcplatPersistentBool.h"
#include "vkcplatPersistentNumber.h"
#include "vkcplatPersistentString.h"
#include "vkcplat__PersistentTypedPairs.h"

namespace vkc::plat {

class PersistentArray : public PersistentData, public __PersistentTypedPairs<PersistentArray, uint32_t> {
public:
    explicit PersistentArray(json::Node* node);
    // A new array under `key`, holding the items' nodes in order (null: none).
    PersistentArray(const PersistentItems* items, const std::string& key);

    virtual uint32_t count() const;
    // A new value wrapping the element, or null (out of range, null node).
    virtual PersistentData* get(uint32_t index);
    // False for null, or when the node layer refuses (a cycle).
    virtual bool append(PersistentData* value);
    // Null for an empty array; else the last element wrapped as by get, removed even when that wrapper is null.
    virtual PersistentData* removeLast();
    // Puts the value's node before the element at `index`, or at the end when index equals the count. False with
    // the array unchanged when the index is past the end or the node layer refuses.
    virtual bool insert(uint32_t index, PersistentData* value);
    // Null when the index is not below the count; else as removeLast for that element.
    virtual PersistentData* removeAt(uint32_t index);
    virtual void clear();
};

} // namespace vkc::plat
