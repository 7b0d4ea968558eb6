// The documents' views, layers and artboards as tests change them, and what tests read of annotators.
#include <algorithm>
#include <cstdio>

#include "HostNumbers.h"
#include "HostState.h"
#include "HostTextAttributes.h"

namespace hostsim {

namespace {

// Lets tests build and change documents' views, layers and artboards, and read back annotators,
// their invalidations and the drawer's log. Handles turn into numbers that key the maps in the
// host's shared model state, and a document's record holds the order of its views and layers.
// Writers go through the non-const `document`, which keeps a copy of the record for the undo step
// under way, while const readers leave no copy. Layer and artboard changes also call
// `__beforeDocumentChange` before they fetch the record, but view changes do not. Opening a
// document must come before adding anything to it, and closing drops what it owned.
__HostDocumentModelState& model(Host& host) {
    return host.state().model;
}
// The const result selects the const `document` overload, so reads through it never add a record
// to the undo step.
const __HostDocumentModelState& model(const Host& host) {
    return host.state().model;
}

// Goes through the writing `document`, so the lookup itself may copy the record for the undo step.
// Null when the current document has no record.
__HostDocumentModel* currentModel(Host& host) {
    return model(host).document(host.state().app.currentDocument);
}
const __HostDocumentModel* currentModel(const Host& host) {
    return model(host).document(host.state().app.currentDocument);
}

// The current document's artboard to change: tests' changes during an undo step join it, as a plug-in's do.
ArtboardInfo* artboardAt(Host& host, int32_t index) {
    // Must run before the record is fetched, as fetching is the point where the old state is
    // copied for the step.
    __beforeDocumentChange(host.state());
    __HostDocumentModel* doc = currentModel(host);
    if (!doc || index < 0 || size_t(index) >= doc->artboards.size())
        return nullptr;
    // The pointer leads into the vector, so it holds only until an artboard is added or removed;
    // callers use it at once.
    return &doc->artboards[size_t(index)].info;
}

// The document must already have a record, because the lookup below is dereferenced unchecked.
// `addLayer` tests for it and `__openDocumentModel` has just made it.
HostLayerHandle newLayer(__HostDocumentModelState& m, uint64_t document) {
    // The number in the title is one above the count: with 2 layers counted, the new one is asked
    // for as number 3.
    uint64_t id = m.makeLayer(document, m.layerCount(document) + 1);
    // Index 0 is topmost, so appending puts the new layer below the other top-level layers.
    m.document(document)->layers.push_back(id);
    return handleRef<HostLayerHandle>(id);
}

HostDocumentViewHandle newView(__HostDocumentModelState& m, uint64_t document, const HostRealRect& bounds, float zoom) {
    uint64_t id = newHandleId();
    m.views[id] = __HostView{document, bounds, zoom, 0};
    // View 0 is current, so an appended view becomes current only when the document had none.
    // `makeViewCurrent` moves it forward otherwise.
    m.document(document)->views.push_back(id);
    return handleRef<HostDocumentViewHandle>(id);
}

} // namespace

int32_t __HostDocumentModel::addArtboard(const ArtboardInfo& info) {
    artboards.push_back(__HostArtboard{newHandleId(), info});
    // Any negative active index is reset to 0, not to the new artboard's index. If none was active
    // among three artboards, adding a fourth activates the first.
    if (activeArtboard < 0)
        activeArtboard = 0;
    return int32_t(artboards.size()) - 1;
}

// Searches by the lasting number rather than the index, so a properties object still finds its
// artboard after earlier ones are deleted.
ArtboardInfo* __HostDocumentModel::artboardById(uint64_t id) {
    auto it = std::find_if(artboards.begin(), artboards.end(), [&](const __HostArtboard& a) { return a.id == id; });
    return it == artboards.end() ? nullptr : &it->info;
}

bool __HostDocumentModel::removeArtboard(int32_t index) {
    if (index < 0 || size_t(index) >= artboards.size())
        return false;
    artboards.erase(artboards.begin() + index);
    const int32_t count = int32_t(artboards.size());
    // With three artboards and 2 active, removing 0 makes 1 active, the same artboard. With 1
    // active, removing 1 leaves 1, now the next artboard. With 2 active, removing 2 falls back to
    // 1. Removing the only artboard gives -1, and an index already at -1 stays there.
    if (activeArtboard > index)
        --activeArtboard;
    else if (activeArtboard >= count)
        activeArtboard = count - 1;
    return true;
}

__HostDocumentModel* __HostDocumentModelState::document(uint64_t id) {
    auto it = documents.map_.find(id);
    if (it == documents.map_.end())
        return nullptr;
    // Only the first access in a step makes a copy; a later one would hold changes already made
    // and undo would return to the wrong state. Asking through this overload just to read also
    // makes the copy.
    if (keptDocument && *keeping != __kKeepNothing && !keptDocument->count(id))
        keptDocument->emplace(id, __HostDocumentKept::of(it->second));
    // Map nodes do not move, so the pointer survives other documents opening or closing, but not
    // the closing of this one.
    return &it->second;
}

__HostDocumentKept __HostDocumentKept::of(const __HostDocumentModel& doc) {
    // The values are matched by position, so their order must follow the fields of
    // `__HostDocumentKept`. A new undoable field needs adding here and in `putBack`.
    return {doc.layers, doc.currentLayer, doc.artboards, doc.activeArtboard, doc.isolatedArt};
}

// Replaces whole vectors, so pointers to artboards taken earlier must not be used afterwards.
// Views, styles and symbols stay as they are.
void __HostDocumentKept::putBack(__HostDocumentModel& doc) const {
    doc.layers = layers;
    doc.currentLayer = currentLayer;
    doc.artboards = artboards;
    doc.activeArtboard = activeArtboard;
    doc.isolatedArt = isolatedArt;
}

const __HostDocumentModel* __HostDocumentModelState::document(uint64_t id) const {
    auto it = documents.find(id);
    return it == documents.end() ? nullptr : &it->second;
}

__HostView* __HostDocumentModelState::view(HostDocumentViewHandle handle) {
    auto it = views.find(handleId(handle));
    return it == views.end() ? nullptr : &it->second;
}

ArtboardInfo* __HostDocumentModelState::artboardOf(__HostArtboardProps& props) {
    // An artboard number of 0 marks a free-standing object, which works on its own copy and
    // touches no document.
    if (!props.artboard)
        return &props.copy;
    // A live view uses the writing access even when the caller only reads, so the step under way
    // may keep the record. Null comes back if either the document or the artboard is gone.
    __HostDocumentModel* doc = document(props.document);
    return doc ? doc->artboardById(props.artboard) : nullptr;
}

void installDocumentModelSuites(Host& host) {
    installDocumentViewSuite(host);
    installLayerSuites(host);
    installArtSuite(host);
    installArtSuites(host);
    installArtStyleSuites(host);
    installPathSuites(host);
    installArtboardSuite(host);
    installAnnotatorSuites(host);
    installContainerSuites(host);
    installTextSuites(host);
    installTextAttributeSuites(host);
}

void __openDocumentModel(Host& host, uint64_t document) {
    __HostDocumentModelState& m = model(host);
    // Writes the map directly because `document` can only find records that exist. An earlier
    // record under the same number is replaced by an empty one.
    __HostDocumentModel& doc = m.documents.map_[document] = __HostDocumentModel{};
    uint64_t style = newHandleId();
    m.styles[style].document = document;
    // Set before the first layer is made, because the layer's group art is new art and takes the
    // document's default style.
    doc.defaultStyle = style;
    doc.styles.push_back(style);
    newView(m, document, kDefaultViewBounds, 1.0f);
    const uint64_t layer = handleId(newLayer(m, document));
    // `newLayer` only adds to the order, so the first layer has to be made current here.
    m.document(document)->currentLayer = layer;
}

void __closeDocumentModel(Host& host, uint64_t document) {
    __HostDocumentModelState& m = model(host);
    const __HostDocumentModel* doc = m.document(document);
    if (!doc)
        return;
    // First: what closing erases is no step's.
    __forgetUndoSteps(host.state(), document);
    // Views, styles and symbols are erased by the numbers the record lists, whereas layers and art
    // are found by the document number they carry, which also reaches those outside the top-level
    // order.
    for (uint64_t view : doc->views)
        m.views.erase(view);
    m.layers.eraseIf([&](const auto& layer) { return layer.second.document == document; });
    m.arts.eraseIf([&](const auto& art) { return art.second.document == document; });
    host.state().text.closeDocument(document);
    for (uint64_t style : doc->styles)
        m.styles.erase(style);
    for (uint64_t symbol : doc->symbols)
        m.symbols.erase(symbol);
    std::erase_if(host.state().colors.documentGradients,
                  [&](const auto& gradient) { return gradient.second.document == document; });
    // Its artboard lists stay until released, answering only that; properties objects live on until disposed, those
    // viewing its artboards answering only that.
    m.documents.map_.erase(document);
    host.state().containers.closeDocument(document);
}

// ---- views

HostDocumentViewHandle addView(Host& host, HostDocumentRef document, const HostRealRect& bounds, float zoom) {
    __HostDocumentModelState& m = model(host);
    if (!m.document(handleId(document)))
        return nullptr;
    return newView(m, handleId(document), bounds, zoom);
}

bool removeView(Host& host, HostDocumentViewHandle view) {
    __HostDocumentModelState& m = model(host);
    __HostView* v = m.view(view);
    if (!v)
        return false;
    // The order is updated while `v` is still alive, since its document number is needed here. If
    // the front view goes, the next in the order becomes current.
    std::erase(m.document(v->document)->views, handleId(view));
    m.views.erase(handleId(view));
    return true;
}

bool makeViewCurrent(Host& host, HostDocumentViewHandle view) {
    __HostDocumentModelState& m = model(host);
    __HostView* v = m.view(view);
    if (!v)
        return false;
    auto& order = m.document(v->document)->views;
    // Taking the view out first keeps it from being listed twice. An order of 5, 7, 9 becomes 9,
    // 5, 7 when 9 is made current, and the others keep their relative order.
    std::erase(order, handleId(view));
    order.insert(order.begin(), handleId(view));
    return true;
}

// The current view comes first. The result is empty for a document without a record.
std::vector<HostDocumentViewHandle> views(const Host& host, HostDocumentRef document) {
    std::vector<HostDocumentViewHandle> out;
    if (const __HostDocumentModel* doc = model(host).document(handleId(document)))
        for (uint64_t id : doc->views)
            out.push_back(handleRef<HostDocumentViewHandle>(id));
    return out;
}

HostDocumentViewHandle currentView(const Host& host) {
    const __HostDocumentModel* doc = currentModel(host);
    return doc && !doc->views.empty() ? handleRef<HostDocumentViewHandle>(doc->views.front()) : nullptr;
}

bool setViewBounds(Host& host, HostDocumentViewHandle view, const HostRealRect& bounds) {
    __HostView* v = model(host).view(view);
    if (!v)
        return false;
    v->bounds = bounds;
    return true;
}

bool scrollView(Host& host, HostDocumentViewHandle view, float dx, float dy) {
    __HostView* v = model(host).view(view);
    if (!v)
        return false;
    // Opposite edges move by the same amount, so the visible size is kept. The distances are in
    // the units of the bounds and are not scaled by the zoom.
    v->bounds.left += dx;
    v->bounds.right += dx;
    v->bounds.top += dy;
    v->bounds.bottom += dy;
    return true;
}

bool scrollView(Host& host, float dx, float dy) {
    return scrollView(host, currentView(host), dx, dy);
}

// Changes the zoom number alone; the bounds are not recomputed and must be set separately if a
// test needs them to agree.
bool setViewZoom(Host& host, HostDocumentViewHandle view, float zoom) {
    __HostView* v = model(host).view(view);
    if (!v)
        return false;
    v->zoom = zoom;
    return true;
}

bool setViewScreenMode(Host& host, HostDocumentViewHandle view, int32_t mode) {
    __HostView* v = model(host).view(view);
    if (!v)
        return false;
    v->screenMode = mode;
    return true;
}

int32_t viewScreenMode(const Host& host, HostDocumentViewHandle view) {
    auto it = model(host).views.find(handleId(view));
    // A dead view answers -1, while a new view starts at 0. The map is searched directly because
    // `view` has no const form.
    return it == model(host).views.end() ? -1 : it->second.screenMode;
}

HostRealRect viewBounds(const Host& host, HostDocumentViewHandle view) {
    auto it = model(host).views.find(handleId(view));
    return it == model(host).views.end() ? HostRealRect{} : it->second.bounds;
}

// A dead view answers 0, which differs from the 1 a document's first view opens with.
float viewZoom(const Host& host, HostDocumentViewHandle view) {
    auto it = model(host).views.find(handleId(view));
    return it == model(host).views.end() ? 0.0f : it->second.zoom;
}

// ---- layers

// A document's layers as tests change them during an undo step, as a plug-in's entries do, join the step.
HostLayerHandle addLayer(Host& host, HostDocumentRef document) {
    __beforeDocumentChange(host.state());
    __HostDocumentModelState& m = model(host);
    if (!m.document(handleId(document)))
        return nullptr;
    return newLayer(m, handleId(document));
}

// Lists top-level layers only, topmost first; sublayers are reached through the group art.
std::vector<HostLayerHandle> layers(const Host& host, HostDocumentRef document) {
    std::vector<HostLayerHandle> out;
    if (const __HostDocumentModel* doc = model(host).document(handleId(document)))
        for (uint64_t id : doc->layers)
            out.push_back(handleRef<HostLayerHandle>(id));
    return out;
}

bool setCurrentLayer(Host& host, HostDocumentRef document, HostLayerHandle layer) {
    __beforeDocumentChange(host.state());
    __HostDocumentModelState& m = model(host);
    __HostDocumentModel* doc = m.document(handleId(document));
    if (!doc)
        return false;
    // A null layer skips this check and is stored as it is. Any other must be alive and belong to
    // this document, though it need not be a top-level layer.
    if (layer) {
        auto it = m.layers.find(handleId(layer));
        if (it == m.layers.end() || it->second.document != handleId(document))
            return false;
    }
    doc->currentLayer = handleId(layer);
    return true;
}

HostLayerHandle currentLayer(const Host& host) {
    const __HostDocumentModel* doc = currentModel(host);
    return doc ? handleRef<HostLayerHandle>(doc->currentLayer) : nullptr;
}

HostArtHandle layerGroupArt(const Host& host, HostLayerHandle layer) {
    auto it = model(host).layers.find(handleId(layer));
    return it == model(host).layers.end() ? nullptr : handleRef<HostArtHandle>(it->second.groupArt);
}

// ---- artboards

// Artboards as tests change them during an undo step join it, as a plug-in's entries do.
int32_t addArtboard(Host& host, const HostRealRect& rect, const std::u16string& name, const HostRealPoint& origin) {
    __beforeDocumentChange(host.state());
    __HostDocumentModel* doc = currentModel(host);
    if (!doc)
        return -1;
    // Returns the index, which shifts when an earlier artboard is deleted, so tests should not
    // hold on to it across deletions.
    return doc->addArtboard(ArtboardInfo{rect, origin, name});
}

bool deleteArtboard(Host& host, int32_t index) {
    __beforeDocumentChange(host.state());
    __HostDocumentModel* doc = currentModel(host);
    // False covers both no current document and an index out of range. `removeArtboard` also
    // adjusts the active index.
    return doc && doc->removeArtboard(index);
}

bool moveArtboard(Host& host, int32_t index, float dx, float dy) {
    ArtboardInfo* a = artboardAt(host, index);
    if (!a)
        return false;
    // Only the rectangle moves; the ruler origin keeps its value. A rectangle from 0 to 100 across
    // moved by 10 runs from 10 to 110.
    a->rect.left += dx;
    a->rect.right += dx;
    a->rect.top += dy;
    a->rect.bottom += dy;
    return true;
}

bool setArtboardRect(Host& host, int32_t index, const HostRealRect& rect) {
    ArtboardInfo* a = artboardAt(host, index);
    if (!a)
        return false;
    a->rect = rect;
    return true;
}

bool renameArtboard(Host& host, int32_t index, const std::u16string& name) {
    ArtboardInfo* a = artboardAt(host, index);
    if (!a)
        return false;
    a->name = name;
    return true;
}

bool setArtboardRulerOrigin(Host& host, int32_t index, const HostRealPoint& origin) {
    ArtboardInfo* a = artboardAt(host, index);
    if (!a)
        return false;
    a->rulerOrigin = origin;
    return true;
}

bool setActiveArtboard(Host& host, int32_t index) {
    __beforeDocumentChange(host.state());
    __HostDocumentModel* doc = currentModel(host);
    // An index of -1 is accepted and means no active artboard. For others `artboardAt` serves only
    // as the range check, so its pointer is dropped.
    if (!doc || (index != -1 && !artboardAt(host, index)))
        return false;
    doc->activeArtboard = index;
    return true;
}

int32_t activeArtboard(const Host& host) {
    const __HostDocumentModel* doc = currentModel(host);
    return doc ? doc->activeArtboard : -1;
}

// Returns copies in index order, so changing them does not change the document. The lasting
// numbers are left out.
std::vector<ArtboardInfo> artboards(const Host& host) {
    std::vector<ArtboardInfo> out;
    if (const __HostDocumentModel* doc = currentModel(host))
        for (const __HostArtboard& a : doc->artboards)
            out.push_back(a.info);
    return out;
}

// Counts lists not yet released, over all documents, including closed ones, as closing a document
// leaves them in place.
size_t liveArtboardLists(const Host& host) {
    return model(host).artboardLists.size();
}

size_t liveArtboardProperties(const Host& host) {
    return model(host).artboardProps.size();
}

// ---- annotators

std::vector<AnnotatorInfo> annotators(const Host& host) {
    std::vector<AnnotatorInfo> out;
    // The map is walked in the order of the handle numbers, active or not.
    for (const auto& [id, a] : model(host).annotators)
        out.push_back(AnnotatorInfo{handleRef<HostAnnotatorHandle>(id), a.name, a.active, a.options,
                                    handleRef<HostPluginRef>(a.owner)});
    return out;
}

bool Invalidation::operator==(const Invalidation& other) const {
    // Coordinates must match exactly, with no tolerance.
    return view == other.view && rect.left == other.rect.left && rect.top == other.rect.top &&
           rect.right == other.rect.right && rect.bottom == other.rect.bottom;
}

// Refers to the live list, so later drawing or `clearInvalidations` changes what the caller sees;
// copy it to compare before and after.
const std::vector<Invalidation>& invalidations(const Host& host) {
    return model(host).invalidations;
}

void clearInvalidations(Host& host) {
    model(host).invalidations.clear();
}

namespace {

bool samePoints(const std::vector<HostIntPoint>& a, const std::vector<HostIntPoint>& b) {
    // Passing both ends makes lists of different length unequal instead of reading past the
    // shorter one.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const HostIntPoint& p, const HostIntPoint& q) { return p.h == q.h && p.v == q.v; });
}

} // namespace

// Compares only the fields that matter for the kind, so leftovers in others do not count. The
// drawer and the view are ignored, which lets a test compare against calls it wrote by hand.
bool DrawerCall::operator==(const DrawerCall& other) const {
    if (kind != other.kind)
        return false;
    switch (kind) {
    case Color:
        return color.red == other.color.red && color.green == other.color.green && color.blue == other.color.blue;
    case Font:
        return font == other.font && fontName == other.fontName;
    case Line:
        return samePoints(points, other.points);
    case Rect:
    case Ellipse:
    case Polygon:
        return filled == other.filled && samePoints(points, other.points);
    case Text:
        return text == other.text && samePoints(points, other.points);
    default:
        // Line width, font size and opacity end up here, and their numbers must match exactly.
        return value == other.value;
    }
}

const std::vector<DrawerCall>& drawerLog(const Host& host) {
    return model(host).drawerLog;
}

void clearDrawerLog(Host& host) {
    model(host).drawerLog.clear();
}

std::string describe(const DrawerCall& call) {
    // Large enough for the colour text: 7 characters, three numbers of up to 10 digits, two spaces
    // and the end mark make 40.
    char text[64];
    switch (call.kind) {
    case DrawerCall::Color:
        std::snprintf(text, sizeof(text), "colour %u %u %u", unsigned(call.color.red), unsigned(call.color.green),
                      unsigned(call.color.blue));
        return text;
    case DrawerCall::Font:
        return "font " + call.fontName;
    case DrawerCall::LineWidth:
        return "width " + formatGeneral(double(call.value), 6);
    case DrawerCall::FontSize:
        return "size " + formatGeneral(double(call.value), 6);
    case DrawerCall::Opacity:
        return "opacity " + formatGeneral(double(call.value), 6);
    case DrawerCall::Line:
    case DrawerCall::Rect:
    case DrawerCall::Ellipse:
    case DrawerCall::Polygon:
    case DrawerCall::Text: {
        static const char* const kShapes[] = {"line", "rect", "ellipse", "polygon", "text"};
        // Relies on the five shape kinds following one another in the enum in the order of this
        // table; a kind put between them would shift the names.
        std::string out = kShapes[call.kind - DrawerCall::Line];
        // A filled rectangle with points 1, 2 and 30, 40 reads "rect 1 2 30 40 filled".
        for (const HostIntPoint& p : call.points)
            out += " " + std::to_string(p.h) + " " + std::to_string(p.v);
        if (call.filled)
            out += " filled";
        if (call.kind == DrawerCall::Text)
            out += " " + call.text;
        return out;
    }
    }
    return {};
}

std::vector<AnnotationMark> annotationMarks(const Host& host) {
    // The drawer's state per draw: a new drawer starts from the defaults.
    std::map<HostAnnotatorDrawerHandle, AnnotationMark> state;
    std::vector<AnnotationMark> marks;
    for (const DrawerCall& call : model(host).drawerLog) {
        // The first call of a drawer creates its entry with default values. Keeping one entry per
        // drawer stops the settings of one draw leaking into another.
        AnnotationMark& now = state[call.drawer];
        switch (call.kind) {
        case DrawerCall::Color:
            now.color = call.color;
            break;
        case DrawerCall::LineWidth:
            now.lineWidth = call.value;
            break;
        case DrawerCall::FontSize:
            now.fontSize = call.value;
            break;
        case DrawerCall::Font:
            now.fontName = call.fontName;
            break;
        case DrawerCall::Opacity:
            now.opacity = call.value;
            break;
        default: {
            // Copies the settings in force at this moment, so later changes do not alter marks
            // already made. Width 2, a rectangle, width 5, then a line gives a rectangle of width
            // 2 and a line of width 5.
            AnnotationMark mark = now;
            mark.shape = call.kind;
            mark.view = call.view;
            mark.points = call.points;
            mark.filled = call.filled;
            mark.text = call.text;
            marks.push_back(std::move(mark));
        }
        }
    }
    return marks;
}

HostAnnotatorDrawerHandle currentDrawer(const Host& host) {
    const auto& drawers = model(host).drawers;
    // The last entry is the innermost draw under way; null means no draw is under way.
    return drawers.empty() ? nullptr : handleRef<HostAnnotatorDrawerHandle>(drawers.back());
}

} // namespace hostsim
