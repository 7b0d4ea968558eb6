// A JSON array whose elements come back as host values where their keys say so, with typed pairs for the nine
// host kinds.
#pragma once

#include "vkcaip__PersistentHostPairs.h"
#include "vkcplatPersistentArray.h"
#include "vkcplatPersistentDictionary.h"

namespace vkc::aip {

class PersistentArray : public plat::PersistentArray, public __PersistentHostPairs<PersistentArray, uint32_t> {
public:
    // Takes over a reference the caller holds; the node's kind is not checked.
    explicit PersistentArray(json::Node* node);
    // A new array under `key`, holding the items' nodes in order (null: none).
    PersistentArray(const plat::PersistentItems* items, const std::string& key);

    // Arrays and objects as the host-aware classes; never a plain array or dictionary.
    plat::PersistentData* get(uint32_t index) override;

    PersistentArray* getArray(uint32_t index) override;
    PersistentArray* getOrCreateArray(uint32_t index, const plat::PersistentItems* items = nullptr) override;
    // Always a host-aware dictionary underneath; declared as the base class because the dictionary's header needs
    // this one.
    plat::PersistentDictionary* getDictionary(uint32_t index) override;
    plat::PersistentDictionary* getOrCreateDictionary(uint32_t index,
                                                      const plat::PersistentItems* items = nullptr) override;
};

} // namespace vkc::aip
