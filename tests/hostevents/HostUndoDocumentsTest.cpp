// Undo across documents: a plug-in may keep art of a document across messages (a timer or a notifier firing after the
// user switched documents) and change it while another document is current. Each document's change is a step of that
// document's own: the current document's Undo never touches another, and the other takes its change back whole.
#include "Host.h"
#include "HostAppSuites.h"
#include "HostArtModel.h"
#include "HostArtSuites.h"
#include "HostArtboardSuites.h"
#include "HostContainerSuites.h"
#include "HostContainers.h"
#include "HostDocumentModel.h"
#include "HostLayerSuites.h"
#include "HostMenuSuite.h"
#include "HostPluginSuites.h"
#include "HostSvg.h"
#include "HostText.h"
#include "HostTextSuites.h"
#include "UndoerCommand.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace undo_documents {

using hostsim::Host;

constexpr int kSize = 1; // font size, among the character attributes

std::vector<HostPathSegment> square(float at) {
    std::vector<HostPathSegment> out;
    for (auto [x, y] : {std::pair{0.0f, 0.0f}, {10.0f, 0.0f}, {10.0f, 10.0f}, {0.0f, 10.0f}})
        out.push_back({{at + x, y}, {at + x, y}, {at + x, y}, 1});
    return out;
}

std::string narrow(const std::u16string& text) {
    return std::string(text.begin(), text.end());
}

// Document B (a path, a text frame, a layer, two artboards) opened first; A (a path and a frame whose text uses a
// named style of A's) opened last and current.
class TwoDocuments {
public:
    TwoDocuments() {
        b = host.openDocument();
        const HostArtHandle bLayerArt = hostsim::layerGroupArt(host, hostsim::currentLayer(host));
        bLayer = hostsim::currentLayer(host);
        bPath = hostsim::addPath(host, bLayerArt, square(0), true);
        bFrame = hostsim::addTextFrame(host, bLayerArt, {0, 200, 200, 100}, u"bee text");
        hostsim::addArtboard(host, {0, 100, 100, 0}, u"One");
        hostsim::addArtboard(host, {200, 100, 300, 0}, u"Two");
        EXPECT_EQ(suite<HostAIArtboardSuite>("AI Artboard Suite", 2)->getArtboardList(&bBoards), kHostNoErr);
        a = host.openDocument();
        EXPECT_EQ(host.currentDocument(), a);
        const HostArtHandle aLayerArt = hostsim::layerGroupArt(host, hostsim::currentLayer(host));
        aPath = hostsim::addPath(host, aLayerArt, square(50), true);
        hostsim::defineCharStyle(host, a, u"Loud", {{kSize, 21.0f}});
        aFrame = hostsim::addTextFrame(host, aLayerArt, {0, 200, 200, 100}, u"aye");
        hostsim::setNamedCharStyle(host, aFrame, 0, 3, u"Loud");
    }
    ~TwoDocuments() { suite<HostAIArtboardSuite>("AI Artboard Suite", 2)->releaseArtboardList(bBoards); }

    template <class Suite> const Suite* suite(const char* name, int32_t version) const {
        return static_cast<const Suite*>(host.suiteTable(name, version));
    }
    const HostAIArtSuite* arts() const { return suite<HostAIArtSuite>("AI Art Suite", 16); }

    // A document through a save, and what a save does not show: each art's dictionary and given UID name, each text
    // frame's characters with their named styles, the named styles, the artboards.
    std::string records(HostDocumentRef document) {
        const HostDocumentRef was = host.currentDocument();
        host.setCurrentDocument(document);
        std::ostringstream out;
        out << hostsim::writeSvg(host, document) << '\n';
        std::function<void(HostArtHandle)> walk = [&](HostArtHandle art) {
            const hostsim::ArtInfo info = hostsim::artInfo(host, art);
            out << "art " << art << " type " << info.type << '\n';
            if (HostDictionaryRef dictionary = hostsim::artDictionary(host, art)) {
                for (const auto& [key, value] :
                     hostsim::dictionaryContents(host, dictionary)
                         .value_or(std::vector<std::pair<std::string, hostsim::ContainerValue>>{}))
                    out << " [" << key << '=' << hostsim::describe(value) << ']';
                suite<HostAIDictionarySuite>("AI Dictionary Suite", 7)->release(dictionary);
            }
            if (HostUIDRef uid = hostsim::artUID(host, art))
                if (const std::u16string name = hostsim::uidName(host, uid); name == u"Mine")
                    out << " uid " << narrow(name);
            if (info.type != 0 && hostsim::textStoryOf(host, art).story) {
                const std::u16string text = hostsim::frameText(host, art);
                out << " text " << narrow(text);
                for (int32_t i = 0; i < int32_t(text.size()); ++i)
                    out << ' ' << narrow(hostsim::namedCharStyleAt(host, art, i));
            }
            out << '\n';
            for (HostArtHandle child : info.children)
                walk(child);
        };
        for (HostLayerHandle layer : hostsim::layers(host, document)) {
            out << "layer " << narrow(hostsim::layerInfo(host, layer).title) << '\n';
            walk(hostsim::layerGroupArt(host, layer));
        }
        for (const std::u16string& name : hostsim::charStyleNames(host, document))
            out << "char style " << narrow(name) << '\n';
        for (const hostsim::ArtboardInfo& board : hostsim::artboards(host))
            out << "artboard " << narrow(board.name) << ' ' << board.rect.left << '\n';
        host.setCurrentDocument(was);
        return out.str();
    }

