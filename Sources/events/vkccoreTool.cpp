/*
 * Gives clients a handle to a tool whose work is done by an aip::BaseTool. Copies of a handle
 * share one reference-counted record, which owns the implementation and is registered under the
 * host handle; the implementation is also entered in the host-side tool table. New tools pass
 * through __registerTool(), while wrapTool() looks up an existing record. Calls are forwarded to
 * the implementation, with points, hit requests and hit results converted on the way. After
 * destroy() or shutdown the record holds no implementation, so the handles sharing it are empty,
 * answer defaults and ignore setters.
 */
#include "vkccoreTool.h"

#include "vkcaipBaseTool.h"
#include "vkcaipHitData.h"
#include "vkcaip__PluginAccess.h"
#include "vkcaip__PluginGlobals.h"
#include "vkccoreCallback.h"
#include "vkccoreCodeConversions.h"
#include "vkccoreHitData.h"
#include "vkccore__DialogSlots.h"
#include "vkccore__IntToolData.h"
#include "vkccore__IntToolSubclass.h"
#include "vkccore__PluginGlobals.h"
#include "vkccore__Registry.h"

namespace vkc::core {

namespace {

using Registry = __Registry<HostToolHandle, __IntToolData>;

Registry::Map* registry() {
    __PluginGlobals* globals = __pluginGlobals();
    return globals ? &globals->toolRegistry : nullptr;
}

// The kind decides whether the SVG or the ordinary icon IDs are read. setIconPair() makes the same
// choice, so a read followed by a write works on the same pair.
aip::ToolIconIDs iconPair(const aip::BaseTool& impl) {
    aip::ToolIconIDs ids;
    if (impl.kind == aip::BaseTool::kSVGIconKind)
        impl.svgIconIDs(ids);
    else
        impl.iconIDs(ids);
    return ids;
}

void setIconPair(aip::BaseTool& impl, const aip::ToolIconIDs& ids) {
    if (impl.kind == aip::BaseTool::kSVGIconKind)
        impl.setSVGIconIDs(ids);
    else
        impl.setIconIDs(ids);
}

// A null list and a list without points both come out as an empty vector.
std::vector<ArtboardPoint> publicPoints(const utils::Vector<aip::ArtboardPoint>* list) {
    std::vector<ArtboardPoint> out;
    if (list)
        for (const aip::ArtboardPoint& point : *list)
            out.push_back(wrapArtboardPoint(point));
    return out;
}

// The caller's result is its own copy; the implementation's object goes here.
std::unique_ptr<HitData> wrapped(aip::HitData* hit) {
    if (!hit)
        return nullptr;
    // Takes ownership before the conversion, so the implementation's object is deleted even when
    // the conversion or the allocation throws.
    std::unique_ptr<aip::HitData> owned(hit);
    return std::make_unique<HitData>(wrapHitData(*owned));
}

void replaceDialog(ModalDialog*& slot, const ModalDialog& dialog) {
    // Set by every dialog handle's constructor, so a dialog in hand means the operation is there.
    ModalDialog* copy = __dialogSlotOps().copy(dialog);
    // The old dialog goes only after the copy is made, because the argument may be the one in this
    // slot, as in setDialog1(*dialog1()).
    __deleteDialogCopy(slot);
    slot = copy;
}

} // namespace

// Frees the implementation when the last handle goes without destroy(). The other disposal paths
// null the pointer first, so nothing is deleted twice.
__IntToolData::~__IntToolData() {
    delete impl;
}

// Takes ownership of the implementation whatever the outcome. It is deleted, and an empty tool
// returned, when either globals record is absent, when the tool has no host handle, or when the
// handle is already in one of the two tables. Both tables are checked before either is changed, so
// a refusal leaves no half-made registration.
Tool __registerTool(aip::BaseTool* impl) {
    Registry::Map* map = registry();
    aip::__PluginAccess* plugin = aip::__PluginAccess::instance();
    aip::__PluginGlobals* hostGlobals = plugin ? plugin->hostGlobals() : nullptr;
    HostToolHandle handle = impl ? impl->hostHandle() : nullptr;
    if (!map || !hostGlobals || !handle || map->contains(handle) || hostGlobals->toolTable.contains(handle)) {
        delete impl;
        return Tool();
    }
    auto* data = new __IntToolData;
    data->key = handle;
    data->impl = impl;
    Registry::adopt(map, data);
    hostGlobals->toolTable.add(handle, impl);
    // The new handle takes over the reference the record starts with, so nothing is counted up
    // here.
    return Tool(data);
}

void __destroyRegisteredTools() {
    Registry::disposeAll(registry(), [](__IntToolData& data) {
        // The record is emptied before the deletion, so a handle used while the implementation's
        // destructor runs already reads as empty.
        aip::BaseTool* impl = data.impl;
        data.impl = nullptr;
        data.key = nullptr;
        delete impl;
    });
}

Tool wrapTool(HostToolHandle tool) {
    return Tool(tool);
}

aip::BaseTool* handleImpl(const Tool& tool) {
    return tool.data_ ? tool.data_->impl : nullptr;
}

Tool::Tool() : data_(new __IntToolData) {}

Tool::Tool(__IntToolData* data) : data_(data) {}

// When registration is refused, the subclass object is already deleted and this handle is empty.
Tool::Tool(const std::string& name, const ToolSettings& settings)
    : Tool(__registerTool(new __IntToolSubclass(name, settings))) {}

Tool::Tool(HostToolHandle tool) : data_(Registry::find(registry(), tool)) {
    // A null or unregistered host handle gets a fresh empty record, because the methods below read
    // through data_ without checking it.
    if (!data_)
        data_ = new __IntToolData;
}

Tool::Tool(const Tool& other) : data_(other.data_) {
    ++data_->refCount;
}

Tool::~Tool() {
    // Also after the plug-in's shutdown: the last handle still deletes the record, which no registry holds then.
    Registry::release(registry(), data_);
}

// Without the core globals or an implementation this does nothing. Otherwise the record leaves the
// registry while its key is still set, and is then emptied before the implementation is deleted,
// as at shutdown.
void Tool::destroy() {
    Registry::Map* map = registry();
    if (!map || !data_->impl)
        return;
    Registry::unregister(map, data_);
    aip::BaseTool* impl = data_->impl;
    data_->impl = nullptr;
    data_->key = nullptr;
    delete impl;
}

Tool& Tool::operator=(const Tool& other) {
    Registry::assign(registry(), data_, other.data_);
    return *this;
}

// Non-empty tools are equal when their host handles match, even through different records. Two
// empty tools are equal; an empty and a non-empty one are not.
bool Tool::operator==(const Tool& other) const {
    if (data_->impl && other.data_->impl)
        return data_->impl->hostHandle() == other.data_->impl->hostHandle();
    return !data_->impl && !other.data_->impl;
}

bool Tool::operator!=(const Tool& other) const {
    return !(*this == other);
}

HostToolHandle Tool::hostHandle() const {
    return data_->impl ? data_->impl->hostHandle() : nullptr;
}

int32_t Tool::toolNumber() const {
    return data_->impl ? data_->impl->toolNumber() : -2;
}

bool Tool::isEmpty() const {
    return !data_->impl;
}

// Asks the host on each call and keeps no state. An absent suite, a host error or no selected tool
// all count as not selected.
bool Tool::isSelected() const {
    HostToolHandle selected = nullptr;
    if (!data_->impl || !aip::sAITool || aip::sAITool->getSelectedTool(&selected) != kHostNoErr || !selected)
        return false;
    return selected == data_->impl->hostHandle();
}

void Tool::select() {
    if (data_->impl && aip::sAITool)
        aip::sAITool->setSelectedTool(data_->impl->hostHandle());
}

int32_t Tool::flagQuery() const {
    return data_->impl && data_->impl->flagQuery() ? 1 : 0;
}

void Tool::setHostOptions(bool options) {
    if (data_->impl && aip::sAITool)
        aip::sAITool->setToolOptions(data_->impl->hostTool, options ? 1 : 0);
}

std::string Tool::textValue1() const {
    return data_->impl ? data_->impl->textValue1() : std::string();
}

void Tool::setTextValue1(const std::string& text) {
    if (data_->impl)
        data_->impl->setTextValue1(text);
}

std::string Tool::textValue2() const {
    return data_->impl ? data_->impl->textValue2() : std::string();
}

void Tool::setTextValue2(const std::string& text) {
    if (data_->impl)
        data_->impl->setTextValue2(text);
}

int32_t Tool::kind() const {
    return data_->impl ? data_->impl->kind : 0;
}

int16_t Tool::iconID1() const {
    return data_->impl ? iconPair(*data_->impl).first : 0;
}

// The implementation takes icon IDs only as a pair, so the pair is read, one half replaced and
// both written back. With (10, 11), setting 20 here writes (20, 11).
void Tool::setIconID1(int16_t id) {
    if (!data_->impl)
        return;
    aip::ToolIconIDs ids = iconPair(*data_->impl);
    ids.first = id;
    setIconPair(*data_->impl, ids);
}

int16_t Tool::iconID2() const {
    return data_->impl ? iconPair(*data_->impl).second : 0;
}

// The same steps as setIconID1() for the other half: with (10, 11), setting 20 writes (10, 20).
void Tool::setIconID2(int16_t id) {
    if (!data_->impl)
        return;
    aip::ToolIconIDs ids = iconPair(*data_->impl);
    ids.second = id;
    setIconPair(*data_->impl, ids);
}

ArtboardPoint Tool::point() const {
    return data_->impl ? wrapArtboardPoint(data_->impl->point()) : ArtboardPoint(0, 0);
}

void Tool::setPoint(const ArtboardPoint& point) {
    if (data_->impl)
        data_->impl->setPoint(pointImpl(point));
}

std::vector<ArtboardPoint> Tool::points1() const {
    return data_->impl ? publicPoints(data_->impl->points1()) : std::vector<ArtboardPoint>();
}

std::vector<ArtboardPoint> Tool::points2() const {
    return data_->impl ? publicPoints(data_->impl->points2()) : std::vector<ArtboardPoint>();
}

// The index is checked against the first point list before the implementation sees it: with three
// points, 0 to 2 pass and 3 gives null. An empty tool or an absent list also gives null, as does a
// test that hits nothing and returns no object.
std::unique_ptr<HitData> Tool::hitTestPoint1(uint32_t index, int32_t request, double tolerance) const {
    const utils::Vector<aip::ArtboardPoint>* list = data_->impl ? data_->impl->points1() : nullptr;
    if (!list || index >= list->size())
        return nullptr;
    return wrapped(data_->impl->hitTestPoint1(index, hitRequestToHost(request), tolerance));
}

// Works like hitTestPoint1() but checks the index against the second list, whose length may
// differ.
std::unique_ptr<HitData> Tool::hitTestPoint2(uint32_t index, int32_t request, double tolerance) const {
    const utils::Vector<aip::ArtboardPoint>* list = data_->impl ? data_->impl->points2() : nullptr;
    if (!list || index >= list->size())
        return nullptr;
    return wrapped(data_->impl->hitTestPoint2(index, hitRequestToHost(request), tolerance));
}

std::unique_ptr<HitData> Tool::hitTestPoint(int32_t request, double tolerance) const {
    if (!data_->impl)
        return nullptr;
    return wrapped(data_->impl->hitTestPoint(hitRequestToHost(request), tolerance));
}

// The index must be a valid slot of the callbacks array; the accessors below pass BaseTool
// constants. The pointer stays owned by the implementation and ends with the next set on that slot
// or with the tool.
Callback* Tool::callbackAt(int index) const {
    return data_->impl ? data_->impl->callbacks[index] : nullptr;
}

void Tool::setCallbackAt(int index, const Callback& callback) {
    if (!data_->impl)
        return;
    // Cloned before the old callback is deleted, since the argument may be the object in that very
    // slot.
    Callback* clone = callback.clone();
    delete data_->impl->callbacks[index];
    data_->impl->callbacks[index] = clone;
}

using aip::BaseTool;

Callback* Tool::selectCallback() const {
    return callbackAt(BaseTool::kSelectCallback);
}
void Tool::setSelectCallback(const Callback& c) {
    setCallbackAt(BaseTool::kSelectCallback, c);
}
Callback* Tool::reselectCallback() const {
    return callbackAt(BaseTool::kReselectCallback);
}
void Tool::setReselectCallback(const Callback& c) {
    setCallbackAt(BaseTool::kReselectCallback, c);
}
Callback* Tool::deselectCallback() const {
    return callbackAt(BaseTool::kDeselectCallback);
}
void Tool::setDeselectCallback(const Callback& c) {
    setCallbackAt(BaseTool::kDeselectCallback, c);
}
// The numbered callbacks count from 1 but their slots from kFirstToolCallback, so callback n sits
// at offset n - 1: toolCallback3() reads offset 2 and toolCallback7() offset 6.
Callback* Tool::toolCallback1() const {
    return callbackAt(BaseTool::kFirstToolCallback);
}
void Tool::setToolCallback1(const Callback& c) {
    setCallbackAt(BaseTool::kFirstToolCallback, c);
}
Callback* Tool::toolCallback2() const {
    return callbackAt(BaseTool::kFirstToolCallback + 1);
}
void Tool::setToolCallback2(const Callback& c) {
    setCallbackAt(BaseTool::kFirstToolCallback + 1, c);
}
Callback* Tool::toolCallback3() const {
    return callbackAt(BaseTool::kFirstToolCallback + 2);
}
void Tool::setToolCallback3(const Callback& c) {
    setCallbackAt(BaseTool::kFirstToolCallback + 2, c);
}
Callback* Tool::toolCallback4() const {
    return callbackAt(BaseTool::kFirstToolCallback + 3);
}
void Tool::setToolCallback4(const Callback& c) {
    setCallbackAt(BaseTool::kFirstToolCallback + 3, c);
}
Callback* Tool::toolCallback5() const {
    return callbackAt(BaseTool::kFirstToolCallback + 4);
}
void Tool::setToolCallback5(const Callback& c) {
    setCallbackAt(BaseTool::kFirstToolCallback + 4, c);
}
Callback* Tool::toolCallback6() const {
    return callbackAt(BaseTool::kFirstToolCallback + 5);
}
void Tool::setToolCallback6(const Callback& c) {
    setCallbackAt(BaseTool::kFirstToolCallback + 5, c);
}
Callback* Tool::toolCallback7() const {
    return callbackAt(BaseTool::kFirstToolCallback + 6);
}
void Tool::setToolCallback7(const Callback& c) {
    setCallbackAt(BaseTool::kFirstToolCallback + 6, c);
}

// Calls the implementation's deselect handler directly; this method itself makes no selection call
// to the host.
void Tool::handleDeselect() {
    if (data_->impl)
        data_->impl->onDeselect();
}

bool Tool::query1() const {
    return data_->impl && data_->impl->query1();
}
bool Tool::query2() const {
    return data_->impl && data_->impl->query2();
}
bool Tool::query3() const {
    return data_->impl && data_->impl->query3();
}
bool Tool::query4() const {
    return data_->impl && data_->impl->query4();
}
bool Tool::query5() const {
    return data_->impl && data_->impl->query5();
}

// The dialog belongs to the implementation. setDialog1() deletes it when it puts in a new copy, so
// a pointer from here must not be kept across that call.
ModalDialog* Tool::dialog1() const {
    return data_->impl ? data_->impl->dialog1 : nullptr;
}

void Tool::setDialog1(const ModalDialog& dialog) {
    if (data_->impl)
        replaceDialog(data_->impl->dialog1, dialog);
}

ModalDialog* Tool::dialog2() const {
    return data_->impl ? data_->impl->dialog2 : nullptr;
}

void Tool::setDialog2(const ModalDialog& dialog) {
    // The slot is passed by reference, so the helper can replace the implementation's own pointer.
    if (data_->impl)
        replaceDialog(data_->impl->dialog2, dialog);
}

bool Tool::flag() const {
    return data_->impl && data_->impl->flag;
}

void Tool::setFlag(bool flag) {
    if (data_->impl)
        data_->impl->flag = flag;
}

} // namespace vkc::core
