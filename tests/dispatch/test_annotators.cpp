// Annotators from the client's constructor to the host's draw and invalidate messages: the drawer's set-up around
// the client's drawing, the text styles and colours, invalidation of every view, and annotators outliving the
// plug-in.
#include "DispatchTestSupport.h"

#include "HostDocumentModel.h"
#include "vkcaiError.h"
#include "vkcaipAnnotator.h"
#include "vkcaipColor.h"
#include "vkccoreAnnotations.h"
#include "vkccoreAnnotator.h"
#include "vkccoreAnnotatorMessage.h"
#include "vkccoreDocumentView.h"
#include "vkccorePlugin.h"
#include "vkccorePoint.h"
#include "vkccoreRect.h"
#include "vkccore__PluginGlobals.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// Plays annotation messages through a simulated host and checks what the framework leaves behind:
// drawer log, invalidations, entry results and handler deletions. A test hangs a lambda on a
// Counts object. The lambda runs inside the client's callback, copies mid-draw state into locals,
// and the test checks them once the draw has returned. The play functions answer 0 even when the
// entry failed, so the framework's own result has to be read from the entry log. The last two
// fixtures keep annotator handles alive across the plug-in's shutdown, one by taking the
// dispatcher and plug-in down directly, the other through this entry point.
extern "C" HostErr PluginMain(const char* caller, const char* selector, void* message);

namespace {

using hostsim::DrawerCall;
using vkc::core::Annotator;
using vkctest::CountingCoreHandler;
using vkctest::Counts;
using vkctest::entryLog;

// Fits the entries that carry a single number: font size, opacity and line width. The other fields
// keep their defaults.
DrawerCall call(DrawerCall::Kind kind, float value) {
    DrawerCall c;
    c.kind = kind;
    c.value = value;
    return c;
}

// Leaves the host's font key at its default, matching logged entries once withoutKeys has blanked
// theirs.
DrawerCall font(const std::string& name) {
    DrawerCall c;
    c.kind = DrawerCall::Font;
    c.fontName = name;
    return c;
}

// Channels are 16-bit, so full intensity is 65535 and the black of the set-up is 0, 0, 0.
DrawerCall colour(uint16_t red, uint16_t green, uint16_t blue) {
    DrawerCall c;
    c.kind = DrawerCall::Color;
    c.color = {red, green, blue};
    return c;
}

// Used only in failure messages, where a whole log has to be readable on one line.
std::string describeAll(const std::vector<DrawerCall>& calls) {
    std::string all;
    for (const DrawerCall& c : calls)
        all += hostsim::describe(c) + "; ";
    return all;
}

class AnnotatorTest : public vkctest::DispatchFixture {
protected:
    // The entry is chosen in the constructor so that it is in place before the base SetUp runs.
    AnnotatorTest() { entry = &vkctest::coreEntry; }

    void SetUp() override {
        vkctest::DispatchFixture::SetUp();
        // The text styles are looked up by these names; a test that needs a font to be absent
        // clears the list itself.
        for (const char* name : {"Tahoma", "Tahoma Bold", "Verdana Italic", "Verdana Bold Italic"})
            host.addFont(name);
        // Whatever a first message invalidates for the view it finds is not what these tests look at.
        core->dispatchCustom("Warm", "Up", nullptr);
        // Comes after the warm-up message. Tests compare both logs in full, for example against a
        // single 0, so a leftover entry would fail them.
        hostsim::clearInvalidations(host);
        entryLog().clear();
    }

    // The drawer log's font entries carry the host's key: compare by name only.
    static std::vector<DrawerCall> withoutKeys(std::vector<DrawerCall> calls) {
        // The vector was taken by value, so blanking the keys leaves the host's own log alone.
        for (DrawerCall& c : calls)
            c.font = {};
        return calls;
    }

    // Shows the log as it stands at the moment of the call, so a callback can use it to see what
    // was set up before it ran.
    std::vector<DrawerCall> drawerCalls() { return withoutKeys(hostsim::drawerLog(host)); }

