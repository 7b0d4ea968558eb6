// A JSON object as a persistent value: members under their own keys, in key order.
#pragma once

#include "vkcplatPersistentArray.h"
#include "vkcplatPersistentBool.h"
#include "vkcplatPersistentNumber.h"
#include "vkcplatPersistentString.h"
#include "vkcplat__PersistentTypedPairs.h"

namespace vkc::plat {

class PersistentDictionary : public PersistentData,
                             public __PersistentTypedPairs<PersistentDictionary, const std::string&> {
public:
    explicit PersistentDictionary(json::Node* node);
    // A new object under `key`, holding the items' nodes (null: none).
    PersistentDictionary(const PersistentItems* items, const std::string& key);

    // Files the value's node under its own key; false for null or a key already taken. The value stays the
    // caller's.
    virtual bool add(PersistentData* value);
    // A new value wrapping the member, or null (absent, null node).
    virtual PersistentData* get(const std::string& key);
    // The member, wrapped as by get and taken out; null when get finds nothing.
    virtual PersistentData* remove(const std::string& key);

    // Internal: the dictionary's get and add over any object node, shared with the preferences document.
    static PersistentData* __getMember(json::Node* object, const std::string& key);
    static bool __addMember(json::Node* object, PersistentData* value);
};

} // namespace vkc::plat
