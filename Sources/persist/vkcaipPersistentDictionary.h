// A JSON object whose members come back as host values where their keys say so, with typed pairs for the nine
// host kinds.
#pragma once

#include "vkcaipPersistentArray.h"
#include "vkcaip__PersistentHostPairs.h"
#include "vkcplatPersistentDictionary.h"

namespace vkc::aip {

class PersistentDictionary : public plat::PersistentDictionary,
                             public __PersistentHostPairs<PersistentDictionary, const std::string&> {
public:
    // Takes over a reference the caller holds; the node's kind is not checked.
    explicit PersistentDictionary(json::Node* node);
    // A new object under `key`, holding the items' nodes (null: none).
    PersistentDictionary(const plat::PersistentItems* items, const std::string& key);

    // Arrays and objects as the host-aware classes; never a plain array or dictionary.
    plat::PersistentData* get(const std::string& key) override;

    PersistentArray* getArray(const std::string& key) override;
    PersistentArray* getOrCreateArray(const std::string& key, const plat::PersistentItems* items = nullptr) override;
    PersistentDictionary* getDictionary(const std::string& key) override;
    PersistentDictionary* getOrCreateDictionary(const std::string& key,
                                                const plat::PersistentItems* items = nullptr) override;

    // Internal: the host-aware member lookup over any object node, shared with the preferences document.
    static plat::PersistentData* __getHostMember(json::Node* object, const std::string& key);
};

} // namespace vkc::aip
