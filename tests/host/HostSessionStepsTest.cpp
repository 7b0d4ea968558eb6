// hostsim's document steps over a document read from SVG: which art a selection spec selects (both selection bits,
// the named art and everything inside, locked or hidden art and layers left out), and the records of each path.
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "HostArtModel.h"
#include "HostArtTags.h"
#include "HostArtTestSupport.h"
#include "HostContainers.h"
#include "HostDocumentModel.h"
#include "HostSessionSteps.h"
#include "HostSvg.h"
#include "HostTestSupport.h"

namespace hs = hostsim;

namespace {

// Front layer last in the file. Paths: a, b, c (in group g), locked d and hidden e (in g), compound k (two subpaths),
// f on a hidden layer, h on a locked sublayer, s on a visible sublayer.
const char* const kScene =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" "
    "xmlns:sodipodi=\"http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd\" "
    "xmlns:hostsim=\"urn:hostsim\">"
    "<g id=\"Back\" display=\"none\"><path id=\"f\" d=\"M0 0 L1 0\"/></g>"
    "<g id=\"Front\">"
    "<path id=\"a\" d=\"M0 0 L1 0\"><hostsim:metadata>"
    "<hostsim:entry key=\"BBAccumRotation\" type=\"26\" value=\"0.52359878\"/></hostsim:metadata></path>"
    "<g id=\"g\"><path id=\"b\" d=\"M0 0 L1 0\"/><path d=\"M0 0 L2 0\"/>"
    "<path id=\"d\" sodipodi:insensitive=\"true\" d=\"M0 0 L1 1\"/>"
    "<path id=\"e\" style=\"display:none\" d=\"M0 0 L1 1\"/></g>"
    "<path id=\"k\" d=\"M0 0 L1 0 M5 5 L6 5\"/>"
    "<g id=\"Locked\" inkscape:groupmode=\"layer\" sodipodi:insensitive=\"true\"><path id=\"h\" d=\"M0 0 L1 0\"/></g>"
    "<g id=\"Sub\" inkscape:groupmode=\"layer\"><path id=\"s\" d=\"M0 0 L1 0\"/></g>"
    "</g></svg>";

class SessionSteps : public ::testing::Test {
protected:
    hs::Host host;
    HostDocumentRef doc = hs::readSvg(host, kScene);

    // Every art with a kept id (a compound path's paths as "k.1", "k.2"), with its two selection bits.
    std::map<std::string, int32_t> selectionBits() {
        std::map<std::string, int32_t> bits;
        std::function<void(HostArtHandle)> walk = [&](HostArtHandle art) {
            hs::ArtInfo info = hs::artInfo(host, art);
            std::string id;
            for (const auto& [name, value] : info.attributes)
                if (name == "id")
                    id = value;
            if (!id.empty())
                bits[id] = info.word & (kHostArtSelected | kHostArtFullySelected);
            for (size_t i = 0; i < info.children.size(); ++i) {
                if (info.type == kHostCompoundPathArt)
                    bits[id + "." + std::to_string(info.children.size() - i)] =
                        hs::artInfo(host, info.children[i]).word & (kHostArtSelected | kHostArtFullySelected);
                else
                    walk(info.children[i]);
            }
        };
        for (HostLayerHandle layer : hs::layers(host, doc))
            walk(hs::layerGroupArt(host, layer));
        return bits;
    }

