// Host text and memory: Unicode strings (UTF-8 and UTF-16 in and out, code points), blocks, file paths, and what
// happens on handles that are dead.
#include <filesystem>
#include <string>
#include <unistd.h>

#include "HostDocumentModel.h"
#include "HostSvg.h"
#include "HostTestSupport.h"

using hostsim::Host;
using hosttest::acquire;

namespace {

// Exercises the host's string, block and file path suites through tables acquired by name and
// version, checking both the answers and what stays alive afterwards. Each test runs on a fixture
// of its own, so the live counts start fresh. Strings the tests receive go into `made`; TearDown
// disposes those and then requires that no string, block or path is left. A test therefore has to
// register its strings there or dispose them itself, and has to release blocks and paths before it
// ends. Text usually enters through fromUtf8 and is compared through toUtf8 or units.
class HostText : public ::testing::Test {
protected:
    void SetUp() override {
        str = acquire<HostAIUnicodeStringSuite>(host, "AI Unicode String Suite", 7);
        blocks = acquire<HostSPBlocksSuite>(host, "SP Blocks Suite", 2);
        paths = acquire<HostAIFilePathSuite>(host, "AI File Path Suite", 3);
        // A fatal failure here skips the test body but not TearDown; `made` is still empty then,
        // so the null `str` is not called through.
        ASSERT_TRUE(str && blocks && paths);
    }
    void TearDown() override {
        for (HostUnicodeStringRef s : made)
            str->dispose(s);
        // Counted after the disposals above, so a remainder points to a handle the test neither
        // registered nor released.
        EXPECT_EQ(host.liveStrings(), 0u);
        EXPECT_EQ(host.liveBlocks(), 0u);
        EXPECT_EQ(host.livePaths(), 0u);
    }

    // The byte count is passed explicitly, so zeros inside the text survive. The fixture owns a
    // string returned here, and callers must not dispose it without also taking it out of `made`.
    // On an expected refusal the result is null and nothing is registered.
    HostUnicodeStringRef fromUtf8(const std::string& bytes, HostErr expect = kHostNoErr) {
        HostUnicodeStringRef s = nullptr;
        EXPECT_EQ(str->initialize(&s, bytes.data(), int32_t(bytes.size()), kHostUTF8Encoding), expect);
        if (s)
            made.push_back(s);
        return s;
    }
    std::string toUtf8(HostUnicodeStringRef s) {
        char* block = nullptr;
        int32_t count = -1;
        EXPECT_EQ(str->getAs(s, kHostUTF8Encoding, &block, &count), kHostNoErr);
        // The bytes are copied before the block goes back, because the caller of getAs has to free
        // it through the blocks suite. The placeholder text keeps a missing block from passing as
        // an empty string.
        std::string out = block ? std::string(block, size_t(count)) : std::string("<no block>");
        EXPECT_EQ(blocks->freeBlock(block), kHostNoErr);
        return out;
    }
    // The buffer belongs to the string and is not freed here; copying it lets the result outlive
    // later changes. The count is in UTF-16 units, not code points: U+1F600 alone gives 2 here but
    // a length of 1.
    std::u16string units(HostUnicodeStringRef s) {
        const char16_t* buffer = nullptr;
        int32_t n = str->getUTF16Buffer(s, &buffer);
        return buffer ? std::u16string(buffer, size_t(n)) : std::u16string();
    }

    Host host;
    // Must stay below `host`: members are initialised in the order they are declared, and this one
    // calls into it.
    HostPluginRef plugin = host.addInProcessPlugin("InProcess");
    const HostAIUnicodeStringSuite* str = nullptr;
    const HostSPBlocksSuite* blocks = nullptr;
    const HostAIFilePathSuite* paths = nullptr;
    std::vector<HostUnicodeStringRef> made;
};

const std::string kGrin = "\xF0\x9F\x98\x80"; // U+1F600, outside the BMP

} // namespace

