// What the tree view tests share: the native tree's items and a public callback running a function.
#pragma once

#include "NativeTree.h"

#include "vkccoreCallback.h"

#include <functional>
#include <utility>

namespace vkctest {

// A public callback running a function; copies run the same function.
class Calls : public vkc::core::Callback {
public:
    explicit Calls(std::function<void()> body) : body_(std::move(body)) {}
    void execute() override { body_(); }
    Callback* clone() const override { return new Calls(*this); }

private:
    std::function<void()> body_;
};

} // namespace vkctest
