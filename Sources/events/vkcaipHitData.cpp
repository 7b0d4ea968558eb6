#include "vkcaipHitData.h"

#include "HostArtSuites.h"
#include "HostLayerSuites.h"
#include "vkcaipArt.h"
#include "vkcaipArtboardRect.h"
#include "vkcaipBezier.h"
#include "vkcaipCurrentDocument.h"
#include "vkcaipDocumentView.h"
#include "vkcaipIllustrator.h"
#include "vkcaipLayer.h"
#include "vkcaipPath.h"
#include "vkcaipSuites.h"
#include "vkcaipTextArt.h"
#include "vkcaip__TextBridge.h"
#include "vkcutilsVector.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace vkc::aip {

namespace {

// Where a best candidate starts, so the first one always wins.
constexpr double kFar = 3.4028234663852886e38;
// The parameter the derived answers give an end anchor of an open path.
constexpr double kFirstAnchorParameter = 9.999999999999999e-05;
constexpr double kLastAnchorParameter = 0.9999;
// The curve search narrows until a piece is this many tolerances long, then scans it in these steps.
constexpr double kScanLengthInTolerances = 4.0;
constexpr double kNarrowestInterval = 1e-6;
constexpr double kScanStep = 9.999999999999999e-06;
constexpr double kZeroExtent = 1e-6;
// The second test, over a text frame's glyph outlines.
constexpr int32_t kEverythingButGuides = -65537;
constexpr double kGlyphTolerance = 2.0;
constexpr int32_t kExpandOutlines = 2;

bool isContainer(int16_t type) {
    return type == kHostGroupArt || type == kHostCompoundPathArt || type == kHostMeshArt;
}

// The same test on every art from `first` on over its following siblings; the first hit ends the walk.
template <class Test> bool anyFrom(Art* first, Test&& test) {
    std::unique_ptr<Art> at(first);
    while (at) {
        if (test(*at))
            return true;
        at.reset(at->nextSibling());
    }
    return false;
}

// Whether a compound path paints the point: its subpaths together, under the even-odd rule that a single path's
// containment uses, so a point in a hole lies outside however many subpaths surround it.
bool compoundContains(const Art& compound, const ArtboardPoint& point) {
    bool inside = false;
    std::unique_ptr<Art> at(compound.firstChild());
    for (; at; at.reset(at->nextSibling()))
        if (at->artType() == kHostPathArt && at->path()->contains(point))
            inside = !inside;
    return inside;
}

// The mask test of the clip test.
bool testArt(const Art* art, const ArtboardPoint& point, double tolerance) {
    if (!art)
        return false;
    switch (art->artType()) {
    case kHostPathArt:
        return art->path()->contains(point);
    case kHostCompoundPathArt:
        return compoundContains(*art, point);
    case kHostTextFrameArt:
        return art->visibleBounds().inset(-tolerance, -tolerance).contains(point);
    default:
        return true;
    }
}

// Whether `mask` clips `clipGroup` and is tested alone: the nearest clip group above it is that one (a nested clip
// group's mask clips only that group's content), and it is no part of a compound path that is a clip mask itself
// (tested through that compound path).
bool masksAlone(const Art& mask, const Art& clipGroup) {
    const bool path = mask.artType() == kHostPathArt;
    std::unique_ptr<Art> up(mask.parent());
    while (up && !up->isLayerGroup() && !up->isClipGroup()) {
        if (path && up->artType() == kHostCompoundPathArt && up->hasAttribute(kHostArtIsClipMask))
            return false;
        up.reset(up->parent());
    }
    return up && up->equals(&clipGroup);
}

// Passes when the point lies within every mask of the clip group.
bool withinMasks(const Art& clipGroup, const ArtboardPoint& point, double tolerance) {
    const HostMatchingSpec specs[] = {{kHostPathArt, kHostArtIsClipMask, kHostArtIsClipMask},
                                      {kHostCompoundPathArt, kHostArtIsClipMask, kHostArtIsClipMask},
                                      {kHostTextFrameArt, kHostArtIsClipMask, kHostArtIsClipMask}};
    std::unique_ptr<utils::Vector<Art*>> masks(clipGroup.matchingArt(specs, 3));
    bool passes = true;
    if (masks) {
        for (Art* mask : *masks) {
            if (passes && mask && masksAlone(*mask, clipGroup))
                passes = testArt(mask, point, tolerance);
            delete mask;
        }
        masks->clear();
    }
    return passes;
}

// Passes when the point lies within the masks of every clip group the art lies in, up to its layer.
bool clipTest(const Art& art, const ArtboardPoint& point, double tolerance) {
    std::unique_ptr<Art> up(art.parent());
    for (; up && !up->isLayerGroup(); up.reset(up->parent()))
        if (up->isClipGroup() && !withinMasks(*up, point, tolerance))
            return false;
    return true;
}

// Whether a character draws a glyph when text becomes outlines.
bool drawsGlyph(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == U' ')
        return false;
    return !((c >= 0x2000 && c <= 0x200D) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x2060 ||
             c == 0x3000);
}

