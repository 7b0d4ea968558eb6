// A callback of the framework that runs a lambda, for tests that click buttons whose callback has to reach the test's
// own variables.
#pragma once

#include "vkccoreCallback.h"

#include <functional>
#include <utility>

namespace vkctest {

class OnClick : public vkc::core::Callback {
public:
    explicit OnClick(std::function<void()> body) : body_(std::move(body)) {}
    void execute() override { body_(); }
    Callback* clone() const override { return new OnClick(body_); }

private:
    std::function<void()> body_;
};

} // namespace vkctest
