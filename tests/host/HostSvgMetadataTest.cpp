// Art dictionaries in SVG files: the values a file keeps, arrays and dictionaries inside one another too, come back
// with their art when the file is read; what it cannot keep, and what cannot be read, is warned about.
#include <algorithm>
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

// GoogleTest builds a new fixture for each test, so what one test puts into a dictionary does not
// reach another. The members initialise in the order declared, and that order matters: the
// document is opened on the host, and the layer's art is taken from the current layer once the
// document is open. The usual path is put() into art, writeSvg(), readSvg() into a second document
// of the same host, then find() and contents() on that one.
class HostSvgMetadata : public ::testing::Test {
protected:
    hs::Host host;
    HostDocumentRef doc = host.openDocument();
    HostArtHandle layerArt = hs::layerGroupArt(host, hs::currentLayer(host));

    // Hands the same handle back, so that art can be created and named in one expression. The id
    // links the two documents: a handle taken before the save still names the old art, and its
    // counterpart in the document read is found by id.
    HostArtHandle named(HostArtHandle a, const std::string& id) {
        hs::setArtAttributes(host, a, {{"id", id}});
        return a;
    }
    // The parameter hides the fixture's doc, so the caller decides which document is searched; the
    // tests pass the one read back.
    HostArtHandle find(HostDocumentRef doc, const std::string& id) { return hosttest::findArt(host, doc, id); }
    // Adds to what the dictionary holds, so several calls on one piece of art add up. With an
    // empty list the loop does not run and the dictionary is not even asked for. A failing
    // ASSERT_TRUE leaves just this helper, which has to return void for it: the remaining entries
    // are skipped, but the calling test goes on.
    void put(HostArtHandle a, const Contents& values) {
        for (const auto& [k, v] : values)
            ASSERT_TRUE(hs::putRawEntry(host, hs::artDictionary(host, a), k, v));
    }
    // Missing contents and an empty dictionary both give an empty list, so a comparison with
    // Contents{} cannot tell the two apart.
    Contents contents(HostArtHandle a) {
        return hs::dictionaryContents(host, hs::artDictionary(host, a)).value_or(Contents{});
    }
};

} // namespace

