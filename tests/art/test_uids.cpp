// Unique identifiers: the shared wrapper and its document bracket, the way from art to its UID and back, UIDs and art
// stored in dictionaries, the decoding of UID names, and an art followed through its expansion by its UID.
#include "Host.h"
#include "HostArtModel.h"
#include "HostContainers.h"
#include "HostDocumentModel.h"
#include "PluginFixture.h"
#include "vkcaipArt.h"
#include "vkcaipUID.h"
#include "vkcaip__PluginAccess.h"
#include "vkcaip__PluginGlobals.h"
#include "vkcaip__UIDNameEscapes.h"
#include "vkccoreArt.h"
#include "vkccoreDictionary.h"
#include "vkccoreUID.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using hostsim::HostCall;
using vkc::core::Art;
using vkc::core::directImpl;
using vkc::core::UID;
using vkc::core::ai::Dictionary;

// Lets a test take the plug-in object away from the layers below it for a moment, as before start-up.
struct AccessSwitch : vkc::aip::__PluginAccess {
    using __PluginAccess::setAccessInstance;
};

// Opens a document and puts one closed triangular path on its first layer. The tests reach the
// path's UID either through the internal wrapper, which is counted by hand with release, or
// through the public handles, which give their count back when they are destroyed.
class UIDTest : public vkctest::PluginFixture {
protected:
    void SetUp() override {
        PluginFixture::SetUp();
        document = host.openDocument();
        ASSERT_NE(document, nullptr);
        layerGroup = hostsim::layerGroupArt(host, hostsim::layers(host, document).front());
        path = hostsim::addPathData(host, layerGroup, "M0 0 L10 0 L10 10 Z");
        ASSERT_NE(path, nullptr);
    }

    std::unique_ptr<Art> art(HostArtHandle handle) const { return vkc::core::wrapArt(new vkc::aip::Art(handle)); }
    void startLog() {
        host.setCallLogEnabled(true);
        host.clearCallLog();
    }
    // Counts the logged calls since the log was last cleared. An entry is a position within its
    // suite, so the same number means different functions in different suites, and both have to
    // match.
    int callsOf(const std::string& suite, int32_t entry) const {
        int n = 0;
        for (const HostCall& call : host.callLog())
            n += call.suite == suite && call.entry == entry;
        return n;
    }
    // Makes entry 19 fail in both versions of the document suite, so it does not matter which of
    // the two the code under test goes through. The failure lasts until clearFailures, and a test
    // that wants to work with the host again has to call that first.
    void refuseCurrentDocument() {
        host.failEntry("AI Document Suite", kHostDocumentSuiteVersion13, 19, kHostNoDocumentErr);
        host.failEntry("AI Document Suite", kHostDocumentSuiteVersion19, 19, kHostNoDocumentErr);
    }

    HostDocumentRef document = nullptr;
    HostArtHandle layerGroup = nullptr;
    HostArtHandle path = nullptr;
};

// The wrapper is shared through a table. Each fromArt asks the host for the UID again, hence two
// calls of entry 0, but the second finds the existing wrapper, raises its count to 2 and gives the
// surplus host reference back. The host therefore counts a single reference for however many
// holders there are. The table entry goes with the last release, so each fromArt needs one release
// of its own.
TEST_F(UIDTest, AnArtsUIDHasOneWrapperHoweverOftenItIsAskedFor) {
    startLog();
    vkc::aip::UID* first = vkc::aip::UID::fromArt(path);
    vkc::aip::UID* second = vkc::aip::UID::fromArt(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->refCount, 2);
    EXPECT_EQ(first->handle(), hostsim::artUID(host, path));
    EXPECT_EQ(callsOf("AI UID Utils Suite", 0), 2);
    EXPECT_EQ(callsOf("AI UID Suite", 1), 1);
    EXPECT_EQ(hostsim::referenceCount(host, first->handle()), 1);
    second->release();
    first->release();
    EXPECT_TRUE(hostGlobals()->uidTable.isEmpty());
}

// Operations on UIDs run inside a bracket that remembers the current document and a nesting depth.
// Only the outermost one asks the host for the document, and on leaving it the depth has to be 0
// and the remembered document null, or a later operation would take itself for a nested one and
// use a stale document.
TEST_F(UIDTest, TheBracketAsksForTheDocumentOncePerOutermostOperation) {
    startLog();
    vkc::aip::UID* uid = vkc::aip::UID::fromArt(path);
    ASSERT_NE(uid, nullptr);
    EXPECT_EQ(callsOf("AI Document Suite", 19), 1);
    EXPECT_EQ(hostGlobals()->uidBracketDepth, 0);
    EXPECT_EQ(hostGlobals()->uidBracketDocument, nullptr);

    host.clearCallLog();
    EXPECT_EQ(uid->hostArt(), path);
    EXPECT_EQ(callsOf("AI Document Suite", 19), 1) << "the nested reference asks nothing";
    EXPECT_EQ(hostGlobals()->uidBracketDepth, 0);
    EXPECT_EQ(hostGlobals()->uidBracketDocument, nullptr);
    uid->release();
}

