#include "panelSquare.h"

#include "panelPlugin.h"
#include "panelSquareRule.h"
#include "qzFormat.h"
#include "qzPrefs.h"
#include "vkcaiError.h"
#include "vkcaipSuites.h"
#include "vkcaip__HostFailures.h"
#include "vkccoreAngle.h"
#include "vkccoreAppPreferences.h"
#include "vkccoreArtboardRect.h"
#include "vkccoreArtboardSegPoint.h"
#include "vkccoreCurrentDocument.h"
#include "vkccoreDictionary.h"
#include "vkccoreIllustrator.h"
#include "vkccoreMatchArtSpec.h"
#include "vkccorePathArt.h"
#include "vkccorePlugin.h"

#include "HostTagSuite.h"

#include <array>
#include <cmath>
#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace panel {

namespace {

using vkc::core::Angle;
using vkc::core::ArtboardPoint;
using vkc::core::ArtboardSegPoint;
using vkc::core::PathArt;

constexpr int32_t kCollapseOnly = 3;
constexpr int32_t kConstrainMode = 1;
constexpr int32_t kDominantMode = 2;

// Directions this close share a bin of the dominant-axis search.
constexpr double kBinWidth = 5.0;
constexpr int kBinCount = 8;

constexpr char kRecordName[] = "BBAccumRotation";
constexpr char kTagType[] = "string";
constexpr char kTagSuite[] = "AI Tag Suite";
constexpr int32_t kTagSuiteVersion = 3;

// Direction from a to b in degrees, in [0, 360).
double direction(const ArtboardPoint& a, const ArtboardPoint& b) {
    double d = a.angleTo(b).degrees();
    if (d < 0)
        d += 360.0;
    return d;
}

// One pair of the walk: the segments it runs from and to, their indices in the path, and whether the anchors lie
// too close for the pair to have a direction.
struct Pair {
    int fromIndex;
    int toIndex;
    ArtboardSegPoint& from;
    ArtboardSegPoint& to;
    bool tooShort;
};

// The pairs of a path of n segments, in the one order the command both measures and squares them: the pair ending at
// each anchor, the closing pair first on a closed path. Each pair starts from the segment the pair before it ended
// at, as the visit left it. The walk stops at the first segment the host does not give.
template <class Visit> void walkPairs(const PathArt& path, int n, Visit visit) {
    const bool closed = path.closed();
    // Two segments in turn: the one a pair ends at is where the next begins, as the visit left it, without a copy.
    ArtboardSegPoint first, second;
    ArtboardSegPoint* from = &first;
    ArtboardSegPoint* to = &second;
    if (!path.segment(static_cast<int16_t>(closed ? n - 1 : 0), *from))
        return;
    for (int i = closed ? 0 : 1; i < n; ++i) {
        if (!path.segment(static_cast<int16_t>(i), *to))
            return;
        const bool shortPair = tooShort(to->anchor.x - from->anchor.x, to->anchor.y - from->anchor.y);
        visit(Pair{i == 0 ? n - 1 : i - 1, i, *from, *to, shortPair});
        std::swap(from, to);
    }
}

// Both handles onto the anchor, coordinate by coordinate: a point's assignment is a call of its own.
void collapseHandles(ArtboardSegPoint& segment) {
    segment.in.x = segment.out.x = segment.anchor.x;
    segment.in.y = segment.out.y = segment.anchor.y;
}

// Every pair of the path squared in place and every handle collapsed, each pair written with the coordinates the pair
// before it left.
void squarePath(PathArt& path, int n, int32_t mode) {
    walkPairs(path, n, [&](const Pair& pair) {
        if (mode != kCollapseOnly && !pair.tooShort)
            squarePair(pair.from.anchor.x, pair.from.anchor.y, pair.to.anchor.x, pair.to.anchor.y);
        collapseHandles(pair.to);
        path.setSegment(static_cast<int16_t>(pair.toIndex), pair.to);
        collapseHandles(pair.from);
        path.setSegment(static_cast<int16_t>(pair.fromIndex), pair.from);
    });
}

struct Bin {
    float angle = 0.0f;
    int32_t count = 0;
    int32_t weight = 0;
};

struct Bins {
    std::array<Bin, kBinCount> bins{};
    int used = 0;

