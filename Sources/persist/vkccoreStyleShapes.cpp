/*
 * Recognises stored paint styles by the keys a dictionary holds and by the shape of its nested
 * dictionaries. Each shape test first looks for its full key list and only then opens nested
 * members, so a path style leads to its fill and stroke, and the stroke to its dash pattern. Extra
 * keys do not fail a test, which is why one dictionary can pass several. The remaining functions
 * turn cap and join codes into stored names and back, with butt and miter as the fallbacks.
 */
#include "vkccoreStyleShapes.h"

#include "vkcaipHostValueKinds.h"
#include "vkccoreStrokeStyle.h"
#include "vkcplatPersistentDictionary.h"

#include <initializer_list>
#include <memory>

namespace vkc::core {

namespace {

bool hasKeys(plat::PersistentDictionary& dictionary, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        // The lookup hands back an object the caller owns, so the unique_ptr deletes it right
        // after the test for presence.
        if (!std::unique_ptr<plat::PersistentData>(dictionary.get(key)))
            return false;
    }
    return true;
}

// The member under `key` when it is a dictionary passing `shape`.
bool nestedHasShape(plat::PersistentDictionary& dictionary, const char* key,
                    bool (*shape)(plat::PersistentDictionary*)) {
    std::unique_ptr<plat::PersistentData> member(dictionary.get(key));
    auto* nested = dynamic_cast<plat::PersistentDictionary*>(member.get());
    // The cast alone does not settle it: the value must also report DictionaryType. The member
    // stays alive until the shape test on it is done.
    return nested && nested->dataType() == plat::PersistentData::DictionaryType && shape(nested);
}

bool holdsArtColor(plat::PersistentDictionary& dictionary, const char* key) {
    std::unique_ptr<plat::PersistentData> member(dictionary.get(key));
    // The node is examined here, not the data type the value reports.
    return member && aip::isArtColorNode(member->__nodePtr());
}

} // namespace

bool hasDashStyleMapShape(plat::PersistentDictionary* dictionary) {
    return dictionary && hasKeys(*dictionary, {"__lensKn", "__ctKn", "__offKn"});
}

bool hasDashStyleShape(plat::PersistentDictionary* dictionary) {
    return dictionary && hasKeys(*dictionary, {"__lens", "__ct", "__off"});
}

bool hasFillStyleMapShape(plat::PersistentDictionary* dictionary) {
    return dictionary && hasKeys(*dictionary, {"__colKn", "__oprntKn"});
}

bool hasFillStyleShape(plat::PersistentDictionary* dictionary) {
    // The colour must be an art colour, not merely present. A stored stroke passes as well, since
    // its seven keys include "__oprnt" and "__col"; a plain fill fails the stroke test because it
    // has no "__w".
    return dictionary && hasKeys(*dictionary, {"__oprnt"}) && holdsArtColor(*dictionary, "__col");
}

bool hasStrokeStyleMapShape(plat::PersistentDictionary* dictionary) {
    return dictionary &&
           hasKeys(*dictionary, {"__colKn", "__oprntKn", "__wKn", "__dashKn", "__capKn", "__jnKn", "__mlKn"}) &&
           nestedHasShape(*dictionary, "__dashKn", hasDashStyleMapShape);
}

bool hasStrokeStyleShape(plat::PersistentDictionary* dictionary) {
    // hasKeys accepts "__dash" and "__col" of any kind, so both are looked up again to check what
    // they hold.
    return dictionary && hasKeys(*dictionary, {"__col", "__oprnt", "__w", "__dash", "__cap", "__jn", "__ml"}) &&
           nestedHasShape(*dictionary, "__dash", hasDashStyleShape) && holdsArtColor(*dictionary, "__col");
}

bool hasPathStyleMapShape(plat::PersistentDictionary* dictionary) {
    return dictionary && hasKeys(*dictionary, {"__ufKn", "__fKn", "__usKn", "__sKn", "__eoKn", "__resKn"}) &&
           nestedHasShape(*dictionary, "__fKn", hasFillStyleMapShape) &&
           nestedHasShape(*dictionary, "__sKn", hasStrokeStyleMapShape);
}

bool hasPathStyleShape(plat::PersistentDictionary* dictionary) {
    // A dictionary with the six keys still fails if, say, the dash inside "__s" lacks "__off",
    // because the stroke test then gives false.
    return dictionary && hasKeys(*dictionary, {"__uf", "__f", "__us", "__s", "__eo", "__res"}) &&
           nestedHasShape(*dictionary, "__f", hasFillStyleShape) &&
           nestedHasShape(*dictionary, "__s", hasStrokeStyleShape);
}

std::string strokeCapName(int32_t cap) {
    switch (cap) {
    case kStrokeCapButt:
        return "butt";
    case kStrokeCapRound:
        return "round";
    case kStrokeCapProjecting:
        return "proj";
    default:
        // A code outside the three is stored as an empty name, which strokeCapFromName reads back
        // as butt.
        return "";
    }
}

std::string strokeJoinName(int32_t join) {
    switch (join) {
    case kStrokeJoinMiter:
        return "miter";
    case kStrokeJoinRound:
        return "round";
    case kStrokeJoinBevel:
        return "bevel";
    default:
        return "";
    }
}

int32_t strokeCapFromName(const std::string& name) {
    if (name == "round")
        return kStrokeCapRound;
    if (name == "proj")
        return kStrokeCapProjecting;
    // Matching is by case, so "Round" gives butt, as does "butt" itself, which needs no test of
    // its own.
    return kStrokeCapButt;
}

int32_t strokeJoinFromName(const std::string& name) {
    if (name == "round")
        return kStrokeJoinRound;
    if (name == "bevel")
        return kStrokeJoinBevel;
    // "miter", the empty name and unknown text end here alike.
    return kStrokeJoinMiter;
}

} // namespace vkc::core
