// The host's dictionaries as a plug-in calls them: the art's dictionary, keys, values stored by type and read through
// entries, the walk over keys, nested dictionaries and arrays, the entries standing for slots, and the call log.
// Contents are read back through HostContainers.h, not through the entries under test.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "HostContainerTestSupport.h"

using hosttest::HostContainerTest;
using hosttest::sentinel;
namespace hs = hostsim;

namespace {

using Contents = std::vector<std::pair<std::string, hs::ContainerValue>>;

// Drives the host's dictionary, entry and iterator suites the way a plug-in would and compares the
// outcome with what the hostsim helpers report. A test stores a value through a suite call or
// putRawEntry, then reads it back by the other route, so a setter and its getter cannot agree on a
// wrong value unnoticed. Reference counting runs through all of it: get, begin, getDictEntry and
// the like hand out a reference, conversions and entry stores consume one, and the tests give back
// what is left before they call expectBalanced. The base fixture supplies the host, the suites,
// the document and a path.
class HostDictionary : public HostContainerTest {
protected:
    // The base class is built first, so host and doc already exist here. The helper hands out no
    // counted reference, which is why the tests never release d and still end balanced.
    HostDictionaryRef d = hs::newDictionary(host, doc);

    // The helper returns an optional. An absent result becomes an empty list here, so a comparison
    // with Contents{} also holds for a handle the helper cannot read; a test that must tell the
    // two apart has to look at the optional itself.
    Contents contents(HostDictionaryRef of) { return hs::dictionaryContents(host, of).value_or(Contents{}); }

    // An entry's value read through its conversion, with a reference added first so the caller's stays.
    hs::ContainerValue read(HostEntryRef e) {
        hs::ContainerValue v;
        v.type = entries->getType(e);
        EXPECT_EQ(entries->addRef(e), kHostNoErr);
        HostErr err = kHostNoErr;
        // The case taken fills the one field that belongs to the type, and the rest keep their
        // initial values. That lets the result be compared as a whole with what integerValue,
        // realValue and the others build.
        switch (v.type) {
        case kHostIntegerEntryType:
            err = entries->toInteger(e, &v.integer);
            break;
        // A boolean is kept in the integer field, so it is read into a HostBool of its own first
        // and then widened.
        case kHostBooleanEntryType: {
            HostBool b = 0;
            err = entries->toBoolean(e, &b);
            v.integer = b;
            break;
        }
        case kHostRealEntryType:
            err = entries->toReal(e, &v.real);
            break;
        case kHostStringEntryType: {
            const char* s = nullptr;
            err = entries->toString(e, &s);
            // If the conversion fails, s stays null, and building a std::string from null is
            // undefined. The fallback lets the test go on to the error check below.
            v.bytes = s ? s : "";
            break;
        }
        case kHostUnicodeStringEntryType: {
            // The conversion gets a live string as its out. The string comes from text(), so the
            // fixture disposes of it in TearDown and nothing has to be freed here.
            HostUnicodeStringRef s = text(u"");
            err = entries->toUnicodeString(e, &s);
            v.text = host.stringText(s);
            break;
        }
        default:
            ADD_FAILURE() << "no conversion read for type " << v.type;
            // No conversion ran, so nothing consumed the reference added above; it has to be given
            // back here. err is still kHostNoErr, which leaves the ADD_FAILURE as the one report.
            entries->release(e);
        }
        EXPECT_EQ(err, kHostNoErr);
        return v;
    }
};

} // namespace

