// The public handle of one host array of typed values. A handle holds one count on the array's shared host-side
// wrapper; copies hold one more on the same wrapper. Every operation of an empty handle gives false (0 for count);
// results that are handles go into the caller's out handle, and out values are written only on success. A host call
// that fails is counted (vkcaip__HostFailures.h): a read answering false under a failure is not an index out of range.
#pragma once

#include "HostContainerTypes.h"
#include "vkcaip__SharedRef.h"
#include "vkccoreEntry.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vkc::aip {
class IllustratorArray;
}

namespace vkc::core {

class Art;
class UID;

namespace ai {
class Array;
class Dictionary;
class Entry;
} // namespace ai

// Internal: a new handle on the wrapper of the implementation's host reference (empty without one); null for a
// null implementation. The implementation's own count stays the caller's.
std::unique_ptr<ai::Array> wrapArray(const aip::IllustratorArray* impl);
// Internal: the handle's wrapper, still held by the handle; null for an empty handle.
aip::IllustratorArray* directImpl(const ai::Array& array);

namespace ai {

class Array {
public:
    // Empty: an out handle for reads.
    Array();
    // One more count on the same wrapper.
    Array(const Array& other);

    virtual ~Array();
    virtual Array& operator=(const Array& other);
    // The same wrapper, or both empty.
    virtual bool operator==(const Array& other) const;
    virtual bool operator!=(const Array& other) const;
    virtual HostArrayRef handle() const;
    // A write at an index below the count replaces the element; at the count it appends.
    virtual bool entryAt(int32_t index, Entry& out) const;
    // The kind of the element, which a typed read of another kind refuses; kEntryTypeNone for an index out of range,
    // and, counted, when the host fails to say.
    virtual EntryType typeAt(int32_t index) const;
    virtual bool setEntryAt(int32_t index, const Entry& entry);
    virtual bool appendEntry(const Entry& entry);
    virtual bool remove(int32_t index);
    // -1 when the host fails to say (counted), so that an append at the count is refused rather than written over the
    // first element.
    virtual int32_t count() const;
    virtual bool arrayAt(int32_t index, Array& out) const;
    virtual bool setArrayAt(int32_t index, const Array& array);
    virtual bool dictionaryAt(int32_t index, Dictionary& out) const;
    virtual bool setDictionaryAt(int32_t index, const Dictionary& dictionary);
    virtual bool boolAt(int32_t index, bool& out) const;
    virtual bool setBoolAt(int32_t index, bool value);
    virtual bool integerAt(int32_t index, int64_t& out) const;
    // The host holds 32 bits: a value outside INT32_MIN..INT32_MAX is refused (false) and the old value stays, as
    // keeping its low bits would change the number without a word.
    virtual bool setIntegerAt(int32_t index, int64_t value);
    virtual bool realAt(int32_t index, double& out) const;
    // The host keeps single precision: NaN as 0, infinities and larger values as the largest float.
    virtual bool setRealAt(int32_t index, double value);
    virtual bool stringAt(int32_t index, std::string& out) const;
    // Throws ai::Error for text the host cannot take as UTF-8.
    virtual bool setStringAt(int32_t index, const std::string& value);
    virtual bool uidAt(int32_t index, UID& out) const;
    virtual bool setUIDAt(int32_t index, const UID& uid);
    virtual bool artAt(int32_t index, Art& out) const;
    virtual bool setArtAt(int32_t index, const Art& art);
    // A handle on the host's copy; on a new empty array when this handle is empty or the host makes no copy (an
    // empty handle when it cannot make that either).
    virtual std::unique_ptr<Array> copy() const;
    // The host moves element i to position j; false for equal indices or one not below the count.
    virtual bool reorderEntries(uint32_t i, uint32_t j);
    // Removes the first element until none is left; false at the first the host refuses.
    virtual bool clear();

private:
    // Finds the wrapper of the implementation's host reference, one more count; empty when there is none.
    explicit Array(const aip::IllustratorArray* impl);

    friend std::unique_ptr<Array> core::wrapArray(const aip::IllustratorArray* impl);
    friend aip::IllustratorArray* core::directImpl(const Array& array);

    aip::__SharedRef<aip::IllustratorArray> impl_;
};

} // namespace ai
} // namespace vkc::core
