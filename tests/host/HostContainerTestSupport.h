// A document with one path and the container suites acquired, for the tests of dictionaries, arrays, entries and
// UIDs. What the host holds is read back through HostContainers.h, never through the entries under test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "HostArtModel.h"
#include "HostContainers.h"
#include "HostDocumentModel.h"
#include "HostTestSupport.h"

namespace hosttest {

class HostContainerTest : public ::testing::Test {
protected:
    hostsim::Host host;
    HostPluginRef plugin = host.addInProcessPlugin("Containers");
    const HostAIArtSuite* art = acquire<HostAIArtSuite>(host, "AI Art Suite", 16);
    const HostAIDictionarySuite* dict = acquire<HostAIDictionarySuite>(host, "AI Dictionary Suite", 7);
    const HostAIDictionaryIteratorSuite* iter =
        acquire<HostAIDictionaryIteratorSuite>(host, "AI Dictionary Iterator Suite", 2);
    const HostAIArraySuite* arr = acquire<HostAIArraySuite>(host, "AI Array Suite", 5);
    const HostAIEntrySuite* entries = acquire<HostAIEntrySuite>(host, "AI Entry Suite", 6);
    const HostAIUIDSuite* uids = acquire<HostAIUIDSuite>(host, "AI UID Suite", 7);
    const HostAIUIDREFSuite* refs = acquire<HostAIUIDREFSuite>(host, "AI UIDREF Suite", 7);
    const HostAIUIDUtilsSuite* uidUtils = acquire<HostAIUIDUtilsSuite>(host, "AI UID Utils Suite", 8);
    const HostAIUIDPoolSuite* uidPool = acquire<HostAIUIDPoolSuite>(host, "AI UID Pool Suite", 5);
    const HostAIUnicodeStringSuite* strings = acquire<HostAIUnicodeStringSuite>(host, "AI Unicode String Suite", 7);
    HostDocumentRef doc = host.openDocument();
    HostArtHandle layerArt = hostsim::layerGroupArt(host, hostsim::currentLayer(host));
    HostArtHandle p = hostsim::addPath(host, layerArt, {}, false);

    void SetUp() override {
        ASSERT_TRUE(art && dict && iter && arr && entries && uids && refs && uidUtils && uidPool && strings);
        ASSERT_NE(p, nullptr);
    }

    void TearDown() override {
        for (HostUnicodeStringRef s : made_)
            strings->dispose(s);
    }

    HostDictKey key(const std::string& text) { return dict->key(text.c_str()); }

    // A host string the fixture disposes of at the end.
    HostUnicodeStringRef text(const std::u16string& value) {
        made_.push_back(host.newString(value));
        return made_.back();
    }

    // The art's dictionary through the entry under test, with one reference given back at once.
    HostDictionaryRef dictionaryOf(HostArtHandle a) {
        HostDictionaryRef d = nullptr;
        EXPECT_EQ(art->getDictionary(a, &d), kHostNoErr);
        EXPECT_EQ(dict->release(d), kHostNoErr);
        return d;
    }

    // Every count at 0 and nothing released twice, else the ledger in the failure message.
    void expectBalanced() { EXPECT_TRUE(hostsim::referencesBalanced(host)) << hostsim::describeLedger(host); }

private:
    std::vector<HostUnicodeStringRef> made_;
};

// A pointer value no entry writes, for checking that outs stay untouched.
template <class T> T sentinel() {
    return reinterpret_cast<T>(uintptr_t(0x5e11));
}

} // namespace hosttest
