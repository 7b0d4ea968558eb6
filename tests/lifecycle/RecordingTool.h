// A host-layer tool for the tool-message tests: every call it gets goes to one shared trail, each point it is given
// to a list.
#pragma once

#include "vkcaipBaseTool.h"

#include <string>
#include <vector>

namespace lifecycletest {

// Handlers add a fixed "lower ..." text to the trail, so a test that puts its own callbacks on the
// same trail can read the order in which the layers ran. The queries and hit tests give constant
// answers and leave no entry.
class RecordingTool : public vkc::aip::BaseTool {
public:
    // Both vectors are kept by reference and stay the test's, so they must outlive the tool.
    RecordingTool(std::vector<std::string>& trail, std::vector<vkc::aip::ArtboardPoint>& points)
        : BaseTool("Recording", 0), trail_(trail), points_(points) {}

    int32_t toolNumber() const override { return 1; }
    bool flagQuery() const override { return false; }
    void onMouseDown() override { trail_.push_back("lower mouse down"); }
    void onMouseDrag() override { trail_.push_back("lower mouse drag"); }
    void onMouseUp() override { trail_.push_back("lower mouse up"); }
    vkc::aip::HitData* hitTestPoint1(uint32_t, int32_t, double) override { return nullptr; }
    vkc::aip::HitData* hitTestPoint2(uint32_t, int32_t, double) override { return nullptr; }
    vkc::aip::HitData* hitTestPoint(int32_t, double) override { return nullptr; }
    void onTrackCursor() override { trail_.push_back("lower track cursor"); }
    void onIncreaseDiameter() override { trail_.push_back("lower increase diameter"); }
    void onDecreaseDiameter() override { trail_.push_back("lower decrease diameter"); }
    void onEditOptions() override { trail_.push_back("lower edit options"); }
    // Selecting has no such entry in this class, so after a select the trail shows just what the
    // test's own callbacks added.
    void onDeselect() override { trail_.push_back("lower deselect"); }
    // Points go to their own list and not to the trail, which keeps exact trail comparisons free
    // of them. The base call must stay, as the override would otherwise keep the point from the
    // base tool.
    void setPoint(const vkc::aip::ArtboardPoint& point) override {
        points_.push_back(point);
        BaseTool::setPoint(point);
    }
    bool query1() const override { return false; }
    bool query2() const override { return false; }
    bool query3() const override { return false; }
    bool query4() const override { return false; }
    bool query5() const override { return false; }

private:
    std::vector<std::string>& trail_;
    std::vector<vkc::aip::ArtboardPoint>& points_;
};

} // namespace lifecycletest
