// Tab stops planted on a paragraph for tests: what a plug-in reads of them through the range and feature suites,
// what a plug-in applies comes back, and what the planting refuses.
#include <optional>
#include <string>
#include <vector>

#include "HostArtModel.h"
#include "HostDocumentModel.h"
#include "HostTestSupport.h"
#include "HostText.h"
#include "HostTextSuites.h"
#include "HostTextTabStops.h"

using hosttest::acquire;
namespace hs = hostsim;

namespace {

// Tab stops go into a text frame by one route and are read back by the other: the hs:: helpers
// plant what the suites read, and the suites apply what the helpers read. The members initialise
// in declaration order, so the host comes before the suites, and the document before the layer and
// the art made in it. Text objects the suites hand out must be released within the test, because
// TearDown audits the text engine.
class HostTextTabStops : public ::testing::Test {
protected:
    hs::Host host;
    HostPluginRef plugin = host.addInProcessPlugin("Text");
    const HostAITextFrameSuite* frameArt = acquire<HostAITextFrameSuite>(host, "AI Text Frame Suite", 3);
    const HostATETextFrameSuite* frames = acquire<HostATETextFrameSuite>(host, "ATE TextFrame Suite", 101);
    const HostATETextRangeSuite* ranges = acquire<HostATETextRangeSuite>(host, "ATE TextRange Suite", 1);
    const HostATEParaFeaturesSuite* paras = acquire<HostATEParaFeaturesSuite>(host, "ATE ParaFeatures Suite", 101);
    const HostATETabStopSuite* stop = acquire<HostATETabStopSuite>(host, "ATE TabStop Suite", 1);
    const HostATETabStopsSuite* stops = acquire<HostATETabStopsSuite>(host, "ATE TabStops Suite", 1);
    HostDocumentRef doc = host.openDocument();
    HostArtHandle l0 = hs::layerGroupArt(host, hs::currentLayer(host));
    // The \r ends the first paragraph: "Hello world" is characters 0 to 10, the \r is 11, and the
    // second paragraph starts at 12. The ranges used below, 0 to 5 and 12 to 14, depend on these
    // offsets.
    HostArtHandle a1 = hs::addTextFrame(host, l0, HostRealRect{0, 0, 200, -100}, u"Hello world\rSecond line");
    HostArtHandle path = hs::addPathData(host, l0, "M0 0 L10 0");

    void SetUp() override { ASSERT_TRUE(frameArt && frames && ranges && paras && stop && stops && a1 && path); }
    void TearDown() override {
        hs::TextEngineAudit audit = hs::textEngineAudit(host);
        EXPECT_TRUE(audit.clean()) << hs::describe(audit);
    }

