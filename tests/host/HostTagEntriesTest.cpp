// "AI Tag Suite" 3 as a plug-in calls it: the art keeps one tag per name, read back through the host's test view.
#include <string>

#include "HostArtModel.h"
#include "HostArtTags.h"
#include "HostDocumentModel.h"
#include "HostTestSupport.h"

namespace hs = hostsim;
using hosttest::acquire;

namespace {

// Sets tags on art through the plug-in's suite table and reads them back through the host's own
// view, so a write is not judged by the suite that made it. Both tests share the fixture's
// document and its two paths, which lie in one group. The members initialise in the order they are
// declared, and that order matters: the host must exist before the plug-in and suite, and the
// document before the group and paths drawn in it.
class HostTags : public ::testing::Test {
protected:
    hs::Host host;
    HostPluginRef plugin = host.addInProcessPlugin("Tags");
    const HostAITagSuite* tags = acquire<HostAITagSuite>(host, "AI Tag Suite", 3);
    HostDocumentRef doc = host.openDocument();
    HostArtHandle group = hs::layerGroupArt(host, hs::currentLayer(host));
    HostArtHandle path = hs::addPathData(host, group, "M0 0 L10 0");
    HostArtHandle other = hs::addPathData(host, group, "M0 0 L0 10");
};

TEST_F(HostTags, TheArtKeepsOneTagPerNameAndASecondReplacesIt) {
    ASSERT_NE(tags, nullptr);
    ASSERT_NE(path, nullptr);
    // No tag reads as nullopt, which is not the same as a tag whose value is empty, as "Other" has
    // below.
    EXPECT_EQ(hs::artTag(host, path, "BBAccumRotation"), std::nullopt);
    EXPECT_EQ(tags->setTag(path, "BBAccumRotation", "string", "0.00000000"), kHostNoErr);
    EXPECT_EQ(tags->setTag(path, "Other", "string", ""), kHostNoErr);
    EXPECT_EQ(hs::artTag(host, path, "BBAccumRotation"), (hs::ArtTag{"string", "0.00000000"}));
    EXPECT_EQ(tags->setTag(path, "BBAccumRotation", "number", "1.5"), kHostNoErr);
    EXPECT_EQ(hs::artTag(host, path, "BBAccumRotation"), (hs::ArtTag{"number", "1.5"}));
    EXPECT_EQ(hs::artTag(host, path, "Other"), (hs::ArtTag{"string", ""}));
    // A name set later that comes first among the names, and one that comes between them.
    EXPECT_EQ(tags->setTag(path, "A", "string", "first"), kHostNoErr);
    EXPECT_EQ(tags->setTag(path, "M", "string", "between"), kHostNoErr);
    // By now "A" is no longer the newest name, so the replacement must find it by name and leave
    // "M" and the two older tags as they were.
    EXPECT_EQ(tags->setTag(path, "A", "string", "again"), kHostNoErr);
    EXPECT_EQ(hs::artTag(host, path, "A"), (hs::ArtTag{"string", "again"}));
    EXPECT_EQ(hs::artTag(host, path, "M"), (hs::ArtTag{"string", "between"}));
    EXPECT_EQ(hs::artTag(host, path, "BBAccumRotation"), (hs::ArtTag{"number", "1.5"}));
    EXPECT_EQ(hs::artTag(host, path, "Other"), (hs::ArtTag{"string", ""}));
    EXPECT_EQ(hs::artTag(host, other, "BBAccumRotation"), std::nullopt) << "only the art named";
}

TEST_F(HostTags, DeadArtOrAMissingTextErrsAndChangesNothing) {
    const HostAIArtSuite* art = acquire<HostAIArtSuite>(host, "AI Art Suite", 16);
    // Made and disposed at once, so the handle's value was once good and the call must notice that
    // its art is gone.
    HostArtHandle dead = hs::addPathData(host, group, "M0 0 L1 1");
    ASSERT_EQ(art->disposeArt(dead), kHostNoErr);
    struct Case {
        const char* name;
        HostArtHandle art;
        const char *tag, *type, *value;
        HostErr expected;
    } cases[] = {
        {"dead art", dead, "T", "string", "v", kHostDeadHandleErr},
        {"no name", path, nullptr, "string", "v", kHostBadParameterErr},
        {"no type", path, "T", nullptr, "v", kHostBadParameterErr},
        {"no value", path, "T", "string", nullptr, kHostBadParameterErr},
    };
    // Each row has a single bad argument, so the error it expects can come from that argument
    // alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tags->setTag(c.art, c.tag, c.type, c.value), c.expected);
    }
    // The rows all use the name "T" or none, so one lookup on each piece of art shows that no
    // refused call left a tag.
    EXPECT_EQ(hs::artTag(host, path, "T"), std::nullopt);
    EXPECT_EQ(hs::artTag(host, dead, "T"), std::nullopt);
    // Closing comes last because the rows above need the path alive; afterwards the path's handle
    // is dead though nobody disposed of it.
    host.closeDocument(doc);
    EXPECT_EQ(tags->setTag(path, "T", "string", "v"), kHostDeadHandleErr) << "art of a closed document";
}

} // namespace