TEST_F(HostSvgMetadata, SavedValuesComeBackWithTheirArtAndOthersStayOutWithAWarning) {
    // Built from the inside out: the record holds inner, and the list holds the record. The record
    // is later stored under a key of its own as well, so it is reached in two ways without any
    // loop. It has to be written in both places and not be taken for a container that holds
    // itself.
    HostArrayRef inner = hs::newArray(host, doc);
    ASSERT_TRUE(hs::putRawElement(host, inner, 0, hs::realValue(0.5f)));
    ASSERT_TRUE(hs::putRawElement(host, inner, 1, hs::unicodeValue(u"two")));
    HostDictionaryRef record = hs::newDictionary(host, doc);
    ASSERT_TRUE(hs::putRawEntry(host, record, "inner", hs::arrayValue(inner)));
    ASSERT_TRUE(hs::putRawEntry(host, record, "n", hs::integerValue(-7)));
    HostArrayRef list = hs::newArray(host, doc);
    ASSERT_TRUE(hs::putRawElement(host, list, 0, hs::dictionaryValue(record)));
    ASSERT_TRUE(hs::putRawElement(host, list, 1, hs::booleanValue(1)));
    // An array without elements has to come back as an empty array. If it were dropped, the list
    // would return with two elements instead of three.
    ASSERT_TRUE(hs::putRawElement(host, list, 2, hs::arrayValue(hs::newArray(host, doc))));
    // The entries stand in byte order of their keys (capitals before small letters, "r" before
    // "r9"), because the list read back is compared with this one in order; a new entry has to go
    // in its sorted place. The C string needs the explicit length 4, as the literal would
    // otherwise end at its zero byte. The key with quotes, angle brackets, a line break and a
    // two-byte letter checks that keys are escaped as well as text.
    const Contents saved = {
        {"BBAccumRotation", hs::unicodeValue(u"0.52359878")},
        {"b", hs::booleanValue(1)},
        {"c", hs::cStringValue(std::string("a\xff\0z", 4))},
        {"i", hs::integerValue(INT32_MIN)},
        {"o", hs::opaqueValue(7, "x")},
        {"q\"<&>\n\t \xc3\xa4", hs::unicodeValue(u"line\nnext\ttab \u20ac\U0001F600 <&\"")},
        {"r", hs::realValue(0.1f)},
        {"r9", hs::realValue(1.00000012f)}, // the float after 1: nine digits tell them apart
        {"zero", hs::booleanValue(0)},
    };
    HostArtHandle path = named(hs::addPathData(host, layerArt, "M0 0 L10 0"), "P");
    put(path, saved);
    // Kept out of saved, since containers cannot be compared with the old ones directly; their
    // contents are checked one level at a time after the reading.
    put(path, {{"list", hs::arrayValue(list)}, {"record", hs::dictionaryValue(record)}});
    // A zero would end the attribute and change the key or the text.
    put(path, {{std::string("z\0z", 3), hs::integerValue(1)}, {"nul", hs::unicodeValue(std::u16string(u"a\0b", 3))}});
    // Dictionaries at other levels of the tree: a group, a compound path inside it and the layer's
    // own group. The two M commands in the data are what makes "C" a compound path.
    HostArtHandle group = named(hs::addGroup(host, layerArt), "G");
    put(group, {{"g", hs::integerValue(2)}});
    HostArtHandle compound = named(hs::addPathData(host, group, "M0 0 L1 1 M5 5 L6 6"), "C");
    put(compound, {{"k", hs::realValue(-2.5f)}});
    put(layerArt, {{"layer", hs::unicodeValue(u"L")}});
    // Two cases of art with nothing to save: the dictionary of "bare" is not touched, while that
    // of "empty" is asked for and left without entries.
    named(hs::addPathData(host, layerArt, "M0 0 L1 0"), "bare");
    hs::artDictionary(host, named(hs::addPathData(host, layerArt, "M0 0 L2 0"), "empty"));

    hs::SvgReport written;
    const std::string text = hs::writeSvg(host, doc, &written);
    // The warnings come in the order of the keys, not in the order of the calls: "nul" is named
    // first although the key with the zero byte was put before it. The message shows that byte as
    // "?".
    EXPECT_EQ(written.warnings,
              (std::vector<std::string>{
                  "<path id=\"P\">: the dictionary entry \"nul\" is not saved: its text holds U+0000, which XML "
                  "cannot carry",
                  "<path id=\"P\">: the dictionary entry \"z?z\" is not saved: its key holds a zero byte, which XML "
                  "cannot carry"}));
    // Pins the written form itself, since a writer and a reader that went wrong in the same way
    // would still agree with each other. Other tests here hand this form to the reader directly.
    EXPECT_NE(text.find("<hostsim:entry key=\"g\" type=\"1\" value=\"2\" />"), std::string::npos) << text;

    hs::SvgReport report;
    HostDocumentRef back = hs::readSvg(host, text, &report);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(report.warnings.empty());
    // A copy that can be changed: the containers are looked up in it, then removed, and the rest
    // is compared as a whole.
    Contents read = contents(find(back, "P"));
    // The containers come back as new ones of the document read, holding what they held.
    auto valueOf = [&](const std::string& key) {
        auto it = std::find_if(read.begin(), read.end(), [&](const auto& e) { return e.first == key; });
        return it == read.end() ? hs::ContainerValue{} : it->second;
    };
    // Expected are the record at 0, the boolean at 1 and the empty array at 2. The checks for
    // presence and size are ASSERTs because the lines after them index into the list.
    const auto readList = hs::arrayContents(host, valueOf("list").array);
    ASSERT_TRUE(readList) << text;
    ASSERT_EQ(readList->size(), 3u);
    EXPECT_EQ((*readList)[1], hs::booleanValue(1));
    EXPECT_EQ(hs::arrayContents(host, (*readList)[2].array), std::vector<hs::ContainerValue>{});
    // The record as reached through the list. Its entries come in key order, so "inner" is at 0
    // and "n" at 1.
    const auto readRecord = hs::dictionaryContents(host, (*readList)[0].dictionary);
    ASSERT_TRUE(readRecord);
    ASSERT_EQ(readRecord->size(), 2u);
    EXPECT_EQ(readRecord->at(1), (std::pair<std::string, hs::ContainerValue>{"n", hs::integerValue(-7)}));
    EXPECT_EQ(hs::arrayContents(host, readRecord->at(0).second.array),
              (std::vector<hs::ContainerValue>{hs::realValue(0.5f), hs::unicodeValue(u"two")}));
    // The same record as reached through its own key; it has to be whole here too, with both
    // entries.
    const auto readRecordTop = hs::dictionaryContents(host, valueOf("record").dictionary);
    ASSERT_TRUE(readRecordTop);
    EXPECT_EQ(readRecordTop->size(), 2u);
    // Has to stay after the container checks: valueOf searches read by reference and would no
    // longer find either key.
    std::erase_if(read, [](const auto& e) { return e.first == "list" || e.first == "record"; });
    EXPECT_EQ(read, saved);
    EXPECT_EQ(contents(find(back, "G")), (Contents{{"g", hs::integerValue(2)}}));
    EXPECT_EQ(hs::artInfo(host, find(back, "C")).type, kHostCompoundPathArt);
    EXPECT_EQ(contents(find(back, "C")), (Contents{{"k", hs::realValue(-2.5f)}}));
    EXPECT_EQ(contents(hs::layerGroupArt(host, hs::layers(host, back).front())),
              (Contents{{"layer", hs::unicodeValue(u"L")}}));
    EXPECT_EQ(contents(find(back, "bare")), Contents{});
    EXPECT_EQ(hosttest::artTree(host, hs::layerGroupArt(host, hs::layers(host, back).front())),
              hosttest::artTree(host, layerArt))
        << "the metadata makes no art of its own";
    // Equal text also covers what is not looked at singly above, such as the path "empty" and the
    // spelling of numbers.
    EXPECT_EQ(hs::writeSvg(host, back), text) << "a second save writes the same file";
}

