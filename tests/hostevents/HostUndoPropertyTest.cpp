// Undo as a property: random sequences of commands, each over one kind of change a plug-in can make (some to a second
// open document, through art the plug-in kept of it; some commands failing or throwing after their changes), then
// each step undone in turn; after every Undo the document must be what it was before that command, through a save and
// record for record, and the other document untouched until its own steps are undone. A command that makes no step
// must leave the document as it was. VKC_UNDO_SEED and VKC_UNDO_SEQUENCES run it longer (by default a few seconds'
// worth, from a fixed seed).
#include "Host.h"
#include "HostAppSuites.h"
#include "HostArtModel.h"
#include "HostArtSuites.h"
#include "HostArtTags.h"
#include "HostArtboardSuites.h"
#include "HostContainerSuites.h"
#include "HostContainers.h"
#include "HostDocumentModel.h"
#include "HostEvents.h"
#include "HostLayerSuites.h"
#include "HostMenuSuite.h"
#include "HostPluginSuites.h"
#include "HostSvg.h"
#include "HostTagSuite.h"
#include "HostText.h"
#include "HostTextSuites.h"
#include "UndoSeeds.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace {

using hostsim::Host;

// commandMain is handed to the host as a plain function pointer and cannot capture the test's
// state, so the command's work reaches it through this global. run() sets it just before choosing
// the menu item and clears it right after; while it is empty, commandMain answers messages without
// touching a document.
std::function<void()> gCommand;
// How the command ends after its changes: done, failing, or throwing.
enum class Ending { done, fails, throws };
// Read after gCommand has returned, so a failing or throwing command has already made its changes
// by then. Those changes must still end up as a step, or be absent from the document.
Ending gEnding = Ending::done;

// Acts on the menu message alone and answers others with no error. The caller and selector are
// compared as strings, by content rather than by pointer.
HostErr commandMain(const char* caller, const char* selector, void*) {
    if (!gCommand || std::string(caller) != "AI Menu" || std::string(selector) != "AI Go")
        return kHostNoErr;
    gCommand();
    // run() catches hostsim::PluginThrew, not this runtime_error, so the test relies on the host
    // turning an exception out of a plug-in into its own type.
    if (gEnding == Ending::throws)
        throw std::runtime_error("half-way");
    return gEnding == Ending::fails ? kHostBadParameterErr : kHostNoErr;
}

using undotest::fromEnvironment;

constexpr int kSize = 1; // font size, among the character attributes

// The ASCII text of the records, as it reads.
std::string narrow(const std::u16string& text) {
    // Each UTF-16 unit becomes one char, so a value above 0xFF would lose its upper byte. The
    // names, titles and texts this test hands to the host are ASCII.
    return std::string(text.begin(), text.end());
}

// Holds a host with two open documents and plays a user against it: run() issues commands through
// a menu item, keeps a text snapshot from before each step, then undoes the steps and compares.
// The snapshots come from records() for document_, the current one, and otherRecords() for other_.
// Randomness comes from random_ alone, so a seed fixes the sequence.
class UndoProperty {
public:
    // The documents are filled here outside any command. This must leave no undo step behind,
    // because run() ends by demanding that nothing is left to undo once its own commands are taken
    // back.
    explicit UndoProperty(uint64_t seed) : random_(seed) {
        plugin_ = host_.addInProcessPlugin("Undoer", &commandMain);
        // Opened before document_ so that it is not the current one when commands run. Its path
        // and frame are kept now, while it is current, and later commands reach it through those
        // two handles.
        other_ = host_.openDocument();
        const HostArtHandle otherArt = hostsim::layerGroupArt(host_, hostsim::currentLayer(host_));
        otherPath_ = hostsim::addPath(host_, otherArt, square(0), true);
        otherFrame_ = hostsim::addTextFrame(host_, otherArt, {0, 200, 200, 100}, u"other");
        // Opening a document makes it current, so the layers, artboards and text added from here
        // on belong to this one. Moving this line would put the content in the other document.
        document_ = host_.openDocument();
        const auto* menus = suite<HostAIMenuSuite>("AI Menu Suite", 10);
        HostMenuItemData data{"Tool Palettes", nullptr};
        menus->addMenuItem(plugin_, "Tool Palettes Undoer", &data, 1, &item_);
        const HostLayerHandle first = hostsim::currentLayer(host_);
        const HostArtHandle firstArt = hostsim::layerGroupArt(host_, first);
        // Three squares whose left edges are at 0, 20 and 40, so that a delete or two still leaves
        // paths for later commands to work on.
        for (int i = 0; i < 3; ++i)
            hostsim::addPath(host_, firstArt, square(float(i * 20)), true);
        // An ordinary empty group. artOf() leaves out the groups that stand for layers, so without
        // this one the isolation operation would have nothing to pick at the start.
        hostsim::addGroup(host_, firstArt);
        const HostLayerHandle second = hostsim::addLayer(host_, document_);
        hostsim::addPath(host_, hostsim::layerGroupArt(host_, second), square(100), true);
        hostsim::addSublayer(host_, first);
        hostsim::addArtboard(host_, {0, 100, 100, 0}, u"One");
        hostsim::addArtboard(host_, {200, 100, 300, 0}, u"Two");
        // The style is defined before the frame refers to it by name. It covers the first four
        // characters, "keep", so redefining it later changes how existing text looks without that
        // text being edited.
        hostsim::defineCharStyle(host_, document_, u"Loud", {{kSize, 21.0f}});
        const HostArtHandle frame = hostsim::addTextFrame(host_, firstArt, {0, 200, 200, 100}, u"keep me now");
        hostsim::setNamedCharStyle(host_, frame, 0, 4, u"Loud");
        // Belongs to the document but hangs on no art, so the walk over the art does not reach it
        // and records() lists its elements separately.
        array_ = hostsim::newArray(host_, document_);
    }

