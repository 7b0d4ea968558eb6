// A group of preferences: a JSON object whose members are preferences under their own keys. Members holding host
// values or paint styles come back as the matching preference classes.
#pragma once

#include "vkccorePrefData.h"
#include "vkccore__PrefMemberIterator.h"
#include "vkccore__TypedPrefOps.h"

#include <memory>
#include <string>

namespace vkc::aip {
class PersistentDictionary;
}

namespace vkc::core {

class DictionaryPref : public PrefData, public __TypedPrefOps<DictionaryPref, const std::string&> {
public:
    // Visits the members in key order.
    using Iterator = __PrefMemberIterator;

    DictionaryPref();
    DictionaryPref(const DictionaryPref& other);
    // Shares the other handle's record whatever it holds.
    explicit DictionaryPref(const PrefData& other);
    // A new object under `key` holding the items' nodes, which stay shared with the items; an empty handle before
    // start-up and after shutdown.
    DictionaryPref(const PrefItems* items, const std::string& key);
    ~DictionaryPref() override;

    using PrefData::operator=;
    PrefData* clone() const override;
    virtual DictionaryPref& operator=(const DictionaryPref& other);

    // Files the value's node under its own key; false without a value or when the key is taken.
    virtual bool add(const PrefData& value);
    virtual bool get(const std::string& key, std::unique_ptr<PrefData>& slot);
    // Takes the member out; the slot receives it, detached.
    virtual bool remove(const std::string& key, std::unique_ptr<PrefData>& slot);
    virtual Iterator iterator() const;

    // Internal, for the typed operations: the dictionary held, or null.
    aip::PersistentDictionary* __typedReceiver() const;
    static const std::string& __styleKey(const std::string& key) { return key; }
    static void __attachStyle(aip::PersistentDictionary* dictionary, const std::string& key,
                              plat::PersistentData* value);
};

} // namespace vkc::core
