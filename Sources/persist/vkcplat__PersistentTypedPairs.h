// The typed getters and get-or-create operations shared by the dictionary, the array and the preferences
// document. Every getter goes through the owner's virtual `get`, so an owner that recognises more kinds there
// (host values) has its typed getters see them too.
#pragma once

#include "vkcplatPersistentData.h"

#include <concepts>
#include <cstdint>
#include <string>

namespace vkc::plat {

class PersistentArray;
class PersistentBool;
class PersistentDictionary;
class PersistentNumber;
class PersistentString;

// Address is the key (dictionary, preferences) or the index (array). A get-or-create whose address holds a value
// of another type, or an array index past the end, returns a new value that belongs to no container. The array and
// dictionary pairs are virtual: a host-aware owner replaces them, so callers holding it through this base still
// create its own container classes.
template <class Owner, class Address>
class __PersistentTypedPairs {
public:
    virtual PersistentArray* getArray(Address at);
    virtual PersistentArray* getOrCreateArray(Address at, const PersistentItems* items = nullptr);
    PersistentBool* getBool(Address at);
    PersistentBool* getOrCreateBool(Address at, bool value);
    virtual PersistentDictionary* getDictionary(Address at);
    virtual PersistentDictionary* getOrCreateDictionary(Address at, const PersistentItems* items = nullptr);
    PersistentNumber* getNumber(Address at);
    PersistentNumber* getOrCreateNumber(Address at, int64_t value);
    PersistentNumber* getOrCreateNumber(Address at, double value);
    // Any other integer creates an integer rather than being ambiguous between the two above.
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    PersistentNumber* getOrCreateNumber(Address at, T value) {
        return getOrCreateNumber(at, static_cast<int64_t>(value));
    }
    PersistentString* getString(Address at);
    PersistentString* getOrCreateString(Address at, const std::string& value);

protected:
    __PersistentTypedPairs() = default;
    ~__PersistentTypedPairs() = default;

private:
    Owner& owner() { return static_cast<Owner&>(*this); }
    template <class Typed>
    Typed* typed(Address at, int32_t type);
    template <class Typed, class Make>
    Typed* getOrCreate(Address at, int32_t type, Make make);
};

} // namespace vkc::plat
