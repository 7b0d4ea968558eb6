/*
 * Keeps the members of one host value as a list of wrappers over the nodes of its object. The
 * constructor makes one wrapper per table entry, so an index into the specs is also the index of
 * the wrapper. Reads cast the wrapper to the class its kind implies; writes change the wrapper's
 * node and then ask `reaches` whether that node is the one filed in the object. The casts are
 * static, so a caller must pass an index of its own table whose kind fits the accessor.
 */
#include "vkcaip__HostMembers.h"

#include "vkcaipPersistentArtboardPoint.h"
#include "vkcaipPersistentDictionary.h"
#include "vkcaipPersistentPoint.h"
#include "vkcaipPersistentSize.h"
#include "vkcplatPersistentNumber.h"
#include "vkcplatPersistentString.h"

#include <algorithm>

namespace vkc::aip {

namespace {

// Works by exclusion: a kind added to the enum counts as nested until it is listed here. An empty
// table gives false.
bool nests(std::span<const __MemberSpec> specs) {
    return std::any_of(specs.begin(), specs.end(), [](const __MemberSpec& spec) {
        return spec.kind != __MemberSpec::Real && spec.kind != __MemberSpec::Integer && spec.kind != __MemberSpec::Text;
    });
}

// The value of a member as its `__MemberSpec` describes it, found or made with its default in `plain` (or `aware`
// for members of host kinds); null when the container holds another kind under the key.
plat::PersistentData* memberValue(const __MemberSpec& spec, const std::string& text, plat::PersistentDictionary& plain,
                                  PersistentDictionary* aware) {
    const std::string key = spec.key;
    switch (spec.kind) {
    case __MemberSpec::Real:
        return plain.getOrCreateNumber(key, spec.number);
    case __MemberSpec::Integer:
        // Without the cast the double default would make the same call as Real above. A default of
        // 3.0 is passed as the integer 3.
        return plain.getOrCreateNumber(key, static_cast<int64_t>(spec.number));
    case __MemberSpec::Text:
        return plain.getOrCreateString(key, text);
    case __MemberSpec::ArtboardPoint:
        // This case and the two below dereference `aware`, which the constructor leaves null only
        // when `nests` found no such kind in the table.
        return aware->getOrCreateArtboardPoint(key, aip::ArtboardPoint(0, 0));
    case __MemberSpec::Point:
        return aware->getOrCreatePoint(key, aip::Point(0, 0));
    case __MemberSpec::Size:
        return aware->getOrCreateSize(key, aip::Size(0, 0));
    }
    return nullptr;
}

} // namespace

__HostMembers::__HostMembers(json::Node* object, std::span<const __MemberSpec> specs, const std::string& text)
    : specs_(specs) {
    json::Node* own = json::retain(object);
    // Only members of host kinds need the host-aware dictionary; it is null for plain numbers and texts.
    PersistentDictionary* hostAware = nullptr;
    if (nests(specs)) {
        auto made = std::make_unique<PersistentDictionary>(own);
        hostAware = made.get();
        dictionary_ = std::move(made);
    } else {
        dictionary_ = std::make_unique<plat::PersistentDictionary>(own);
    }
    // With the room made up front, emplace_back never has to grow the list while `value` is still
    // a raw pointer that nothing owns.
    values_.reserve(specs.size());
    // A member of another kind stays as the file has it: its value is made in a scratch object instead, so a
    // write to it reports that it did not reach the object.
    PersistentDictionary scratch(json::newNode(json::ObjectType, ""));
    for (const __MemberSpec& spec : specs) {
        plat::PersistentData* value = memberValue(spec, text, *dictionary_, hostAware);
        if (!value) {
            // The fallback keeps one entry per spec: when the second member is refused, index 2
            // still means the third.
            value = memberValue(spec, text, scratch, &scratch);
        }
        values_.emplace_back(value);
    }
}

__HostMembers::~__HostMembers() {
    // Clearing by hand keeps this order even if the fields are declared in another one.
    values_.clear();
    dictionary_.reset();
}

double __HostMembers::real(size_t index) const {
    return static_cast<const plat::PersistentNumber*>(values_[index].get())->floatValue();
}

int64_t __HostMembers::integer(size_t index) const {
    return static_cast<const plat::PersistentNumber*>(values_[index].get())->intValue();
}

std::string __HostMembers::text(size_t index) const {
    return static_cast<const plat::PersistentString*>(values_[index].get())->value();
}

bool __HostMembers::setReal(size_t index, double value) {
    // A detached member may well accept the value, so `written` alone proves nothing; `reaches`
    // then finds another node under the key and the answer is false.
    bool written = static_cast<plat::PersistentNumber*>(values_[index].get())->setFloatValue(value);
    return written && reaches(index);
}

bool __HostMembers::setInteger(size_t index, int64_t value) {
    bool written = static_cast<plat::PersistentNumber*>(values_[index].get())->setIntValue(value);
    return written && reaches(index);
}

bool __HostMembers::setText(size_t index, const std::string& value) {
    bool written = static_cast<plat::PersistentString*>(values_[index].get())->setValue(value);
    return written && reaches(index);
}

bool __HostMembers::setReals(std::initializer_list<double> values) {
    bool all = true;
    size_t index = 0;
    for (double value : values) {
        // The write stands left of `&&`, or the first failure would skip the later ones. With {1,
        // 2, 3} and the second member refused, all three are written and the result is false.
        all = setReal(index++, value) && all;
    }
    return all;
}

std::string __HostMembers::snapshot() const {
    std::string out;
    // Appends the raw bytes in memory layout, so snapshots are for comparing within one run, not
    // for storing. Bit patterns count: 0.0 and -0.0 differ.
    auto bytes = [&](const auto& v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); };
    for (size_t index = 0; index < specs_.size(); ++index) {
        switch (specs_[index].kind) {
        case __MemberSpec::Real:
            bytes(real(index));
            break;
        case __MemberSpec::Integer:
            bytes(integer(index));
            break;
        case __MemberSpec::Text: {
            const std::string t = text(index);
            // The length in front keeps neighbouring texts apart: "ab", "c" and "a", "bc" would
            // otherwise both give "abc".
            bytes(t.size());
            out += t;
            break;
        }
        // Nested members add nothing, so a change inside a nested point leaves the snapshot as it
        // was.
        default:
            break;
        }
    }
    return out;
}

bool __HostMembers::reaches(size_t index) const {
    json::Node* object = dictionary_->__nodePtr();
    json::Node* filed = object ? object->member(specs_[index].key) : nullptr;
    // Compares node identity, not contents: a detached member equal in value still fails, as does
    // one whose node has since been replaced under the key. It is done before the release, while
    // `filed` is still held.
    bool same = filed && filed == values_[index]->__nodePtr();
    json::releaseNodeRef(filed);
    return same;
}

} // namespace vkc::aip
