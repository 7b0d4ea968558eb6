// The squaring command run from its menu item against the simulated host's documents: the anchors it leaves (as the
// host keeps them, in float32), the handles it removes, the order of its writes, the rotations of the angled modes
// and the rotation it records in each path's dictionary and tag.
#include "AppSession.h"

#include "HostArtModel.h"
#include "HostArtTags.h"
#include "HostContainers.h"
#include "HostDocumentModel.h"
#include "panelPlugin.h"
#include "panelSquareRule.h"
#include "qzPrefs.h"
#include "win32sim.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace {

using apptest::AppSession;

constexpr char kRecord[] = "BBAccumRotation";
constexpr char kPathSuite[] = "AI Path Suite";
constexpr int32_t kPathSuiteVersion = 10;
constexpr int32_t kSetSegments = 3;
constexpr char kTransformSuite[] = "AI Transform Art Suite";
constexpr int32_t kTransformSuiteVersion = 2;
constexpr char kRunItem[] = "Objects Paths Popup Orthix";

// A point in the document's SVG coordinates (y down), as the tables are written.
struct Pt {
    double x;
    double y;
};

HostRealPoint hostPoint(Pt p) {
    return {static_cast<float>(p.x), static_cast<float>(-p.y)};
}

Pt svgPoint(HostRealPoint p) {
    return {p.h, -static_cast<double>(p.v)};
}

std::vector<HostPathSegment> corners(const std::vector<Pt>& points) {
    std::vector<HostPathSegment> segments;
    for (Pt p : points)
        segments.push_back({hostPoint(p), hostPoint(p), hostPoint(p), 1});
    return segments;
}

// The same anchors with every handle pulled off its anchor.
std::vector<HostPathSegment> curved(const std::vector<Pt>& points) {
    std::vector<HostPathSegment> segments = corners(points);
    for (HostPathSegment& s : segments) {
        s.in = {s.p.h - 3.0f, s.p.v + 2.0f};
        s.out = {s.p.h + 3.0f, s.p.v - 2.0f};
        s.corner = 0;
    }
    return segments;
}

// Turned about c, anticlockwise on screen.
Pt turned(Pt p, Pt c, double degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    const double dx = p.x - c.x;
    const double dy = p.y - c.y;
    return {c.x + dx * std::cos(a) + dy * std::sin(a), c.y - dx * std::sin(a) + dy * std::cos(a)};
}

std::vector<Pt> turnedAll(const std::vector<Pt>& points, Pt c, double degrees) {
    std::vector<Pt> out;
    for (Pt p : points)
        out.push_back(turned(p, c, degrees));
    return out;
}

// The points as the host keeps them.
std::vector<Pt> asFloat(const std::vector<Pt>& points) {
    std::vector<Pt> out;
    for (Pt p : points)
        out.push_back(svgPoint(hostPoint(p)));
    return out;
}

class Square : public AppSession {
protected:
    void SetUp() override {
        AppSession::SetUp();
        start();
        // The update check has tests of its own; here no request may leave the process.
        gPrefs->autoCheck = false;
        document = host.openDocument();
        ASSERT_NE(document, nullptr);
        layer = hostsim::layerGroupArt(host, hostsim::layers(host, document).at(0));
    }

    HostArtHandle add(const std::vector<HostPathSegment>& segments, bool closed, bool selected = true) {
        const HostArtHandle art = hostsim::addPath(host, layer, segments, closed);
        EXPECT_NE(art, nullptr);
        if (art && selected) {
            EXPECT_TRUE(hostsim::setArtWord(host, art, hostsim::artInfo(host, art).word | kHostArtSelected));
        }
        return art;
    }
    HostArtHandle add(const std::vector<Pt>& points, bool closed = false) { return add(corners(points), closed); }