    ATE::_TextRange* range(int32_t start, int32_t end) {
        return hosttest::textRangeOfArt(frameArt, frames, ranges, a1, start, end);
    }
    // The stops of the first paragraph's local features as a plug-in reads them; nullopt when unassigned.
    std::optional<std::vector<hs::TabStopInfo>> readThroughSuites() {
        ATE::_TextRange* r = range(0, 5);
        ATE::_ParaFeatures* f = nullptr;
        EXPECT_EQ(ranges->getUniqueLocalParaFeatures(r, &f), kHostNoErr);
        ranges->release(r);
        HostBool assigned = 0;
        ATE::_TabStops* set = nullptr;
        EXPECT_EQ(paras->getTabStops(f, &assigned, &set), kHostNoErr);
        paras->release(f);
        // An unassigned feature and an assigned but empty set both hold no stops; only this flag
        // tells them apart, as nullopt against an empty vector.
        if (!assigned) {
            stops->release(set);
            return std::nullopt;
        }
        std::vector<hs::TabStopInfo> read;
        int32_t count = 0;
        EXPECT_EQ(stops->getSize(set, &count), kHostNoErr);
        for (int32_t i = 0; i < count; ++i) {
            ATE::_TabStop* s = nullptr;
            EXPECT_EQ(stops->getItem(set, i, &s), kHostNoErr);
            hs::TabStopInfo info;
            float position = 0;
            char16_t leader[16] = {};
            uint16_t decimal = 0;
            EXPECT_EQ(stop->getType(s, &info.type), kHostNoErr);
            EXPECT_EQ(stop->getPosition(s, &position), kHostNoErr);
            // The buffer has 16 zeroed units and the call is told 15, so the last stays zero and
            // the assignment to info.leader finds its end even after a leader of 15 units.
            EXPECT_EQ(stop->getLeader(s, leader, 15), kHostNoErr);
            EXPECT_EQ(stop->getDecimalCharacter(s, &decimal), kHostNoErr);
            info.position = position;
            info.leader = leader;
            info.decimal = char16_t(decimal);
            read.push_back(info);
            stop->release(s);
        }
        stops->release(set);
        return read;
    }
};

TEST_F(HostTextTabStops, PlantedStopsAreWhatAPlugInReadsAndClearingUnassignsThem) {
    // No two stops share a type, a position or a decimal character, so a getter answering for the
    // wrong stop would show; comparing whole vectors also checks count and order.
    const std::vector<hs::TabStopInfo> planted{{0, 36, u"", 0}, {3, 72, u"..", u'.'}, {9, 80, u"", u','}};
    ASSERT_TRUE(hs::setLocalParaTabStops(host, a1, 0, planted));
    EXPECT_EQ(hs::localParaTabStops(host, a1, 0), planted);
    EXPECT_EQ(hs::localParaTabStops(host, a1, 1), std::nullopt) << "the other paragraph keeps its own";
    EXPECT_EQ(readThroughSuites(), planted);

    // The vector type is written out to keep an assigned empty set apart from the std::nullopt
    // that unassigns the stops below.
    ASSERT_TRUE(hs::setLocalParaTabStops(host, a1, 0, std::vector<hs::TabStopInfo>{}));
    EXPECT_EQ(readThroughSuites(), std::vector<hs::TabStopInfo>{}) << "an empty set is still assigned";
    ASSERT_TRUE(hs::setLocalParaTabStops(host, a1, 0, std::nullopt));
    EXPECT_EQ(hs::localParaTabStops(host, a1, 0), std::nullopt);
    EXPECT_EQ(readThroughSuites(), std::nullopt);
}

TEST_F(HostTextTabStops, StopsAPlugInAppliesAreReadBack) {
    ATE::_TabStop* s = nullptr;
    ATE::_TabStops* set = nullptr;
    ATE::_ParaFeatures* f = nullptr;
    ASSERT_EQ(stop->create(&s), kHostNoErr);
    ASSERT_EQ(stop->setType(s, 2), kHostNoErr);
    ASSERT_EQ(stop->setPosition(s, 12.5f), kHostNoErr);
    ASSERT_EQ(stop->setLeader(s, u"-"), kHostNoErr);
    ASSERT_EQ(stops->create(&set), kHostNoErr);
    ASSERT_EQ(stops->replaceOrAdd(set, s), kHostNoErr);
    ASSERT_EQ(paras->create(&f), kHostNoErr);
    ASSERT_EQ(paras->setTabStops(f, set), kHostNoErr);
    // This range lies inside the second paragraph and covers only part of it; the stops are still
    // expected at paragraph index 1.
    ATE::_TextRange* r = range(12, 14);
    ASSERT_EQ(ranges->setLocalParaFeatures(r, f), kHostNoErr);
    ranges->release(r);
    paras->release(f);
    stops->release(set);
    stop->release(s);
    // The decimal character was never set, so 0 is expected, and 12.5 is exact in binary, so plain
    // equality works. The outer parentheses stop the macro from splitting the braced list at its
    // commas.
    EXPECT_EQ(hs::localParaTabStops(host, a1, 1), (std::vector<hs::TabStopInfo>{{2, 12.5f, u"-", 0}}));
}

TEST_F(HostTextTabStops, PlantingRefusesWhatIsNoParagraphOfTextArt) {
    const std::vector<hs::TabStopInfo> one{{0, 10, u"", 0}};
    struct Case {
        const char* name;
        HostArtHandle art;
        int32_t paragraph;
    };
    // The frame has paragraphs 0 and 1, so -1 and 2 are the nearest indices outside on either
    // side.
    const Case cases[] = {
        {"a path", path, 0}, {"no art", nullptr, 0}, {"paragraph -1", a1, -1}, {"paragraph 2", a1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(hs::setLocalParaTabStops(host, c.art, c.paragraph, one));
        EXPECT_EQ(hs::localParaTabStops(host, c.art, c.paragraph), std::nullopt);
    }
}

} // namespace
