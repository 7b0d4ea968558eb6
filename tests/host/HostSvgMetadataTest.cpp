// Art dictionaries in SVG files: the values a file keeps come back with their art when the file is read, the others
// stay out, and what cannot be read is warned about.
#include <string>
#include <vector>

#include "HostArtModel.h"
#include "HostArtTestSupport.h"
#include "HostContainers.h"
#include "HostDocumentModel.h"
#include "HostSvg.h"
#include "HostTestSupport.h"

namespace hs = hostsim;

namespace {

using Contents = std::vector<std::pair<std::string, hs::ContainerValue>>;

class HostSvgMetadata : public ::testing::Test {
protected:
    hs::Host host;
    HostDocumentRef doc = host.openDocument();
    HostArtHandle layerArt = hs::layerGroupArt(host, hs::currentLayer(host));

    HostArtHandle named(HostArtHandle a, const std::string& id) {
        hs::setArtAttributes(host, a, {{"id", id}});
        return a;
    }
    HostArtHandle find(HostDocumentRef doc, const std::string& id) { return hosttest::findArt(host, doc, id); }
    void put(HostArtHandle a, const Contents& values) {
        for (const auto& [k, v] : values)
            ASSERT_TRUE(hs::putRawEntry(host, hs::artDictionary(host, a), k, v));
    }
    Contents contents(HostArtHandle a) {
        return hs::dictionaryContents(host, hs::artDictionary(host, a)).value_or(Contents{});
    }
};

} // namespace

TEST_F(HostSvgMetadata, SavedValuesComeBackWithTheirArtAndOthersStayOut) {
    const Contents saved = {
        {"BBAccumRotation", hs::unicodeValue(u"0.52359878")},
        {"b", hs::booleanValue(1)},
        {"c", hs::cStringValue(std::string("a\xff\0z", 4))},
        {"i", hs::integerValue(INT32_MIN)},
        {"q\"<&>\n\t \xc3\xa4", hs::unicodeValue(u"line\nnext\ttab \u20ac\U0001F600 <&\"")},
        {"r", hs::realValue(0.1f)},
        {"zero", hs::booleanValue(0)},
    };
    HostArtHandle path = named(hs::addPathData(host, layerArt, "M0 0 L10 0"), "P");
    put(path, saved);
    put(path, {{"d", hs::dictionaryValue(hs::newDictionary(host, doc))},
               {"a", hs::arrayValue(hs::newArray(host, doc))},
               {"o", hs::opaqueValue(7, "x")},
               // A zero would end the attribute and change the key or the text.
               {std::string("z\0z", 3), hs::integerValue(1)},
               {"nul", hs::unicodeValue(std::u16string(u"a\0b", 3))}});
    HostArtHandle group = named(hs::addGroup(host, layerArt), "G");
    put(group, {{"g", hs::integerValue(2)}});
    HostArtHandle compound = named(hs::addPathData(host, group, "M0 0 L1 1 M5 5 L6 6"), "C");
    put(compound, {{"k", hs::realValue(-2.5f)}});
    put(layerArt, {{"layer", hs::unicodeValue(u"L")}});
    named(hs::addPathData(host, layerArt, "M0 0 L1 0"), "bare");
    hs::artDictionary(host, named(hs::addPathData(host, layerArt, "M0 0 L2 0"), "empty"));

    hs::SvgReport written;
    const std::string text = hs::writeSvg(host, doc, &written);
    EXPECT_TRUE(written.warnings.empty());
    EXPECT_NE(text.find("<hostsim:metadata>"), std::string::npos);
    EXPECT_NE(text.find("<hostsim:entry key=\"g\" type=\"1\" value=\"2\" />"), std::string::npos) << text;

    hs::SvgReport report;
    HostDocumentRef back = hs::readSvg(host, text, &report);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(report.warnings.empty());
    EXPECT_EQ(contents(find(back, "P")), saved);
    EXPECT_EQ(contents(find(back, "G")), (Contents{{"g", hs::integerValue(2)}}));
    EXPECT_EQ(hs::artInfo(host, find(back, "C")).type, kHostCompoundPathArt);
    EXPECT_EQ(contents(find(back, "C")), (Contents{{"k", hs::realValue(-2.5f)}}));
    EXPECT_EQ(contents(hs::layerGroupArt(host, hs::layers(host, back).front())),
              (Contents{{"layer", hs::unicodeValue(u"L")}}));
    EXPECT_EQ(contents(find(back, "bare")), Contents{});
    EXPECT_EQ(hosttest::artTree(host, hs::layerGroupArt(host, hs::layers(host, back).front())),
              hosttest::artTree(host, layerArt))
        << "the metadata makes no art of its own";
    EXPECT_EQ(hs::writeSvg(host, back), text) << "a second save writes the same file";
}

