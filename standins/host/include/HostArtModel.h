// The art of the host's documents as tests (and the SVG reader) build, change and read it: art trees under the
// layers' group arts, sublayers, styles, symbols and isolation. Free functions over a Host, like HostDocumentModel.h;
// changes apply at once and send nothing. A handle the host does not know (or has disposed) changes nothing and
// answers false, null or an empty value.
//
// Coordinates are the host's (y up). Art types, attribute bits and orders: HostLayerSuites.h.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Host.h"

namespace hostsim {

using ArtAttributes = std::vector<std::pair<std::string, std::string>>;

// ---- building. Each builder puts the new art at the back of `container` (a group, compound path, mesh or a layer's
// group art) and answers null when the container is dead or holds no art of the kind (a compound path holds paths).
HostArtHandle addGroup(Host& host, HostArtHandle container, bool clipped = false);
HostArtHandle addCompoundPath(Host& host, HostArtHandle container);
HostArtHandle addMesh(Host& host, HostArtHandle container);
HostArtHandle addPath(Host& host, HostArtHandle container, const std::vector<HostPathSegment>& segments, bool closed);
// SVG path data (y down) read as the SVG reader reads it: one subpath gives a path, several a compound path. Null
// when nothing is left of it; *warning (when given) says what went wrong, empty when nothing did.
HostArtHandle addPathData(Host& host, HostArtHandle container, const std::string& data, std::string* warning = nullptr);
// Placed, raster or text-frame art covering `rect`.
HostArtHandle addRectArt(Host& host, HostArtHandle container, int16_t type, const HostRealRect& rect);
// A plug-in group with its result art: an empty group outside the tree, for the test to fill.
HostArtHandle addPluginGroup(Host& host, HostArtHandle container);
HostArtHandle addSymbolInstance(Host& host, HostArtHandle container, HostPatternHandle symbol,
                                const HostRealMatrix& matrix);
// Art the host keeps as the XML it came from.
HostArtHandle addForeignArt(Host& host, HostArtHandle container, const std::string& xml);

// ---- art
struct ArtInfo {
    HostDocumentRef document = nullptr;
    int16_t type = 0; // 0: dead
    int32_t word = 0;
    HostArtHandle parent = nullptr;
    std::vector<HostArtHandle> children; // the first frontmost
    HostArtStyleHandle style = nullptr;
    bool centerPointVisible = false;
    bool styled = false;
    ArtAttributes attributes;
    std::vector<HostPathSegment> segments;
    bool closed = false;
    bool clipped = false;
    HostLayerHandle layer = nullptr; // a layer's group art: that layer
    HostRealRect rect{};
    HostArtHandle result = nullptr;
    HostPatternHandle symbol = nullptr;
    HostRealMatrix matrix{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
    std::string xml;
    bool guide = false;
    bool linkChanged = false;
    int32_t blendMode = 0;
    float opacity = 1.0f;
    int32_t knockout = 0;
};
bool isLiveArt(const Host& host, HostArtHandle art);
ArtInfo artInfo(const Host& host, HostArtHandle art);
size_t liveArtCount(const Host& host);
bool setArtWord(Host& host, HostArtHandle art, int32_t word);
bool setArtAttributes(Host& host, HostArtHandle art, const ArtAttributes& attributes);
bool setArtStyled(Host& host, HostArtHandle art, bool styled);
// Paths only.
bool setPathSegments(Host& host, HostArtHandle art, const std::vector<HostPathSegment>& segments, bool closed);
// Groups only.
bool setGroupClipped(Host& host, HostArtHandle art, bool clipped);
// Paths only.
bool setPathGuide(Host& host, HostArtHandle art, bool guide);
// What the link update entry reads (and clears) next.
bool setArtLinkChanged(Host& host, HostArtHandle art, bool changed);
// Blending as the host holds it, unchecked: a test may store what the blend style entries would refuse.
bool setArtBlendMode(Host& host, HostArtHandle art, int32_t mode);
bool setArtOpacity(Host& host, HostArtHandle art, float opacity);
bool setArtKnockout(Host& host, HostArtHandle art, int32_t knockout);
// The stroke width the art inherits: its effective `stroke-width`, 1 when nobody says; 0 for dead art.
float strokeWidth(const Host& host, HostArtHandle art);

// ---- layers
// A new sublayer, the last of the parent's.
HostLayerHandle addSublayer(Host& host, HostLayerHandle parent);
// The colour a new layer gets.
constexpr HostRGBColor kDefaultLayerColor{20303, 32896, 65535};
struct LayerInfo {
    HostDocumentRef document = nullptr; // null: dead
    std::u16string title;
    bool visible = true;
    bool editable = true;
    HostRGBColor color = kDefaultLayerColor;
    bool preview = true;
    bool printed = true;
    bool dimsPlacedImages = false;
    HostArtHandle groupArt = nullptr;
    HostLayerHandle parent = nullptr;
    std::vector<HostLayerHandle> sublayers; // the first frontmost
};
LayerInfo layerInfo(const Host& host, HostLayerHandle layer);
bool setLayerTitle(Host& host, HostLayerHandle layer, const std::u16string& title);
bool setLayerVisible(Host& host, HostLayerHandle layer, bool visible);
bool setLayerEditable(Host& host, HostLayerHandle layer, bool editable);
bool setLayerColor(Host& host, HostLayerHandle layer, const HostRGBColor& color);
bool setLayerPreview(Host& host, HostLayerHandle layer, bool preview);
bool setLayerPrinted(Host& host, HostLayerHandle layer, bool printed);
bool setLayerDimsPlacedImages(Host& host, HostLayerHandle layer, bool dimmed);

// ---- styles, symbols, isolation of a document
HostArtStyleHandle defaultArtStyle(const Host& host, HostDocumentRef document);
HostArtStyleHandle addArtStyle(Host& host, HostDocumentRef document);
// A new symbol whose definition art is an empty group outside the layers.
HostPatternHandle addSymbol(Host& host, HostDocumentRef document);
HostArtHandle symbolDefinition(const Host& host, HostPatternHandle symbol);
std::vector<HostPatternHandle> symbols(const Host& host, HostDocumentRef document);
HostArtHandle isolatedArt(const Host& host, HostDocumentRef document);
// Blocks of handles from the matching entries not yet given back.
size_t liveMatchingBlocks(const Host& host);
// The next successful call of either matching entry answers exactly these handles, in this order (repeats and dead
// handles included), instead of walking the art.
void scriptMatchingAnswer(Host& host, const std::vector<HostArtHandle>& answer);

} // namespace hostsim