    // Sends the given number of identical rectangles; 0 gives a draw with an empty list. The
    // return value is the host call's, not the entry's: it is 0 even when the callback throws.
    HostErr draw(const Annotator& annotator, int rects = 1) {
        return hostsim::playAnnotationDraw(host, annotator.hostHandle(), nullptr,
                                           std::vector<HostRealRect>(size_t(rects), HostRealRect{10, 20, 30, 50}));
    }

    // The host-side dispatcher has a current drawer only while a draw is running; before and after
    // one this is null.
    HostAnnotatorDrawerHandle frameworkDrawer() { return dispatcher().currentDrawer(); }
};

TEST_F(AnnotatorTest, ADrawSetsTheDrawerUpAroundTheClientsCallback) {
    Counts& counts = this->counts();
    std::vector<DrawerCall> seen;
    HostAnnotatorDrawerHandle drawerSeen = nullptr;
    // State has to be captured here: the drawer is gone, and the log has grown, by the time draw
    // returns.
    counts.onRun = [&] {
        seen = drawerCalls();
        drawerSeen = frameworkDrawer();
    };
    Annotator marks("marks", 15, CountingCoreHandler(counts));
    ASSERT_FALSE(marks.isEmpty());
    // 15 was asked for and 7 is kept: the bit worth 8 is dropped, and the host is given the same
    // 7.
    EXPECT_EQ(marks.options(), 7);
    EXPECT_EQ(marks.name(), "marks");
    EXPECT_TRUE(marks.isActive());
    const auto hosts = hostsim::annotators(host);
    ASSERT_EQ(hosts.size(), 1u);
    EXPECT_EQ(hosts[0].options, 7);
    EXPECT_EQ(hosts[0].owner, pluginRef);
    EXPECT_EQ(coreGlobals()->annotatorRegistry.size(), 1u);

    EXPECT_EQ(draw(marks), 0);
    EXPECT_EQ(entryLog(), std::vector<HostErr>{0});
    EXPECT_EQ(counts.runs, 1);
    // Five settings in this order precede the callback, so a client that sets nothing draws with
    // Tahoma 12, opaque black and a line width of 1.
    const std::vector<DrawerCall> before = {font("Tahoma"), call(DrawerCall::FontSize, 12.0f), colour(0, 0, 0),
                                            call(DrawerCall::Opacity, 1.0f), call(DrawerCall::LineWidth, 1.0f)};
    EXPECT_EQ(seen, before) << describeAll(seen);
    std::vector<DrawerCall> all = before;
    // After the callback the line width is put back to 1, even if the client never changed it.
    // That makes six entries for a plain draw.
    all.push_back(call(DrawerCall::LineWidth, 1.0f));
    EXPECT_EQ(drawerCalls(), all) << describeAll(drawerCalls());
    EXPECT_NE(drawerSeen, nullptr);
    EXPECT_EQ(frameworkDrawer(), nullptr);
}

TEST_F(AnnotatorTest, AnAnnotatorTheHostRefusesIsEmptyAndRegisteredNowhere) {
    // With the host refusing the creation, the constructor does not throw. It yields an empty
    // handle equal to a default-constructed one, so clients have to check isEmpty.
    host.failEntry("AI Annotator Suite", 5, 0, kHostBadParameterErr);
    Counts& counts = this->counts();
    Annotator refused("marks", 7, CountingCoreHandler(counts));
    EXPECT_TRUE(refused.isEmpty());
    EXPECT_EQ(refused.hostHandle(), nullptr);
    EXPECT_EQ(refused.options(), 0);
    EXPECT_FALSE(refused.isActive());
    EXPECT_EQ(refused.callback(), nullptr);
    EXPECT_EQ(counts.deleted, 2); // the test's temporary and the clone
    EXPECT_TRUE(coreGlobals()->annotatorRegistry.isEmpty());
    EXPECT_TRUE(hostsim::annotators(host).empty());
    EXPECT_EQ(refused, Annotator());

    // A name that is not UTF-8 never reaches the host; the clone goes with the throw.
    EXPECT_THROW(Annotator("bad \xff", 0, CountingCoreHandler(counts)), ai::Error);
    // Two deletions from the refused annotator plus two from this attempt: 2 + 2 = 4.
    EXPECT_EQ(counts.deleted, 4);
    EXPECT_TRUE(hostsim::annotators(host).empty());
}

TEST_F(AnnotatorTest, TextStylesAndColoursInsideADraw) {
    struct Style {
        int32_t code;
        const char* font;
        float size;
    };
    // Codes 9 and -1 get the same Tahoma 12 as code 0, so an unknown style falls back instead of
    // failing. Code 5 changes only the size; 2, 3 and 8 change the font name as well, and 3 and 8
    // also the size.
    const Style styles[] = {
        {0, "Tahoma", 12.0f}, {1, "Tahoma", 12.0f},      {9, "Tahoma", 12.0f},         {-1, "Tahoma", 12.0f},
        {5, "Tahoma", 10.5f}, {2, "Tahoma Bold", 12.0f}, {3, "Verdana Italic", 11.5f}, {8, "Verdana Bold Italic", 9.5f},
    };
    Counts& counts = this->counts();
    std::vector<std::vector<DrawerCall>> logged;
    counts.onRun = [&] {
        for (const Style& s : styles) {
            // Clearing before each style removes the draw's set-up and the previous style, leaving
            // exactly one style's calls per entry of logged.
            hostsim::clearDrawerLog(host);
            vkc::core::setAnnotationFont(s.code);
            logged.push_back(drawerCalls());
        }
        hostsim::clearDrawerLog(host);
        // The fourth component is sent separately, as the drawer's opacity, so one colour produces
        // two host calls.
        vkc::core::setAnnotationColor(vkc::aip::Color(1.0, 0.5, 0.0, 0.25));
        logged.push_back(drawerCalls());
    };
    Annotator marks("marks", 0, CountingCoreHandler(counts));
    EXPECT_EQ(draw(marks), 0);
    // Eight styles and one colour make nine entries. Asserted first because the loop below indexes
    // logged by style.
    ASSERT_EQ(logged.size(), std::size(styles) + 1);
    for (size_t i = 0; i < std::size(styles); ++i) {
        const std::vector<DrawerCall> expected = {font(styles[i].font), call(DrawerCall::FontSize, styles[i].size)};
        EXPECT_EQ(logged[i], expected) << styles[i].code << ": " << describeAll(logged[i]);
    }
    // 0.5 of 65535 is 32767.5, which rounds up to 32768; 1.0 gives the full 65535 and the alpha of
    // 0.25 passes through unchanged.
    const std::vector<DrawerCall> coloured = {colour(65535, 32768, 0), call(DrawerCall::Opacity, 0.25f)};
    EXPECT_EQ(logged.back(), coloured) << describeAll(logged.back());
}

TEST_F(AnnotatorTest, AMissingFontFallsBackToTahomaAndNoFontSetsOnlyTheSize) {
    Counts& counts = this->counts();
    std::vector<DrawerCall> logged;
    counts.onRun = [&] {
        hostsim::clearDrawerLog(host);
        // Style 3 is Verdana Italic at 11.5 when its font is installed, which makes the fallback
        // visible in the name.
        vkc::core::setAnnotationFont(3);
        logged = drawerCalls();
    };
    Annotator marks("marks", 0, CountingCoreHandler(counts));

    // Fonts are removed after the annotator exists, so the lookup has to happen at the time of the
    // call. The fallback replaces the name only; the size stays 11.5, not the 12 of the default
    // style.
    host.clearFonts();
    host.addFont("Tahoma");
    EXPECT_EQ(draw(marks), 0);
    EXPECT_EQ(logged, (std::vector<DrawerCall>{font("Tahoma"), call(DrawerCall::FontSize, 11.5f)}))
        << describeAll(logged);

    // With Tahoma gone too there is no font to set, and the font call is skipped rather than sent
    // with an empty key. The size is still applied.
    host.clearFonts();
    EXPECT_EQ(draw(marks), 0);
    EXPECT_EQ(logged, (std::vector<DrawerCall>{call(DrawerCall::FontSize, 11.5f)})) << describeAll(logged);
}

TEST_F(AnnotatorTest, WhatEachMessageAnswersAndWhatItLeavesAtTheHost) {
    Counts& counts = this->counts();
    Annotator marks("marks", 1, CountingCoreHandler(counts));

    // Outside a draw the drawer functions call nothing.
    vkc::core::setAnnotationFont(2);
    vkc::core::setAnnotationColor(vkc::aip::Color::black());
    EXPECT_TRUE(hostsim::drawerLog(host).empty());

    // Without a port: the annotations of every view are invalidated instead of drawn.
    EXPECT_EQ(hostsim::playAnnotationInvalidate(host, marks.hostHandle(), false), 0);
    // The document has one view at this point, hence one entry, covering all of its 800 by 600.
    ASSERT_EQ(hostsim::invalidations(host).size(), 1u);
    EXPECT_EQ(hostsim::invalidations(host)[0], (hostsim::Invalidation{hostsim::currentView(host), {0, 0, 800, 600}}));

    // A port with no rectangle to draw: the whole view is drawn.
    EXPECT_EQ(draw(marks, 0), 0);
    // Only the draw ran the callback; the invalidate message before it did not.
    EXPECT_EQ(counts.runs, 1);
    EXPECT_FALSE(hostsim::drawerLog(host).empty());

    // A host annotator that no public handle registered is nobody's.
    vkc::aip::Annotator stray("stray", 0, nullptr);
    // This annotator exists at the host but was made without the core layer, so the core registry
    // has no entry to match its handle.
    ASSERT_NE(stray.hostHandle(), nullptr);
    EXPECT_EQ(hostsim::playAnnotationDraw(host, stray.hostHandle(), nullptr, {HostRealRect{0, 0, 1, 1}}), 0);

    // Copies share one annotator: destroying it through marks empties sharer as well, and every
    // accessor then answers with its empty value.
    Annotator sharer(marks);
    // Saved before destroy, because hostHandle is null afterwards and the late message below needs
    // the old value.
    const HostAnnotatorHandle handle = marks.hostHandle();
    marks.destroy();
    EXPECT_TRUE(marks.isEmpty());
    EXPECT_TRUE(sharer.isEmpty());
    EXPECT_EQ(sharer.hostHandle(), nullptr);
    EXPECT_EQ(sharer.name(), "");
    EXPECT_EQ(sharer.options(), 0);
    EXPECT_EQ(sharer.callback(), nullptr);
    // The host keeps listing the annotator, created first and so at index 0, but it is inactive.
    EXPECT_FALSE(hostsim::annotators(host)[0].active);
    EXPECT_TRUE(coreGlobals()->annotatorRegistry.isEmpty());
    EXPECT_EQ(hostsim::playAnnotationDraw(host, handle, nullptr, {HostRealRect{0, 0, 1, 1}}), 0);
    EXPECT_EQ(counts.runs, 1);
    // Destroying deletes the handler at once, although sharer is still in scope.
    EXPECT_EQ(counts.deleted, 2); // the test's temporary and the clone

    // In order: the invalidate message, the draw with no rectangle, then 10 for the stray
    // annotator and 10 for the destroyed one. The drawer functions called outside a draw added
    // nothing.
    EXPECT_EQ(entryLog(), (std::vector<HostErr>{0, 0, 10, 10}));
}

TEST_F(AnnotatorTest, TheCallbackReachesItsDrawAndDrawsEveryShapeInViewPixels) {
    using vkc::core::Point;
    using vkc::core::Rect;
    // Builds an expected log entry for one drawing call; only filled shapes and text need the last
    // two arguments.
    auto shape = [](DrawerCall::Kind kind, std::vector<HostIntPoint> points, bool filled = false,
                    std::string text = {}) {
        DrawerCall c;
        c.kind = kind;
        c.points = std::move(points);
        c.filled = filled;
        c.text = std::move(text);
        return c;
    };
    // The call is stored as a function so that the same row can be run inside the draw, where it
    // must answer true, and again outside it, where it must answer false.
    struct Case {
        const char* name;
        std::function<bool()> draw;
        DrawerCall expected;
    };
    // Coordinates round half away from zero to whole pixels; a rectangle goes as its corners.
    const Case cases[] = {
        {"line", [] { return vkc::core::drawAnnotationLine(Point(1.4, 2.5), Point(-0.5, 40)); },
         shape(DrawerCall::Line, {{1, 3}, {-1, 40}})},
        {"filled rectangle", [] { return vkc::core::drawAnnotationRect(Rect(5, 6, 45, 54), true); },
         shape(DrawerCall::Rect, {{5, 6}, {50, 60}}, true)},
        {"ellipse outline", [] { return vkc::core::drawAnnotationEllipse(Rect(0, 0, 10.6, 4), false); },
         shape(DrawerCall::Ellipse, {{0, 0}, {11, 4}})},
        {"polygon",
         [] {
             return vkc::core::drawAnnotationPolygon({Point(0, 0), Point(10, 0), Point(5, 8)}, true);
         },
         shape(DrawerCall::Polygon, {{0, 0}, {10, 0}, {5, 8}}, true)},
        {"text", [] { return vkc::core::drawAnnotationText("12.5 pt \xc3\xa9", Point(3, 4)); },
         shape(DrawerCall::Text, {{3, 4}}, false, "12.5 pt \xc3\xa9")},
        {"line width", [] { return vkc::core::setAnnotationLineWidth(2.5); }, call(DrawerCall::LineWidth, 2.5f)},
    };
    Counts& counts = this->counts();
    // The message belongs to the running draw. Its contents are copied out inside the callback,
    // and afterwards this pointer is only tested for null.
    const vkc::core::AnnotatorMessage* seen = nullptr;
    HostDocumentViewHandle seenView = nullptr;
    std::vector<vkc::core::Rect> seenAreas;
    HostAnnotatorDrawerHandle seenDrawer = nullptr;
    HostAnnotatorDrawerHandle drawerDuring = nullptr;
    HostAnnotatorHandle seenAnnotator = nullptr;
    std::vector<std::pair<bool, std::vector<DrawerCall>>> drawn;
    counts.onRun = [&] {
        seen = vkc::core::currentAnnotationDraw();
        // Leaves before the pointer is used; the assertion after the draw then reports the failure
        // with its own text.
        if (!seen)
            return;
        seenView = seen->view().handle();
        seenAreas = seen->invalidRects();
        seenDrawer = seen->drawer();
        drawerDuring = frameworkDrawer();
        seenAnnotator = seen->annotator().hostHandle();
        for (const Case& c : cases) {
            // Each call gets an empty log, so a drawing call that reached the host twice, or not
            // at all, would show up.
            hostsim::clearDrawerLog(host);
            const bool answered = c.draw();
            drawn.emplace_back(answered, drawerCalls());
        }
    };
    Annotator marks("marks", 0, CountingCoreHandler(counts));
    ASSERT_EQ(draw(marks), 0);
    ASSERT_NE(seen, nullptr) << "the callback reaches its draw";
    EXPECT_EQ(seenView, hostsim::currentView(host));
    EXPECT_EQ(seenAnnotator, marks.hostHandle());
    // The host sends edges and the client sees origin and size: 10, 20, 30, 50 becomes x 10, y 20,
    // width 30 - 10 = 20 and height 50 - 20 = 30.
    EXPECT_EQ(seenAreas, std::vector<vkc::core::Rect>{vkc::core::Rect(10, 20, 20, 30)});
    EXPECT_NE(seenDrawer, nullptr);
    // The message hands the client the same drawer that the dispatcher holds as current.
    EXPECT_EQ(seenDrawer, drawerDuring);
    // Guards the loop: drawn and cases are indexed together.
    ASSERT_EQ(drawn.size(), std::size(cases));
    for (size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_TRUE(drawn[i].first);
        // Worked through for the ellipse: the far corner is 0 + 10.6 and 0 + 4, which rounds to 11
        // and 4. The filled rectangle ends at 5 + 45 = 50 and 6 + 54 = 60.
        EXPECT_EQ(drawn[i].second, std::vector<DrawerCall>{cases[i].expected}) << describeAll(drawn[i].second);
    }
    EXPECT_EQ(vkc::core::currentAnnotationDraw(), nullptr) << "the draw is over";

    // Outside a draw every drawing call answers false and the host hears nothing.
    hostsim::clearDrawerLog(host);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.draw());
    }
    EXPECT_TRUE(hostsim::drawerLog(host).empty()) << describeAll(hostsim::drawerLog(host));
}