// A container holding itself, or nested past the limit, is not written: what the host writes it reads again.
TEST_F(HostSvgMetadata, ContainersThatHoldThemselvesOrNestTooDeepAreWarnedAndLeftOut) {
    HostArtHandle path = named(hs::addPathData(host, layerArt, "M0 0 L10 0"), "P");
    HostDictionaryRef own = hs::artDictionary(host, path);
    // Two kinds of loop: an array whose first element is the array itself, and the path's
    // dictionary stored as an entry of its own.
    HostArrayRef loop = hs::newArray(host, doc);
    ASSERT_TRUE(hs::putRawElement(host, loop, 0, hs::arrayValue(loop)));
    ASSERT_TRUE(hs::putRawEntry(host, own, "loop", hs::arrayValue(loop)));
    ASSERT_TRUE(hs::putRawEntry(host, own, "self", hs::dictionaryValue(own)));
    // The outermost array goes into the dictionary before the chain grows, because the loop below
    // moves deep on to the newest, innermost array at every turn.
    HostArrayRef deep = hs::newArray(host, doc);
    ASSERT_TRUE(hs::putRawEntry(host, own, "deep", hs::arrayValue(deep)));
    // With the limit of 32 this hangs 32 arrays below the first, 33 in all, which is one more than
    // a save writes.
    for (size_t level = 1; level <= hs::kMaxEntryNesting; ++level) {
        HostArrayRef next = hs::newArray(host, doc);
        ASSERT_TRUE(hs::putRawElement(host, deep, 0, hs::arrayValue(next)));
        deep = next;
    }
    hs::SvgReport written;
    const std::string text = hs::writeSvg(host, doc, &written);
    // The place of the array that is left out. "deep" is the first array and "deep"/0 the second,
    // so the 33rd is "deep" followed by "/0" 32 times: 31 are added here, the last stands in the
    // expected text. That text also spells out the 32, so a change of kMaxEntryNesting has to be
    // made there too.
    std::string deepPlace = "\"deep\"";
    for (size_t level = 1; level < hs::kMaxEntryNesting; ++level)
        deepPlace += "/0";
    // The two loops break off at different places. For "loop" the array is written and its element
    // 0, which leads back to it, is left out. "self" stands directly in the dictionary it refers
    // to, so the whole entry goes.
    EXPECT_EQ(written.warnings,
              (std::vector<std::string>{
                  "<path id=\"P\">: the dictionary entry " + deepPlace +
                      "/0 is not saved: containers nest deeper than 32 levels there",
                  "<path id=\"P\">: the dictionary entry \"loop\"/0 is not saved: it holds the container it stands in",
                  "<path id=\"P\">: the dictionary entry \"self\" is not saved: it holds the container it stands in"}));
    hs::SvgReport report;
    HostDocumentRef back = hs::readSvg(host, text, &report);
    ASSERT_NE(back, nullptr);
    // The writer stops where the reader would, so the 32 levels written are read without a
    // warning. GoogleTest evaluates the streamed message only when the check fails, so front() is
    // not called on an empty list.
    EXPECT_TRUE(report.warnings.empty()) << report.warnings.front();
    EXPECT_EQ(hs::writeSvg(host, back), text) << "a second save writes the same file";

    // A file that nests deeper is read to the limit, the rest warned.
    std::string nested;
    // Levels 0 to 32 make 33 elements, one past the limit. The outermost alone has a key, as the
    // elements of an array go by their position.
    for (size_t level = 0; level <= hs::kMaxEntryNesting; ++level)
        nested += "<hostsim:entry " + std::string(level ? "" : "key=\"k\" ") + "type=\"6\">";
    for (size_t level = 0; level <= hs::kMaxEntryNesting; ++level)
        nested += "</hostsim:entry>";
    hs::SvgReport deepReport;
    ASSERT_NE(hs::readSvg(host,
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:hostsim=\"urn:hostsim\"><path id=\"Q\" "
                          "d=\"M0 0 L1 0\"><hostsim:metadata>" +
                              nested + "</hostsim:metadata></path></svg>",
                          &deepReport),
              nullptr);
    ASSERT_EQ(deepReport.warnings.size(), 1u);
    // Compares the start of the message, which names the art and the way into the entry; how many
    // more "/0" follow is left open.
    EXPECT_EQ(deepReport.warnings[0].find("<path id=\"Q\">: the dictionary entry \"k\"/0/"), 0u)
        << deepReport.warnings[0];
}

