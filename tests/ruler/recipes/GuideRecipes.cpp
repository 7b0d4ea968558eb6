// The calls docs/plugins.md tells a reader to make in its text, compiled as a plug-in of the reader's would compile
// them: this file includes only headers the page names (PluginGuide checks both). The document's record and its
// list of rooms are the page's recipes whole and are run by GuideRecipesTest; the rest are the page's calls in the
// page's own words, with the names it uses for their arguments, which only have to compile.
#include "vkcATEException.h"
#include "vkcaiError.h"
#include "vkcaip__HostFailures.h"
#include "vkccoreAngle.h"
#include "vkccoreAnnotations.h"
#include "vkccoreAnnotator.h"
#include "vkccoreAnnotatorMessage.h"
#include "vkccoreArray.h"
#include "vkccoreArt.h"
#include "vkccoreArtCodes.h"
#include "vkccoreArtboardPoint.h"
#include "vkccoreArtboardRect.h"
#include "vkccoreBoolPref.h"
#include "vkccoreBuiltinMenuGroup.h"
#include "vkccoreCheckbox.h"
#include "vkccoreCurrentDocument.h"
#include "vkccoreDictionary.h"
#include "vkccoreDispatcher.h"
#include "vkccoreFlyout.h"
#include "vkccoreIllustrator.h"
#include "vkccoreLayer.h"
#include "vkccoreMatchArtSpec.h"
#include "vkccoreMenuItem.h"
#include "vkccoreModalDialog.h"
#include "vkccoreNotifier.h"
#include "vkccoreNotifierType.h"
#include "vkccoreNumberPref.h"
#include "vkccorePanel.h"
#include "vkccorePlugin.h"
#include "vkccorePoint.h"
#include "vkccorePreferences.h"
#include "vkccoreRadioButton.h"
#include "vkccoreSize.h"
#include "vkccoreStartupFeatures.h"
#include "vkccoreTextRange.h"
#include "vkccoreTextStory.h"
#include "vkccoreTimer.h"
#include "vkccoreTool.h"
#include "vkccoreToolMessage.h"
#include "vkccoreTransformMatrix.h"
#include "vkccore__Callback.h"
#include "vkcplatFiles.h"
#include "vkcutils__WinDebugOStream.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace guiderecipes {

using vkc::core::ai::Array;
using vkc::core::ai::Dictionary;

// The dictionary that holds data of the whole document: that of the first layer's group art; null without one.
std::unique_ptr<Dictionary> documentRecord() {
    vkc::core::Illustrator* host = vkc::core::Illustrator::instance();
    vkc::core::CurrentDocument* document = host && host->documentCount() != 0 ? host->currentDocument() : nullptr;
    std::unique_ptr<vkc::core::Layer> layer = document ? document->layerAt(0) : nullptr;
    std::unique_ptr<vkc::core::Art> group = layer ? layer->groupArt() : nullptr;
    return group ? group->dictionary() : nullptr;
}

// A list of records: each room an array whose places are its fields, the rooms an array under the plug-in's key.
constexpr char kRooms[] = "plan.rooms";
constexpr int32_t kRoomName = 0;
constexpr int32_t kRoomArea = 1;

// The list kept under the key, made empty when the record has none. A list the host failed to read, or a value of
// another kind under the key, is not "none": nothing is stored over it.
bool roomList(Dictionary& record, Array& rooms) {
    const vkc::aip::HostFailureWatch reading;
    if (record.getArray(kRooms, rooms))
        return true;
    if (record.typeOf(kRooms) != vkc::core::ai::kEntryTypeNone || reading.failed())
        return false;
    std::unique_ptr<Array> none = Array().copy();
    return record.setArray(kRooms, *none) && record.getArray(kRooms, rooms);
}

// The room is built apart and put in the list by one store: a call the host fails leaves the list as it was, never
// with a room cut short.
bool appendRoom(Array& rooms, const std::string& name, double area) {
    std::unique_ptr<Array> room = Array().copy();
    if (!room->setStringAt(kRoomName, name) || !room->setRealAt(kRoomArea, area))
        return false;
    const int32_t count = rooms.count();
    return count >= 0 && rooms.setArrayAt(count, *room);
}

