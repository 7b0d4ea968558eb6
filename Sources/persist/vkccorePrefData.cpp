/*
 * Shares one counted record among the copies of a handle and answers queries through the value
 * that record owns. A handle made empty gets its record at once; __takeOver later either switches
 * it to the record already registered for a node or fills the empty one through __fillPrefRecord.
 * Assignment and __takeOver both change records through adoptRecord, which keeps the count in step
 * with the handles.
 */
#include "vkccorePrefData.h"

#include "vkccore__IntPrefData.h"
#include "vkccore__PrefRegistry.h"
#include "vkcjsonNode.h"
#include "vkcjsonText.h"
#include "vkcplatPersistentData.h"

namespace vkc::core {

// The new record starts at count 0, and the constructor delegated to raises it to 1 for this
// handle.
PrefData::PrefData() : PrefData(new __IntPrefData) {}

PrefData::PrefData(const PrefData& other) : PrefData(other.data_) {}

PrefData::PrefData(__IntPrefData* record) : data_(record) {
    if (data_)
        ++data_->refCount;
}

PrefData::~PrefData() {
    releaseRecord();
}

PrefData& PrefData::operator=(const PrefData& other) {
    if (&other == this || !__prefRegistry() || !data_ || !other.data_ || data_ == other.data_)
        return *this;
    adoptRecord(other.data_);
    return *this;
}

void PrefData::__takeOver(std::unique_ptr<plat::PersistentData> value) {
    __PrefRegistry* registry = __prefRegistry();
    if (!registry || !value || !value->__nodePtr())
        return;
    __IntPrefData* found = nullptr;
    if (registry->get(value->__nodePtr(), found) && found) {
        // When the record already owns this very object, the unique_ptr must let go of it, or it
        // would be deleted twice. A different object over the same node is a duplicate and is
        // deleted on return.
        if (found->value == value.get())
            value.release();
        adoptRecord(found);
        return;
    }
    // The node is fetched before release() empties the pointer; as two arguments of one call,
    // their order would be unspecified.
    json::Node* node = value->node();
    __fillPrefRecord(*this, node, value.release());
}

void PrefData::adoptRecord(__IntPrefData* record) {
    if (record == data_)
        return;
    // The new record is counted before the old one is released, so letting the old one go cannot
    // take the new one to zero.
    if (record)
        ++record->refCount;
    releaseRecord();
    data_ = record;
}

void PrefData::releaseRecord() {
    __releasePrefRecord(__prefRegistry(), data_);
}

bool PrefData::isEmpty() const {
    return !data_ || !data_->value;
}

bool PrefData::operator==(const PrefData& other) const {
    if (isEmpty() || other.isEmpty())
        return isEmpty() && other.isEmpty();
    // Identity of the node decides, so two separate nodes with the same content compare unequal.
    return data_->node == other.data_->node;
}

bool PrefData::operator!=(const PrefData& other) const {
    return !(*this == other);
}

int32_t PrefData::type() const {
    const plat::PersistentData* value = handleImpl(*this);
    if (!value)
        return NoType;
    switch (value->dataType()) {
    case plat::PersistentData::ArrayType:
        return ArrayType;
    case plat::PersistentData::ArtboardPointType:
        return ArtboardPointType;
    case plat::PersistentData::ArtboardRectType:
        return ArtboardRectType;
    case plat::PersistentData::ArtColorType:
        return ArtColorType;
    case plat::PersistentData::BoolType:
        return BoolType;
    case plat::PersistentData::ColorType:
        return ColorType;
    case plat::PersistentData::DictionaryType:
        return DictionaryType;
    case plat::PersistentData::FontType:
        return FontType;
    case plat::PersistentData::MatrixType:
        return TransformMatrixType;
    case plat::PersistentData::NumberType:
        return NumberType;
    case plat::PersistentData::PointType:
        return PointType;
    case plat::PersistentData::RectType:
        return RectType;
    case plat::PersistentData::SizeType:
        return SizeType;
    case plat::PersistentData::StringType:
        return StringType;
    // Kinds without a case give NoType; the stroke style handles report their own types by
    // overriding this method.
    default:
        return NoType;
    }
}

std::string PrefData::key() const {
    const plat::PersistentData* value = handleImpl(*this);
    return value ? value->key() : std::string();
}

bool PrefData::setKey(const std::string& key) {
    plat::PersistentData* value = handleImpl(*this);
    return value && value->setKey(key);
}

std::string PrefData::toJSON() const {
    std::string text;
    if (data_ && data_->value)
        json::tryWriteJSON(data_->node, false, text);
    return text;
}

plat::PersistentData* handleImpl(const PrefData& pref) {
    return pref.__data() ? pref.__data()->value : nullptr;
}

bool __fillPrefRecord(PrefData& handle, json::Node* adoptedNode, plat::PersistentData* value) {
    __IntPrefData* record = handle.__data();
    // A refusal still has to consume both arguments, because __takeOver has already given them up.
    if (!record || record->value || record->node || !adoptedNode || !value) {
        delete value;
        json::releaseNodeRef(adoptedNode);
        return false;
    }
    record->node = adoptedNode;
    record->value = value;
    __registerPrefRecord(__prefRegistry(), record);
    return true;
}

} // namespace vkc::core
