// The shared host-side wrapper of one host entry (one typed value): at most one per host reference, counted,
// holding that one host reference and giving it back when its last holder lets go.
//
// The typed reads take the host's type first and read nothing from an entry of another type. Every conversion the
// host makes costs the entry one host reference, so each adds one first.
#pragma once

#include "HostContainerTypes.h"
#include "HostLayerSuites.h"
#include "vkcaip__Shared.h"

#include <cstdint>
#include <string>

namespace vkc::aip {

class Art;
class IllustratorArray;
class IllustratorDictionary;
class UID;

class IllustratorEntry : public __Shared {
public:
    // Count 0; takes over the caller's host reference and enters the table.
    explicit IllustratorEntry(HostEntryRef entry);
    IllustratorEntry(const IllustratorEntry&) = delete;
    IllustratorEntry& operator=(const IllustratorEntry&) = delete;

    // The wrapper of the host reference with one count for the caller; null for none or without the globals record.
    static IllustratorEntry* findOrCreate(HostEntryRef entry);
    // A new entry holding a reference to the UID, with one count for the caller; null for none.
    static IllustratorEntry* fromUID(const UID* uid);
    // The same for the art's UID, made when the art has none.
    static IllustratorEntry* fromArt(const Art* art);

    // One count less; the last one gives the host reference back (only while a document is current).
    void release();
    HostEntryRef handle() const { return entry_; }

    // The host's entry type; 0 without the entry suite, kHostUnknownEntryType when the host fails to say (counted).
    int32_t type() const;
    // True with the value in `out`; false, `out` untouched, for an entry of another type or when the host converts
    // nothing.
    bool asBool(bool& out) const;
    bool asInteger(int64_t& out) const;
    bool asReal(double& out) const;
    // The bytes of a C string (empty for none); the UTF-8 of a Unicode string. Throws ai::Error when the host's
    // string cannot be read.
    bool asString(std::string& out) const;
    // Wrappers come with one count, art objects new, for the caller; null for none.
    IllustratorDictionary* asDictionary() const;
    IllustratorArray* asArray() const;
    UID* asUID() const;
    Art* asArt() const;

private:
    ~IllustratorEntry() = default;

    HostEntryRef entry_ = nullptr;
};

} // namespace vkc::aip