TEST_F(UIDTest, AnArtsUIDLeadsBackToTheSameRecord) {
    auto p = art(path);
    std::unique_ptr<UID> uid = p->uid();
    ASSERT_TRUE(uid);
    EXPECT_FALSE(uid->isEmpty());
    EXPECT_EQ(uid->handle(), hostsim::artUID(host, path));
    EXPECT_EQ(directImpl(*uid)->refCount, 1) << "the art's own count went back";

    std::unique_ptr<Art> back(uid->art());
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == *p);
    // Stronger than the equality above: both public handles share the very same internal object,
    // so a change of its host handle is seen through either of them.
    EXPECT_EQ(vkc::core::artImpl(*back), vkc::core::artImpl(*p)) << "one record for the host art";

    std::unique_ptr<UID> again = p->uid();
    EXPECT_TRUE(*again == *uid);
}

// The dictionary keeps the art's UID as the value, not its handle, which is why the same entry can
// be read back both as art and as a UID. A UID stored directly under another key comes back equal
// as well.
TEST_F(UIDTest, ArtStoredInADictionaryComesBackAsTheSameArtAndUID) {
    auto p = art(path);
    auto holder = art(hostsim::addPathData(host, layerGroup, "M0 0 L5 5"));
    std::unique_ptr<Dictionary> d = holder->dictionary();
    ASSERT_TRUE(d->setArt("a", *p));
    auto stored = hostsim::dictionaryContents(host, d->handle());
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 1u);
    EXPECT_EQ(stored->front().second, hostsim::uidValue(hostsim::artUID(host, path)));

    Art out;
    EXPECT_TRUE(d->getArt("a", out));
    EXPECT_TRUE(out == *p);
    UID u;
    EXPECT_TRUE(d->getUID("a", u));
    EXPECT_TRUE(u == *p->uid());

    UID viaUID;
    ASSERT_TRUE(d->setUID("b", u));
    EXPECT_TRUE(d->getUID("b", viaUID));
    EXPECT_TRUE(viaUID == u);
}

TEST_F(UIDTest, ArtOfADisposedArtIsNotFound) {
    auto holder = art(hostsim::addPathData(host, layerGroup, "M0 0 L5 5"));
    std::unique_ptr<Dictionary> d = holder->dictionary();
    {
        auto p = art(path);
        ASSERT_TRUE(d->setArt("a", *p));
        // The handle goes out of scope right after the disposal, so the dictionary's entry is the
        // only thing left to start from. Reading it as art has to fail, because its UID no longer
        // leads to any, while reading it as a UID still works.
        ASSERT_TRUE(p->dispose());
    }
    Art out;
    EXPECT_FALSE(d->getArt("a", out));
    EXPECT_TRUE(out.isEmpty());
    UID u;
    EXPECT_TRUE(d->getUID("a", u)) << "the UID itself outlives its art";
}

TEST_F(UIDTest, WithoutACurrentDocumentNoUIDIsMadeOrGivenBack) {
    // The host reference taken below is deliberately left outstanding: without a current document
    // the release cannot hand it back, and the count is still 1 at the end.
    expectReferencesBalanced = false;
    vkc::aip::UID* wrapper = vkc::aip::UID::fromArt(path);
    ASSERT_NE(wrapper, nullptr);
    const HostUIDRef ref = wrapper->handle();
    refuseCurrentDocument();

    // The public handle comes out empty and holds no count on the wrapper. The count from fromArt
    // is therefore still the test's to release, and that one release empties the table.
    std::unique_ptr<UID> handle = vkc::core::wrapUID(wrapper);
    ASSERT_TRUE(handle);
    EXPECT_TRUE(handle->isEmpty());
    EXPECT_EQ(handle->art(), nullptr);
    EXPECT_EQ(handle->name(), "");
    EXPECT_EQ(vkc::aip::UID::fromArt(path), nullptr);
    EXPECT_EQ(wrapper->hostArt(), nullptr);
    // The failed operations must unwind the bracket too, otherwise the depth would stay raised
    // after the first refusal.
    EXPECT_EQ(hostGlobals()->uidBracketDepth, 0);

    startLog();
    wrapper->release();
    EXPECT_EQ(callsOf("AI UID Suite", 1), 0);
    EXPECT_TRUE(hostGlobals()->uidTable.isEmpty());
    EXPECT_EQ(hostsim::referenceCount(host, ref), 1);
    host.clearFailures();
}

