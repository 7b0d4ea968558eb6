// A tool of the host's toolbox owned by the plug-in: the host layer's implementation behind the public tool handle.
// Subclasses give the tool its meaning; this class adds it at the host and keeps what the public handle reads and
// writes directly. The toolbox shows the first text as the tool's title and the second as its tip, with the icon pair
// of the tool's kind; every change of them goes to the host at once.
#pragma once

#include "HostToolSuite.h"
#include "vkcaipArtboardPoint.h"
#include "vkcutilsVector.h"

#include <cstdint>
#include <string>

namespace vkc::core {
class Callback;
class ModalDialog;
} // namespace vkc::core

namespace vkc::aip {

class HitData;

// The tool suite, held like every suite variable: null until acquired and after the shutdown sweep.
extern const HostAIToolSuite* sAITool;

// A pair of 16-bit resource identifiers.
struct ToolIconIDs {
    int16_t first = 0;
    int16_t second = 0;
};

class BaseTool {
public:
    // Indices into `callbacks`: select, reselect, deselect, then the seven further tool callbacks.
    enum : int { kSelectCallback = 0, kReselectCallback = 1, kDeselectCallback = 2, kFirstToolCallback = 3 };
    static constexpr int kCallbackCount = 10;
    // The kind whose icon identifiers name SVG icons.
    static constexpr int32_t kSVGIconKind = 20;

    BaseTool(const BaseTool&) = delete;
    BaseTool& operator=(const BaseTool&) = delete;
    // Deletes the callbacks and dialogs, leaves the host layer's tool table and stops being the current tool.
    virtual ~BaseTool();

    virtual HostToolHandle hostHandle() const;
    virtual int32_t toolNumber() const = 0;
    virtual bool flagQuery() const = 0;
    virtual std::string textValue1() const;
    virtual void setTextValue1(const std::string& text);
    virtual std::string textValue2() const;
    virtual void setTextValue2(const std::string& text);
    // The pair used for tools whose kind is not 20, and the SVG pair used for kind 20.
    virtual void iconIDs(ToolIconIDs& out) const;
    virtual void setIconIDs(const ToolIconIDs& ids);
    virtual void svgIconIDs(ToolIconIDs& out) const;
    virtual void setSVGIconIDs(const ToolIconIDs& ids);
    virtual void onMouseDown() = 0;
    virtual void onMouseDrag() = 0;
    virtual void onMouseUp() = 0;
    // The point lists the tool keeps; null when it keeps none.
    virtual utils::Vector<ArtboardPoint>* points1();
    virtual utils::Vector<ArtboardPoint>* points2();
    // A new hit result owned by the caller, or null.
    virtual HitData* hitTestPoint1(uint32_t index, int32_t request, double tolerance) = 0;
    virtual HitData* hitTestPoint2(uint32_t index, int32_t request, double tolerance) = 0;
    virtual HitData* hitTestPoint(int32_t request, double tolerance) = 0;
    virtual void onTrackCursor() = 0;
    virtual void onIncreaseDiameter() = 0;
    virtual void onDecreaseDiameter() = 0;
    virtual void onEditOptions() = 0;
    virtual void onDeselect() = 0;
    virtual ArtboardPoint point() const;
    virtual void setPoint(const ArtboardPoint& point);
    virtual bool query1() const = 0;
    virtual bool query2() const = 0;
    virtual bool query3() const = 0;
    virtual bool query4() const = 0;
    virtual bool query5() const = 0;

    // Read and written directly by the public handle; the callbacks and dialogs are owned.
    HostToolHandle hostTool = nullptr;
    core::Callback* callbacks[kCallbackCount] = {};
    core::ModalDialog* dialog1 = nullptr;
    core::ModalDialog* dialog2 = nullptr;
    bool flag = false;
    int32_t kind = 0;

protected:
    // Adds the tool at the host for the plug-in; a refusal leaves the host handle null.
    BaseTool(const std::string& name, int32_t options);
    // Tells the host the tool's kind, texts and the icon pair of its kind: for a subclass that set them up itself.
    void showAtHost() const;

    std::string text1_;
    std::string text2_;
    ToolIconIDs icons_;
    ToolIconIDs svgIcons_;
    utils::Vector<ArtboardPoint> points1_;
    utils::Vector<ArtboardPoint> points2_;
    ArtboardPoint point_;
};

} // namespace vkc::aip
