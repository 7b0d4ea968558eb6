// A host-layer tool that does nothing: for tests whose messages or handles only need a registered tool.
#pragma once

#include "vkcaipBaseTool.h"

#include <string>

namespace vkctest {

// Fills in the base tool's handlers with empty bodies and answers every question with a fixed
// value: 1 as the tool number, false for each query and null for each hit test, whatever the
// arguments. Two instances made without a name share both the name "Idle" and the number 1, so a
// test that must tell tools apart passes its own names.
class IdleTool : public vkc::aip::BaseTool {
public:
    explicit IdleTool(const std::string& name = "Idle") : BaseTool(name, 0) {}
    int32_t toolNumber() const override { return 1; }
    bool flagQuery() const override { return false; }
    void onMouseDown() override {}
    void onMouseDrag() override {}
    void onMouseUp() override {}
    vkc::aip::HitData* hitTestPoint1(uint32_t, int32_t, double) override { return nullptr; }
    vkc::aip::HitData* hitTestPoint2(uint32_t, int32_t, double) override { return nullptr; }
    vkc::aip::HitData* hitTestPoint(int32_t, double) override { return nullptr; }
    void onTrackCursor() override {}
    void onIncreaseDiameter() override {}
    void onDecreaseDiameter() override {}
    void onEditOptions() override {}
    void onDeselect() override {}
    bool query1() const override { return false; }
    bool query2() const override { return false; }
    bool query3() const override { return false; }
    bool query4() const override { return false; }
    bool query5() const override { return false; }
};

} // namespace vkctest
