// The host message, notifier and menu-group tables and the code conversions.
#include "PluginFixture.h"

#include "vkccoreBuiltinMenuGroup.h"
#include "vkccoreCodeConversions.h"
#include "vkccoreMessageType.h"
#include "vkccoreNotifierType.h"
#include "vkccore__PluginGlobals.h"
#include "vkcplatDigest.h"
#include "vkcplatStringUtils.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using vkc::core::BuiltinMenuGroup;
using vkc::core::MessageType;
using vkc::core::NotifierType;

using TablesTest = vkctest::PluginFixture;

// Every row read back through the public functions, codes -10 to 3200 ascending, one line per row.
struct Digest {
    std::string text;
    int rows = 0;
    std::vector<int32_t> codes;
    // The pointer tells a one-column table from a two-column one: with a null b no second tab is
    // written, while an empty b would still get its tab. add(10, "Action Manager", &s) with s "Do
    // Action" yields "10\tAction Manager\tDo Action\n". The SHA-1 values below are taken over
    // exactly this text, so a change of format changes all three.
    void add(int32_t code, const std::string& a, const std::string* b = nullptr) {
        text += vkc::plat::intToString(code) + "\t" + a + (b ? "\t" + *b : std::string()) + "\n";
        ++rows;
        codes.push_back(code);
    }
};

TEST_F(TablesTest, EachTableReadsBackWhole) {
    Digest messages, notifiers, groups;
    std::set<std::pair<std::string, std::string>> pairs;
    std::set<std::string> notifierNames, groupNames;
    // Steps by one although most codes are multiples of ten, so that a stray row at an odd code is
    // found too; 1493 is such a row. Ascending order matters for both the digest text and the code
    // lists.
    for (int32_t code = -10; code <= 3200; ++code) {
        // Declared inside the loop because the lookup appends to its strings; kept outside, they
        // would carry the text of earlier rows into the next one.
        std::string caller, selector;
        if (vkc::core::callerSelectorForMessageType(MessageType(code), caller, selector)) {
            messages.add(code, caller, &selector);
            EXPECT_TRUE(pairs.insert({caller, selector}).second) << caller << "/" << selector;
            // Starts at 0, which is no code of the message table, so a lookup that answers true
            // without writing its result fails the comparison.
            MessageType back = MessageType(0);
            EXPECT_TRUE(vkc::core::messageTypeForCallerSelector(caller, selector, back));
            EXPECT_EQ(back, code);
        }
        std::string name = vkc::core::notifierNameForType(NotifierType(code));
        if (!name.empty()) {
            notifiers.add(code, name);
            EXPECT_TRUE(notifierNames.insert(name).second) << name;
            EXPECT_EQ(vkc::core::notifierTypeForName(name), code) << name;
        }
        std::string group = vkc::core::builtinMenuGroupName(BuiltinMenuGroup(code));
        if (!group.empty()) {
            groups.add(code, group);
            EXPECT_TRUE(groupNames.insert(group).second) << group;
        }
    }
    EXPECT_EQ(messages.rows, 96);
    EXPECT_EQ(notifiers.rows, 317);
    EXPECT_EQ(groups.rows, 94);
    // The counts and code lists catch missing or extra rows, while the digests catch a changed
    // letter. A new row therefore needs its count, its code list and its digest changed together.
    EXPECT_EQ(vkc::plat::sha1Hex(messages.text), "853025fd4afb573277e3ad92d5cbe9ba8e1e5465");
    EXPECT_EQ(vkc::plat::sha1Hex(notifiers.text), "90c3bd8e6d254d3d82ddecd83c6d8b4ed6d4d99b");
    EXPECT_EQ(vkc::plat::sha1Hex(groups.text), "ee7dc645d8c973fe0046996ca5cd26d1fe74cab2");

    std::vector<int32_t> expected;
    for (int32_t c = 10; c <= 960; c += 10)
        expected.push_back(c);
    EXPECT_EQ(messages.codes, expected);
    expected.clear();
    // 10 to 3180 in tens gives 318 codes; the five gaps leave 313, and the four codes inserted
    // after 1490 bring the total to the 317 rows counted above.
    for (int32_t c = 10; c <= 3180; c += 10) {
        if (c != 330 && c != 420 && c != 970 && c != 980 && c != 990)
            expected.push_back(c);
        // Runs after 1490 itself has been pushed, which keeps the list ascending: 1490, 1493,
        // 1494, 1497, 1498, 1500.
        if (c == 1490)
            expected.insert(expected.end(), {1493, 1494, 1497, 1498});
    }
    EXPECT_EQ(notifiers.codes, expected);
    expected.clear();
    for (int32_t c = 10; c <= 960; c += 10)
        if (c != 280 && c != 880)
            expected.push_back(c);
    EXPECT_EQ(groups.codes, expected);
}

