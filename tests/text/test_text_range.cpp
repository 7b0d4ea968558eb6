// Text ranges of the simulated host's text frames: the suites the first one acquires, one shared wrapper per host
// range, the public handle over it, the text with its line ends, narrowing, and the engine's errors.
#include "HostArtModel.h"
#include "HostDocumentModel.h"
#include "HostText.h"
#include "PluginFixture.h"
#include "vkcATEException.h"
#include "vkcATETextObjects.h"
#include "vkcaipArt.h"
#include "vkcaipSuites.h"
#include "vkcaipTextArt.h"
#include "vkcaipTextRange.h"
#include "vkcaip__PluginGlobals.h"
#include "vkccoreTextRange.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace hs = hostsim;

// One text frame in layer 0 of an open document.
class TextRangeTest : public vkctest::PluginFixture {
protected:
    void SetUp() override {
        // The base comes first, because the steps after it already use the host it provides.
        PluginFixture::SetUp();
        host.openDocument();
        layer = hs::layerGroupArt(host, hs::currentLayer(host));
        frame = hs::addRectArt(host, layer, kHostTextFrameArt, HostRealRect{0, 0, 60, -30});
        ASSERT_TRUE(frame);
    }
    void TearDown() override {
        // Audited before the base tears the plug-in down, so a reference that a test forgot is
        // still visible here.
        const hs::TextEngineAudit audit = hs::textEngineAudit(host);
        EXPECT_TRUE(audit.clean()) << hs::describe(audit);
        // The globals may already be gone if a test shut the plug-in down; the registry is checked
        // while they exist.
        if (hostGlobals()) {
            EXPECT_TRUE(hostGlobals()->textRangeTable.isEmpty()) << "text ranges left registered";
        }
        PluginFixture::TearDown();
    }
    // The frame's range through its art's companion, one reference for the caller.
    vkc::aip::TextRange* rangeOf(HostArtHandle art) {
        // The art object and its companion end on return. The range lives on through the reference
        // handed out, which the caller must release unless the result is null.
        vkc::aip::Art impl(art);
        return impl.textArt()->textRange();
    }

    // Both handles belong to the open document. SetUp fills them for each test, and nothing here
    // frees them.
    HostArtHandle layer = nullptr;
    HostArtHandle frame = nullptr;
};

TEST_F(TextRangeTest, TheFirstTextObjectAcquiresTheEngineSuitesOnce) {
    EXPECT_EQ(host.acquisitionCount(pluginRef, "ATE TextRange Suite", 1), 0);
    {
        vkc::aip::Art impl(frame);
        // Making the companion is enough to acquire the suites; no range has been asked for, and
        // the frame has no text set yet.
        impl.textArt();
    }
    // Every text-engine suite of the host's list, and the frame bridge.
    std::vector<std::pair<std::string, int32_t>> engine{{"AI Text Frame Suite", 3}};
#define TEXT_TEST_ENGINE_SUITE(ident, name, version)                                                                   \
    if (std::string(name).rfind("ATE ", 0) == 0)                                                                       \
        engine.emplace_back(name, version);
    HOST_SUITE_LIST(TEXT_TEST_ENGINE_SUITE)
#undef TEXT_TEST_ENGINE_SUITE
    EXPECT_EQ(engine.size(), 88u);
    for (const auto& [name, version] : engine) {
        SCOPED_TRACE(name);
        EXPECT_EQ(host.acquisitionCount(pluginRef, name, version), 1);
    }
    EXPECT_EQ(host.acquisitionCount(pluginRef, "AIATE Paint Suite", 2), 0) << "the other kinds' extra suite";
    // Only now is a range made, to show that a later text object uses the suites already held.
    ASSERT_TRUE(hs::setFrameText(host, frame, u"x"));
    vkc::aip::TextRange* range = rangeOf(frame);
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(host.acquisitionCount(pluginRef, "ATE TextRange Suite", 1), 1) << "held, not asked for again";
    range->release();
}

