// The ledger of references callers hold on the host's containers and UIDs, what closing a document does to them,
// and injected failures.
#include <functional>
#include <string>
#include <vector>

#include "HostContainerTestSupport.h"

using hosttest::HostContainerTest;
using hosttest::sentinel;
namespace hs = hostsim;

namespace {

// Gives the ledger tests a dictionary with slots for a dictionary, an array and a UID, and an
// array with a dictionary at 0 and an array at 1. They are filled through the raw host functions,
// which give the caller no references, so each test starts with a ledger it can count from 0.
class HostLedger : public HostContainerTest {
protected:
    HostDictionaryRef d = hs::newDictionary(host, doc);
    HostArrayRef a = hs::newArray(host, doc);
    HostUIDRef uid = hs::artUID(host, p);

    void SetUp() override {
        // The base class goes first, since the lines below use the host objects and suites it
        // provides.
        HostContainerTest::SetUp();
        ASSERT_TRUE(hs::putRawEntry(host, d, "d", hs::dictionaryValue(hs::newDictionary(host, doc))));
        ASSERT_TRUE(hs::putRawEntry(host, d, "a", hs::arrayValue(hs::newArray(host, doc))));
        ASSERT_TRUE(hs::putRawElement(host, a, 0, hs::dictionaryValue(hs::newDictionary(host, doc))));
        ASSERT_TRUE(hs::putRawElement(host, a, 1, hs::arrayValue(hs::newArray(host, doc))));
        ASSERT_EQ(uidUtils->getArtUID(p, 1, &uid), kHostNoErr);
        // The call above gave a reference to the UID; it is handed back at once. Without this the
        // "UID Utils 0" case, which asks for the UID of the same art, would count 2 instead of 1.
        ASSERT_EQ(uids->release(uid), kHostNoErr);
        ASSERT_TRUE(hs::putRawEntry(host, d, "u", hs::uidValue(uid)));
    }
};

// A handle a call gave, with how to read its count and how to give it back.
struct Given {
    std::function<int32_t()> count;
    std::function<HostErr()> release;
};

// The handle and the release function are captured by value and the host by reference, so the
// result can be kept for later but not beyond the host. Callers have to name the handle type,
// because it cannot be deduced from a lambda passed as a std::function.
template <class Ref> Given given(hs::Host& host, Ref ref, std::function<HostErr(Ref)> release) {
    return Given{[&host, ref] { return hs::referenceCount(host, ref); }, [ref, release] { return release(ref); }};
}

} // namespace

