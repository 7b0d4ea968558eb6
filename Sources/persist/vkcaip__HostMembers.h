// The members of a host value, driven by the kind's table: each member is got or created, in table order, with its
// default through a dictionary over the value's own object; reads and writes go through the member's wrapper.
#pragma once

#include "vkcjsonNode.h"
#include "vkcplatPersistentData.h"
#include "vkcplatPersistentDictionary.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vkc::aip {

struct __MemberSpec {
    enum Kind : uint8_t {
        Real,          // a number written as a double
        Integer,       // a number written as a 64-bit integer
        Text,          // a string
        ArtboardPoint, // a nested artboard point object, (0, 0) when created
        Point,         // a nested point object, (0, 0)
        Size,          // a nested size object, (0, 0)
    };
    const char* key;
    Kind kind;
    // The default of Real and Integer members.
    double number = 0.0;
};

class __HostMembers {
public:
    // Holds its own reference on `object`. Text members start as `text` when missing.
    __HostMembers(json::Node* object, std::span<const __MemberSpec> specs, const std::string& text = {});
    __HostMembers(const __HostMembers&) = delete;
    __HostMembers& operator=(const __HostMembers&) = delete;
    // The member wrappers go before the dictionary wrapper.
    ~__HostMembers();

    double real(size_t index) const;
    int64_t integer(size_t index) const;
    std::string text(size_t index) const;
    // Each write counts as done only when it reached the object: a member refused at set-up (its key holds
    // another kind) is detached, and writing it changes nothing that is kept.
    bool setReal(size_t index, double value);
    bool setInteger(size_t index, int64_t value);
    bool setText(size_t index, const std::string& value);
    // Writes the Real members from the first on, every one of them even after a failure; true when all reached.
    bool setReals(std::initializer_list<double> values);
    // The wrapper of a nested member, of the class its kind names.
    template <class Value> Value* nested(size_t index) const { return static_cast<Value*>(values_[index].get()); }
    // True when the member's node is the one filed under its key in the object.
    bool reaches(size_t index) const;
    // What the number and text members read now, as one text that differs whenever one of them does: a value
    // built from the members is stale once this changes, whichever value over the object wrote them.
    std::string snapshot() const;

private:
    std::unique_ptr<plat::PersistentDictionary> dictionary_;
    std::span<const __MemberSpec> specs_;
    std::vector<std::unique_ptr<plat::PersistentData>> values_;
};

} // namespace vkc::aip
