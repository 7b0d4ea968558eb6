// The host messages the host plays for annotators and tools, each sent at once to one plug-in.
#include <algorithm>
#include <string_view>

#include "HostState.h"

namespace hostsim {

namespace {

constexpr const char* kAnnotationCaller = "AI Annotation";
constexpr const char* kToolCaller = "AI Tool";

// The drawer of one draw: known to the drawer suite from before the message until it returns.
class DrawerScope {
public:
    DrawerScope(__HostDocumentModelState& model, bool wanted, HostDocumentViewHandle view) : model_(model) {
        if (wanted) {
            id_ = newHandleId();
            model_.drawers.push_back(id_);
            model_.drawerViews[id_] = view;
        }
    }
    ~DrawerScope() {
        if (id_) {
            std::erase(model_.drawers, id_);
            model_.drawerViews.erase(id_);
        }
    }
    DrawerScope(const DrawerScope&) = delete;
    DrawerScope& operator=(const DrawerScope&) = delete;
    HostAnnotatorDrawerHandle handle() const { return handleRef<HostAnnotatorDrawerHandle>(id_); }

private:
    __HostDocumentModelState& model_;
    uint64_t id_ = 0;
};

} // namespace

HostErr playAnnotation(Host& host, const char* selector, const AnnotationPlay& play) {
    __HostState& s = host.state();
    HostPluginRef target = play.plugin;
    if (!target) {
        auto it = s.model.annotators.find(handleId(play.annotator));
        if (it == s.model.annotators.end())
            return kHostDeadHandleErr;
        target = handleRef<HostPluginRef>(it->second.owner);
    }
    std::vector<HostRealRect> rects = play.rects;
    HostAnnotatorMessage message{};
    message.annotator = play.annotator;
    message.view = play.withView ? (play.view ? play.view : currentView(host)) : nullptr;
    // Nothing is drawn into the port; it only has to be there.
    message.port = play.withPort ? handleRef<HostPortRef>(newHandleId()) : nullptr;
    message.flag1 = play.flag1;
    message.flag2 = play.flag2;
    message.rects = play.nullRects || rects.empty() ? nullptr : rects.data();
    message.count = play.count >= 0 || play.count < -1 ? play.count : int32_t(rects.size());
    DrawerScope drawer(s.model, play.withDrawer, message.view);
    message.drawer = drawer.handle();
    return host.send(target, kAnnotationCaller, selector, &message);
}

HostErr playAnnotationDraw(Host& host, HostAnnotatorHandle annotator, HostDocumentViewHandle view,
                           const std::vector<HostRealRect>& rects) {
    AnnotationPlay play;
    play.annotator = annotator;
    play.view = view;
    play.rects = rects;
    return playAnnotation(host, "AI Draw", play);
}

HostErr playAnnotationInvalidate(Host& host, HostAnnotatorHandle annotator, bool withPort) {
    AnnotationPlay play;
    play.annotator = annotator;
    play.withPort = withPort;
    play.withDrawer = false;
    return playAnnotation(host, "AI Invalidate", play);
}

HostErr playTool(Host& host, HostToolHandle tool, const char* selector, ToolPlay& play) {
    __HostState& s = host.state();
    HostPluginRef target = play.plugin;
    if (!target) {
        auto it = s.events.tools.find(handleId(tool));
        if (it == s.events.tools.end())
            return kHostDeadHandleErr;
        target = handleRef<HostPluginRef>(it->second.owner);
    }
    HostToolMessage message{};
    message.tool = tool;
    message.cursor = play.cursor;
    message.pressure = play.pressure;
    message.event = play.withEvent ? &play.event : nullptr;
    message.secondPressure = play.secondPressure;
    message.tilt = play.tilt;
    message.bearing = play.bearing;
    message.rotation = play.rotation;
    // The host's own selection moves before it tells the plug-in, so the plug-in sees it while it handles the
    // message; a mouse gesture is one undo step, and a gesture another tool cut short ends where it stopped.
    const std::string_view name = selector ? selector : "";
    if (name == "AI Select" && s.events.tools.count(handleId(tool)))
        s.events.selectedTool = handleId(tool);
    else if (name == "AI Deselect" && s.events.selectedTool == handleId(tool))
        s.events.selectedTool = 0;
    if (name == "AI Select" || name == "AI Deselect")
        __endUndoStep(s, true);
    else if (name == "AI Mouse Down")
        __beginUndoStep(s, true);
    struct EndsGesture {
        __HostState& s;
        bool atMouseUp;
        ~EndsGesture() {
            if (atMouseUp)
                __endUndoStep(s, true);
        }
    } endsGesture{s, name == "AI Mouse Up"};
    return host.send(target, kToolCaller, selector, &message);
}

} // namespace hostsim
