// The walk over the members of a preferences object or a dictionary preference, as their iterators hand it out:
// members in key order, each through the preference factory.
#pragma once

#include <memory>
#include <string>

namespace vkc::core {

class PrefData;
class __IntMemberWalkData;

class __PrefMemberIterator {
public:
    explicit __PrefMemberIterator(std::unique_ptr<__IntMemberWalkData> data);
    __PrefMemberIterator(__PrefMemberIterator&& other) noexcept;
    __PrefMemberIterator& operator=(__PrefMemberIterator&& other) noexcept;
    virtual ~__PrefMemberIterator();

    virtual bool atEnd() const;
    virtual void next();
    // The current member's key; "" at the end.
    virtual std::string key() const;
    // The current member as a new preference of its class; false at the end and for JSON null.
    virtual bool get(std::unique_ptr<PrefData>& slot) const;

private:
    std::unique_ptr<__IntMemberWalkData> data_;
};

} // namespace vkc::core
