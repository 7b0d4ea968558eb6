// The host's colour suites as a plug-in calls them: sample conversion by the published formulas (checked against
// known values of the colour models, not against the host's own code), and custom colours of the current document.
#include <array>
#include <string>
#include <vector>

#include "HostColors.h"
#include "HostTestSupport.h"

using hosttest::acquire;
namespace hs = hostsim;

namespace {

// Googletest builds a new fixture for each test, so documents, custom colours, counters and the
// call log start afresh. The host is declared first because the plug-in and the three suite
// pointers are initialised through it, in declaration order.
class HostColors : public ::testing::Test {
protected:
    hs::Host host;
    HostPluginRef plugin = host.addInProcessPlugin("Colors");
    const HostAIColorConversionSuite* conversion =
        acquire<HostAIColorConversionSuite>(host, "AI Color Conversion Suite", 9);
    const HostAICustomColorSuite* custom = acquire<HostAICustomColorSuite>(host, "AI Custom Color Suite", 7);
    const HostAIUnicodeStringSuite* strings = acquire<HostAIUnicodeStringSuite>(host, "AI Unicode String Suite", 7);

    // The fatal assertion keeps the test body from running when a suite was not given, so the
    // helpers can call through the pointers without a check.
    void SetUp() override { ASSERT_TRUE(conversion && custom && strings); }

    // Nothing checks the lengths here: in must hold as many values as the source space has, and
    // out must have room for those of the target space. The options word goes in by address, and
    // whatever the call leaves in the flag is dropped.
    HostErr convert(int32_t from, std::vector<float> in, int32_t to, float* out, int32_t options = 0) {
        int32_t flag = 0;
        return conversion->convertSample(from, in.data(), to, out, &options, &flag);
    }

    // The name string lives just for the call and is disposed of on success and failure alike,
    // which is why the error is kept until after that.
    HostErr make(const HostCustomColorRecord& record, const std::u16string& name, HostCustomColorHandle* out) {
        HostUnicodeStringRef text = host.newString(name);
        HostErr e = custom->newCustomColor(&record, text, out);
        strings->dispose(text);
        return e;
    }

    std::u16string nameOf(HostCustomColorHandle color, HostErr* error = nullptr) {
        // A null string asks the host to make one, which the caller then has to dispose of once it
        // is read. A failed call leaves it null, so there is nothing to dispose of.
        HostUnicodeStringRef text = nullptr;
        HostErr e = custom->getCustomColorName(color, &text);
        if (error)
            *error = e;
        std::u16string result = host.stringText(text);
        if (text)
            strings->dispose(text);
        return result;
    }
};

HostCustomColorRecord rgbRecord(float r, float g, float b, int16_t flags) {
    HostCustomColorRecord record{};
    record.kind = kHostCustomThreeColor;
    record.rgb = {r, g, b};
    record.flags = flags;
    return record;
}

} // namespace

