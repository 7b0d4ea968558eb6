// Ruler: a plug-in of the three kinds docs/plugins.md describes beside menus and panels. A toolbox tool measures
// the distance of a mouse gesture (Shift keeps it to steps of 45 degrees); an annotator draws the measurement over
// the artwork; a timer blinks it once the gesture is over. A menu item selects the tool from the plug-in's side.
// What it does is written to the debugger output ("ruler: ..."), which hostsim prints as one line each.
#include "vkcaip__HostFailures.h"
#include "vkccoreAnnotations.h"
#include "vkccoreAnnotator.h"
#include "vkccoreAnnotatorMessage.h"
#include "vkccoreArtboardPoint.h"
#include "vkccoreBuiltinMenuGroup.h"
#include "vkccoreColor.h"
#include "vkccoreDispatcher.h"
#include "vkccoreDocumentView.h"
#include "vkccoreMenuItem.h"
#include "vkccoreNotifier.h"
#include "vkccoreNotifierType.h"
#include "vkccorePlugin.h"
#include "vkccorePoint.h"
#include "vkccoreRect.h"
#include "vkccoreStartupFeatures.h"
#include "vkccoreTimer.h"
#include "vkccoreTool.h"
#include "vkccoreToolMessage.h"
#include "vkccore__Callback.h"
#include "win32_debug.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// The host's codes (docs/plugins.md): the menu group of the tool palettes, the document-closed notifier.
constexpr auto kToolPalettes = static_cast<vkc::core::BuiltinMenuGroup>(790);
constexpr auto kDocumentClosed = static_cast<vkc::core::NotifierType>(210);
// The toolbox icons in the resource list, light and dark.
constexpr int16_t kIconLight = 301;
constexpr int16_t kIconDark = 302;
// Half a second on, half a second off.
constexpr double kBlinkSeconds = 0.5;
// The modifier bit of Shift in a tool message.
constexpr uint32_t kShift = 1;
constexpr double kPi = 3.14159265358979323846;
// The radius of the dots at both ends, in view pixels.
constexpr double kDot = 3.0;

void say(const std::string& line) {
    OutputDebugStringA(("ruler: " + line + "\n").c_str());
}

std::string format(const char* pattern, double a, double b = 0, double c = 0, double d = 0) {
    char text[96];
    std::snprintf(text, sizeof(text), pattern, a, b, c, d);
    return text;
}

class Ruler {
public:
    using Callback = vkc::core::__Callback<Ruler>;

    // Everything is made at start-up; nothing shows before the user measures.
    void startup() {
        using namespace vkc::core;
        tool_ = Tool("Ruler", ToolSettings{"Ruler", "Measure a distance", kIconLight, kIconDark, 0, 0});
        // The tool is what Ruler is: without it the start-up is refused. The rest it goes on without, and says so.
        features_.required("its tool \"Ruler\"", tool_.hostHandle() != nullptr);
        tool_.setSelectCallback(Callback(this, &Ruler::selected));
        tool_.setDeselectCallback(Callback(this, &Ruler::deselected));
        tool_.setToolCallback3(Callback(this, &Ruler::mouseDown));
        tool_.setToolCallback4(Callback(this, &Ruler::mouseDrag));
        tool_.setToolCallback5(Callback(this, &Ruler::mouseUp));
        annotator_ = Annotator("Ruler", 0, Callback(this, &Ruler::draw));
        features_.optional("its drawing of the measurement", annotator_.hostHandle() != nullptr);
        const vkc::aip::HostFailureWatch stopping;
        blink_ = Timer("Ruler blink", kBlinkSeconds, Callback(this, &Ruler::blink));
        blink_.deactivate();
        features_.optional("its blinking timer", blink_.hostHandle() != nullptr && !stopping.failed());
        menuItem_ = MenuItem(kToolPalettes, "Ruler", Callback(this, &Ruler::chooseTool));
        features_.optional("its menu item \"Ruler\"", menuItem_.hostHandle() != nullptr);
        Dispatcher* dispatcher = Plugin::instance()->dispatcher();
        features_.optional(
            "the notice of documents closed",
            dispatcher && dispatcher->addNotifier(Notifier(kDocumentClosed, Callback(this, &Ruler::documentClosed))));
        features_.finish();
    }

    // The host keeps a tool for the whole session; the handles go while the framework still runs.
    void shutdown() {
        blink_.destroy();
        annotator_.destroy();
        menuItem_.destroy();
        tool_.destroy();
    }

private:
    void chooseTool() {
        tool_.select();
        say("tool chosen from the menu");
    }

    void selected() { say("selected"); }