    std::vector<std::string> selected() {
        std::vector<std::string> ids;
        for (const auto& [id, bits] : selectionBits()) {
            EXPECT_TRUE(bits == 0 || bits == (kHostArtSelected | kHostArtFullySelected)) << id << " has " << bits;
            if (bits)
                ids.push_back(id);
        }
        return ids;
    }
};

TEST_F(SessionSteps, SelectsTheNamedArtWithWhatIsInsideLeavingLockedAndHiddenOut) {
    ASSERT_NE(doc, nullptr);
    // The two paths of the compound path k came from one element.
    struct Case {
        const char* spec;
        int paths;
        int elements;
        std::vector<std::string> selected;
    } const cases[] = {
        {"all", 6, 5, {"a", "b", "g", "k", "k.1", "k.2", "s"}}, // and the unnamed path in g
        {"none", 0, 0, {}},
        {"b", 1, 1, {"b"}},
        {"g", 2, 2, {"b", "g"}},
        {"k", 2, 1, {"k", "k.1", "k.2"}},
        {"a,b", 2, 2, {"a", "b"}},
        {"d", 0, 0, {}},
        {"f,h", 0, 0, {}},
        {"Sub", 1, 1, {"Sub", "s"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spec);
        hs::selectArt(host, "all", nullptr); // what a spec clears
        std::string error;
        int elements = -1;
        EXPECT_EQ(hs::selectArt(host, c.spec, &error, &elements), c.paths) << error;
        EXPECT_EQ(elements, c.elements);
        EXPECT_EQ(selected(), c.selected);
    }
}

// Art of every kind that its file hides or locks stays unselected, whichever way the file says it: as art of that kind,
// named or among all.
TEST(SessionStepsHiding, HiddenAndLockedArtOfEveryKindIsLeftOut) {
    struct Kind {
        const char* name;
        const char* element; // %s: the attributes that hide or lock it
    } const kinds[] = {
        {"path", R"svg(<path id="x" %s d="M0 0 L9 0"/>)svg"},
        {"rect", R"svg(<rect id="x" %s x="1" y="1" width="5" height="5"/>)svg"},
        {"text", R"svg(<text id="x" %s x="10" y="20">Hidden words</text>)svg"},
        {"group", R"svg(<g id="x" %s><path d="M0 0 L9 0"/><text x="1" y="2">in it</text></g>)svg"},
    };
    struct Way {
        const char* name;
        const char* attributes;
        const char* around; // %s: the element
    } const ways[] = {
        {"display", R"svg(display="none")svg", "%s"},
        {"style", R"svg(style="fill:red; display : none")svg", "%s"},
        {"a style sheet", R"svg(class="gone")svg", "<style>.gone { display: none }</style>%s"},
        {"insensitive", R"svg(sodipodi:insensitive="true")svg", "%s"},
        {"a hidden group", "", R"svg(<g display="none">%s</g>)svg"},
        {"a locked layer", "", R"svg(<g inkscape:groupmode="layer" sodipodi:insensitive="true">%s</g>)svg"},
    };
    for (const Kind& kind : kinds)
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(kind.name) + " by " + way.name);
            char element[512], around[1024];
            std::snprintf(element, sizeof(element), kind.element, way.attributes);
            std::snprintf(around, sizeof(around), way.around, element);
            const std::string file =
                std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" "
                            "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" "
                            "xmlns:sodipodi=\"http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd\">"
                            "<g id=\"L\">") +
                around + "<path id=\"v\" d=\"M0 0 L1 0\"/></g></svg>";
            hs::Host host;
            ASSERT_NE(hs::readSvg(host, file), nullptr) << file;
            std::string error;
            hs::SelectedOthers others;
            EXPECT_EQ(hs::selectArt(host, "all", &error, nullptr, &others), 1) << error;
            EXPECT_EQ(others.textFrames, 0);
            // The visible path alone (a style sheet is kept as it came, as foreign art).
            std::vector<int16_t> kinds;
            for (HostArtHandle art : hs::selectedArt(host))
                if (hs::artInfo(host, art).type != kHostForeignArt)
                    kinds.push_back(hs::artInfo(host, art).type);
            EXPECT_EQ(kinds, std::vector<int16_t>{kHostPathArt});
            EXPECT_EQ(hs::selectArt(host, "x", &error, nullptr, &others), 0) << error;
            EXPECT_TRUE(hs::selectedArt(host).empty());
            // The same element shown and unlocked is selected, text among it.
            const bool text = std::string(kind.element).find("<text") != std::string::npos;
            std::snprintf(element, sizeof(element), kind.element, "");
            ASSERT_NE(hs::readSvg(host, std::string("<svg xmlns=\"http://www.w3.org/2000/svg\">") + element + "</svg>"),
                      nullptr);
            others = {};
            hs::selectArt(host, "x", &error, nullptr, &others);
            EXPECT_EQ(others.textFrames, text ? 1 : 0);
            EXPECT_FALSE(hs::selectedArt(host).empty());
        }
}