// Counts references by hand: two requests give the same handle and a count of 2, those two keep
// the dictionary readable after the art is disposed of, and two releases bring it to 0. The third
// release is deliberate, to see how the ledger records it.
TEST_F(HostDictionary, ArtHasOneDictionaryGivingOneReferencePerRequestAndOutlivingTheArt) {
    HostDictionaryRef first = nullptr, second = nullptr;
    ASSERT_EQ(art->getDictionary(p, &first), kHostNoErr);
    ASSERT_EQ(art->getDictionary(p, &second), kHostNoErr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(hs::referenceCount(host, first), 2);
    EXPECT_EQ(hs::artDictionary(host, p), first);
    EXPECT_EQ(contents(first), Contents{}) << "made empty";
    // dictionaryOf gives its reference back at once, so this second dictionary adds nothing to the
    // counts checked later.
    EXPECT_NE(dictionaryOf(hs::addPath(host, layerArt, {}, false)), first) << "another art has its own";

    ASSERT_EQ(dict->setIntegerEntry(first, key("k"), 7), kHostNoErr);
    ASSERT_EQ(art->disposeArt(p), kHostNoErr);
    // A marker value is used instead of null, so that a failed call which writes null to its out
    // would be noticed too.
    HostDictionaryRef none = sentinel<HostDictionaryRef>();
    EXPECT_EQ(art->getDictionary(p, &none), kHostDeadHandleErr);
    EXPECT_EQ(none, sentinel<HostDictionaryRef>());
    EXPECT_EQ(contents(first), (Contents{{"k", hs::integerValue(7)}})) << "held references keep it";

    EXPECT_EQ(dict->release(first), kHostNoErr);
    EXPECT_EQ(dict->release(first), kHostNoErr);
    expectBalanced();
    EXPECT_NE(dict->release(first), kHostNoErr) << "nothing left to give back";
    // The refused release leaves the count at 0 and does not take it to -1.
    EXPECT_EQ(hs::referenceCount(host, first), 0);
    ASSERT_EQ(hs::overReleases(host).size(), 1u);
    // The numbers are the suite version and the index of the entry called. The arguments are
    // compared separately below: the recorded call has one and the expected call here has none, so
    // equality of calls does not cover them.
    EXPECT_EQ(hs::overReleases(host)[0], (hs::HostCall{"AI Dictionary Suite", 7, 2}));
    EXPECT_EQ(hs::overReleases(host)[0].args, std::vector<hs::HostArg>{hs::HostArg(first)});
    EXPECT_FALSE(hs::referencesBalanced(host));
    // Clearing the ledger drops the recorded extra release, after which the host counts as
    // balanced again.
    hs::clearLedger(host);
    expectBalanced();
}

TEST_F(HostDictionary, KeysAreOnePerByteStringForTheHostsWholeLife) {
    // The texts are chosen as near misses: the same word in another case, the empty string, a
    // leading dash, and bytes above 0x7f both alone and as a pair. Folding case or rejecting odd
    // bytes would make two of them share a key or one of them come back null.
    const std::string texts[] = {"BBAccumRotation", "bbaccumrotation", "", "-private", "a\xff", "\xc3\xa4"};
    std::vector<HostDictKey> keys;
    for (const std::string& t : texts) {
        SCOPED_TRACE("\"" + t + "\"");
        HostDictKey k = key(t);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(key(t), k);
        EXPECT_EQ(dict->getKeyString(k), t);
        // A new key is compared with those found before it, so the six texts give 0+1+2+3+4+5 = 15
        // pairs, all of which must differ.
        for (HostDictKey other : keys)
            EXPECT_NE(other, k);
        keys.push_back(k);
    }
    // With the old document closed and a new one opened, a key table kept per document would give
    // another pointer for the first text.
    ASSERT_TRUE(host.closeDocument(doc));
    host.openDocument();
    EXPECT_EQ(key(texts[0]), keys[0]) << "keys are the host's, not a document's";
    EXPECT_EQ(dict->key(nullptr), nullptr);

    // A path handle stands in for a key the host never gave. It is recorded as a dead handle call,
    // and the count of 1 also shows that key(nullptr) just above was not recorded as one.
    EXPECT_EQ(dict->getKeyString(reinterpret_cast<HostDictKey>(p)), nullptr);
    ASSERT_EQ(host.deadHandleCalls().size(), 1u);
    EXPECT_EQ(host.deadHandleCalls()[0], (hs::HostCall{"AI Dictionary Suite", 7, 8}));
}

TEST_F(HostDictionary, ValuesStoredByTypeReplaceEachOtherAndReadBackThroughTheirEntries) {
    // The rows run in order on the one key "k", so from the second row on a set finds the value of
    // the row before, often of another type. The setters sit in lambdas to run inside the loop
    // under their own trace. 0.1f has no exact binary form, so its equality check shows the float
    // comes back unchanged.
    struct Case {
        const char* name;
        std::function<HostErr()> set;
        hs::ContainerValue stored;
    } const cases[] = {
        {"true", [&] { return dict->setBooleanEntry(d, key("k"), 1); }, hs::booleanValue(1)},
        {"false", [&] { return dict->setBooleanEntry(d, key("k"), 0); }, hs::booleanValue(0)},
        {"integer", [&] { return dict->setIntegerEntry(d, key("k"), -1); }, hs::integerValue(-1)},
        {"smallest integer", [&] { return dict->setIntegerEntry(d, key("k"), INT32_MIN); },
         hs::integerValue(INT32_MIN)},
        {"real", [&] { return dict->setRealEntry(d, key("k"), 0.1f); }, hs::realValue(0.1f)},
        {"largest real", [&] { return dict->setRealEntry(d, key("k"), -3.4028234663852886e38f); },
         hs::realValue(-3.4028234663852886e38f)},
        {"text", [&] { return dict->setUnicodeStringEntry(d, key("k"), text(u"0.52359878")); },
         hs::unicodeValue(u"0.52359878")},
        {"text beyond ASCII", [&] { return dict->setUnicodeStringEntry(d, key("k"), text(u"\u00e4\u20ac\U0001F600")); },
         hs::unicodeValue(u"\u00e4\u20ac\U0001F600")},
        {"empty text", [&] { return dict->setUnicodeStringEntry(d, key("k"), text(u"")); }, hs::unicodeValue(u"")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.set(), kHostNoErr);
        EXPECT_EQ(contents(d), (Contents{{"k", c.stored}})) << "one key, the last value";
        EXPECT_EQ(dict->isKnown(d, key("k")), 1);
        // The reference count goes 1 with get, 2 with the addRef inside read, back to 1 when the
        // conversion consumes one, and 0 with the release at the end of the round.
        HostEntryRef e = dict->get(d, key("k"));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(read(e), c.stored);
        EXPECT_EQ(entries->release(e), kHostNoErr);
    }
    expectBalanced();
}

TEST_F(HostDictionary, ConversionsTakeOnlyTheirTypeConsumingOneReferenceAndLeaveOutsAloneOtherwise) {
    HostDictionaryRef inner = hs::newDictionary(host, doc);
    HostArrayRef array = hs::newArray(host, doc);
    HostUIDRef uid = nullptr;
    ASSERT_EQ(uidUtils->getArtUID(p, 1, &uid), kHostNoErr);
    // The reference goes back right away, so that the counts below are about the entries alone.
    // The handle still serves as the value to store.
    ASSERT_EQ(uids->release(uid), kHostNoErr);
    const hs::ContainerValue values[] = {
        hs::integerValue(5),        hs::booleanValue(1),   hs::realValue(2.5f),         hs::cStringValue("a\xff"),
        hs::dictionaryValue(inner), hs::arrayValue(array), hs::opaqueValue(7, "x"),     hs::opaqueValue(17),
        hs::uidValue(uid),          hs::opaqueValue(21),   hs::unicodeValue(u"\u20ac"), hs::opaqueValue(99),
    };
    // Each conversion with outs preset; `untouched` tells whether they kept their preset, and what a success gave
    // is given back.
    struct Conversion {
        // entry is the index of the suite entry and appears just in the trace message; type is the
        // one value type the conversion accepts. With 8 conversions and 12 values the loops below
        // make 96 calls.
        int entry;
        int32_t type;
        std::function<HostErr(HostEntryRef, bool&)> call;
    } const conversions[] = {
        {3, kHostBooleanEntryType,
         [&](HostEntryRef e, bool& untouched) {
             // The preset is neither 0 nor 1, so any boolean written over it shows. The integer
             // and real presets, 77 and 77.5, likewise differ from the stored 5 and 2.5.
             HostBool out = 0xAB;
             HostErr err = entries->toBoolean(e, &out);
             untouched = out == 0xAB;
             return err;
         }},
        {5, kHostIntegerEntryType,
         [&](HostEntryRef e, bool& untouched) {
             int32_t out = 77;
             HostErr err = entries->toInteger(e, &out);
             untouched = out == 77;
             return err;
         }},
        {7, kHostRealEntryType,
         [&](HostEntryRef e, bool& untouched) {
             float out = 77.5f;
             HostErr err = entries->toReal(e, &out);
             untouched = out == 77.5f;
             return err;
         }},
        {13, kHostStringEntryType,
         [&](HostEntryRef e, bool& untouched) {
             const char* out = sentinel<const char*>();
             HostErr err = entries->toString(e, &out);
             untouched = out == sentinel<const char*>();
             return err;
         }},
        {15, kHostDictionaryEntryType,
         [&](HostEntryRef e, bool& untouched) {
             HostDictionaryRef out = sentinel<HostDictionaryRef>();
             HostErr err = entries->toDict(e, &out);
             untouched = out == sentinel<HostDictionaryRef>();
             // A successful conversion to a container hands out a reference to that container,
             // besides consuming one of the entry's. It must be released here or the final balance
             // check would fail.
             if (!err) {
                 EXPECT_EQ(dict->release(out), kHostNoErr);
             }
             return err;
         }},
        {18, kHostArrayEntryType,
         [&](HostEntryRef e, bool& untouched) {
             HostArrayRef out = sentinel<HostArrayRef>();
             HostErr err = entries->toArray(e, &out);
             untouched = out == sentinel<HostArrayRef>();
             if (!err) {
                 EXPECT_EQ(arr->release(out), kHostNoErr);
             }
             return err;
         }},
        {38, kHostUIDREFEntryType,
         [&](HostEntryRef e, bool& untouched) {
             HostUIDReferenceRef out = sentinel<HostUIDReferenceRef>();
             HostErr err = entries->toUIDREF(e, &out);
             untouched = out == sentinel<HostUIDReferenceRef>();
             if (!err) {
                 EXPECT_EQ(refs->release(out), kHostNoErr);
             }
             return err;
         }},
        {53, kHostUnicodeStringEntryType,
         [&](HostEntryRef e, bool& untouched) {
             HostUnicodeStringRef out = text(u"preset");
             HostErr err = entries->toUnicodeString(e, &out);
             // The text is compared and not the handle, because a conversion that writes into the
             // given string would leave the handle the same.
             untouched = host.stringText(out) == u"preset";
             return err;
         }},
    };
    for (const hs::ContainerValue& value : values) {
        // The raw helper can store types that have no setter in the suite. It replaces the value
        // under "v", so the get that follows yields an entry for the new value.
        ASSERT_TRUE(hs::putRawEntry(host, d, "v", value));
        HostEntryRef e = dict->get(d, key("v"));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(entries->getType(e), value.type);
        for (const Conversion& c : conversions) {
            SCOPED_TRACE(hs::describe(value) + " through entry " + std::to_string(c.entry));
            // Each round starts with a count of 1 from get and raises it to 2. A matching
            // conversion consumes one and leaves 1; a refused one must leave 2, and the release in
            // the else branch restores 1 for the next round.
            ASSERT_EQ(entries->addRef(e), kHostNoErr);
            bool untouched = false;
            HostErr err = c.call(e, untouched);
            if (c.type == value.type) {
                EXPECT_EQ(err, kHostNoErr);
                EXPECT_FALSE(untouched);
                EXPECT_EQ(hs::referenceCount(host, e), 1);
            } else {
                EXPECT_EQ(err, kHostWrongEntryTypeErr);
                EXPECT_TRUE(untouched);
                EXPECT_EQ(hs::referenceCount(host, e), 2);
                entries->release(e);
            }
        }
        EXPECT_EQ(entries->release(e), kHostNoErr);
    }
    expectBalanced();
}

TEST_F(HostDictionary, ConversionsGiveTheValuesAsStored) {
    HostUIDRef uid = nullptr;
    ASSERT_EQ(uidUtils->getArtUID(p, 1, &uid), kHostNoErr);
    HostDictionaryRef inner = hs::newDictionary(host, doc);
    // The explicit length of 4 keeps the zero byte and the b behind it in the stored value.
    // Without it the std::string would end after two bytes and the check on the C string would
    // prove nothing.
    ASSERT_TRUE(hs::putRawEntry(host, d, "c", hs::cStringValue(std::string("a\xff\0b", 4))));
    ASSERT_TRUE(hs::putRawEntry(host, d, "d", hs::dictionaryValue(inner)));
    ASSERT_TRUE(hs::putRawEntry(host, d, "u", hs::uidValue(uid)));

    const char* bytes = nullptr;
    // The entry from get goes straight into the conversion, which consumes its single reference,
    // so there is no entry left to release.
    ASSERT_EQ(entries->toString(dict->get(d, key("c")), &bytes), kHostNoErr);
    EXPECT_STREQ(bytes, "a\xff") << "a C string ends at its first zero";
    HostDictionaryRef given = nullptr;
    ASSERT_EQ(entries->toDict(dict->get(d, key("d")), &given), kHostNoErr);
    EXPECT_EQ(given, inner);
    HostUIDReferenceRef reference = nullptr, again = nullptr;
    // The two conversions make two reference objects for one UID, and each needs a release of its
    // own further down.
    ASSERT_EQ(entries->toUIDREF(dict->get(d, key("u")), &reference), kHostNoErr);
    ASSERT_EQ(entries->toUIDREF(dict->get(d, key("u")), &again), kHostNoErr);
    EXPECT_NE(again, reference) << "a new reference each time";
    EXPECT_EQ(hs::referencedUID(host, reference), uid);
    EXPECT_EQ(hs::referencedUID(host, again), uid);

    EXPECT_EQ(dict->release(given), kHostNoErr);
    EXPECT_EQ(refs->release(reference), kHostNoErr);
    EXPECT_EQ(refs->release(again), kHostNoErr);
    EXPECT_EQ(uids->release(uid), kHostNoErr);
    expectBalanced();
}

TEST_F(HostDictionary, KeysWalkInByteOrderAsTheDictionaryHadThemWhenTheWalkBegan) {
    // The insertion order is scrambled on purpose. Compared as unsigned bytes the keys sort as the
    // empty string, -p (0x2d), B (0x42), a (0x61), b (0x62) and last the one starting with 0xc3; a
    // signed comparison would move that one forward.
    for (const char* k : {"b", "a", "\xc3\xa4", "B", "-p", ""})
        ASSERT_TRUE(hs::putRawEntry(host, d, k, hs::integerValue(1)));
    HostDictIteratorRef it = nullptr;
    ASSERT_EQ(dict->begin(d, &it), kHostNoErr);
    EXPECT_EQ(hs::referenceCount(host, it), 1);
    // Both changes come after begin. The walk must still give the deleted b and must not give the
    // new c, which shows that it runs over the keys as they were at the start.
    ASSERT_EQ(dict->deleteEntry(d, key("b")), kHostNoErr);
    ASSERT_EQ(dict->setIntegerEntry(d, key("c"), 2), kHostNoErr);

    std::vector<std::string> walked;
    while (!iter->atEnd(it)) {
        HostDictKey k = iter->getKey(it);
        ASSERT_NE(k, nullptr);
        walked.push_back(dict->getKeyString(k));
        ASSERT_EQ(iter->next(it), kHostNoErr);
        // Six keys were stored, so a longer walk means next does not advance; the assertion ends
        // the test instead of looping for ever.
        ASSERT_LE(walked.size(), 6u);
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"", "-p", "B", "a", "b", "\xc3\xa4"}));
    // At the end the iterator is still alive: getKey gives null and next a range error, and
    // neither is recorded as a dead handle call, as the last check of the test confirms.
    EXPECT_EQ(iter->getKey(it), nullptr);
    EXPECT_EQ(iter->next(it), kHostOutOfRangeErr);
    EXPECT_EQ(iter->release(it), kHostNoErr);

    ASSERT_TRUE(hs::putRawEntry(host, d, "b", hs::integerValue(1)));
    HostDictionaryRef empty = hs::newDictionary(host, doc);
    ASSERT_EQ(dict->begin(empty, &it), kHostNoErr);
    EXPECT_TRUE(iter->atEnd(it));
    EXPECT_EQ(iter->release(it), kHostNoErr);
    expectBalanced();
    EXPECT_TRUE(host.deadHandleCalls().empty());
}

