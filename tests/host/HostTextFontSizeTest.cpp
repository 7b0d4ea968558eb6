// Values the text engine cannot hold: font sizes outside the host's range, and reals that are no numbers, refused by
// every way a value is set (the features suites, local attributes, defaults, named styles, the SVG reader).
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "HostArtModel.h"
#include "HostDocumentModel.h"
#include "HostSvg.h"
#include "HostTestSupport.h"
#include "HostText.h"
#include "HostTextStyles.h"
#include "HostTextSuites.h"

using hosttest::acquire;
namespace hs = hostsim;

namespace {

constexpr int kFontSize = 1;    // character attribute number
constexpr int kLeading = 5;     // character attribute number
constexpr int kSpaceBefore = 4; // paragraph attribute number
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The members are public because the test's lambdas reach them through a HostTextValues reference.
// A test body belongs to a class derived from the fixture, and C++ does not let a derived class
// use protected members through a reference to its base.
class HostTextValues : public ::testing::Test {
public: // the setters below reach the host and the suites
    hs::Host host;
    HostPluginRef plugin = host.addInProcessPlugin("Text");
    const HostATECharFeaturesSuite* chars = acquire<HostATECharFeaturesSuite>(host, "ATE CharFeatures Suite", 101);
    const HostATEParaFeaturesSuite* paras = acquire<HostATEParaFeaturesSuite>(host, "ATE ParaFeatures Suite", 101);
    HostDocumentRef doc = host.openDocument();
    HostArtHandle frame = nullptr;

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the body can use the
        // suites and the frame without checking them again.
        ASSERT_TRUE(chars && paras);
        frame = hs::addTextFrame(host, hs::layerGroupArt(host, hs::currentLayer(host)), HostRealRect{0, 0, 200, -100},
                                 u"Hello");
        ASSERT_TRUE(frame);
    }
    // Runs after each test, so any features object a setter created and did not release fails the
    // test here.
    void TearDown() override {
        const hs::TextEngineAudit audit = hs::textEngineAudit(host);
        EXPECT_TRUE(audit.clean()) << hs::describe(audit);
    }

    // A feature setter of the suites: whether the value was taken, the refusal being the range error and leaving
    // the attribute unassigned.
    template <class Ref, class Suite>
    bool throughSuite(const Suite* suite, HostErr (*create)(Ref**), HostErr (*set)(Ref*, float),
                      HostErr (*get)(Ref*, HostBool*, float*), float value) {
        // Makes a new features object for each value, so the attribute starts unassigned and a
        // refusal can be told from a value left by an earlier call. The suite itself is needed
        // only for the release; the calls come in as pointers, which lets the character and
        // paragraph suites share this code.
        Ref* features = nullptr;
        EXPECT_EQ(create(&features), kHostNoErr);
        const HostErr error = set(features, value);
        // Both start at values that give a silent getter away: 9 would fail the unassigned check
        // after a refusal, and -1 would differ from the value that was set.
        HostBool assigned = 9;
        float read = -1;
        EXPECT_EQ(get(features, &assigned, &read), kHostNoErr);
        // Released before the result is judged, so both returns leave nothing held.
        suite->release(features);
        if (error == kHostNoErr) {
            EXPECT_TRUE(assigned);
            // NaN never equals itself, so it needs its own test. A setter that took NaN would pass
            // here and fail at the table's expected result instead.
            EXPECT_TRUE(read == value || (std::isnan(read) && std::isnan(value)));
            return true;
        }
        EXPECT_EQ(error, kHostOutOfRangeErr);
        EXPECT_FALSE(assigned) << "a refused value was assigned";
        return false;
    }

    // What the SVG reader took from a font-size written as `text`.
    bool throughSvg(const std::string& text) {
        // The size goes in as text, so the reader's own number parsing is tested too. A refused
        // size does not cost the document: the text is still read, only without a local font size.
        hs::SvgReport report;
        const HostDocumentRef read = hs::readSvg(
            host, "<svg xmlns=\"http://www.w3.org/2000/svg\"><text font-size=\"" + text + "\">Hi</text></svg>",
            &report);
        EXPECT_NE(read, nullptr);
        const hs::ArtInfo group = hs::artInfo(host, hs::layerGroupArt(host, hs::layers(host, read).at(0)));
        EXPECT_EQ(group.children.size(), 1u);
        const bool held = hs::localCharAttribute(host, group.children.at(0), 0, kFontSize).has_value();
        // Ties the two outcomes together: a size that is held comes with no warning, and one that
        // is dropped comes with at least one.
        EXPECT_EQ(report.warnings.empty(), held) << "a refused size is told";
        return held;
    }
};

} // namespace