TEST_F(HostText, RoundTripsUtf8AndUtf16) {
    // The three measures differ: "a", U+1F600, "b" is 6 bytes, 4 UTF-16 units and 3 code points.
    // The row with an inner zero gives its length of 10, since a string built from the bare
    // literal would stop after "nul".
    struct Case {
        std::string utf8;
        std::u16string utf16;
        int32_t codePoints;
    } const cases[] = {
        {"", u"", 0},
        {"Orthix", u"Orthix", 6},
        {"\xE5\x9B\x9B\xE8\xA7\x92", u"\u56DB\u89D2", 2}, // CJK
        {"a" + kGrin + "b",
         std::u16string(u"a\xD83D\xDE00"
                        u"b"),
         3}, // a surrogate pair
        {std::string("nul\0inside", 10), std::u16string(u"nul\0inside", 10), 10},
    };
    for (const Case& c : cases) {
        HostUnicodeStringRef s = fromUtf8(c.utf8);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(units(s), c.utf16);
        EXPECT_EQ(str->length(s), c.codePoints);
        EXPECT_EQ(toUtf8(s), c.utf8);

        HostUnicodeStringRef w = nullptr;
        ASSERT_EQ(str->initializeUTF16(&w, c.utf16.data(), int32_t(c.utf16.size())), kHostNoErr);
        made.push_back(w);
        EXPECT_EQ(toUtf8(w), c.utf8);
    }
    // Length -1 reads UTF-16 to the first zero.
    HostUnicodeStringRef cut = nullptr;
    ASSERT_EQ(str->initializeUTF16(&cut, u"ab\0cd", -1), kHostNoErr);
    made.push_back(cut);
    EXPECT_EQ(units(cut), u"ab");
}

TEST_F(HostText, RefusesInvalidUtf8AndUnknownEncodings) {
    const std::string invalid[] = {
        "\xC0\xAF",         // overlong '/'
        "\xE0\x80\xAF",     // overlong, three bytes
        "\xED\xA0\x80",     // an encoded surrogate
        "\xF4\x90\x80\x80", // above U+10FFFF
        "ab\xE5\x9B",       // cut short
        "\x80",             // a lone continuation byte
        "\xFF",
    };
    for (const std::string& bytes : invalid)
        EXPECT_EQ(fromUtf8(bytes, kHostBadEncodingErr), nullptr) << ::testing::PrintToString(bytes);

    HostUnicodeStringRef s = nullptr;
    // These bytes are good, so only the encoding number can cause the refusal. A null buffer with
    // a nonzero count is a parameter error instead.
    EXPECT_EQ(str->initialize(&s, "abc", 3, 7), kHostBadEncodingErr);
    EXPECT_EQ(str->initialize(&s, nullptr, 2, kHostUTF8Encoding), kHostBadParameterErr);
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(host.liveStrings(), 0u);
}

