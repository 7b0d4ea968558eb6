/*
 * Wraps a host pattern handle and a validity flag, and turns the operations on them into calls to
 * the host's suites. Symbol reuses the base's flag and handle but sends deletion, validation and
 * definition art to the symbol suite, while kind, name and tile bounds run unchanged on its
 * handle. The flag drops to false after a successful dispose or a failed validation, and nothing
 * here raises it again. A copy carries its own flag, so disposing of one object does not mark its
 * clones invalid.
 */
#include "vkcaipPattern.h"

#include "vkcaiUnicodeString.h"
#include "vkcaipArt.h"
#include "vkcaipDocumentScale.h"
#include "vkcaipSuites.h"
#include "vkcaipUtf8Bridge.h"
#include "vkcaip__HostText.h"

#include <cmath>
#include <limits>

namespace vkc::aip {

namespace {

void acquirePatternSuites() {
    acquireSuite(sAIPattern);
    acquireSuite(sAIEntry);
    acquireSuite(sAIArt);
    acquireSuite(sAIUnicodeString);
}

// Finite and within single precision, as the host stores it.
bool fitsHostReal(double value) {
    // Compared as doubles, before any narrowing: 1e39 is finite here but exceeds the largest
    // float, about 3.4e38, and is refused.
    return std::isfinite(value) && std::fabs(value) <= double(std::numeric_limits<float>::max());
}

constexpr int32_t kFillKind = 10;
constexpr int32_t kSymbolKind = 20;
constexpr int32_t kBrushKind = 30;

using MakeEntry = HostEntryRef (*HostAIEntrySuite::*)(HostPatternHandle);
using ReadBack = HostErr (*HostAIEntrySuite::*)(HostEntryRef, HostPatternHandle*);

struct ReadBackKind {
    ReadBack entry;
    int32_t kind;
};

// One block of the kind test: an entry made one way, read back the ways given in order; the first that accepts
// names the kind. Each read-back consumes a reference, so one is added before it; the block's own reference is
// given back at its end.
int32_t kindFromBlock(HostPatternHandle pattern, MakeEntry make, std::initializer_list<ReadBackKind> reads) {
    // A null entry ends the block with 0, and there is no reference to give back.
    HostEntryRef entry = (sAIEntry->*make)(pattern);
    if (!entry)
        return 0;
    int32_t kind = 0;
    for (const ReadBackKind& read : reads) {
        sAIEntry->addRef(entry);
        HostPatternHandle back = nullptr;
        // A read-back counts only when it reports no error and also yields a handle; otherwise the
        // next one in the list is tried.
        if ((sAIEntry->*read.entry)(entry, &back) == kHostNoErr && back) {
            kind = read.kind;
            // Leaves the loop rather than the function, so the block's own reference is still
            // released below.
            break;
        }
    }
    sAIEntry->release(entry);
    return kind;
}

// Shared ending of the calls that hand out art: the handle is wrapped only when the call succeeded
// and gave one, so callers get either an object they own or null.
Art* artOf(HostErr error, HostArtHandle art) {
    return error == kHostNoErr && art ? new Art(art) : nullptr;
}

} // namespace

Pattern::Pattern(HostPatternHandle pattern) : pattern_(pattern) {
    acquirePatternSuites();
}

Pattern::Pattern(const Pattern& other) : valid_(other.valid_), pattern_(other.pattern_) {
    acquirePatternSuites();
}

Pattern::~Pattern() = default;

HostPatternHandle Pattern::handle() const {
    return pattern_;
}

Pattern* Pattern::clone() const {
    return new Pattern(*this);
}

bool Pattern::dispose() {
    // The flag is tested first, so a second dispose answers false without another deletion. When
    // the host refuses, the flag stays true and the call can be repeated.
    if (!valid_ || !sAIPattern || sAIPattern->deletePattern(pattern_) != kHostNoErr)
        return false;
    valid_ = false;
    return true;
}

bool Pattern::isValid() {
    if (!valid_ || !sAIPattern)
        return false;
    // A negative answer sticks: later calls return at the test above without asking the host.
    valid_ = sAIPattern->validatePattern(pattern_) != 0;
    return valid_;
}

int32_t Pattern::kind() const {
    if (!valid_ || !sAIEntry)
        return 0;
    const auto E = [](ReadBack entry, int32_t kind) { return ReadBackKind{entry, kind}; };
    const ReadBackKind fill = E(&HostAIEntrySuite::toFillPattern, kFillKind);
    const ReadBackKind brush = E(&HostAIEntrySuite::toBrushPattern, kBrushKind);
    const ReadBackKind symbol = E(&HostAIEntrySuite::toSymbolPattern, kSymbolKind);
    // Each block tries the kind it was made as last, so that kind is named only when the other two
    // read-backs refuse. For example, if an entry made as a brush reads back as a symbol, the
    // answer is 20 and the later blocks do not run; 0 means that all three blocks found nothing.
    if (int32_t kind = kindFromBlock(pattern_, &HostAIEntrySuite::fromBrushPattern, {symbol, fill, brush}))
        return kind;
    if (int32_t kind = kindFromBlock(pattern_, &HostAIEntrySuite::fromSymbolPattern, {brush, fill, symbol}))
        return kind;
    return kindFromBlock(pattern_, &HostAIEntrySuite::fromFillPattern, {brush, symbol, fill});
}

Art* Pattern::art() const {
    if (!valid_ || !sAIPattern)
        return nullptr;
    HostArtHandle art = nullptr;
    const HostErr error = sAIPattern->getPattern(pattern_, &art);
    return artOf(error, art);
}

void Pattern::setArt(const Art* art) {
    if (valid_ && art && sAIPattern)
        sAIPattern->setPattern(pattern_, art->handle());
}

std::string Pattern::name() const {
    if (!valid_ || !sAIPattern)
        return std::string();
    HostUnicodeStringRef text = nullptr;
    if (sAIPattern->getPatternName(pattern_, &text) != kHostNoErr)
        return std::string();
    return __takeHostText(text);
}

void Pattern::setName(const std::string& name) {
    if (!valid_ || !sAIPattern)
        return;
    // Converted before the host call, so a throw leaves the old name in place; the local keeps the
    // string alive while the host reads its ref.
    const ai::UnicodeString text = utf8ToUnicodeString(name);
    sAIPattern->setPatternName(pattern_, text.ref());
}

ArtboardRect Pattern::tileBounds() const {
    HostRealRect host{};
    if (!valid_ || !sAIPattern || sAIPattern->getPatternTileBounds(pattern_, &host) != kHostNoErr)
        return ArtboardRect();
    return ArtboardRect(scaledByDocument(host));
}

// The base constructor runs first and acquires the pattern and entry suites, which the inherited
// name, kind and tile bounds still need.
Symbol::Symbol(HostPatternHandle symbol) : Pattern(symbol) {
    acquireSuite(sAISymbol);
}

Symbol::Symbol(const Symbol& other) : Pattern(other) {
    acquireSuite(sAISymbol);
}

// Copies as a Symbol, so calls through the returned base pointer still reach the symbol suite.
Pattern* Symbol::clone() const {
    return new Symbol(*this);
}

bool Symbol::dispose() {
    if (!valid_ || !sAISymbol || sAISymbol->deleteSymbol(handle()) != kHostNoErr)
        return false;
    valid_ = false;
    return true;
}

bool Symbol::isValid() {
    if (!valid_ || !sAISymbol)
        return false;
    valid_ = sAISymbol->validateSymbol(handle()) != 0;
    return valid_;
}

Art* Symbol::art() const {
    if (!valid_ || !sAISymbol)
        return nullptr;
    HostArtHandle art = nullptr;
    const HostErr error = sAISymbol->getSymbolPattern(handle(), &art);
    return artOf(error, art);
}

void Symbol::setArt(const Art* art) {
    if (valid_ && art && sAISymbol)
        sAISymbol->setSymbolPattern(handle(), art->handle(), 0);
}

Art* Symbol::placeInstance(const ArtboardPoint& point, int16_t order, const Art* relative) {
    if (!valid_ || !sAISymbol)
        return nullptr;
    const double scale = documentScale();
    // Artboard coordinates are divided by the document scale to reach the host's units: at a scale
    // of 10, (100, 50) becomes (10, 5). The range test follows the division because a small scale
    // can push a valid coordinate out of range.
    const ArtboardPoint scaled(point.x / scale, point.y / scale);
    // The host keeps single-precision points: a NaN, an infinity or a value beyond float range would reach its
    // matrix as NaN or infinity, where no later transform can mend it.
    if (!fitsHostReal(scaled.x) || !fitsHostReal(scaled.y))
        return nullptr;
    HostRealPoint at{};
    scaled.toHostRealPoint(at);
    HostArtHandle instance = nullptr;
    // Null or invalid relative art is sent as null and does not stop the placement; the order is
    // passed on unchanged.
    const HostErr error = sAISymbol->newInstance(
        handle(), at, order, relative && relative->valid() ? relative->handle() : nullptr, &instance);
    return artOf(error, instance);
}

} // namespace vkc::aip
