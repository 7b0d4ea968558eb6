// Dictionaries, arrays and entries through their public handles and shared wrappers, against the simulated host's
// containers and its ledger of references: the squaring command's road to an art's dictionary, typed values, entry
// types, counts and the host references behind them. The fixture's teardown fails on wrappers left registered and on
// references left or given back once too often.
#include "Host.h"
#include "HostArtModel.h"
#include "HostContainers.h"
#include "HostDocumentModel.h"
#include "HostSvg.h"
#include "HostText.h"
#include "PluginFixture.h"
#include "vkcaiError.h"
#include "vkcaipArt.h"
#include "vkcaipIllustratorArray.h"
#include "vkcaipIllustratorDictionary.h"
#include "vkcaipIllustratorDictionaryIterator.h"
#include "vkcaipIllustratorEntry.h"
#include "vkcaip__HostFailures.h"
#include "vkcaip__PluginGlobals.h"
#include "vkccoreArray.h"
#include "vkccoreArt.h"
#include "vkccoreDictionary.h"
#include "vkccoreEntry.h"
#include "vkccoreUID.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using hostsim::ContainerValue;
using hostsim::HostArg;
using hostsim::HostCall;
using vkc::core::Art;
using vkc::core::directImpl;
using vkc::core::UID;
using vkc::core::ai::Array;
using vkc::core::ai::Dictionary;
using vkc::core::ai::Entry;
using vkc::core::ai::EntryType;
using Calls = std::vector<std::string>;

constexpr const char* kRotationKey = "BBAccumRotation";
// The injected error where a test only needs the host to refuse. Tests that check which error gets
// counted inject kHostOutOfMemoryErr instead.
constexpr HostErr kRefused = hostErrCode("NOPE");

// Short names of the suites the container roads touch, as the logged calls are written here ("Dictionary 10").
const std::map<std::string, std::string>& shortNames() {
    // Built on the first call and kept until the program ends, so the returned reference and
    // iterators into the map stay valid. A suite that is not listed keeps its full name in
    // logged(), whereas the dead-call loop further down uses at() and throws for it.
    static const std::map<std::string, std::string> names = {
        {"AI Art Suite", "Art"},
        {"AI Dictionary Suite", "Dictionary"},
        {"AI Dictionary Iterator Suite", "Iterator"},
        {"AI Array Suite", "Array"},
        {"AI Entry Suite", "Entry"},
        {"AI UID Suite", "UID"},
        {"AI UIDREF Suite", "UIDREF"},
        {"AI UID Utils Suite", "UIDUtils"},
        {"AI Unicode String Suite", "Unicode"},
        {"AI Document Suite", "Document"},
    };
    return names;
}

// Gives each test a fresh document with one closed path in its first layer, and two independent
// views of what happens: the log of host calls, and the contents of host containers read through
// hostsim rather than through the wrappers under test.
class ContainerTest : public vkctest::PluginFixture {
protected:
    // The base set-up has to run first because it provides the host. The document comes next,
    // since the layer is looked up in it and the path is added to that layer's group.
    void SetUp() override {
        PluginFixture::SetUp();
        document = host.openDocument();
        ASSERT_NE(document, nullptr);
        // front() needs at least one layer, so this relies on a newly opened document having one.
        layerGroup = hostsim::layerGroupArt(host, hostsim::layers(host, document).front());
        path = hostsim::addPathData(host, layerGroup, "M0 0 L10 0 L10 10 Z");
        ASSERT_NE(path, nullptr);
    }

    // Each call makes a new wrapper and a new handle for the same host art. In
    // `art(path)->dictionary()` the art handle is a temporary that dies at the end of the
    // statement, while the dictionary handle lives on with its own count.
    std::unique_ptr<Art> art(HostArtHandle handle) const { return vkc::core::wrapArt(new vkc::aip::Art(handle)); }

    // Clearing after enabling drops whatever was logged earlier, so a test can call this again
    // halfway through and count only what follows. Logging stays on afterwards.
    void startLog() {
        host.setCallLogEnabled(true);
        host.clearCallLog();
    }
    // The logged calls of the named suites ("Dictionary", "Array" ...), in order; every call when none is named.
    Calls logged(const std::vector<std::string>& suites = {}) const {
        // The filter works on the short name: a call to entry 10 of "AI Dictionary Suite" is kept
        // by logged({"Dictionary"}) and comes out as "Dictionary 10". With no filter, a call to an
        // unlisted suite also appears, so a comparison with an empty list catches every logged
        // call.
        Calls calls;
        for (const HostCall& call : host.callLog()) {
            auto name = shortNames().find(call.suite);
            const std::string suite = name == shortNames().end() ? call.suite : name->second;
            if (suites.empty() || std::find(suites.begin(), suites.end(), suite) != suites.end())
                calls.push_back(suite + " " + std::to_string(call.entry));
        }
        return calls;
    }
    // Takes the suite's full name, unlike logged(), and returns the whole calls so that a test can
    // look at their arguments.
    std::vector<HostCall> callsOf(const std::string& suite, int32_t entry) const {
        std::vector<HostCall> found;
        for (const HostCall& call : host.callLog())
            if (call.suite == suite && call.entry == entry)
                found.push_back(call);
        return found;
    }
    static int occurrences(const Calls& calls, const std::string& call) {
        return int(std::count(calls.begin(), calls.end(), call));
    }

    // Reads the host's container directly, so a wrapper that misreports a value cannot hide it. An
    // unknown dictionary and a missing key both give nullopt. Some tests read through this between
    // startLog() and an exact comparison of Dictionary calls, so the look must add no such call to
    // the log.
    std::optional<ContainerValue> valueOf(HostDictionaryRef dictionary, const std::string& key) const {
        auto contents = hostsim::dictionaryContents(host, dictionary);
        if (!contents)
            return std::nullopt;
        for (const auto& [k, value] : *contents)
            if (k == key)
                return value;
        return std::nullopt;
    }
    // Keys come in the order the host's contents list them, and the tests compare that order too.
    // A dictionary the host does not know gives an empty list, just like one without keys.
    std::vector<std::string> keysOf(HostDictionaryRef dictionary) const {
        std::vector<std::string> keys;
        if (auto contents = hostsim::dictionaryContents(host, dictionary))
            for (const auto& item : *contents)
                keys.push_back(item.first);
        return keys;
    }
    // An array the host does not know looks like an empty one here, so tests that expect no
    // elements also check the handle or the count where the difference matters.
    std::vector<ContainerValue> elementsOf(HostArrayRef array) const {
        return hostsim::arrayContents(host, array).value_or(std::vector<ContainerValue>());
    }
    // A new empty host array of the current document, through the framework.
    std::unique_ptr<Array> newArray() const { return Array().copy(); }
    // An array with the values, through the host's test interface.
    std::unique_ptr<Array> arrayOf(const std::vector<ContainerValue>& values) {
        // newArray() copies an empty handle, which makes the framework create a new host array;
        // ACopyStandsOnANewArrayWhenThereIsNothingToCopy checks that behaviour on its own.
        std::unique_ptr<Array> array = newArray();
        // Index i equals the array's length at that moment, so each put appends: for two values,
        // index 0 and then index 1. The check is an EXPECT because an ASSERT returns without a
        // value and does not compile in a function that returns one.
        for (size_t i = 0; i < values.size(); ++i)
            EXPECT_TRUE(hostsim::putRawElement(host, array->handle(), int32_t(i), values[i]));
        return array;
    }

    // Plain host handles that belong to the document opened in SetUp. Once a test closes that
    // document, layerGroup and path are dead and have to be looked up again in the reopened one.
    HostDocumentRef document = nullptr;
    HostArtHandle layerGroup = nullptr;
    HostArtHandle path = nullptr;
};

// ---- the squaring command's road

TEST_F(ContainerTest, TheRotationReachesTheArtsDictionaryWithTheseCallsAlone) {
    // The art handle is made before the log starts, so the expected list begins with the request
    // for the dictionary.
    auto p = art(path);
    startLog();
    std::unique_ptr<Dictionary> dictionary = p->dictionary();
    ASSERT_TRUE(dictionary);
    EXPECT_TRUE(dictionary->setString(kRotationKey, "0.52359878"));

    // The old value is looked for first (absent: the host is asked whether it knows the key), to be put back if the
    // store fails.
    const Calls expected = {"Art 32",       "Unicode 0",     "Dictionary 7",  "Dictionary 23",
                            "Dictionary 9", "Dictionary 10", "Dictionary 42", "Unicode 3"};
    // The comparison covers these six suites; a call to another suite, such as Document, would not
    // fail it. The order matters: "Unicode 0" precedes the first Dictionary call, so the text is
    // converted before the key is touched, and the removal (10) comes before the store (42).
    EXPECT_EQ(logged({"Art", "Dictionary", "Array", "Entry", "UID", "Unicode"}), expected);
    // Checks that the key reaches the host under exactly this spelling, since other code finds the
    // stored rotation by it.
    for (const HostCall& call : callsOf("AI Dictionary Suite", 7))
        EXPECT_EQ(call.args.at(0), HostArg(std::string(kRotationKey)));
    EXPECT_EQ(valueOf(dictionary->handle(), kRotationKey), hostsim::unicodeValue(u"0.52359878"));
}

TEST_F(ContainerTest, TheArtObjectKeepsItsDictionaryUntilItsLastHandleGoes) {
    // Two holders share one dictionary wrapper: the handle the test has and the count kept by the
    // framework's art object. The test drops them one after the other to show which drop ends the
    // wrapper.
    auto p = art(path);
    std::unique_ptr<Dictionary> dictionary = p->dictionary();
    ASSERT_TRUE(dictionary->setString(kRotationKey, "0.52359878"));
    std::string text;
    EXPECT_TRUE(dictionary->getString(kRotationKey, text));
    EXPECT_EQ(text, "0.52359878");

    // Setting the key a second time replaces the value: the key list still has one item, not two.
    EXPECT_TRUE(dictionary->setString(kRotationKey, "1.0471976"));
    EXPECT_EQ(keysOf(dictionary->handle()), std::vector<std::string>{kRotationKey});
    EXPECT_EQ(valueOf(dictionary->handle(), kRotationKey), hostsim::unicodeValue(u"1.0471976"));

    // A bare pointer holds no count. Reading refCount after the handle is reset works only because
    // the art object still keeps the wrapper alive; without that count this would read a destroyed
    // object.
    vkc::aip::IllustratorDictionary* wrapper = directImpl(*dictionary);
    dictionary.reset();
    EXPECT_EQ(wrapper->refCount, 1) << "the host art object's own count";

    startLog();
    // With the last holder gone, the wrapper first asks for the current document (Document 19) and
    // then gives its host reference back (Dictionary 2). It must also leave the table, or a later
    // lookup for the same host dictionary would find a dead wrapper.
    p.reset();
    EXPECT_EQ(logged({"Document", "Dictionary"}), (Calls{"Document 19", "Dictionary 2"}));
    EXPECT_TRUE(hostGlobals()->dictionaryTable.isEmpty());
}