    // The command from its menu item in that mode, the path suite's writes and the transforms logged.
    void run(int32_t mode) {
        gPrefs->mode = mode;
        hostsim::updateMenus(host, plugin);
        const hostsim::MenuItemInfo* runItem = item(kRunItem);
        ASSERT_NE(runItem, nullptr);
        host.clearCallLog();
        host.setCallLogEnabled(true);
        EXPECT_EQ(hostsim::chooseMenuItem(host, runItem->handle), 0);
        host.setCallLogEnabled(false);
        EXPECT_TRUE(hostsim::referencesBalanced(host)) << hostsim::describeLedger(host);
        writes.clear();
        transforms = 0;
        for (const hostsim::HostCall& call : host.callLog()) {
            if (call.suite == kPathSuite && call.version == kPathSuiteVersion && call.entry == kSetSegments)
                writes.push_back(std::stoi(call.args.at(1).text()));
            if (call.suite == kTransformSuite && call.version == kTransformSuiteVersion)
                ++transforms;
        }
    }

    std::vector<Pt> anchors(HostArtHandle art) const {
        std::vector<Pt> out;
        for (const HostPathSegment& s : hostsim::artInfo(host, art).segments)
            out.push_back(svgPoint(s.p));
        return out;
    }
    bool handlesOnAnchors(HostArtHandle art) const {
        for (const HostPathSegment& s : hostsim::artInfo(host, art).segments)
            if (s.in.h != s.p.h || s.in.v != s.p.v || s.out.h != s.p.h || s.out.v != s.p.v)
                return false;
        return true;
    }
    std::optional<hostsim::ContainerValue> dictionaryRecord(HostArtHandle art) {
        const auto contents = hostsim::dictionaryContents(host, hostsim::artDictionary(host, art));
        if (contents)
            for (const auto& [key, value] : *contents)
                if (key == kRecord)
                    return value;
        return std::nullopt;
    }
    // The text both records hold; fails the test when they are missing or differ.
    std::string recorded(HostArtHandle art) {
        const std::optional<hostsim::ArtTag> tag = hostsim::artTag(host, art, kRecord);
        const std::optional<hostsim::ContainerValue> entry = dictionaryRecord(art);
        if (!tag || !entry) {
            ADD_FAILURE() << "records missing: tag " << tag.has_value() << ", dictionary " << entry.has_value();
            return {};
        }
        EXPECT_EQ(tag->type, "string");
        EXPECT_EQ(*entry, hostsim::unicodeValue(std::u16string(tag->value.begin(), tag->value.end())))
            << hostsim::describe(*entry);
        return tag->value;
    }

    static void expectExactly(const std::vector<Pt>& got, const std::vector<Pt>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE("anchor " + std::to_string(i));
            EXPECT_EQ(static_cast<float>(got[i].x), static_cast<float>(want[i].x));
            EXPECT_EQ(static_cast<float>(got[i].y), static_cast<float>(want[i].y));
        }
    }
    static void expectNear(const std::vector<Pt>& got, const std::vector<Pt>& want, double tolerance) {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE("anchor " + std::to_string(i));
            EXPECT_NEAR(got[i].x, want[i].x, tolerance);
            EXPECT_NEAR(got[i].y, want[i].y, tolerance);
        }
    }

    HostDocumentRef document = nullptr;
    HostArtHandle layer = nullptr;
    std::vector<int> writes;
    int transforms = 0;
};

// The skewed rectangle and where the artboard axes square it.
const std::vector<Pt> kSkewed = {{0, 0}, {100, 3}, {98, 60}, {-2, 57}};
const std::vector<Pt> kSkewedSquared = {{-1, 1.5}, {99, 1.5}, {99, 58.5}, {-1, 58.5}};