bool roomAt(const Array& rooms, int32_t index, std::string& name, double& area) {
    Array room;
    return rooms.arrayAt(index, room) && room.stringAt(kRoomName, name) && room.realAt(kRoomArea, area);
}

// The page's other calls, each in the words the page gives it.

// Every callback: a member function without arguments of the object given.
struct Application {
    void method() {}
};

template <class T> void startWith(vkc::core::Plugin* plugin, T* object) {
    plugin->setStartupCallback(vkc::core::__Callback<T>(object, &T::method));
}
template void startWith<Application>(vkc::core::Plugin* plugin, Application* object);

// A member the page names by its class, as in `Plugin::setUndoKind`, is taken here by its address; one it shows
// called, as `Plugin::undo()`, is called through its class.
void membersByTheirClass(vkc::core::Plugin* plugin) {
    using namespace vkc::core;
    [[maybe_unused]] const auto add = &Dispatcher::addNotifier;
    [[maybe_unused]] const auto count = &Illustrator::documentCount;
    [[maybe_unused]] const auto snap = &Plugin::setCursorSnapAF;
    [[maybe_unused]] const auto undoKind = &Plugin::setUndoKind;
    [[maybe_unused]] const auto flyout = &Panel::setFlyout;
    [[maybe_unused]] const auto duplicate = &Art::duplicate;
    [[maybe_unused]] const auto enable = &MenuItem::setEnabled;
    [[maybe_unused]] const auto menuUpdate = &Plugin::setMenuUpdateCallback;
    [[maybe_unused]] const auto copy = &Array::copy;
    plugin->Plugin::undo();
}

std::string menuGroupName(vkc::core::BuiltinMenuGroup code) {
    return vkc::core::builtinMenuGroupName(code);
}

std::string notifierName(vkc::core::NotifierType code) {
    return vkc::core::notifierNameForType(code);
}

vkc::core::NotifierType notifierType(const std::string& name) {
    return vkc::core::notifierTypeForName(name);
}

bool startupFeatures(vkc::core::Plugin* plugin, vkc::core::MenuItem& item, vkc::core::Panel& panel) {
    vkc::core::StartupFeatures features("Plan");
    plugin->setName("Plan");
    features.required("its menu item", item.hostHandle() != nullptr);
    features.optional("its panel", panel.platformWindow() != nullptr);
    features.finish();
    panel.destroy();
    return features.optional("its notice", true);
}

// A check box and radio buttons on a panel (their marks are resources of the plug-in).
void addChoices(vkc::core::Panel& panel, const vkc::core::BoolPref& kept, const vkc::core::Flyout& menu) {
    using vkc::core::Point;
    panel.addWidget(vkc::core::Checkbox(Point(8, 8), "Keep", 120, kept.value() ? 1 : 0));
    panel.addWidget(vkc::core::RadioButton(Point(8, 30), "Rooms", 120));
    panel.addWidget(vkc::core::RadioButton(Point(8, 50), "Walls", 120));
    panel.setFlyout(menu);
}

double height(const vkc::core::ArtboardRect& rect) {
    return rect.bottom() - rect.top();
}

vkc::core::Tool addTool(const std::string& name, const std::string& title, const std::string& tip, int16_t iconID1,
                        int16_t iconID2, int32_t options, int32_t kind) {
    using vkc::core::Tool;
    using vkc::core::ToolSettings;
    Tool tool = Tool(name, ToolSettings{title, tip, iconID1, iconID2, options, kind});
    tool.select();
    return tool;
}

bool shiftHeld(const vkc::core::Tool& tool, vkc::core::ArtboardPoint& at) {
    at = tool.point();
    const vkc::core::ToolMessage* message = vkc::core::currentToolMessage();
    return message && (message->modifiers() & 1);
}

vkc::core::Annotator addAnnotator(const std::string& name, int32_t options, const vkc::core::Callback& callback) {
    using vkc::core::Annotator;
    Annotator annotator = Annotator(name, options, callback);
    annotator.deactivate();
    annotator.activate();
    vkc::core::invalidateAnnotations();
    return annotator;
}