// What cannot be read is left out with a warning naming the art's element and the entry; a real the host cannot hold
// (not a finite float32) among them, and a key given twice is warned.
TEST_F(HostSvgMetadata, EntriesThatCannotBeReadAreWarnedAndLeftOut) {
    // Many values lie just past what their type takes: 2147483648 is one more than INT32_MAX, 256
    // and -1 lie on either side of a byte's range, and "ABC" has a digit too few for two bytes.
    // The signs in hexadecimal matter because the C library's number parsers would accept them.
    // 3.40282347e+38 is the largest finite float and is read. 1e39 is too large for a float, and
    // 1e-50 would round to zero but is refused rather than stored as 0.
    struct Case {
        const char* entry;
        const char* warning; // after "<path id="P">: the dictionary entry "; empty: read
    } const cases[] = {
        {R"(key="good" type="1" value="-3")", ""},
        {R"(key="big" type="1" value="2147483648")", R"("big": its value "2147483648" is no 32-bit integer)"},
        {R"(key="byte" type="2" value="256")", R"("byte": its value "256" is no boolean's byte)"},
        {R"(key="byte" type="2" value="-1")", R"("byte": its value "-1" is no boolean's byte)"},
        {R"(key="bytes" type="4" value="-1")", R"("bytes": its value "-1" is no bytes in hexadecimal)"},
        {R"(key="plus" type="4" value="+1")", R"("plus": its value "+1" is no bytes in hexadecimal)"},
        {R"(key="odd" type="4" value="ABC")", R"("odd": its value "ABC" is no bytes in hexadecimal)"},
        {R"(key="hex" type="4" value="6G")", R"("hex": its value "6G" is no bytes in hexadecimal)"},
        {R"(key="real" type="3" value="1.5x")", R"("real": its value "1.5x" is no number)"},
        {R"(key="nan" type="3" value="nan")",
         R"("nan": the real "nan" is no number the host holds (a finite 32-bit float))"},
        {R"(key="inf" type="3" value="inf")",
         R"("inf": the real "inf" is no number the host holds (a finite 32-bit float))"},
        {R"(key="infinity" type="3" value="-infinity")",
         R"("infinity": the real "-infinity" is no number the host holds (a finite 32-bit float))"},
        {R"(key="huge" type="3" value="1e39")",
         R"("huge": the real "1e39" is no number the host holds (a finite 32-bit float))"},
        {R"(key="tiny" type="3" value="1e-50")",
         R"("tiny": the real "1e-50" is no number the host holds (a finite 32-bit float))"},
        {R"(key="largest" type="3" value="3.40282347e+38")", ""},
        {R"(key="uid" type="18" value="Art_1")",
         R"("uid": it is a UID, which names an object of a document, and a file keeps none)"},
        {R"(key="kind" type="x" value="1")", R"("kind": its type "x" is no entry type)"},
        {R"(key="list" type="6"><hostsim:entry type="3" value="nan"/></hostsim:entry><hostsim:entry key="x" type="1" value="1")",
         R"("list"/0: the real "nan" is no number the host holds (a finite 32-bit float))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // The text of a case is set between "<hostsim:entry " and "/>". The "list" case makes use
        // of that: it closes its array itself and begins a second entry "x", which the "/>" then
        // ends. Its one expected warning is for the bad element inside the array; "x" causes none.
        const std::string file = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:hostsim=\"urn:hostsim\">"
                                 "<path id=\"P\" d=\"M0 0 L1 0\"><hostsim:metadata><hostsim:entry " +
                                 std::string(c.entry) + "/></hostsim:metadata></path></svg>";
        hs::SvgReport report;
        HostDocumentRef back = hs::readSvg(host, file, &report);
        ASSERT_NE(back, nullptr);
        // The whole list of warnings is compared, so a second message for the same entry would
        // fail the case. For an entry that is read, the number of entries is checked, not the
        // value.
        if (*c.warning) {
            EXPECT_EQ(report.warnings, std::vector<std::string>{"<path id=\"P\">: the dictionary entry " +
                                                                std::string(c.warning) + "; it is left out"});
        } else {
            EXPECT_TRUE(report.warnings.empty()) << report.warnings.front();
            EXPECT_EQ(contents(find(back, "P")).size(), 1u);
        }
    }

    // The warnings follow the order in the file: the entry without a key is the second, the
    // repeated "k" the third. The later value replaces the earlier one, so 2 is left and not 1.
    hs::SvgReport report;
    HostDocumentRef back = hs::readSvg(host,
                                       "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:hostsim=\"urn:hostsim\">"
                                       "<path id=\"P\" d=\"M0 0 L1 0\"><hostsim:metadata>"
                                       "<hostsim:entry key=\"k\" type=\"1\" value=\"1\"/>"
                                       "<hostsim:entry type=\"1\" value=\"1\"/>"
                                       "<hostsim:entry key=\"k\" type=\"1\" value=\"2\"/>"
                                       "</hostsim:metadata></path></svg>",
                                       &report);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(report.warnings, (std::vector<std::string>{
                                   "<path id=\"P\">: a dictionary entry has no key and is left out",
                                   "<path id=\"P\">: the dictionary entry \"k\" is given twice; the last is kept"}));
    EXPECT_EQ(contents(find(back, "P")), (Contents{{"k", hs::integerValue(2)}}));
}

// A compound path has a dictionary of its own beside those of the paths in it. One save has to
// carry both sorts without mixing them up.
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
        // Asked for again after the new document is opened. The fixture's layerArt belongs to doc,
        // and art added there would not be in the document saved below.
        HostArtHandle layer = hs::layerGroupArt(host, hs::currentLayer(host));
        HostArtHandle compound = named(hs::addPathData(host, layer, c.data), "C");
        ASSERT_EQ(hs::artInfo(host, compound).type, kHostCompoundPathArt);
        const std::vector<HostArtHandle> paths = hs::artInfo(host, compound).children;
        // Guards the loop below, which uses one index for the art and for the table: the data of a
        // case needs as many subpaths as the case lists dictionaries.
        ASSERT_EQ(paths.size(), c.paths.size());
        // Position is what ties a record to its path. In the second case it belongs to the middle
        // one of three; if paths without a record were passed over uncounted, it would come back
        // on path 0 instead of path 1.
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
        // In the second case this has to be empty, so a path's record that slipped to the compound
        // path itself would show here.
        EXPECT_EQ(contents(find(back, "C")), c.own);
        EXPECT_EQ(hs::writeSvg(host, back), text) << "a second save writes the same file";
    }
}