TEST_F(TablesTest, MessagePairsMatchByteForByte) {
    struct Case {
        const char* caller;
        const char* selector;
        bool found;
        int32_t code;
    };
    // Neither half of a pair is enough: "AI Go" is 270 under "AI Menu" but 540 under "AI Timer".
    // The spelling "Upadate" is the one the table holds, and the regular spelling is not found.
    // Other letter case or a trailing blank also misses.
    const Case cases[] = {
        {"Action Manager", "Do Action", true, 10},
        {"AI Menu", "AI Go", true, 270},
        {"AI Timer", "AI Go", true, 540},
        {"AI Plugin Group", "AI Update", true, 400},
        {"AI Menu", "AI Update", true, 280},
        {"AI Preference", "Preference Dialog Upadate", true, 530},
        {"ai menu", "AI Go", false, 77},
        {"AI Menu", "AI Go ", false, 77},
        {"AI Preference", "Preference Dialog Update", false, 77},
        {"SP Interface", "Startup", false, 77},
        {"", "", false, 77},
    };
    for (const Case& c : cases) {
        // 77 is no code of the table and is set anew for each case, so a miss must leave the
        // caller's variable untouched and a hit must overwrite it.
        MessageType type = MessageType(77);
        EXPECT_EQ(vkc::core::messageTypeForCallerSelector(c.caller, c.selector, type), c.found)
            << c.caller << "/" << c.selector;
        EXPECT_EQ(type, c.code) << c.caller << "/" << c.selector;
    }
}

TEST_F(TablesTest, BackwardLookupAppendsOrLeavesStringsAlone) {
    // Two codes below the first row at 10 and two above the last at 960; on each miss neither
    // string may be touched.
    for (int32_t code : {-10, 0, 965, 970}) {
        std::string caller = "x", selector = "y";
        EXPECT_FALSE(vkc::core::callerSelectorForMessageType(MessageType(code), caller, selector)) << code;
        EXPECT_EQ(caller, "x");
        EXPECT_EQ(selector, "y");
    }
    // Non-empty strings show that a hit adds to what is there: "a" becomes "aSP Properties". A
    // caller that reuses its strings has to clear them first.
    std::string caller = "a", selector = "b";
    EXPECT_TRUE(vkc::core::callerSelectorForMessageType(MessageType(960), caller, selector));
    EXPECT_EQ(caller, "aSP Properties");
    EXPECT_EQ(selector, "bRelease");
}

