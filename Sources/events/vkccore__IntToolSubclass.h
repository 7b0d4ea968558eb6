// The tool implementation behind the public creating constructor: it does what the public handle's callbacks ask and
// nothing else, so its host-layer queries answer the plain defaults (tool number 0, no flags, no hits).
#pragma once

#include "vkcaipBaseTool.h"

#include <string>

namespace vkc::core {

struct ToolSettings;

class __IntToolSubclass : public aip::BaseTool {
public:
    __IntToolSubclass(const std::string& name, const ToolSettings& settings);

    int32_t toolNumber() const override { return 0; }
    bool flagQuery() const override { return false; }
    // The tool's callbacks run from the core plug-in layer, for every tool alike.
    void onMouseDown() override {}
    void onMouseDrag() override {}
    void onMouseUp() override {}
    aip::HitData* hitTestPoint1(uint32_t, int32_t, double) override { return nullptr; }
    aip::HitData* hitTestPoint2(uint32_t, int32_t, double) override { return nullptr; }
    aip::HitData* hitTestPoint(int32_t, double) override { return nullptr; }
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

} // namespace vkc::core