TEST_F(ContainerTest, ASetterWhoseRemovalFailsStoresNothing) {
    // A setter looks up the key, fetches the old value and removes it before storing. Here the
    // removal is refused, so the setter has to stop there and answer false, with the old value
    // still in place and nothing to put back.
    auto p = art(path);
    std::unique_ptr<Dictionary> d = p->dictionary();
    std::unique_ptr<Array> array = newArray();
    struct Case {
        const char* name;
        std::function<bool()> set;
    };
    const Case cases[] = {
        {"string", [&] { return d->setString("k", "new"); }}, {"integer", [&] { return d->setInteger("k", 7); }},
        {"real", [&] { return d->setReal("k", 0.5); }},       {"bool", [&] { return d->setBool("k", true); }},
        {"array", [&] { return d->setArray("k", *array); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Writes the old value again for each case, so that no case depends on what the previous
        // setter left behind.
        ASSERT_TRUE(d->setString("k", "old"));
        // The last argument picks which call fails, counted from this line: 1 is the next call to
        // entry 10. Clearing the failures at the end of the loop keeps it from reaching the next
        // case's preparation.
        host.failEntry("AI Dictionary Suite", 7, 10, kRefused, 1);
        startLog();
        EXPECT_FALSE(c.set());
        EXPECT_EQ(valueOf(d->handle(), "k"), hostsim::unicodeValue(u"old"));
        EXPECT_EQ(occurrences(logged({"Dictionary"}), "Dictionary 10"), 1);
        // Entry 9, the question whether the host knows the key, is missing here because entry 23
        // did return an old value; it is asked only when no value comes back.
        EXPECT_EQ(logged({"Dictionary"}), (Calls{"Dictionary 7", "Dictionary 23", "Dictionary 10"}))
            << "the key, the old value and the removal, nothing stored";
        host.clearFailures();
    }
}

// The byte 0xFF cannot occur in UTF-8, so the conversion to a Unicode string fails. That failure
// is an exception rather than a false result, and it has to come before the removal: otherwise the
// exception would leave the key without its old integer 5.
TEST_F(ContainerTest, TextTheHostCannotTakeThrowsBeforeAnythingIsRemoved) {
    auto p = art(path);
    std::unique_ptr<Dictionary> d = p->dictionary();
    ASSERT_TRUE(d->setInteger("k", 5));
    startLog();
    EXPECT_THROW(d->setString("k", "\xff"), ai::Error);
    EXPECT_EQ(valueOf(d->handle(), "k"), hostsim::integerValue(5));
    EXPECT_EQ(occurrences(logged(), "Dictionary 10"), 0);

    // The same rule for an array element: the exception leaves the 5 at index 0.
    std::unique_ptr<Array> array = arrayOf({hostsim::integerValue(5)});
    EXPECT_THROW(array->setStringAt(0, "\xff"), ai::Error);
    EXPECT_EQ(elementsOf(array->handle()), std::vector<ContainerValue>{hostsim::integerValue(5)});
}

// Runs the key-taking operations listed below with three unusable keys. Each must answer false
// before reaching the host, which the completely empty log shows.
TEST_F(ContainerTest, EmptyHiddenAndZeroByteKeysFailWithoutAHostCall) {
    auto p = art(path);
    std::unique_ptr<Dictionary> d = p->dictionary();
    ASSERT_TRUE(d->setInteger("x", 1));
    Entry entry;
    // The entry, array and UID passed to the setters are valid ones obtained beforehand, so a
    // false result can come only from the key.
    ASSERT_TRUE(d->getEntry("x", entry));
    std::unique_ptr<Array> array = newArray();
    std::unique_ptr<UID> uid = p->uid();
    ASSERT_TRUE(uid && !uid->isEmpty());

    bool b = false;
    int64_t i = 0;
    double r = 0.0;
    std::string s;
    Entry outEntry;
    Array outArray;
    Dictionary outDictionary;
    UID outUID;
    Art outArt;
    const std::vector<std::pair<const char*, std::function<bool(const std::string&)>>> operations = {
        {"getEntry", [&](const std::string& k) { return d->getEntry(k, outEntry); }},
        {"setEntry", [&](const std::string& k) { return d->setEntry(k, entry); }},
        {"remove", [&](const std::string& k) { return d->remove(k); }},
        {"getArray", [&](const std::string& k) { return d->getArray(k, outArray); }},
        {"setArray", [&](const std::string& k) { return d->setArray(k, *array); }},
        {"getBool", [&](const std::string& k) { return d->getBool(k, b); }},
        {"setBool", [&](const std::string& k) { return d->setBool(k, true); }},
        {"getDictionary", [&](const std::string& k) { return d->getDictionary(k, outDictionary); }},
        {"setDictionary", [&](const std::string& k) { return d->setDictionary(k, *d); }},
        {"getInteger", [&](const std::string& k) { return d->getInteger(k, i); }},
        {"setInteger", [&](const std::string& k) { return d->setInteger(k, 1); }},
        {"getReal", [&](const std::string& k) { return d->getReal(k, r); }},
        {"setReal", [&](const std::string& k) { return d->setReal(k, 1.0); }},
        {"getString", [&](const std::string& k) { return d->getString(k, s); }},
        {"setString", [&](const std::string& k) { return d->setString(k, "v"); }},
        {"getUID", [&](const std::string& k) { return d->getUID(k, outUID); }},
        {"setUID", [&](const std::string& k) { return d->setUID(k, *uid); }},
        {"getArt", [&](const std::string& k) { return d->getArt(k, outArt); }},
        {"setArt", [&](const std::string& k) { return d->setArt(k, *p); }},
        {"contains", [&](const std::string& k) { return d->contains(k); }},
    };
    // The host takes keys as C strings: "x\0other" would reach "x".
    for (const std::string& key : {std::string(), std::string("-private"), std::string("x\0other", 7)}) {
        // The third key needs its explicit length of 7 (x, the zero byte and five letters). Built
        // from the bare literal it would stop at the zero and become "x", a key that exists and
        // for which the reads would succeed.
        for (const auto& [name, operation] : operations) {
            SCOPED_TRACE(std::string(name) + " \"" + key + "\"");
            startLog();
            EXPECT_FALSE(operation(key));
            EXPECT_EQ(logged(), Calls{});
        }
    }
    // The out values keep their starting state. In particular i is still 0, while reading through
    // to the stored "x" would have made it 1.
    EXPECT_TRUE(outEntry.isEmpty());
    EXPECT_TRUE(outUID.isEmpty());
    EXPECT_EQ(i, 0);
    // The setters and remove() also ran with the key containing a zero byte. That "x" is still the
    // only key and still holds 1 shows that none of them reached it.
    EXPECT_EQ(keysOf(d->handle()), std::vector<std::string>{"x"});
    EXPECT_EQ(valueOf(d->handle(), "x"), hostsim::integerValue(1));
}

TEST_F(ContainerTest, TheRotationSurvivesSavingAndReopeningTheDocument) {
    // A second path with a different, negative rotation makes sure that each art gets its own
    // value back and that the sign survives the file.
    const HostArtHandle second = hostsim::addPathData(host, layerGroup, "M20 20 L30 20 L30 30 Z");
    const std::vector<std::pair<HostArtHandle, std::string>> written = {{path, "0.52359878"}, {second, "-0.1"}};
    for (const auto& [handle, text] : written) {
        // The art handle is gone after this statement; the dictionary handle alone is enough to
        // write through.
        std::unique_ptr<Dictionary> d = art(handle)->dictionary();
        ASSERT_TRUE(d && d->setString(kRotationKey, text));
    }
    const std::string saved = hostsim::writeSvg(host, document);
    // The first document is closed before reading, so the values checked below can come only from
    // the saved text. From here on the handles in `written` are dead, and just its size is used.
    ASSERT_TRUE(host.closeDocument(document));

    const HostDocumentRef reopened = hostsim::readSvg(host, saved);
    ASSERT_NE(reopened, nullptr);
    // The reopened document has to be the current one before the framework is asked for
    // dictionaries of its art.
    ASSERT_EQ(host.currentDocument(), reopened);
    const HostArtHandle group = hostsim::layerGroupArt(host, hostsim::layers(host, reopened).front());
    const std::vector<HostArtHandle> paths = hostsim::artInfo(host, group).children;
    ASSERT_EQ(paths.size(), written.size());
    std::vector<std::string> read;
    for (HostArtHandle handle : paths) {
        std::unique_ptr<Dictionary> d = art(handle)->dictionary();
        std::string text;
        ASSERT_TRUE(d && d->getString(kRotationKey, text));
        read.push_back(text);
    }
    // The test does not depend on the order in which the paths come back, so it sorts them. The
    // comparison is by character: '-' comes before '0', which puts "-0.1" ahead of "0.52359878".
    std::sort(read.begin(), read.end());
    EXPECT_EQ(read, (std::vector<std::string>{"-0.1", "0.52359878"}));
}

// A plug-in's record, a value and a list, is saved and read back on every kind of art a file keeps as the host's:
// a text frame's as a path's, the text staying text.
TEST_F(ContainerTest, ARecordOnEveryKindOfArtSurvivesSavingAndReopening) {
    // Adds a group and a text frame beside the fixture's path, so the layer ends up with three
    // children of three different types. The lookup after reopening depends on each type occurring
    // once.
    const HostArtHandle group = hostsim::addGroup(host, layerGroup);
    const HostArtHandle text = hostsim::addTextFrame(host, layerGroup, HostRealRect{0, 40, 80, 20}, u"Kitchen");
    ASSERT_TRUE(group && text);
    const struct Case {
        const char* kind;
        HostArtHandle art;
        int16_t type;
    } cases[] = {
        {"path", path, kHostPathArt},
        {"group", group, kHostGroupArt},
        {"text frame", text, kHostTextFrameArt},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Dictionary> d = art(c.art)->dictionary();
        std::unique_ptr<Array> marks = arrayOf({hostsim::integerValue(1), hostsim::integerValue(2)});
        // The label holds the kind's own name, so a record that came back on the wrong art would
        // show up as a wrong label and not merely as a present one.
        ASSERT_TRUE(d && d->setString("plan.label", c.kind) && d->setArray("plan.marks", *marks));
    }
    hostsim::SvgReport written;
    const std::string saved = hostsim::writeSvg(host, document, &written);
    // Printing the warnings in the failure message shows what the writer could not keep; a silent
    // loss would surface only later, as a missing key.
    EXPECT_TRUE(written.warnings.empty()) << ::testing::PrintToString(written.warnings);
    ASSERT_TRUE(host.closeDocument(document));

    hostsim::SvgReport read;
    const HostDocumentRef reopened = hostsim::readSvg(host, saved, &read);
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(read.warnings.empty()) << ::testing::PrintToString(read.warnings);
    const HostArtHandle layer = hostsim::layerGroupArt(host, hostsim::layers(host, reopened).front());
    const std::vector<HostArtHandle> children = hostsim::artInfo(host, layer).children;
    ASSERT_EQ(children.size(), std::size(cases));
    // Only `kind` and `type` of each case are still usable, since c.art belonged to the closed
    // document. The matching child is therefore found by its art type.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto back = std::find_if(children.begin(), children.end(), [&](HostArtHandle child) {
            return hostsim::artInfo(host, child).type == c.type;
        });
        ASSERT_NE(back, children.end());
        std::unique_ptr<Dictionary> d = art(*back)->dictionary();
        std::string label;
        Array marks;
        int64_t second = 0;
        ASSERT_TRUE(d && d->getString("plan.label", label) && d->getArray("plan.marks", marks));
        EXPECT_EQ(label, c.kind);
        EXPECT_EQ(marks.count(), 2);
        // Index 1 is the second mark, stored as 2. The variable starts at 0, so a read that did
        // not write it would fail the comparison.
        EXPECT_TRUE(marks.integerAt(1, second));
        EXPECT_EQ(second, 2);
    }
    // Looks the frame up again to check its text: the record is saved together with the frame and
    // must not end up in the words it shows.
    const auto frame = std::find_if(children.begin(), children.end(), [&](HostArtHandle child) {
        return hostsim::artInfo(host, child).type == kHostTextFrameArt;
    });
    ASSERT_NE(frame, children.end());
    EXPECT_EQ(hostsim::frameText(host, *frame), u"Kitchen");
    // Saved again unchanged, the text carries its record once.
    const std::string again = hostsim::writeSvg(host, reopened);
    EXPECT_EQ(again, saved);
}

