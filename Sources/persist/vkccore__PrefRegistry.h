// The two registries of preference records, keyed by JSON node: the handles' records under their value's node and
// the preferences documents' records under their "Prefs" node. One register and one release serve both; a record R
// carries `int32_t refCount` and `const json::Node* node`.
#pragma once

#include "vkcutilsMap.h"

#include <cstdint>

namespace vkc::json {
class Node;
}

namespace vkc::core {

class __IntPrefData;
class __IntPrefsData;

using __PrefRegistry = utils::Map<const json::Node*, __IntPrefData*>;
using __PrefsRegistry = utils::Map<const json::Node*, __IntPrefsData*>;

// The registries while the plug-in object and its core globals record exist; null before start-up and after
// shutdown.
__PrefRegistry* __prefRegistry();
__PrefsRegistry* __prefsRegistry();

// Files the record under its node; an entry already there for that node stays.
template <class R> void __registerPrefRecord(utils::Map<const json::Node*, R*>* registry, R* record) {
    if (registry && record && record->node)
        registry->add(record->node, record);
}

// Counts down and, at 0, deletes the record, with or without a registry (a handle made before start-up or kept
// past shutdown must not leak). Only an entry naming this very record goes: two records over one node are normal,
// and releasing the unregistered one must leave the other registered.
template <class R> void __releasePrefRecord(utils::Map<const json::Node*, R*>* registry, R*& record) {
    if (!record)
        return;
    if (--record->refCount <= 0) {
        R* registered = nullptr;
        if (registry && record->node && registry->get(record->node, registered) && registered == record)
            registry->remove(record->node);
        delete record;
    }
    record = nullptr;
}

} // namespace vkc::core
