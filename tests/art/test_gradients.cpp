// Gradient handles in both layers against the simulated host's gradient suite: types, names, stops and their index
// rule, the clamps on the way to the host, the colour along the ramp, disposal and the shared records. Expected
// values come from the host's stops as the test built them (HostPatterns.h), not from the gradient classes.
#include "Host.h"
#include "HostArtModel.h"
#include "HostColors.h"
#include "HostPatterns.h"
#include "PluginFixture.h"
#include "vkcaiError.h"
#include "vkcaipArtColor.h"
#include "vkcaipGradient.h"
#include "vkccoreArtColor.h"
#include "vkccoreGradient.h"
#include "vkccore__PluginGlobals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using hostsim::HostArg;
using hostsim::HostCall;
using vkc::core::ArtColor;
using vkc::core::Gradient;
using GradientPtr = std::unique_ptr<Gradient>;

constexpr const char* kGradientSuite = "AI Gradient Suite";
// The error the tests make the host return. They check how a failed call is answered, not this
// particular code.
constexpr HostErr kRefused = hostErrCode("NOPE");
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

ArtColor rgb(double r, double g, double b) {
    return vkc::core::wrapArtColor(vkc::aip::ArtColor::fromRGB(r, g, b));
}

HostColor hostOf(const ArtColor& color) {
    // Reads the host record held inside the public colour, so expectations are compared with the
    // host's own values and not with the public getters.
    return vkc::core::directImpl(color)->hostColor();
}

void expectRGB(const ArtColor& color, float r, float g, float b) {
    const HostColor host = hostOf(color);
    // The kind is checked first because the red, green and blue parts are only meaningful for a
    // three-part colour. An ASSERT in a helper leaves just the helper, so the calling test goes on
    // after a mismatch.
    ASSERT_EQ(host.kind, kHostThreeColor);
    EXPECT_NEAR(host.rgb.red, r, 1e-6f);
    EXPECT_NEAR(host.rgb.green, g, 1e-6f);
    EXPECT_NEAR(host.rgb.blue, b, 1e-6f);
}

class GradientTest : public vkctest::PluginFixture {
protected:
    // Set in the constructor so that it is in place before the base class sets itself up.
    GradientTest() { withFacade = true; }
    void SetUp() override {
        PluginFixture::SetUp();
        document = host.openDocument();
        ASSERT_NE(document, nullptr);
        sunset = addSunset(kHostLinearGradient);
        ASSERT_NE(sunset, nullptr);
    }
    void TearDown() override {
        // The handles in the tests are local variables and are gone by now, so a record still
        // registered means that a reference was not given back.
        EXPECT_TRUE(coreGlobals()->gradientRegistry.isEmpty()) << "gradient records left registered";
        // Every call that handed the host a dead handle fails the test, unless the test has
        // announced that it makes such calls on purpose.
        if (!expectDeadHandleCalls)
            for (const HostCall& call : host.deadHandleCalls())
                ADD_FAILURE() << "given a dead handle: " << hostsim::describe(call);
        PluginFixture::TearDown();
    }

    // "Sunset": red at 0 % (opacity 1), blue at 100 % (opacity 0.5), both midpoints 50 %.
    HostGradientHandle addSunset(int16_t type) {
        // For the host, midpoint and ramp point are percentages while opacity is a fraction from 0
        // to 1. The public stops use fractions for all three, so a midpoint of 50 reads as 0.5.
        return hostsim::addGradient(host, document, u"Sunset", type,
                                    {hostsim::rgbStop(50, 0, 1, 0, 0, 1), hostsim::rgbStop(50, 100, 0, 0, 1, 0.5f)});
    }
    // Each call makes a new inner wrapper, yet handles made for the same host gradient end up
    // sharing one record through the registry.
    GradientPtr wrap(HostGradientHandle gradient) { return vkc::core::wrapGradient(new vkc::aip::Gradient(&gradient)); }
    // Returns copies in the order of the calls, so the result stays usable after the log is
    // cleared and its first element is the earliest call.
    std::vector<HostCall> calls(int32_t entry) const {
        std::vector<HostCall> found;
        for (const HostCall& call : host.callLog())
            if (call.suite == kGradientSuite && call.entry == entry)
                found.push_back(call);
        return found;
    }
    size_t gradientCalls() const {
        size_t count = 0;
        for (const HostCall& call : host.callLog())
            count += call.suite == kGradientSuite;
        return count;
    }
    void startLog() {
        host.setCallLogEnabled(true);
        host.clearCallLog();
    }

