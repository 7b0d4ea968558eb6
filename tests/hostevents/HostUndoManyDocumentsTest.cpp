// Undo over several open documents, at random: commands in one document that change others too (through art a
// plug-in kept of them), look at other documents' art without changing it, fail or throw half-way, or close a
// document, while the user undoes in any of them and closes and opens documents. After every action each open
// document is compared, through a save and record by record, with what its own steps say it must be: a command's
// change to a document is a step of that document's, an Undo takes back its document's last step and touches no other.
// VKC_UNDO_SEED and VKC_UNDO_SEQUENCES run it longer.
#include "Host.h"
#include "HostArtModel.h"
#include "HostArtSuites.h"
#include "HostContainerSuites.h"
#include "HostContainers.h"
#include "HostDocumentModel.h"
#include "HostSvg.h"
#include "UndoSeeds.h"
#include "UndoerCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace undo_many_documents {

using hostsim::Host;

using undotest::fromEnvironment;

std::string narrow(const std::u16string& text) {
    return std::string(text.begin(), text.end());
}

constexpr size_t kMostDocuments = 3;

class ManyDocuments {
public:
    // `stepsKept`: the host's bound on each document's steps (0: its default).
    ManyDocuments(uint64_t seed, size_t stepsKept) : random_(seed) {
        if (stepsKept)
            host_.setUndoStepsKept(stepsKept);
        kept_ = stepsKept ? stepsKept : hostsim::kUndoStepsKept;
        for (size_t i = 0; i < kMostDocuments; ++i)
            open();
    }

    // `actions` random actions; false at the first mismatch, with `failure` saying what and after which actions.
    bool run(int actions) {
        for (int i = 0; i < actions; ++i) {
            if (documents_.empty())
                open();
            const int kind = number(20);
            const bool ok = kind < 12 ? command() : kind < 18 ? undo() : closeAndOpen();
            if (!ok)
                return false;
        }
        return true;
    }

    std::string failure;

private:
    // What the test knows of an open document: its records as they are, and before each of its steps, oldest first.
    struct Document {
        HostDocumentRef ref = nullptr;
        std::string now;
        std::vector<std::string> before;
    };

    template <class Suite> const Suite* suite(const char* name, int32_t version) const {
        return static_cast<const Suite*>(host_.suiteTable(name, version));
    }
    const HostAIArtSuite* arts() const { return suite<HostAIArtSuite>("AI Art Suite", 16); }
    int number(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }
    Document& anyDocument() { return documents_[size_t(number(int(documents_.size())))]; }

    static std::vector<HostPathSegment> square(float at) {
        std::vector<HostPathSegment> out;
        for (auto [x, y] : {std::pair{0.0f, 0.0f}, {10.0f, 0.5f}, {10.0f, 10.0f}, {0.0f, 10.0f}})
            out.push_back({{at + x, y}, {at + x, y}, {at + x, y}, 1});
        return out;
    }

    void open() {
        Document d;
        d.ref = host_.openDocument();
        const HostArtHandle layerArt = hostsim::layerGroupArt(host_, hostsim::currentLayer(host_));
        for (int i = 0; i < 3; ++i)
            hostsim::addPath(host_, layerArt, square(float(number(50))), true);
        d.now = records(d.ref);
        documents_.push_back(std::move(d));
    }

    std::vector<HostArtHandle> paths(HostDocumentRef document) const {
        std::vector<HostArtHandle> out;
        std::function<void(HostArtHandle)> walk = [&](HostArtHandle art) {
            const hostsim::ArtInfo info = hostsim::artInfo(host_, art);
            if (info.type == kHostPathArt)
                out.push_back(art);
            for (HostArtHandle child : info.children)
                walk(child);
        };
        for (HostLayerHandle layer : hostsim::layers(host_, document))
            walk(hostsim::layerGroupArt(host_, layer));
        return out;
    }
    HostArtHandle anyPath(HostDocumentRef document) {
        const std::vector<HostArtHandle> all = paths(document);
        return all.empty() ? nullptr : all[size_t(number(int(all.size())))];
    }