TEST_F(TablesTest, NotifierNamesAndTypes) {
    struct Case {
        const char* name;
        int32_t type;
    };
    // Type 0 stands for a name that is not in the table. The names follow no common pattern: "AI
    // Slicing Changed" is 930, yet the same words with " Notifier" added are unknown, so a name
    // cannot be built by rule.
    const Case known[] = {
        {"AI Art Selection Changed Notifier", 10},
        {"AI Current Layer Notifier", 140},
        {"AI Document Changed Notifier", 190},
        {"AI Slicing Changed", 930},
        {"AI CSXS PlugPlug Setup Complete", 830},
        {"AI Command Notifier: Before Paste in Place", 1493},
        {"AI Command Notifier: After Rasterize 8 menu item", 3180},
        {"AI Application Started Notifier", 0},
        {"AI Application Shutdown Notifier", 0},
        {"AI Slicing Changed Notifier", 0},
        {"ai document changed notifier", 0},
    };
    for (const Case& c : known) {
        EXPECT_EQ(vkc::core::notifierTypeForName(c.name), c.type) << c.name;
        // Type 0 has no name of its own, so the way back is checked for known names only.
        if (c.type) {
            EXPECT_EQ(vkc::core::notifierNameForType(NotifierType(c.type)), c.name);
        }
    }
    // Covers codes between rows (184 to 187 and 1495), three of the skipped tens, the code after
    // the last row, zero and a negative one.
    for (int32_t type : {184, 185, 186, 187, 330, 420, 990, 1495, 3190, 0, -5})
        EXPECT_EQ(vkc::core::notifierNameForType(NotifierType(type)), "") << type;

    // Unlike the public lookup, which answers an empty string for 184, this one builds a
    // placeholder from the number and keeps a minus sign. A known code such as 450 still gives its
    // table name.
    EXPECT_EQ(vkc::core::__hostNotifierTypeName(NotifierType(184)), "__VKC_CORE_CUSTOM_NOTIFIER_184");
    EXPECT_EQ(vkc::core::__hostNotifierTypeName(NotifierType(-5)), "__VKC_CORE_CUSTOM_NOTIFIER_-5");
    EXPECT_EQ(vkc::core::__hostNotifierTypeName(NotifierType(450)), "AI Font List Changed Notifier");
}

TEST_F(TablesTest, BuiltinMenuGroupNames) {
    EXPECT_EQ(vkc::core::builtinMenuGroupName(BuiltinMenuGroup(10)), "About");
    EXPECT_EQ(vkc::core::builtinMenuGroupName(BuiltinMenuGroup(450)), "Objects Paths Popup");
    EXPECT_EQ(vkc::core::builtinMenuGroupName(BuiltinMenuGroup(790)), "Tool Palettes");
    EXPECT_EQ(vkc::core::builtinMenuGroupName(BuiltinMenuGroup(960)), "WorkspacesPresetsMenuGroup");
    // 280 and 880 are the two gaps inside the table; the others lie outside its range of 10 to
    // 960.
    for (int32_t code : {280, 880, 0, 970, -10})
        EXPECT_EQ(vkc::core::builtinMenuGroupName(BuiltinMenuGroup(code)), "") << code;
}

TEST_F(TablesTest, NameMapsFillOnFirstLookupOnly) {
    auto* globals = coreGlobals();
    // Holds only while no earlier lookup by name has run on these globals, so these checks must
    // stay ahead of the calls below.
    EXPECT_FALSE(globals->messageTableFilled);
    EXPECT_FALSE(globals->notifierTableFilled);
    MessageType type{};
    // A lookup that finds nothing fills the map as well, so made-up names are enough here. The
    // sizes then equal the row counts of the full scan, meaning no two rows fell on one key.
    vkc::core::messageTypeForCallerSelector("nobody", "nothing", type);
    vkc::core::notifierTypeForName("nothing");
    EXPECT_TRUE(globals->messageTableFilled);
    EXPECT_EQ(globals->messageTable.size(), 96u);
    EXPECT_TRUE(globals->notifierTableFilled);
    EXPECT_EQ(globals->notifierTable.size(), 317u);
}