TEST_F(AnnotatorTest, ADrawNamingNoAreaRedrawsTheWholeView) {
    // The view is 300 - 100 = 200 wide and 500 - 100 = 400 high; at zoom 2 that makes the 400 by
    // 800 pixels expected below.
    const HostDocumentViewHandle zoomed =
        hostsim::addView(host, host.currentDocument(), HostRealRect{100, 500, 300, 100}, 2.0f);
    struct Case {
        const char* name;
        HostDocumentViewHandle view;
        int32_t count;
        bool nullRects;
        vkc::core::Rect whole;
    };
    // The second row pairs a count of 2 with a null list: the count alone must not make the
    // framework read rectangles. Areas start at 0, 0 in the view's own pixels, whatever the view's
    // position in the document.
    const Case cases[] = {
        {"no rectangle", nullptr, 0, false, vkc::core::Rect(0, 0, 800, 600)},
        {"a count without rectangles", nullptr, 2, true, vkc::core::Rect(0, 0, 800, 600)},
        {"no rectangle, a zoomed view", zoomed, 0, false, vkc::core::Rect(0, 0, 400, 800)},
    };
    Counts& counts = this->counts();
    std::vector<vkc::core::Rect> areas;
    counts.onRun = [&] {
        const vkc::core::AnnotatorMessage* draw = vkc::core::currentAnnotationDraw();
        // Without a current draw the list stays empty, so the comparison fails instead of a null
        // pointer being followed.
        areas = draw ? draw->invalidRects() : std::vector<vkc::core::Rect>{};
    };
    Annotator marks("marks", 0, CountingCoreHandler(counts));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int runs = counts.runs;
        // Otherwise a callback that did not run could pass on the previous row's area.
        areas.clear();
        // The message is filled in by hand because the fixture's draw helper cannot name a view or
        // send a count without rectangles.
        hostsim::AnnotationPlay play;
        play.annotator = marks.hostHandle();
        play.view = c.view;
        play.count = c.count;
        play.nullRects = c.nullRects;
        EXPECT_EQ(hostsim::playAnnotation(host, "AI Draw", play), 0);
        EXPECT_EQ(counts.runs, runs + 1) << "the callback runs";
        EXPECT_EQ(areas, std::vector<vkc::core::Rect>{c.whole});
    }
}