TEST_F(HostDictionary, AbsentKeysAndValuesOfAnotherKind) {
    ASSERT_TRUE(hs::putRawEntry(host, d, "i", hs::integerValue(3)));
    ASSERT_TRUE(hs::putRawEntry(host, d, "n", hs::dictionaryValue(hs::newDictionary(host, doc))));
    // The two outs are shared by the rows and checked once after the loop, so a write by any of
    // the failing calls is caught.
    HostDictionaryRef outDictionary = sentinel<HostDictionaryRef>();
    HostArrayRef outArray = sentinel<HostArrayRef>();
    struct Case {
        const char* name;
        std::function<HostErr()> call;
        HostErr expected;
    } const cases[] = {
        {"remove absent", [&] { return dict->deleteEntry(d, key("absent")); }, kHostNoErr},
        {"dictionary absent", [&] { return dict->getDictEntry(d, key("absent"), &outDictionary); }, kHostNoSuchKeyErr},
        {"array absent", [&] { return dict->getArrayEntry(d, key("absent"), &outArray); }, kHostNoSuchKeyErr},
        {"dictionary of an integer", [&] { return dict->getDictEntry(d, key("i"), &outDictionary); },
         kHostWrongEntryTypeErr},
        {"array of a dictionary", [&] { return dict->getArrayEntry(d, key("n"), &outArray); }, kHostWrongEntryTypeErr},
        {"null key", [&] { return dict->deleteEntry(d, nullptr); }, kHostBadParameterErr},
        {"null text", [&] { return dict->setUnicodeStringEntry(d, key("t"), nullptr); }, kHostBadParameterErr},
        {"null out", [&] { return dict->getDictEntry(d, key("n"), nullptr); }, kHostBadParameterErr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(), c.expected);
    }
    EXPECT_EQ(outDictionary, sentinel<HostDictionaryRef>());
    EXPECT_EQ(outArray, sentinel<HostArrayRef>());
    EXPECT_EQ(dict->isKnown(d, key("absent")), 0);
    EXPECT_EQ(dict->get(d, key("absent")), nullptr);
    // Still the two values stored at the start: the refused text store left no key "t" behind.
    EXPECT_EQ(hs::dictionaryContents(host, d)->size(), 2u);
    EXPECT_TRUE(host.deadHandleCalls().empty()) << "an absent key is no dead handle";
    expectBalanced();

    // A dictionary handle passed off as a key is neither null nor known. It gives the dead handle
    // error where a null key gave the bad parameter error, and both calls below are recorded,
    // hence the count of 2.
    HostDictKey neverGiven = reinterpret_cast<HostDictKey>(d);
    EXPECT_EQ(dict->deleteEntry(d, neverGiven), kHostDeadHandleErr);
    EXPECT_EQ(dict->isKnown(d, neverGiven), 0);
    EXPECT_EQ(host.deadHandleCalls().size(), 2u);
}