// A duplicate, made through the public handle, holds a copy of its source's dictionary whose entries are its own: a
// value, an array and what the array holds change in one and not in the other; a group's members' dictionaries are
// copied with them.
TEST_F(ContainerTest, ADuplicateHoldsACopyOfItsSourcesDictionaryWhoseEntriesAreItsOwn) {
    // The second case duplicates a group but keeps the record on the path inside it, so the
    // copying has to go down into the members.
    const HostArtHandle group = hostsim::addGroup(host, layerGroup);
    const HostArtHandle member = hostsim::addPathData(host, group, "M0 0 L5 5");
    struct Case {
        const char* what;
        HostArtHandle duplicated; // what Art::duplicate is called on
        HostArtHandle recorded;   // the art whose dictionary holds the record
    } const cases[] = {{"a path", path, path}, {"a group's member", group, member}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Dictionary> source = art(c.recorded)->dictionary();
        ASSERT_TRUE(source);
        // The source's array goes in with 5 and "n" with 1. These are the values the copy must
        // start with and the source must still have at the end.
        std::unique_ptr<Array> list = newArray();
        ASSERT_TRUE(list->setIntegerAt(0, 5));
        ASSERT_TRUE(source->setArray("list", *list));
        ASSERT_TRUE(source->setInteger("n", 1));

        std::unique_ptr<Art> copy = art(c.duplicated)->duplicate(vkc::core::kPaintAbove, nullptr);
        ASSERT_TRUE(copy);
        // `holder` is a plain pointer to the art whose dictionary is examined. Both possible
        // targets, `copy` and `copiedMember`, are declared in the loop body and outlive it. For
        // the path it is the duplicate itself; for the group it is the duplicate's only child.
        const Art* holder = copy.get();
        std::unique_ptr<Art> copiedMember;
        if (c.duplicated != c.recorded) {
            const std::vector<HostArtHandle> members = hostsim::artInfo(host, copy->handle()).children;
            ASSERT_EQ(members.size(), 1u);
            copiedMember = art(members.front());
            holder = copiedMember.get();
        }
        std::unique_ptr<Dictionary> copied = holder->dictionary();
        ASSERT_TRUE(copied);
        // Different handles rule out the simplest mistake, a duplicate that shares the source's
        // dictionary. The same check on the array further down rules out a shallow copy, where two
        // dictionaries would hold one array.
        EXPECT_NE(copied->handle(), source->handle());
        int64_t n = 0;
        EXPECT_TRUE(copied->getInteger("n", n));
        EXPECT_EQ(n, 1);
        Array copiedList;
        ASSERT_TRUE(copied->getArray("list", copiedList));
        EXPECT_NE(copiedList.handle(), list->handle()) << "the copy's array is its own";
        EXPECT_EQ(elementsOf(copiedList.handle()), std::vector<ContainerValue>{hostsim::integerValue(5)});

        // Only the copy is changed: "n" from 1 to 2 and the list's element from 5 to 9. The source
        // then has to read 1 and 5; a shared list would show 9 in both.
        ASSERT_TRUE(copied->setInteger("n", 2));
        ASSERT_TRUE(copiedList.setIntegerAt(0, 9));
        EXPECT_TRUE(source->getInteger("n", n));
        EXPECT_EQ(n, 1) << "the source keeps its value";
        EXPECT_EQ(elementsOf(list->handle()), std::vector<ContainerValue>{hostsim::integerValue(5)});
    }
}

// ---- values, dictionary and array alike

// One place a value is written to and read from: a dictionary's key or an array's first element.
class Slot {
public:
    // The fixture owns its slots through pointers to this base class, so destroying them needs a
    // virtual destructor.
    virtual ~Slot() = default;
    virtual const char* name() const = 0;
    virtual bool setInteger(int64_t value) = 0;
    virtual bool getInteger(int64_t& out) const = 0;
    virtual bool setReal(double value) = 0;
    virtual bool getReal(double& out) const = 0;
    virtual bool setBool(bool value) = 0;
    virtual bool getBool(bool& out) const = 0;
    virtual bool setString(const std::string& value) = 0;
    virtual bool getString(std::string& out) const = 0;
    // The public kind of the value in the place. A place that holds nothing gives kEntryTypeNone.
    virtual vkc::core::ai::EntryType type() const = 0;
    // What the host keeps there, and how many values the container holds.
    virtual std::optional<ContainerValue> stored() const = 0;
    virtual size_t size() const = 0;
    // Puts a value in through hostsim, past the public setters. That allows kinds no setter
    // produces, such as a C string, where setString() stores Unicode.
    virtual bool putRaw(const ContainerValue& value) = 0;
};

// Maps the common interface to one fixed key of a dictionary. It refers to a Dictionary it does
// not own, which has to outlive the slot.
class DictionarySlot : public Slot {
public:
    DictionarySlot(hostsim::Host& host, Dictionary& d) : host_(host), d_(d) {}
    const char* name() const override { return "dictionary"; }
    bool setInteger(int64_t value) override { return d_.setInteger(kKey, value); }
    bool getInteger(int64_t& out) const override { return d_.getInteger(kKey, out); }
    bool setReal(double value) override { return d_.setReal(kKey, value); }
    bool getReal(double& out) const override { return d_.getReal(kKey, out); }
    bool setBool(bool value) override { return d_.setBool(kKey, value); }
    bool getBool(bool& out) const override { return d_.getBool(kKey, out); }
    bool setString(const std::string& value) override { return d_.setString(kKey, value); }
    bool getString(std::string& out) const override { return d_.getString(kKey, out); }
    vkc::core::ai::EntryType type() const override { return d_.typeOf(kKey); }
    std::optional<ContainerValue> stored() const override {
        // The contents are kept in a variable because the loop below runs over a reference into
        // them; calling value() on a temporary there would leave that reference dangling. value()
        // throws if the host does not know the dictionary, so such a mistake is not taken for a
        // missing key.
        const auto contents = hostsim::dictionaryContents(host_, d_.handle());
        for (const auto& [key, value] : contents.value())
            if (key == kKey)
                return value;
        return std::nullopt;
    }
    size_t size() const override { return hostsim::dictionaryContents(host_, d_.handle()).value().size(); }
    bool putRaw(const ContainerValue& value) override { return hostsim::putRawEntry(host_, d_.handle(), kKey, value); }

private:
    // One key for every operation, so each write after the first replaces a value and size() stays
    // at 1.
    static constexpr const char* kKey = "v";
    hostsim::Host& host_;
    Dictionary& d_;
};

// Maps the same interface to index 0. On an empty array the first write creates the element,
// because the index equals the count; later writes replace it. As with the dictionary slot, the
// Array is only referred to.
class ArraySlot : public Slot {
public:
    ArraySlot(hostsim::Host& host, Array& a) : host_(host), a_(a) {}
    const char* name() const override { return "array"; }
    bool setInteger(int64_t value) override { return a_.setIntegerAt(0, value); }
    bool getInteger(int64_t& out) const override { return a_.integerAt(0, out); }
    bool setReal(double value) override { return a_.setRealAt(0, value); }
    bool getReal(double& out) const override { return a_.realAt(0, out); }
    bool setBool(bool value) override { return a_.setBoolAt(0, value); }
    bool getBool(bool& out) const override { return a_.boolAt(0, out); }
    bool setString(const std::string& value) override { return a_.setStringAt(0, value); }
    bool getString(std::string& out) const override { return a_.stringAt(0, out); }
    vkc::core::ai::EntryType type() const override { return a_.typeAt(0); }
    std::optional<ContainerValue> stored() const override {
        std::vector<ContainerValue> values = hostsim::arrayContents(host_, a_.handle()).value();
        // front() must not be called on an empty vector, so an array without elements is reported
        // as nullopt, matching the dictionary slot's answer for a missing key.
        return values.empty() ? std::nullopt : std::optional<ContainerValue>(values.front());
    }
    size_t size() const override { return hostsim::arrayContents(host_, a_.handle()).value().size(); }
    bool putRaw(const ContainerValue& value) override { return hostsim::putRawElement(host_, a_.handle(), 0, value); }

private:
    hostsim::Host& host_;
    Array& a_;
};

// Runs each value test on both kinds of container through the slots, so a rule that holds for
// dictionaries is also checked for arrays without being written twice.
class ValueTest : public ContainerTest {
protected:
    void SetUp() override {
        ContainerTest::SetUp();
        owner = art(path);
        dictionary = owner->dictionary();
        array = newArray();
        ASSERT_TRUE(dictionary && array);
        slots.push_back(std::make_unique<DictionarySlot>(host, *dictionary));
        slots.push_back(std::make_unique<ArraySlot>(host, *array));
    }
    // The order follows who refers to whom: the slots point at the dictionary and the array, so
    // they go first, then the handles and the art. All of them must be gone before the base
    // teardown, which fails on wrappers that are still registered; leaving it to the members'
    // destructors would be too late.
    void TearDown() override {
        slots.clear();
        array.reset();
        dictionary.reset();
        owner.reset();
        ContainerTest::TearDown();
    }

    std::unique_ptr<Art> owner;
    std::unique_ptr<Dictionary> dictionary;
    std::unique_ptr<Array> array;
    std::vector<std::unique_ptr<Slot>> slots;
};

// The host keeps integers in 32 bits, so the range is -2147483648 to 2147483647 and both ends are
// tested with their first neighbour outside. A plain cut to 32 bits would turn 4294967297 into 1
// and -4294967296 into 0; the setter has to refuse instead.
TEST_F(ValueTest, IntegersTheHostCannotHoldAreRefusedAndTheOldValueKept) {
    const struct {
        int64_t written;
        bool held;
    } cases[] = {{4294967297LL, false}, {-1, true},
                 {2147483647LL, true},  {2147483648LL, false},
                 {-2147483648LL, true}, {-2147483649LL, false},
                 {-4294967296LL, false}};
    for (const auto& slot : slots) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(slot->name()) + " " + std::to_string(c.written));
            // Starts each case from 5, a value that is not among those written, so a refused write
            // shows the 5 and an accepted one shows the new number.
            ASSERT_TRUE(slot->setInteger(5));
            EXPECT_EQ(slot->setInteger(c.written), c.held);
            const int64_t expected = c.held ? c.written : 5;
            // The narrowing loses nothing: `expected` is either a number the host can hold or the
            // 5.
            EXPECT_EQ(slot->stored(), hostsim::integerValue(int32_t(expected)));
            int64_t out = 77;
            EXPECT_TRUE(slot->getInteger(out));
            EXPECT_EQ(out, expected);
        }
    }
}

// Unlike integers, reals out of range are accepted and adjusted. NaN becomes 0, infinities and
// values like 1e300 become the largest float with the same sign, and 0.1 becomes the nearest
// float, which reads back as 0.10000000149011612. The setter answers true in each case.
TEST_F(ValueTest, RealsAreStoredInSinglePrecisionWithinTheLargestFloat) {
    const struct {
        const char* name;
        double written;
        double read;
    } cases[] = {
        {"NaN", std::nan(""), 0.0},
        {"+inf", std::numeric_limits<double>::infinity(), 3.4028234663852886e38},
        {"1e300", 1e300, 3.4028234663852886e38},
        {"-inf", -std::numeric_limits<double>::infinity(), -3.4028234663852886e38},
        {"-1e300", -1e300, -3.4028234663852886e38},
        {"0.1", 0.1, 0.10000000149011612},
    };
    for (const auto& slot : slots) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(slot->name()) + " " + c.name);
            ASSERT_TRUE(slot->setReal(c.written));
            ASSERT_TRUE(slot->stored());
            EXPECT_EQ(slot->stored()->type, kHostRealEntryType);
            // Widening a float to double is exact, so plain equality is right here and no
            // tolerance is needed.
            EXPECT_EQ(double(slot->stored()->real), c.read);
            double out = 77.0;
            EXPECT_TRUE(slot->getReal(out));
            EXPECT_EQ(out, c.read);
        }
    }
}

