/*
 * Ties a persistent value to one node reference, taken over at construction and given up in the
 * destructor, and picks the wrapper class that matches a node's type.
 */
#include "vkcplatPersistentData.h"

#include "vkcplatPersistentArray.h"
#include "vkcplatPersistentBool.h"
#include "vkcplatPersistentDictionary.h"
#include "vkcplatPersistentNumber.h"
#include "vkcplatPersistentString.h"

namespace vkc::plat {

PersistentData::PersistentData(json::Node* node, int32_t dataType) : node_(node), dataType_(dataType) {}

PersistentData::~PersistentData() {
    json::releaseNodeRef(node_);
}

int32_t PersistentData::dataType() const {
    return dataType_;
}

std::string PersistentData::key() const {
    return node_ ? node_->key() : std::string();
}

bool PersistentData::setKey(const std::string& key) {
    return node_ && node_->setKey(key);
}

json::Node* PersistentData::node() const {
    // The caller gets a reference of its own, separate from the one the destructor gives up.
    return json::retain(node_);
}

PersistentData* PersistentData::__wrap(json::Node* adopted) {
    if (!adopted) {
        return nullptr;
    }
    switch (adopted->type()) {
    case json::BoolType:
        return new PersistentBool(adopted);
    case json::NumberType:
        return new PersistentNumber(adopted);
    case json::StringType:
        return new PersistentString(adopted);
    case json::ArrayType:
        return new PersistentArray(adopted);
    case json::ObjectType:
        return new PersistentDictionary(adopted);
    default:
        // A node of type NullType ends here: no wrapper will own the reference passed in, so it is
        // released at once.
        adopted->release();
        return nullptr;
    }
}

} // namespace vkc::plat