// The code points of UTF-8 text; a malformed byte counts as one character.
std::u32string codePoints(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        if (i + size_t(extra) >= text.size() + (extra ? 0 : 1)) {
            out.push_back(lead);
            ++i;
            continue;
        }
        char32_t c = extra ? lead & (0x3F >> extra) : lead;
        for (int k = 1; k <= extra; ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + size_t(k)]) & 0x3F);
        out.push_back(c);
        i += size_t(extra) + 1;
    }
    return out;
}

struct Candidate {
    bool found = false;
    ArtboardPoint at{kFar, kFar};
    int16_t index = 0;
    double parameter = 0.0;
};

// The nearest point of a curve within the tolerance, if any, by the narrowing search and its scan.
Candidate curveHit(const Bezier& curve, const ArtboardPoint& point, double tolerance, const ArtboardRect& square) {
    Candidate best;
    if (!curve.isCurved()) {
        // Straight: the foot of the perpendicular, kept on the chord.
        const ArtboardPoint a = curve.startPoint(), b = curve.endPoint();
        ArtboardPoint foot;
        const ArtboardPoint across = point.offsetPolar(10.0, curve.normalAngleAt(0.5));
        if (!lineIntersection(a, b, point, across, foot))
            return best;
        const double chord = a.distanceTo(b);
        const ArtboardPoint direction = (b - a) / chord;
        const double along = std::clamp((foot - a).dot(direction), 0.0, chord);
        const ArtboardPoint onChord = a + direction * along;
        if (onChord.distanceTo(point) <= tolerance) {
            best.found = true;
            best.at = onChord;
            best.parameter = curve.tAtLength(along);
        }
        return best;
    }
    const double shortEnough = kScanLengthInTolerances * tolerance;
    double t0 = 0.0, t1 = 1.0, tm = 0.5;
    double length = curve.length();
    while (length > shortEnough && t1 - t0 > kNarrowestInterval) {
        std::unique_ptr<Bezier> left(curve.subCurve(t0, tm)), right(curve.subCurve(tm, t1));
        const double leftLength = left->length(), rightLength = right->length();
        length = leftLength + rightLength;
        if (length <= shortEnough)
            break;
        auto overlap = [&](const Bezier& piece, ArtboardRect& out) {
            ArtboardRect box = piece.bounds();
            if (std::fabs(box.size.width) <= kZeroExtent)
                box.size.width = kZeroExtent;
            if (std::fabs(box.size.height) <= kZeroExtent)
                box.size.height = kZeroExtent;
            return box.intersection(square, out);
        };
        ArtboardRect leftPart, rightPart;
        const bool leftMeets = overlap(*left, leftPart), rightMeets = overlap(*right, rightPart);
        if (!leftMeets && !rightMeets)
            return best;
        const bool keepLeft = leftMeets && (!rightMeets || leftPart.area() > rightPart.area());
        if (keepLeft) {
            t1 = tm;
            length = leftLength;
        } else {
            t0 = tm;
            length = rightLength;
        }
        tm = (t0 + t1) / 2.0;
    }
    if (length > shortEnough)
        return best;
    double nearest = kFar;
    enum class Sample { nearer, within, beyond };
    // Takes the point at t when it is the nearest so far.
    auto sample = [&](double t) {
        const ArtboardPoint at = curve.pointAt(t);
        const double distance = at.distanceTo(point);
        if (distance > tolerance)
            return Sample::beyond;
        if (distance >= nearest)
            return Sample::within;
        nearest = distance;
        best.found = true;
        best.at = at;
        best.parameter = t;
        return Sample::nearer;
    };
    auto tAt = [&](int64_t step) { return t0 + double(step) * kScanStep; };
    int64_t step = 0, bestStep = -1;
    bool ranOut = true;
    for (; tAt(step) < t1; ++step) {
        const Sample s = sample(tAt(step));
        if (s == Sample::nearer) {
            bestStep = step;
        } else if (s == Sample::within) {
            ranOut = false;
            break;
        }
    }
    // The narrowing may have left the nearest point just outside the kept piece: a best at an end of the scan goes
    // on past that end while it keeps getting nearer.
    if (bestStep == 0)
        for (int64_t back = -1; tAt(back) >= 0.0 && sample(tAt(back)) == Sample::nearer; --back) {
        }
    if (ranOut && bestStep >= 0 && bestStep == step - 1)
        for (int64_t on = step; tAt(on) <= 1.0 && sample(tAt(on)) == Sample::nearer; ++on) {
        }
    return best;
}

} // namespace