    // One sequence: `commands` random commands, then every step undone, last first. False at the first mismatch.
    bool run(int commands) {
        // One snapshot per step made, oldest first, taken before the command that made it. The
        // back of each list is therefore what the next Undo in that document must restore.
        std::vector<std::string> before, otherBefore;
        for (int i = 0; i < commands; ++i) {
            // Both snapshots and both step counts are taken before the command. Afterwards a
            // changed count is the sign of a new step, which needs the host to keep more steps
            // than a sequence has commands: at its bound a new step would drop the oldest and
            // leave the count as it was.
            const std::string was = records();
            const std::string otherWas = otherRecords();
            const size_t steps = host_.undoStepCount(document_);
            const size_t otherSteps = host_.undoStepCount(other_);
            const Op& op = ops()[std::uniform_int_distribution<size_t>(0, ops().size() - 1)(random_)];
            done_.push_back(op.name);
            // Of ten equally likely values, 0 makes the command fail, 1 makes it throw, and 2 to 9
            // let it finish, so about one command in five ends badly after making its changes.
            const int ending = number(10);
            gEnding = ending == 0 ? Ending::fails : ending == 1 ? Ending::throws : Ending::done;
            done_.back() += gEnding == Ending::fails ? " (fails)" : gEnding == Ending::throws ? " (throws)" : "";
            // Holding op by reference is fine here because ops() returns a static table that
            // outlives the call. The operation draws its own random numbers while the host is
            // running the command.
            gCommand = [&] { op.run(*this); };
            try {
                // The host answers by sending the menu message to commandMain, which runs
                // gCommand. Changes thus go through the same path as a real command, inside
                // whatever the host does around one to form a step.
                hostsim::chooseMenuItem(host_, item_);
            } catch (const hostsim::PluginThrew&) {
            }
            // The function refers to this object and to the loop's op, so it must not outlive this
            // turn. Clearing it also makes commandMain ignore messages that later hosts send while
            // starting up.
            gCommand = nullptr;
            gEnding = Ending::done;
            // No new step in the other document means it must read exactly as before. A new step
            // there is recorded for the last loop, even if the command made one in document_ too;
            // a command over both documents counts once in each.
            if (host_.undoStepCount(other_) == otherSteps) {
                if (otherRecords() != otherWas)
                    return fail("changed the other document and made no step there", otherWas);
            } else {
                otherBefore.push_back(otherWas);
            }
            if (host_.undoStepCount(document_) == steps) {
                if (records() != was)
                    return fail("changed the document and made no step", was);
                // The usual cause is an operation that found nothing to work on or set the value
                // already there, such as hiding hidden art. The note in the action list helps when
                // reading a failure.
                done_.back() += " (no step)";
                continue;
            }
            // A step that changes nothing would be an Undo the user sees do nothing.
            if (records() == was)
                return fail("made a step that changes nothing", was);
            // Pushed after the checks above, so the list holds real steps only. Should one command
            // make two steps, a single entry is pushed here and the undo loop below no longer
            // matches the host.
            before.push_back(was);
        }
        // Taken after the last command, with all its changes to the other document still in place.
        // Undoing document_ must not take any of them back, so this one text is compared after
        // each Undo.
        const std::string otherNow = otherRecords();
        // document_ is still current, and undoLastStep() works on the current document. The steps
        // come off last first, matching the order in which the snapshots were pushed.
        while (!before.empty()) {
            if (!host_.undoLastStep())
                return fail("no step to undo", before.back());
            if (records() != before.back())
                return fail("undone, differs", before.back());
            if (otherRecords() != otherNow)
                return fail("undone, the other document changed", otherNow);
            // Removed after both comparisons, since the failure messages above still read it as
            // the expected text.
            before.pop_back();
        }
        // With the snapshots used up the host must refuse. An Undo that succeeds here would mean a
        // command made more than one step, or the constructor left one.
        if (host_.undoLastStep())
            return fail("a step too many", records());
        // Needed because undoLastStep() takes no document and follows the current one; without the
        // switch the other document's steps could not be reached.
        host_.setCurrentDocument(other_);
        while (!otherBefore.empty()) {
            // The Undo runs first and the records are read only if it succeeded, so the comparison
            // sees the state after the Undo. Either a refusal or a difference ends the run.
            if (!host_.undoLastStep() || otherRecords() != otherBefore.back())
                return fail("the other document's step undone, differs", otherBefore.back());
            otherBefore.pop_back();
        }
        host_.setCurrentDocument(document_);
        return true;
    }