// The host's entries are known by their namespace, whatever prefix names it, as the metadata is; an element in the
// metadata that is no entry of the host's is warned and left out.
TEST_F(HostSvgMetadata, EntriesAreMatchedByNamespaceWhateverTheirPrefix) {
    // The root element of the file below binds the prefix hostsim, and each case adds a binding of
    // its own. The attributes key, type and value carry no prefix; in XML such attributes are in
    // no namespace, so these bindings do not touch them. In the third case the xmlns on <metadata>
    // makes it the host's element and not SVG's element of the same name.
    struct Case {
        const char* what;
        const char* path; // the path element's content
        Contents read;
        std::vector<std::string> warnings;
    } const cases[] = {
        {"another prefix bound on the metadata",
         R"(<hostsim:metadata xmlns:h="urn:hostsim"><h:entry key="a" type="1" value="1"/>)"
         R"(<hostsim:entry key="b" type="1" value="2"/></hostsim:metadata>)",
         {{"a", hs::integerValue(1)}, {"b", hs::integerValue(2)}},
         {}},
        {"another prefix bound on the entry",
         R"(<hostsim:metadata><h:entry xmlns:h="urn:hostsim" key="a" type="6"><h:entry type="1" value="3"/>)"
         R"(</h:entry></hostsim:metadata>)",
         {{"a", hs::arrayValue(nullptr)}},
         {}},
        {"the host's namespace as the default",
         R"(<metadata xmlns="urn:hostsim"><entry key="a" type="26" value="x"/></metadata>)",
         {{"a", hs::unicodeValue(u"x")}},
         {}},
        {"an entry of another namespace",
         R"(<hostsim:metadata xmlns:o="urn:other"><o:entry key="a" type="1" value="1"/>)"
         R"(<hostsim:entry key="b" type="1" value="2"/></hostsim:metadata>)",
         {{"b", hs::integerValue(2)}},
         {"<path id=\"P\">: the element <o:entry> is no entry of the host's dictionary and is left out"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:hostsim=\"urn:hostsim\">"
                                 "<path id=\"P\" d=\"M0 0 L1 0\">" +
                                 std::string(c.path) + "</path></svg>";
        hs::SvgReport report;
        HostDocumentRef back = hs::readSvg(host, file, &report);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(report.warnings, c.warnings);
        Contents read = contents(find(back, "P"));
        // An ASSERT, because the loop indexes both lists by the same position.
        ASSERT_EQ(read.size(), c.read.size());
        for (size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i].first, c.read[i].first);
            // An array read from a file is a new object, so it cannot equal the null one in the
            // table. Its type picks this branch, and its contents are compared instead: the single
            // integer 3.
            if (c.read[i].second.type == kHostArrayEntryType)
                EXPECT_EQ(hs::arrayContents(host, read[i].second.array),
                          std::vector<hs::ContainerValue>{hs::integerValue(3)});
            else
                EXPECT_EQ(read[i].second, c.read[i].second);
        }
        // What was read is saved and read again the same.
        const std::string saved = hs::writeSvg(host, back);
        // The second reading has no warnings in any case, not even for the entry of another
        // namespace: that one was dropped at the first reading and is not in the saved text.
        hs::SvgReport again;
        HostDocumentRef reopened = hs::readSvg(host, saved, &again);
        ASSERT_NE(reopened, nullptr);
        EXPECT_TRUE(again.warnings.empty());
        EXPECT_EQ(contents(find(reopened, "P")).size(), c.read.size()) << saved;
    }
}

