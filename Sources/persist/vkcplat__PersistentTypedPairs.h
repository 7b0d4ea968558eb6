// The typed getters and get-or-create operations shared by the dictionary, the array and the preferences
// document. Every getter goes through the owner's virtual `get`, so an owner that recognises more kinds there
// (host values) has its typed getters see them too.
#pragma once

#include "vkcplatPersistentData.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace vkc::plat {

class PersistentArray;
class PersistentBool;
class PersistentDictionary;
class PersistentNumber;
class PersistentString;

// Address is the key (dictionary, preferences) or the index (array). A get-or-create at an index puts the new value
// in front of what is there. Whatever it hands out is held by the container: when the container refuses the new
// value (a key holding a value of another type, an index past the end, a document whose "Prefs" is no object) it
// returns null and changes nothing. The array and dictionary pairs are
// virtual: a host-aware owner replaces them, so callers holding it through this base still create its own
// container classes.
template <class Owner, class Address> class __PersistentTypedPairs {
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
    requires(!std::same_as<T, bool>) PersistentNumber* getOrCreateNumber(Address at, T value) {
        return getOrCreateNumber(at, static_cast<int64_t>(value));
    }
    PersistentString* getString(Address at);
    PersistentString* getOrCreateString(Address at, const std::string& value);

protected:
    __PersistentTypedPairs() = default;
    ~__PersistentTypedPairs() = default;

private:
    Owner& owner() { return static_cast<Owner&>(*this); }
    template <class Typed> Typed* typed(Address at, int32_t type);
    template <class Typed, class Make> Typed* getOrCreate(Address at, int32_t type, Make make);
};

// The get-or-create of both typed-pair classes: the value at `at` when it is a `Typed` of `type`, else the one
// `make` builds (from the key, or "" at an index), filed in the owner as told above.
template <class Typed, class Owner, class Address, class Make>
Typed* __getOrCreateIn(Owner& owner, Address at, int32_t type, Make make) {
    std::unique_ptr<PersistentData> found(owner.get(at));
    if (found && found->dataType() == type) {
        if (auto* match = dynamic_cast<Typed*>(found.get())) {
            found.release();
            return match;
        }
    }
    // A value handed out is always one its container holds, or none: a detached value would take the caller's
    // changes and lose them at the save. The member already there is left as the file has it; reading never
    // rewrites the user's data, so the caller decides what becomes of it.
    std::unique_ptr<Typed> made;
    if constexpr (std::is_integral_v<std::remove_cvref_t<Address>>) {
        made.reset(make(std::string()));
        if (!owner.insert(at, made.get())) {
            return nullptr;
        }
    } else {
        made.reset(make(std::string(at)));
        if (!owner.add(made.get())) {
            return nullptr;
        }
    }
    return made.release();
}

} // namespace vkc::plat