    Host host;
    undoer::Command command{host};
    HostDocumentRef a = nullptr;
    HostDocumentRef b = nullptr;
    HostLayerHandle bLayer = nullptr;
    HostArtHandle bPath = nullptr;
    HostArtHandle bFrame = nullptr;
    HostArtHandle aPath = nullptr;
    HostArtHandle aFrame = nullptr;
    HostArtboardListRef bBoards = nullptr;
};

struct Case {
    const char* name;
    std::function<void(TwoDocuments&)> changeB;
};

// Every kind of change a command can make to a document that is not current, each through what a plug-in calls.
const Case kChangesToB[] = {
    {"art duplicated",
     [](TwoDocuments& t) {
         HostArtHandle copy = nullptr;
         EXPECT_EQ(t.arts()->duplicateArt(t.bPath, kHostPlaceAbove, t.bPath, &copy), kHostNoErr);
     }},
    {"art deleted", [](TwoDocuments& t) { EXPECT_EQ(t.arts()->disposeArt(t.bPath), kHostNoErr); }},
    {"art hidden",
     [](TwoDocuments& t) { EXPECT_EQ(t.arts()->setArtUserAttr(t.bPath, kHostArtHidden, kHostArtHidden), kHostNoErr); }},
    {"path segments set",
     [](TwoDocuments& t) {
         const std::vector<HostPathSegment> moved = square(7);
         EXPECT_EQ(t.suite<HostAIPathSuite>("AI Path Suite", 10)->setPathSegments(t.bPath, 0, 4, moved.data()),
                   kHostNoErr);
     }},
    {"dictionary entry",
     [](TwoDocuments& t) {
         HostDictionaryRef dictionary = nullptr;
         ASSERT_EQ(t.arts()->getDictionary(t.bPath, &dictionary), kHostNoErr);
         const auto* dictionaries = t.suite<HostAIDictionarySuite>("AI Dictionary Suite", 7);
         EXPECT_EQ(dictionaries->setIntegerEntry(dictionary, dictionaries->key("n"), 3), kHostNoErr);
         dictionaries->release(dictionary);
     }},
    {"UID named",
     [](TwoDocuments& t) {
         HostUIDRef uid = nullptr;
         ASSERT_EQ(t.suite<HostAIUIDUtilsSuite>("AI UID Utils Suite", 8)->getArtUID(t.bPath, 1, &uid), kHostNoErr);
         EXPECT_TRUE(hostsim::setUIDName(t.host, uid, u"Mine"));
         t.suite<HostAIUIDSuite>("AI UID Suite", 7)->release(uid);
     }},
    {"text of A inserted",
     [](TwoDocuments& t) {
         const auto* stories = t.suite<HostATEStorySuite>("ATE Story Suite", 1);
         const auto* ranges = t.suite<HostATETextRangeSuite>("ATE TextRange Suite", 1);
         ATE::_TextRange* into = nullptr;
         ATE::_TextRange* from = nullptr;
         ASSERT_EQ(stories->getTextRange(hostsim::textStoryOf(t.host, t.bFrame).story, &into), kHostNoErr);
         ASSERT_EQ(stories->getTextRange(hostsim::textStoryOf(t.host, t.aFrame).story, &from), kHostNoErr);
         EXPECT_EQ(ranges->insertAfterRange(into, from), kHostNoErr);
         ranges->release(into);
         ranges->release(from);
     }},
    {"text frame deleted", [](TwoDocuments& t) { EXPECT_EQ(t.arts()->disposeArt(t.bFrame), kHostNoErr); }},
    {"layer titled",
     [](TwoDocuments& t) {
         EXPECT_EQ(t.suite<HostAILayerSuite>("AI Layer Suite", 12)->setLayerTitle(t.bLayer, t.host.newString(u"Bee")),
                   kHostNoErr);
     }},
    {"artboard deleted through a list got while B was current",
     [](TwoDocuments& t) {
         EXPECT_EQ(t.suite<HostAIArtboardSuite>("AI Artboard Suite", 2)->deleteArtboard(t.bBoards, 0), kHostNoErr);
     }},
};

