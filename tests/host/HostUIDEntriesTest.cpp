// The host's UIDs as a plug-in calls them: one per art, made on request, references leading back to the art, names,
// and an expansion handing the UID to its result.
#include <string>
#include <vector>

#include "HostArtTestSupport.h"
#include "HostContainerTestSupport.h"

using hosttest::HostContainerTest;
using hosttest::sentinel;
namespace hs = hostsim;

namespace {

// These tests compare what the UID suites answer with the host's own record of the same UIDs, read
// through the hs:: helpers. uidOf and artOf release the references they take, so the UID handles
// that uidOf returns are borrowed, while a UID or reference that a test fetches directly is
// released by the test before expectBalanced. Where the art dies, by disposal or expansion, its
// UID is obtained first, since the later checks start from it.
class HostUID : public HostContainerTest {
protected:
    const HostAIExpandSuite* expansion = hosttest::acquire<HostAIExpandSuite>(host, "AI Expand Suite", 3);

    // Passing 1 makes the UID if the art has none. The reference is given back at once, so callers
    // rely on the UID outliving that release, as when artOf builds a new reference from it.
    HostUIDRef uidOf(HostArtHandle a) {
        HostUIDRef uid = nullptr;
        EXPECT_EQ(uidUtils->getArtUID(a, 1, &uid), kHostNoErr);
        EXPECT_EQ(uids->release(uid), kHostNoErr);
        return uid;
    }
    HostArtHandle artOf(HostUIDRef uid, HostErr expected = kHostNoErr) {
        HostUIDReferenceRef reference = nullptr;
        EXPECT_EQ(uids->newUIDREF(uid, &reference), kHostNoErr);
        // Starting from the sentinel shows whether the suite wrote the out value; a null start
        // could not be told from a null answer.
        HostArtHandle found = sentinel<HostArtHandle>();
        EXPECT_EQ(uidUtils->getReferencedArt(reference, &found), expected);
        EXPECT_EQ(refs->release(reference), kHostNoErr);
        return found;
    }
};

} // namespace

TEST_F(HostUID, AnArtGetsOneUIDAndOnlyWhenAskedToMakeIt) {
    HostUIDRef none = sentinel<HostUIDRef>();
    // With 0 the call only looks: it fails, leaves the sentinel in place, and the host check after
    // it shows that no UID was made on the side.
    EXPECT_EQ(uidUtils->getArtUID(p, 0, &none), kHostNoUIDErr);
    EXPECT_EQ(none, sentinel<HostUIDRef>());
    EXPECT_EQ(hs::artUID(host, p), nullptr);

    HostUIDRef made = nullptr, again = nullptr, found = nullptr;
    ASSERT_EQ(uidUtils->getArtUID(p, 1, &made), kHostNoErr);
    ASSERT_EQ(uidUtils->getArtUID(p, 1, &again), kHostNoErr);
    ASSERT_EQ(uidUtils->getArtUID(p, 0, &found), kHostNoErr);
    EXPECT_EQ(again, made);
    EXPECT_EQ(found, made);
    // The successful getArtUID calls for made, again and found each added a reference; the loop at
    // the end gives back those three, and the failed calls leave nothing to release.
    EXPECT_EQ(hs::referenceCount(host, made), 3);
    EXPECT_EQ(hs::artUID(host, p), made);
    EXPECT_EQ(hs::uidArt(host, made), p);

    HostArtHandle q = hs::addPath(host, layerArt, {}, false);
    HostUIDRef other = uidOf(q);
    EXPECT_NE(other, made);
    EXPECT_NE(hs::uidName(host, other), hs::uidName(host, made));
    EXPECT_FALSE(hs::uidName(host, made).empty());

    EXPECT_EQ(uidUtils->getArtUID(reinterpret_cast<HostArtHandle>(made), 1, &none), kHostDeadHandleErr);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(uids->release(made), kHostNoErr);
    expectBalanced();
}