TEST_F(HostDictionary, NestedDictionariesAndArraysAreStoredThemselvesAndShared) {
    HostDictionaryRef inner = hs::newDictionary(host, doc);
    HostArrayRef array = nullptr;
    // Unlike the newDictionary helper, create hands its caller a reference. That is why the counts
    // after storing are 1 for the array and 0 for the dictionary.
    ASSERT_EQ(arr->create(&array), kHostNoErr);
    ASSERT_EQ(dict->setDictEntry(d, key("n"), inner), kHostNoErr);
    ASSERT_EQ(dict->setArrayEntry(d, key("a"), array), kHostNoErr);
    EXPECT_EQ(hs::referenceCount(host, inner), 0) << "storing takes nothing from the caller";
    EXPECT_EQ(hs::referenceCount(host, array), 1);

    HostDictionaryRef first = nullptr, second = nullptr;
    ASSERT_EQ(dict->getDictEntry(d, key("n"), &first), kHostNoErr);
    ASSERT_EQ(dict->getDictEntry(d, key("n"), &second), kHostNoErr);
    EXPECT_EQ(first, inner);
    EXPECT_EQ(second, inner);
    EXPECT_EQ(hs::referenceCount(host, inner), 2);
    // Written through the handle that was read back and then looked up through the original one:
    // the slot holds the dictionary itself, not a copy.
    ASSERT_EQ(dict->setIntegerEntry(first, key("deep"), 4), kHostNoErr);
    EXPECT_EQ(contents(inner), (Contents{{"deep", hs::integerValue(4)}}));
    HostArrayRef sameArray = nullptr;
    ASSERT_EQ(dict->getArrayEntry(d, key("a"), &sameArray), kHostNoErr);
    EXPECT_EQ(sameArray, array);
    EXPECT_EQ(contents(d), (Contents{{"a", hs::arrayValue(array)}, {"n", hs::dictionaryValue(inner)}}));

    // The order matters: while the other document is open its dictionary is alive but foreign, a
    // bad parameter; once that document is closed the same handle is dead.
    HostDocumentRef other = host.openDocument();
    HostDictionaryRef foreign = hs::newDictionary(host, other);
    EXPECT_EQ(dict->setDictEntry(d, key("f"), foreign), kHostBadParameterErr) << "another document's";
    EXPECT_EQ(dict->setDictEntry(d, key("f"), nullptr), kHostBadParameterErr);
    ASSERT_TRUE(host.closeDocument(other));
    EXPECT_EQ(dict->setDictEntry(d, key("f"), foreign), kHostDeadHandleErr);
    EXPECT_FALSE(dict->isKnown(d, key("f")));

    for (HostDictionaryRef r : {first, second})
        EXPECT_EQ(dict->release(r), kHostNoErr);
    // The array has two references to give back, one from getArrayEntry and one from create.
    EXPECT_EQ(arr->release(sameArray), kHostNoErr);
    EXPECT_EQ(arr->release(array), kHostNoErr);
    expectBalanced();
}