    // Filled by fail() when run() returns false, and empty otherwise.
    std::string failure;

private:
    // The table of operations is shared by all instances, so run takes the instance as an argument
    // instead of capturing one. The name is what appears in a failure's list of actions.
    struct Op {
        const char* name;
        std::function<void(UndoProperty&)> run;
    };

    // The cast is unchecked: the suite type must be the one that belongs to the name and version
    // asked for.
    template <class Suite> const Suite* suite(const char* name, int32_t version) const {
        return static_cast<const Suite*>(host_.suiteTable(name, version));
    }
    const HostAIArtSuite* arts() const { return suite<HostAIArtSuite>("AI Art Suite", 16); }
    const HostAILayerSuite* layerSuite() const { return suite<HostAILayerSuite>("AI Layer Suite", 12); }

    // The three points of each segment coincide, which makes the sides straight. With at = 20 the
    // corners are (20, 0), (30, 0.3), (30.2, 10) and (19.9, 10.1), so the outline is slightly off
    // square and has values a float cannot hold exactly.
    static std::vector<HostPathSegment> square(float at) {
        std::vector<HostPathSegment> out;
        for (auto [x, y] : {std::pair{0.0f, 0.0f}, {10.0f, 0.3f}, {10.2f, 10.0f}, {-0.1f, 10.1f}})
            out.push_back({{at + x, y}, {at + x, y}, {at + x, y}, 1});
        return out;
    }

