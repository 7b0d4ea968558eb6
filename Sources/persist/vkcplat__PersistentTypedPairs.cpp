/*
 * Gives the dictionary, the array and the preferences document typed access to their members. A
 * getter asks the owner's get for a wrapper and hands it on only when its type code and its class
 * both match. A get-or-create passes a small factory to __getOrCreateIn, which runs it only when
 * no matching value is found and files the result in the owner. Defaults and items therefore leave
 * a value that already matches unchanged. The caller owns the returned wrapper, while the
 * container keeps the node.
 */
#include "vkcplat__PersistentTypedPairs.h"

#include "vkcplatPersistentArray.h"
#include "vkcplatPersistentBool.h"
#include "vkcplatPersistentDictionary.h"
#include "vkcplatPersistentNumber.h"
#include "vkcplatPersistentString.h"
#include "vkcplatPreferences.h"

#include <type_traits>

namespace vkc::plat {

template <class Owner, class Address>
template <class Typed>
Typed* __PersistentTypedPairs<Owner, Address>::typed(Address at, int32_t type) {
    PersistentData* found = owner().get(at);
    if (found && found->dataType() == type) {
        // The code alone does not prove the class, since a plain PersistentData can be built with
        // any code; the cast checks it.
        if (auto* match = dynamic_cast<Typed*>(found)) {
            return match;
        }
    }
    // Frees only the wrapper of a wrong type; the member stays in the container. Deleting null
    // does nothing.
    delete found;
    return nullptr;
}

template <class Owner, class Address>
template <class Typed, class Make>
Typed* __PersistentTypedPairs<Owner, Address>::getOrCreate(Address at, int32_t type, Make make) {
    // A JSON null in a dictionary makes get return null yet still holds its key, so add refuses
    // the new value and the result is null.
    return __getOrCreateIn<Typed>(owner(), at, type, make);
}

template <class Owner, class Address> PersistentArray* __PersistentTypedPairs<Owner, Address>::getArray(Address at) {
    return typed<PersistentArray>(at, PersistentData::ArrayType);
}

template <class Owner, class Address>
PersistentArray* __PersistentTypedPairs<Owner, Address>::getOrCreateArray(Address at, const PersistentItems* items) {
    // The factory runs, if at all, before this call returns, so capturing the items by reference
    // is enough.
    return getOrCreate<PersistentArray>(at, PersistentData::ArrayType,
                                        [&](const std::string& key) { return new PersistentArray(items, key); });
}

template <class Owner, class Address> PersistentBool* __PersistentTypedPairs<Owner, Address>::getBool(Address at) {
    return typed<PersistentBool>(at, PersistentData::BoolType);
}

template <class Owner, class Address>
PersistentBool* __PersistentTypedPairs<Owner, Address>::getOrCreateBool(Address at, bool value) {
    return getOrCreate<PersistentBool>(at, PersistentData::BoolType,
                                       [&](const std::string& key) { return new PersistentBool(value, key); });
}

template <class Owner, class Address>
PersistentDictionary* __PersistentTypedPairs<Owner, Address>::getDictionary(Address at) {
    return typed<PersistentDictionary>(at, PersistentData::DictionaryType);
}

template <class Owner, class Address>
PersistentDictionary* __PersistentTypedPairs<Owner, Address>::getOrCreateDictionary(Address at,
                                                                                    const PersistentItems* items) {
    return getOrCreate<PersistentDictionary>(at, PersistentData::DictionaryType, [&](const std::string& key) {
        return new PersistentDictionary(items, key);
    });
}

template <class Owner, class Address> PersistentNumber* __PersistentTypedPairs<Owner, Address>::getNumber(Address at) {
    return typed<PersistentNumber>(at, PersistentData::NumberType);
}

template <class Owner, class Address>
PersistentNumber* __PersistentTypedPairs<Owner, Address>::getOrCreateNumber(Address at, int64_t value) {
    // Integers and doubles share one type code: where 2.5 is stored, asking with the integer 7
    // returns the 2.5 value unchanged.
    return getOrCreate<PersistentNumber>(at, PersistentData::NumberType,
                                         [&](const std::string& key) { return new PersistentNumber(value, key); });
}

template <class Owner, class Address>
PersistentNumber* __PersistentTypedPairs<Owner, Address>::getOrCreateNumber(Address at, double value) {
    return getOrCreate<PersistentNumber>(at, PersistentData::NumberType,
                                         [&](const std::string& key) { return new PersistentNumber(value, key); });
}

template <class Owner, class Address> PersistentString* __PersistentTypedPairs<Owner, Address>::getString(Address at) {
    return typed<PersistentString>(at, PersistentData::StringType);
}

template <class Owner, class Address>
PersistentString* __PersistentTypedPairs<Owner, Address>::getOrCreateString(Address at, const std::string& value) {
    return getOrCreate<PersistentString>(at, PersistentData::StringType,
                                         [&](const std::string& key) { return new PersistentString(value, key); });
}

// The member bodies live here and not in the header, so each owner needs its instantiation;
// without it, uses in other source files would fail to link.
template class __PersistentTypedPairs<PersistentDictionary, const std::string&>;
template class __PersistentTypedPairs<PersistentArray, uint32_t>;
template class __PersistentTypedPairs<Preferences, const std::string&>;

} // namespace vkc::plat