TEST_F(AnnotatorTest, InvalidatingReachesEveryViewOfTheCurrentDocument) {
    // Taken before the second view is added, so it surely names the original one.
    const HostDocumentViewHandle first = hostsim::currentView(host);
    const HostDocumentViewHandle second =
        hostsim::addView(host, host.currentDocument(), HostRealRect{100, 500, 300, 100}, 2.0f);
    ASSERT_NE(second, nullptr);
    vkc::core::invalidateAnnotations();
    // Each view gets its own full size, and the order is that in which the views were added. The
    // second is 400 by 800 because of its zoom of 2.
    const std::vector<hostsim::Invalidation> both = {{first, {0, 0, 800, 600}}, {second, {0, 0, 400, 800}}};
    EXPECT_EQ(hostsim::invalidations(host), both);

    hostsim::clearInvalidations(host);
    ASSERT_TRUE(hostsim::removeView(host, second));
    ASSERT_TRUE(hostsim::removeView(host, first));
    // With no view left the call has nothing to reach and must return quietly.
    vkc::core::invalidateAnnotations();
    EXPECT_TRUE(hostsim::invalidations(host).empty());
}

TEST_F(AnnotatorTest, AThrowingCallbackLeavesNoDrawerCurrent) {
    Counts& counts = this->counts();
    // Lets one callback throw on the first draw and finish normally on the second.
    bool raise = true;
    counts.onRun = [&] {
        if (raise)
            throw std::runtime_error("drawing failed");
    };
    Annotator marks("marks", 0, CountingCoreHandler(counts));
    EXPECT_EQ(draw(marks), 0);
    EXPECT_EQ(entryLog(), std::vector<HostErr>{-1}); // the entry caught it
    // The drawer and the dispatch flag have to be reset while the exception unwinds; a stale flag
    // or drawer would spoil the messages that follow.
    EXPECT_EQ(frameworkDrawer(), nullptr);
    EXPECT_FALSE(coreGlobals()->dispatchInProgress);

    raise = false;
    hostsim::clearDrawerLog(host);
    EXPECT_EQ(draw(marks), 0);
    EXPECT_EQ(counts.runs, 2);
    EXPECT_EQ(entryLog().back(), 0);
    // Five settings before the callback and the line width after it: 5 + 1 = 6, so the set-up is
    // complete again after the failure.
    EXPECT_EQ(hostsim::drawerLog(host).size(), 6u);
}