TEST_F(HostColors, ConvertsSamplesBetweenTheFourSpaces) {
    struct Case {
        const char* what;
        int32_t from;
        std::vector<float> in;
        int32_t to;
        std::vector<float> expected;
        // Zero where the result must be exact, such as a space converted to itself or black, where
        // dividing by the largest component would be a division by 0. Lab cases get more room
        // because their expected values are rounded to four decimals.
        float tolerance;
    } const cases[] = {
        {"CMYK to RGB", kHostCMYKSpace, {0, 0.5f, 1, 0}, kHostRGBSpace, {1, 0.5f, 0}, 1e-6f},
        {"CMYK with black to RGB", kHostCMYKSpace, {0.2f, 0.4f, 0.6f, 0.5f}, kHostRGBSpace, {0.4f, 0.3f, 0.2f}, 1e-6f},
        {"RGB to CMYK", kHostRGBSpace, {1, 0.5f, 0}, kHostCMYKSpace, {0, 0.5f, 1, 0}, 1e-6f},
        {"RGB to CMYK, black taken out",
         kHostRGBSpace,
         {0.4f, 0.3f, 0.2f},
         kHostCMYKSpace,
         {0, 0.25f, 0.5f, 0.6f},
         1e-6f},
        {"black RGB to CMYK", kHostRGBSpace, {0, 0, 0}, kHostCMYKSpace, {0, 0, 0, 1}, 0},
        {"RGB to gray", kHostRGBSpace, {1, 0.5f, 0}, kHostGraySpace, {0.5925f}, 1e-6f},
        {"gray to RGB", kHostGraySpace, {0.25f}, kHostRGBSpace, {0.25f, 0.25f, 0.25f}, 0},
        {"gray to CMYK through RGB", kHostGraySpace, {0.25f}, kHostCMYKSpace, {0, 0, 0, 0.75f}, 1e-6f},
        {"Lab to gray", kHostLabSpace, {50, 10, -10}, kHostGraySpace, {0.5f}, 1e-6f},
        {"white RGB to Lab", kHostRGBSpace, {1, 1, 1}, kHostLabSpace, {100, 0, 0}, 1e-3f},
        {"red RGB to Lab", kHostRGBSpace, {1, 0, 0}, kHostLabSpace, {53.2408f, 80.0925f, 67.2032f}, 1e-2f},
        {"Lab to red RGB", kHostLabSpace, {53.2408f, 80.0925f, 67.2032f}, kHostRGBSpace, {1, 0, 0}, 1e-3f},
        {"mid-gray Lab to RGB", kHostLabSpace, {50, 0, 0}, kHostRGBSpace, {0.4663f, 0.4663f, 0.4663f}, 1e-3f},
        {"Lab out of gamut is clamped", kHostLabSpace, {100, 100, 0}, kHostRGBSpace, {1, 0.6091f, 1}, 1e-3f},
        {"white CMYK to Lab through RGB", kHostCMYKSpace, {0, 0, 0, 0}, kHostLabSpace, {100, 0, 0}, 1e-3f},
        {"CMYK to itself", kHostCMYKSpace, {0.1f, 0.2f, 0.3f, 0.4f}, kHostCMYKSpace, {0.1f, 0.2f, 0.3f, 0.4f}, 0},
        {"Lab to itself, unclamped", kHostLabSpace, {50, 300, -7}, kHostLabSpace, {50, 300, -7}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Five slots are one more than the longest sample, CMYK with four values, so there is a
        // slot behind the result in every case. The fill value -9 is none of the expected values.
        std::array<float, 5> out;
        out.fill(-9);
        ASSERT_EQ(convert(c.from, c.in, c.to, out.data()), kHostNoErr);
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_NEAR(out[i], c.expected[i], c.tolerance) << "value " << i;
            // The range is checked apart from the tolerance: 1.0005 would pass for 1 within 1e-3,
            // yet it is no valid component. Lab gets wide limits because a value such as 300 has
            // to come through unchanged.
            EXPECT_GE(out[i], c.to == kHostLabSpace ? -1000.0f : 0.0f) << "value " << i;
            EXPECT_LE(out[i], c.to == kHostLabSpace ? 1000.0f : 1.0f) << "value " << i;
        }
        EXPECT_EQ(out[c.expected.size()], -9) << "written past the sample";
    }
}

TEST_F(HostColors, UnknownSpacesAreRefusedWithNothingWrittenAndTheOptionsWordIsLogged) {
    host.setCallLogEnabled(true);
    // The bad number stands once as the source and once as the target beside a known space, so
    // both arguments are shown to be checked.
    const std::pair<int32_t, int32_t> unknown[] = {{3, kHostRGBSpace}, {kHostRGBSpace, 5}, {0, 8}};
    for (auto [from, to] : unknown) {
        SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
        std::array<float, 4> out{7, 7, 7, 7};
        EXPECT_EQ(convert(from, {0.5f, 0.5f, 0.5f, 0.5f}, to, out.data()), kHostBadColorSpaceErr);
        EXPECT_EQ(out, (std::array<float, 4>{7, 7, 7, 7}));
    }
    float out[3];
    // Drops whatever the refused calls logged, so that the one good conversion is entry 0.
    host.clearCallLog();
    ASSERT_EQ(convert(kHostGraySpace, {0.5f}, kHostRGBSpace, out, 1), kHostNoErr);
    ASSERT_EQ(host.callLog().size(), 1u);
    // The options word is passed by pointer but logged by value, and the sample and result
    // pointers do not appear among the arguments.
    EXPECT_EQ(host.callLog()[0].args,
              (std::vector<hs::HostArg>{int32_t(kHostGraySpace), int32_t(kHostRGBSpace), int32_t(1)}));
}