    void add(double d, int32_t w) {
        for (int k = 0; k < kBinCount; ++k) {
            Bin& bin = bins[k];
            if (k == used) {
                bin = Bin{static_cast<float>(d), 1, w};
                ++used;
                return;
            }
            // A direction just under 90 belongs with those just over 0.
            if (bin.angle <= kBinWidth && d + kBinWidth > 90.0)
                d -= 90.0;
            if (std::fabs(bin.angle - d) <= kBinWidth) {
                ++bin.count;
                bin.weight += w;
                bin.angle = static_cast<float>(bin.angle + (d - bin.angle) / bin.count);
                return;
            }
        }
    }

    double heaviest() const {
        double result = 0.0;
        int32_t best = 0;
        for (const Bin& bin : bins)
            if (bin.weight > best) {
                best = bin.weight;
                result = bin.angle;
            }
        return result;
    }
};

// Folds a direction into (0, 90]: 90, 180 and 270 all give 90.
double folded(double d) {
    while (d > 90.0)
        d -= 90.0;
    return d;
}

void collectDirections(const PathArt& path, int n, Bins& bins) {
    walkPairs(path, n, [&](const Pair& pair) {
        const ArtboardPoint& a = pair.from.anchor;
        const ArtboardPoint& b = pair.to.anchor;
        if (!pair.tooShort)
            bins.add(folded(direction(a, b)), static_cast<int32_t>(a.distanceTo(b)));
    });
}

// The path's segment count as the host's 16-bit count reads it.
int segmentCountOf(const PathArt& path) {
    return static_cast<int16_t>(path.segmentCount());
}

// The tag suite, held for one command: acquired once, not once per path. Null when the host has none.
class TagSuite {
public:
    TagSuite() : basic_(vkc::aip::sSPBasic) {
        const void* table = nullptr;
        if (basic_ && basic_->acquireSuite(kTagSuite, kTagSuiteVersion, &table) == 0)
            tags_ = static_cast<const HostAITagSuite*>(table);
    }
    ~TagSuite() {
        if (tags_)
            basic_->releaseSuite(kTagSuite, kTagSuiteVersion);
    }
    TagSuite(const TagSuite&) = delete;
    TagSuite& operator=(const TagSuite&) = delete;

    const HostAITagSuite* get() const { return tags_; }

private:
    const HostBasicSuite* basic_;
    const HostAITagSuite* tags_ = nullptr;
};

// False when the host failed to keep a record: every path has a dictionary. A host without the tag suite keeps only
// the dictionary's.
bool recordRotation(const vkc::core::Art& art, const std::string& text, const TagSuite& tags) {
    std::unique_ptr<vkc::core::ai::Dictionary> dictionary = art.dictionary();
    if (!dictionary || !dictionary->setString(kRecordName, text))
        return false;
    return !tags.get() || vkc::aip::__noteHostFailure(
                              tags.get()->setTag(art.handle(), kRecordName, kTagType, text.c_str())) == kHostNoErr;
}

// "error 'MEM!'" for a four-letter code, else "error N".
std::string errorText(HostErr error) {
    std::string code;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = static_cast<char>((static_cast<uint32_t>(error) >> shift) & 0xFF);
        if (c < ' ' || c > '~')
            return "error " + std::to_string(error);
        code += c;
    }
    return "error '" + code + "'";
}

constexpr char kCannotSquare[] = "Orthix could not square the selection: ";

// Ends a command the host failed after it changed `changed` paths (counted from 1 in the selection's order): takes the
// step back through the host's undo, and throws what the user is told.
[[noreturn]] void giveUp(HostErr error, const std::vector<size_t>& changed, size_t failedAt) {
    std::string text = kCannotSquare + std::string("the host failed ") + errorText(error);
    if (failedAt > 0)
        text += " on path " + std::to_string(failedAt);
    if (changed.empty() || (gPlugin && gPlugin->plugin && gPlugin->plugin->undo())) {
        throw SquareFailed(text + "; the drawing is as it was.");
    }
    // The host cannot take the step back: it is left as far as it went, and the user learns which paths changed.
    text += "; it could not take back what it had done, and these paths are changed:";
    for (size_t i = 0; i < changed.size(); ++i)
        text += (i ? ", " : " ") + std::to_string(changed[i]);
    throw SquareFailed(text + ".");
}

