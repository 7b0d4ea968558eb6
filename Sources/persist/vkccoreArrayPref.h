// An ordered list of preferences: a JSON array. Elements holding host values or paint styles come back as the
// matching preference classes.
#pragma once

#include "vkccorePrefData.h"
#include "vkccore__TypedPrefOps.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vkc::aip {
class PersistentArray;
}

namespace vkc::core {

class ArrayPref : public PrefData, public __TypedPrefOps<ArrayPref, uint32_t> {
public:
    ArrayPref();
    ArrayPref(const ArrayPref& other);
    // Shares the other handle's record whatever it holds.
    explicit ArrayPref(const PrefData& other);
    // A new array under `key` holding the items' nodes in order, which stay shared with the items; an empty handle
    // before start-up and after shutdown.
    ArrayPref(const PrefItems* items, const std::string& key);
    ~ArrayPref() override;

    using PrefData::operator=;
    PrefData* clone() const override;
    virtual ArrayPref& operator=(const ArrayPref& other);

    virtual uint32_t count() const;
    virtual bool get(uint32_t index, std::unique_ptr<PrefData>& slot);
    // False without a value, or when the node cannot be held (the array itself, or one holding it).
    virtual bool append(const PrefData& value);
    // The slot receives the removed element, detached; false for an empty array and for a JSON null, which is
    // removed all the same.
    virtual bool removeLast(std::unique_ptr<PrefData>& slot);
    // Before the element at `index`; at the count, appends; false above it.
    virtual bool insert(uint32_t index, const PrefData& value);
    // As removeLast, for the element at `index`.
    virtual bool removeAt(uint32_t index, std::unique_ptr<PrefData>& slot);
    virtual void clear();

    // Internal, for the typed operations: the array held, or null.
    aip::PersistentArray* __typedReceiver() const;
    static std::string __styleKey(uint32_t) { return std::string(); }
    static void __attachStyle(aip::PersistentArray* array, uint32_t index, plat::PersistentData* value);
};

} // namespace vkc::core