// ---- names

TEST(UIDNameEscapeTable, HoldsTheCharactersInAscendingOrderWithTheirEscapes) {
    ASSERT_EQ(vkc::aip::kUIDNameEscapeCount, 103u);
    // The comparison is strict, so a character listed twice fails as well. strcmp compares bytes
    // as unsigned, which for UTF-8 gives the order of the code points.
    for (size_t i = 1; i < vkc::aip::kUIDNameEscapeCount; ++i) {
        SCOPED_TRACE(vkc::aip::kUIDNameEscapes[i].escape);
        EXPECT_LT(std::strcmp(vkc::aip::kUIDNameEscapes[i - 1].character, vkc::aip::kUIDNameEscapes[i].character), 0);
    }
    // Samples of one, two and three UTF-8 bytes. The escape holds the code point in upper-case
    // hexadecimal without padding: the bytes E2 82 AC are U+20AC and so pair with _x20AC_.
    const struct {
        const char* character;
        const char* escape;
    } spots[] = {
        {"!", "_x21_"},
        {"~", "_x7E_"},
        {"\xCB\x86", "_x2C6_"},
        {"\xE2\x82\xAC", "_x20AC_"},
        {"\xEF\xAC\x82", "_xFB02_"},
    };
    for (const auto& spot : spots) {
        SCOPED_TRACE(spot.escape);
        const auto* found =
            std::find_if(vkc::aip::kUIDNameEscapes, vkc::aip::kUIDNameEscapes + vkc::aip::kUIDNameEscapeCount,
                         [&](const auto& pair) { return std::strcmp(pair.escape, spot.escape) == 0; });
        ASSERT_NE(found, vkc::aip::kUIDNameEscapes + vkc::aip::kUIDNameEscapeCount);
        EXPECT_STREQ(found->character, spot.character);
    }
    // Characters that the table must not hold. The digits and the underscore are decoded in later
    // steps of their own, whereas the escapes of the colon and of U+00AD stay in a name as they
    // are, as the cases of the next test show.
    for (const char* absent : {" ", ":", "_", "A", "0", "\xC2\xAD"}) {
        SCOPED_TRACE(absent);
        EXPECT_TRUE(std::none_of(vkc::aip::kUIDNameEscapes, vkc::aip::kUIDNameEscapes + vkc::aip::kUIDNameEscapeCount,
                                 [&](const auto& pair) { return std::strcmp(pair.character, absent) == 0; }));
    }
}

// The order of the three steps shows in the odd cases. In _x5F_x21_ the table step takes _x21_
// first and leaves _x5F!, which has lost the closing underscore the last step needs; decoding the
// underscore first would have ended in a lone exclamation mark. In _x3_x30__ the digit step turns
// the inner _x30_ into 0, and the _x30_ this happens to form is not decoded again. Escapes with
// lower-case digits stay untouched.
TEST_F(UIDTest, NamesDecodeTheTableThenTheDigitsThenTheUnderscore) {
    const struct {
        std::u16string raw;
        std::string decoded;
    } cases[] = {
        {u"_x3C_Path_x3E_", "<Path>"},
        {u"Layer_x20_1", "Layer_x20_1"},
        {u"_x3c_", "_x3c_"},
        {u"_x31__x32_", "12"},
        {u"_x2C6_", "\xCB\x86"},
        {u"_x20AC_", "\xE2\x82\xAC"},
        {u"_xAD_", "_xAD_"},
        {u"_x3A_", "_x3A_"},
        {u"_x5F_", "_"},
        {u"_x5F__x5F_", "__"},
        {u"_x5F_x21_", "_x5F!"},
        {u"_x3_x30__", "_x30_"},
        {u"\u00E4_x2D_\u20AC", "\xC3\xA4-\xE2\x82\xAC"},
    };
    std::unique_ptr<UID> uid = art(path)->uid();
    ASSERT_TRUE(uid && !uid->isEmpty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.decoded);
        ASSERT_TRUE(hostsim::setUIDName(host, uid->handle(), c.raw));
        EXPECT_EQ(uid->name(), c.decoded);
    }
    // The lookup kept in the globals holds just the table's entries; digits and the underscore are
    // not among them.
    EXPECT_EQ(hostGlobals()->uidNameEscapes->size(), 103u);
    EXPECT_EQ(UID().name(), "");
}

