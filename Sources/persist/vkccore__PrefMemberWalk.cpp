/*
 * Steps through a dictionary preference's members by remembered key instead of by container
 * iterator. The constructor files the first key, next() looks in a freshly fetched member map for
 * the first key greater than it, and get() reads the member back through the dictionary by that
 * key. The public iterator owns this record and forwards to it, answering like a finished walk
 * when it holds none, as after being moved from.
 */
#include "vkccore__PrefMemberWalk.h"

#include "vkcjsonNode.h"
#include "vkcplatPersistentData.h"

namespace vkc::core {

namespace {

// The object walked: the dictionary's node when it is one.
const json::Node::MemberMap* membersOf(const DictionaryPref* dictionary) {
    const plat::PersistentData* value = dictionary ? handleImpl(*dictionary) : nullptr;
    // A dictionary handle can be empty or hold another kind of value, so value, kind and node are
    // tested before the map is asked for.
    if (!value || value->dataType() != plat::PersistentData::DictionaryType || !value->__nodePtr())
        return nullptr;
    return value->__nodePtr()->members();
}

} // namespace

__IntMemberWalkData::__IntMemberWalkData(std::unique_ptr<DictionaryPref> walked) : dictionary(std::move(walked)) {
    const json::Node::MemberMap* members = membersOf(dictionary.get());
    if (members && !members->empty())
        position = std::make_unique<std::string>(members->begin()->first);
}

__IntMemberWalkData::~__IntMemberWalkData() = default;

void __IntMemberWalkData::next() {
    if (!position)
        return;
    const json::Node::MemberMap* members = membersOf(dictionary.get());
    // With members a and c and the position at a, a b added meanwhile comes next; if a itself was
    // removed, the search still leads on to c.
    auto after = members ? members->upper_bound(*position) : json::Node::MemberMap::const_iterator();
    // The missing map is tested first because the default-made iterator belongs to no container
    // and must not be compared.
    if (!members || after == members->end())
        position.reset();
    else
        *position = after->first;
}

bool __IntMemberWalkData::get(std::unique_ptr<PrefData>& slot) const {
    return position && dictionary && dictionary->get(*position, slot);
}

__PrefMemberIterator::__PrefMemberIterator(std::unique_ptr<__IntMemberWalkData> data) : data_(std::move(data)) {}
__PrefMemberIterator::__PrefMemberIterator(__PrefMemberIterator&& other) noexcept = default;
__PrefMemberIterator& __PrefMemberIterator::operator=(__PrefMemberIterator&& other) noexcept = default;
__PrefMemberIterator::~__PrefMemberIterator() = default;

bool __PrefMemberIterator::atEnd() const {
    return !data_ || data_->atEnd();
}

void __PrefMemberIterator::next() {
    if (data_)
        data_->next();
}

std::string __PrefMemberIterator::key() const {
    return data_ ? data_->key() : std::string();
}

bool __PrefMemberIterator::get(std::unique_ptr<PrefData>& slot) const {
    return data_ && data_->get(slot);
}

} // namespace vkc::core
