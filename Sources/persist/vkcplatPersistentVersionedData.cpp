/*
 * Keeps a version number and a version string as members of a JSON object. The constructor puts in
 * whichever of the two is missing, and the getters and setters then look the member up afresh at
 * each call. Nothing is cached, so a member taken out later reads as 0 or empty text, and setting
 * it fails.
 */
#include "vkcplatPersistentVersionedData.h"

namespace vkc::plat {

namespace {

const char* const VersionNumberKey = "__vn";
const char* const VersionStringKey = "__vs";

// Runs `use` on the member under `key` when there is one; `fallback` otherwise.
template <class Result, class Use> Result withMember(json::Node* object, const char* key, Result fallback, Use use) {
    json::Node* m = object ? object->member(key) : nullptr;
    if (!m) {
        return fallback;
    }
    Result r = use(m);
    // The lookup gave a new reference; it is dropped only after the callback has finished with the
    // node.
    m->release();
    return r;
}

} // namespace

void PersistentVersionedData::__ensureMember(json::Node* object, json::Node* made) {
    json::Node* present = object ? object->member(made->key()) : nullptr;
    if (!present && object) {
        object->insert(made);
    }
    json::releaseNodeRef(present);
    // The object keeps its own reference after an insert, so the creation reference is dropped in
    // every case.
    made->release();
}

PersistentVersionedData::PersistentVersionedData(json::Node* node, int32_t dataType) : PersistentData(node, dataType) {
    __ensureMember(node, json::newIntegerNode(VersionNumberKey, 0));
    __ensureMember(node, json::newStringNode(VersionStringKey, ""));
}

int32_t PersistentVersionedData::versionNumber() const {
    // A stored 4294967298 reads as 2, and 4294967295 as -1.
    return withMember(__nodePtr(), VersionNumberKey, int32_t{0},
                      [](json::Node* m) { return static_cast<int32_t>(static_cast<uint32_t>(m->integerValue())); });
}

bool PersistentVersionedData::setVersionNumber(int32_t number) {
    return withMember(__nodePtr(), VersionNumberKey, false, [&](json::Node* m) { return m->setInteger(number); });
}

std::string PersistentVersionedData::versionString() const {
    return withMember(__nodePtr(), VersionStringKey, std::string(), [](json::Node* m) { return m->valueAsString(); });
}

bool PersistentVersionedData::setVersionString(const std::string& text) {
    return withMember(__nodePtr(), VersionStringKey, false, [&](json::Node* m) { return m->setString(text); });
}

} // namespace vkc::plat