    // The document through a save, and what a save does not show: each art's dictionary and given UID name.
    std::string records(HostDocumentRef document) {
        const HostDocumentRef was = host_.currentDocument();
        host_.setCurrentDocument(document);
        std::ostringstream out;
        out << hostsim::writeSvg(host_, document) << '\n';
        for (HostArtHandle art : paths(document)) {
            out << "art " << art;
            if (HostDictionaryRef dictionary = hostsim::artDictionary(host_, art)) {
                for (const auto& [key, value] :
                     hostsim::dictionaryContents(host_, dictionary)
                         .value_or(std::vector<std::pair<std::string, hostsim::ContainerValue>>{}))
                    out << " [" << key << '=' << hostsim::describe(value) << ']';
                suite<HostAIDictionarySuite>("AI Dictionary Suite", 7)->release(dictionary);
            }
            // A name the host gave on a request is its bookkeeping: only given names count.
            if (HostUIDRef uid = hostsim::artUID(host_, art))
                if (const std::u16string name = hostsim::uidName(host_, uid); name == u"Mine" || name == u"Yours")
                    out << " uid " << narrow(name);
            out << '\n';
        }
        host_.setCurrentDocument(was);
        return out.str();
    }

    // What a command may do to a document, current or not, through what a plug-in calls.
    void change(HostDocumentRef current) {
        Document& target = anyDocument();
        const HostArtHandle path = anyPath(target.ref);
        if (!path)
            return;
        const auto* dictionaries = suite<HostAIDictionarySuite>("AI Dictionary Suite", 7);
        const auto* uidUtils = suite<HostAIUIDUtilsSuite>("AI UID Utils Suite", 8);
        const int what = number(8);
        done_.back() += "; " + std::to_string(what) + " on " + name(target.ref);
        switch (what) {
        case 0: { // a dictionary entry
            HostDictionaryRef dictionary = nullptr;
            if (arts()->getDictionary(path, &dictionary) == kHostNoErr && dictionary) {
                dictionaries->setIntegerEntry(dictionary, dictionaries->key("n"), number(4));
                dictionaries->release(dictionary);
            }
            break;
        }
        case 1: { // a UID made and named
            HostUIDRef uid = nullptr;
            if (uidUtils->getArtUID(path, 1, &uid) == kHostNoErr && uid) {
                hostsim::setUIDName(host_, uid, number(2) ? u"Mine" : u"Yours");
                suite<HostAIUIDSuite>("AI UID Suite", 7)->release(uid);
            }
            break;
        }
        case 2: { // only looked at: its UID, if it has one
            HostUIDRef uid = nullptr;
            if (uidUtils->getArtUID(path, 0, &uid) == kHostNoErr && uid)
                suite<HostAIUIDSuite>("AI UID Suite", 7)->release(uid);
            break;
        }
        case 3: { // duplicated, its dictionary looked up for the copy
            HostArtHandle copy = nullptr;
            arts()->duplicateArt(path, kHostPlaceAbove, path, &copy);
            break;
        }
        case 4: { // moved
            const std::vector<HostPathSegment> moved = square(float(number(50)));
            suite<HostAIPathSuite>("AI Path Suite", 10)->setPathSegments(path, 0, 4, moved.data());
            break;
        }
        case 5: // deleted, while the document keeps a path
            if (paths(target.ref).size() > 1)
                arts()->disposeArt(path);
            break;
        case 6: // the command's own document's art changed, beside the other's
            if (HostArtHandle own = anyPath(current))
                arts()->setArtUserAttr(own, kHostArtHidden, number(2) ? kHostArtHidden : 0);
            break;
        default: // a document closed while the command runs, perhaps its own
            if (number(3) == 0) {
                closing_.push_back(target.ref);
                host_.closeDocument(target.ref);
            }
            break;
        }
    }