// On the first run since start-up, an automatic update check when one is due.
void firstUse() {
    qz::qzPrefs* prefs = gPrefs;
    if (!prefs || prefs->firstUseDone)
        return;
    prefs->firstUseDone = true;
    if (prefs->autoCheck && prefs->due)
        prefs->checkForUpdate(false);
}

} // namespace

ArtList selectedPaths() {
    vkc::core::Illustrator* host = vkc::core::Illustrator::instance();
    vkc::core::CurrentDocument* document = host ? host->currentDocument() : nullptr;
    if (!document)
        return {};
    constexpr int32_t kPaths = 2;
    constexpr int32_t kSelected = 1;
    constexpr int32_t kAttributesSet = 10;
    return document->matchingArt({vkc::core::MatchArtSpec(kPaths, kSelected, kAttributesSet)});
}

ArtboardPoint selectionCenter(const ArtList& arts) {
    if (arts.empty())
        return ArtboardPoint(0, 0);
    vkc::core::ArtboardRect all = arts.front()->visibleBounds();
    for (size_t i = 1; i < arts.size(); ++i)
        all = all.unionWith(arts[i]->visibleBounds());
    return all.center();
}

double dominantAxisAngle(const ArtList& arts) {
    Bins bins;
    for (const auto& art : arts) {
        PathArt* path = art ? art->pathArt() : nullptr;
        if (!path)
            continue;
        const int n = segmentCountOf(*path);
        if (n >= 2)
            collectDirections(*path, n, bins);
    }
    return bins.heaviest();
}

double hostConstrainAngle() {
    vkc::core::Illustrator* host = vkc::core::Illustrator::instance();
    vkc::core::AppPreferences* preferences = host ? host->appPreferences() : nullptr;
    double degrees = 0.0;
    if (!preferences || !preferences->getReal("", "constrain/angle", degrees))
        return 0.0;
    return degrees;
}

void squareSelection(int32_t mode) {
    vkc::core::Illustrator* host = vkc::core::Illustrator::instance();
    // What the host fails below answers no error of its own: the watch sees it.
    const vkc::aip::HostFailureWatch reading;
    if (!host || host->documentCount() == 0) {
        if (reading.failed())
            giveUp(reading.lastError(), {}, 0);
        return;
    }
    firstUse();
    ArtList arts = selectedPaths();
    if (!host->currentDocument())
        giveUp(reading.failed() ? reading.lastError() : kHostCallbackFailedErr, {}, 0);
    const bool rotated = mode == kConstrainMode || mode == kDominantMode;
    // Only the rotating modes turn about the selection's centre.
    const ArtboardPoint pivot = rotated ? selectionCenter(arts) : ArtboardPoint(0, 0);
    double degrees = 0.0;
    if (mode == kConstrainMode)
        degrees = hostConstrainAngle();
    else if (mode == kDominantMode)
        degrees = dominantAxisAngle(arts);
    const Angle f(degrees, Angle::Degrees);
    const Angle none(0.0, Angle::Degrees);
    // Every path squared by this command records the same angle.
    const std::string record = qz::formatNumber((rotated ? f : none).radians(), 8);
    if (reading.failed())
        giveUp(reading.lastError(), {}, 0);
    const TagSuite tags;

    // Paths counted from 1 in the selection's order, as the user is told them.
    std::vector<size_t> changed;
    for (size_t k = 0; k < arts.size(); ++k) {
        const auto& art = arts[k];
        const vkc::aip::HostFailureWatch step;
        if (!art || art->isEmpty())
            continue;
        PathArt* path = art->pathArt();
        const int n = path ? segmentCountOf(*path) : 0;
        if (n >= 2) {
            changed.push_back(k + 1);
            bool recorded = false;
            try {
                if (rotated)
                    art->rotate(none - f, pivot, false);
                squarePath(*path, n, mode);
                if (rotated)
                    art->rotate(f, pivot, false);
                recorded = recordRotation(*art, record, tags);
            } catch (const ai::Error& error) {
                // A host call that throws (a string the host would not make) fails the step with the host's error.
                giveUp(error.code(), changed, k + 1);
            } catch (const std::exception&) {
                giveUp(step.failed() ? step.lastError() : kHostCallbackFailedErr, changed, k + 1);
            }
            if (!recorded && !step.failed())
                giveUp(kHostCallbackFailedErr, changed, k + 1);
        }
        if (step.failed())
            giveUp(step.lastError(), changed, k + 1);
    }
}

} // namespace panel