// Decoding needs the lookup kept in the globals. When the plug-in object is away, name returns an
// empty string before it makes any host call, and the same wrapper reads normally once the object
// is back.
TEST_F(UIDTest, ANameReadWithoutTheGlobalsRecordIsEmpty) {
    vkc::aip::UID* uid = vkc::aip::UID::fromArt(path);
    ASSERT_NE(uid, nullptr);
    ASSERT_TRUE(hostsim::setUIDName(host, uid->handle(), u"_x3C_named_x3E_"));
    vkc::aip::__PluginAccess* instance = vkc::aip::__PluginAccess::instance();
    AccessSwitch::setAccessInstance(nullptr);
    startLog();
    const std::string name = uid->name();
    // Put back before the checks, because the second read, the release and the fixture's teardown
    // all run after this point.
    AccessSwitch::setAccessInstance(instance);
    EXPECT_EQ(name, "");
    EXPECT_TRUE(host.callLog().empty());
    EXPECT_EQ(uid->name(), "<named>");
    uid->release();
}

// ---- expansion

class ExpandTest : public UIDTest {
protected:
    // The path is stored in another art's dictionary, which gives a second way to find it after
    // the expansion. It also gets a dictionary of its own with one key, so that a test can tell
    // the old art's dictionary from the result's.
    void SetUp() override {
        UIDTest::SetUp();
        p = art(path);
        holder = art(hostsim::addPathData(host, layerGroup, "M0 0 L5 5"));
        stored = holder->dictionary();
        ASSERT_TRUE(stored->setArt("a", *p));
        std::unique_ptr<Dictionary> own = p->dictionary();
        ASSERT_TRUE(own->setInteger("k", 1));
    }
    // Without these resets the handles would live until the fixture is destroyed, which is after
    // the base teardown has run.
    void TearDown() override {
        stored.reset();
        holder.reset();
        p.reset();
        UIDTest::TearDown();
    }

    std::unique_ptr<Art> p;
    std::unique_ptr<Art> holder;
    std::unique_ptr<Dictionary> stored;
};

// Expansion destroys the original host art and passes its UID to the resulting group. The record
// looks the new art up by that UID and takes over its handle, so handles made before the call keep
// working and the UID stored in the other dictionary leads to the same record.
TEST_F(ExpandTest, TheHandleFollowsTheArtToTheResultOfItsExpansion) {
    const HostUIDRef uid = hostsim::artUID(host, path);
    p->expand(vkc::core::ExpandOptions(0), 1);

    const HostArtHandle result = hostsim::uidArt(host, uid);
    ASSERT_NE(result, nullptr);
    EXPECT_NE(result, path);
    EXPECT_FALSE(hostsim::isLiveArt(host, path));
    EXPECT_EQ(p->handle(), result);
    EXPECT_EQ(p->artType(), vkc::core::kArtTypeGroup);
    EXPECT_TRUE(p->isValid());

    Art found;
    ASSERT_TRUE(stored->getArt("a", found));
    EXPECT_TRUE(found == *p);
    EXPECT_EQ(vkc::core::artImpl(found), vkc::core::artImpl(*p)) << "one record, moved to the result's handle";

    std::unique_ptr<Dictionary> own = p->dictionary();
    ASSERT_TRUE(own);
    // The key belonged to the destroyed art. Finding it here would mean that the record still
    // answered from the dictionary it had cached before the expansion.
    EXPECT_FALSE(own->contains("k"));
    EXPECT_EQ(own->handle(), hostsim::artDictionary(host, result));
}

// With no current document there is no UID to find the result by, so expand gives up before
// calling the host. Going on would destroy the art and leave the handle pointing at nothing.
TEST_F(ExpandTest, ArtThatCannotBeFollowedIsNotExpanded) {
    refuseCurrentDocument();
    startLog();
    p->expand(vkc::core::ExpandOptions(0), 1);
    EXPECT_EQ(callsOf("AI Expand Suite", 0), 0);
    host.clearFailures();
    EXPECT_EQ(p->handle(), path);
    EXPECT_TRUE(hostsim::isLiveArt(host, path));
    std::unique_ptr<Dictionary> own = p->dictionary();
    EXPECT_TRUE(own->contains("k"));
}

TEST_F(UIDTest, AnArtObjectWhoseUIDLeadsNowhereAfterItsExpansionIsInvalid) {
    vkc::aip::Art object(path);
    // Fills the dictionary cache first; without an entry in the table, the last check would pass
    // without proving anything.
    ASSERT_NE(object.cachedDictionary(), nullptr);
    // Breaks only the way from a UID back to its art. The host still expands, so expand returns
    // true, but the result cannot be found and the object becomes invalid instead of keeping the
    // dead handle.
    host.failEntry("AI UID Utils Suite", 8, 4, hostErrCode("NOPE"));
    EXPECT_TRUE(object.expand(0, 1));
    host.clearFailures();
    EXPECT_FALSE(object.valid());
    EXPECT_EQ(object.dictionary(), nullptr);
    EXPECT_TRUE(hostGlobals()->dictionaryTable.isEmpty()) << "the old art's dictionary was let go";
}

} // namespace