TEST_F(HostDictionary, ASlotsEntryIsOneObjectWhileTheSlotKeepsItsValue) {
    ASSERT_EQ(dict->setIntegerEntry(d, key("k"), 1), kHostNoErr);
    HostEntryRef first = dict->get(d, key("k"));
    EXPECT_EQ(dict->get(d, key("k")), first);
    EXPECT_EQ(hs::referenceCount(host, first), 2);

    ASSERT_EQ(dict->setIntegerEntry(d, key("k"), 2), kHostNoErr);
    // The slot has a new entry now, with one reference of its own, while first still has its two
    // from before.
    HostEntryRef second = dict->get(d, key("k"));
    EXPECT_NE(second, first) << "a new value, a new entry";
    EXPECT_EQ(hs::entryValue(host, first), hs::integerValue(1)) << "a held entry keeps its value";

    // Storing an entry puts that very entry in the slot and consumes one reference.
    ASSERT_EQ(dict->set(d, key("m"), first), kHostNoErr);
    EXPECT_EQ(hs::referenceCount(host, first), 1);
    EXPECT_EQ(dict->get(d, key("m")), first);
    EXPECT_EQ(contents(d), (Contents{{"k", hs::integerValue(2)}, {"m", hs::integerValue(1)}}));
    HostArrayRef array = hs::newArray(host, doc);
    // second goes from 1 to 0 as the array takes it and back to 1 through arr->get, so the loop at
    // the end releases it once. first went 2, 1 by the store, 2 by get, and is released twice.
    ASSERT_EQ(arr->appendEntry(array, second), kHostNoErr);
    EXPECT_EQ(arr->get(array, 0), second);

    HostDocumentRef other = host.openDocument();
    EXPECT_EQ(dict->set(hs::newDictionary(host, other), key("x"), first), kHostBadParameterErr);
    EXPECT_EQ(dict->set(d, key("x"), nullptr), kHostBadParameterErr);
    EXPECT_EQ(hs::referenceCount(host, first), 2) << "a refused store consumes nothing";

    for (HostEntryRef e : {first, first, second})
        EXPECT_EQ(entries->release(e), kHostNoErr);
    expectBalanced();
}

TEST_F(HostDictionary, CallLogShowsKeysAsTheirText) {
    // The key and the string are made before logging starts, so that the log holds exactly the
    // three calls that follow.
    HostDictKey k = key("BBAccumRotation");
    HostUnicodeStringRef value = text(u"0.52359878");
    host.setCallLogEnabled(true);
    ASSERT_EQ(key("BBAccumRotation"), k);
    ASSERT_EQ(dict->deleteEntry(d, k), kHostNoErr);
    ASSERT_EQ(dict->setUnicodeStringEntry(d, k, value), kHostNoErr);
    const std::vector<hs::HostCall>& log = host.callLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(hs::describe(log[0]), "\"AI Dictionary Suite\" 7 entry 7 (\"BBAccumRotation\")");
    // In the arguments the key is recorded as its text, while the dictionary and the string stay
    // handles. An expected key must therefore be given as a std::string.
    EXPECT_EQ(log[1].args, (std::vector<hs::HostArg>{hs::HostArg(d), hs::HostArg(std::string("BBAccumRotation"))}));
    EXPECT_EQ(log[2].args, (std::vector<hs::HostArg>{hs::HostArg(d), hs::HostArg(std::string("BBAccumRotation")),
                                                     hs::HostArg(value)}));
}