    bool command() {
        Document& current = anyDocument();
        host_.setCurrentDocument(current.ref);
        const HostDocumentRef currentRef = current.ref;
        const int changes = 1 + number(3);
        const bool throws = number(6) == 0;
        done_.push_back("command in " + name(currentRef) + (throws ? " (throws)" : ""));
        closing_.clear();
        try {
            command_([&] {
                for (int i = 0; i < changes; ++i)
                    change(currentRef);
                if (throws)
                    throw std::runtime_error("half-way");
            });
        } catch (const hostsim::PluginThrew&) {
        }
        for (HostDocumentRef closed : closing_) {
            done_.back() += ", closed " + name(closed);
            std::erase_if(documents_, [&](const Document& d) { return d.ref == closed; });
        }
        for (Document& d : documents_) {
            const std::string after = records(d.ref);
            const size_t steps = host_.undoStepCount(d.ref);
            // With its steps at the bound, a document's new step drops its oldest: Undo shows whether it was made.
            if (after != d.now && steps != std::min(d.before.size() + 1, kept_))
                return fail(name(d.ref) + " changed and has no step of it", d.now, after);
            if (after == d.now && steps != d.before.size())
                return fail(name(d.ref) + " has a step of a command that changed nothing of it", d.now, after);
            if (after != d.now) {
                d.before.push_back(d.now);
                if (d.before.size() > kept_)
                    d.before.erase(d.before.begin());
                d.now = after;
            }
        }
        return true;
    }

    bool undo() {
        Document& d = anyDocument();
        host_.setCurrentDocument(d.ref);
        done_.push_back("Undo in " + name(d.ref));
        if (host_.undoLastStep() != !d.before.empty())
            return fail("Undo answered otherwise than the steps of " + name(d.ref), d.now, records(d.ref));
        if (!d.before.empty()) {
            d.now = d.before.back();
            d.before.pop_back();
        }
        for (const Document& each : documents_)
            if (const std::string now = records(each.ref); now != each.now)
                return fail("after the Undo " + name(each.ref) + " differs", each.now, now);
        return true;
    }

    bool closeAndOpen() {
        if (documents_.size() < kMostDocuments || number(4) == 0) {
            if (documents_.size() < kMostDocuments) {
                open();
                done_.push_back("opened " + name(documents_.back().ref));
            }
            return true;
        }
        const HostDocumentRef closed = anyDocument().ref;
        done_.push_back("closed " + name(closed));
        host_.closeDocument(closed);
        std::erase_if(documents_, [&](const Document& d) { return d.ref == closed; });
        for (const Document& each : documents_)
            if (const std::string now = records(each.ref); now != each.now)
                return fail("after a close " + name(each.ref) + " differs", each.now, now);
        return true;
    }

    std::string name(HostDocumentRef document) {
        auto [it, added] = names_.try_emplace(document, "");
        if (added)
            it->second = "document " + std::to_string(names_.size());
        return it->second;
    }

    bool fail(const std::string& what, const std::string& expected, const std::string& now) {
        std::string actions;
        for (const std::string& action : done_)
            actions += "\n  " + action;
        failure = what + " after:" + actions + "\nexpected:\n" + expected + "\nnow:\n" + now;
        return false;
    }

    Host host_;
    size_t kept_ = 0;
    undoer::Command command_{host_};
    std::mt19937_64 random_;
    std::vector<Document> documents_;
    std::vector<HostDocumentRef> closing_;
    std::map<HostDocumentRef, std::string> names_;
    std::vector<std::string> done_;
};

// Each sequence from its own seed, drawn from the run's: a failure names the seed that replays it alone. Under the
// default bound no step is dropped; under two steps a document nearly every step drops one, so that each new step
// takes over what a dropped step and the unchanged values of the last held.
TEST(HostUndoManyDocuments, EachDocumentIsWhatItsOwnStepsSay) {
    const uint64_t seed = fromEnvironment("VKC_UNDO_SEED", 5);
    const uint64_t sequences = fromEnvironment("VKC_UNDO_SEQUENCES", 300);
    for (const size_t stepsKept : {size_t(0), size_t(2)}) {
        std::mt19937_64 seeds(seed);
        for (uint64_t i = 0; i < sequences; ++i) {
            const uint64_t own = seeds();
            ManyDocuments documents(own, stepsKept);
            ASSERT_TRUE(documents.run(40)) << "steps kept " << stepsKept << ", sequence " << i << " (its seed " << own
                                           << ") " << documents.failure;
        }
    }
}

} // namespace undo_many_documents