TEST_F(Square, ArtboardAxesSquareEachPairWithTheCoordinatesThePairBeforeLeft) {
    struct Case {
        const char* name;
        std::vector<Pt> in;
        bool closed;
        std::vector<Pt> out;
        std::vector<int> writes;
    };
    const Case cases[] = {
        {"skewed rectangle", kSkewed, true, kSkewedSquared, {0, 3, 1, 0, 2, 1, 3, 2}},
        {"open run of three", {{0, 0}, {10, 1}, {20, 3}}, false, {{0, 0.5}, {10, 1.75}, {20, 1.75}}, {1, 0, 2, 1}},
        {"open pair", {{0, 0}, {10, 1}}, false, {{0, 0.5}, {10, 0.5}}, {1, 0}},
        {"closed triangle", {{0, 0}, {50, 1}, {25, 40}}, true, {{0, 0.5}, {50, 0.5}, {25, 40}}, {0, 2, 1, 0, 2, 1}},
        {"near level", {{0, 0}, {100, 41}}, false, {{0, 20.5}, {100, 20.5}}, {1, 0}},
        {"just diagonal", {{0, 0}, {100, 42}}, false, {{0, 0}, {100, 42}}, {1, 0}},
        {"near upright", {{0, 0}, {41, 100}}, false, {{20.5, 0}, {20.5, 100}}, {1, 0}},
        {"just diagonal of upright", {{0, 0}, {42, 100}}, false, {{0, 0}, {42, 100}}, {1, 0}},
        {"45 degrees", {{0, 0}, {10, -10}}, false, {{0, 0}, {10, -10}}, {1, 0}},
        {"too short both ways", {{0, 0}, {0.375, 0.4375}}, false, {{0, 0}, {0.375, 0.4375}}, {1, 0}},
        {"long enough across", {{0, 0}, {0.5, 0.125}}, false, {{0, 0.0625}, {0.5, 0.0625}}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HostArtHandle art = add(curved(c.in), c.closed);
        run(0);
        expectExactly(anchors(art), c.out);
        EXPECT_TRUE(handlesOnAnchors(art));
        EXPECT_EQ(writes, c.writes);
        EXPECT_EQ(transforms, 0);
        EXPECT_EQ(recorded(art), "0.00000000");
        EXPECT_TRUE(hostsim::setArtWord(host, art, 0));
    }
}

TEST_F(Square, CollapseOnlyKeepsAnchorsAndUnknownModesSquareAsTheArtboardAxes) {
    struct Case {
        int32_t mode;
        std::vector<Pt> in;
        std::vector<Pt> out;
    };
    const Case cases[] = {
        {3, kSkewed, kSkewed},
        {3, {{0, 0}, {30, 70}, {90, 20}}, {{0, 0}, {30, 70}, {90, 20}}},
        {4, kSkewed, kSkewedSquared},
        {7, kSkewed, kSkewedSquared},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        const HostArtHandle art = add(curved(c.in), true);
        run(c.mode);
        expectExactly(anchors(art), c.out);
        EXPECT_TRUE(handlesOnAnchors(art));
        EXPECT_EQ(transforms, 0);
        EXPECT_EQ(recorded(art), "0.00000000");
        EXPECT_EQ(gPrefs->mode, c.mode) << "the stored mode stays";
        EXPECT_TRUE(hostsim::setArtWord(host, art, 0));
    }
}

TEST_F(Square, TheConstrainAngleTurnsTheAxes) {
    const Pt centre{49, 30};
    struct Case {
        double turn;
        std::optional<double> preference;
        std::vector<Pt> out; // empty: the input kept
        int transforms;
        const char* text;
    };
    const Case cases[] = {
        {30, 30.0, turnedAll(kSkewedSquared, centre, 30), 2, "0.52359878"},
        {-30, -30.0, turnedAll(kSkewedSquared, centre, -30), 2, "-0.52359878"},
        {30, std::nullopt, {}, 0, "0.00000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        host.clearPreferences();
        if (c.preference)
            host.setRealPreference("", "constrain/angle", *c.preference);
        const std::vector<Pt> in = asFloat(turnedAll(kSkewed, centre, c.turn));
        const HostArtHandle art = add(in, true);
        run(1);
        if (c.out.empty())
            expectExactly(anchors(art), in);
        else
            expectNear(anchors(art), c.out, 1e-3);
        EXPECT_TRUE(handlesOnAnchors(art));
        EXPECT_EQ(transforms, c.transforms);
        EXPECT_EQ(recorded(art), c.text);
        EXPECT_TRUE(hostsim::setArtWord(host, art, 0));
    }
}

TEST_F(Square, TheDominantAxisIsTheHeaviestBinOfFoldedDirections) {
    struct Case {
        const char* name;
        std::vector<Pt> in;
        bool closed;
        int transforms;
        const char* text;
    };
    const Case cases[] = {
        {"closed rectangle", {{0, 0}, {100, 0}, {100, 50}, {0, 50}}, true, 2, "1.57079633"},
        {"open rectangle", {{0, 0}, {100, 0}, {100, 50}, {0, 50}}, false, 0, "0.00000000"},
        {"tie: the first bin", {{0, 100}, {0, 0}, {80, -60}}, false, 2, "1.57079633"},
        {"tie reversed", {{80, -60}, {0, 0}, {0, 100}}, false, 2, "0.64350108"},
        {"a short pair still moves the start", {{0, 0}, {0.25, 0.25}, {0.25, -99.75}}, false, 2, "1.57079633"},
        {"a level pair", {{0, 0}, {100, 0}}, false, 0, "-0.00000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HostArtHandle art = add(c.in, c.closed);
        run(2);
        // Every pair lies on or off the dominant axes already: turning there and back keeps the anchors.
        expectNear(anchors(art), asFloat(c.in), 1e-3);
        EXPECT_TRUE(handlesOnAnchors(art));
        EXPECT_EQ(transforms, c.transforms);
        EXPECT_EQ(recorded(art), c.text);
        EXPECT_TRUE(hostsim::setArtWord(host, art, 0));
    }
}

TEST_F(Square, NearbyDirectionsShareABinAcrossTheFold) {
    struct Case {
        double first;
        double second;
    };
    for (const Case c : {Case{10, 100}, Case{2, 88}}) {
        SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
        const Pt a{0, 0};
        const Pt b = turned({100, 0}, a, c.first);
        const Pt d = turned({b.x + 100, b.y}, b, c.second);
        const HostArtHandle art = add({a, b, d});
        run(2);
        const std::string text = recorded(art);
        // One bin: its mean of the two folded directions, within a float's rounding.
        const double mean = (c.first + (c.second - 90.0)) / 2.0 * std::numbers::pi / 180.0;
        EXPECT_NEAR(std::strtod(text.c_str(), nullptr), mean, 5e-8) << text;
        const std::vector<Pt> got = anchors(art);
        ASSERT_EQ(got.size(), 3u);
        if (c.first == 10) {
            expectNear(got, {a, b, d}, 1e-3);
        } else {
            // Squared against the axes at the bin's angle, close to the artboard's: level, then upright.
            EXPECT_NEAR(got[0].y, got[1].y, 1e-3);
            EXPECT_NEAR(got[1].x, got[2].x, 0.1);
        }
        EXPECT_TRUE(hostsim::setArtWord(host, art, 0));
    }
}

// The tolerance holds on both sides of both axes, whichever way a pair runs, in every mode that squares: a pair just
// within it ends on the axis, one just beyond it stays. The cases are placed from the tolerance itself, so they follow
// it when it changes.
TEST_F(Square, ThePairsJustWithinTheToleranceOfEitherAxisAreSquaredAndThoseJustBeyondStay) {
    // Degrees either side of the tolerance: far above what float32 anchors and the turns of modes 1 and 2 blur.
    constexpr double kMargin = 0.05;
    constexpr double kLength = 50;
    struct Mode {
        int32_t mode;
        double axis; // the first axis, in degrees anticlockwise on screen
    };
    const Mode modes[] = {{0, 0.0}, {1, 30.0}, {2, 70.0}};
    for (const Mode& m : modes) {
        SCOPED_TRACE("mode " + std::to_string(m.mode));
        host.clearPreferences();
        host.setRealPreference("", "constrain/angle", m.mode == 1 ? m.axis : 0.0);
        std::vector<HostArtHandle> selected;
        if (m.mode == 2) {
            // The dominant axis: many pairs along it, so that the cases, however near it they run, barely move the
            // mean of its bin.
            std::vector<Pt> along;
            for (int i = 0; i <= 400; ++i)
                along.push_back(turned({5.0 * i, 500}, {0, 500}, m.axis));
            selected.push_back(add(asFloat(along)));
        }
        struct Case {
            std::string name;
            std::vector<Pt> in;
            bool squared;
            double axis;
            HostArtHandle art;
        };
        std::vector<Case> cases;
        for (int quarter = 0; quarter < 4; ++quarter)
            for (int side : {1, -1})
                for (bool within : {true, false}) {
                    const double axis = m.axis + 90.0 * quarter;
                    const double off = side * (panel::kSquareTolerance + (within ? -kMargin : kMargin));
                    const Pt a{100.0 * double(cases.size() % 4), 100.0 * double(cases.size() / 4)};
                    const std::vector<Pt> in = asFloat({a, turned({a.x + kLength, a.y}, a, axis + off)});
                    cases.push_back({"axis " + std::to_string(axis) + (side > 0 ? " turned on" : " turned back") +
                                         (within ? " just within" : " just beyond"),
                                     in, within, axis, add(in)});
                    selected.push_back(cases.back().art);
                }
        run(m.mode);
        if (m.mode == 2) {
            EXPECT_NEAR(std::strtod(recorded(selected.front()).c_str(), nullptr), m.axis * std::numbers::pi / 180.0,
                        1e-4);
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const std::vector<Pt> got = anchors(c.art);
            ASSERT_EQ(got.size(), 2u);
            if (c.squared) {
                // Across the axis the pair no longer runs: its ends share the coordinate across it.
                const Pt along = turned({1, 0}, {0, 0}, c.axis);
                const double across = along.x * (got[1].y - got[0].y) - along.y * (got[1].x - got[0].x);
                EXPECT_NEAR(across, 0.0, 1e-2);
            } else {
                expectNear(got, c.in, 1e-2);
            }
        }
        for (HostArtHandle art : selected)
            EXPECT_TRUE(hostsim::setArtWord(host, art, 0));
    }
}

// Exactly the tolerance from an axis counts as beyond it. The document's float anchors never land a pair there, so
// the rule that the command squares by is asked with doubles: the pair whose angle computes to the tolerance itself
// stays, the one a unit in the last place nearer the axis is squared.
TEST(SquareRule, APairExactlyTheToleranceFromAnAxisStays) {
    const double atTolerance = 414.21356237309504;      // with 1000 across: atan2 gives 22.5 degrees exactly
    const double uprightAtTolerance = 414.213562373095; // 1000 along: 90 minus its angle is 22.5 exactly
    struct Case {
        const char* name;
        double dx, dy;
        panel::Lean lean;
    };
    const Case cases[] = {
        {"level, at the tolerance", 1000, atTolerance, panel::Lean::Diagonal},
        {"level, just within", 1000, std::nextafter(atTolerance, 0.0), panel::Lean::Level},
        {"level, at the tolerance, run back", -1000, -atTolerance, panel::Lean::Diagonal},
        {"upright, at the tolerance", uprightAtTolerance, 1000, panel::Lean::Diagonal},
        {"upright, just within", std::nextafter(uprightAtTolerance, 0.0), 1000, panel::Lean::Upright},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(panel::leanOf(c.dx, c.dy), c.lean);
        double ax = 0, ay = 0, bx = c.dx, by = c.dy;
        panel::squarePair(ax, ay, bx, by);
        EXPECT_EQ(ax == 0 && ay == 0 && bx == c.dx && by == c.dy, c.lean == panel::Lean::Diagonal);
    }
}

TEST_F(Square, OnlySelectedPathsOfTwoOrMoreAnchorsChange) {
    const HostArtHandle single = add(curved({{5, 5}}), false);
    const HostArtHandle unselected = add(curved(kSkewed), true, false);
    const HostArtHandle selected = add(curved(kSkewed), true);
    const std::vector<HostPathSegment> singleBefore = hostsim::artInfo(host, single).segments;
    const std::vector<HostPathSegment> unselectedBefore = hostsim::artInfo(host, unselected).segments;
    run(0);
    expectExactly(anchors(selected), kSkewedSquared);
    for (auto [art, before] : {std::pair{single, singleBefore}, std::pair{unselected, unselectedBefore}}) {
        const std::vector<HostPathSegment> after = hostsim::artInfo(host, art).segments;
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(std::memcmp(&after[i], &before[i], sizeof(HostPathSegment)), 0) << i;
        EXPECT_FALSE(hostsim::artTag(host, art, kRecord));
        EXPECT_FALSE(dictionaryRecord(art));
    }
}

// What a run asks of the host beyond the walk: the selection's bounds once a path only in the modes that turn about
// their centre, and the suites it acquires (the tag suite among them) as many times for three paths as for one.
TEST_F(Square, EachModeAsksForBoundsOnlyWhenItTurnsAndAcquiresSuitesOncePerRun) {
    constexpr char kArtSuite[] = "AI Art Suite";
    constexpr int32_t kArtSuiteVersion = 16;
    constexpr int kTransformBounds = 17;
    constexpr int kAcquire = 0;
    struct Case {
        int32_t mode;
        int boundsPerPath;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 0}};
    auto count = [&](const char* suite, int32_t version, int entry) {
        int n = 0;
        for (const hostsim::HostCall& call : host.callLog())
            n += call.suite == suite && call.version == version && call.entry == entry;
        return n;
    };
    host.setRealPreference("", "constrain/angle", 30.0);
    std::vector<HostArtHandle> arts;
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        for (HostArtHandle art : arts)
            EXPECT_TRUE(hostsim::setArtWord(host, art, 0));
        arts = {add(kSkewed, true)};
        run(c.mode); // what the framework acquires on first use is held from then on
        run(c.mode);
        const int acquiredForOne = count(kHostBasicSuiteName, kHostBasicSuiteVersion, kAcquire);
        EXPECT_EQ(count(kArtSuite, kArtSuiteVersion, kTransformBounds), c.boundsPerPath);
        arts.push_back(add(kSkewed, true));
        arts.push_back(add(kSkewed, true));
        run(c.mode);
        EXPECT_EQ(count(kHostBasicSuiteName, kHostBasicSuiteVersion, kAcquire), acquiredForOne);
        EXPECT_EQ(count(kArtSuite, kArtSuiteVersion, kTransformBounds), 3 * c.boundsPerPath);
        for (HostArtHandle art : arts)
            EXPECT_FALSE(recorded(art).empty());
    }
}

// A host without the tag suite keeps the dictionary's record alone; the command goes on.
TEST_F(Square, WithoutTheTagSuiteTheDictionaryRecordIsWritten) {
    host.refuseSuite("AI Tag Suite", 3);
    const HostArtHandle art = add(kSkewed, true);
    run(0);
    host.clearFailures();
    expectExactly(anchors(art), kSkewedSquared);
    EXPECT_TRUE(dictionaryRecord(art).has_value());
    EXPECT_FALSE(hostsim::artTag(host, art, kRecord).has_value());
}

// Every way the host can fail the command mid-way: the command fails to the host and the drawing is as it was, no
// path half squared nor one without its record; what the user is told names the host's own error, never the
// plug-in's 'FAIL'.
TEST_F(Square, AFailedHostCallEndsTheCommandWithTheDrawingAsItWas) {
    constexpr HostErr kFailure = hostErrCode("NOPE");
    struct Case {
        const char* name;
        const char* suite;
        int32_t version;
        int entry; // -1: the suite is refused
        int nth;   // 0: every call
        int32_t mode;
        const char* named = "error 'NOPE'";
    };
    const Case cases[] = {
        // First: a suite is not held yet only before a case has used it.
        {"the path suite refused", kPathSuite, kPathSuiteVersion, -1, 0, 0, "error 'SNFD'"},
        // A reference the plug-in could not give back without the suite is never taken.
        {"the dictionary suite refused", "AI Dictionary Suite", 7, -1, 0, 0, "error 'SNFD'"},
        {"the last segment write", kPathSuite, kPathSuiteVersion, kSetSegments, 16, 0},
        {"the first rotation", kTransformSuite, kTransformSuiteVersion, 0, 1, 1},
        {"a bounds read", "AI Art Suite", 16, 17, 2, 2},
        {"a segment read", kPathSuite, kPathSuiteVersion, 2, 3, 1},
        {"the second dictionary write", "AI Dictionary Suite", 7, 42, 2, 0},
        {"the matching art", "AI Matching Art Suite", 6, 1, 0, 0},
        {"the art's dictionary", "AI Art Suite", 16, 32, 1, 0},
        {"the old record's removal", "AI Dictionary Suite", 7, 10, 1, 0},
        {"the tag write", "AI Tag Suite", 3, 0, 1, 0},
    };
    host.setRealPreference("", "constrain/angle", 30.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HostArtHandle first = add(kSkewed, true);
        const HostArtHandle second = add(kSkewed, true);
        gPrefs->mode = c.mode;
        hostsim::updateMenus(host, plugin);
        const hostsim::MenuItemInfo* runItem = item(kRunItem);
        ASSERT_NE(runItem, nullptr);
        if (c.entry < 0)
            host.refuseSuite(c.suite, c.version);
        else
            host.failEntry(c.suite, c.version, c.entry, kFailure, c.nth);
        const size_t failedBefore = host.failedMessages().size();
        win32sim::clearDebugOutput();
        EXPECT_EQ(hostsim::chooseMenuItem(host, runItem->handle), kHostCallbackFailedErr);
        host.clearFailures();
        EXPECT_EQ(host.failedMessages().size(), failedBefore + 1);
        std::string told;
        for (const std::string& text : win32sim::debugOutput())
            told += text;
        EXPECT_NE(told.find(std::string("could not square the selection: the host failed ") + c.named),
                  std::string::npos)
            << told;
        EXPECT_TRUE(hostsim::referencesBalanced(host)) << hostsim::describeLedger(host);
        for (HostArtHandle art : {first, second}) {
            expectExactly(anchors(art), asFloat(kSkewed));
            EXPECT_FALSE(dictionaryRecord(art).has_value());
            EXPECT_FALSE(hostsim::artTag(host, art, kRecord).has_value());
            EXPECT_TRUE(hostsim::setArtWord(host, art, 0));
        }
    }
}

// When the host cannot take the step back either, the paths left changed are named, and the others are untouched.
TEST_F(Square, WhenTheStepCannotBeTakenBackThePathsLeftChangedAreNamed) {
    const HostArtHandle first = add(kSkewed, true);
    add(kSkewed, true);
    hostsim::updateMenus(host, plugin);
    const hostsim::MenuItemInfo* runItem = item(kRunItem);
    ASSERT_NE(runItem, nullptr);
    // The second path's first write fails, and so does the undo.
    host.failEntry(kPathSuite, kPathSuiteVersion, kSetSegments, hostErrCode("NOPE"), 9);
    host.failEntry("AI Undo Suite", 6, 1, hostErrCode("NOPE"));
    win32sim::clearDebugOutput();
    EXPECT_EQ(hostsim::chooseMenuItem(host, runItem->handle), kHostCallbackFailedErr);
    host.clearFailures();
    std::string told;
    for (const std::string& line : win32sim::debugOutput())
        told += line;
    EXPECT_NE(told.find("could not take back what it had done, and these paths are changed: 1, 2."), std::string::npos)
        << told;
    expectExactly(anchors(first), kSkewedSquared);
    EXPECT_TRUE(dictionaryRecord(first).has_value());
}

// The menu item squares in the mode the preferences file holds.
TEST_F(AppSession, TheRunItemSquaresInTheStoredMode) {
    writePrefsFile(R"({"Prefs":{"Orthix mode":2}})");
    start();
    ASSERT_EQ(gPrefs->mode, 2);
    gPrefs->autoCheck = false;
    const HostDocumentRef document = host.openDocument();
    const HostArtHandle layer = hostsim::layerGroupArt(host, hostsim::layers(host, document).at(0));
    const HostArtHandle art = hostsim::addPath(host, layer, corners({{0, 100}, {0, 0}, {80, -60}}), false);
    ASSERT_TRUE(hostsim::setArtWord(host, art, kHostArtSelected));
    hostsim::updateMenus(host, plugin);
    const hostsim::MenuItemInfo* runItem = item(kRunItem);
    ASSERT_NE(runItem, nullptr);
    EXPECT_EQ(hostsim::chooseMenuItem(host, runItem->handle), 0);
    const std::optional<hostsim::ArtTag> tag = hostsim::artTag(host, art, kRecord);
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->value, "1.57079633");
    EXPECT_EQ(gPrefs->mode, 2);
}

} // namespace