TEST_F(HostTextValues, EverySetterRefusesTheFontSizesAndRealsTheHostCannotHold) {
    struct Size {
        const char* text; // as an SVG file writes it
        float value;
        bool fontSize; // a font size the host holds
        bool real;     // a real the host holds for any other attribute
    };
    // The font size limits are tried from both sides: 0.1 and 1296 are held, 0.05 and 1297 are
    // not. Other attributes take any finite real here, negative ones and 3.4e38, just under the
    // largest float, included. Only infinities and NaN are refused everywhere.
    const Size sizes[] = {
        {"12", 12.0f, true, true},      {"0.1", 0.1f, true, true},
        {"1296", 1296.0f, true, true},  {"0.05", 0.05f, false, true},
        {"1297", 1297.0f, false, true}, {"0", 0.0f, false, true},
        {"-12", -12.0f, false, true},   {"3.4e38", 3.4e38f, false, true},
        {"1e40", kInf, false, false}, // a float cannot carry it: it arrives as infinity
        {"inf", kInf, false, false},    {"-inf", -kInf, false, false},
        {"NaN", kNaN, false, false},
    };
    using Setter = std::function<bool(HostTextValues&, const Size&)>;
    // One way of setting a value. The flag chooses which column of the sizes table gives the
    // expected answer.
    struct Way {
        const char* name;
        bool isFontSize;
        Setter set;
    };
    const Way ways[] = {
        {"character features' font size", true,
         [](HostTextValues& t, const Size& s) {
             return t.throughSuite(t.chars, t.chars->create, t.chars->setFontSize, t.chars->getFontSize, s.value);
         }},
        {"a local font size", true,
         [](HostTextValues& t, const Size& s) {
             // Here, as with the defaults and the other local attributes, the returned bool is the
             // whole result; nothing is read back.
             return hs::setLocalCharAttribute(t.host, t.frame, 0, 2, kFontSize, hs::TextAttrValue(s.value));
         }},
        {"the document's default font size", true,
         [](HostTextValues& t, const Size& s) {
             return hs::setCharDefault(t.host, t.doc, kFontSize, hs::TextAttrValue(s.value));
         }},
        {"a named style's font size", true,
         [](HostTextValues& t, const Size& s) {
             // Each size's text serves as its style name. With one shared name, a style made from
             // an accepted size would still be found after a later refusal, and the check below
             // would fail.
             const std::u16string name(s.text, s.text + std::char_traits<char>::length(s.text));
             const bool made = hs::defineCharStyle(t.host, t.doc, name, {{kFontSize, hs::TextAttrValue(s.value)}});
             EXPECT_EQ(made, hs::namedCharStyle(t.host, t.doc, name) != nullptr) << "a refused style was made";
             return made;
         }},
        {"the SVG reader's font size", true, [](HostTextValues& t, const Size& s) { return t.throughSvg(s.text); }},
        {"character features' leading", false,
         [](HostTextValues& t, const Size& s) {
             return t.throughSuite(t.chars, t.chars->create, t.chars->setLeading, t.chars->getLeading, s.value);
         }},
        {"a local leading", false,
         [](HostTextValues& t, const Size& s) {
             return hs::setLocalCharAttribute(t.host, t.frame, 0, 2, kLeading, hs::TextAttrValue(s.value));
         }},
        {"paragraph features' space before", false,
         [](HostTextValues& t, const Size& s) {
             return t.throughSuite(t.paras, t.paras->create, t.paras->setSpaceBefore, t.paras->getSpaceBefore, s.value);
         }},
        {"a local space before", false,
         [](HostTextValues& t, const Size& s) {
             return hs::setLocalParaAttribute(t.host, t.frame, 0, kSpaceBefore, hs::TextAttrValue(s.value));
         }},
        {"a named paragraph style's space before", false,
         [](HostTextValues& t, const Size& s) {
             // All sizes share one name, so each accepted value after the first defines an
             // existing style again and must still return true. Only the return value is judged,
             // so a style left from an earlier size does no harm.
             return hs::defineParaStyle(t.host, t.doc, u"Spaced", {{kSpaceBefore, hs::TextAttrValue(s.value)}});
         }},
    };
    // Every way meets every size on the same host, document and frame, so values taken earlier are
    // still in place when the next is tried. The two traces name the pair that failed.
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        for (const Size& size : sizes) {
            SCOPED_TRACE(size.text);
            // For 1297 this expects false from the font size ways and true from leading and space
            // before.
            EXPECT_EQ(way.set(*this, size), way.isFontSize ? size.fontSize : size.real);
        }
    }
}
