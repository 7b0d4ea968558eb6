// The public handle of one host dictionary: UTF-8 keys to typed values, such as the one every art object carries.
// A handle holds one count on the dictionary's shared host-side wrapper; copies hold one more on the same wrapper.
//
// An empty key, or one beginning with "-", names nothing a plug-in may touch: every operation taking one gives false
// without asking the host. Every operation of an empty handle gives false; results that are handles go into the
// caller's out handle, and out values are written only on success. A setter replaces a value of any type; one that
// answers false leaves the key as it was. A host call that fails is counted (vkcaip__HostFailures.h): a getter
// answering false under a failure, seen by a `HostFailureWatch`, is not an absent key. A typed getter answers false
// for a value of another kind too: `typeOf` tells that value apart from an absent key.
#pragma once

#include "HostContainerTypes.h"
#include "vkcaip__SharedRef.h"
#include "vkccoreEntry.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vkc::aip {
class IllustratorDictionary;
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
std::unique_ptr<ai::Dictionary> wrapDictionary(const aip::IllustratorDictionary* impl);
// Internal: a new handle taking over the caller's count on a registered wrapper (an art's own), without looking the
// wrapper up again; null for none.
std::unique_ptr<ai::Dictionary> adoptDictionary(aip::IllustratorDictionary* counted);
// Internal: the handle's wrapper, still held by the handle; null for an empty handle.
aip::IllustratorDictionary* directImpl(const ai::Dictionary& dictionary);

namespace ai {

class Dictionary {
public:
    // Empty: an out handle for reads.
    Dictionary();
    // One more count on the same wrapper.
    Dictionary(const Dictionary& other);

    virtual ~Dictionary();
    virtual Dictionary& operator=(const Dictionary& other);
    // The same wrapper, or both empty.
    virtual bool operator==(const Dictionary& other) const;
    virtual bool operator!=(const Dictionary& other) const;
    virtual HostDictionaryRef handle() const;
    virtual bool getEntry(const std::string& key, Entry& out) const;
    virtual bool setEntry(const std::string& key, const Entry& entry);
    virtual bool remove(const std::string& key);
    virtual bool getArray(const std::string& key, Array& out) const;
    virtual bool setArray(const std::string& key, const Array& array);
    virtual bool getBool(const std::string& key, bool& out) const;
    virtual bool setBool(const std::string& key, bool value);
    virtual bool getDictionary(const std::string& key, Dictionary& out) const;
    virtual bool setDictionary(const std::string& key, const Dictionary& dictionary);
    virtual bool getInteger(const std::string& key, int64_t& out) const;
    // The host holds 32 bits: a value outside INT32_MIN..INT32_MAX is refused (false) and the old value stays, as
    // keeping its low bits would change the number without a word.
    virtual bool setInteger(const std::string& key, int64_t value);
    virtual bool getReal(const std::string& key, double& out) const;
    // The host keeps single precision: NaN as 0, infinities and larger values as the largest float.
    virtual bool setReal(const std::string& key, double value);
    // A C string's bytes as they are, a Unicode string as UTF-8.
    virtual bool getString(const std::string& key, std::string& out) const;
    // Throws ai::Error for text the host cannot take as UTF-8, leaving the old value in place.
    virtual bool setString(const std::string& key, const std::string& value);
    virtual bool getUID(const std::string& key, UID& out) const;
    virtual bool setUID(const std::string& key, const UID& uid);
    virtual bool getArt(const std::string& key, Art& out) const;
    virtual bool setArt(const std::string& key, const Art& art);
    // False for an absent key, and, counted, when the host fails the check.
    virtual bool contains(const std::string& key) const;
    // The kind of the value under the key; kEntryTypeNone for an absent key, and, counted, when the host fails to say.
    virtual EntryType typeOf(const std::string& key) const;
    // Removes every key a plug-in may touch; keys beginning with "-" stay.
    virtual bool clear();

private:
    // Finds the wrapper of the implementation's host reference, one more count; empty when there is none.
    explicit Dictionary(const aip::IllustratorDictionary* impl);

    // Holds the count the caller had on `counted`.
    struct Adopt {};
    Dictionary(Adopt, aip::IllustratorDictionary* counted);

    friend std::unique_ptr<Dictionary> core::wrapDictionary(const aip::IllustratorDictionary* impl);
    friend std::unique_ptr<Dictionary> core::adoptDictionary(aip::IllustratorDictionary* counted);
    friend aip::IllustratorDictionary* core::directImpl(const Dictionary& dictionary);

    aip::__SharedRef<aip::IllustratorDictionary> impl_;
};

} // namespace ai
} // namespace vkc::core