TEST_F(HostUID, ReferencesLeadBackToTheArtUntilItIsGone) {
    HostUIDRef uid = uidOf(p);
    HostUIDReferenceRef reference = nullptr;
    ASSERT_EQ(uids->newUIDREF(uid, &reference), kHostNoErr);
    EXPECT_EQ(hs::referencedUID(host, reference), uid);
    HostUIDRef back = nullptr;
    ASSERT_EQ(refs->getUID(reference, &back), kHostNoErr);
    EXPECT_EQ(back, uid);
    EXPECT_EQ(artOf(uid), p);

    HostEntryRef e = entries->fromUIDREF(reference);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(entries->getType(e), kHostUIDREFEntryType);
    EXPECT_EQ(hs::entryValue(host, e), hs::uidValue(uid));
    EXPECT_EQ(hs::referenceCount(host, reference), 1) << "making an entry takes nothing from the reference";

    ASSERT_EQ(art->disposeArt(p), kHostNoErr);
    // artOf can still build a reference from the UID; it is finding the art through it that fails.
    EXPECT_EQ(artOf(uid, kHostNoArtForUIDErr), sentinel<HostArtHandle>()) << "no art, out untouched";
    EXPECT_EQ(hs::uidArt(host, uid), p) << "the UID lives on, naming dead art";

    EXPECT_EQ(entries->release(e), kHostNoErr);
    EXPECT_EQ(refs->release(reference), kHostNoErr);
    EXPECT_EQ(uids->release(back), kHostNoErr);
    expectBalanced();
}

TEST_F(HostUID, NamesAreReadAsHostStringsAndUniqueInTheirDocument) {
    HostUIDRef uid = uidOf(p);
    HostUIDRef other = uidOf(hs::addPath(host, layerArt, {}, false));
    ASSERT_TRUE(hs::setUIDName(host, uid, u"_x3C_Path_x3E_"));
    EXPECT_FALSE(hs::setUIDName(host, other, u"_x3C_Path_x3E_")) << "taken in this document";
    EXPECT_TRUE(hs::setUIDName(host, uid, u"_x3C_Path_x3E_")) << "its own name again";

    HostDocumentRef second = host.openDocument();
    // The layer is looked up again after openDocument, because layerArt belongs to the first
    // document, where the name is already taken.
    HostUIDRef elsewhere = uidOf(hs::addPath(host, hs::layerGroupArt(host, hs::currentLayer(host)), {}, false));
    EXPECT_TRUE(hs::setUIDName(host, elsewhere, u"_x3C_Path_x3E_")) << "another document's names are its own";
    ASSERT_NE(second, doc);

    HostUnicodeStringRef made = nullptr;
    ASSERT_EQ(uids->getName(uid, &made), kHostNoErr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(host.stringText(made), u"_x3C_Path_x3E_");
    EXPECT_EQ(strings->dispose(made), kHostNoErr);
    // Given a null string, getName made one that the test had to dispose of; given an existing
    // string, it replaces the text "old" with the name.
    HostUnicodeStringRef inPlace = text(u"old");
    ASSERT_EQ(uids->getName(uid, &inPlace), kHostNoErr);
    EXPECT_EQ(host.stringText(inPlace), u"_x3C_Path_x3E_");
    expectBalanced();
}

TEST_F(HostUID, ExpansionHandsTheUIDToTheResultWhichHasADictionaryOfItsOwn) {
    HostUIDRef uid = uidOf(p);
    HostDictionaryRef old = nullptr;
    // The old dictionary is held across the expansion so that its one entry can still be counted
    // afterwards, against none in the result's dictionary.
    ASSERT_EQ(art->getDictionary(p, &old), kHostNoErr);
    ASSERT_EQ(dict->setIntegerEntry(old, key("k"), 1), kHostNoErr);
    HostArtHandle parent = layerArt;

    ASSERT_EQ(expansion->expand(p, 0, 1), kHostNoErr);
    EXPECT_FALSE(art->validArt(p, 1)) << "the old handle dies";
    HostArtHandle result = artOf(uid);
    // artOf only records failures and goes on, so this stops the test before the sentinel is used
    // as an art handle.
    ASSERT_NE(result, sentinel<HostArtHandle>());
    EXPECT_EQ(hs::artInfo(host, result).type, kHostGroupArt);
    EXPECT_EQ(hs::artInfo(host, result).parent, parent) << "in the art's place";
    EXPECT_EQ(hs::artUID(host, result), uid);
    HostUIDRef resultsUID = nullptr;
    // Asking with 0 rules out a UID made by this very call.
    ASSERT_EQ(uidUtils->getArtUID(result, 0, &resultsUID), kHostNoErr);
    EXPECT_EQ(resultsUID, uid);

    HostDictionaryRef fresh = dictionaryOf(result);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(hs::dictionaryContents(host, fresh)->size(), 0u);
    EXPECT_EQ(hs::dictionaryContents(host, old)->size(), 1u) << "the old dictionary lives while held";

    EXPECT_EQ(uids->release(resultsUID), kHostNoErr);
    EXPECT_EQ(dict->release(old), kHostNoErr);
    expectBalanced();
}