TEST_F(TextRangeTest, OneWrapperPerHostRangeSharedByEveryHandle) {
    ASSERT_TRUE(hs::setFrameText(host, frame, u"abc"));
    vkc::aip::TextRange* range = rangeOf(frame);
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->refCount, 1);
    // The raw host reference is the registry's key. It is kept to look the wrapper up again and to
    // compare with the object a handle gives out later.
    ATE::_TextRange* ref = range->ateObject().ref();
    EXPECT_EQ(vkc::aip::TextRange::getOrCreate(&ref), range) << "the registry finds it";
    EXPECT_EQ(range->refCount, 2);
    // Gives back the reference that the lookup added, which returns the count to 1.
    range->release();

    // The handle takes its own reference beside the test's. With range, handle, copy and assigned
    // the count reaches 4, and assigning a handle to itself must not move it.
    vkc::core::TextRange handle = vkc::core::wrapTextRange(*range);
    vkc::core::TextRange copy(handle), assigned, null;
    assigned = handle;
    assigned = std::as_const(assigned);
    EXPECT_EQ(range->refCount, 4);
    EXPECT_TRUE(handle == copy && handle == assigned && !(handle != assigned));
    EXPECT_TRUE(null.isNull());
    EXPECT_EQ(null.ateObject(), nullptr);
    EXPECT_TRUE(null != handle);
    EXPECT_TRUE(null == vkc::core::TextRange());
    std::unique_ptr<ATE::ITextRange> object(handle.ateObject());
    ASSERT_TRUE(object);
    EXPECT_EQ(object->ref(), ref);
    // Four holders of the wrapper cost the host one reference. The second belongs to the separate
    // object that ateObject() made for the caller.
    EXPECT_EQ(hs::textEngineAudit(host).held.at(0).count, 2) << "the wrapper's own and the caller's object";
    object.reset();

    // The four holders leave one at a time: 3 after this, 2 after assigned, 1 after copy. The
    // wrapper stays registered until handle lets go as well.
    range->release();
    assigned = null;
    copy = null;
    EXPECT_EQ(handle.wrapper()->refCount, 1);
    EXPECT_FALSE(hostGlobals()->textRangeTable.isEmpty());
    handle = null;
    EXPECT_TRUE(hostGlobals()->textRangeTable.isEmpty()) << "the last holder ends the wrapper";
    EXPECT_TRUE(hs::textEngineAudit(host).held.empty()) << "and its host reference";
}

TEST_F(TextRangeTest, ContentsRewriteLineEndsAndFollowTheRange) {
    struct Case {
        // Text with a NUL is built with an explicit length, as a plain literal would end at the
        // first NUL and the case would test "ab" alone.
        std::u16string text;
        // Replaces a CR LF pair once and a lone CR once. A lone LF is ordinary text, so "a\nb"
        // comes back unchanged even with "X" given.
        const char* lineEnd;
        std::string expected;
    };
    const Case cases[] = {
        {u"a\r\nb\rc", "\n", "a\nb\nc"},
        {u"a\r\nb\rc", "\r\n", "a\r\nb\r\nc"},
        {u"a\r\nb\rc", "", "abc"},
        {u"a\nb", "X", "a\nb"},
        {u"", "\n", ""},
        {u"\u00E9\U0001F600", "\n", "\u00E9\U0001F600"},
        {std::u16string(u"ab\0c", 4), "\n", std::string("ab\0c", 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ASSERT_TRUE(hs::setFrameText(host, frame, c.text));
        vkc::aip::TextRange* range = rangeOf(frame);
        ASSERT_NE(range, nullptr);
        EXPECT_EQ(range->contents(c.lineEnd), c.expected);
        // Released in every round, so no wrapper over the old text is left when the next case sets
        // a new one.
        range->release();
    }
    ASSERT_TRUE(hs::setFrameText(host, frame, u"hello"));
    vkc::aip::TextRange* range = rangeOf(frame);
    // The end is exclusive: 1 to 3 of "hello" takes the characters at 1 and 2, "el".
    range->setRange(1, 3);
    EXPECT_EQ(range->contents("\n"), "el");
    try {
        // A start behind its end is refused by the engine, and the error must come through as an
        // exception with the host's code and a readable name. The 1 to 3 set before has to survive
        // it.
        range->setRange(3, 1);
        ADD_FAILURE() << "no exception";
    } catch (const ATE::Exception& e) {
        EXPECT_EQ(e.errorCode, kHostOutOfRangeErr);
        EXPECT_STREQ(e.what(), "text engine error 'RNGE': a value out of the range the engine holds");
    }
    EXPECT_EQ(range->contents("\n"), "el") << "a refused range leaves the range as it was";
    range->release();
}

TEST_F(TextRangeTest, ArtThatIsNoTextFrameHasNoRange) {
    // A path still gets through textArt() without trouble; the missing range appears as null, and
    // the host is left with no reference held.
    HostArtHandle path = hs::addPathData(host, layer, "M0 0 L10 0");
    EXPECT_EQ(rangeOf(path), nullptr);
    EXPECT_TRUE(hs::textEngineAudit(host).held.empty());
    // Two kinds of null are accepted: a valid address holding a null reference, and no address at
    // all. Both give null.
    ATE::_TextRange* none = nullptr;
    EXPECT_EQ(vkc::aip::TextRange::getOrCreate(&none), nullptr);
    EXPECT_EQ(vkc::aip::TextRange::getOrCreate(nullptr), nullptr);
}

} // namespace