    HostDocumentRef document = nullptr;
    HostGradientHandle sunset = nullptr;
    // Set by a test that lets the framework use a gradient the host has already deleted. TearDown
    // then accepts the dead-handle calls.
    bool expectDeadHandleCalls = false;
};

TEST_F(GradientTest, TypesMapBothWaysAndOnlyKnownCodesReachTheHost) {
    struct Read {
        int16_t host;
        // The public code: 10 for linear, 20 for radial, and 0 for host types the framework does
        // not know, here 2 and -1.
        int32_t expected;
    } const reads[] = {{kHostLinearGradient, 10}, {kHostRadialGradient, 20}, {2, 0}, {-1, 0}};
    for (const Read& r : reads) {
        SCOPED_TRACE(r.host);
        EXPECT_EQ(wrap(addSunset(r.host))->type(), r.expected);
    }

    struct Write {
        int32_t code;
        size_t calls;
        // The type the host should hold afterwards. The order of the cases matters: 20 changes the
        // linear gradient to radial, 10 changes it back, and the codes 30 and 0 must then leave it
        // linear.
        int16_t stored;
    } const writes[] = {{20, 1, kHostRadialGradient}, {10, 1, kHostLinearGradient}, {30, 0, 0}, {0, 0, 0}};
    GradientPtr g = wrap(sunset);
    for (const Write& w : writes) {
        SCOPED_TRACE(w.code);
        startLog();
        g->setType(w.code);
        const std::vector<HostCall> set = calls(8);
        ASSERT_EQ(set.size(), w.calls);
        // For a code that is not passed on there is no logged call to look into, so the argument
        // is checked only when one was expected.
        if (w.calls) {
            EXPECT_EQ(set[0].args.at(1), HostArg(w.stored));
        }
        EXPECT_EQ(hostsim::gradientInfo(host, sunset)->type, w.stored);
    }
}

TEST_F(GradientTest, NameReadsWritesAndRefusesInvalidText) {
    GradientPtr g = wrap(sunset);
    EXPECT_EQ(g->name(), "Sunset");
    g->setName("Dämmerung");
    EXPECT_EQ(hostsim::gradientInfo(host, sunset)->name, u"Dämmerung");
    EXPECT_EQ(g->name(), "Dämmerung");

    startLog();
    // The single byte 0xff is not valid UTF-8. The conversion throws before the host is called, so
    // the stored name keeps its earlier value.
    EXPECT_THROW(g->setName("\xff"), ai::Error);
    EXPECT_TRUE(calls(6).empty());
    EXPECT_EQ(hostsim::gradientInfo(host, sunset)->name, u"Dämmerung");

    // A name the host fails to give reads as empty text. Unlike writing invalid text, a failed
    // read does not throw.
    host.failEntry(kGradientSuite, 8, 5, kRefused);
    EXPECT_EQ(g->name(), "");
}