// Problems of one kind are one line, naming the first and counting the rest.
TEST_F(HostSvgMetadata, RepeatedProblemsOfOneKindAreOneLineWithACount) {
    // The entries k0 to k999 have different keys and values but the same problem, an integer that
    // cannot be read. The kind of problem decides what is counted together, not the wording with
    // its key and value.
    std::string entries;
    for (int i = 0; i < 1000; ++i)
        entries +=
            "<hostsim:entry key=\"k" + std::to_string(i) + "\" type=\"1\" value=\"x" + std::to_string(i) + "\"/>";
    // Two problems of other kinds, one of each, which have to keep lines of their own without a
    // count.
    entries += R"(<hostsim:entry key="r" type="3" value="nan"/><hostsim:entry type="1" value="1"/>)";
    const std::string file = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:hostsim=\"urn:hostsim\">"
                             "<path id=\"P\" d=\"M0 0 L1 0\"><hostsim:metadata>" +
                             entries +
                             "</hostsim:metadata></path><path id=\"Q\" d=\"M0 0 L1 0\"><hostsim:metadata>"
                             "<hostsim:entry key=\"q\" type=\"1\" value=\"y\"/></hostsim:metadata></path></svg>";
    hs::SvgReport report;
    ASSERT_NE(hs::readSvg(host, file, &report), nullptr);
    // The count runs across the art of the whole file: 1000 bad integers in P and one in Q make
    // 1001, so the first is named and 1000 more are counted. Q gets no line of its own. The lines
    // stand in the order in which each kind first occurs.
    EXPECT_EQ(report.warnings,
              (std::vector<std::string>{
                  "<path id=\"P\">: the dictionary entry \"k0\": its value \"x0\" is no 32-bit integer; it is left "
                  "out (and 1000 more like it)",
                  "<path id=\"P\">: the dictionary entry \"r\": the real \"nan\" is no number the host holds (a "
                  "finite 32-bit float); it is left out",
                  "<path id=\"P\">: a dictionary entry has no key and is left out"}));
}