TEST(HostUndoDocuments, AChangeToAnotherDocumentIsAStepOfItsOwn) {
    for (const Case& c : kChangesToB) {
        SCOPED_TRACE(c.name);
        TwoDocuments t;
        Host& host = t.host;
        auto records = [&](HostDocumentRef document) { return t.records(document); };
        const HostDocumentRef a = t.a, b = t.b;
        const std::string bBefore = records(b);
        const std::string aBefore = records(a);
        ASSERT_EQ(t.command([&] { c.changeB(t); }), kHostNoErr);
        const std::string bAfter = records(b);
        ASSERT_NE(bAfter, bBefore) << "the command changed nothing of B";
        EXPECT_EQ(host.undoStepCount(a), 0u);
        EXPECT_EQ(host.undoStepCount(b), 1u);
        // A's Undo leaves B whole.
        EXPECT_FALSE(host.undoLastStep());
        EXPECT_EQ(records(b), bAfter);
        EXPECT_EQ(records(a), aBefore);
        // B's Undo takes the whole change back, and B saves.
        ASSERT_TRUE(host.setCurrentDocument(b));
        EXPECT_TRUE(host.undoLastStep());
        EXPECT_EQ(records(b), bBefore);
        EXPECT_EQ(records(a), aBefore);
    }
}

// A command that changes both: each document's Undo takes back its own part only.
TEST(HostUndoDocuments, ACommandOverTwoDocumentsIsAStepInEach) {
    TwoDocuments t;
    Host& host = t.host;
    auto records = [&](HostDocumentRef document) { return t.records(document); };
    const HostDocumentRef a = t.a, b = t.b;
    const std::string bBefore = records(b);
    const std::string aBefore = records(a);
    ASSERT_EQ(t.command([&] {
        kChangesToB[0].changeB(t);
        EXPECT_EQ(t.arts()->disposeArt(t.aPath), kHostNoErr);
        kChangesToB[6].changeB(t); // A's text into B's story
    }),
              kHostNoErr);
    const std::string bAfter = records(b);
    ASSERT_NE(records(a), aBefore);
    EXPECT_EQ(host.undoStepCount(a), 1u);
    EXPECT_EQ(host.undoStepCount(b), 1u);
    EXPECT_TRUE(host.undoLastStep());
    EXPECT_EQ(records(a), aBefore);
    EXPECT_EQ(records(b), bAfter);
    ASSERT_TRUE(host.setCurrentDocument(b));
    EXPECT_TRUE(host.undoLastStep());
    EXPECT_EQ(records(b), bBefore);
    EXPECT_EQ(records(a), aBefore);
}

// The step's own document closed while the command runs: what the command changed of another document, before the
// close or after it, is a step of that document's, undone whole.
TEST(HostUndoDocuments, ClosingTheStepsDocumentLeavesTheOthersPartUndoable) {
    struct CloseCase {
        const char* name;
        bool changeBefore;
        bool changeAfter;
    };
    const CloseCase cases[] = {
        {"B changed before the close", true, false},
        {"B changed after the close", false, true},
        {"B changed before and after", true, true},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        TwoDocuments t;
        Host& host = t.host;
        const HostDocumentRef b = t.b;
        const std::string bBefore = t.records(b);
        ASSERT_EQ(t.command([&] {
            if (c.changeBefore)
                kChangesToB[0].changeB(t);
            EXPECT_EQ(t.arts()->disposeArt(t.aPath), kHostNoErr);
            EXPECT_TRUE(host.closeDocument(t.a));
            if (c.changeAfter)
                kChangesToB[4].changeB(t); // a dictionary entry
        }),
                  kHostNoErr);
        ASSERT_TRUE(host.setCurrentDocument(b));
        ASSERT_NE(t.records(b), bBefore);
        EXPECT_EQ(host.undoStepCount(b), 1u);
        EXPECT_TRUE(host.undoLastStep());
        EXPECT_EQ(t.records(b), bBefore);
    }
}

} // namespace undo_documents
