// The public handle of a symbol. Its operations are not written yet, so an art hands none out.
#pragma once

namespace vkc::core {

class Symbol {
public:
    virtual ~Symbol() = default;
};

} // namespace vkc::core