TEST_F(ValueTest, BooleansAreOneHostByte) {
    for (const auto& slot : slots) {
        for (bool value : {true, false}) {
            SCOPED_TRACE(std::string(slot->name()) + (value ? " true" : " false"));
            ASSERT_TRUE(slot->setBool(value));
            EXPECT_EQ(slot->stored(), hostsim::booleanValue(value ? 1 : 0));
            // Starting from the opposite value makes a read that succeeds without writing the
            // variable fail the comparison.
            bool out = !value;
            EXPECT_TRUE(slot->getBool(out));
            EXPECT_EQ(out, value);
        }
    }
}

// The cases cover two, three and four UTF-8 bytes. The last, U+1F600, takes two UTF-16 units, so a
// conversion that handled units one by one would break it. The empty text is a value of its own:
// it is stored as an empty Unicode string, not left out.
TEST_F(ValueTest, TextTravelsAsAUnicodeStringAndReadsBackAsTheSameBytes) {
    const struct {
        const char* utf8;
        std::u16string host;
    } cases[] = {
        {"\xC3\xA4", u"\u00E4"},
        {"\xE2\x82\xAC", u"\u20AC"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"},
        {"", u""},
    };
    for (const auto& slot : slots) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(slot->name()) + " \"" + c.utf8 + "\"");
            ASSERT_TRUE(slot->setString(c.utf8));
            EXPECT_EQ(slot->stored(), hostsim::unicodeValue(c.host));
            // A recognisable start value tells a read of the empty text from a read that wrote
            // nothing.
            std::string out = "unread";
            EXPECT_TRUE(slot->getString(out));
            EXPECT_EQ(out, c.utf8);
        }
    }
}

// A C string is passed on without conversion: the byte 0xFF comes back as it is, although
// setString() would throw on it. The value is built with length 4 to include a zero byte, and
// reading stops there, so "a\xff" is what returns and the "z" is lost.
TEST_F(ValueTest, AHostCStringReadsBackByteForByte) {
    for (const auto& slot : slots) {
        SCOPED_TRACE(slot->name());
        ASSERT_TRUE(slot->putRaw(hostsim::cStringValue(std::string("a\xff\0z", 4))));
        std::string out;
        EXPECT_TRUE(slot->getString(out));
        EXPECT_EQ(out, "a\xff");
    }
}

// Typed reads do not convert between kinds, not even where a conversion would be easy: 2.5 is not
// read as an integer, 3 is not read as a real, and "yes" is not read as true. Each out variable
// starts from a value that would show a write.
TEST_F(ValueTest, AReadOfAnotherTypeFailsAndLeavesTheOutValue) {
    for (const auto& slot : slots) {
        SCOPED_TRACE(slot->name());
        ASSERT_TRUE(slot->setReal(2.5));
        int64_t integer = 77;
        EXPECT_FALSE(slot->getInteger(integer));
        EXPECT_EQ(integer, 77);

        ASSERT_TRUE(slot->setInteger(3));
        double real = 77.0;
        EXPECT_FALSE(slot->getReal(real));
        EXPECT_EQ(real, 77.0);

        ASSERT_TRUE(slot->setBool(true));
        std::string text = "unread";
        EXPECT_FALSE(slot->getString(text));
        EXPECT_EQ(text, "unread");
        bool flag = false;
        ASSERT_TRUE(slot->setString("yes"));
        EXPECT_FALSE(slot->getBool(flag));
        EXPECT_FALSE(flag);
    }
}

// A typed read answers false for an absent value and for one of another kind alike: the kind tells them apart, so
// that a value of another kind is never taken for none and written over.
TEST_F(ValueTest, TheKindTellsAValueOfAnotherKindFromNone) {
    using namespace vkc::core::ai;
    // The array has to live through both loops, because the slots are given its raw host handle.
    std::unique_ptr<Array> inner = newArray();
    const struct Case {
        const char* name;
        std::optional<ContainerValue> stored;
        EntryType kind;
    } cases[] = {
        {"nothing", std::nullopt, kEntryTypeNone},
        {"an integer", hostsim::integerValue(2), kEntryTypeInteger},
        {"a real", hostsim::realValue(2.0f), kEntryTypeReal},
        {"a boolean", hostsim::booleanValue(1), kEntryTypeBool},
        {"a Unicode string", hostsim::unicodeValue(u"2"), kEntryTypeString},
        {"a C string", hostsim::cStringValue("2"), kEntryTypeString},
        {"an array", hostsim::arrayValue(inner->handle()), kEntryTypeArray},
    };
    for (const auto& slot : slots) {
        // "nothing" must stay the first case: the slots start out empty, each later case leaves a
        // value in them, and none removes it.
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(slot->name()) + ", " + c.name);
            if (c.stored) {
                ASSERT_TRUE(slot->putRaw(*c.stored));
            }
            // The watch counts host failures from its construction on, so one per case keeps them
            // apart. For an empty place, kEntryTypeNone is a proper answer and must not be counted
            // as a failure.
            const vkc::aip::HostFailureWatch watch;
            EXPECT_EQ(slot->type(), c.kind);
            EXPECT_FALSE(watch.failed());
            int64_t integer = 77;
            // Only the stored integer may be read as one. The boolean 1, the real 2.0 and both
            // strings "2" have to be refused, although they look like numbers.
            EXPECT_EQ(slot->getInteger(integer), c.kind == kEntryTypeInteger);
        }
    }
}

TEST_F(ValueTest, AReadWhoseConversionTheHostRefusesFailsAndLeavesTheOutValue) {
    // One variable per kind of read, each starting from a value no case stores. Comparing the
    // whole structure shows that a failed read left its own variable alone and touched none of the
    // others.
    struct Outs {
        bool flag = false;
        int64_t integer = 77;
        double real = 77.0;
        std::string text = "unread";
        bool operator==(const Outs&) const = default;
    };
    struct Case {
        const char* name;
        ContainerValue stored;
        // The entry number differs by stored kind, not by public type: getString() uses 13 for a C
        // string and 53 for a Unicode string, so text needs two cases.
        int32_t conversion; // the entry suite's entry that reads it
        // A plain function pointer, so the lambdas below can capture nothing and get the slot and
        // the variables as arguments. The same table therefore serves both slots.
        bool (*read)(const Slot&, Outs&);
        Outs readBack;
    };
    const Case cases[] = {
        {"boolean",
         hostsim::booleanValue(1),
         3,
         [](const Slot& s, Outs& o) { return s.getBool(o.flag); },
         {.flag = true}},
        {"integer",
         hostsim::integerValue(5),
         5,
         [](const Slot& s, Outs& o) { return s.getInteger(o.integer); },
         {.integer = 5}},
        {"real", hostsim::realValue(2.5f), 7, [](const Slot& s, Outs& o) { return s.getReal(o.real); }, {.real = 2.5}},
        {"C string",
         hostsim::cStringValue("abc"),
         13,
         [](const Slot& s, Outs& o) { return s.getString(o.text); },
         {.text = "abc"}},
        {"Unicode string",
         hostsim::unicodeValue(u"abc"),
         53,
         [](const Slot& s, Outs& o) { return s.getString(o.text); },
         {.text = "abc"}},
    };
    for (const auto& slot : slots) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(slot->name()) + " " + c.name);
            ASSERT_TRUE(slot->putRaw(c.stored));
            Outs out;
            // The value and its kind are found as usual; only the last step, the conversion, is
            // refused, and only once. The second read below shows that the refusal left the stored
            // value readable.
            host.failEntry("AI Entry Suite", 6, c.conversion, kRefused, 1);
            EXPECT_FALSE(c.read(*slot, out));
            host.clearFailures();
            EXPECT_TRUE(out == Outs()) << "the out value is untouched";
            EXPECT_TRUE(c.read(*slot, out)) << "and the next read succeeds";
            EXPECT_TRUE(out == c.readBack);
        }
    }
}

// Writing another kind replaces the value instead of adding to it. The size of 1 at the end shows
// that the array setter, too, does not push the old element along to index 1.
TEST_F(ValueTest, AValueSetAgainWithAnotherTypeIsReplaced) {
    for (const auto& slot : slots) {
        SCOPED_TRACE(slot->name());
        ASSERT_TRUE(slot->setInteger(1));
        ASSERT_TRUE(slot->setString("two"));
        EXPECT_EQ(slot->stored(), hostsim::unicodeValue(u"two"));
        ASSERT_TRUE(slot->setReal(3.0));
        EXPECT_EQ(slot->stored(), hostsim::realValue(3.0f));
        EXPECT_EQ(slot->size(), 1u);
    }
}

// ---- entries

TEST_F(ContainerTest, EntriesReportThePublicTypeAndReadOnlyTheirOwnKind) {
    auto p = art(path);
    std::unique_ptr<Dictionary> d = p->dictionary();
    std::unique_ptr<UID> uid = p->uid();
    ASSERT_TRUE(uid && !uid->isEmpty());
    // Made through hostsim, so no framework wrapper exists for them until one of the reads below
    // creates it.
    const HostDictionaryRef nested = hostsim::newDictionary(host, document);
    const HostArrayRef list = hostsim::newArray(host, document);
    const struct {
        const char* name;
        ContainerValue value;
        EntryType type;
        std::vector<std::string> readable;
    } cases[] = {
        {"2", hostsim::booleanValue(1), vkc::core::ai::kEntryTypeBool, {"bool"}},
        {"1", hostsim::integerValue(-3), vkc::core::ai::kEntryTypeInteger, {"integer"}},
        {"3", hostsim::realValue(0.5f), vkc::core::ai::kEntryTypeReal, {"real"}},
        {"4", hostsim::cStringValue("c"), vkc::core::ai::kEntryTypeString, {"string"}},
        {"26", hostsim::unicodeValue(u"u"), vkc::core::ai::kEntryTypeString, {"string"}},
        {"7", hostsim::opaqueValue(7, "x"), vkc::core::ai::kEntryTypeHost7, {}},
        {"21", hostsim::opaqueValue(21, "x"), vkc::core::ai::kEntryTypeHost21, {}},
        {"5", hostsim::dictionaryValue(nested), vkc::core::ai::kEntryTypeDictionary, {"dictionary"}},
        {"6", hostsim::arrayValue(list), vkc::core::ai::kEntryTypeArray, {"array"}},
        {"17", hostsim::opaqueValue(17, "x"), vkc::core::ai::kEntryTypeUID, {}},
        {"18", hostsim::uidValue(uid->handle()), vkc::core::ai::kEntryTypeUID, {"uid", "art"}},
        {"99", hostsim::opaqueValue(99, "x"), vkc::core::ai::kEntryTypeNone, {}},
    };
    // The case name is the host's own type number. Two of them, 17 and 18, share the public kind
    // UID, but only 18 can be read, as a UID and as the art it identifies. 99 is a number with no
    // public kind and reports none.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("host type ") + c.name);
        ASSERT_TRUE(hostsim::putRawEntry(host, d->handle(), "e", c.value));
        Entry entry;
        ASSERT_TRUE(d->getEntry("e", entry));
        EXPECT_EQ(entry.type(), c.type);

        // Fresh variables for each case, so nothing read from an earlier entry can pass for a
        // result of this one.
        bool b = false;
        int64_t i = 0;
        double r = 0.0;
        std::string s;
        Dictionary outDictionary;
        Array outArray;
        UID outUID;
        Art outArt;
        std::vector<std::string> readable;
        // Tries each read on the same entry and notes those that succeed. The names are collected
        // in this fixed order, so an expected list has to follow it: {"uid", "art"}, not the other
        // way round.
        if (entry.asBool(b))
            readable.push_back("bool");
        if (entry.asInteger(i))
            readable.push_back("integer");
        if (entry.asReal(r))
            readable.push_back("real");
        if (entry.asString(s))
            readable.push_back("string");
        if (entry.asDictionary(outDictionary))
            readable.push_back("dictionary");
        if (entry.asArray(outArray))
            readable.push_back("array");
        if (entry.asUID(outUID))
            readable.push_back("uid");
        if (entry.asArt(outArt))
            readable.push_back("art");
        EXPECT_EQ(readable, c.readable);

        // Beyond whether a read succeeded, the checks from here on compare what it gave. The
        // handles of the nested dictionary and the list must be the very ones put in, not copies.
        if (c.value.type == kHostIntegerEntryType) {
            EXPECT_EQ(i, -3);
        }
        if (c.value.type == kHostDictionaryEntryType) {
            EXPECT_EQ(outDictionary.handle(), nested);
        }
        if (c.value.type == kHostArrayEntryType) {
            EXPECT_EQ(outArray.handle(), list);
        }
        // The stored UID was taken from the art p, so the entry has to lead back both to that UID
        // and to that art.
        if (c.value.type == kHostUIDREFEntryType) {
            EXPECT_TRUE(outUID == *uid);
            EXPECT_TRUE(outArt == *p);
        }
    }
    // An entry that was never filled answers with no kind and a null handle, so callers can ask
    // its type without checking for emptiness first.
    const Entry empty;
    EXPECT_EQ(empty.type(), vkc::core::ai::kEntryTypeNone);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.handle(), nullptr);
}

