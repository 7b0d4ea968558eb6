// What the host keeps of its documents' views, layers and artboards, and of annotators and their drawing. Every
// object is keyed by its handle's number; a handle missing from its map is dead.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "HostArtModel.h"
#include "HostArtModelState.h"
#include "HostDocumentModel.h"
#include "HostJournaled.h"

namespace hostsim {

struct __CssSheet;

struct __HostView {
    uint64_t document = 0;
    HostRealRect bounds = kDefaultViewBounds;
    float zoom = 1.0f;
    int32_t screenMode = 0;
};

// A layer's sublayers and parent are read from its group art's place in the tree.
struct __HostLayer {
    uint64_t document = 0;
    uint64_t groupArt = 0;
    std::u16string title;
    bool visible = true;
    bool editable = true;
    HostRGBColor color = kDefaultLayerColor;
    bool preview = true;
    bool printed = true;
    bool dimsPlacedImages = false;
    bool operator==(const __HostLayer&) const = default;
};

// One artboard with the number that names it for as long as it lives, whatever index it moves to.
struct __HostArtboard {
    uint64_t id = 0;
    ArtboardInfo info;
    // Bit for bit, as art is compared for undo.
    bool operator==(const __HostArtboard& o) const {
        return id == o.id && std::memcmp(&info.rect, &o.info.rect, sizeof(info.rect)) == 0 &&
               std::memcmp(&info.rulerOrigin, &o.info.rulerOrigin, sizeof(info.rulerOrigin)) == 0 &&
               info.name == o.info.name;
    }
};

// A properties object. One the artboard list filled is a live view of that artboard (`document` and `artboard`
// set): it reads and writes the artboard itself, and fails once the artboard is gone. Any other holds a copy.
struct __HostArtboardProps {
    ArtboardInfo copy;
    uint64_t document = 0;
    uint64_t artboard = 0;
};

struct __HostDocumentModel {
    std::vector<uint64_t> views;  // view 0 is current
    std::vector<uint64_t> layers; // top-level layers, index 0 topmost
    uint64_t currentLayer = 0;
    std::vector<__HostArtboard> artboards;
    int32_t activeArtboard = -1;
    uint64_t defaultStyle = 0;
    std::vector<uint64_t> styles; // the default one first
    std::vector<uint64_t> symbols;
    uint64_t isolatedArt = 0;
    // What an SVG file said that the model does not hold itself: the root's attributes and the root's children that
    // draw nothing, verbatim, both in order, each with the number of top-level layers the file had before it (so
    // that definitions stay where a renderer looks for them, before or after a duplicated id); the document type,
    // comments and processing instructions before the root, after it and at the end inside it, as kept XML.
    __HostAttributes svgRootAttributes;
    std::vector<std::pair<size_t, std::string>> svgKeptElements;
    std::string svgProlog;
    std::string svgEpilog;
    std::string svgAtEnd;
    // Whether the document came from a file: its root is then written as the file had it, whatever it declares.
    bool svgRead = false;
    // Each prefix the file declares anywhere, with the namespaces it binds it to ("" for a use without a declaration in
    // scope), so that the writer names its own attributes with prefixes that mean them everywhere; and every id the
    // file gives, with how many of the host's art came with it (a file may repeat one), so that a copy of art gets an
    // id nothing else has.
    std::map<std::string, std::set<std::string>, std::less<>> svgPrefixes;
    std::map<std::string, size_t, std::less<>> svgIds;
    // For each id copies were given ids after, the number the next copy's tries first: a copy's id is never given
    // again in the session, even once the copy is gone.
    std::map<std::string, size_t, std::less<>> copyNumbers;
    // The rules of the file's style sheets, from every `<style>` wherever it stands; null for none.
    std::shared_ptr<const __CssSheet> svgStyleSheet;

    // The index of the new artboard, last in the order; the first one becomes active.
    int32_t addArtboard(const ArtboardInfo& info);
    // Later artboards move down one; the active index follows its artboard, or falls to the one taking its place.
    bool removeArtboard(int32_t index);
    // The live artboard named `id`; null when it is gone.
    ArtboardInfo* artboardById(uint64_t id);
};

// What a step keeps of a document's own record, as it found it: the top-level layers and the current one, the
// artboards and the active one, the isolated art. Views and what a file said are no step's.
struct __HostDocumentKept {
    std::vector<uint64_t> layers;
    uint64_t currentLayer = 0;
    std::vector<__HostArtboard> artboards;
    int32_t activeArtboard = -1;
    uint64_t isolatedArt = 0;
    bool operator==(const __HostDocumentKept&) const = default;