    // The list must not be empty: size() - 1 would wrap round and the index would run past the
    // end. Callers picking art test for that first. The result refers into the list, so a pick
    // from a temporary must be used or copied within the same expression.
    template <class T> const T& pick(const std::vector<T>& from) {
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random_)];
    }
    // Gives 0 to below - 1, so number(4) is one of 0, 1, 2, 3; below must be at least 1.
    int number(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }

    // The live art of the document, in tree order, layers' group art included.
    std::vector<HostArtHandle> allArt() const {
        std::vector<HostArtHandle> out;
        std::function<void(HostArtHandle)> walk = [&](HostArtHandle art) {
            // A parent is listed before its children. The order is the same for the same tree,
            // which keeps random picks repeatable for a seed and lets records() show a reordering.
            out.push_back(art);
            for (HostArtHandle child : hostsim::artInfo(host_, art).children)
                walk(child);
        };
        for (HostLayerHandle layer : hostsim::layers(host_, document_))
            walk(hostsim::layerGroupArt(host_, layer));
        return out;
    }
    // Skips art that stands for a layer. Otherwise a pick among groups could hand an operation a
    // layer's own group in place of an ordinary one.
    std::vector<HostArtHandle> artOf(int16_t type) const {
        std::vector<HostArtHandle> out;
        for (HostArtHandle art : allArt())
            if (hostsim::artInfo(host_, art).type == type && !hostsim::artInfo(host_, art).layer)
                out.push_back(art);
        return out;
    }
    // Layers in tree order, each followed by its sublayers, so layer operations can hit a nested
    // layer as well as a top one.
    std::vector<HostLayerHandle> allLayers() const {
        std::vector<HostLayerHandle> out;
        std::function<void(HostLayerHandle)> walk = [&](HostLayerHandle layer) {
            out.push_back(layer);
            for (HostLayerHandle sub : hostsim::layerInfo(host_, layer).sublayers)
                walk(sub);
        };
        for (HostLayerHandle layer : hostsim::layers(host_, document_))
            walk(layer);
        return out;
    }
    // The first frame in tree order that has a story, or null once the frames are deleted. It
    // draws no random number, so looking for a frame does not shift the sequence.
    HostArtHandle aFrame() const {
        for (HostArtHandle art : allArt())
            if (hostsim::textStoryOf(host_, art).story)
                return art;
        return nullptr;
    }

    // The document through a save, and its records: each art's fields, dictionary, UID name and tags; the layers;
    // the artboards; the isolated art; the text's styles; the array.
    std::string records() {
        // An unset attribute reads "-", which no number does. A size that is absent therefore
        // differs from one set to any value, and an Undo that leaves an override behind is caught:
        // 21 reads 21.000000, not "-".
        auto value = [](const std::optional<hostsim::TextAttrValue>& v) {
            return !v ? std::string("-") : std::visit([](auto x) { return std::to_string(x); }, *v);
        };
        std::ostringstream out;
        out << hostsim::writeSvg(host_, document_) << '\n';
        for (HostArtHandle art : allArt()) {
            const hostsim::ArtInfo a = hostsim::artInfo(host_, art);
            // The handle itself is written, not just the content. An undone delete must therefore
            // bring the art back under the handle it had, which is what a plug-in that kept the
            // handle depends on.
            out << "art " << art << " type " << a.type << " word " << a.word << " closed " << a.closed << " children "
                << a.children.size() << " opacity " << a.opacity << " segments";
            for (const HostPathSegment& s : a.segments)
                out << ' ' << s.p.h << ',' << s.p.v;
            // Only entries are written, so art with an empty dictionary reads the same as art with
            // none. A dictionary made on request but not filled is then no change to the document.
            // The release gives back the reference taken for the look.
            if (HostDictionaryRef dictionary = hostsim::artDictionary(host_, art)) {
                for (const auto& [key, value] :
                     hostsim::dictionaryContents(host_, dictionary)
                         .value_or(std::vector<std::pair<std::string, hostsim::ContainerValue>>{}))
                    out << " [" << key << '=' << hostsim::describe(value) << ']';
                suite<HostAIDictionarySuite>("AI Dictionary Suite", 7)->release(dictionary);
            }
            // A UID the host made on a request, with a name of its own, is its bookkeeping: only given names count.
            if (HostUIDRef uid = hostsim::artUID(host_, art))
                if (const std::u16string name = hostsim::uidName(host_, uid); name == u"Mine" || name == u"Yours")
                    out << " uid " << narrow(name);
            // Looks up the one tag name that the tag operation sets.
            if (auto tag = hostsim::artTag(host_, art, "mark"))
                out << " tag " << tag->value;
            if (a.type != 0 && hostsim::textStoryOf(host_, art).story) {
                const std::u16string text = hostsim::frameText(host_, art);
                out << " text " << narrow(text);
                // Written character by character, so the exact bounds of a style or a local size
                // are compared and not just which ones occur. A styled character without a local
                // size reads "Loud:-".
                for (int32_t i = 0; i < int32_t(text.size()); ++i) {
                    const std::u16string style = hostsim::namedCharStyleAt(host_, art, i);
                    out << ' ' << narrow(style) << ':' << value(hostsim::localCharAttribute(host_, art, i, kSize));
                }
                // The same paragraph and attribute that the paragraph operation sets.
                out << " para " << value(hostsim::localParaAttribute(host_, art, 0, 0));
            }
            out << '\n';
        }
        for (HostLayerHandle layer : allLayers()) {
            const hostsim::LayerInfo l = hostsim::layerInfo(host_, layer);
            out << "layer " << layer << ' ' << narrow(l.title) << " visible " << l.visible << '\n';
        }
        // Compared too, because deleting a layer can move the current one, and Undo has to put it
        // back.
        out << "current layer " << hostsim::currentLayer(host_) << '\n';
        // Takes no document and follows the current one, as currentLayer does above, so these
        // records describe document_ while that is current. The boards made in the constructor
        // start at 0 and 200, so name and left edge tell which of them is gone.
        for (const hostsim::ArtboardInfo& board : hostsim::artboards(host_))
            out << "artboard " << narrow(board.name) << ' ' << board.rect.left << '\n';
        out << "isolated " << hostsim::isolatedArt(host_, document_) << '\n';
        for (const std::u16string& name : hostsim::charStyleNames(host_, document_))
            out << "char style " << narrow(name) << " size "
                << value(hostsim::charStyleAttribute(host_, document_, name, kSize)) << '\n';
        for (const std::u16string& name : hostsim::paraStyleNames(host_, document_))
            out << "para style " << narrow(name) << '\n';
        out << "defaults " << value(hostsim::charDefault(host_, document_, kSize)) << ' '
            << value(hostsim::paraDefault(host_, document_, 0)) << '\n';
        // Unlike the art's dictionaries, the array is reached through the reference kept since the
        // constructor; if its contents cannot be had, no elements are listed.
        if (auto elements = hostsim::arrayContents(host_, array_))
            for (const hostsim::ContainerValue& value : *elements)
                out << "element " << hostsim::describe(value) << '\n';
        return out.str();
    }

    // The other document through a save, and each of its art's dictionary and text.
    std::string otherRecords() {
        // Reads the other document without making it current, so that checking it does not disturb
        // the document the commands and Undo work on. That is why it keeps to calls that name the
        // document or its art, and leaves out the artboards and the current layer.
        std::ostringstream out;
        out << hostsim::writeSvg(host_, other_) << '\n';
        std::function<void(HostArtHandle)> walk = [&](HostArtHandle art) {
            out << "art " << art;
            if (HostDictionaryRef dictionary = hostsim::artDictionary(host_, art)) {
                for (const auto& [key, value] :
                     hostsim::dictionaryContents(host_, dictionary)
                         .value_or(std::vector<std::pair<std::string, hostsim::ContainerValue>>{}))
                    out << " [" << key << '=' << hostsim::describe(value) << ']';
                suite<HostAIDictionarySuite>("AI Dictionary Suite", 7)->release(dictionary);
            }
            if (hostsim::textStoryOf(host_, art).story)
                out << " text " << narrow(hostsim::frameText(host_, art));
            out << '\n';
            for (HostArtHandle child : hostsim::artInfo(host_, art).children)
                walk(child);
        };
        for (HostLayerHandle layer : hostsim::layers(host_, other_))
            walk(hostsim::layerGroupArt(host_, layer));
        // Shows whether text inserted from document_ brought a named style along, and whether the
        // Undo took it out again.
        for (const std::u16string& name : hostsim::charStyleNames(host_, other_))
            out << "char style " << narrow(name) << '\n';
        return out.str();
    }

    // Returns false so that callers can report and leave in one statement. The list of actions
    // holds the commands since construction, in order, with how each ended.
    bool fail(const std::string& what, const std::string& expected) {
        std::string ops;
        for (const std::string& name : done_)
            ops += "\n  " + name;
        failure = what + " after:" + ops + "\nexpected:\n" + expected + "\nnow:\n" + records();
        return false;
    }

    // Every kind of change a command can make, each through what a plug-in calls (the text styles and defaults
    // through the host's own calls, which join the step as a plug-in's would).
    static const std::vector<Op>& ops() {
        // Built on the first call and kept for the whole run, which is why run() may hold
        // references into it. The results of most calls are ignored on purpose of the check: a
        // refused change must simply leave no trace, and run() verifies that.
        static const std::vector<Op> all = {
            {"path: segments moved",
             [](UndoProperty& t) {
                 auto paths = t.artOf(kHostPathArt);
                 if (paths.empty())
                     return;
                 HostArtHandle path = t.pick(paths);
                 const auto* pathSuite = t.suite<HostAIPathSuite>("AI Path Suite", 10);
                 // Reads each corner, shifts it by 0 to 4 and writes it back, four calls that must
                 // form one step. All four shifts are 0 once in 625 times; the path is then
                 // rewritten unchanged and must not yield a step.
                 for (int16_t i = 0; i < 4; ++i) {
                     HostPathSegment segment{};
                     if (pathSuite->getPathSegments(path, i, 1, &segment) == kHostNoErr) {
                         segment.p.v += float(t.number(5));
                         pathSuite->setPathSegments(path, i, 1, &segment);
                     }
                 }
             }},
            {"art: tag",
             [](UndoProperty& t) {
                 auto art = t.artOf(kHostPathArt);
                 if (!art.empty())
                     t.suite<HostAITagSuite>("AI Tag Suite", 3)
                         ->setTag(t.pick(art), "mark", "string", std::to_string(t.number(3)).c_str());
             }},
            {"art: dictionary entry",
             [](UndoProperty& t) {
                 auto art = t.artOf(kHostPathArt);
                 if (art.empty())
                     return;
                 HostDictionaryRef dictionary = nullptr;
                 // The result is not looked at; the pointer starts null and is tested below
                 // instead.
                 t.arts()->getDictionary(t.pick(art), &dictionary);
                 const auto* dictionaries = t.suite<HostAIDictionarySuite>("AI Dictionary Suite", 7);
                 if (dictionary) {
                     dictionaries->setIntegerEntry(dictionary, dictionaries->key("n"), t.number(4));
                     dictionaries->release(dictionary);
                 }
             }},
            {"array: element",
             [](UndoProperty& t) {
                 t.suite<HostAIArraySuite>("AI Array Suite", 5)->setIntegerEntry(t.array_, 0, t.number(4));
             }},
            {"art: duplicated",
             [](UndoProperty& t) {
                 auto art = t.artOf(kHostPathArt);
                 HostArtHandle copy = nullptr;
                 if (!art.empty())
                     t.arts()->duplicateArt(t.pick(art), kHostPlaceAboveAll, nullptr, &copy);
             }},
            {"art: deleted",
             [](UndoProperty& t) {
                 // The last path may go too. Later path operations then find an empty list and
                 // return, which run() records as a command without a step.
                 auto art = t.artOf(kHostPathArt);
                 if (!art.empty())
                     t.arts()->disposeArt(t.pick(art));
             }},
            {"art: reordered",
             [](UndoProperty& t) {
                 auto art = t.artOf(kHostPathArt);
                 if (!art.empty())
                     t.arts()->reorderArt(t.pick(art), kHostPlaceBelowAll, nullptr);
             }},
            {"art: hidden",
             [](UndoProperty& t) {
                 auto art = t.artOf(kHostPathArt);
                 if (!art.empty())
                     t.arts()->setArtUserAttr(t.pick(art), kHostArtHidden, t.number(2) ? kHostArtHidden : 0);
             }},
            {"art: opacity",
             [](UndoProperty& t) {
                 // Gives 0, 0.25, 0.5 or 0.75, which floats hold exactly.
                 auto art = t.artOf(kHostPathArt);
                 if (!art.empty())
                     t.suite<HostAIBlendStyleSuite>("AI Blend Style Suite", 4)
                         ->setOpacity(t.pick(art), float(t.number(4)) / 4);
             }},
            {"layer: title",
             [](UndoProperty& t) {
                 t.layerSuite()->setLayerTitle(t.pick(t.allLayers()), t.host_.newString(t.number(2) ? u"A" : u"B"));
             }},
            {"layer: inserted",
             [](UndoProperty& t) {
                 HostLayerHandle added = nullptr;
                 t.layerSuite()->insertLayer(nullptr, kHostPlaceAboveAll, &added);
             }},
            {"layer: deleted", [](UndoProperty& t) { t.layerSuite()->deleteLayer(t.pick(t.allLayers())); }},
            {"layer: changed to a group",
             [](UndoProperty& t) {
                 HostArtHandle group = nullptr;
                 t.layerSuite()->changeLayerToGroup(t.pick(t.allLayers()), &group);
             }},
            {"group: isolated",
             [](UndoProperty& t) {
                 auto groups = t.artOf(kHostGroupArt);
                 if (!groups.empty())
                     t.suite<HostAIIsolationModeSuite>("AI Isolation Mode", 3)->setArtIsolated(t.pick(groups), 1);
             }},
            {"artboard: deleted",
             [](UndoProperty& t) {
                 // The list is fetched inside the command and released in it. Index 0 or 1 may be
                 // refused once earlier commands have deleted boards, and a refusal must leave the
                 // document unchanged.
                 const auto* boards = t.suite<HostAIArtboardSuite>("AI Artboard Suite", 2);
                 HostArtboardListRef list = nullptr;
                 if (boards->getArtboardList(&list) != kHostNoErr)
                     return;
                 boards->deleteArtboard(list, t.number(2));
                 boards->releaseArtboardList(list);
             }},
            {"UID: made and named",
             [](UndoProperty& t) {
                 auto art = t.artOf(kHostPathArt);
                 if (art.empty())
                     return;
                 HostUIDRef uid = nullptr;
                 // A nonzero result is an error and leaves no UID to release. The 1 asks for a UID
                 // to be made if the art has none; only the name given below counts in records().
                 if (t.suite<HostAIUIDUtilsSuite>("AI UID Utils Suite", 8)->getArtUID(t.pick(art), 1, &uid))
                     return;
                 hostsim::setUIDName(t.host_, uid, t.number(2) ? u"Mine" : u"Yours");
                 t.suite<HostAIUIDSuite>("AI UID Suite", 7)->release(uid);
             }},
            {"text: Title Case",
             [](UndoProperty& t) {
                 HostArtHandle frame = t.aFrame();
                 if (!frame)
                     return;
                 const auto* stories = t.suite<HostATEStorySuite>("ATE Story Suite", 1);
                 const auto* ranges = t.suite<HostATETextRangeSuite>("ATE TextRange Suite", 1);
                 ATE::_TextRange* range = nullptr;
                 if (stories->getTextRange(hostsim::textStoryOf(t.host_, frame).story, &range) == kHostNoErr) {
                     ranges->changeCase(range, t.number(2) ? 2 : 1);
                     ranges->release(range);
                 }
             }},
            {"text: characters",
             [](UndoProperty& t) {
                 // The starting text has 11 characters; these have 20 and 4, so the story grows or
                 // shrinks. After "keep", the style range used further down reaches past the end
                 // of the text.
                 if (HostArtHandle frame = t.aFrame())
                     hostsim::setFrameText(t.host_, frame, t.number(2) ? u"keep me now or later" : u"keep");
             }},
            {"text: character attribute",
             [](UndoProperty& t) {
                 if (HostArtHandle frame = t.aFrame())
                     hostsim::setLocalCharAttribute(t.host_, frame, 0, 2, kSize, float(10 + t.number(5)));
             }},
            {"text: paragraph attribute",
             [](UndoProperty& t) {
                 if (HostArtHandle frame = t.aFrame())
                     hostsim::setLocalParaAttribute(t.host_, frame, 0, 0, int32_t(t.number(3)));
             }},
            {"text: named style applied",
             [](UndoProperty& t) {
                 if (HostArtHandle frame = t.aFrame())
                     hostsim::setNamedCharStyle(t.host_, frame, 2, 6, t.number(2) ? u"Loud" : u"");
             }},
            {"text: named style redefined",
             [](UndoProperty& t) {
                 // Sizes run from 14 to 23, so one draw in ten is 21, the size the style starts
                 // with. No frame is touched directly, though text using the style changes its
                 // look.
                 hostsim::defineCharStyle(t.host_, t.document_, u"Loud", {{kSize, float(14 + t.number(10))}});
             }},
            {"text: named style defined",
             [](UndoProperty& t) {
                 // Defining a name that exists already, again with no attributes, leaves the
                 // records as they were and so must not make a step.
                 hostsim::defineParaStyle(t.host_, t.document_, t.number(2) ? u"Calm" : u"Still", {});
             }},
            {"text: defaults",
             [](UndoProperty& t) {
                 // Two separate defaults changed by one command, which a single Undo must take
                 // back together.
                 hostsim::setCharDefault(t.host_, t.document_, kSize, float(8 + t.number(6)));
                 hostsim::setParaDefault(t.host_, t.document_, 0, int32_t(t.number(3)));
             }},
            {"text: frame deleted",
             [](UndoProperty& t) {
                 if (HostArtHandle frame = t.aFrame())
                     t.arts()->disposeArt(frame);
             }},
            {"text: frame threaded",
             [](UndoProperty& t) {
                 if (HostArtHandle frame = t.aFrame())
                     hostsim::threadTextFrame(t.host_, frame, {0, 0, 50, 20});
             }},
            {"other document: segments moved",
             [](UndoProperty& t) {
                 // Works through the handle kept from the constructor while document_ is current.
                 // A draw of 0 asks for the path's original place.
                 std::vector<HostPathSegment> moved = square(float(t.number(5)));
                 t.suite<HostAIPathSuite>("AI Path Suite", 10)->setPathSegments(t.otherPath_, 0, 4, moved.data());
             }},
            {"other document: duplicated",
             [](UndoProperty& t) {
                 HostArtHandle copy = nullptr;
                 t.arts()->duplicateArt(t.otherPath_, kHostPlaceAbove, t.otherPath_, &copy);
             }},
            {"other document: dictionary entry",
             [](UndoProperty& t) {
                 HostDictionaryRef dictionary = nullptr;
                 t.arts()->getDictionary(t.otherPath_, &dictionary);
                 const auto* dictionaries = t.suite<HostAIDictionarySuite>("AI Dictionary Suite", 7);
                 if (dictionary) {
                     dictionaries->setIntegerEntry(dictionary, dictionaries->key("n"), t.number(4));
                     dictionaries->release(dictionary);
                 }
             }},
            {"other document: this one's text inserted",
             [](UndoProperty& t) {
                 HostArtHandle frame = t.aFrame();
                 if (!frame)
                     return;
                 const auto* stories = t.suite<HostATEStorySuite>("ATE Story Suite", 1);
                 const auto* ranges = t.suite<HostATETextRangeSuite>("ATE TextRange Suite", 1);
                 ATE::_TextRange* into = nullptr;
                 ATE::_TextRange* from = nullptr;
                 if (stories->getTextRange(hostsim::textStoryOf(t.host_, t.otherFrame_).story, &into) == kHostNoErr &&
                     stories->getTextRange(hostsim::textStoryOf(t.host_, frame).story, &from) == kHostNoErr)
                     ranges->insertAfterRange(into, from);
                 // The second range is asked for only if the first was got, so either may still be
                 // null here and each is released on its own.
                 if (into)
                     ranges->release(into);
                 if (from)
                     ranges->release(from);
             }},
            {"several at once",
             [](UndoProperty& t) {
                 // The bound is one less than the table's size, which leaves out this last entry
                 // and so keeps it from calling itself; with 31 entries the draw is 0 to 29. It
                 // must stay last in the table. Each operation looks up its art afresh, so one may
                 // follow another that deleted something.
                 for (int i = 0; i < 3; ++i)
                     ops()[size_t(t.number(int(ops().size()) - 1))].run(t);
             }},
        };
        return all;
    }

    Host host_;
    std::mt19937_64 random_;
    HostPluginRef plugin_ = nullptr;
    HostDocumentRef document_ = nullptr;
    // A second open document, whose art the plug-in kept while it was current.
    HostDocumentRef other_ = nullptr;
    // No operation deletes this path or the frame below, so both handles stay usable through the
    // whole sequence.
    HostArtHandle otherPath_ = nullptr;
    HostArtHandle otherFrame_ = nullptr;
    HostMenuItemHandle item_ = nullptr;
    HostArrayRef array_ = nullptr;
    std::vector<std::string> done_;
};

// Each sequence from its own seed, drawn from the run's: a failure names the seed that replays it alone.
TEST(HostUndoProperty, EveryStepUndoneBringsBackTheDocument) {
    const uint64_t seed = fromEnvironment("VKC_UNDO_SEED", 87);
    const uint64_t sequences = fromEnvironment("VKC_UNDO_SEQUENCES", 500);
    std::mt19937_64 seeds(seed);
    for (uint64_t i = 0; i < sequences; ++i) {
        const uint64_t own = seeds();
        // A new host and new documents for each sequence, so nothing carries over and the outcome
        // depends on this seed alone, not on the sequences before it.
        UndoProperty property(own);
        // The assertion leaves the test at the first failing sequence, so the summary line below
        // is printed only when all of them passed.
        ASSERT_TRUE(property.run(8)) << "sequence " << i << " (its seed " << own << ") " << property.failure;
    }
    std::printf("undo property: %llu sequences of 8 commands from seed %llu\n", (unsigned long long)sequences,
                (unsigned long long)seed);
}

} // namespace
