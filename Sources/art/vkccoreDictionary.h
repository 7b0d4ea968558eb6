// The public handle of a host dictionary. Its operations are not written yet, so an art hands none out.
#pragma once

namespace vkc::core::ai {

class Dictionary {
public:
    virtual ~Dictionary() = default;
};

} // namespace vkc::core::ai