TEST_F(SessionSteps, ASelectionThatCannotBeMadeChangesNothing) {
    ASSERT_EQ(hs::selectArt(host, "b", nullptr), 1);
    struct Case {
        const char* spec;
        const char* error;
    } const cases[] = {
        {"nope", "--select: no art with id \"nope\""},
        {"a,nope", "--select: no art with id \"nope\""},
        {"a,", "--select: an empty id in \"a,\""},
        {"", "--select: an empty id in \"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spec);
        std::string error;
        EXPECT_EQ(hs::selectArt(host, c.spec, &error), -1);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(selected(), std::vector<std::string>{"b"});
    }
    host.closeDocument(doc);
    std::string error;
    EXPECT_EQ(hs::selectArt(host, "all", &error), -1);
    EXPECT_EQ(error, "--select: no document");
}

TEST_F(SessionSteps, RecordsListEachPathInFileOrderWithItsDictionaryStringAndTag) {
    ASSERT_NE(doc, nullptr);
    const HostAITagSuite* tags = hosttest::acquire<HostAITagSuite>(host, "AI Tag Suite", 3);
    host.addInProcessPlugin("Steps");
    ASSERT_NE(tags, nullptr);
    // b gets a tag only; the unnamed path a dictionary C string and a tag of another name; k's second path both.
    std::map<std::string, HostArtHandle> byId;
    std::vector<HostArtHandle> unnamed, compound;
    std::function<void(HostArtHandle)> walk = [&](HostArtHandle art) {
        hs::ArtInfo info = hs::artInfo(host, art);
        for (const auto& [name, value] : info.attributes)
            if (name == "id")
                byId[value] = art;
        if (info.type == kHostPathArt && info.attributes.empty())
            unnamed.push_back(art);
        for (HostArtHandle child : info.children)
            (info.type == kHostCompoundPathArt ? compound.push_back(child) : walk(child));
    };
    for (HostLayerHandle layer : hs::layers(host, doc))
        walk(hs::layerGroupArt(host, layer));
    ASSERT_EQ(unnamed.size(), 1u);
    ASSERT_EQ(compound.size(), 2u);
    EXPECT_EQ(tags->setTag(byId.at("b"), "BBAccumRotation", "string", "-0.00000000"), kHostNoErr);
    EXPECT_EQ(tags->setTag(unnamed[0], "Other", "string", "x"), kHostNoErr);
    ASSERT_TRUE(
        hs::putRawEntry(host, hs::artDictionary(host, unnamed[0]), "BBAccumRotation", hs::cStringValue("1.57079633")));
    // compound[0] is the front one: the second subpath in the file.
    ASSERT_TRUE(
        hs::putRawEntry(host, hs::artDictionary(host, compound[0]), "BBAccumRotation", hs::unicodeValue(u"0.5")));
    EXPECT_EQ(tags->setTag(compound[0], "BBAccumRotation", "string", "0.5"), kHostNoErr);
    ASSERT_TRUE(hs::putRawEntry(host, hs::artDictionary(host, byId.at("s")), "BBAccumRotation", hs::integerValue(3)));
    ASSERT_TRUE(hs::putRawEntry(host, hs::artDictionary(host, byId.at("h")), "BBAccumRotation", hs::realValue(0.5f)));

    const std::vector<std::string> expected{
        "f: dictionary none, tag none",
        "a: dictionary \"0.52359878\", tag none",
        "b: dictionary none, tag string \"-0.00000000\"",
        "#4: dictionary \"1.57079633\", tag none",
        "d: dictionary none, tag none",
        "e: dictionary none, tag none",
        "k subpath 1: dictionary none, tag none",
        "k subpath 2: dictionary \"0.5\", tag string \"0.5\"",
        "h: dictionary real 0.5, tag none",
        "s: dictionary integer 3, tag none",
    };
    EXPECT_EQ(hs::artRecords(host, "BBAccumRotation"), expected);
    // Another key reads its own entries and tags only.
    std::vector<std::string> other;
    for (const std::string& line : expected)
        other.push_back(line.substr(0, line.find(':')) + (line.starts_with("#4:")
                                                              ? ": dictionary none, tag string \"x\""
                                                              : ": dictionary none, tag none"));
    EXPECT_EQ(hs::artRecords(host, "Other"), other);
    // A layer is listed, before its art, once its group art holds the key: a tag will do, on a hidden layer too.
    const HostLayerHandle back = hs::layers(host, doc).back();
    EXPECT_EQ(tags->setTag(hs::layerGroupArt(host, back), "BBAccumRotation", "string", "1"), kHostNoErr);
    std::vector<std::string> withLayer{"layer \"Back\": dictionary none, tag string \"1\""};
    withLayer.insert(withLayer.end(), expected.begin(), expected.end());
    EXPECT_EQ(hs::artRecords(host, "BBAccumRotation"), withLayer);
    EXPECT_EQ(hs::artRecords(host, "Other"), other);
    host.closeDocument(doc);
    EXPECT_TRUE(hs::artRecords(host, "BBAccumRotation").empty());
}

TEST_F(SessionSteps, RecordsPrintEveryKindOfEntry) {
    ASSERT_NE(doc, nullptr);
    host.addInProcessPlugin("Steps");
    HostArtHandle b = hosttest::findArt(host, doc, "b");
    ASSERT_NE(b, nullptr);
    struct Case {
        hs::ContainerValue value;
        std::string printed;
    } const cases[] = {
        {hs::integerValue(-7), "integer -7"},
        {hs::booleanValue(1), "boolean true"},
        {hs::booleanValue(0), "boolean false"},
        {hs::realValue(0.1f), "real 0.1"},
        {hs::realValue(-2.5e-8f), "real -2.5e-08"},
        {hs::cStringValue("x y"), "\"x y\""},
        {hs::unicodeValue(u"\u00E9t\u00E9"), "\"\u00E9t\u00E9\""},
        {hs::dictionaryValue(hs::newDictionary(host, doc)), "a dictionary"},
        {hs::arrayValue(hs::newArray(host, doc)), "an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printed);
        ASSERT_TRUE(hs::putRawEntry(host, hs::artDictionary(host, b), "K", c.value));
        const std::vector<std::string> lines = hs::artRecords(host, "K");
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[2], "b: dictionary " + c.printed + ", tag none");
    }
}

// Art of every kind the file gives, copied by a plug-in: the copy has an id of its own at once, the one it is saved
// with, and each of the two is found by its id alone before and after the save.
TEST(SessionStepsKinds, EveryKindOfArtCopiedIsSavedWithAnIdOfItsOwnAndSelectedByIt) {
    struct Case {
        const char* element;
        int16_t type;
    } const cases[] = {
        {R"(<path id="x" d="M0 0 L5 5"/>)", kHostPathArt},
        {R"(<rect id="x" x="1" y="1" width="4" height="3"/>)", kHostPathArt},
        {R"(<path id="x" d="M0 0 L5 5 M7 7 L9 9"/>)", kHostCompoundPathArt},
        {R"(<g id="x"><path d="M0 0 L5 5"/></g>)", kHostGroupArt},
        {R"(<text id="x" x="1" y="20">hi</text>)", kHostTextFrameArt},
        {R"svg(<text id="x" x="1" y="20" transform="rotate(5)">hi</text>)svg", kHostForeignArt},
        {R"(<image id="x" width="4" height="4"/>)", kHostForeignArt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        hs::Host host;
        host.addInProcessPlugin("Kinds");
        const HostAIArtSuite* art = hosttest::acquire<HostAIArtSuite>(host, "AI Art Suite", 16);
        ASSERT_NE(art, nullptr);
        const std::string file =
            "<svg xmlns=\"http://www.w3.org/2000/svg\"><g id=\"L\">" + std::string(c.element) + "</g></svg>";
        HostDocumentRef doc = hs::readSvg(host, file);
        ASSERT_NE(doc, nullptr);
        std::string error;
        ASSERT_GE(hs::selectArt(host, "x", &error), 0) << error;
        const std::vector<HostArtHandle> selected = hs::selectedArt(host);
        ASSERT_FALSE(selected.empty());
        ASSERT_EQ(hs::artInfo(host, selected.front()).type, c.type);
        HostArtHandle copy = nullptr;
        ASSERT_EQ(art->duplicateArt(selected.front(), kHostPlaceAbove, selected.front(), &copy), kHostNoErr);
        // Before any save, each id selects one of the two.
        for (const auto& [id, wanted] : {std::pair{"x", selected.front()}, std::pair{"x-2", copy}}) {
            ASSERT_GE(hs::selectArt(host, id, &error), 0) << id << ": " << error;
            const std::vector<HostArtHandle> found = hs::selectedArt(host);
            ASSERT_FALSE(found.empty()) << id;
            EXPECT_EQ(found.front(), wanted) << id;
            EXPECT_EQ(std::count(found.begin(), found.end(), wanted == copy ? selected.front() : copy), 0) << id;
        }

        const std::string written = hs::writeSvg(host, doc);
        auto count = [&](const std::string& attribute) {
            size_t n = 0;
            for (size_t at = 0; (at = written.find(attribute, at)) != std::string::npos; ++at)
                ++n;
            return n;
        };
        EXPECT_EQ(count(" id=\"x\""), 1u) << written;
        EXPECT_EQ(count(" id=\"x-2\""), 1u) << written;
        HostDocumentRef again = hs::readSvg(host, written);
        ASSERT_NE(again, nullptr) << written;
        for (const char* id : {"x", "x-2"}) {
            EXPECT_GE(hs::selectArt(host, id, &error), 0) << id << ": " << error;
            const std::vector<HostArtHandle> found = hs::selectedArt(host);
            ASSERT_FALSE(found.empty()) << id;
            EXPECT_EQ(hs::artInfo(host, found.front()).type, c.type) << id;
        }
        EXPECT_EQ(hs::writeSvg(host, again), written);
    }
}

// Copies are numbered on from the id of the element they copy, past the ids the file gives and the copies made
// before (a copy's number is not given again once it is gone), a copy of a copy as one more copy of the element, and
// the art inside a copied group each its own; what the session selects by is what the file says after the save.
TEST(SessionStepsKinds, CopiesAreNumberedPastTheFilesIdsAndNeverTwice) {
    hs::Host host;
    host.addInProcessPlugin("Copies");
    const HostAIArtSuite* art = hosttest::acquire<HostAIArtSuite>(host, "AI Art Suite", 16);
    ASSERT_NE(art, nullptr);
    HostDocumentRef doc = hs::readSvg(host, "<svg xmlns=\"http://www.w3.org/2000/svg\"><g id=\"L\">"
                                            "<path id=\"x\" d=\"M0 0 L5 5\"/><path id=\"x-2\" d=\"M0 0 L6 6\"/>"
                                            "<g id=\"g\"><path id=\"p\" d=\"M0 0 L1 1\"/></g></g></svg>");
    ASSERT_NE(doc, nullptr);
    // The art the session selects by the id, the first when it holds others.
    auto byId = [&](const std::string& id) -> HostArtHandle {
        std::string error;
        EXPECT_GE(hs::selectArt(host, id, &error), 0) << error;
        const std::vector<HostArtHandle> found = hs::selectedArt(host);
        return found.empty() ? nullptr : found.front();
    };
    auto copyOf = [&](const char* id) {
        HostArtHandle source = byId(id);
        HostArtHandle copy = nullptr;
        EXPECT_EQ(art->duplicateArt(source, kHostPlaceAbove, source, &copy), kHostNoErr) << id;
        return copy;
    };
    struct Case {
        const char* copied;
        std::vector<std::string> given; // the copy's id, then those of what it holds
    } const cases[] = {
        {"x", {"x-3"}},        // past the file's own x-2
        {"x", {"x-4"}},        // past the copy before
        {"gone", {"x-6"}},     // x-5 was given to a copy since deleted
        {"x-3", {"x-7"}},      // a copy of a copy: one more copy of x
        {"x-2", {"x-2-2"}},    // the file's x-2 numbers on from its own id
        {"g", {"g-2", "p-2"}}, // a group and what it holds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copied);
        HostArtHandle copy = nullptr;
        if (std::string(c.copied) == "gone") {
            HostArtHandle doomed = copyOf("x");
            ASSERT_EQ(art->disposeArt(doomed), kHostNoErr);
            copy = copyOf("x");
        } else {
            copy = copyOf(c.copied);
        }
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(byId(c.given.front()), copy);
        if (c.given.size() > 1) {
            EXPECT_EQ(hs::artInfo(host, byId(c.given[1])).parent, copy);
        }
    }
    // What the save cannot keep of a copy's dictionary names the copy by the id it is written with.
    ASSERT_TRUE(hs::putRawEntry(host, hs::artDictionary(host, byId("x-4")), "r", hs::realValue(INFINITY)));
    hs::SvgReport report;
    const std::string written = hs::writeSvg(host, doc, &report);
    ASSERT_EQ(report.warnings.size(), 1u);
    EXPECT_EQ(report.warnings[0].rfind("<path id=\"x-4\">: the dictionary entry \"r\"", 0), 0u) << report.warnings[0];
    for (const char* id : {"x", "x-2", "x-3", "x-4", "x-6", "x-7", "x-2-2", "g", "g-2", "p", "p-2"}) {
        const std::string attribute = std::string(" id=\"") + id + "\"";
        const size_t at = written.find(attribute);
        EXPECT_NE(at, std::string::npos) << id << " in " << written;
        EXPECT_EQ(written.find(attribute, at + 1), std::string::npos) << id << " twice in " << written;
    }
    EXPECT_EQ(written.find(" id=\"x-5\""), std::string::npos) << written;
    HostDocumentRef again = hs::readSvg(host, written);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(hs::writeSvg(host, again), written);
}

} // namespace
