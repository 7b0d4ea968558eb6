// The shared host-side wrapper of one of the host's dictionaries (text keys to typed values), such as the one every
// art object carries: at most one per host reference, counted, holding that one host reference.
//
// Keys are UTF-8; an empty key, or one beginning with "-", names nothing a plug-in may touch: every operation taking
// one fails without asking the host. Every setter first removes the key and stores nothing when that fails, so a
// value of any type is replaced; when the store fails the old value is put back, and a value the host cannot read is
// not written over. Failed calls are counted (vkcaip__HostFailures.h), reads' among them: a read that answers
// nothing under a failure is not an absent key.
#pragma once

#include "HostContainerTypes.h"
#include "HostLayerSuites.h"
#include "vkcaip__Shared.h"

#include <cstdint>
#include <functional>
#include <string>

namespace vkc::aip {

class Art;
class IllustratorArray;
class IllustratorEntry;
class UID;

class IllustratorDictionary : public __Shared {
public:
    // Count 0; takes over the caller's host reference and enters the table.
    explicit IllustratorDictionary(HostDictionaryRef dictionary);
    IllustratorDictionary(const IllustratorDictionary&) = delete;
    IllustratorDictionary& operator=(const IllustratorDictionary&) = delete;

    // The wrapper of the host reference with one count for the caller; null for none or without the globals record.
    static IllustratorDictionary* findOrCreate(HostDictionaryRef dictionary);
    // The art's dictionary with one reference for the caller; null for none.
    static IllustratorDictionary* forArt(HostArtHandle art);

    void retain() { ++refCount; }
    // One count less; the last one gives the host reference back (only while a document is current).
    void release();
    HostDictionaryRef handle() const { return dictionary_; }

    // Wrappers come with one count, art objects new, for the caller; null when the key holds none.
    IllustratorEntry* getEntry(const std::string& key) const;
    bool setEntry(const std::string& key, IllustratorEntry* entry);
    bool remove(const std::string& key);
    bool contains(const std::string& key) const;
    IllustratorArray* getArray(const std::string& key) const;
    bool setArray(const std::string& key, IllustratorArray* array);
    IllustratorDictionary* getDictionary(const std::string& key) const;
    bool setDictionary(const std::string& key, IllustratorDictionary* dictionary);
    bool setBool(const std::string& key, bool value);
    // The host holds 32 bits: a value outside INT32_MIN..INT32_MAX is refused (false) and the old value stays, as
    // keeping its low bits would change the number without a word.
    bool setInteger(const std::string& key, int64_t value);
    // The host keeps single precision.
    bool setReal(const std::string& key, double value);
    // Throws ai::Error for text the host cannot take as UTF-8, with the old value still stored.
    bool setString(const std::string& key, const std::string& value);
    UID* getUID(const std::string& key) const;
    bool setUID(const std::string& key, UID* uid);
    Art* getArt(const std::string& key) const;
    bool setArt(const std::string& key, const Art* art);
    // Removes every key a plug-in may touch; true when all went.
    bool clear();

private:
    ~IllustratorDictionary() = default;

    // The host's key for an allowed key; null, counted, when the host makes none.
    HostDictKey keyFor(const std::string& key) const;
    IllustratorEntry* entryUnder(HostDictKey key) const;
    // Removes the key and stores through `store`; the old value goes back when the store fails.
    bool replace(const std::string& key, const std::function<HostErr(HostDictKey)>& store);

    HostDictionaryRef dictionary_ = nullptr;
};

} // namespace vkc::aip
