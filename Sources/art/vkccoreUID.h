// The public handle of a unique identifier. Its operations are not written yet, so an art hands none out.
#pragma once

namespace vkc::core {

class UID {
public:
    virtual ~UID() = default;
};

} // namespace vkc::core