    static __HostDocumentKept of(const __HostDocumentModel& doc);
    void putBack(__HostDocumentModel& doc) const;
};

// Each document's record as the step under way found it, kept at the step's first writing access to it.
using __HostDocumentJournal = std::map<uint64_t, __HostDocumentKept>;

// The documents' records. Reading is open to all; writing only through __HostDocumentModelState::document, which
// keeps the record for the step under way first, so that no write can bypass undo. A document's record comes and goes
// only with the document (__openDocumentModel, __closeDocumentModel).
class __HostDocuments {
public:
    using Map = std::map<uint64_t, __HostDocumentModel>;
    Map::const_iterator begin() const { return map_.begin(); }
    Map::const_iterator end() const { return map_.end(); }
    Map::const_iterator find(uint64_t id) const { return map_.find(id); }
    const __HostDocumentModel& at(uint64_t id) const { return map_.at(id); }
    size_t count(uint64_t id) const { return map_.count(id); }
    bool empty() const { return map_.empty(); }

private:
    friend struct __HostDocumentModelState;
    friend void __openDocumentModel(Host& host, uint64_t document);
    friend void __closeDocumentModel(Host& host, uint64_t document);
    Map map_;
};

struct __HostAnnotator {
    std::string name;
    bool active = true;
    int32_t options = 0;
    uint64_t owner = 0;
};

// A style parser: the items of the style it parsed last, each with a handle of its own that dies with the parser
// or the next parse.
struct __HostStyleParser {
    bool parsed = false;
    uint64_t style = 0;
    std::vector<uint64_t> paintFields;
    std::vector<uint64_t> preEffects;
    std::vector<uint64_t> postEffects;
    uint64_t blendField = 0;
    uint64_t focusFill = 0;
    uint64_t focusStroke = 0;
    std::array<bool, 4> queries{};
    bool parseable = false;
};

// Where art goes in the tree: into `container`, in front of `before` (0: at the back).
struct __HostSlot {
    uint64_t container = 0;
    uint64_t before = 0;
};

struct __HostDocumentModelState {
    __HostDocuments documents;
    std::map<uint64_t, __HostView> views;
    __Journaled<std::map<uint64_t, __HostLayer>> layers;
    __Journaled<std::unordered_map<uint64_t, __HostArt>> arts;
    // Where the step under way keeps the records of the documents it changes as it found them; null outside a step's
    // changes.
    __HostDocumentJournal* keptDocument = nullptr;
    const uint8_t* keeping = &__kKeepNothing;
    std::map<uint64_t, __HostArtStyle> styles;
    std::map<uint64_t, __HostSymbol> symbols;
    // Blocks of handles the matching entry handed out and nobody has given back.
    std::map<const void*, std::unique_ptr<HostArtHandle[]>> memoryBlocks;
    // The next answer of a matching entry, when a test has scripted one.
    std::optional<std::vector<uint64_t>> scriptedMatches;
    std::map<uint64_t, uint64_t> artboardLists;            // list -> document
    std::map<uint64_t, __HostArtboardProps> artboardProps; // properties objects
    std::map<uint64_t, __HostAnnotator> annotators;
    std::vector<uint64_t> drawers;                          // drawers of the draws under way, innermost last
    std::map<uint64_t, HostDocumentViewHandle> drawerViews; // the view each drawer under way draws over
    std::vector<Invalidation> invalidations;
    std::vector<DrawerCall> drawerLog;
    // Style parsers and the snapshot each took (HostArtStyleSuites.cpp).
    std::map<uint64_t, __HostStyleParser> styleParsers;
    // The text engine follows text-frame art: made, copied (source, copy) and gone.
    std::function<void(uint64_t)> textArtMade;
    std::function<void(uint64_t, uint64_t)> textArtCopied;
    std::function<void(uint64_t)> textArtGone;

    // The one writing access to a document's record: the step under way keeps it first.
    __HostDocumentModel* document(uint64_t id);
    const __HostDocumentModel* document(uint64_t id) const;
    __HostView* view(HostDocumentViewHandle handle);
    // What a properties object reads and writes: its copy, or the artboard it views (null when that is gone).
    ArtboardInfo* artboardOf(__HostArtboardProps& props);

    // ---- art (HostArtModel.cpp)
    __HostArt* art(uint64_t id);
    const __HostArt* art(uint64_t id) const;
    __HostLayer* layer(uint64_t id);
    // New art of the document outside the tree, with the document's default style.
    uint64_t makeArt(uint64_t document, int16_t type);
    // A new layer (and its group art) of the document, outside every order; `count` titles it "Layer count".
    uint64_t makeLayer(uint64_t document, size_t count);
    size_t layerCount(uint64_t document) const;
    void attach(uint64_t art, const __HostSlot& slot);
    void detach(uint64_t art);
    // The art, everything inside it and its plug-in group result die; an isolation of any of them ends.
    void destroy(uint64_t art);
    // A deep copy with new handles, outside the tree; each art copied and its copy go to `pairs` when given.
    uint64_t copy(uint64_t art, std::vector<std::pair<uint64_t, uint64_t>>* pairs = nullptr);
    // Whether `art` lies inside `ancestor` (not the same art).
    bool inside(uint64_t art, uint64_t ancestor) const;
    // The innermost layer holding the art (a result through its plug-in group), 0 for none.
    uint64_t layerOf(uint64_t art) const;
    // The slot of an order and relative art for `art` (0: new art of `document`) as reorder and duplicate place it.
    HostErr slotFor(uint64_t art, int16_t type, uint64_t document, int16_t order, uint64_t relative,
                    __HostSlot* slot) const;
};

// The host's hooks around opening and closing a document: the default view and layer come and go with it.
void __openDocumentModel(Host& host, uint64_t document);
void __closeDocumentModel(Host& host, uint64_t document);

// The suites over this state, one installer per source file; installDocumentModelSuites calls them all.
void installDocumentModelSuites(Host& host);
void installDocumentViewSuite(Host& host);
void installLayerSuites(Host& host);
void installArtSuite(Host& host);
// Styles, symbols, groups, plug-in group results, expansion, isolation, matching and its memory blocks.
void installArtSuites(Host& host);
// Art styles' names, kinds and flags, and the style parsers.
void installArtStyleSuites(Host& host);
// "AI Gradient Suite", "AI Pattern Suite", the symbol suite's symbol entries and the entry suite's pattern
// conversions (HostPatternSuites.cpp).
void installPatternSuites(Host& host);
void installArtboardSuite(Host& host);
// Paths, path styles, transforms and blending of art.
void installPathSuites(Host& host);
void installAnnotatorSuites(Host& host);

} // namespace hostsim