TEST_F(GradientTest, StopsAreReadOnlyWithinTheCount) {
    GradientPtr g = wrap(sunset);
    EXPECT_EQ(g->stopCount(), 2);
    std::unique_ptr<Gradient::Stop> first = g->stopAt(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->midpoint, 0.5);
    EXPECT_EQ(first->rampPoint, 0.0);
    expectRGB(first->color, 1, 0, 0);
    EXPECT_EQ(first->opacity, 1.0);

    struct Case {
        int32_t index;
        bool found;
        // The index has to be checked at full width before it is narrowed for the host. In 16 bits
        // 65537 would become 1 and 65536 would become 0, both of them existing stops. With two
        // stops, only 0 and 1 may get through.
        int64_t hostIndex; // of the entry 10 call, when one is made
    } const cases[] = {{1, true, 1},    {65536, false, -1}, {65537, false, -1}, {2, false, -1},
                       {-1, false, -1}, {65535, false, -1}, {-65536, false, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        startLog();
        std::unique_ptr<Gradient::Stop> stop = g->stopAt(c.index);
        EXPECT_EQ(stop != nullptr, c.found);
        const std::vector<HostCall> reads = calls(10);
        ASSERT_EQ(reads.size(), c.found ? 1u : 0u);
        if (c.found) {
            EXPECT_EQ(reads[0].args.at(1), HostArg(c.hostIndex));
        }
    }

    host.failEntry(kGradientSuite, 8, 10, kRefused);
    EXPECT_EQ(g->stopAt(0), nullptr);
    // The earlier failure is lifted first, so that the next checks show the effect of a failing
    // count alone.
    host.clearFailures();
    // When the count cannot be read it is taken as 0, which puts every index out of range, so even
    // stop 0 gives null.
    host.failEntry(kGradientSuite, 8, 9, kRefused);
    EXPECT_EQ(g->stopCount(), 0);
    EXPECT_EQ(g->stopAt(0), nullptr);
}

TEST_F(GradientTest, StopValuesAreClampedAndNaNBecomesZero) {
    const ArtColor green = rgb(0, 1, 0);
    struct Case {
        const char* what;
        double midpoint, ramp, opacity;
        double expectMid, expectRamp, expectOpacity;
    } const cases[] = {
        {"in range", 0.25, 0.75, 0.5, 0.25, 0.75, 0.5},
        {"above and below", 0.25, 1.5, -0.2, 0.25, 1, 0},
        {"NaN", kNaN, 0.5, kNaN, 0, 0.5, 0},
        {"infinite", -INFINITY, INFINITY, INFINITY, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Gradient::Stop pub(c.midpoint, c.ramp, green, c.opacity);
        const vkc::aip::Gradient::Stop impl(c.midpoint, c.ramp, vkc::aip::ArtColor::fromRGB(0, 1, 0), c.opacity);
        // The public stop and the inner one each have their own constructor, so the same
        // expectations are run over both.
        for (const auto& [mid, ramp, opacity] : {std::tuple{pub.midpoint, pub.rampPoint, pub.opacity},
                                                 std::tuple{impl.midpoint, impl.rampPoint, impl.opacity}}) {
            EXPECT_EQ(mid, c.expectMid);
            EXPECT_EQ(ramp, c.expectRamp);
            EXPECT_EQ(opacity, c.expectOpacity);
        }
    }
    // A stop built without arguments is fully opaque and has no colour, while its midpoint and
    // ramp point are 0.
    const Gradient::Stop byDefault;
    const vkc::aip::Gradient::Stop implDefault;
    EXPECT_EQ(byDefault.midpoint, 0.0);
    EXPECT_EQ(byDefault.rampPoint, 0.0);
    EXPECT_EQ(byDefault.opacity, 1.0);
    EXPECT_EQ(byDefault.color.colorType(), vkc::core::kArtColorNone);
    EXPECT_EQ(implDefault.opacity, 1.0);
    EXPECT_EQ(implDefault.color.hostColor().kind, kHostNoColor);
}

TEST_F(GradientTest, SetStopSendsPercentagesAndReadsBack) {
    GradientPtr g = wrap(sunset);
    startLog();
    // The values are clamped first and then scaled: 0.25 is sent as 25, and 1.5 becomes 1 and is
    // sent as 100. The opacity of -0.2 becomes 0.
    ASSERT_TRUE(g->setStop(1, Gradient::Stop(0.25, 1.5, rgb(0, 1, 0), -0.2)));
    const std::vector<HostCall> writes = calls(11);
    ASSERT_EQ(writes.size(), 1u);
    // index, midpoint, ramp point, opacity as the host logs them
    EXPECT_EQ(writes[0].args.at(1), HostArg(1));
    EXPECT_EQ(writes[0].args.at(2), HostArg(25.0f));
    EXPECT_EQ(writes[0].args.at(3), HostArg(100.0f));
    EXPECT_EQ(writes[0].args.at(4), HostArg(0.0f));
    const HostGradientStop stored = hostsim::gradientInfo(host, sunset)->stops[1];
    EXPECT_EQ(stored.color.kind, kHostThreeColor);
    EXPECT_EQ(stored.color.rgb.green, 1.0f);

    // Reading divides by 100 again, so the midpoint of 25 comes back as 0.25 and the clamped ramp
    // point as 1, not as the 1.5 that was passed in.
    std::unique_ptr<Gradient::Stop> back = g->stopAt(1);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->midpoint, 0.25);
    EXPECT_EQ(back->rampPoint, 1.0);
    EXPECT_EQ(back->opacity, 0.0);
    expectRGB(back->color, 0, 1, 0);

    // An index outside the count writes nothing, however its low bits read.
    for (int32_t index : {2, -1, 65536, 65537, -65536}) {
        // Cut down to 16 bits, 65537 would overwrite stop 1, and 65536 and -65536 would overwrite
        // stop 0.
        SCOPED_TRACE(index);
        startLog();
        EXPECT_FALSE(g->setStop(index, Gradient::Stop(0, 0, rgb(0, 0, 0), 1)));
        EXPECT_TRUE(calls(11).empty());
    }
    // The refused writes all carried black, so a red part of 1 shows that stop 0 was not touched.
    EXPECT_EQ(hostsim::gradientInfo(host, sunset)->stops[0].color.rgb.red, 1.0f);
}

TEST_F(GradientTest, InsertAndDeleteStops) {
    GradientPtr g = wrap(sunset);
    Gradient::Stop out;
    startLog();
    // An insert accepts indexes from 0 up to and including the count, so 2 appends to the two
    // existing stops. The output receives the new stop as the host made it, here with the colour,
    // ramp point and opacity of the last one.
    ASSERT_TRUE(g->insertStop(2, out));
    EXPECT_EQ(calls(12).size(), 1u);
    EXPECT_EQ(out.rampPoint, 1.0);
    EXPECT_EQ(out.opacity, 0.5);
    expectRGB(out.color, 0, 0, 1);
    EXPECT_EQ(g->stopCount(), 3);

    startLog();
    Gradient::Stop untouched(0.125, 0.125, rgb(1, 1, 1), 0.125);
    // There are three stops by now, so 3 would still append and 4 is the first index that is
    // refused. The stop passed in must keep its 0.125 values.
    EXPECT_FALSE(g->insertStop(4, untouched));
    EXPECT_FALSE(g->insertStop(-1, untouched));
    EXPECT_TRUE(calls(12).empty());
    EXPECT_EQ(untouched.midpoint, 0.125);

    Gradient::Stop removed;
    // The output receives the stop that was taken out, here the red one at the start of the ramp.
    ASSERT_TRUE(g->deleteStop(0, removed));
    EXPECT_EQ(removed.rampPoint, 0.0);
    EXPECT_EQ(removed.opacity, 1.0);
    expectRGB(removed.color, 1, 0, 0);
    EXPECT_EQ(g->stopCount(), 2);
    // Two stops are left, and a gradient does not go below that, so the deletion is refused and
    // the count stays the same.
    EXPECT_FALSE(g->deleteStop(0, removed));
    EXPECT_EQ(g->stopCount(), 2);
}

TEST_F(GradientTest, AnInsertIsRefusedWhenTheCountCannotGrow) {
    // The host counts stops in 16 bits; a gradient at the most it counts takes no more, wherever the insert goes.
    const std::vector<HostGradientStop> full(size_t(INT16_MAX), hostsim::rgbStop(50, 0, 1, 0, 0, 1));
    const HostGradientHandle crowded = hostsim::addGradient(host, document, u"Crowded", kHostLinearGradient, full);
    ASSERT_NE(crowded, nullptr);
    GradientPtr g = wrap(crowded);
    ASSERT_EQ(g->stopCount(), INT16_MAX);
    // The front, the middle and the end are tried, because the refusal depends on the count and
    // not on the position. One more than 32767 would not fit the host's signed 16-bit count.
    for (const int32_t index : {0, INT16_MAX / 2, int32_t(INT16_MAX)}) {
        SCOPED_TRACE(index);
        startLog();
        Gradient::Stop untouched(0.125, 0.125, rgb(1, 1, 1), 0.125);
        EXPECT_FALSE(g->insertStop(index, untouched));
        EXPECT_TRUE(calls(12).empty());
        EXPECT_EQ(untouched.midpoint, 0.125);
        EXPECT_EQ(g->stopCount(), INT16_MAX);
        EXPECT_NE(g->stopAt(INT16_MAX - 1), nullptr) << "the last stop still reads";
    }
    EXPECT_EQ(hostsim::gradientInfo(host, crowded)->stops.size(), size_t(INT16_MAX));
    // One stop fewer and an insert goes through, up to the limit.
    Gradient::Stop removed;
    // Deleting brings the count down to 32766, and the insert that follows takes it back to
    // exactly 32767, so the limit itself can be reached.
    ASSERT_TRUE(g->deleteStop(0, removed));
    Gradient::Stop made;
    EXPECT_TRUE(g->insertStop(0, made));
    EXPECT_EQ(g->stopCount(), INT16_MAX);
}

TEST_F(GradientTest, ColourAtClampsThePositionIntoPercent) {
    GradientPtr g = wrap(sunset);
    struct Case {
        double position;
        float percent;
        float r, b;
    } const cases[] = {{0.5, 50, 0.5f, 0.5f}, {2, 100, 0, 1}, {-1, 0, 1, 0}, {kNaN, 0, 1, 0}, {0.25, 25, 0.75f, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        startLog();
        ArtColor color;
        ASSERT_TRUE(g->colorAt(c.position, color));
        const std::vector<HostCall> asks = calls(18);
        ASSERT_EQ(asks.size(), 1u);
        EXPECT_EQ(asks[0].args.at(1), HostArg(c.percent));
        expectRGB(color, c.r, 0, c.b);
    }
    // When the host refuses, the call returns false and the caller's colour stays as it was, here
    // green.
    host.failEntry(kGradientSuite, 8, 18, kRefused);
    ArtColor kept = rgb(0, 1, 0);
    EXPECT_FALSE(g->colorAt(0.5, kept));
    expectRGB(kept, 0, 1, 0);
}

TEST_F(GradientTest, DisposedGradientAnswersDefaultsWithoutTheHost) {
    GradientPtr g = wrap(sunset);
    ASSERT_TRUE(g->dispose());
    EXPECT_FALSE(hostsim::gradientInfo(host, sunset));
    // The log starts after the disposal, so the final count covers only what the disposed handle
    // does.
    startLog();
    EXPECT_FALSE(g->isValid());
    EXPECT_EQ(g->name(), "");
    EXPECT_EQ(g->stopCount(), 0);
    EXPECT_EQ(g->type(), 0);
    EXPECT_EQ(g->stopAt(0), nullptr);
    // The old handle value can still be read after the disposal, so a value other than null does
    // not show that the gradient is alive. That is what isValid is for.
    EXPECT_EQ(g->handle(), sunset);
    EXPECT_FALSE(g->dispose());
    EXPECT_EQ(gradientCalls(), 0u);
}

TEST_F(GradientTest, ANewGradientUnderADisposedOnesHandleValueGetsARecordOfItsOwn) {
    GradientPtr disposed = wrap(sunset);
    ASSERT_TRUE(disposed->dispose());
    // Makes the host give the next gradient the value of the disposed one. The ASSERT below
    // confirms that it did, since the test proves nothing otherwise.
    host.reuseHandleValue(sunset);
    const HostGradientHandle reused = hostsim::addGradient(host, document, u"Dawn", kHostRadialGradient, {});
    ASSERT_EQ(reused, sunset);
    // Records are looked up by handle value. If the disposed record had stayed in the registry,
    // this handle would have found it and been invalid from the start. Its removal leaves one
    // record, although the old handle still exists.
    GradientPtr fresh = wrap(reused);
    EXPECT_TRUE(fresh->isValid());
    EXPECT_EQ(fresh->name(), "Dawn");
    EXPECT_EQ(coreGlobals()->gradientRegistry.size(), 1u);
    EXPECT_FALSE(disposed->isValid()) << "the disposed handle still stands for the dead gradient";
}

TEST_F(GradientTest, GradientDeletedAtTheHostTurnsInvalidOnce) {
    GradientPtr g = wrap(sunset);
    EXPECT_TRUE(g->isValid());
    // The gradient is deleted at the host, not through dispose, so the framework's record knows
    // nothing of it yet.
    ASSERT_TRUE(hostsim::removeGradient(host, sunset));
    expectDeadHandleCalls = true;
    startLog();
    // The first check asks the host through entry 17 and remembers that the gradient is gone. The
    // second one is answered from the record, so the host sees the dead handle once.
    EXPECT_FALSE(g->isValid());
    EXPECT_FALSE(g->isValid());
    EXPECT_EQ(calls(17).size(), 1u);
}

TEST_F(GradientTest, HandlesOfOneHostGradientShareOneRecord) {
    GradientPtr a = wrap(sunset);
    GradientPtr b = wrap(sunset);
    EXPECT_EQ(coreGlobals()->gradientRegistry.size(), 1u);
    EXPECT_TRUE(*a == *b);
    EXPECT_FALSE(*a != *b);
    // This gradient has the same name and stops as the first but is a separate one at the host.
    // Equality therefore goes by the gradient itself and not by its contents.
    GradientPtr other = wrap(addSunset(0));
    EXPECT_EQ(coreGlobals()->gradientRegistry.size(), 2u);
    EXPECT_TRUE(*a != *other);
    // A pointer to a null inner gradient builds an empty handle. It differs from any real gradient
    // whichever side of the comparison it is on, and it answers with 0 stops and a null handle.
    vkc::aip::Gradient* none = nullptr;
    const Gradient empty(&none);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_TRUE(empty != *a);
    EXPECT_TRUE(*a != empty);
    EXPECT_EQ(empty.stopCount(), 0);
    EXPECT_EQ(empty.handle(), nullptr);
    // Dropping one of the two handles must leave the shared record alive for the other, which
    // still reads its name.
    b.reset();
    EXPECT_EQ(a->name(), "Sunset");
}

TEST_F(GradientTest, GradientColourLeadsToItsGradient) {
    // The record is zeroed first, so everything but the kind and the gradient handle has a defined
    // value.
    HostColor record{};
    record.kind = kHostGradientColor;
    record.gradient.gradient = sunset;
    const ArtColor color = vkc::core::wrapArtColor(vkc::aip::ArtColor(record));
    const ArtColor::GradientStyle style = color.gradientStyle();
    ASSERT_TRUE(style.gradient);
    GradientPtr g = wrap(sunset);
    // The gradient reached through the colour and the one wrapped directly share a record, so they
    // compare equal and the stops can be read through either.
    EXPECT_TRUE(*style.gradient == *g);
    EXPECT_EQ(style.gradient->stopCount(), 2);
    std::unique_ptr<Gradient::Stop> last = style.gradient->stopAt(1);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->opacity, 0.5);
    expectRGB(last->color, 0, 0, 1);
}

} // namespace