// Inside a draw the host may invalidate (another kind, it nests) or draw again (the same kind, refused); either way
// the outer draw keeps its drawer.
TEST_F(AnnotatorTest, MessagesNestedInADraw) {
    Counts& outerCounts = this->counts();
    Counts& innerCounts = this->counts();
    // Created before the outer callback is written, since that lambda sends messages to it.
    Annotator inner("inner", 0, CountingCoreHandler(innerCounts));
    std::vector<HostErr> innerResults;
    HostAnnotatorDrawerHandle outerDrawer = nullptr;
    HostAnnotatorDrawerHandle drawerAfter = nullptr;
    outerCounts.onRun = [&] {
        outerDrawer = frameworkDrawer();
        hostsim::playAnnotationInvalidate(host, inner.hostHandle(), false);
        // Read straight after the nested message returns, while its result is still the last; the
        // outer draw's own result is logged only when it ends.
        innerResults.push_back(entryLog().back());
        draw(inner);
        innerResults.push_back(entryLog().back());
        drawerAfter = frameworkDrawer();
    };
    Annotator outer("outer", 0, CountingCoreHandler(outerCounts));
    EXPECT_EQ(draw(outer), 0);
    // The nested invalidate is handled with 0; the nested draw is refused with 30 because a draw
    // is already running, even though it is for another annotator.
    EXPECT_EQ(innerResults, (std::vector<HostErr>{0, 30}));
    EXPECT_EQ(hostsim::invalidations(host).size(), 1u);
    // Neither nested message runs the inner callback: the invalidate only invalidates and the draw
    // is refused.
    EXPECT_EQ(innerCounts.runs, 0);
    EXPECT_NE(outerDrawer, nullptr);
    EXPECT_EQ(drawerAfter, outerDrawer);
    EXPECT_EQ(frameworkDrawer(), nullptr);
    EXPECT_FALSE(coreGlobals()->dispatchInProgress);
    EXPECT_TRUE(coreGlobals()->dispatchStack.empty());

    // The second draw nests nothing. It gets through only if the first left no trace on the
    // dispatch stack.
    outerCounts.onRun = nullptr;
    EXPECT_EQ(draw(outer), 0);
    EXPECT_EQ(entryLog().back(), 0);
    EXPECT_EQ(outerCounts.runs, 2);
}