    void deselected() {
        forget();
        say("deselected");
    }

    void documentClosed() {
        forget();
        say("document closed");
    }

    void forget() {
        measured_ = false;
        blink_.deactivate();
        vkc::core::invalidateAnnotations();
    }

    // The tool's point is the cursor as the framework snapped it, in artboard coordinates (y down); where the host
    // cannot snap it, the point the host gave.
    void mouseDown() {
        from_ = to_ = tool_.point();
        measured_ = shown_ = true;
        blink_.deactivate();
        say(format("from %.2f, %.2f", from_.x, from_.y));
    }

    void mouseDrag() {
        to_ = constrained(tool_.point());
        vkc::core::invalidateAnnotations();
    }

    void mouseUp() {
        to_ = constrained(tool_.point());
        say(format("%.2f pt from %.2f, %.2f", from_.distanceTo(to_), from_.x, from_.y) +
            format(" to %.2f, %.2f", to_.x, to_.y));
        const vkc::aip::HostFailureWatch starting;
        blink_.activate();
        if (starting.failed())
            say("the measurement does not blink: the host could not start its timer");
        vkc::core::invalidateAnnotations();
    }

    // With Shift the measured line keeps its length and turns to the nearest multiple of 45 degrees.
    vkc::core::ArtboardPoint constrained(const vkc::core::ArtboardPoint& at) const {
        const vkc::core::ToolMessage* message = vkc::core::currentToolMessage();
        if (!message || !(message->modifiers() & kShift))
            return at;
        const double dx = at.x - from_.x, dy = at.y - from_.y;
        const double step = kPi / 4;
        const double angle = std::round(std::atan2(dy, dx) / step) * step;
        const double length = std::hypot(dx, dy);
        return vkc::core::ArtboardPoint(from_.x + length * std::cos(angle), from_.y + length * std::sin(angle));
    }

    void blink() {
        // A timer the host would not stop has nothing to blink before a measurement.
        if (!measured_)
            return;
        shown_ = !shown_;
        say(shown_ ? "blink on" : "blink off");
        vkc::core::invalidateAnnotations();
    }

    // The annotator's callback: the draw under way gives the view to convert to and the drawer to draw with.
    void draw() {
        using namespace vkc::core;
        const AnnotatorMessage* drawing = currentAnnotationDraw();
        if (!drawing || !measured_ || !shown_)
            return;
        const vkc::aip::HostFailureWatch placing;
        const DocumentView& view = drawing->view();
        const Point a = view.artboardPointToViewPoint(from_);
        const Point b = view.artboardPointToViewPoint(to_);
        if (placing.failed())
            return say("nothing drawn: the host could not place the measurement in the view");
        setAnnotationColor(Color::red());
        setAnnotationLineWidth(2.0);
        drawAnnotationLine(a, b);
        for (const Point& end : {a, b})
            drawAnnotationEllipse(Rect(end.x - kDot, end.y - kDot, 2 * kDot, 2 * kDot), true);
        // The label sits on a white box at the middle of the line.
        const std::string label = format("%.2f pt", from_.distanceTo(to_));
        const Point middle((a.x + b.x) / 2, (a.y + b.y) / 2);
        Color white;
        white.r = white.g = white.b = 1.0;
        setAnnotationColor(white);
        drawAnnotationRect(Rect(middle.x + 4, middle.y - 16, 7.0 * double(label.size()), 18), true);
        setAnnotationColor(Color::black());
        drawAnnotationText(label, Point(middle.x + 6, middle.y - 3));
        // A drawing call the host failed leaves the measurement partly drawn: said, never shown as drawn.
        say(placing.failed() ? "the measurement could not be drawn whole: the host failed a drawing call"
                             : "drew " + label);
    }

    vkc::core::StartupFeatures features_{"Ruler"};
    vkc::core::Tool tool_;
    vkc::core::Annotator annotator_;
    vkc::core::Timer blink_;
    vkc::core::MenuItem menuItem_;
    vkc::core::ArtboardPoint from_, to_;
    bool measured_ = false;
    bool shown_ = false;
};

Ruler* gRuler = nullptr;

} // namespace

namespace vkc::core {

bool pluginSetup(Plugin* plugin) {
    gRuler = new Ruler();
    plugin->setName("Ruler");
    plugin->setStartupCallback(__Callback<Ruler>(gRuler, &Ruler::startup));
    plugin->setShutdownCallback(__Callback<Ruler>(gRuler, &Ruler::shutdown));
    return true;
}

void pluginDestroy(Plugin*) {
    delete gRuler;
    gRuler = nullptr;
}

} // namespace vkc::core