// Each case is named after a suite and the number of its entry, and makes one call that hands out
// a handle. The loop below puts all of them through the same sequence: take one, take another,
// release both, then release once too often.
TEST_F(HostLedger, EveryHandleGivenCarriesOneReferenceAndEachReleaseTakesItBack) {
    auto releaseDictionary = [&](HostDictionaryRef r) { return dict->release(r); };
    auto releaseArray = [&](HostArrayRef r) { return arr->release(r); };
    auto releaseEntry = [&](HostEntryRef r) { return entries->release(r); };
    auto releaseUID = [&](HostUIDRef r) { return uids->release(r); };
    auto releaseReference = [&](HostUIDReferenceRef r) { return refs->release(r); };
    // The entry of slot "d" with one reference added, for the conversions that consume one.
    auto entryOf = [&](const char* k) {
        HostEntryRef e = dict->get(d, key(k));
        // Hands back the reference that get gave. The slot keeps the entry alive, so the handle
        // returned is good with a count of 0, and the addRef in the "Entry 0" case alone brings it
        // to 1.
        EXPECT_EQ(entries->release(e), kHostNoErr);
        return e;
    };
    // Serves the cases that start from a UID reference. They capture the variable by reference and
    // so see the new handle that the loop stores in it after each round.
    HostUIDReferenceRef reference = nullptr;
    ASSERT_EQ(uids->newUIDREF(uid, &reference), kHostNoErr);

    struct Case {
        const char* name;
        std::function<Given()> call;
    } const cases[] = {
        {"Art 32",
         [&] {
             HostDictionaryRef r = nullptr;
             EXPECT_EQ(art->getDictionary(p, &r), kHostNoErr);
             return given<HostDictionaryRef>(host, r, releaseDictionary);
         }},
        {"Dictionary 6",
         [&] {
             HostDictIteratorRef r = nullptr;
             EXPECT_EQ(dict->begin(d, &r), kHostNoErr);
             return given<HostDictIteratorRef>(host, r, [&](HostDictIteratorRef it) { return iter->release(it); });
         }},
        {"Dictionary 23", [&] { return given<HostEntryRef>(host, dict->get(d, key("d")), releaseEntry); }},
        {"Dictionary 37",
         [&] {
             HostDictionaryRef r = nullptr;
             // The reference is on the dictionary in the slot, not on the slot's entry, so it is
             // released through the dictionary suite.
             EXPECT_EQ(dict->getDictEntry(d, key("d"), &r), kHostNoErr);
             return given<HostDictionaryRef>(host, r, releaseDictionary);
         }},
        {"Dictionary 39",
         [&] {
             HostArrayRef r = nullptr;
             EXPECT_EQ(dict->getArrayEntry(d, key("a"), &r), kHostNoErr);
             return given<HostArrayRef>(host, r, releaseArray);
         }},
        {"Array 0",
         [&] {
             HostArrayRef r = nullptr;
             EXPECT_EQ(arr->create(&r), kHostNoErr);
             return given<HostArrayRef>(host, r, releaseArray);
         }},
        {"Array 3",
         [&] {
             HostArrayRef r = nullptr;
             EXPECT_EQ(arr->copy(a, &r), kHostNoErr);
             return given<HostArrayRef>(host, r, releaseArray);
         }},
        {"Array 20", [&] { return given<HostEntryRef>(host, arr->get(a, 0), releaseEntry); }},
        {"Array 32",
         [&] {
             HostDictionaryRef r = nullptr;
             EXPECT_EQ(arr->getDictEntry(a, 0, &r), kHostNoErr);
             return given<HostDictionaryRef>(host, r, releaseDictionary);
         }},
        {"Array 34",
         [&] {
             HostArrayRef r = nullptr;
             EXPECT_EQ(arr->getArrayEntry(a, 1, &r), kHostNoErr);
             return given<HostArrayRef>(host, r, releaseArray);
         }},
        {"Entry 0",
         [&] {
             HostEntryRef e = entryOf("d");
             EXPECT_EQ(entries->addRef(e), kHostNoErr);
             return given<HostEntryRef>(host, e, releaseEntry);
         }},
        {"Entry 15",
         [&] {
             HostDictionaryRef r = nullptr;
             // The conversion consumes the reference on the entry that get gives, so the
             // dictionary's own is the one left to release.
             EXPECT_EQ(entries->toDict(dict->get(d, key("d")), &r), kHostNoErr);
             return given<HostDictionaryRef>(host, r, releaseDictionary);
         }},
        {"Entry 18",
         [&] {
             HostArrayRef r = nullptr;
             EXPECT_EQ(entries->toArray(dict->get(d, key("a")), &r), kHostNoErr);
             return given<HostArrayRef>(host, r, releaseArray);
         }},
        {"Entry 38",
         [&] {
             HostUIDReferenceRef r = nullptr;
             EXPECT_EQ(entries->toUIDREF(dict->get(d, key("u")), &r), kHostNoErr);
             return given<HostUIDReferenceRef>(host, r, releaseReference);
         }},
        {"Entry 39", [&] { return given<HostEntryRef>(host, entries->fromUIDREF(reference), releaseEntry); }},
        {"UID Utils 0",
         [&] {
             HostUIDRef r = nullptr;
             EXPECT_EQ(uidUtils->getArtUID(p, 0, &r), kHostNoErr);
             return given<HostUIDRef>(host, r, releaseUID);
         }},
        {"UID 6",
         [&] {
             HostUIDReferenceRef r = nullptr;
             EXPECT_EQ(uids->newUIDREF(uid, &r), kHostNoErr);
             return given<HostUIDReferenceRef>(host, r, releaseReference);
         }},
        {"UIDREF 6",
         [&] {
             HostUIDRef r = nullptr;
             EXPECT_EQ(refs->getUID(reference, &r), kHostNoErr);
             return given<HostUIDRef>(host, r, releaseUID);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Given g = c.call();
        EXPECT_EQ(g.count(), 1) << hs::describeLedger(host);
        Given again = c.call();
        // Holds for both kinds of call. One that hands out the same object twice brings both
        // counts to 2, and one that makes a new object leaves each at 1.
        EXPECT_EQ(g.count(), again.count());
        EXPECT_EQ(again.release(), kHostNoErr);
        EXPECT_EQ(g.release(), kHostNoErr);
        // Known to the ledger and held by nobody; a handle the host has let go would answer -1.
        EXPECT_EQ(g.count(), 0);
        EXPECT_NE(g.release(), kHostNoErr) << "a release below 0";
        // The refused release is recorded once. Clearing the ledger after each case keeps this
        // number at 1 from round to round.
        EXPECT_EQ(hs::overReleases(host).size(), 1u);
        hs::clearLedger(host);
        // Clearing the ledger also forgot the count of the shared UID reference. A new one is made
        // for the next round, and the last of them is what the release after the loop gives back.
        ASSERT_EQ(uids->newUIDREF(uid, &reference), kHostNoErr);
    }
    EXPECT_EQ(refs->release(reference), kHostNoErr);
    expectBalanced();
}

// Entries, iterators and UID references are a new handle at each call that asks for one: a long session keeps those
// callers hold and those slots stand for, not every one it gave. Messages come and go between the calls, as they do
// when a plug-in asks in each command.
TEST_F(HostLedger, HandlesNoCallerHoldsGoAsMessagesComeAndGo) {
    // A plug-in that does nothing with its messages. Sending it one is merely a way to let the
    // host pass a point between messages, where it drops the handles nobody holds.
    const HostPluginRef ticker =
        host.addInProcessPlugin("Ticker", [](const char*, const char*, void*) { return kHostNoErr; });
    // A fatal assertion in a lambda leaves just the lambda, so a failed send is reported but does
    // not end the loop.
    auto betweenMessages = [&] { ASSERT_EQ(host.send(ticker, "Test", "Tick"), kHostNoErr); };
    auto releaseEntry = [&](HostEntryRef r) { return entries->release(r); };
    HostUIDReferenceRef reference = nullptr;
    ASSERT_EQ(uids->newUIDREF(uid, &reference), kHostNoErr);
    // Goes up by 1 for each entry the first case makes, so the slot gets a different value each
    // time and the last one is known at the end.
    float value = 0;

    struct Case {
        const char* name;
        std::function<Given()> make;
    } const cases[] = {
        {"the entry of a slot set anew each time",
         [&] {
             EXPECT_EQ(dict->setRealEntry(d, key("r"), ++value), kHostNoErr);
             return given<HostEntryRef>(host, dict->get(d, key("r")), releaseEntry);
         }},
        {"an entry made of a value",
         [&] { return given<HostEntryRef>(host, entries->fromUIDREF(reference), releaseEntry); }},
        {"a dictionary iterator",
         [&] {
             HostDictIteratorRef r = nullptr;
             EXPECT_EQ(dict->begin(d, &r), kHostNoErr);
             return given<HostDictIteratorRef>(host, r, [&](HostDictIteratorRef it) { return iter->release(it); });
         }},
        {"a UID reference",
         [&] {
             HostUIDReferenceRef r = nullptr;
             EXPECT_EQ(uids->newUIDREF(uid, &r), kHostNoErr);
             return given<HostUIDReferenceRef>(host, r, [&](HostUIDReferenceRef it) { return refs->release(it); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two handles are made before the long run, one released at once and one kept. Comparing
        // them afterwards tells a host that drops what is unheld from one that drops everything or
        // nothing.
        const Given let = c.make();
        ASSERT_EQ(let.release(), kHostNoErr);
        const Given held = c.make();
        for (int i = 0; i < 20000; ++i) {
            ASSERT_EQ(c.make().release(), kHostNoErr);
            // A message on every 64th round, from round 0 to round 19968, makes 313 in all. The
            // handles made between two messages pile up until the next one.
            if (i % 64 == 0)
                betweenMessages();
        }
        // The last 31 rounds come after the final message of the loop, so one more is sent before
        // the counts are read.
        betweenMessages();
        EXPECT_EQ(let.count(), -1) << "a handle no one holds is let go";
        // In the first case the slot has been set 20000 times since, so the slot no longer stands
        // for this entry; the caller's reference is what keeps it.
        EXPECT_EQ(held.count(), 1) << "a handle held stays";
        EXPECT_EQ(held.release(), kHostNoErr);
        // Starts the list afresh, so that the one call found in it is the late release that
        // follows.
        host.clearDeadHandleCalls();
        EXPECT_NE(let.release(), kHostNoErr);
        EXPECT_EQ(host.deadHandleCalls().size(), 1u) << "a release of one let go is told";
        host.clearDeadHandleCalls();
    }
    // The slot's own entry stays with the value it stands for.
    HostEntryRef last = dict->get(d, key("r"));
    float read = 0;
    // The conversion consumes the reference that get gave, which is why the ledger balances below
    // without a release of this entry.
    EXPECT_EQ(entries->toReal(last, &read), kHostNoErr);
    // An exact comparison is fine here: the value is 20002, from two handles and 20000 rounds, and
    // a float holds whole numbers of that size exactly.
    EXPECT_EQ(read, value);
    ASSERT_EQ(refs->release(reference), kHostNoErr);
    expectBalanced();
}

TEST_F(HostLedger, ClosingADocumentKillsItsObjectsAndForgetsTheirReferences) {
    HostDictionaryRef artDictionary = nullptr;
    HostDictIteratorRef it = nullptr;
    HostUIDReferenceRef reference = nullptr;
    ASSERT_EQ(art->getDictionary(p, &artDictionary), kHostNoErr);
    ASSERT_EQ(dict->begin(d, &it), kHostNoErr);
    HostEntryRef e = dict->get(d, key("d"));
    ASSERT_EQ(uids->newUIDREF(uid, &reference), kHostNoErr);
    HostDocumentRef other = host.openDocument();
    // Belongs to the document that stays open, to show that closing is limited to one document's
    // objects. Like the other raw functions, this one gives no reference, hence the count of 0
    // further down.
    HostDictionaryRef survivor = hs::newDictionary(host, other);
    // The art's dictionary, the iterator, the entry and the UID reference. The UID itself is not
    // among them, as its reference was released during set-up.
    ASSERT_EQ(hs::referencesLeft(host).size(), 4u);

    ASSERT_TRUE(host.closeDocument(doc));
    EXPECT_TRUE(hs::referencesLeft(host).empty()) << "what the closed document held shows nowhere";
    // The handle is unknown from now on, which is not the same as a count of 0, the answer for a
    // live object nobody holds.
    EXPECT_EQ(hs::referenceCount(host, artDictionary), -1);
    EXPECT_EQ(hs::referenceCount(host, uid), -1);
    EXPECT_FALSE(hs::dictionaryContents(host, d).has_value());
    EXPECT_EQ(hs::referenceCount(host, survivor), 0) << "another document's objects stay";

    // The outs start with values no call would give, so that the checks after the loop can tell
    // that none of the failing calls wrote to them.
    HostDictionaryRef outDictionary = sentinel<HostDictionaryRef>();
    HostArrayRef outArray = sentinel<HostArrayRef>();
    HostUIDRef outUID = sentinel<HostUIDRef>();
    HostArtHandle outArt = sentinel<HostArtHandle>();
    int32_t outInteger = 77;
    // Suite and entry number are what the host's record of the call must name, so a mistake in a
    // plug-in can be traced to the function that was handed the dead handle.
    struct Case {
        const char* suite;
        int entry;
        std::function<HostErr()> call;
    } const cases[] = {
        {"AI Dictionary Suite", 2, [&] { return dict->release(artDictionary); }},
        {"AI Dictionary Suite", 10, [&] { return dict->deleteEntry(d, key("d")); }},
        {"AI Dictionary Suite", 28, [&] { return dict->setIntegerEntry(d, key("i"), 1); }},
        {"AI Dictionary Suite", 37, [&] { return dict->getDictEntry(d, key("d"), &outDictionary); }},
        {"AI Dictionary Iterator Suite", 7, [&] { return iter->next(it); }},
        {"AI Dictionary Iterator Suite", 1, [&] { return iter->release(it); }},
        {"AI Array Suite", 3, [&] { return arr->copy(a, &outArray); }},
        {"AI Array Suite", 25, [&] { return arr->setIntegerEntry(a, 0, 1); }},
        {"AI Entry Suite", 5, [&] { return entries->toInteger(e, &outInteger); }},
        {"AI Entry Suite", 1, [&] { return entries->release(e); }},
        {"AI UID Suite", 1, [&] { return uids->release(uid); }},
        {"AI UIDREF Suite", 6, [&] { return refs->getUID(reference, &outUID); }},
        {"AI UID Utils Suite", 4, [&] { return uidUtils->getReferencedArt(reference, &outArt); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.suite) + " entry " + std::to_string(c.entry));
        // Cleared for each case, so exactly one record per call can be asked for.
        host.clearDeadHandleCalls();
        EXPECT_EQ(c.call(), kHostDeadHandleErr);
        ASSERT_EQ(host.deadHandleCalls().size(), 1u);
        EXPECT_EQ(host.deadHandleCalls()[0].suite, c.suite);
        EXPECT_EQ(host.deadHandleCalls()[0].entry, c.entry);
    }
    EXPECT_EQ(outDictionary, sentinel<HostDictionaryRef>());
    EXPECT_EQ(outArray, sentinel<HostArrayRef>());
    EXPECT_EQ(outUID, sentinel<HostUIDRef>());
    EXPECT_EQ(outArt, sentinel<HostArtHandle>());
    EXPECT_EQ(outInteger, 77);

    // Entries answering a value answer their neutral one, and are recorded too.
    host.clearDeadHandleCalls();
    EXPECT_EQ(dict->get(d, key("d")), nullptr);
    EXPECT_EQ(dict->isKnown(d, key("d")), 0);
    // Answering that the end is reached lets a plain loop over a dead iterator stop instead of
    // running on.
    EXPECT_EQ(iter->atEnd(it), 1);
    EXPECT_EQ(iter->getKey(it), nullptr);
    EXPECT_EQ(arr->size(a), 0);
    EXPECT_EQ(arr->get(a, 0), nullptr);
    EXPECT_EQ(entries->getType(e), kHostUnknownEntryType);
    EXPECT_EQ(entries->fromUIDREF(reference), nullptr);
    // One record for each of the eight calls above, although none of them can return an error
    // code.
    EXPECT_EQ(host.deadHandleCalls().size(), 8u);
    EXPECT_TRUE(hs::overReleases(host).empty()) << "a dead call is no over-release";
}

TEST_F(HostLedger, InjectedFailuresChangeNothingAndGiveNothing) {
    HostDictionaryRef outDictionary = sentinel<HostDictionaryRef>();
    HostArrayRef outArray = sentinel<HostArrayRef>();
    HostUIDRef outUID = sentinel<HostUIDRef>();
    int32_t outInteger = 77;
    ASSERT_TRUE(hs::putRawEntry(host, d, "i", hs::integerValue(3)));
    // Held through the whole test. This one reference is the yardstick for whether a failed call
    // gave or consumed anything.
    HostEntryRef e = dict->get(d, key("i"));
    // Taken with "i" at 3. The slot is put back to 3 ahead of each failing call, so the contents
    // can be compared with this copy.
    const auto before = hs::dictionaryContents(host, d);
    struct Case {
        const char* suite;
        int32_t version;
        int entry;
        std::function<bool()> failed; // true when the call answered its failure
    } const cases[] = {
        {"AI Art Suite", 16, 32, [&] { return art->getDictionary(p, &outDictionary) == kHostOutOfMemoryErr; }},
        {"AI Dictionary Suite", 7, 10, [&] { return dict->deleteEntry(d, key("i")) == kHostOutOfMemoryErr; }},
        {"AI Dictionary Suite", 7, 23, [&] { return dict->get(d, key("i")) == nullptr; }},
        {"AI Dictionary Suite", 7, 37,
         [&] { return dict->getDictEntry(d, key("d"), &outDictionary) == kHostOutOfMemoryErr; }},
        {"AI Array Suite", 5, 0, [&] { return arr->create(&outArray) == kHostOutOfMemoryErr; }},
        {"AI Array Suite", 5, 3, [&] { return arr->copy(a, &outArray) == kHostOutOfMemoryErr; }},
        {"AI Entry Suite", 6, 5, [&] { return entries->toInteger(e, &outInteger) == kHostOutOfMemoryErr; }},
        {"AI UID Utils Suite", 8, 0, [&] { return uidUtils->getArtUID(p, 1, &outUID) == kHostOutOfMemoryErr; }},
    };
    // The first call of a case succeeds and may write its out value, so the outs are put back
    // before the call that has to leave them alone.
    auto preset = [&] {
        outDictionary = sentinel<HostDictionaryRef>();
        outArray = sentinel<HostArrayRef>();
        outUID = sentinel<HostUIDRef>();
        outInteger = 77;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.suite) + " entry " + std::to_string(c.entry));
        // Forgets what the previous case left behind, then gives the entry exactly one reference
        // again. The slot is written anew because the case that deletes "i" would otherwise find
        // it missing.
        hs::clearLedger(host);
        ASSERT_EQ(entries->addRef(e), kHostNoErr);
        ASSERT_TRUE(hs::putRawEntry(host, d, "i", hs::integerValue(3)));
        // The last number picks which call fails, counted from here. With 2 the first call runs,
        // the second fails and the third runs again, so the failure strikes once and is then used
        // up.
        host.failEntry(c.suite, c.version, c.entry, kHostOutOfMemoryErr, 2);
        ASSERT_FALSE(c.failed()) << "the first call runs";
        // The first call really ran: it may have given a reference, consumed the one on the entry
        // or deleted the slot. The same starting point is therefore set up again before the
        // failing call.
        hs::clearLedger(host);
        ASSERT_EQ(entries->addRef(e), kHostNoErr);
        ASSERT_TRUE(hs::putRawEntry(host, d, "i", hs::integerValue(3)));
        preset();
        ASSERT_TRUE(c.failed()) << "the second fails";
        // The single reference on the entry must be all there is. One more would mean that the
        // failed call gave something; none would mean that toInteger consumed its entry although
        // it failed.
        EXPECT_EQ(hs::referencesLeft(host), (std::vector<hs::HeldReferences>{{"entry", e, 1}}))
            << "nothing given, nothing consumed";
        EXPECT_EQ(hs::dictionaryContents(host, d), before) << "nothing changed";
        EXPECT_EQ(outDictionary, sentinel<HostDictionaryRef>());
        EXPECT_EQ(outArray, sentinel<HostArrayRef>());
        EXPECT_EQ(outUID, sentinel<HostUIDRef>());
        EXPECT_EQ(outInteger, 77);
        // This call takes effect again, deleting the slot or consuming the entry's reference in
        // some cases; the next round begins by repairing that.
        EXPECT_FALSE(c.failed()) << "and the third runs again";
    }
}
