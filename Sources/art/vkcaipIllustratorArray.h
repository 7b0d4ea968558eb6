// The shared host-side wrapper of one host array of typed values: at most one per host reference, counted, holding
// that one host reference and giving it back when its last holder lets go.
//
// An index goes to the host unchanged. A write at an index below the count replaces the element, at the count
// appends; what else the host accepts is its own affair. Failed calls are counted (vkcaip__HostFailures.h), reads'
// among them: a read that answers nothing under a failure is not an index out of range.
#pragma once

#include "HostContainerTypes.h"
#include "vkcaip__Shared.h"

#include <cstdint>
#include <functional>
#include <string>

namespace vkc::aip {

class Art;
class IllustratorDictionary;
class IllustratorEntry;
class UID;

class IllustratorArray : public __Shared {
public:
    // A new empty host array with count 1 for the caller; the wrapper holds no reference, and is not registered,
    // when the host makes none.
    IllustratorArray();
    // Count 0; takes over the caller's host reference and enters the table.
    explicit IllustratorArray(HostArrayRef array);
    IllustratorArray(const IllustratorArray&) = delete;
    IllustratorArray& operator=(const IllustratorArray&) = delete;

    // The wrapper of the host reference with one count for the caller; null for none or without the globals record.
    static IllustratorArray* findOrCreate(HostArrayRef array);

    // One count less; the last one gives the host reference back (only while a document is current).
    void release();
    HostArrayRef handle() const { return array_; }

    // Wrappers come with one count, art objects new, for the caller; null for none.
    IllustratorEntry* entryAt(int32_t index) const;
    bool setEntryAt(int32_t index, IllustratorEntry* entry);
    bool appendEntry(IllustratorEntry* entry);
    bool remove(int32_t index);
    // The count of an array the host cannot size: an append at it (`setXAt(count(), v)`) is refused by the host
    // instead of writing over the first element.
    static constexpr int32_t kCountUnknown = -1;
    // kCountUnknown, counted, when the host fails to say.
    int32_t count() const;
    IllustratorArray* arrayAt(int32_t index) const;
    bool setArrayAt(int32_t index, IllustratorArray* array);
    IllustratorDictionary* dictionaryAt(int32_t index) const;
    bool setDictionaryAt(int32_t index, IllustratorDictionary* dictionary);
    bool setBoolAt(int32_t index, bool value);
    // The host holds 32 bits: a value outside INT32_MIN..INT32_MAX is refused (false) and the old value stays, as
    // keeping its low bits would change the number without a word.
    bool setIntegerAt(int32_t index, int64_t value);
    // The host keeps single precision.
    bool setRealAt(int32_t index, double value);
    // Throws ai::Error for text the host cannot take as UTF-8.
    bool setStringAt(int32_t index, const std::string& value);
    UID* uidAt(int32_t index) const;
    bool setUIDAt(int32_t index, const UID* uid);
    Art* artAt(int32_t index) const;
    bool setArtAt(int32_t index, const Art* art);
    // A new host array with the same values, with one count for the caller; null when the host makes none.
    IllustratorArray* copy() const;
    // False for equal indices or one not below the count, without asking the host.
    bool reorderEntries(uint32_t i, uint32_t j);
    // Removes the first element until none is left; false at the first the host refuses.
    bool clear();

private:
    ~IllustratorArray() = default;

    // One write of the array, counted when it fails.
    bool write(const std::function<HostErr()>& call);
    // Stores the entry through `store` with one more host reference, given back when the store takes nothing.
    bool storeEntry(IllustratorEntry* entry, const std::function<HostErr(HostEntryRef)>& store);

    HostArrayRef array_ = nullptr;
};

} // namespace vkc::aip