// Strict UTF-8 as the host reads it everywhere: a sequence counts only whole, in its shortest form, no surrogate and
// nothing past U+10FFFF. A host string refuses the text; a name the host takes from a file (a layer's id) reads each
// bad byte as U+FFFD and the next byte afresh.
TEST_F(HostText, Utf8CountsOnlyWholeShortestSequencesInRange) {
    const auto* layers = acquire<HostAILayerSuite>(host, "AI Layer Suite", 12);
    ASSERT_NE(layers, nullptr);
    const std::u16string bad = u"\uFFFD";
    // Builds the expected run of U+FFFD, one for each bad byte rather than one for each broken
    // sequence. For E5 9B before "b", E5 lacks its third byte and gives one, then 9B read afresh
    // is a lone continuation byte and gives another: two in all, and "b" is kept.
    auto times = [&](int n) {
        std::u16string s;
        for (int i = 0; i < n; ++i)
            s += bad;
        return s;
    };
    struct Case {
        const char* what;
        std::string bytes;
        std::u16string read; // what the host reads; a host string takes it only where no U+FFFD stands for bytes
        bool refused;
    } const cases[] = {
        {"overlong, two bytes", "\xC1\xBF", times(2), true},
        {"overlong, three bytes", "\xE0\x9F\xBF", times(3), true},
        {"overlong NUL, three bytes", "\xE0\x80\x80", times(3), true},
        {"overlong, four bytes", "\xF0\x8F\xBF\xBF", times(4), true},
        {"overlong slash, four bytes", "\xF0\x80\x80\xAF", times(4), true},
        {"the first surrogate", "\xED\xA0\x80", times(3), true},
        {"the last surrogate", "\xED\xBF\xBF", times(3), true},
        {"past U+10FFFF", "\xF4\x90\x80\x80", times(4), true},
        {"a lead byte past U+10FFFF", "\xF5\x80\x80\x80", times(4), true},
        {"cut short, two of three",
         "a\xE5\x9B"
         "b",
         u"a" + times(2) + u"b", true},
        {"cut short, three of four", "\xF0\x9F\x98", times(3), true},
        {"cut short at the end", "ab\xC3", u"ab" + bad, true},
        {"the shortest two bytes", "\xC2\x80", u"\u0080", false},
        {"the shortest three bytes", "\xE0\xA0\x80", u"\u0800", false},
        {"the shortest four bytes", "\xF0\x90\x80\x80", u"\U00010000", false},
        {"the last before the surrogates", "\xED\x9F\xBF", u"\uD7FF", false},
        {"the first after them", "\xEE\x80\x80", u"\uE000", false},
        {"U+10FFFF", "\xF4\x8F\xBF\xBF", u"\U0010FFFF", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same bytes go two ways: first into a host string, which takes or refuses them whole,
        // then into a layer id below, which has to open in every case.
        HostUnicodeStringRef s = fromUtf8(c.bytes, c.refused ? kHostBadEncodingErr : kHostNoErr);
        EXPECT_EQ(s == nullptr, c.refused);
        if (s) {
            EXPECT_EQ(units(s), c.read);
        }
        hostsim::SvgReport report;
        const std::string file =
            "<svg xmlns=\"http://www.w3.org/2000/svg\"><g id=\"L" + c.bytes + "\"><path d=\"M0 0 L1 1\"/></g></svg>";
        if (!hostsim::readSvg(host, file, &report)) {
            ADD_FAILURE() << report.error;
            // A file that does not open is recorded as a failure, and the remaining cases still
            // run.
            continue;
        }
        HostUnicodeStringRef title = nullptr;
        ASSERT_EQ(layers->getLayerTitle(hostsim::currentLayer(host), &title), kHostNoErr);
        // The title arrives as a string the caller has to dispose, so it is registered like the
        // others.
        made.push_back(title);
        EXPECT_EQ(units(title), u"L" + c.read);
    }
}

// A count that ends inside a sequence ends the text there: the byte after it, even a continuation byte that would
// complete the sequence, is not the text's and is never read.
TEST_F(HostText, ACountThatCutsASequenceEndsTheTextAtTheCut) {
    const struct {
        const char* what;
        std::string bytes; // the whole buffer; the count stops one byte short of its end
    } cases[] = {
        {"two bytes, one counted", "ab\xC3\xA9"},
        {"three bytes, two counted", "\xE2\x82\xAC"},
        {"four bytes, three counted", "x\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HostUnicodeStringRef s = nullptr;
        // Called directly because fromUtf8 would pass the full size. In the first case 3 of 4
        // bytes are counted, so the text ends on the lead byte C3 while A9, which would complete
        // it, lies just past the count.
        EXPECT_EQ(str->initialize(&s, c.bytes.data(), int32_t(c.bytes.size() - 1), kHostUTF8Encoding),
                  kHostBadEncodingErr);
        if (s)
            made.push_back(s);
        EXPECT_EQ(s, nullptr);
        // The control: the same buffer counted in full is accepted, so the refusal above comes
        // from the count alone.
        HostUnicodeStringRef whole = fromUtf8(c.bytes);
        EXPECT_NE(whole, nullptr) << "the whole buffer is good UTF-8";
    }
}

TEST_F(HostText, IndexesAndRepeatsCodePoints) {
    HostUnicodeStringRef s = fromUtf8("a" + kGrin + "\xE5\x9B\x9B");
    // Indexes count code points, not units: U+56DB is at index 2 although its unit offset is 3,
    // because U+1F600 before it takes two units.
    struct Index {
        int32_t index;
        HostErr err;
        uint32_t codePoint;
    } const indexes[] = {
        {0, kHostNoErr, 'a'},       {1, kHostNoErr, 0x1F600},    {2, kHostNoErr, 0x56DB},
        {3, kHostOutOfRangeErr, 0}, {-1, kHostOutOfRangeErr, 0},
    };
    for (const Index& c : indexes) {
        uint32_t cp = 0;
        EXPECT_EQ(str->getChar(s, c.index, &cp), c.err) << c.index;
        EXPECT_EQ(cp, c.codePoint) << c.index;
    }

    // A count of 0 succeeds with a live empty string, not a null handle. D800 and DFFF are the two
    // ends of the surrogate range, and 110000 is the first value past the last code point.
    struct Repeat {
        int32_t count;
        uint32_t codePoint;
        HostErr err;
        std::u16string text;
    } const repeats[] = {
        {2, 0x1F600, kHostNoErr, u"\xD83D\xDE00\xD83D\xDE00"},
        {3, 'z', kHostNoErr, u"zzz"},
        {0, 'z', kHostNoErr, u""},
        {1, 0xD800, kHostBadParameterErr, u""},
        {1, 0xDFFF, kHostBadParameterErr, u""},
        {1, 0x110000, kHostBadParameterErr, u""},
        {-1, 'z', kHostBadParameterErr, u""},
    };
    for (const Repeat& c : repeats) {
        HostUnicodeStringRef r = nullptr;
        EXPECT_EQ(str->initializeRepeated(&r, c.count, c.codePoint), c.err) << std::hex << c.codePoint;
        EXPECT_EQ(r != nullptr, c.err == kHostNoErr);
        if (r) {
            made.push_back(r);
            EXPECT_EQ(units(r), c.text);
            // Two of U+1F600 have length 2 although they fill four units.
            EXPECT_EQ(str->length(r), c.count);
        }
    }
}

TEST_F(HostText, AppendsCopiesAndChangesInPlace) {
    HostUnicodeStringRef a = fromUtf8("ab");
    HostUnicodeStringRef b = fromUtf8(kGrin);
    ASSERT_EQ(str->append(&a, b), kHostNoErr);
    EXPECT_EQ(toUtf8(a), "ab" + kGrin);

    HostUnicodeStringRef copy = nullptr; // a null target gets a new string of its own
    ASSERT_EQ(str->copy(&copy, a), kHostNoErr);
    made.push_back(copy);
    EXPECT_NE(copy, a);
    HostUnicodeStringRef before = a;
    // A target that is not null is rewritten instead of replaced, so the handle already held in
    // `made` stays the right one to dispose.
    ASSERT_EQ(str->initialize(&a, "x", 1, kHostPlatformEncoding), kHostNoErr);
    EXPECT_EQ(a, before) << "a live string is changed in place";
    EXPECT_EQ(toUtf8(copy), "ab" + kGrin) << "the copy is independent";
    // The three are `a`, `b` and `copy`; neither the append nor the second initialize left an
    // extra string behind.
    EXPECT_EQ(host.liveStrings(), 3u);
}

TEST_F(HostText, DeadHandlesAnswerErrorsAndAreNeverReused) {
    HostUnicodeStringRef s = fromUtf8("gone");
    // Only `s` was registered, and the test disposes it itself on the next line.
    made.clear();
    ASSERT_EQ(str->dispose(s), kHostNoErr);
    HostUnicodeStringRef fresh = fromUtf8("gone");
    EXPECT_NE(fresh, s);

    uint32_t cp = 0;
    char* block = nullptr;
    int32_t count = 0;
    // Starts non-null so that the null check below proves the call cleared it.
    const char16_t* buffer = u"sentinel";
    EXPECT_EQ(str->dispose(s), kHostDeadHandleErr);
    EXPECT_EQ(str->getChar(s, 0, &cp), kHostDeadHandleErr);
    EXPECT_EQ(str->getAs(s, kHostUTF8Encoding, &block, &count), kHostDeadHandleErr);
    EXPECT_EQ(block, nullptr);
    // Neither this call nor getUTF16Buffer returns an error code, so a dead handle shows only as
    // 0.
    EXPECT_EQ(str->length(s), 0);
    EXPECT_EQ(str->getUTF16Buffer(s, &buffer), 0);
    EXPECT_EQ(buffer, nullptr);
    // A dead handle is refused as target and as source alike. As a target it is not treated like
    // null, so initialize makes no new string for it.
    EXPECT_EQ(str->append(&s, fresh), kHostDeadHandleErr);
    EXPECT_EQ(str->copy(&fresh, s), kHostDeadHandleErr);
    EXPECT_EQ(str->initialize(&s, "x", 1, kHostUTF8Encoding), kHostDeadHandleErr);
    EXPECT_EQ(str->dispose(reinterpret_cast<HostUnicodeStringRef>(uintptr_t(12345))), kHostDeadHandleErr);
    EXPECT_EQ(host.liveStrings(), 1u);
}

TEST_F(HostText, TracksBlocks) {
    void* a = nullptr;
    void* b = nullptr;
    ASSERT_EQ(blocks->allocateBlock(16, &a), kHostNoErr);
    // A block of size 0 still counts as live and has to be freed like any other.
    ASSERT_EQ(blocks->allocateBlock(0, &b), kHostNoErr);
    EXPECT_EQ(host.liveBlocks(), 2u);
    EXPECT_EQ(blocks->freeBlock(a), kHostNoErr);
    EXPECT_EQ(blocks->freeBlock(a), kHostDeadHandleErr) << "a second free is refused, not a double free";
    int local = 0;
    // An address that did not come from allocateBlock gets the same error as a freed one, and the
    // count stays at 1 for `b`.
    EXPECT_EQ(blocks->freeBlock(&local), kHostDeadHandleErr);
    EXPECT_EQ(host.liveBlocks(), 1u);
    EXPECT_EQ(blocks->freeBlock(b), kHostNoErr);
}

TEST_F(HostText, FilePathsGiveOneAbsoluteTextInBothForms) {
    const std::string cwd = std::filesystem::current_path().string();
    // Expected texts are absolute and normalised: in "/srv/a/../c/./d/" the ".." removes "a", the
    // "." goes and so does the closing slash, leaving "/srv/c/d". Relative text is completed from
    // the working directory.
    struct Case {
        std::string text;
        std::string expected;
    } const cases[] = {
        {"/srv/a/b.svg", "/srv/a/b.svg"},
        {"/srv/a/../c/./d/", "/srv/c/d"},
        {"rel/x.txt", cwd + "/rel/x.txt"},
        {"/data/\xE5\x9B\x9B" + kGrin, "/data/\xE5\x9B\x9B" + kGrin},
    };
    for (const Case& c : cases) {
        HostFilePathRef fromText = nullptr;
        HostUnicodeStringRef text = fromUtf8(c.text);
        ASSERT_EQ(paths->setFromText(text, 1, &fromText), kHostNoErr) << c.text;
        HostPlatformFileSpec spec{};
        // std::string::copy writes no terminator; the zeroed spec supplies it, and copying at most
        // one byte less than the array keeps the last zero in place.
        c.text.copy(spec.path, sizeof(spec.path) - 1);
        HostFilePathRef fromSpec = nullptr;
        ASSERT_EQ(paths->setFromSpecification(&spec, &fromSpec), kHostNoErr) << c.text;

        for (HostFilePathRef p : {fromText, fromSpec}) {
            HostUnicodeStringRef first = nullptr, second = nullptr;
            ASSERT_EQ(paths->getFullPath(p, 0, &first), kHostNoErr);
            ASSERT_EQ(paths->getPath(p, 0, &second), kHostNoErr);
            made.push_back(first);
            made.push_back(second);
            EXPECT_EQ(toUtf8(first), c.expected);
            EXPECT_EQ(toUtf8(second), c.expected);
        }
        // `made` holds strings only, so paths are disposed here.
        EXPECT_EQ(paths->dispose(fromText), kHostNoErr);
        EXPECT_EQ(paths->dispose(fromSpec), kHostNoErr);
        EXPECT_EQ(paths->dispose(fromSpec), kHostDeadHandleErr);
    }
    HostFilePathRef p = nullptr;
    EXPECT_EQ(paths->setFromText(fromUtf8(""), 1, &p), kHostBadParameterErr);
    EXPECT_EQ(paths->dispose(nullptr), kHostNoErr) << "disposing no path is allowed";
    HostUnicodeStringRef out = nullptr;
    // Asking a null path for its text is a parameter error, although disposing null succeeds.
    EXPECT_EQ(paths->getPath(nullptr, 0, &out), kHostBadParameterErr);
    EXPECT_EQ(p, nullptr);
}

TEST_F(HostText, ThePluginsFileAndNameComeFromItsRecord) {
    auto* plugins = acquire<HostSPPluginsSuite>(host, "SP Plug-ins Suite", 5);
    ASSERT_NE(plugins, nullptr);
    host.setPluginPath(plugin, "/opt/plug-ins/InProcess.aip");
    HostPlatformFileSpec spec{};
    ASSERT_EQ(plugins->getPluginFileSpecification(plugin, &spec), kHostNoErr);
    EXPECT_STREQ(spec.path, "/opt/plug-ins/InProcess.aip");

    const char* name = nullptr;
    ASSERT_EQ(plugins->getPluginName(plugin, &name), kHostNoErr);
    EXPECT_STREQ(name, "InProcess");
    ASSERT_EQ(plugins->setPluginName(plugin, "Renamed"), kHostNoErr);
    // The caller's pointer does not follow the rename; the new name is seen only by asking again.
    EXPECT_STREQ(name, "InProcess") << "a name handed out earlier stays readable";
    ASSERT_EQ(plugins->getPluginName(plugin, &name), kHostNoErr);
    EXPECT_STREQ(name, "Renamed");
    EXPECT_EQ(plugins->getPluginName(reinterpret_cast<HostPluginRef>(uintptr_t(8)), &name), kHostDeadHandleErr);
}