TEST_F(HostSvgMetadata, EntriesThatCannotBeReadAreWarnedAndSkipped) {
    const std::string file = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:hostsim=\"urn:hostsim\">"
                             "<path id=\"P\" d=\"M0 0 L1 0\"><hostsim:metadata>"
                             "<hostsim:entry key=\"good\" type=\"1\" value=\"-3\"/>"
                             "<hostsim:entry key=\"big\" type=\"1\" value=\"2147483648\"/>"
                             "<hostsim:entry key=\"byte\" type=\"2\" value=\"256\"/>"
                             "<hostsim:entry key=\"odd\" type=\"4\" value=\"ABC\"/>"
                             "<hostsim:entry key=\"hex\" type=\"4\" value=\"6G\"/>"
                             "<hostsim:entry key=\"real\" type=\"3\" value=\"1.5x\"/>"
                             "<hostsim:entry key=\"kind\" type=\"5\" value=\"1\"/>"
                             "<hostsim:entry type=\"1\" value=\"1\"/>"
                             "</hostsim:metadata></path></svg>";
    hs::SvgReport report;
    HostDocumentRef back = hs::readSvg(host, file, &report);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(report.warnings,
              std::vector<std::string>{"<hostsim:metadata>: a dictionary entry cannot be read and is left out"});
    EXPECT_EQ(contents(find(back, "P")), (Contents{{"good", hs::integerValue(-3)}}));
}

TEST_F(HostSvgMetadata, TheRecordsOfACompoundPathsPathsComeBackWithEachPath) {
    struct Case {
        const char* what;
        const char* data;
        std::vector<Contents> paths; // each path's dictionary, in the compound path's order
        Contents own;                // the compound path's own
    } const cases[] = {
        {"each path its own",
         "M0 0 L10 0 L10 10 Z M2 2 L4 2 L4 4 Z",
         {{{"BBAccumRotation", hs::unicodeValue(u"0.5")}}, {{"BBAccumRotation", hs::unicodeValue(u"-0.25")}}},
         {{"k", hs::integerValue(3)}}},
        {"only the second, the compound path none",
         "M0 0 L10 0 L10 10 Z M2 2 L4 2 L4 4 Z M6 6 L7 7",
         {{}, {{"r", hs::realValue(1.5f)}}, {}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostDocumentRef own = host.openDocument();
        HostArtHandle layer = hs::layerGroupArt(host, hs::currentLayer(host));
        HostArtHandle compound = named(hs::addPathData(host, layer, c.data), "C");
        ASSERT_EQ(hs::artInfo(host, compound).type, kHostCompoundPathArt);
        const std::vector<HostArtHandle> paths = hs::artInfo(host, compound).children;
        ASSERT_EQ(paths.size(), c.paths.size());
        for (size_t i = 0; i < paths.size(); ++i)
            put(paths[i], c.paths[i]);
        put(compound, c.own);

        hs::SvgReport written;
        const std::string text = hs::writeSvg(host, own, &written);
        EXPECT_TRUE(written.warnings.empty());
        hs::SvgReport report;
        HostDocumentRef back = hs::readSvg(host, text, &report);
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(report.warnings.empty()) << report.warnings.front();
        const std::vector<HostArtHandle> read = hs::artInfo(host, find(back, "C")).children;
        ASSERT_EQ(read.size(), c.paths.size()) << text;
        for (size_t i = 0; i < read.size(); ++i)
            EXPECT_EQ(contents(read[i]), c.paths[i]) << "path " << i << " of\n" << text;
        EXPECT_EQ(contents(find(back, "C")), c.own);
        EXPECT_EQ(hs::writeSvg(host, back), text) << "a second save writes the same file";
    }
}
