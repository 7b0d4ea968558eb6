// A walk over the members of a dictionary preference's object in key order. The position is the current member's
// filing key, and stepping looks up the first member after it, so members removed or added during the walk never
// leave the walk on a freed entry.
#pragma once

#include "vkccoreDictionaryPref.h"
#include "vkccore__PrefMemberIterator.h"

#include <memory>
#include <string>

namespace vkc::core {

class __IntMemberWalkData {
public:
    // Over `dictionary` (owned), starting at its first member; at the end at once when it holds no object.
    explicit __IntMemberWalkData(std::unique_ptr<DictionaryPref> dictionary);
    __IntMemberWalkData(const __IntMemberWalkData&) = delete;
    __IntMemberWalkData& operator=(const __IntMemberWalkData&) = delete;
    virtual ~__IntMemberWalkData();

    bool atEnd() const { return !position; }
    void next();
    std::string key() const { return position ? *position : std::string(); }
    // The current member through the preference factory; false at the end and for a member gone or JSON null.
    bool get(std::unique_ptr<PrefData>& slot) const;

    // Keeps the walked object alive while the walk lasts.
    std::unique_ptr<DictionaryPref> dictionary;
    // Null when there is nothing (more) to visit.
    std::unique_ptr<std::string> position;
};

// The records the two iterators hold: the preferences object's over its "Prefs" object, a dictionary preference's
// over its own.
class __IntPrefsIterData : public __IntMemberWalkData {
public:
    using __IntMemberWalkData::__IntMemberWalkData;
};

class __IntDictPrefIterData : public __IntMemberWalkData {
public:
    using __IntMemberWalkData::__IntMemberWalkData;
};

} // namespace vkc::core