HitData::HitData() = default;

HitData::HitData(const Art* art, const ArtboardPoint& point, int32_t requestFlags, double tolerance, bool inViewUnits)
    : requestFlags_(requestFlags), point_(point), testPoint_(point) {
    Illustrator* app = Illustrator::instance();
    CurrentDocument* document = app ? app->currentDocument() : nullptr;
    if (!document)
        return;
    tolerance = std::fabs(tolerance);
    if (inViewUnits) {
        // Without a view, or with a zoom that cannot scale, the tolerance stays as given.
        DocumentView* view = document->currentView();
        const double zoom = view ? view->zoom() : 1.0;
        if (std::isfinite(zoom) && zoom > 0.0)
            tolerance /= zoom;
    }
    if (art) {
        hitTest(art, requestFlags, tolerance, false);
        return;
    }
    const int32_t layers = document->layerCount();
    for (int32_t i = 0; i < layers; ++i) {
        std::unique_ptr<Layer> layer(document->layerAt(uint32_t(i)));
        if (layer && hitTest(layer->groupArt(), requestFlags, tolerance, false))
            return;
    }
}

HitData::HitData(const HitData& other)
    : requestFlags_(other.requestFlags_), hit_(other.hit_), kind_(other.kind_), point_(other.point_),
      testPoint_(other.testPoint_), art_(other.art_ ? other.art_->clone() : nullptr),
      segmentIndex_(other.segmentIndex_), curveIndex_(other.curveIndex_), parameter_(other.parameter_),
      bezier_(other.bezier_ ? std::make_unique<Bezier>(*other.bezier_) : nullptr) {
    if (other.textRange_)
        if (const __TextBridge* bridge = __textBridge())
            textRange_ = bridge->retain(other.textRange_);
}

HitData::~HitData() {
    if (textRange_)
        if (const __TextBridge* bridge = __textBridge())
            bridge->release(textRange_);
}

HitData* HitData::clone() const {
    return new HitData(*this);
}

bool HitData::hitTest(const Art* art, int32_t flags, double tolerance, bool clip) {
    if (!art || art->hasAttribute(kHostArtLocked) || art->hasAttribute(kHostArtHidden))
        return false;
    const int16_t type = art->artType();
    if (type == kHostGroupArt) {
        // A layer's (or sublayer's) group art shows none of its layer's flags: the layer is asked.
        std::unique_ptr<Layer> layer(art->ownLayer());
        if (layer && (!layer->isVisible() || !layer->isEditable()))
            return false;
    }
    if (!art->visibleBounds().inset(-tolerance, -tolerance).contains(testPoint_))
        return false;
    if (!clip)
        clip = art->isClipGroup();
    if (isContainer(type))
        return anyFrom(art->firstChild(), [&](const Art& child) { return hitTest(&child, flags, tolerance, clip); });
    switch (type) {
    case kHostPluginGroupArt: {
        HostArtHandle result = nullptr;
        if (!sAIPluginGroup || sAIPluginGroup->getPluginArtResultArt(art->handle(), &result) != kHostNoErr || !result)
            return false;
        return anyFrom(new Art(result), [&](const Art& each) { return hitTest(&each, flags, tolerance, clip); });
    }
    case kHostPathArt:
        return pathTest(*art, flags, tolerance, clip);
    case kHostPlacedArt:
    case kHostRasterArt:
    case kHostTextFrameArt:
    case kHostSymbolInstanceArt:
        if (clip && !clipTest(*art, testPoint_, tolerance))
            return false;
        record(*art, kHitKindFill, testPoint_, 0, 0, 0.0);
        return true;
    default:
        return false;
    }
}