TEST_F(HostColors, CustomColorsBelongToTheCurrentDocumentAndAreCounted) {
    HostCustomColorHandle none = nullptr;
    // No document is open yet, so there is nothing for the colour to belong to: the call fails,
    // the handle stays null and the counter stays at 0.
    EXPECT_EQ(make(rgbRecord(1, 0, 0, 1), u"Red", &none), kHostNoDocumentErr);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(hs::customColorsCreated(host), 0u);

    HostDocumentRef doc = host.openDocument();
    HostCustomColorRecord lab{};
    lab.kind = kHostCustomLabColor;
    lab.lab = {50, 10, -10};
    lab.flags = 3;
    HostCustomColorHandle a = nullptr, b = nullptr;
    ASSERT_EQ(make(rgbRecord(0.75f, 0.5f, 0.25f, 1), u"Spot ä", &a), kHostNoErr);
    ASSERT_EQ(make(lab, u"Spot ä", &b), kHostNoErr);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b) << "a repeated name makes another colour";
    EXPECT_EQ(hs::customColorsCreated(host), 2u);
    EXPECT_EQ(hs::customColor(host, b)->document, doc);

    HostCustomColorRecord read{};
    ASSERT_EQ(custom->getCustomColor(a, &read), kHostNoErr);
    EXPECT_EQ(read.kind, kHostCustomThreeColor);
    EXPECT_EQ(read.rgb.red, 0.75f);
    EXPECT_EQ(read.rgb.blue, 0.25f);
    EXPECT_EQ(read.flags, 1);
    // The record still holds the answer for the first colour, so these checks also show that a
    // second read replaces the kind and the flags.
    ASSERT_EQ(custom->getCustomColor(b, &read), kHostNoErr);
    EXPECT_EQ(read.kind, kHostCustomLabColor);
    EXPECT_EQ(read.lab.b, -10);
    EXPECT_EQ(read.flags, 3);
    EXPECT_EQ(nameOf(a), u"Spot ä");

    // An existing string is overwritten in place.
    HostUnicodeStringRef text = host.newString(u"old");
    ASSERT_EQ(custom->getCustomColorName(b, &text), kHostNoErr);
    EXPECT_EQ(host.stringText(text), u"Spot ä");
    strings->dispose(text);

    HostCustomColorHandle added = hs::addCustomColor(host, rgbRecord(0, 0, 1, 0), u"Added");
    EXPECT_EQ(nameOf(added), u"Added");
    EXPECT_EQ(hs::customColorsCreated(host), 2u) << "colours a test adds are not counted";
}

TEST_F(HostColors, DeadCustomColorsAnswerErrorsAndLeaveOutsAlone) {
    HostDocumentRef doc = host.openDocument();
    HostCustomColorHandle closed = nullptr;
    ASSERT_EQ(make(rgbRecord(1, 0, 0, 1), u"Red", &closed), kHostNoErr);
    HostCustomColorHandle removed = hs::addCustomColor(host, rgbRecord(0, 1, 0, 1), u"Green");
    ASSERT_TRUE(hs::removeCustomColor(host, removed));
    ASSERT_TRUE(host.closeDocument(doc));
    // With a document open again, the errors below come from the handles themselves and not from
    // the lack of a current document.
    host.openDocument();

    // An address the host never gave out, which must be looked up and refused rather than
    // followed.
    HostCustomColorHandle never = reinterpret_cast<HostCustomColorHandle>(uintptr_t(0x5));
    for (HostCustomColorHandle dead : {closed, removed, never, HostCustomColorHandle(nullptr)}) {
        SCOPED_TRACE(reinterpret_cast<uintptr_t>(dead));
        // Nines in the record make any write by a failing call visible.
        HostCustomColorRecord read = rgbRecord(9, 9, 9, 9);
        EXPECT_EQ(custom->getCustomColor(dead, &read), kHostDeadHandleErr);
        EXPECT_EQ(read.rgb.red, 9);
        EXPECT_EQ(read.flags, 9);
        HostUnicodeStringRef text = nullptr;
        EXPECT_EQ(custom->getCustomColorName(dead, &text), kHostDeadHandleErr);
        EXPECT_EQ(text, nullptr);
        EXPECT_FALSE(hs::customColor(host, dead));
    }

    HostCustomColorRecord bad = rgbRecord(0, 0, 0, 0);
    // A document is open here, so the kind alone makes the call fail, with the parameter error.
    bad.kind = 3;
    HostCustomColorHandle out = nullptr;
    EXPECT_EQ(make(bad, u"Bad", &out), kHostBadParameterErr);
    EXPECT_EQ(out, nullptr);
}

TEST_F(HostColors, GradientAndPatternHandlesAreNewEachTime) {
    HostGradientHandle g1 = hs::newGradient(host), g2 = hs::newGradient(host);
    HostPatternHandle p1 = hs::newPattern(host), p2 = hs::newPattern(host);
    EXPECT_TRUE(g1 && g2 && p1 && p2);
    EXPECT_NE(g1, g2);
    EXPECT_NE(p1, p2);
    // The two handle types are unrelated pointers, so they are compared as plain addresses: a
    // gradient and a pattern must not share one.
    EXPECT_NE(static_cast<const void*>(g1), static_cast<const void*>(p1));
}