// Without the plug-in object the lookups by string answer nothing; the switches need no state.
TEST(TablesWithoutPlugin, StringLookupsNeedTheCoreGlobals) {
    MessageType type = MessageType(5);
    // This pair is code 270 when the plug-in exists, so the false comes from the absent globals
    // and not from an unknown pair.
    EXPECT_FALSE(vkc::core::messageTypeForCallerSelector("AI Menu", "AI Go", type));
    EXPECT_EQ(type, 5);
    EXPECT_EQ(vkc::core::notifierTypeForName("AI Document Changed Notifier"), 0);
    EXPECT_EQ(vkc::core::notifierNameForType(NotifierType(190)), "AI Document Changed Notifier");
    std::string caller, selector;
    EXPECT_TRUE(vkc::core::callerSelectorForMessageType(MessageType(270), caller, selector));
    EXPECT_EQ(caller + "/" + selector, "AI Menu/AI Go");
}

TEST(CodeConversions, TextFeaturesSurviveTheRoundTripAndFallBack) {
    using Fn = int32_t (*)(int32_t);
    struct Family {
        Fn from;
        Fn to;
        std::vector<int32_t> hostValues;
        int32_t fromFallback;
        std::vector<int32_t> codesToZero; // unknown public codes, and the code of host value 0
    };
    const Family families[] = {
        {vkc::core::lineCapJoinFromHost, vkc::core::lineCapJoinToHost, {0, 1, 2}, 100, {5, 130}},
        {vkc::core::figureStyleOrPositionFromHost,
         vkc::core::figureStyleOrPositionToHost,
         {0, 1, 2, 3, 4},
         0,
         {10, 60, 0}},
        {vkc::core::textLinePositionFromHost, vkc::core::textLinePositionToHost, {0, 1, 2}, 0, {40, 0}},
        {vkc::core::fontCapsFromHost, vkc::core::fontCapsToHost, {0, 1, 2, 3}, 0, {10, 50}},
        {vkc::core::composerOrLeadingFromHost, vkc::core::composerOrLeadingToHost, {0, 1}, 0, {10, 30}},
        {vkc::core::paraJustificationFromHost,
         vkc::core::paraJustificationToHost,
         {1, 2, 3, 4, 5, 6},
         100,
         {100, 130, 0}},
    };
    for (const Family& f : families) {
        for (int32_t v : f.hostValues)
            EXPECT_EQ(f.to(f.from(v)), v) << v;
        // None of these three numbers is in any host value list above, so each family has to
        // answer with its fallback: 100 for line caps and joins and for justification, 0 for the
        // others.
        for (int32_t v : {-1, 7, 1000})
            EXPECT_EQ(f.from(v), f.fromFallback) << v;
        for (int32_t c : f.codesToZero)
            EXPECT_EQ(f.to(c), 0) << c;
    }
    // The round trip only shows that both directions agree, and two tables altered in the same way
    // would still pass. These checks tie single host values to their public codes.
    EXPECT_EQ(vkc::core::lineCapJoinFromHost(5), 100);
    EXPECT_EQ(vkc::core::paraJustificationFromHost(0), 100);
    EXPECT_EQ(vkc::core::paraJustificationFromHost(3), 200);
    EXPECT_EQ(vkc::core::figureStyleOrPositionFromHost(4), 50);
}

TEST(CodeConversions, HitRequestsKeepTheKnownFlags) {
    // Most requests are masked with 0x1001F: 0x10023 loses 0x20 and becomes 0x10003, and -2
    // becomes 0x1001E. The values -1 and -65537 pass whole, although the mask would make them
    // 0x1001F and 0x1F; their neighbours -2 and -65538 are masked like the rest.
    const std::pair<int32_t, int32_t> cases[] = {
        {7, 7},
        {9, 9},
        {-1, -1},
        {-65537, -65537},
        {0x20, 0},
        {0x10023, 0x10003},
        {0x10021, 0x10001},
        {0x3FFFF, 0x1001F},
        {-2, 0x1001E},
        {-65538, 0x1E},
    };
    for (auto [in, out] : cases) {
        EXPECT_EQ(vkc::core::hitRequestToHost(in), out) << in;
        EXPECT_EQ(vkc::core::hitRequestFromHost(in), out) << in;
    }
}

} // namespace