bool HitData::pathTest(const Art& art, int32_t flags, double tolerance, bool clip) {
    const Path* path = art.path();
    if (path->isGuide() && !(flags & kHitGuides))
        return false;
    const ArtboardPoint& p = testPoint_;
    Candidate anchor, in, out, curve;
    // A candidate within the tolerance that is nearer than the best so far; ties keep the earlier.
    auto consider = [&](Candidate& best, const ArtboardPoint& at, int16_t index) {
        const double distance = at.distanceTo(p);
        if (distance < tolerance && distance < best.at.distanceTo(p)) {
            best.found = true;
            best.at = at;
            best.index = index;
        }
    };
    if (flags & (kHitAnchors | kHitInHandles | kHitOutHandles)) {
        const int16_t count = path->segmentCount();
        for (int16_t i = 0; i < count; ++i) {
            PathSegPoint point;
            path->segments(i, 1, &point);
            if (flags & kHitAnchors)
                consider(anchor, point.anchor, i);
            // A handle lying on its anchor is no handle to grab.
            if ((flags & kHitInHandles) && point.in.distanceTo(point.anchor) >= tolerance)
                consider(in, point.in, i);
            if ((flags & kHitOutHandles) && point.out.distanceTo(point.anchor) >= tolerance)
                consider(out, point.out, i);
        }
    }
    if (!anchor.found && (flags & kHitCurves)) {
        const ArtboardRect square =
            ArtboardRect::fromEdges(p.x - tolerance, p.y - tolerance, p.x + tolerance, p.y + tolerance);
        const int16_t count = path->curveCount();
        for (int16_t i = 0; i < count && !curve.found; ++i) {
            std::unique_ptr<Bezier> piece(path->bezierAt(i));
            if (!piece || !piece->bounds().overlaps(square))
                continue;
            curve = curveHit(*piece, p, tolerance, square);
            curve.index = i;
        }
    }
    bool fill = false;
    if (flags & kHitFills) {
        HostPathStyle style{};
        path->pathStyle(&style);
        // A subpath of a compound path is filled where the whole compound path is painted.
        std::unique_ptr<Art> parent(art.parent());
        const bool inCompound = parent && parent->artType() == kHostCompoundPathArt;
        fill = style.fillPaint && (inCompound ? compoundContains(*parent, p) : path->contains(p));
    }

    int32_t kind = 0;
    const Candidate* chosen = nullptr;
    ArtboardPoint at(kFar, kFar);
    for (auto [candidate, candidateKind] : {std::pair{&out, kHitKindOutHandle}, std::pair{&in, kHitKindInHandle},
                                            std::pair{&anchor, kHitKindAnchor}, std::pair{&curve, kHitKindCurve}}) {
        if (candidate->found && at.distanceTo(p) > candidate->at.distanceTo(p)) {
            kind = candidateKind;
            chosen = candidate;
            at = candidate->at;
        }
    }
    if (!chosen && !fill)
        return false;
    if (clip && !clipTest(art, p, tolerance))
        return false;
    if (!chosen)
        record(art, kHitKindFill, p, 0, 0, 0.0);
    else if (kind == kHitKindCurve)
        record(art, kind, chosen->at, 0, chosen->index, chosen->parameter);
    else
        record(art, kind, chosen->at, chosen->index, 0, 0.0);
    return true;
}

void HitData::record(const Art& art, int32_t kind, const ArtboardPoint& at, int16_t segment, int16_t curve,
                     double parameter) {
    hit_ = true;
    kind_ = kind;
    point_ = at;
    art_.reset(art.clone());
    segmentIndex_ = segment;
    curveIndex_ = curve;
    parameter_ = parameter;
}

int32_t HitData::requestFlags() const {
    return requestFlags_;
}

bool HitData::isHit() const {
    return hit_ && art_;
}

int32_t HitData::hitKind() const {
    return kind_;
}

const Art* HitData::art() const {
    return art_.get();
}

namespace {
bool isPointKind(int32_t kind) {
    return kind == kHitKindAnchor || kind == kHitKindInHandle || kind == kHitKindOutHandle;
}
} // namespace

int16_t HitData::segmentIndex() const {
    if (!isHit())
        return -1;
    if (isPointKind(kind_))
        return int16_t(uint16_t(segmentIndex_));
    return kind_ == kHitKindCurve ? curveIndex_ : -1;
}