// ---- counts and the host references behind them

TEST_F(ContainerTest, ANestedDictionaryReadTwiceHasOneWrapperAndOneHostReference) {
    auto p = art(path);
    std::unique_ptr<Dictionary> d = p->dictionary();
    // hostsim::newDictionary leaves no reference for the test to give back: once the wrappers are
    // gone the ledger shows 0 for it.
    const HostDictionaryRef nested = hostsim::newDictionary(host, document);
    ASSERT_TRUE(hostsim::putRawEntry(host, d->handle(), "n", hostsim::dictionaryValue(nested)));
    {
        // The inner scope ends both handles before the last checks, so the release can be observed
        // while the parent dictionary is still alive.
        Dictionary first;
        Dictionary second;
        startLog();
        ASSERT_TRUE(d->getDictionary("n", first));
        ASSERT_TRUE(d->getDictionary("n", second));
        EXPECT_TRUE(first == second);
        EXPECT_EQ(directImpl(first)->refCount, 2);
        // Traced: the first read looks up the key (7), takes the dictionary with a reference (37)
        // and registers a wrapper. The second does the same, finds the wrapper already there, and
        // gives the surplus reference back (2). Two handles then share one wrapper, which holds
        // one host reference.
        EXPECT_EQ(logged({"Dictionary"}),
                  (Calls{"Dictionary 7", "Dictionary 37", "Dictionary 7", "Dictionary 37", "Dictionary 2"}));
        EXPECT_EQ(hostsim::referenceCount(host, nested), 1);

        {
            // An entry leading to the same dictionary finds the same wrapper and gives its reference back at once.
            Entry entry;
            ASSERT_TRUE(d->getEntry("n", entry));
            Dictionary viaEntry;
            ASSERT_TRUE(entry.asDictionary(viaEntry));
            EXPECT_TRUE(viaEntry == first);
            // Three handles now share the wrapper, while the host still sees one reference. The
            // count per handle is kept in the wrapper and not passed on to the host.
            EXPECT_EQ(directImpl(first)->refCount, 3);
            EXPECT_EQ(hostsim::referenceCount(host, nested), 1);
        }
        EXPECT_EQ(hostsim::referenceCount(host, nested), 1);
        // Restarted as the last step before the scope ends, so the log afterwards holds only what
        // dropping the two handles caused: a single release, made when the second of them goes.
        startLog();
    }
    EXPECT_EQ(occurrences(logged({"Dictionary"}), "Dictionary 2"), 1);
    EXPECT_EQ(hostsim::referenceCount(host, nested), 0);
}

TEST_F(ContainerTest, ElementsReadTwiceShareOneWrapperAndGiveTheSecondReferenceBack) {
    auto p = art(path);
    std::unique_ptr<Dictionary> d = p->dictionary();
    const HostArrayRef inner = hostsim::newArray(host, document);
    std::unique_ptr<Array> array = arrayOf({hostsim::integerValue(5), hostsim::arrayValue(inner)});

    // The same sharing as for nested dictionaries, now for entries and arrays inside an array. In
    // both pairs the second read returns the wrapper made by the first and releases the extra host
    // reference once (Entry 1, Array 2).
    startLog();
    Entry e1;
    Entry e2;
    ASSERT_TRUE(array->entryAt(0, e1));
    ASSERT_TRUE(array->entryAt(0, e2));
    EXPECT_TRUE(e1 == e2);
    EXPECT_EQ(occurrences(logged({"Entry"}), "Entry 1"), 1);
    EXPECT_EQ(hostsim::referenceCount(host, e1.handle()), 1);

    Array a1;
    Array a2;
    ASSERT_TRUE(array->arrayAt(1, a1));
    ASSERT_TRUE(array->arrayAt(1, a2));
    EXPECT_TRUE(a1 == a2);
    EXPECT_EQ(a1.handle(), inner);
    EXPECT_EQ(occurrences(logged({"Array"}), "Array 2"), 1);
    EXPECT_EQ(hostsim::referenceCount(host, inner), 1);

    // Index 2 equals the count of this two-element array, the first index out of range. The read
    // fails and the handle stays empty.
    Entry missing;
    EXPECT_FALSE(array->entryAt(2, missing));
    EXPECT_TRUE(missing.isEmpty());
}

// copy() has a fallback: with no source, or when the host refuses the copying call (entry 3), it
// makes a new empty array through entry 0. The caller gets a usable but empty array, so a count of
// 0 can also mean that copying failed.
TEST_F(ContainerTest, ACopyStandsOnANewArrayWhenThereIsNothingToCopy) {
    std::unique_ptr<Array> source = arrayOf({hostsim::integerValue(1), hostsim::integerValue(2)});
    const struct {
        const char* name;
        bool emptySource;
        bool copyFails;
    } cases[] = {{"empty handle", true, false}, {"host refuses the copy", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.copyFails)
            host.failEntry("AI Array Suite", 5, 3, kRefused, 1);
        startLog();
        // The two cases reach the fallback by different ways, and the checks that follow are the
        // same: a handle of its own, no elements, one new array made, one count held.
        std::unique_ptr<Array> copy = c.emptySource ? Array().copy() : source->copy();
        ASSERT_TRUE(copy);
        EXPECT_NE(copy->handle(), nullptr);
        EXPECT_NE(copy->handle(), source->handle());
        EXPECT_EQ(copy->count(), 0);
        EXPECT_EQ(occurrences(logged({"Array"}), "Array 0"), 1);
        EXPECT_EQ(directImpl(*copy)->refCount, 1);
        // Restarts the log so that the release counted below belongs to the copy alone. It has to
        // occur once, as the copy is the only holder.
        startLog();
        copy.reset();
        EXPECT_EQ(occurrences(logged({"Array"}), "Array 2"), 1);
        host.clearFailures();
    }

    // The ordinary case for contrast: the elements are carried over, the handle is a different
    // one, and entry 0 is not used because the fallback is not needed.
    startLog();
    std::unique_ptr<Array> copy = source->copy();
    EXPECT_EQ(elementsOf(copy->handle()), elementsOf(source->handle()));
    EXPECT_NE(copy->handle(), source->handle());
    EXPECT_EQ(occurrences(logged({"Array"}), "Array 0"), 0);
    EXPECT_EQ(directImpl(*copy)->refCount, 1);
}

// Here the fallback is refused as well. copy() still returns an object, never a null pointer in
// this case, but its handle is null and it counts 0. The test makes no other array, since that one
// would be registered and the table could not be empty.
TEST_F(ContainerTest, ACopyTheHostCannotMakeAtAllIsAnEmptyHandleRegisteredNowhere) {
    host.failEntry("AI Array Suite", 5, 0, kRefused);
    std::unique_ptr<Array> copy = Array().copy();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->handle(), nullptr);
    EXPECT_EQ(copy->count(), 0);
    EXPECT_TRUE(hostGlobals()->arrayTable.isEmpty());
}

// clear() removes index 0 repeatedly and stops at the first refusal. With three elements and the
// second removal refused, the first call leaves two, the second fails and is still logged, and
// clear() answers false: two calls, two elements left. An empty array gives true without a call.
TEST_F(ContainerTest, ArrayClearRemovesTheFirstElementUntilNoneIsLeft) {
    const struct {
        const char* name;
        int elements;
        int failingRemoval; // 0: none
        bool result;
        int removals;
        size_t left;
    } cases[] = {
        {"empty", 0, 0, true, 0, 0},
        {"three", 3, 0, true, 3, 0},
        {"second removal refused", 3, 2, false, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ContainerValue> values;
        for (int i = 0; i < c.elements; ++i)
            values.push_back(hostsim::integerValue(i + 1));
        std::unique_ptr<Array> array = arrayOf(values);
        // A number of 0 means that no failure is planned; otherwise the number says which removal,
        // counted from here, the host refuses.
        if (c.failingRemoval)
            host.failEntry("AI Array Suite", 5, 6, kRefused, c.failingRemoval);
        startLog();
        EXPECT_EQ(array->clear(), c.result);
        const std::vector<HostCall> removals = callsOf("AI Array Suite", 6);
        EXPECT_EQ(int(removals.size()), c.removals);
        // The index is the second argument. It has to be 0 each time, as the remaining elements
        // move forward after a removal.
        for (const HostCall& call : removals)
            EXPECT_EQ(call.args.at(1), HostArg(0));
        EXPECT_EQ(elementsOf(array->handle()).size(), c.left);
        host.clearFailures();
    }
}

// Both indices must be below the count of 3, so 3 itself is already refused on either side, as are
// two equal indices; the host is not called for these. Moving 0 to 2 takes "a" out and sets it
// behind "c", giving b, c, a, which is a move and not a swap.
TEST_F(ContainerTest, ReorderMovesAnElementOnlyForTwoDistinctIndicesBelowTheCount) {
    const std::vector<ContainerValue> abc = {hostsim::cStringValue("a"), hostsim::cStringValue("b"),
                                             hostsim::cStringValue("c")};
    const struct {
        uint32_t i;
        uint32_t j;
        bool result;
        std::vector<ContainerValue> after;
    } cases[] = {
        {1, 1, false, abc},
        {0, 3, false, abc},
        {3, 0, false, abc},
        {0, 2, true, {abc[1], abc[2], abc[0]}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.i) + " to " + std::to_string(c.j));
        std::unique_ptr<Array> array = arrayOf(abc);
        startLog();
        EXPECT_EQ(array->reorderEntries(c.i, c.j), c.result);
        EXPECT_EQ(callsOf("AI Array Suite", 11).size(), c.result ? 1u : 0u);
        EXPECT_EQ(elementsOf(array->handle()), c.after);
    }
}