// An annotator a client still holds when the plug-in shuts down: the host layer's shutdown drops it from the
// host-side dispatcher without deleting it; the last handle deletes it then, once, and makes no dispatcher.
class AnnotatorShutdownTest : public AnnotatorTest {
protected:
    // The base goes down first, so held is released when the fixture's plug-in has already been
    // dismantled. The count of 2 is the temporary handler and its clone, each deleted once.
    void TearDown() override {
        AnnotatorTest::TearDown();
        ASSERT_NE(held, nullptr);
        held.reset();
        EXPECT_EQ(heldCounts.deleted, 2);
    }

    // Declared before held and so destroyed after it: the handler still counts into this object
    // when the last handle lets go.
    Counts heldCounts;
    std::unique_ptr<Annotator> held;
};

TEST_F(AnnotatorShutdownTest, HeldAnnotatorsAreDeletedOnceByTheirLastHandle) {
    held = std::make_unique<Annotator>("held", 0, CountingCoreHandler(heldCounts));
    Counts& counts = this->counts();
    auto released = std::make_unique<Annotator>("released", 0, CountingCoreHandler(counts));
    ASSERT_FALSE(held->isEmpty());
    // Only the temporary passed to the constructor is gone; the clone lives on in the annotator.
    EXPECT_EQ(heldCounts.deleted, 1);

    // Cleared before core is reset, so the support code's pointer does not outlive the dispatcher
    // it names.
    vkctest::coreDispatcher() = nullptr;
    core.reset();
    plugin->shutdown();
    ASSERT_EQ(plugin->existingEventDispatcher(), nullptr);
    // Neither shutdown step deletes a clone that a handle still owns, so both counts stay at 1.
    EXPECT_EQ(heldCounts.deleted, 1);
    EXPECT_EQ(counts.deleted, 1);

    released.reset();
    EXPECT_EQ(counts.deleted, 2);
    // Releasing a handle this late must not bring a new dispatcher into being just to unregister
    // from it.
    EXPECT_EQ(plugin->existingEventDispatcher(), nullptr);
}

