// The public handle of a plug-in tool. Handles for one host tool share one record, which owns the tool's
// implementation; nearly every operation forwards to it.
#pragma once

#include "HostToolSuite.h"
#include "vkccoreArtboardPoint.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vkc::aip {
class BaseTool;
}

namespace vkc::core {

class Callback;
class HitData;
class ModalDialog;
class Tool;
class __IntToolData;

// What a new tool shows in the host's toolbox and how the host treats it.
struct ToolSettings {
    std::string title;   // textValue1
    std::string tip;     // textValue2
    int16_t iconID1 = 0; // the icon resource drawn normally
    int16_t iconID2 = 0; // the one drawn on a dark interface
    int32_t options = 0; // the host's option word for the tool
    int32_t kind = 0;    // 20: the icon identifiers name SVG icons
};

// The handle of a registered host tool; an empty handle for a tool that is not registered. Never registers.
Tool wrapTool(HostToolHandle tool);
// The implementation behind the handle; null when empty.
aip::BaseTool* handleImpl(const Tool& tool);

// The callbacks a tool runs while it is the host's selected tool: select, reselect and deselect, and seven for the
// further tool messages, numbered in this order: 1 edit options, 2 track cursor, 3 mouse down, 4 mouse drag, 5 mouse
// up, 6 decrease diameter, 7 increase diameter. Each runs after the framework has handled the message for the tool
// (its point snapped) and between the plug-in-wide before and after callbacks of that message.
class Tool {
public:
    Tool();
    // Adds a new tool to the host's toolbox and registers it for the plug-in; an empty tool when the host refuses or
    // the plug-in is not running. Its callbacks are set through the setters below.
    Tool(const std::string& name, const ToolSettings& settings);
    Tool(const Tool& other);
    virtual ~Tool();

    // Deletes the implementation and empties every sharing handle; the host keeps its tool.
    virtual void destroy();
    virtual Tool& operator=(const Tool& other);
    virtual bool operator==(const Tool& other) const;
    virtual bool operator!=(const Tool& other) const;
    virtual HostToolHandle hostHandle() const;
    // -2 when empty.
    virtual int32_t toolNumber() const;
    virtual bool isEmpty() const;
    // Whether the host's selected tool is this one.
    virtual bool isSelected() const;
    virtual void select();
    virtual int32_t flagQuery() const;
    // Host options 1 for true, 0 for false.
    virtual void setHostOptions(bool options);
    virtual std::string textValue1() const;
    virtual void setTextValue1(const std::string& text);
    virtual std::string textValue2() const;
    virtual void setTextValue2(const std::string& text);
    virtual int32_t kind() const;
    // The identifier pair: the SVG pair for kind 20, the icon pair otherwise.
    virtual int16_t iconID1() const;
    virtual void setIconID1(int16_t id);
    virtual int16_t iconID2() const;
    virtual void setIconID2(int16_t id);
    virtual ArtboardPoint point() const;
    virtual void setPoint(const ArtboardPoint& point);
    virtual std::vector<ArtboardPoint> points1() const;
    virtual std::vector<ArtboardPoint> points2() const;
    // Hit tests: requests keep only the flags the host knows; null when nothing was hit or the index is out of
    // the list.
    virtual std::unique_ptr<HitData> hitTestPoint1(uint32_t index, int32_t request, double tolerance) const;
    virtual std::unique_ptr<HitData> hitTestPoint2(uint32_t index, int32_t request, double tolerance) const;
    virtual std::unique_ptr<HitData> hitTestPoint(int32_t request, double tolerance) const;
    // Callbacks are owned by the tool; setting one deletes the one before.
    virtual Callback* selectCallback() const;
    virtual void setSelectCallback(const Callback& callback);
    virtual Callback* reselectCallback() const;
    virtual void setReselectCallback(const Callback& callback);
    virtual Callback* deselectCallback() const;
    virtual void setDeselectCallback(const Callback& callback);
    virtual Callback* toolCallback1() const;
    virtual void setToolCallback1(const Callback& callback);
    virtual Callback* toolCallback2() const;
    virtual void setToolCallback2(const Callback& callback);
    virtual Callback* toolCallback3() const;
    virtual void setToolCallback3(const Callback& callback);
    virtual Callback* toolCallback4() const;
    virtual void setToolCallback4(const Callback& callback);
    virtual Callback* toolCallback5() const;
    virtual void setToolCallback5(const Callback& callback);
    virtual Callback* toolCallback6() const;
    virtual void setToolCallback6(const Callback& callback);
    virtual Callback* toolCallback7() const;
    virtual void setToolCallback7(const Callback& callback);
    virtual void handleDeselect();
    virtual bool query1() const;
    virtual bool query2() const;
    virtual bool query3() const;
    virtual bool query4() const;
    virtual bool query5() const;
    // Owned by the tool; setting one keeps a copy sharing the dialog's window.
    virtual ModalDialog* dialog1() const;
    virtual void setDialog1(const ModalDialog& dialog);
    virtual ModalDialog* dialog2() const;
    virtual void setDialog2(const ModalDialog& dialog);
    virtual bool flag() const;
    virtual void setFlag(bool flag);

private:
    explicit Tool(HostToolHandle tool);
    explicit Tool(__IntToolData* data);
    friend Tool wrapTool(HostToolHandle tool);
    friend aip::BaseTool* handleImpl(const Tool& tool);
    friend Tool __registerTool(aip::BaseTool* impl);

    Callback* callbackAt(int index) const;
    void setCallbackAt(int index, const Callback& callback);

    __IntToolData* data_;
};

} // namespace vkc::core