// A key or text holding a character XML cannot carry, or bytes that are not UTF-8, is left out with a warning naming
// the art and the entry: written without the character, or with U+FFFD for the bytes, a key would become another,
// perhaps one the dictionary holds too.
TEST_F(HostSvgMetadata, KeysAndTextXmlCannotCarryAreLeftOutNamedNeverRenamed) {
    // Without their last character the four bad keys that begin with "a" would all become "a",
    // which already holds 1; with U+FFFD for the bad byte, the two that begin with "k" would
    // become one key. Tab, line feed and carriage return are the control characters XML 1.0 does
    // allow. Written literally in an attribute they would be normalised by an XML parser, so they
    // need character references to come back unchanged.
    HostArtHandle path = named(hs::addPathData(host, layerArt, "M0 0 L10 0"), "P");
    put(path, {{"a", hs::integerValue(1)},
               {"a\x01", hs::integerValue(2)},
               {"a\x1f", hs::integerValue(3)},
               {"a\xef\xbf\xbe", hs::integerValue(4)},
               {"a\xef\xbf\xbf", hs::integerValue(5)},
               {"k\xff", hs::integerValue(6)},
               {"k\xfe", hs::integerValue(7)},
               {"t1", hs::unicodeValue(u"x\u0001y")},
               {"t2", hs::unicodeValue(u"\uFFFE")},
               {"t3", hs::unicodeValue(u"\uFFFF")},
               {"tab\t", hs::unicodeValue(u"line\nnext\ttab\r")}});
    hs::SvgReport written;
    const std::string text = hs::writeSvg(host, doc, &written);
    const std::string left = "<path id=\"P\">: the dictionary entry ";
    // The order is that of the keys' bytes, so "k" with FE comes before "k" with FF although it
    // was put later. Control characters are shown as "?", bytes that are not UTF-8 as \xFE or
    // \xFF, and U+FFFE and U+FFFF as they are. Unlike the reader's warnings, these are not
    // gathered by kind: every entry left out has its own line.
    EXPECT_EQ(
        written.warnings,
        (std::vector<std::string>{left + "\"a?\" is not saved: its key holds U+0001, which XML cannot carry",
                                  left + "\"a?\" is not saved: its key holds U+001F, which XML cannot carry",
                                  left + "\"a\xef\xbf\xbe\" is not saved: its key holds U+FFFE, which XML cannot carry",
                                  left + "\"a\xef\xbf\xbf\" is not saved: its key holds U+FFFF, which XML cannot carry",
                                  left + "\"k\\xFE\" is not saved: its key holds bytes that are not UTF-8, which XML "
                                         "cannot carry",
                                  left + "\"k\\xFF\" is not saved: its key holds bytes that are not UTF-8, which XML "
                                         "cannot carry",
                                  left + "\"t1\" is not saved: its text holds U+0001, which XML cannot carry",
                                  left + "\"t2\" is not saved: its text holds U+FFFE, which XML cannot carry",
                                  left + "\"t3\" is not saved: its text holds U+FFFF, which XML cannot carry"}));
    hs::SvgReport report;
    HostDocumentRef back = hs::readSvg(host, text, &report);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(report.warnings.empty());
    // The entry "a" still holds 1, so no other key was turned into it, and the three allowed
    // control characters are back in the key and the text as they were.
    EXPECT_EQ(contents(find(back, "P")),
              (Contents{{"a", hs::integerValue(1)}, {"tab\t", hs::unicodeValue(u"line\nnext\ttab\r")}}));
}