int16_t HitData::curveIndex() const {
    if (!isHit())
        return -1;
    if (isPointKind(kind_)) {
        const Path* path = art_->path();
        if (path->closed())
            return segmentIndex_;
        // The last anchor of an open path belongs to the last curve.
        return segmentIndex_ < path->segmentCount() - 1 ? segmentIndex_ : int16_t(segmentIndex_ - 1);
    }
    return kind_ == kHitKindCurve ? curveIndex_ : -1;
}

double HitData::parameter() const {
    if (!isHit())
        return 0.0;
    if (isPointKind(kind_)) {
        const Path* path = art_->path();
        if (path->closed())
            return 0.0;
        if (segmentIndex_ == 0)
            return kFirstAnchorParameter;
        return segmentIndex_ == path->segmentCount() - 1 ? kLastAnchorParameter : 0.0;
    }
    return kind_ == kHitKindCurve ? parameter_ : 0.0;
}

ArtboardPoint HitData::point() const {
    return point_;
}

Bezier* HitData::bezier() {
    bezier_.reset();
    // A closed path's curve -1 is its closing curve, which no hit names.
    const int16_t curve = isHit() ? curveIndex() : -1;
    if (curve < 0)
        return nullptr;
    bezier_.reset(art_->path()->bezierAt(curve));
    return bezier_.get();
}

bool HitData::pointIfHit(ArtboardPoint& out) const {
    if (!isHit())
        return false;
    out = point_;
    return true;
}

bool HitData::pointIfKind(int32_t kind, ArtboardPoint& out) const {
    return kind == hitKind() && pointIfHit(out);
}

int32_t HitData::glyphIndex(const Art& outlines) const {
    HitData second(&outlines, point_, kEverythingButGuides, kGlyphTolerance, true);
    int32_t index = -1;
    double nearest = std::numeric_limits<double>::infinity();
    std::unique_ptr<Art> child(outlines.lastChild());
    // Counted from the last child, the first glyph.
    for (int32_t count = 0; child; ++count) {
        if (second.isHit()) {
            bool match = child->equals(second.art());
            if (!match && child->artType() == kHostCompoundPathArt)
                match = anyFrom(child->firstChild(), [&](const Art& part) { return part.equals(second.art()); });
            if (match)
                return count;
        } else {
            const double distance = child->visibleBounds().center().distanceTo(point_);
            if (distance < nearest) {
                nearest = distance;
                index = count;
            }
        }
        child.reset(child->priorSibling());
    }
    return index;
}

TextRange* HitData::textRange() {
    if (textRange_)
        return textRange_;
    const __TextBridge* bridge = __textBridge();
    if (!bridge || !isHit() || art_->artType() != kHostTextFrameArt)
        return nullptr;
    // The outlines are made from a duplicate beside the frame, which is deleted again whatever happens; placed
    // anywhere else, it could need a layer made for it when the frame's layer is locked or hidden.
    std::unique_ptr<Art> outlines(art_->duplicate(kHostPlaceAbove, art_.get()));
    if (!outlines)
        return nullptr;
    int32_t glyph = -1;
    if (outlines->expand(kExpandOutlines, 1) && outlines->artType() == kHostGroupArt)
        glyph = glyphIndex(*outlines);
    outlines->dispose();
    if (glyph < 0)
        return nullptr;

    textRange_ = art_->textArt()->textRange();
    if (!textRange_)
        return nullptr;
    const std::u32string characters = codePoints(bridge->contents(textRange_, "\n"));
    // Characters that draw nothing have no glyph: the target moves past each one up to it.
    size_t target = size_t(glyph);
    for (size_t at = 0; at < characters.size() && at <= target; ++at)
        if (!drawsGlyph(characters[at]))
            ++target;
    if (target >= characters.size()) {
        // More glyphs than characters: nothing in the text answers to the glyph.
        bridge->release(textRange_);
        textRange_ = nullptr;
        return nullptr;
    }
    // The engine counts UTF-16 units: a character outside the basic plane takes two.
    auto units = [](char32_t c) { return c > 0xFFFF ? 2 : 1; };
    // Positions count from the story's start; a threaded frame's text starts past its earlier frames'.
    int32_t start = bridge->start(textRange_);
    for (size_t at = 0; at < target; ++at)
        start += units(characters[at]);
    bridge->setRange(textRange_, start, start + units(characters[target]));
    return textRange_;
}

} // namespace vkc::aip