size_t rectsToDraw() {
    const vkc::core::AnnotatorMessage* drawing = vkc::core::currentAnnotationDraw();
    return drawing && drawing->drawer() ? drawing->invalidRects().size() : 0;
}

vkc::core::Timer addTimer(const std::string& name, double seconds, const vkc::core::Callback& callback) {
    using vkc::core::Timer;
    Timer timer = Timer(name, seconds, callback);
    timer.deactivate();
    timer.activate();
    return timer;
}

std::vector<std::unique_ptr<vkc::core::Art>> frames(const vkc::core::CurrentDocument& document) {
    using namespace vkc::core;
    return document.matchingArt({MatchArtSpec(kMatchTextFrame, 0, kMatchAttributesSet),
                                 MatchArtSpec(kMatchPath, kArtSelected, kMatchAttributesSet)});
}

void changeArt(vkc::core::Art& art, vkc::core::PaintOrder order, const vkc::core::Art* relative, double dx, double dy,
               const vkc::core::ArtboardPoint& destination, const vkc::core::ArtboardPoint& source,
               const vkc::core::Angle& angle, const vkc::core::ArtboardPoint& pivot, double sx, double sy,
               const vkc::core::TransformMatrix& matrix, double factor, vkc::core::TransformOptions options,
               bool flag) {
    std::unique_ptr<vkc::core::Art> copy = art.duplicate(order, relative);
    art.offset(dx, dy, flag);
    art.move(destination, source, flag);
    art.rotate(angle, pivot, flag);
    art.rotateAboutCenter(angle, flag);
    art.scale(sx, sy, pivot, flag);
    art.scaleAboutCenter(sx, sy, flag);
    art.scaleUniform(sx, pivot, flag);
    art.transform(matrix, flag);
    art.scaleStrokeWidths(factor, flag);
    art.transformWithFlags(matrix, options);
    std::unique_ptr<Dictionary> record = art.dictionary();
}

bool storeAndList(Dictionary& record, const std::string& k, Array& marks, Array& rooms, int32_t index, int64_t v) {
    const vkc::aip::HostFailureWatch watch;
    bool stored = record.setReal(k, 1.1) && marks.setIntegerAt(marks.count(), v) && rooms.remove(index);
    try {
        stored = record.setString(k, "\xff") && stored;
    } catch (const ai::Error&) {
        stored = false;
    }
    return stored && !(watch.failed() && watch.lastError() == vkc::aip::kHostGaveNoValueErr);
}

std::string textOf(const vkc::core::Art& art, const std::string& lineEnd, int32_t start, int32_t end, int32_t n,
                   const std::string& name) {
    std::unique_ptr<vkc::core::TextRange> text(vkc::core::textFrameRange(art));
    if (!text)
        return {};
    std::unique_ptr<vkc::core::TextStory> story(text->story());
    try {
        std::unique_ptr<vkc::core::TextRange> part(story->textRange(start, end));
        std::unique_ptr<vkc::core::TextRange> first(story->textRange(0, n));
        part->setNamedCharStyle(name);
    } catch (const ATE::Exception& e) {
        return e.what();
    }
    return text->contents(lineEnd);
}

bool settings(vkc::core::NumberPref& step_, vkc::core::Preferences& settings_, const std::string& path, int64_t value,
              const std::string& text) {
    if (step_.intValue() == value || !step_.setIntValue(value))
        return false;
    const std::string notice = settings_.resetNotice();
    return settings_.save(path) && vkc::plat::writeTextFile(path, text) && notice.empty();
}

int32_t ask(const std::string& title, const vkc::core::Size& size) {
    using vkc::core::ModalDialog;
    ModalDialog dialog = ModalDialog(title, size);
    dialog.show();
    return dialog.result();
}

void logStartup(vkc::core::Plugin* plugin) {
    plugin->registerDebugStream("StartupLog", &vkc::utils::__winDebugStream);
}

} // namespace guiderecipes
