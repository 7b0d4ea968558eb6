// The public handle of one host entry: one typed value, as dictionaries and arrays hand them out. A handle holds one
// count on the entry's shared host-side wrapper; copies hold one more on the same wrapper. An empty handle has type
// 0 and reads nothing.
#pragma once

#include "HostContainerTypes.h"
#include "vkcaip__SharedRef.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vkc::aip {
class IllustratorEntry;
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
std::unique_ptr<ai::Entry> wrapEntry(const aip::IllustratorEntry* impl);
// Internal: the handle's wrapper, still held by the handle; null for an empty handle.
aip::IllustratorEntry* directImpl(const ai::Entry& entry);

namespace ai {

// What an entry holds, whatever form the host keeps it in.
enum EntryType : int32_t {
    kEntryTypeNone = 0,
    kEntryTypeBool = 10,
    kEntryTypeInteger = 20,
    kEntryTypeReal = 30,
    // A C string or a Unicode string at the host.
    kEntryTypeString = 40,
    // Host values no typed read takes.
    kEntryTypeHost7 = 50,
    kEntryTypeDictionary = 60,
    kEntryTypeArray = 70,
    kEntryTypeHost21 = 130,
    kEntryTypeUID = 310,
};

// The public type of a host entry type.
EntryType entryTypeFromHost(int32_t hostType);

class Entry {
public:
    // Empty.
    Entry();
    // One more count on the same wrapper.
    Entry(const Entry& other);

    virtual ~Entry();
    virtual Entry& operator=(const Entry& other);
    // The same wrapper, or both empty.
    virtual bool operator==(const Entry& other) const;
    virtual bool operator!=(const Entry& other) const;
    virtual bool isEmpty() const;
    virtual HostEntryRef handle() const;
    virtual EntryType type() const;
    // Each read gives true and its value only for an entry of its own type; out values are written only then.
    virtual bool asArray(Array& out) const;
    virtual bool asBool(bool& out) const;
    virtual bool asDictionary(Dictionary& out) const;
    // Sign-extended from the host's 32 bits.
    virtual bool asInteger(int64_t& out) const;
    // Widened from the host's single precision.
    virtual bool asReal(double& out) const;
    // UTF-8 of a Unicode string; the bytes of a C string as they are. True for an empty text too.
    virtual bool asString(std::string& out) const;
    virtual bool asUID(UID& out) const;
    // The art the entry's UID reference designates.
    virtual bool asArt(Art& out) const;

private:
    // Finds the wrapper of the implementation's host reference, one more count; empty when there is none.
    explicit Entry(const aip::IllustratorEntry* impl);

    friend std::unique_ptr<Entry> core::wrapEntry(const aip::IllustratorEntry* impl);
    friend aip::IllustratorEntry* core::directImpl(const Entry& entry);

    aip::__SharedRef<aip::IllustratorEntry> impl_;
};
} // namespace ai
} // namespace vkc::core