TEST_F(ContainerTest, DictionaryClearLeavesTheHostsOwnKeys) {
    const struct {
        const char* name;
        std::vector<std::string> keys;
        std::vector<std::string> removed;
    } cases[] = {
        {"mixed", {"a", "-p", "b"}, {"a", "b"}},
        {"hidden only", {"-p"}, {}},
        {"none", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new path for each case, so its dictionary starts without the keys of the case before.
        HostArtHandle other = hostsim::addPathData(host, layerGroup, "M0 0 L1 1");
        auto owner = art(other);
        std::unique_ptr<Dictionary> d = owner->dictionary();
        // The keys go in through hostsim because the public setters refuse those beginning with
        // '-'.
        for (const std::string& key : c.keys)
            ASSERT_TRUE(hostsim::putRawEntry(host, d->handle(), key, hostsim::integerValue(1)));
        startLog();
        EXPECT_TRUE(d->clear());
        // Collects the key argument of each removal. The expected keys are turned into text by the
        // same HostArg type, so both sides are written alike. Where only hidden keys exist, no
        // removal is made and clear() still answers true.
        std::vector<std::string> removed;
        for (const HostCall& call : callsOf("AI Dictionary Suite", 10))
            removed.push_back(call.args.at(1).text());
        std::vector<std::string> expected;
        for (const std::string& key : c.removed)
            expected.push_back(HostArg(key).text());
        EXPECT_EQ(removed, expected);
        std::vector<std::string> left;
        // front() is allowed as no key in the cases is empty. The hidden keys must remain in the
        // order they were put in.
        for (const std::string& key : c.keys)
            if (key.front() == '-')
                left.push_back(key);
        EXPECT_EQ(keysOf(d->handle()), left);
    }
}

// The host-side typed reads say whether they read; one that does not read leaves the caller's variable as it was,
// whether the entry is of another kind or the host refuses the conversion.
TEST_F(ContainerTest, HostSideTypedReadsTellWhetherTheyReadAndKeepTheVariableOtherwise) {
    auto p = art(path);
    std::unique_ptr<Dictionary> d = p->dictionary();
    using vkc::aip::IllustratorEntry;
    // Each read starts from a value no case stores and shows what its variable holds afterwards.
    using Read = std::function<bool(const IllustratorEntry&, std::string&)>;
    // Works on the wrapper's own reads, one level below the public handle. Each function also
    // reports its variable as text, which lets reads of different types share one loop and one
    // comparison.
    const std::map<std::string, Read> reads = {
        {"bool",
         [](const IllustratorEntry& e, std::string& shown) {
             // Starts from true because the stored boolean below is false; starting from false
             // could not show whether the read wrote anything.
             bool value = true;
             const bool read = e.asBool(value);
             shown = value ? "true" : "false";
             return read;
         }},
        {"integer",
         [](const IllustratorEntry& e, std::string& shown) {
             int64_t value = -1;
             const bool read = e.asInteger(value);
             shown = std::to_string(value);
             return read;
         }},
        {"real",
         [](const IllustratorEntry& e, std::string& shown) {
             double value = -1.0;
             const bool read = e.asReal(value);
             shown = std::to_string(value);
             return read;
         }},
        {"string",
         [](const IllustratorEntry& e, std::string& shown) {
             std::string value = "unread";
             const bool read = e.asString(value);
             shown = value;
             return read;
         }},
    };
    // What each variable shows when it was not written. These texts have to match the start values
    // in the functions above, including the form std::to_string gives a real.
    const std::map<std::string, std::string> unread = {
        {"bool", "true"}, {"integer", "-1"}, {"real", std::to_string(-1.0)}, {"string", "unread"}};
    const struct {
        const char* name;
        ContainerValue value;
        const char* read;
        std::string shown;
        int32_t conversion; // the entry suite's conversion the read asks for
    } cases[] = {
        {"bool", hostsim::booleanValue(0), "bool", "false", 3},
        {"integer", hostsim::integerValue(42), "integer", "42", 5},
        {"real", hostsim::realValue(0.5f), "real", std::to_string(0.5), 7},
        {"C string", hostsim::cStringValue("c"), "string", "c", 13},
        {"Unicode string", hostsim::unicodeValue(u"u"), "string", "u", 53},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(hostsim::putRawEntry(host, d->handle(), "e", c.value));
        Entry entry;
        ASSERT_TRUE(d->getEntry("e", entry));
        // Obtained without taking a count, so the pointer is valid only as long as `entry` keeps
        // the wrapper alive, which is until the end of this pass of the loop.
        const IllustratorEntry* impl = directImpl(entry);
        ASSERT_NE(impl, nullptr);
        // All four reads are tried on each entry. Just the one for its own kind may succeed; the
        // other three have to answer false and leave their start value.
        for (const auto& [kind, read] : reads) {
            SCOPED_TRACE(kind);
            std::string shown;
            const bool own = kind == c.read;
            EXPECT_EQ(read(*impl, shown), own);
            EXPECT_EQ(shown, own ? c.shown : unread.at(kind));
        }
        // Now the matching read is tried again with its conversion refused. It must look exactly
        // like a read of the wrong kind: false, with the variable unchanged.
        host.failEntry("AI Entry Suite", 6, c.conversion, kRefused, 1);
        std::string shown;
        EXPECT_FALSE(reads.at(c.read)(*impl, shown)) << "the host refused";
        EXPECT_EQ(shown, unread.at(c.read));
        host.clearFailures();
    }
}

// The entry is used again and again, and its reference count is checked after each use. It must
// stay at 1, the reference held by `entry` itself, both when the host refuses and when it accepts;
// a miscount either way would lose the entry or keep it for ever.
TEST_F(ContainerTest, AStoreOrConversionTheHostRefusesCostsTheEntryNoReference) {
    auto p = art(path);
    std::unique_ptr<Dictionary> d = p->dictionary();
    ASSERT_TRUE(d->setInteger("x", 5));
    Entry entry;
    ASSERT_TRUE(d->getEntry("x", entry));
    std::unique_ptr<Array> array = newArray();
    int64_t out = 0;
    const struct {
        const char* name;
        const char* suite;
        int32_t version;
        int32_t entry;
        std::function<bool()> call;
    } cases[] = {
        {"setEntry", "AI Dictionary Suite", 7, 24, [&] { return d->setEntry("y", entry); }},
        {"setEntryAt", "AI Array Suite", 5, 21, [&] { return array->setEntryAt(0, entry); }},
        {"appendEntry", "AI Array Suite", 5, 38, [&] { return array->appendEntry(entry); }},
        {"asInteger", "AI Entry Suite", 6, 5, [&] { return entry.asInteger(out); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each operation runs twice: first refused by the host, then allowed. The second run also
        // shows that the failed one left the entry usable.
        host.failEntry(c.suite, c.version, c.entry, kRefused, 1);
        EXPECT_FALSE(c.call());
        host.clearFailures();
        EXPECT_EQ(hostsim::referenceCount(host, entry.handle()), 1) << hostsim::describeLedger(host);
        EXPECT_TRUE(c.call()) << "and the next one succeeds";
        EXPECT_EQ(hostsim::referenceCount(host, entry.handle()), 1) << hostsim::describeLedger(host);
    }
    // The accepted runs add up to one new key "y" and two array elements, from setEntryAt(0) on
    // the empty array and then appendEntry. The refused runs left nothing behind, or there would
    // be more.
    EXPECT_EQ(out, 5);
    EXPECT_EQ(keysOf(d->handle()), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(elementsOf(array->handle()),
              (std::vector<ContainerValue>{hostsim::integerValue(5), hostsim::integerValue(5)}));
}

// An entry holding a container gives back what it takes out of it when it goes: without the suite to give that back
// with (refused before anything took it), it takes nothing out, and the container keeps only its own holders.
TEST_F(ContainerTest, AnEntryOfAnArrayGoneWithoutItsSuiteLeavesNoReference) {
    // The suite has to be refused before the framework first asks for it, which is why this test
    // makes its array through hostsim and not through newArray().
    host.refuseSuite("AI Array Suite", 5);
    const HostArrayRef inner = hostsim::newArray(host, document);
    ASSERT_TRUE(hostsim::putRawEntry(host, hostsim::artDictionary(host, path), "list", hostsim::arrayValue(inner)));
    // Taken as the baseline because the dictionary that holds the array may count as one of its
    // holders; the test asks only that the number is the same afterwards.
    const int32_t before = hostsim::referenceCount(host, inner);
    std::unique_ptr<Dictionary> d = art(path)->dictionary();
    // The kind comes from the entry itself, so it can be told even though the array's own suite is
    // not available.
    EXPECT_EQ(d->typeOf("list"), vkc::core::ai::kEntryTypeArray);
    d.reset();
    EXPECT_EQ(hostsim::referenceCount(host, inner), before) << hostsim::describeLedger(host);
    host.clearFailures();
}

// ---- empty handles and empty arguments

TEST_F(ContainerTest, EmptyHandlesAndEmptyArgumentsGiveFalseWithoutAHostCall) {
    // Uses valid keys and indices throughout, so the only reason to refuse is the empty handle or
    // the empty argument. As with unusable keys, the refusal must come before any host call.
    auto p = art(path);
    std::unique_ptr<Dictionary> d = p->dictionary();
    std::unique_ptr<Array> a = newArray();
    Dictionary emptyDictionary;
    Array emptyArray;
    const Entry emptyEntry;
    const UID emptyUID;
    const Art emptyArt;
    int64_t i = 0;
    std::string s;
    Entry outEntry;
    const std::vector<std::pair<const char*, std::function<bool()>>> operations = {
        {"empty dictionary getInteger", [&] { return emptyDictionary.getInteger("k", i); }},
        {"empty dictionary setString", [&] { return emptyDictionary.setString("k", "v"); }},
        {"empty dictionary getEntry", [&] { return emptyDictionary.getEntry("k", outEntry); }},
        {"empty dictionary clear", [&] { return emptyDictionary.clear(); }},
        {"empty array stringAt", [&] { return emptyArray.stringAt(0, s); }},
        {"empty array setIntegerAt", [&] { return emptyArray.setIntegerAt(0, 1); }},
        {"empty array clear", [&] { return emptyArray.clear(); }},
        {"empty array reorderEntries", [&] { return emptyArray.reorderEntries(0, 1); }},
        {"empty entry asInteger", [&] { return emptyEntry.asInteger(i); }},
        {"setEntry of an empty entry", [&] { return d->setEntry("k", emptyEntry); }},
        {"setArray of an empty array", [&] { return d->setArray("k", emptyArray); }},
        {"setDictionary of an empty dictionary", [&] { return d->setDictionary("k", emptyDictionary); }},
        {"setUID of an empty UID", [&] { return d->setUID("a", emptyUID); }},
        {"setArt of an empty art", [&] { return d->setArt("a", emptyArt); }},
        {"setEntryAt of an empty entry", [&] { return a->setEntryAt(0, emptyEntry); }},
        {"appendEntry of an empty entry", [&] { return a->appendEntry(emptyEntry); }},
        {"setArrayAt of an empty array", [&] { return a->setArrayAt(0, emptyArray); }},
        {"setDictionaryAt of an empty dictionary", [&] { return a->setDictionaryAt(0, emptyDictionary); }},
        {"setUIDAt of an empty UID", [&] { return a->setUIDAt(0, emptyUID); }},
        {"setArtAt of an empty art", [&] { return a->setArtAt(0, emptyArt); }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        startLog();
        EXPECT_FALSE(operation());
        EXPECT_EQ(logged(), Calls{});
    }
    EXPECT_EQ(emptyArray.count(), 0);
    EXPECT_EQ(emptyDictionary.handle(), nullptr);
    // Two empty handles count as equal, and an empty one differs from one that holds a dictionary.
    EXPECT_TRUE(emptyDictionary == Dictionary());
    EXPECT_TRUE(emptyArray == Array());
    EXPECT_FALSE(emptyArray != Array());
    EXPECT_TRUE(*d != emptyDictionary);
    // None of the refused setters left a key behind, neither "k" nor "a".
    EXPECT_TRUE(keysOf(d->handle()).empty());
}

TEST_F(ContainerTest, CopiesAndAssignmentsHoldOneCountEach) {
    auto p = art(path);
    std::unique_ptr<Dictionary> d = p->dictionary();
    vkc::aip::IllustratorDictionary* wrapper = directImpl(*d);
    // Read rather than assumed, because the art object holds a count besides the handle d. The
    // checks below look only at the difference.
    const int32_t base = wrapper->refCount;
    {
        Dictionary copy(*d);
        Dictionary assigned;
        assigned = copy;
        // Assigns the handle to itself through a const reference. If the old count were given up
        // before the new one is taken, the wrapper could be lost in between; the total has to stay
        // at base + 2, one for `copy` and one for `assigned`.
        assigned = std::as_const(assigned);
        EXPECT_TRUE(copy == *d && assigned == *d);
        EXPECT_EQ(wrapper->refCount, base + 2);
        // Assigning an empty handle gives up one count, leaving the one of `copy`; the end of the
        // scope gives up that one too.
        assigned = Dictionary();
        EXPECT_EQ(wrapper->refCount, base + 1);
    }
    EXPECT_EQ(wrapper->refCount, base);
}

// ---- a wrapper outliving what it stands for

TEST_F(ContainerTest, AWrapperDroppedWithNoCurrentDocumentKeepsItsHostReference) {
    // This test leaves a host reference behind on purpose, so the fixture's check for balanced
    // references is switched off.
    expectReferencesBalanced = false;
    auto p = art(path);
    std::unique_ptr<Dictionary> d = p->dictionary();
    const HostDictionaryRef ref = d->handle();
    // The art goes first, which makes d the last holder of the wrapper, so that resetting it below
    // really ends the wrapper.
    p.reset();
    // The call is made to fail in both versions of the document suite, so the test does not depend
    // on which of them the framework uses.
    host.failEntry("AI Document Suite", kHostDocumentSuiteVersion13, 19, kHostNoDocumentErr);
    host.failEntry("AI Document Suite", kHostDocumentSuiteVersion19, 19, kHostNoDocumentErr);
    startLog();
    d.reset();
    // Without a document the wrapper leaves the table as usual but makes no release call: the log
    // shows the question for the document and nothing else, and the host still counts one
    // reference.
    EXPECT_FALSE(hostGlobals()->dictionaryTable.contains(ref));
    EXPECT_EQ(logged(), Calls{"Document 19"});
    EXPECT_EQ(hostsim::referenceCount(host, ref), 1);
    host.clearFailures();
}

// A wrapper of each kind dropped while the document suite fails: only the host's "no document" answer keeps the
// reference; any other failure ('MEM!') says nothing of the document, and the reference goes back.
TEST_F(ContainerTest, AWrapperDroppedWhileTheDocumentCallFailsKeepsItsReferenceOnlyForNoDocument) {
    struct Case {
        const char* kind;
        HostErr answer;
        bool givenBack;
    };
    // Each kind makes one wrapper holding one host reference and gives a way to drop it.
    const std::map<std::string, std::function<std::function<void()>()>> makers = {
        {"dictionary",
         [&] {
             // A std::function has to be copyable and a unique_ptr is not, so the handle is placed
             // behind a shared_ptr that the returned lambda owns. Calling the lambda resets the
             // handle and so drops the wrapper at a moment the test chooses.
             auto d = std::make_shared<std::unique_ptr<Dictionary>>(art(path)->dictionary());
             return std::function<void()>([d] { d->reset(); });
         }},
        {"array",
         [&] {
             auto a = std::make_shared<std::unique_ptr<Array>>(newArray());
             return std::function<void()>([a] { a->reset(); });
         }},
        {"entry",
         [&] {
             // The array exists only while the entry is made and is gone when the maker returns;
             // the entry's wrapper lives on through its own reference.
             std::unique_ptr<Array> array = arrayOf({hostsim::integerValue(5)});
             auto e = std::make_shared<std::optional<Entry>>(Entry());
             EXPECT_TRUE(array->entryAt(0, **e));
             return std::function<void()>([e] { e->reset(); });
         }},
        {"iterator",
         [&] {
             // The lambda captures the dictionary as well, because the iterator was made from its
             // wrapper. Calling it drops only the iterator; the dictionary goes later, together
             // with the lambda.
             auto d = std::shared_ptr<Dictionary>(art(path)->dictionary());
             EXPECT_TRUE(hostsim::putRawEntry(host, d->handle(), "k", hostsim::integerValue(1)));
             auto it = std::make_shared<std::optional<vkc::aip::IllustratorDictionaryIterator>>();
             it->emplace(directImpl(*d));
             return std::function<void()>([it, d] { it->reset(); });
         }},
    };
    // Adds up the references the ledger still lists for one kind, so other kinds that are alive at
    // the same time, such as the iterator's dictionary, do not disturb the count.
    const auto held = [&](const std::string& kind) {
        int n = 0;
        for (const hostsim::HeldReferences& r : hostsim::referencesLeft(host))
            n += r.kind == kind ? r.count : 0;
        return n;
    };
    expectReferencesBalanced = false;
    for (const Case& c : {Case{"dictionary", kHostOutOfMemoryErr, true}, Case{"array", kHostOutOfMemoryErr, true},
                          Case{"entry", kHostOutOfMemoryErr, true}, Case{"iterator", kHostOutOfMemoryErr, true},
                          Case{"dictionary", kHostNoDocumentErr, false}, Case{"array", kHostNoDocumentErr, false},
                          Case{"entry", kHostNoDocumentErr, false}, Case{"iterator", kHostNoDocumentErr, false}}) {
        SCOPED_TRACE(std::string(c.kind) + " with the document call answering " + std::to_string(c.answer));
        // Passes with the "no document" answer leave a reference behind, so the ledger is emptied
        // before each wrapper is made and `before` counts only this pass.
        hostsim::clearLedger(host);
        const std::function<void()> drop = makers.at(c.kind)();
        const int before = held(c.kind);
        // At least one reference must be held before the drop; otherwise the comparison at the end
        // would show nothing.
        ASSERT_GE(before, 1);
        // Set after the wrapper exists, so that only its drop meets the failure, and removed right
        // after the drop, so that the iterator's dictionary is later released with the document
        // call working again.
        host.failEntry("AI Document Suite", kHostDocumentSuiteVersion13, 19, c.answer);
        host.failEntry("AI Document Suite", kHostDocumentSuiteVersion19, 19, c.answer);
        drop();
        host.clearFailures();
        // With an out-of-memory answer the number falls by one; with "no document" it stays. A
        // wrapper that treated every failure as a missing document would keep references it should
        // return.
        EXPECT_EQ(held(c.kind), c.givenBack ? before - 1 : before);
    }
    // Clears what the last pass left on purpose, so that none of it is carried into the teardown.
    hostsim::clearLedger(host);
}

TEST_F(ContainerTest, AWrapperOfAClosedDocumentGivesItsReferenceBackIntoTheVoid) {
    auto p = art(path);
    std::unique_ptr<Dictionary> d = p->dictionary();
    p.reset();
    // Another document is opened before the first is closed, so there is a current document when
    // the wrapper goes. Without one, the wrapper would keep its reference and make no release call
    // at all.
    ASSERT_NE(host.openDocument(), nullptr);
    ASSERT_TRUE(host.closeDocument(document));
    // Only calls made on dead handles by the reset below are to be counted, not ones from closing
    // the document.
    host.clearDeadHandleCalls();
    d.reset();
    Calls dead;
    for (const HostCall& call : host.deadHandleCalls())
        dead.push_back(shortNames().at(call.suite) + " " + std::to_string(call.entry));
    // The single release is made although its target no longer exists, which the host tolerates
    // and records. The wrapper does not remember which document it came from; it only asks whether
    // there is one.
    EXPECT_EQ(dead, Calls{"Dictionary 2"});
    EXPECT_TRUE(hostGlobals()->dictionaryTable.isEmpty());
}

} // namespace

// ---- when the host fails: what hostsim's --fail answers, counted where a command watches

TEST_F(ContainerTest, ASetterWhoseStoreFailsLeavesTheKeyAsItWasWhateverTheKinds) {
    // Each setter is tried over each old value, since putting a value back has to work whatever
    // kind was there and whatever kind was to replace it.
    auto p = art(path);
    std::unique_ptr<Dictionary> d = p->dictionary();
    std::unique_ptr<Array> newValues = arrayOf({hostsim::integerValue(3)});
    std::unique_ptr<Array> oldValues = arrayOf({hostsim::integerValue(1), hostsim::integerValue(2)});
    // The entry and the nested dictionary come from another art's dictionary, so that storing them
    // in d does not make it contain itself.
    std::unique_ptr<Dictionary> other = art(layerGroup)->dictionary();
    ASSERT_TRUE(other && other->setInteger("n", 1));
    Entry entry;
    ASSERT_TRUE(other->getEntry("n", entry));
    std::unique_ptr<UID> uid = p->uid();
    ASSERT_TRUE(uid && !uid->isEmpty());
    struct Setter {
        const char* name;
        // The setters for UID and art go through the same host entry as setEntry(), 24, because
        // both are stored as entries.
        int store; // the "AI Dictionary Suite" entry that stores
        std::function<bool()> set;
    };
    const Setter setters[] = {
        {"setBool", 26, [&] { return d->setBool("k", true); }},
        {"setInteger", 28, [&] { return d->setInteger("k", 9); }},
        {"setReal", 32, [&] { return d->setReal("k", 0.5); }},
        {"setString", 42, [&] { return d->setString("k", "new"); }},
        {"setArray", 40, [&] { return d->setArray("k", *newValues); }},
        {"setDictionary", 38, [&] { return d->setDictionary("k", *other); }},
        {"setEntry", 24, [&] { return d->setEntry("k", entry); }},
        {"setUID", 24, [&] { return d->setUID("k", *uid); }},
        {"setArt", 24, [&] { return d->setArt("k", *p); }},
    };
    // Includes the case of no old value: then a failed store must leave the key absent, not
    // holding some empty value.
    const std::pair<const char*, std::optional<ContainerValue>> olds[] = {
        {"integer", hostsim::integerValue(5)},
        {"string", hostsim::unicodeValue(u"old")},
        {"array", hostsim::arrayValue(oldValues->handle())},
        {"no value", std::nullopt},
    };
    for (const Setter& setter : setters) {
        for (const auto& [kind, old] : olds) {
            SCOPED_TRACE(std::string(setter.name) + " over " + kind);
            // Brings the key back to a known state. It must answer true for an absent key as well,
            // as in the very first pass, where "k" has not been stored yet.
            ASSERT_TRUE(d->remove("k"));
            if (old) {
                ASSERT_TRUE(hostsim::putRawEntry(host, d->handle(), "k", *old));
            }
            // Only the first call to the storing entry fails. If the old value is put back through
            // that same entry, the second call succeeds, which is what the comparison below relies
            // on.
            host.failEntry("AI Dictionary Suite", 7, setter.store, kHostOutOfMemoryErr, 1);
            const vkc::aip::HostFailureWatch watch;
            EXPECT_FALSE(setter.set());
            EXPECT_EQ(valueOf(d->handle(), "k"), old);
            // The error of the failed store has to be the last one counted; putting the old value
            // back must not replace it with another.
            EXPECT_EQ(watch.lastError(), kHostOutOfMemoryErr);
            // Confirms that the planned failure was met. Without this, a setter that gave up
            // earlier for another reason would pass the checks above too.
            EXPECT_TRUE(host.failuresNeverMet().empty());
            host.clearFailures();
        }
    }
}

// Entry 23 gives nothing although "k" exists. The setter then asks whether the host knows the key,
// and a known key without a value means a failed read. It has to stop there: going on would remove
// a 5 that it could not put back if the store failed.
TEST_F(ContainerTest, ASetterWritesNothingOverAValueTheHostFailedToRead) {
    auto p = art(path);
    std::unique_ptr<Dictionary> d = p->dictionary();
    ASSERT_TRUE(d->setInteger("k", 5));
    host.failEntry("AI Dictionary Suite", 7, 23, kHostOutOfMemoryErr, 1);
    const vkc::aip::HostFailureWatch watch;
    EXPECT_FALSE(d->setString("k", "new"));
    EXPECT_EQ(valueOf(d->handle(), "k"), hostsim::integerValue(5));
    // The counted error is the framework's own "gave no value", not the injected one, because this
    // host call passes back an entry and no error.
    EXPECT_EQ(watch.lastError(), vkc::aip::kHostGaveNoValueErr);
}

// A read that answers nothing because the host failed is counted, with the host's error where it gives one; an
// absent key, an index out of range or a value of another kind is an answer and counts nothing.
TEST_F(ContainerTest, AReadTheHostFailsIsCountedAndIsNoAbsentKey) {
    auto p = art(path);
    std::unique_ptr<Dictionary> d = p->dictionary();
    std::unique_ptr<Array> values = arrayOf({hostsim::integerValue(1), hostsim::integerValue(2)});
    std::unique_ptr<Dictionary> other = art(layerGroup)->dictionary();
    ASSERT_TRUE(d->setInteger("n", 7) && d->setString("s", "text") && d->setArray("a", *values) &&
                d->setDictionary("d", *other));
    int64_t i = 0;
    std::string s;
    Entry e;
    Array a;
    Dictionary nested;
    // Expected where the host answers with the thing itself, such as a key, an entry, a kind or a
    // count, and so has no way to pass on an error. Where the call does return an error, the
    // injected one is expected instead.
    constexpr HostErr kNoValue = vkc::aip::kHostGaveNoValueErr;
    constexpr auto kNone = vkc::core::ai::kEntryTypeNone;
    struct Case {
        const char* name;
        const char* suite;
        int32_t version;
        int entry;
        HostErr counted;
        std::function<bool()> read;
    };
    // getInteger appears five times, once for each host call on its way: key, entry, kind,
    // reference and conversion. A failure at any of these steps has to be noticed and counted, not
    // just one at the last.
    const Case cases[] = {
        {"getInteger, no key", "AI Dictionary Suite", 7, 7, kNoValue, [&] { return d->getInteger("n", i); }},
        {"getInteger, no entry", "AI Dictionary Suite", 7, 23, kNoValue, [&] { return d->getInteger("n", i); }},
        {"getInteger, no type", "AI Entry Suite", 6, 2, kNoValue, [&] { return d->getInteger("n", i); }},
        {"getInteger, no reference", "AI Entry Suite", 6, 0, kHostOutOfMemoryErr,
         [&] { return d->getInteger("n", i); }},
        {"getInteger, no value", "AI Entry Suite", 6, 5, kHostOutOfMemoryErr, [&] { return d->getInteger("n", i); }},
        {"getString", "AI Entry Suite", 6, 53, kHostOutOfMemoryErr, [&] { return d->getString("s", s); }},
        {"getEntry", "AI Dictionary Suite", 7, 23, kNoValue, [&] { return d->getEntry("n", e); }},
        {"getArray", "AI Dictionary Suite", 7, 39, kHostOutOfMemoryErr, [&] { return d->getArray("a", a); }},
        {"getDictionary", "AI Dictionary Suite", 7, 37, kHostOutOfMemoryErr,
         [&] { return d->getDictionary("d", nested); }},
        {"integerAt", "AI Array Suite", 5, 20, kNoValue, [&] { return values->integerAt(1, i); }},
        {"count", "AI Array Suite", 5, 5, kNoValue, [&] { return values->count() >= 0; }},
        {"contains", "AI Dictionary Suite", 7, 9, kNoValue, [&] { return d->contains("n"); }},
        {"typeOf, no entry", "AI Dictionary Suite", 7, 23, kNoValue, [&] { return d->typeOf("n") != kNone; }},
        {"typeOf, no type", "AI Entry Suite", 6, 2, kNoValue, [&] { return d->typeOf("n") != kNone; }},
        {"typeAt", "AI Array Suite", 5, 20, kNoValue, [&] { return values->typeAt(1) != kNone; }},
    };
    // Each read is written so that failure gives false, also where the method returns no bool: a
    // failed count is -1, so `count() >= 0` is false, and a failed kind is kEntryTypeNone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.failEntry(c.suite, c.version, c.entry, kHostOutOfMemoryErr, 1);
        const vkc::aip::HostFailureWatch watch;
        EXPECT_FALSE(c.read());
        EXPECT_TRUE(watch.failed());
        EXPECT_EQ(watch.lastError(), c.counted);
        EXPECT_TRUE(host.failuresNeverMet().empty());
        EXPECT_TRUE(host.deadHandleCalls().empty()) << "no call took the key or entry the host did not make";
        host.clearFailures();
    }
    // The opposite table: these reads also give false, but because the host answered properly. The
    // watch is the only thing that tells the two apart, so it must stay at zero here.
    const std::pair<const char*, std::function<bool()>> answers[] = {
        {"getInteger of an absent key", [&] { return d->getInteger("none", i); }},
        {"getInteger of a string", [&] { return d->getInteger("s", i); }},
        {"getArray of an absent key", [&] { return d->getArray("none", a); }},
        {"getArray of an integer", [&] { return d->getArray("n", a); }},
        {"getDictionary of an absent key", [&] { return d->getDictionary("none", nested); }},
        {"integerAt out of range", [&] { return values->integerAt(2, i); }},
        {"count of an empty array", [&] { return newArray()->count() != 0; }},
        {"contains of an absent key", [&] { return d->contains("none"); }},
        {"typeOf of an absent key", [&] { return d->typeOf("none") != kNone; }},
        {"typeAt out of range", [&] { return values->typeAt(2) != kNone; }},
    };
    for (const auto& [name, read] : answers) {
        SCOPED_TRACE(name);
        const vkc::aip::HostFailureWatch watch;
        EXPECT_FALSE(read());
        EXPECT_FALSE(watch.failed());
    }
}

// The guide's append, `setXAt(count(), v)`, with a size the host fails to give: a count of -1 the host refuses as
// an index, never a write over the first element; nor does a clear or a reorder act on a count it does not have.
TEST_F(ContainerTest, AnArrayWhoseSizeTheHostFailsToGiveIsWrittenOverNowhere) {
    // Each case must leave this array as it is, so the same one serves all four.
    const std::vector<ContainerValue> three = {hostsim::integerValue(1), hostsim::integerValue(2),
                                               hostsim::integerValue(3)};
    std::unique_ptr<Array> marks = arrayOf(three);
    // In the first two cases count() meets the failure and yields -1, which the setter then gets
    // as an index. In the other two the method asks for the size itself. Trace for the first:
    // count() gives -1, setIntegerAt(-1, 4) is refused, and 1, 2, 3 remain.
    const std::pair<const char*, std::function<bool()>> cases[] = {
        {"setIntegerAt(count())", [&] { return marks->setIntegerAt(marks->count(), 4); }},
        {"setStringAt(count())", [&] { return marks->setStringAt(marks->count(), "4"); }},
        {"clear", [&] { return marks->clear(); }},
        {"reorderEntries", [&] { return marks->reorderEntries(0, 1); }},
    };
    for (const auto& [name, write] : cases) {
        SCOPED_TRACE(name);
        // Only the first question for the size fails. A later one within the same call would get
        // the real 3, so the refusal cannot be put down to the host staying broken.
        host.failEntry("AI Array Suite", 5, 5, kHostOutOfMemoryErr, 1);
        const vkc::aip::HostFailureWatch watch;
        EXPECT_FALSE(write());
        EXPECT_EQ(elementsOf(marks->handle()), three);
        EXPECT_TRUE(watch.failed());
        host.clearFailures();
    }
}

// Every write a wrapper makes that the host fails is counted with the host's own error.
TEST_F(ContainerTest, EveryWriteTheHostFailsIsCountedWithTheHostsError) {
    auto p = art(path);
    std::unique_ptr<Dictionary> d = p->dictionary();
    std::unique_ptr<Array> values = arrayOf({hostsim::integerValue(1), hostsim::integerValue(2)});
    std::unique_ptr<Array> inner = newArray();
    std::unique_ptr<Dictionary> other = art(layerGroup)->dictionary();
    ASSERT_TRUE(d->setInteger("n", 1));
    // Taken from "n" before any failure is planned, as are the UID and the inner containers, so
    // each case fails at the write itself.
    Entry entry;
    ASSERT_TRUE(d->getEntry("n", entry));
    std::unique_ptr<UID> uid = p->uid();
    struct Case {
        const char* name;
        const char* suite;
        int32_t version;
        int entry;
        std::function<bool()> write;
    };
    // The cases share one array and one dictionary. That works because each write is refused and
    // changes nothing: "n" is still there and `values` still has its two elements when copy()
    // comes last.
    const Case cases[] = {
        {"Art::duplicate", "AI Art Suite", 16, 3,
         [&] { return p->duplicate(vkc::core::kPaintAbove, p.get()) != nullptr; }},
        {"Dictionary::remove", "AI Dictionary Suite", 7, 10, [&] { return d->remove("n"); }},
        {"Array::remove", "AI Array Suite", 5, 6, [&] { return values->remove(0); }},
        {"Array::setBoolAt", "AI Array Suite", 5, 23, [&] { return values->setBoolAt(0, true); }},
        {"Array::setIntegerAt", "AI Array Suite", 5, 25, [&] { return values->setIntegerAt(0, 4); }},
        {"Array::setRealAt", "AI Array Suite", 5, 27, [&] { return values->setRealAt(0, 0.5); }},
        {"Array::setStringAt", "AI Array Suite", 5, 37, [&] { return values->setStringAt(0, "x"); }},
        {"Array::setArrayAt", "AI Array Suite", 5, 35, [&] { return values->setArrayAt(0, *inner); }},
        {"Array::setDictionaryAt", "AI Array Suite", 5, 33, [&] { return values->setDictionaryAt(0, *other); }},
        {"Array::setEntryAt", "AI Array Suite", 5, 21, [&] { return values->setEntryAt(0, entry); }},
        {"Array::setUIDAt", "AI Array Suite", 5, 21, [&] { return values->setUIDAt(0, *uid); }},
        {"Array::appendEntry", "AI Array Suite", 5, 38, [&] { return values->appendEntry(entry); }},
        {"Array::reorderEntries", "AI Array Suite", 5, 11, [&] { return values->reorderEntries(0, 1); }},
        {"Array::copy", "AI Array Suite", 5, 3, [&] { return values->copy()->count() == 2; }},
    };
    // Two cases do not return a bool of their own: duplicate() gives a null pointer, and copy()
    // falls back to an empty array, whose count is 0 and not 2. The fallback must still count the
    // error, or a caller could not tell that the elements were lost.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.failEntry(c.suite, c.version, c.entry, kHostOutOfMemoryErr, 1);
        const vkc::aip::HostFailureWatch watch;
        EXPECT_FALSE(c.write());
        EXPECT_EQ(watch.lastError(), kHostOutOfMemoryErr);
        // Shows that the entry named in the table is the one the method really calls, so the error
        // checked above comes from that write.
        EXPECT_TRUE(host.failuresNeverMet().empty());
        host.clearFailures();
    }
}
