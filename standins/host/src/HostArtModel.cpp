// The art trees of the documents: the operations the suites and the SVG reader share, and what tests build and read.
#include "HostArtModel.h"

#include <algorithm>

#include <pugixml.hpp>

#include "HostArtModelBuild.h"
#include "HostState.h"

namespace hostsim {

namespace {

// What tests build or change in a document during an undo step, as a plug-in's entries do, joins the step.
__HostDocumentModelState& model(Host& host) {
    // The hook runs before the reference is handed out, so it meets the model before the caller's
    // change. Taking this overload is enough to run it, even if the caller then changes nothing.
    __beforeDocumentChange(host.state());
    return host.state().model;
}
// Chosen when the host is const, so functions that only read never run the hook that joins changes
// to an undo step.
const __HostDocumentModelState& model(const Host& host) {
    return host.state().model;
}

// Each byte becomes one UTF-16 unit, which is right for ASCII only; text with other characters
// needs a real conversion.
std::u16string ascii16(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

// The first child of the container other than `skip`, from `from` on.
uint64_t childFrom(const __HostArt& container, std::vector<uint64_t>::const_iterator from, uint64_t skip) {
    // `skip` is the art about to move. It leaves its old place before it is attached again, so it
    // can't serve as the sibling to stand in front of.
    for (auto it = from; it != container.children.end(); ++it)
        if (*it != skip)
            return *it;
    // As a slot's `before`, 0 means the back of the container.
    return 0;
}

// New art at the back of the container, then `fill` on it; null when the container cannot hold it.
template <class Fill = void (*)(__HostArt&)>
HostArtHandle addArt(
    Host& host, HostArtHandle container, int16_t type, Fill&& fill = [](__HostArt&) {}) {
    // `fill` runs after the art is made and attached, so the hook for new text art, called inside
    // makeArt, sees the art without what `fill` sets.
    uint64_t id = __addArt(model(host), handleId(container), type);
    if (id)
        fill(model(host).arts.at(id));
    return handleRef<HostArtHandle>(id);
}

// Works for const and changeable maps alike. It uses find because operator[] would bring a dead
// number to life as an empty entry.
template <class Map> auto* entryOf(Map& map, uint64_t id) {
    auto it = map.find(id);
    return it == map.end() ? nullptr : &it->second;
}

// Applies `change` to live art (of `type`, unless 0); false for dead art or art of another type.
template <class Change> bool changeArt(Host& host, HostArtHandle art, int16_t type, Change&& change) {
    // The changeable model is taken before the check, so the undo hook runs even when the answer
    // is false.
    __HostArt* a = model(host).art(handleId(art));
    if (!a || (type && a->type != type))
        return false;
    change(*a);
    return true;
}

// Applies `change` to a live layer; false for a dead one, which is left out without an error.
template <class Change> bool changeLayer(Host& host, HostLayerHandle layer, Change&& change) {
    __HostLayer* l = model(host).layer(handleId(layer));
    if (l)
        change(*l);
    return l != nullptr;
}

} // namespace

// ---- the model's own operations

__HostArt* __HostDocumentModelState::art(uint64_t id) {
    return entryOf(arts, id);
}

const __HostArt* __HostDocumentModelState::art(uint64_t id) const {
    return entryOf(arts, id);
}

__HostLayer* __HostDocumentModelState::layer(uint64_t id) {
    return entryOf(layers, id);
}

// The new art stands outside the tree, with neither parent nor owner. The caller must attach it or
// name its owner, or no walk through the tree will find it.
uint64_t __HostDocumentModelState::makeArt(uint64_t documentId, int16_t type) {
    uint64_t id = newHandleId();
    __HostArt& a = arts[id];
    a.document = documentId;
    a.type = type;
    if (const __HostDocumentModel* doc = document(documentId))
        a.style = doc->defaultStyle;
    // Called last, when the art already has its document, type and default style.
    if (type == kHostTextFrameArt && textArtMade)
        textArtMade(id);
    return id;
}

// Layer and group art point at each other: the group's `layer` names the layer, and the layer
// keeps the group's number. The group is not attached here, nor is the layer entered in the
// document's own list; both are left to the caller. `count` only makes the title, so 3 gives
// "Layer 3".
uint64_t __HostDocumentModelState::makeLayer(uint64_t documentId, size_t count) {
    uint64_t id = newHandleId();
    uint64_t group = makeArt(documentId, kHostGroupArt);
    arts[group].layer = id;
    layers[id] = __HostLayer{documentId, group, ascii16("Layer " + std::to_string(count)), true, true};
    return id;
}

// Sublayers count too, since layers of every depth share one map.
size_t __HostDocumentModelState::layerCount(uint64_t documentId) const {
    return size_t(std::count_if(layers.begin(), layers.end(),
                                [&](const auto& layer) { return layer.second.document == documentId; }));
}

// The art must be detached first, as nothing here takes it out of an old parent's list. Whether
// the container may hold it is not asked either; slotFor and __addArt check that. With children
// [a, b] and `before` b, the result is [a, id, b]. A `before` that is not among the children puts
// the art at the back.
void __HostDocumentModelState::attach(uint64_t id, const __HostSlot& slot) {
    __HostArt& container = arts.at(slot.container);
    // Appending needs no search: a reader appends every art of a file this way.
    if (slot.before)
        container.children.insert(std::find(container.children.begin(), container.children.end(), slot.before), id);
    else
        container.children.push_back(id);
    arts.at(id).parent = slot.container;
}

// Art without a parent is left as it is. `owner` stays, so a plug-in group's result or a symbol's
// definition keeps its tie.
void __HostDocumentModelState::detach(uint64_t id) {
    __HostArt& a = arts.at(id);
    if (a.parent)
        std::erase(arts.at(a.parent).children, id);
    a.parent = 0;
}

void __HostDocumentModelState::destroy(uint64_t id) {
    // Only the top art has to leave its parent's list; the lists of everything below it go
    // together with their art.
    detach(id);
    // A list of pending numbers takes the place of recursion, so deeply nested art can't exhaust
    // the stack.
    std::vector<uint64_t> doomed{id};
    while (!doomed.empty()) {
        uint64_t next = doomed.back();
        doomed.pop_back();
        auto it = arts.find(next);
        if (it == arts.end())
            continue;
        // Children and result are noted before the erase, after which `it` may no longer be used.
        doomed.insert(doomed.end(), it->second.children.begin(), it->second.children.end());
        if (it->second.result)
            doomed.push_back(it->second.result);
        // The document must not go on naming dead art as its isolated art, whether that was the
        // top art or something deep inside it.
        if (__HostDocumentModel* doc = document(it->second.document); doc && doc->isolatedArt == next)
            doc->isolatedArt = 0;
        // Read now because the art is gone when the hook is called below.
        const bool text = it->second.type == kHostTextFrameArt;
        arts.erase(it);
        if (text && textArtGone)
            textArtGone(next);
    }
}

uint64_t __HostDocumentModelState::copy(uint64_t id, std::vector<std::pair<uint64_t, uint64_t>>* pairs) {
    // Held by value, and the copy is looked up anew after each recursive call: the recursion adds
    // to `arts`, so no reference into it is kept across one.
    const __HostArt source = arts.at(id);
    uint64_t copyId = newHandleId();
    // Noted before the children, so a source comes ahead of what it holds: group 10 with paths 11
    // and 12 gives the pairs of 10, 11, 12 in that order.
    if (pairs)
        pairs->emplace_back(id, copyId);
    __HostArt& dup = arts[copyId];
    dup = source;
    // The assignment also brought the source's ties. Left in place, the copy would claim the
    // source's children and result, and a copied layer group would pass for the layer's own. The
    // caller attaches the finished copy.
    dup.parent = dup.owner = dup.result = dup.layer = 0;
    dup.children.clear();
    for (uint64_t child : source.children) {
        uint64_t c = copy(child, pairs);
        arts.at(c).parent = copyId;
        arts.at(copyId).children.push_back(c);
    }
    // The result hangs on `result` and `owner` instead of the child list, so it needs its own copy
    // and both links set again.
    if (source.result) {
        uint64_t r = copy(source.result, pairs);
        arts.at(r).owner = copyId;
        arts.at(copyId).result = r;
    }
    if (source.type == kHostTextFrameArt && textArtCopied)
        textArtCopied(id, copyId);
    return copyId;
}

// True only for art strictly below `ancestor`; art is not inside itself. Where there is no parent
// the walk goes on through the owner, so art in a plug-in group's result is inside that group.
// `ancestor` must not be 0, because the step up from a top-level group also yields 0 and would
// match.
bool __HostDocumentModelState::inside(uint64_t id, uint64_t ancestor) const {
    const __HostArt* a = art(id);
    while (a) {
        uint64_t up = a->parent ? a->parent : a->owner;
        if (up == ancestor)
            return true;
        a = art(up);
    }
    return false;
}

// The nearest layer wins, and the art itself is asked first, so a layer's group art answers its
// own layer. Art in a symbol's definition gets 0: its owner is a symbol, which is no art, and the
// walk ends there.
uint64_t __HostDocumentModelState::layerOf(uint64_t id) const {
    for (const __HostArt* a = art(id); a; a = art(a->parent ? a->parent : a->owner))
        if (a->layer)
            return a->layer;
    return 0;
}

HostErr __HostDocumentModelState::slotFor(uint64_t moving, int16_t type, uint64_t documentId, int16_t order,
                                          uint64_t relative, __HostSlot* slot) const {
    // Finds the place without changing the model; `slot` is written only on success. `moving` is 0
    // for art not yet made, and then no sibling is skipped.
    const __HostArt* rel = nullptr;
    if (relative) {
        rel = art(relative);
        if (!rel)
            return kHostDeadHandleErr;
        // Art placed beside or into itself or its own contents would close a loop in the tree, and
        // walks up or down would not end.
        if (rel->document != documentId || (moving && (relative == moving || inside(relative, moving))))
            return kHostBadParameterErr;
    }
    __HostSlot s;
    switch (order) {
    case kHostPlaceAbove:
    case kHostPlaceBelow: {
        // Top-level layer groups and art outside the tree have no siblings to stand beside.
        if (!rel || !rel->parent)
            return kHostBadParameterErr;
        s.container = rel->parent;
        const __HostArt& container = arts.at(s.container);
        auto at = std::find(container.children.begin(), container.children.end(), relative);
        // Children run front to back, so above means before `relative` and below means before its
        // next sibling. With [5, 6, 7], placing 7 below 5 gives `before` 6 and so [5, 7, 6].
        // Placing 6 below 5 skips 6 itself and gives `before` 7, which leaves the order as it was.
        s.before = order == kHostPlaceAbove ? relative : childFrom(container, at + 1, moving);
        break;
    }
    case kHostPlaceInsideOnTop:
    case kHostPlaceInsideOnBottom:
        if (!rel)
            return kHostBadParameterErr;
        if (!__isContainerType(rel->type))
            return kHostWrongArtTypeErr;
        s.container = relative;
        // On top means before the first child that is not moving. An empty container, or one that
        // holds only the moving art, yields 0, which is the back and the same place.
        s.before = order == kHostPlaceInsideOnTop ? childFrom(*rel, rel->children.begin(), moving) : 0;
        break;
    case kHostPlaceAboveAll:
    case kHostPlaceBelowAll: {
        uint64_t layerId = 0;
        if (rel) {
            layerId = layerOf(relative);
        } else if (const __HostDocumentModel* doc = document(documentId)) {
            // Without relative art the current layer is used, and if none is set, the first of the
            // document.
            layerId = doc->currentLayer ? doc->currentLayer : doc->layers.empty() ? 0 : doc->layers.front();
        }
        // Relative art outside any layer is the caller's mistake; with no relative art, it is the
        // document that has no layer to offer.
        if (!layerId)
            return rel ? kHostBadParameterErr : kHostNoCurrentLayerErr;
        s.container = layers.at(layerId).groupArt;
        const __HostArt& group = arts.at(s.container);
        s.before = order == kHostPlaceAboveAll ? childFrom(group, group.children.begin(), moving) : 0;
        break;
    }
    default:
        return kHostBadParameterErr;
    }
    // Checked once after the switch, since each order can lead into a compound path: placing a
    // group above one of its paths is refused just as placing it inside is.
    if (arts.at(s.container).type == kHostCompoundPathArt && type != kHostPathArt)
        return kHostWrongArtTypeErr;
    *slot = s;
    return kHostNoErr;
}

uint64_t __addArt(__HostDocumentModelState& m, uint64_t container, int16_t type) {
    const __HostArt* c = m.art(container);
    if (!c || !__isContainerType(c->type) || (c->type == kHostCompoundPathArt && type != kHostPathArt))
        return 0;
    // `c` is not used after this call, which adds to `arts`.
    uint64_t id = m.makeArt(c->document, type);
    m.attach(id, __HostSlot{container, 0});
    // The result is tied by `owner` and is not among the group's children, so walks over children
    // pass it by while walks upward still reach the group.
    if (type == kHostPluginGroupArt) {
        uint64_t result = m.makeArt(m.arts.at(id).document, kHostGroupArt);
        m.arts.at(result).owner = id;
        m.arts.at(id).result = result;
    }
    return id;
}

uint64_t __addSubpaths(__HostDocumentModelState& m, uint64_t container, const std::vector<Subpath>& subpaths) {
    if (subpaths.empty())
        return 0;
    // Three subpaths make four art objects: the compound path and a path for each. A single one
    // makes just the path, and `top` is then that path.
    uint64_t top = __addArt(m, container, subpaths.size() == 1 ? kHostPathArt : kHostCompoundPathArt);
    if (!top)
        return 0;
    for (const Subpath& sub : subpaths) {
        // This can't fail for several subpaths, as `top` is a live compound path and takes paths.
        uint64_t path = subpaths.size() == 1 ? top : __addArt(m, top, kHostPathArt);
        m.arts.at(path).segments = sub.segments;
        m.arts.at(path).closed = sub.closed;
    }
    return top;
}

// ---- building

HostArtHandle addGroup(Host& host, HostArtHandle container, bool clipped) {
    return addArt(host, container, kHostGroupArt, [&](__HostArt& a) { a.clipped = clipped; });
}

HostArtHandle addCompoundPath(Host& host, HostArtHandle container) {
    return addArt(host, container, kHostCompoundPathArt);
}

HostArtHandle addMesh(Host& host, HostArtHandle container) {
    return addArt(host, container, kHostMeshArt);
}

HostArtHandle addPath(Host& host, HostArtHandle container, const std::vector<HostPathSegment>& segments, bool closed) {
    return addArt(host, container, kHostPathArt, [&](__HostArt& a) {
        a.segments = segments;
        a.closed = closed;
    });
}

HostArtHandle addPathData(Host& host, HostArtHandle container, const std::string& data, std::string* warning) {
    // The warning is handed over even when art is made, and it replaces whatever the string held
    // before.
    PathDataResult read = readPathData(data);
    if (warning)
        *warning = read.warning;
    return handleRef<HostArtHandle>(__addSubpaths(model(host), handleId(container), read.subpaths));
}

HostArtHandle addRectArt(Host& host, HostArtHandle container, int16_t type, const HostRealRect& rect) {
    // Other types are refused because `rect` means something only for these three.
    if (type != kHostPlacedArt && type != kHostRasterArt && type != kHostTextFrameArt)
        return nullptr;
    return addArt(host, container, type, [&](__HostArt& a) { a.rect = rect; });
}

HostArtHandle addPluginGroup(Host& host, HostArtHandle container) {
    return addArt(host, container, kHostPluginGroupArt);
}

HostArtHandle addSymbolInstance(Host& host, HostArtHandle container, HostPatternHandle symbol,
                                const HostRealMatrix& matrix) {
    __HostDocumentModelState& m = model(host);
    auto s = m.symbols.find(handleId(symbol));
    const __HostArt* c = m.art(handleId(container));
    // Fill and brush patterns share the handle space with symbols, so a live handle is not enough
    // and the kind is checked. Symbol and container must also belong to one document.
    if (s == m.symbols.end() || s->second.kind != PatternKind::symbol || !c || c->document != s->second.document)
        return nullptr;
    return addArt(host, container, kHostSymbolInstanceArt, [&](__HostArt& a) {
        a.symbol = handleId(symbol);
        a.matrix = matrix;
    });
}

HostArtHandle addForeignArt(Host& host, HostArtHandle container, const std::string& xml) {
    return addArt(host, container, kHostForeignArt, [&](__HostArt& a) { a.xml = xml; });
}

namespace {

// The id the art's element says: the attribute the model keeps, else the one on the element that text or foreign art
// keeps as XML.
std::string elementId(const __HostArt& art) {
    // An `id` attribute settles it even when its value is empty; the XML is then not asked.
    for (const auto& [name, value] : art.attributes)
        if (name == "id")
            return value;
    if (art.xml.empty())
        return {};
    // Only the start tag is parsed: the element's content may be large, and its id is all that is asked.
    size_t end = 0;
    // A '>' inside a quoted value does not end the tag. In <text title="a>b" id="t"> the first one
    // is passed over because `quote` is set, and the scan stops at the last.
    for (char quote = 0; end < art.xml.size(); ++end) {
        const char c = art.xml[end];
        if (quote)
            quote = c == quote ? 0 : quote;
        else if (c == '"' || c == '\'')
            quote = c;
        else if (c == '>')
            break;
    }
    // No closing '>' was found, so there is no whole start tag to parse.
    if (end == art.xml.size())
        return {};
    std::string tag = art.xml.substr(0, end);
    // The cut tag is closed to make a complete document: <text id="t" becomes <text id="t"/>. One
    // that already ends in '/' gets only the '>'.
    if (tag.empty() || tag.back() != '/')
        tag += '/';
    tag += '>';
    pugi::xml_document start;
    if (!start.load_buffer(tag.data(), tag.size()))
        return {};
    // pugixml answers an empty string for a missing attribute, which callers take as no id.
    return start.document_element().attribute("id").value();
}

} // namespace

std::string __artKeptId(const __HostArt& art) {
    return art.givenId.empty() ? elementId(art) : art.givenId;
}

void __giveCopiesIds(__HostDocumentModelState& model, uint64_t document,
                     const std::vector<std::pair<uint64_t, uint64_t>>& pairs) {
    __HostDocumentModel* doc = model.document(document);
    if (!doc)
        return;
    for (const auto& [source, copy] : pairs) {
        __HostArt& art = model.arts.at(copy);
        // copy() brought along the id given to the source, if it had one. It must go even when the
        // element has no id and nothing replaces it.
        art.givenId.clear();
        // A copy of a copy numbers on from the element's own id, as copies of one element do.
        const std::string id = elementId(art);
        if (id.empty())
            continue;
        // The counter stays with the document, so a number is not handed out again after its copy
        // is deleted.
        size_t& next = doc->copyNumbers.try_emplace(id, 2).first->second;
        std::string fresh;
        // With "star" and a file that already has "star-2", the first copy tries 2, finds it taken
        // and gets "star-3"; the next copy starts at 4.
        do
            fresh = id + "-" + std::to_string(next++);
        while (doc->svgIds.count(fresh));
        art.givenId = std::move(fresh);
    }
}

std::map<std::string, std::vector<uint64_t>, std::less<>> __artIdsOf(const __HostDocumentModelState& model,
                                                                     const __HostDocumentModel& doc) {
    std::map<std::string, std::vector<uint64_t>, std::less<>> byId;
    std::vector<uint64_t> pending;
    // Top-level layers are enough to start from, because a sublayer's group art is a child of its
    // parent's group. Symbol definitions and plug-in groups' results are not visited, as only
    // children are followed.
    for (uint64_t layer : doc.layers)
        pending.push_back(model.layers.at(layer).groupArt);
    while (!pending.empty()) {
        const uint64_t id = pending.back();
        pending.pop_back();
        const __HostArt& art = model.arts.at(id);
        if (std::string kept = __artKeptId(art); !kept.empty())
            byId[kept].push_back(id);
        pending.insert(pending.end(), art.children.begin(), art.children.end());
    }
    // The walk takes the last child first, so its order says nothing of age; handle numbers do.
    for (auto& entry : byId)
        std::sort(entry.second.begin(), entry.second.end());
    return byId;
}

// ---- art

bool isLiveArt(const Host& host, HostArtHandle art) {
    return model(host).art(handleId(art)) != nullptr;
}

ArtInfo artInfo(const Host& host, HostArtHandle art) {
    // Dead art gives this default record. For live art it is a snapshot, which later changes to
    // the model don't reach.
    ArtInfo info;
    const __HostArt* a = model(host).art(handleId(art));
    if (!a)
        return info;
    info.document = handleRef<HostDocumentRef>(a->document);
    info.type = a->type;
    info.word = a->word;
    info.parent = handleRef<HostArtHandle>(a->parent);
    for (uint64_t child : a->children)
        info.children.push_back(handleRef<HostArtHandle>(child));
    info.style = handleRef<HostArtStyleHandle>(a->style);
    info.centerPointVisible = a->centerPointVisible;
    info.styled = a->styled;
    info.attributes = a->attributes;
    info.segments = a->segments;
    info.closed = a->closed;
    info.clipped = a->clipped;
    info.layer = handleRef<HostLayerHandle>(a->layer);
    info.rect = a->rect;
    info.result = handleRef<HostArtHandle>(a->result);
    info.symbol = handleRef<HostPatternHandle>(a->symbol);
    info.matrix = a->matrix;
    info.xml = a->xml;
    info.guide = a->guide;
    info.linkChanged = a->linkChanged;
    info.blendMode = a->blendMode;
    info.opacity = a->opacity;
    info.knockout = a->knockout;
    return info;
}

// Counts the art of all documents, with layers' group art, symbol definitions and plug-in groups'
// results: adding one plug-in group raises it by two.
size_t liveArtCount(const Host& host) {
    return model(host).arts.size();
}

// Type 0 lets the change through for art of any type, here and in the setters below that pass it.
bool setArtWord(Host& host, HostArtHandle art, int32_t word) {
    return changeArt(host, art, 0, [&](__HostArt& a) { a.word = word; });
}

bool setArtAttributes(Host& host, HostArtHandle art, const ArtAttributes& attributes) {
    return changeArt(host, art, 0, [&](__HostArt& a) { a.attributes = attributes; });
}

bool setArtStyled(Host& host, HostArtHandle art, bool styled) {
    return changeArt(host, art, 0, [&](__HostArt& a) { a.styled = styled; });
}

// Replaces the whole outline. Compound paths are refused, since their segments lie in the paths
// they hold.
bool setPathSegments(Host& host, HostArtHandle art, const std::vector<HostPathSegment>& segments, bool closed) {
    return changeArt(host, art, kHostPathArt, [&](__HostArt& a) {
        a.segments = segments;
        a.closed = closed;
    });
}

bool setGroupClipped(Host& host, HostArtHandle art, bool clipped) {
    return changeArt(host, art, kHostGroupArt, [&](__HostArt& a) { a.clipped = clipped; });
}

bool setPathGuide(Host& host, HostArtHandle art, bool guide) {
    return changeArt(host, art, kHostPathArt, [&](__HostArt& a) { a.guide = guide; });
}

bool setArtLinkChanged(Host& host, HostArtHandle art, bool changed) {
    return changeArt(host, art, 0, [&](__HostArt& a) { a.linkChanged = changed; });
}

bool setArtBlendMode(Host& host, HostArtHandle art, int32_t mode) {
    return changeArt(host, art, 0, [&](__HostArt& a) { a.blendMode = mode; });
}

bool setArtOpacity(Host& host, HostArtHandle art, float opacity) {
    return changeArt(host, art, 0, [&](__HostArt& a) { a.opacity = opacity; });
}

bool setArtKnockout(Host& host, HostArtHandle art, int32_t knockout) {
    return changeArt(host, art, 0, [&](__HostArt& a) { a.knockout = knockout; });
}

float strokeWidth(const Host& host, HostArtHandle art) {
    // Dead art gives 0, which keeps it apart from live art without a stated width, whose answer is
    // 1.
    return model(host).art(handleId(art)) ? __strokeWidth(model(host), handleId(art)) : 0.0f;
}

// ---- layers

HostLayerHandle addSublayer(Host& host, HostLayerHandle parent) {
    __HostDocumentModelState& m = model(host);
    const __HostLayer* p = m.layer(handleId(parent));
    if (!p)
        return nullptr;
    // Taken out before makeLayer adds to the layers, so that `p` is not needed afterwards.
    uint64_t groupArt = p->groupArt;
    // The title counts every layer of the document, not just the parent's: with two layers present
    // the new one is "Layer 3".
    uint64_t id = m.makeLayer(p->document, m.layerCount(p->document) + 1);
    // Goes behind everything the parent layer holds. This link alone makes it a sublayer; the
    // document's list of layers is not touched.
    m.attach(m.layers.at(id).groupArt, __HostSlot{groupArt, 0});
    return handleRef<HostLayerHandle>(id);
}

LayerInfo layerInfo(const Host& host, HostLayerHandle layer) {
    LayerInfo info;
    const __HostDocumentModelState& m = model(host);
    auto it = m.layers.find(handleId(layer));
    if (it == m.layers.end())
        return info;
    const __HostLayer& l = it->second;
    info.document = handleRef<HostDocumentRef>(l.document);
    info.title = l.title;
    info.visible = l.visible;
    info.editable = l.editable;
    info.color = l.color;
    info.preview = l.preview;
    info.printed = l.printed;
    info.dimsPlacedImages = l.dimsPlacedImages;
    info.groupArt = handleRef<HostArtHandle>(l.groupArt);
    const __HostArt& group = m.arts.at(l.groupArt);
    // Asked of the group's parent, because the group itself would answer its own layer. A
    // top-level group has parent 0, which leads to no layer.
    info.parent = handleRef<HostLayerHandle>(m.layerOf(group.parent));
    // Only direct sublayers, front to back: children with a `layer` are layers' groups, the others
    // plain art.
    for (uint64_t child : group.children)
        if (uint64_t sub = m.arts.at(child).layer)
            info.sublayers.push_back(handleRef<HostLayerHandle>(sub));
    return info;
}

// As with the layer setters below, true means the layer is live, not that the value differed.
bool setLayerTitle(Host& host, HostLayerHandle layer, const std::u16string& title) {
    return changeLayer(host, layer, [&](__HostLayer& l) { l.title = title; });
}

bool setLayerVisible(Host& host, HostLayerHandle layer, bool visible) {
    return changeLayer(host, layer, [&](__HostLayer& l) { l.visible = visible; });
}

bool setLayerEditable(Host& host, HostLayerHandle layer, bool editable) {
    return changeLayer(host, layer, [&](__HostLayer& l) { l.editable = editable; });
}

bool setLayerColor(Host& host, HostLayerHandle layer, const HostRGBColor& color) {
    return changeLayer(host, layer, [&](__HostLayer& l) { l.color = color; });
}

bool setLayerPreview(Host& host, HostLayerHandle layer, bool preview) {
    return changeLayer(host, layer, [&](__HostLayer& l) { l.preview = preview; });
}

bool setLayerPrinted(Host& host, HostLayerHandle layer, bool printed) {
    return changeLayer(host, layer, [&](__HostLayer& l) { l.printed = printed; });
}

bool setLayerDimsPlacedImages(Host& host, HostLayerHandle layer, bool dimmed) {
    return changeLayer(host, layer, [&](__HostLayer& l) { l.dimsPlacedImages = dimmed; });
}

// ---- styles, symbols, isolation

HostArtStyleHandle defaultArtStyle(const Host& host, HostDocumentRef document) {
    const __HostDocumentModel* doc = model(host).document(handleId(document));
    return doc ? handleRef<HostArtStyleHandle>(doc->defaultStyle) : nullptr;
}

HostArtStyleHandle addArtStyle(Host& host, HostDocumentRef document) {
    __HostDocumentModelState& m = model(host);
    __HostDocumentModel* doc = m.document(handleId(document));
    if (!doc)
        return nullptr;
    uint64_t id = newHandleId();
    m.styles[id].document = handleId(document);
    // The style is listed in the document but given to no art; new art goes on taking the default
    // style.
    doc->styles.push_back(id);
    return handleRef<HostArtStyleHandle>(id);
}

HostPatternHandle addSymbol(Host& host, HostDocumentRef document) {
    __HostDocumentModelState& m = model(host);
    if (!m.document(handleId(document)))
        return nullptr;
    uint64_t id = newHandleId();
    uint64_t definition = m.makeArt(handleId(document), kHostGroupArt);
    // The definition has no parent, so it stands outside the layers. Its owner is the symbol's
    // number, which is where upward walks from inside it end.
    m.arts.at(definition).owner = id;
    __HostSymbol& symbol = m.symbols[id];
    symbol.document = handleId(document);
    symbol.definition = definition;
    m.document(handleId(document))->symbols.push_back(id);
    return handleRef<HostPatternHandle>(id);
}

HostArtHandle symbolDefinition(const Host& host, HostPatternHandle symbol) {
    auto it = model(host).symbols.find(handleId(symbol));
    return it == model(host).symbols.end() ? nullptr : handleRef<HostArtHandle>(it->second.definition);
}

std::vector<HostPatternHandle> symbols(const Host& host, HostDocumentRef document) {
    std::vector<HostPatternHandle> out;
    // The document's list can hold patterns of other kinds, so the kind is checked. Each number in
    // it must be live, since `at` throws for a missing one.
    if (const __HostDocumentModel* doc = model(host).document(handleId(document)))
        for (uint64_t id : doc->symbols)
            if (model(host).symbols.at(id).kind == PatternKind::symbol)
                out.push_back(handleRef<HostPatternHandle>(id));
    return out;
}

HostArtHandle isolatedArt(const Host& host, HostDocumentRef document) {
    const __HostDocumentModel* doc = model(host).document(handleId(document));
    // Null both for an unknown document and for one with nothing isolated.
    return doc ? handleRef<HostArtHandle>(doc->isolatedArt) : nullptr;
}

size_t liveMatchingBlocks(const Host& host) {
    return model(host).memoryBlocks.size();
}

void scriptMatchingAnswer(Host& host, const std::vector<HostArtHandle>& answer) {
    std::vector<uint64_t> ids;
    for (HostArtHandle art : answer)
        ids.push_back(handleId(art));
    // Replaces the answer set before. The handles are kept as numbers, with no check here that
    // their art is live.
    model(host).scriptedMatches = std::move(ids);
}

} // namespace hostsim
