// The test API of the host's gradients and patterns (HostPatterns.h).
#include "HostPatterns.h"

#include <algorithm>

#include "HostArtModel.h"
#include "HostState.h"

namespace hostsim {

namespace {

bool documentOpen(const __HostState& s, uint64_t document) {
    return std::find(s.app.documents.begin(), s.app.documents.end(), document) != s.app.documents.end();
}

// Applies the same test as the gradient suite, so the test API and a plug-in agree on which
// gradients exist: one whose document is no longer open is gone for both.
const __HostGradient* liveGradient(const __HostState& s, HostGradientHandle gradient) {
    auto it = s.colors.documentGradients.find(handleId(gradient));
    if (it == s.colors.documentGradients.end() || !documentOpen(s, it->second.document))
        return nullptr;
    return &it->second;
}

// For callers about to change the pattern. The undo call must come before the change, as its name
// and the note below say, and it runs even when the handle turns out to be unknown. Reading
// functions such as patternInfo search the map themselves so that looking does not touch the undo
// state.
__HostSymbol* livePattern(Host& host, HostPatternHandle pattern) {
    // A pattern's definition is art of its document: a change joins the undo step under way.
    __beforeDocumentChange(host.state());
    auto& symbols = host.state().model.symbols;
    auto it = symbols.find(handleId(pattern));
    return it == symbols.end() ? nullptr : &it->second;
}

} // namespace

// Returns a null handle when the document is not open. The type and stops are stored without
// checks, so a test can set up gradients the suite entries would not produce, such as one with no
// stops, which getGradientColorAt then refuses.
HostGradientHandle addGradient(Host& host, HostDocumentRef document, const std::u16string& name, int16_t type,
                               const std::vector<HostGradientStop>& stops) {
    __HostState& s = host.state();
    if (!documentOpen(s, handleId(document)))
        return nullptr;
    const uint64_t id = newHandleId();
    s.colors.documentGradients[id] = __HostGradient{handleId(document), name, type, stops};
    return handleRef<HostGradientHandle>(id);
}

std::optional<GradientInfo> gradientInfo(const Host& host, HostGradientHandle gradient) {
    const __HostGradient* g = liveGradient(host.state(), gradient);
    if (!g)
        return std::nullopt;
    return GradientInfo{handleRef<HostDocumentRef>(g->document), g->name, g->type, g->stops};
}

bool removeGradient(Host& host, HostGradientHandle gradient) {
    if (!liveGradient(host.state(), gradient))
        return false;
    host.state().colors.documentGradients.erase(handleId(gradient));
    return true;
}

HostGradientStop rgbStop(float midPoint, float rampPoint, float red, float green, float blue, float opacity) {
    HostGradientStop stop{};
    stop.midPoint = midPoint;
    stop.rampPoint = rampPoint;
    stop.color.kind = kHostThreeColor;
    stop.color.rgb = HostThreeColor{red, green, blue};
    stop.opacity = opacity;
    return stop;
}

// A pattern starts out as a symbol from addSymbol, which gives it its record, and is then turned
// into the wanted kind. If no record is found for the new handle, the handle is returned as it
// came.
HostPatternHandle addPattern(Host& host, HostDocumentRef document, PatternKind kind, const std::u16string& name,
                             const HostRealRect& tile) {
    HostPatternHandle pattern = addSymbol(host, document);
    if (__HostSymbol* p = livePattern(host, pattern)) {
        p->kind = kind;
        p->name = name;
        p->tile = tile;
    }
    return pattern;
}

std::optional<PatternInfo> patternInfo(const Host& host, HostPatternHandle pattern) {
    const auto& symbols = host.state().model.symbols;
    auto it = symbols.find(handleId(pattern));
    if (it == symbols.end())
        return std::nullopt;
    const __HostSymbol& p = it->second;
    return PatternInfo{handleRef<HostDocumentRef>(p.document), p.kind, p.name,
                       handleRef<HostArtHandle>(p.definition), p.tile, p.editing};
}

bool setPatternName(Host& host, HostPatternHandle pattern, const std::u16string& name) {
    __HostSymbol* p = livePattern(host, pattern);
    if (p)
        p->name = name;
    return p != nullptr;
}

// Unlike the suite's deletePattern, this does not look for instances, so a symbol goes even while
// art still refers to it. The map entry is erased last because p points into it.
bool removePattern(Host& host, HostPatternHandle pattern) {
    __HostSymbol* p = livePattern(host, pattern);
    if (!p)
        return false;
    __HostDocumentModelState& m = host.state().model;
    m.destroy(p->definition);
    if (__HostDocumentModel* doc = m.document(p->document))
        std::erase(doc->symbols, handleId(pattern));
    m.symbols.erase(handleId(pattern));
    return true;
}

// Counts the instances in the model now, not those held by undo steps. The count can thus be 0
// while deleteSymbol still refuses, because an undo could bring an instance back.
size_t instanceCount(const Host& host, HostPatternHandle symbol) {
    const auto& arts = host.state().model.arts;
    return size_t(std::count_if(arts.begin(), arts.end(), [&](const auto& art) {
        return art.second.type == kHostSymbolInstanceArt && art.second.symbol == handleId(symbol);
    }));
}

} // namespace hostsim