// The same through the real entry point: the host shuts the whole plug-in down while the client holds an annotator.
class AnnotatorEntryShutdownTest : public vkctest::PluginFixture {
protected:
    // Set before the base SetUp runs, so that the plug-in is started by a message to its own entry
    // point instead of being built by the fixture.
    AnnotatorEntryShutdownTest() {
        entry = &PluginMain;
        startThroughEntry = true;
        pluginPath = "/opt/Vector Host/Plug-ins/Orthix.aip";
    }
};

TEST_F(AnnotatorEntryShutdownTest, AHeldAnnotatorIsTakenDownByTheShutdownAndDeletedOnce) {
    ASSERT_NE(vkc::core::Plugin::instance(), nullptr);
    host.openDocument();
    // A local declared ahead of held, so it outlives the handler that counts into it.
    Counts counts;
    auto held = std::make_unique<Annotator>("held", 2, CountingCoreHandler(counts));
    ASSERT_FALSE(held->isEmpty());
    // Kept because the handle is emptied by the shutdown, while the host may still send messages
    // for this annotator.
    const HostAnnotatorHandle handle = held->hostHandle();
    // Proves the callback is connected before the shutdown, so the unchanged count afterwards
    // means something.
    EXPECT_EQ(hostsim::playAnnotationDraw(host, handle, nullptr, {HostRealRect{0, 0, 1, 1}}), 0);
    EXPECT_EQ(counts.runs, 1);

    EXPECT_EQ(host.send(pluginRef, "SP Interface", "Shutdown"), 0);
    ASSERT_EQ(vkc::aip::BasePlugin::instance(), nullptr);
    // A draw sent after the plug-in is gone still answers 0 at the host and does not reach the
    // callback.
    EXPECT_EQ(hostsim::playAnnotationDraw(host, handle, nullptr, {HostRealRect{0, 0, 1, 1}}), 0);
    EXPECT_EQ(counts.runs, 1);
    // The shutdown took the annotator down, deactivated at the host, with the callback in it; the handle is empty.
    EXPECT_EQ(counts.deleted, 2);
    EXPECT_TRUE(held->isEmpty());
    // The host may or may not still list the annotator; if it does, it has to be inactive.
    for (const hostsim::AnnotatorInfo& info : hostsim::annotators(host)) {
        if (info.handle == handle) {
            EXPECT_FALSE(info.active);
        }
    }

    held.reset();
    EXPECT_EQ(counts.deleted, 2) << "nothing is deleted twice";
}

} // namespace
