/*
 * Drives loadPreferences and save against real files in a temporary folder and checks what is left
 * on disk, what goes to the debug output and what the document contains. Missing or blank files
 * and folders give a fresh document silently. A file that cannot be used is first copied to a
 * .corrupt name; if no copy can be kept, the document refuses to save over that file. Faults are
 * switched on through __setFileFault or an allocation countdown around the load, and are off again
 * before the results are checked.
 */
#include "ReplacedAllocator.h"
#include "TempFolder.h"
#include "vkcaipPersistentPoint.h"
#include "vkcaipPreferences.h"
#include "vkcjsonText.h"
#include "vkcplatFiles.h"
#include "vkcplatPersistentString.h"
#include "win32sim.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using vkc::plat::__FileFault;

namespace {

// Puts the break between lines, not after the last one, because a saved file ends at its closing
// brace: {"{", "}"} gives a brace, CR LF and a brace.
std::string joinCrLf(const std::vector<std::string>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        text += (i ? "\r\n" : "") + lines[i];
    }
    return text;
}

// What the first save of a fresh document writes. The count is already 1 because a save counts
// itself before it writes.
const std::string kFreshSaved =
    joinCrLf({"{", "\t\"Prefs\":", "\t{", "\t\t\"SaveCount\":1,", "\t\t\"__vn\":0,", "\t\t\"__vs\":\"\"", "\t}", "}"});

// Gives each test its own folder, with P as the preferences path inside it, and an empty debug
// output. The helpers write and read files as raw bytes, so that CR LF, NUL and UTF-8 are compared
// exactly as they stand on disk.
class Loader : public testing::Test {
protected:
    void SetUp() override {
        P = path("Preferences");
        win32sim::clearDebugOutput();
    }
    // An ASSERT that fails leaves the test at once, possibly with a fault still switched on, so
    // the fault is cleared here for the tests that follow.
    void TearDown() override { vkc::plat::__setFileFault(__FileFault::none); }

    std::string path(const std::string& name) const { return folder_.path(name); }

    // Replaces the whole file. The stream closes on return, so the bytes are on disk before the
    // loader opens the path.
    void put(const std::string& file, const std::string& bytes) const {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    // A file that cannot be opened reads as an empty string, so comparing with a non-empty text
    // also proves that the file exists.
    static std::string bytesOf(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder_.dir())) {
            names.push_back(e.path().filename().string());
        }
        // Directory order is unspecified; sorting lets tests compare with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // loadPreferences returns a raw pointer that the caller must delete.
    std::unique_ptr<vkc::aip::Preferences> load(const std::string& file) {
        return std::unique_ptr<vkc::aip::Preferences>(vkc::aip::loadPreferences(file));
    }

    // The keys of the document's "Prefs" object, in key order.
    static std::vector<std::string> keysOf(vkc::aip::Preferences& prefs) {
        std::vector<std::string> keys;
        // node() hands out a reference, which is released once the keys are copied. A null node or
        // one without members gives an empty list.
        vkc::json::Node* node = prefs.node();
        if (node && node->members()) {
            for (const auto& member : *node->members()) {
                keys.push_back(member.first);
            }
        }
        vkc::json::releaseNodeRef(node);
        return keys;
    }

    // Fresh means a count of zero and exactly the three fixed members, so anything carried over
    // from an unusable file would show.
    static void expectFresh(vkc::aip::Preferences& prefs) {
        EXPECT_EQ(prefs.saveCount(), 0);
        EXPECT_EQ(keysOf(prefs), (std::vector<std::string>{"SaveCount", "__vn", "__vs"}));
    }

    // Expected when the bytes were kept: the message names the loaded path and the copy that holds
    // them.
    std::string lineA(const std::string& copy) const {
        return "Unusable preferences file " + P + "; kept a copy as " + copy + " and started from defaults\n";
    }
    std::string lineB() const {
        return "Unusable preferences file " + P +
               "; could not keep a copy, so it will not be overwritten; started from defaults\n";
    }
    // Takes the path as save was given it, which may be a link or another spelling of the loaded
    // file.
    static std::string lineC(const std::string& file) {
        return "Preferences not saved: " + file + " holds an unusable file that could not be copied\n";
    }

    vkctest::TempFolder folder_;
    std::string P;
};

using Lines = std::vector<std::string>;

} // namespace

TEST_F(Loader, AMissingFileLoadsFreshAndItsFirstSaveIsTheFixedMembers) {
    auto prefs = load(P);
    expectFresh(*prefs);
    // Loading creates nothing on disk; the file first appears with the save.
    EXPECT_EQ(entries(), Lines{});
    ASSERT_TRUE(prefs->save(P));
    EXPECT_EQ(bytesOf(P), kFreshSaved);
    EXPECT_EQ(win32sim::debugOutput(), Lines{});
}

TEST_F(Loader, EmptyOrBlankFilesAndFoldersLoadFreshSilently) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {{"empty", ""}, {"blank", "  \r\n"}, {"every blank byte", " \t\r\n\v\f"}};
    // Blank files hold nothing worth keeping, so the rows expect no copy and let the save
    // overwrite them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        put(P, c.bytes);
        auto prefs = load(P);
        expectFresh(*prefs);
        EXPECT_EQ(entries(), Lines{"Preferences"});
        EXPECT_TRUE(prefs->save(P));
        EXPECT_EQ(bytesOf(P), kFreshSaved);
    }
    // The path must be free before a folder can take it.
    ASSERT_TRUE(fs::remove(P));

    ASSERT_TRUE(fs::create_directory(P));
    put(P + "/inside", "x");
    auto prefs = load(P);
    expectFresh(*prefs);
    // A folder under the preferences name cannot be replaced by a file: the save fails, the
    // content stays, and nothing is reported.
    EXPECT_FALSE(prefs->save(P));
    EXPECT_TRUE(fs::is_directory(P));
    EXPECT_EQ(bytesOf(P + "/inside"), "x");
    EXPECT_EQ(entries(), Lines{"Preferences"});
    EXPECT_EQ(win32sim::debugOutput(), Lines{});
}

TEST_F(Loader, AnUnusableFileIsKeptAsACopyBeforeStartingFresh) {
    // The first three texts are valid JSON but have no "Prefs" object, the fourth is cut off, and
    // the last is one NUL byte. Its length is given explicitly, because a plain literal would end
    // at the NUL and leave an empty file, which loads silently.
    const std::string texts[] = {"[]", "{}", "{\"Other\":1}", "{\"Prefs\":{\"mode\":2,", std::string("\0", 1)};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // Without this, the copy from the previous row would still hold other bytes and the new
        // one would go to .corrupt.2.
        fs::remove_all(P + ".corrupt");
        put(P, text);
        // A mode set by chmod does not depend on the umask, so the check below shows that the copy
        // takes over the permissions of the original.
        ASSERT_EQ(::chmod(P.c_str(), 0640), 0);
        win32sim::clearDebugOutput();

        auto prefs = load(P);
        expectFresh(*prefs);
        EXPECT_EQ(bytesOf(P + ".corrupt"), text);
        struct stat st {};
        ASSERT_EQ(::stat((P + ".corrupt").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0640u);
        EXPECT_EQ(win32sim::debugOutput(), Lines{lineA(P + ".corrupt")});

        EXPECT_TRUE(prefs->save(P));
        EXPECT_EQ(bytesOf(P), kFreshSaved);
        // The save replaces the unusable file but must leave its copy alone.
        EXPECT_EQ(bytesOf(P + ".corrupt"), text);
        EXPECT_EQ(entries(), (Lines{"Preferences", "Preferences.corrupt"}));
    }
}

TEST_F(Loader, ACopyOfTheSameBytesIsReusedAndAnotherTextTakesTheNextName) {
    // The rows build on each other, since the folder is not emptied between them. The second finds
    // its bytes already kept in .corrupt, the third differs and takes .corrupt.2, and the fourth
    // has to find its match there although .corrupt holds something else.
    const struct {
        std::string text;
        std::string copy;
    } steps[] = {
        {"{\"Prefs\":", ".corrupt"},
        {"{\"Prefs\":", ".corrupt"},
        {"{\"Prefs\":[", ".corrupt.2"},
        {"{\"Prefs\":[", ".corrupt.2"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.text + " kept as " + s.copy);
        put(P, s.text);
        win32sim::clearDebugOutput();
        auto prefs = load(P);
        // The message names the copy even when it was reused and nothing was written.
        EXPECT_EQ(win32sim::debugOutput(), Lines{lineA(P + s.copy)});
        EXPECT_EQ(bytesOf(P + s.copy), s.text);
    }
    EXPECT_EQ(entries(), (Lines{"Preferences", "Preferences.corrupt", "Preferences.corrupt.2"}));
}

// When its bytes cannot be kept, the unusable file must outlive every save aimed at it, by any of its names.
TEST_F(Loader, AFileThatCannotBeKeptIsNeverSavedOver) {
    const struct {
        const char* name;
        std::string text;
        __FileFault fault;
        int error; // what a refused save tells its caller
    } cases[] = {
        {"copy refused", "{\"Prefs\":", __FileFault::copyRefused, EACCES},
        {"copy broken off", "[1,2", __FileFault::copyBreaks, EIO},
        {"unreadable", "{\"Prefs\":{\"mode\":2}}", __FileFault::readRefused, EACCES},
        {"reading broken off", "{\"Prefs\":{\"mode\":2}}", __FileFault::readBreaks, EIO},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Links left by the previous row would make symlink and link fail on existing names.
        for (const auto& e : fs::directory_iterator(folder_.dir())) {
            fs::remove_all(e.path());
        }
        put(P, c.text);
        // Three further ways to reach the same file: a symbolic link, a hard link and, below, a
        // path with an extra dot. Comparing path texts would miss all of them, so the refusal has
        // to recognise the file itself.
        ASSERT_EQ(::symlink(P.c_str(), path("soft").c_str()), 0);
        ASSERT_EQ(::link(P.c_str(), path("hard").c_str()), 0);
        win32sim::clearDebugOutput();

        // The fault covers the load alone. The saves below meet a working file system, so their
        // refusal comes from what the document remembers.
        vkc::plat::__setFileFault(c.fault);
        auto prefs = load(P);
        vkc::plat::__setFileFault(__FileFault::none);
        expectFresh(*prefs);
        EXPECT_EQ(win32sim::debugOutput(), Lines{lineB()});

        win32sim::clearDebugOutput();
        for (const std::string& name : {P, path("soft"), path("hard"), path("./Preferences")}) {
            SCOPED_TRACE(name);
            // Cleared so that a value left by an earlier call cannot pass for the cause. The
            // expected code is that of the fault met while loading, for example EACCES when the
            // copy was refused.
            errno = 0;
            EXPECT_FALSE(prefs->save(name));
            EXPECT_EQ(errno, c.error) << std::strerror(errno);
            EXPECT_EQ(bytesOf(P), c.text);
        }
        EXPECT_EQ(win32sim::debugOutput(),
                  (Lines{lineC(P), lineC(path("soft")), lineC(path("hard")), lineC(path("./Preferences"))}));
        // A refused save does not raise the counter, which is why the save to another path below
        // still writes a count of 1.
        EXPECT_EQ(prefs->saveCount(), 0);
        EXPECT_EQ(entries(), (Lines{"Preferences", "hard", "soft"}));

        // The refusal is tied to the one file that could not be kept; other paths remain open to
        // the same document.
        EXPECT_TRUE(prefs->save(path("elsewhere")));
        EXPECT_EQ(bytesOf(path("elsewhere")), kFreshSaved);
        EXPECT_EQ(bytesOf(P), c.text);
    }
}

TEST_F(Loader, AFileReplacedAfterLoadingMayBeSaved) {
    put(P, "{\"Prefs\":");
    vkc::plat::__setFileFault(__FileFault::copyRefused);
    auto prefs = load(P);
    vkc::plat::__setFileFault(__FileFault::none);
    put(path("new"), "{}"); // made while the old file still exists, so it cannot take the old file's inode
    ASSERT_EQ(::rename(path("new").c_str(), P.c_str()), 0);
    // P now names a different file, so the refusal no longer applies, even though the path is the
    // one that was loaded. The new content is not examined before it is overwritten.
    EXPECT_TRUE(prefs->save(P));
    EXPECT_EQ(bytesOf(P), kFreshSaved);
}

TEST_F(Loader, UsableFilesKeepTheirTree) {
    const struct {
        std::string text;
        int64_t saveCount;
        std::string saved;
    } cases[] = {
        {"{\"Other\":1,\"Prefs\":{\"SaveCount\":2.6}}", 3,
         joinCrLf({"{", "\t\"Other\":1,", "\t\"Prefs\":", "\t{", "\t\t\"SaveCount\":4,", "\t\t\"__vn\":0,",
                   "\t\t\"__vs\":\"\"", "\t}", "}"})},
        // An editor's byte-order mark is no reason to start from defaults.
        {"\xEF\xBB\xBF{\"Prefs\":{\"SaveCount\":5,\"k\":\"v\"}}", 5,
         joinCrLf({"{", "\t\"Prefs\":", "\t{", "\t\t\"SaveCount\":6,", "\t\t\"__vn\":0,", "\t\t\"__vs\":\"\",",
                   "\t\t\"k\":\"v\"", "\t}", "}"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        put(P, c.text);
        win32sim::clearDebugOutput();
        auto prefs = load(P);
        EXPECT_EQ(prefs->saveCount(), c.saveCount);
        EXPECT_EQ(win32sim::debugOutput(), Lines{});
        // An empty notice means there is nothing to tell the user: the settings were taken from
        // the file.
        EXPECT_EQ(prefs->__resetNotice(), "");
        ASSERT_TRUE(prefs->save(P));
        EXPECT_EQ(bytesOf(P), c.saved);
        EXPECT_EQ(entries(), Lines{"Preferences"});
    }
}

// A file that reads but whose settings could never be changed or saved would lose every choice silently: it is
// kept aside as a broken one is, and the fresh document saves.
TEST_F(Loader, FilesWhoseSettingsCannotChangeAreKeptAsideAndStartFromDefaults) {
    const struct {
        const char* name;
        std::string text;
        // The middle part of the first debug line. The line about the copy follows it, so the
        // order of the two is checked as well.
        std::string reason;
    } cases[] = {
        {"a number", "{\"Prefs\":3}", "\"Prefs\" is not an object; its settings cannot be changed"},
        {"null", "{\"A\":\"x\",\"Prefs\":null}", "\"Prefs\" is not an object; its settings cannot be changed"},
        {"an array", "{\"Prefs\":[]}", "\"Prefs\" is not an object; its settings cannot be changed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // entries() returns a finished list, so files can be removed while it is walked. A
        // .corrupt file left from the previous row would hold other bytes and push this copy to
        // the next name.
        for (const auto& name : entries()) {
            fs::remove(path(name));
        }
        put(P, c.text);
        win32sim::clearDebugOutput();
        auto prefs = load(P);
        expectFresh(*prefs);
        EXPECT_EQ(win32sim::debugOutput(),
                  (Lines{"Preferences file " + P + ": " + c.reason + "\n", lineA(P + ".corrupt")}));
        EXPECT_EQ(bytesOf(P + ".corrupt"), c.text);
        ASSERT_TRUE(prefs->save(P));
        EXPECT_EQ(bytesOf(P), kFreshSaved);
    }
}

TEST_F(Loader, LineBreaksInsideStringsSurviveSavingAndLoading) {
    // Mixes a UTF-8 letter, LF, CR LF, a backslash right before a break and a CR at the very end.
    // The format has no escape for line breaks, so they stand in the file as they are, and any
    // conversion of line ends would change the value.
    const std::string value = "Zo\xC3\xAB\nC:\\Temp\\\r\nend\r";
    {
        auto prefs = load(P);
        // Handles are declared after the document and so are destroyed before it. The block ends
        // before the second load, which therefore relies on the file alone.
        std::unique_ptr<vkc::plat::PersistentString> s(prefs->getOrCreateString("name", value));
        std::unique_ptr<vkc::plat::PersistentString> key(prefs->getOrCreateString("line\r\nkey", "x"));
        ASSERT_TRUE(prefs->save(P));
    }
    auto back = load(P);
    std::unique_ptr<vkc::plat::PersistentString> s(back->getString("name"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->value(), value);
    std::unique_ptr<vkc::plat::PersistentString> key(back->getString("line\r\nkey"));
    EXPECT_NE(key, nullptr);
    EXPECT_EQ(win32sim::debugOutput(), Lines{});
}

TEST_F(Loader, MembersOfHostKindsComeBackAsTheirClassesAlsoThroughTheBase) {
    auto prefs = load(P);
    // A point is stored as an object with __x and __y, as the expected text below shows, and must
    // be told from a plain dictionary when it is read back.
    std::unique_ptr<vkc::aip::PersistentPoint> origin(prefs->getOrCreatePoint("origin", vkc::aip::Point(1.5, -2)));
    ASSERT_NE(origin, nullptr);
    std::unique_ptr<vkc::aip::PersistentArray> list(prefs->getOrCreateArray("list"));
    std::unique_ptr<vkc::plat::PersistentBool> flag(list->getOrCreateBool(0, true));
    ASSERT_TRUE(prefs->save(P));
    // Members come out in key order, so "list" precedes "origin" although it was created later.
    // The y value was given as a whole number and prints as -2.
    EXPECT_EQ(bytesOf(P),
              joinCrLf({"{", "\t\"Prefs\":", "\t{", "\t\t\"SaveCount\":1,", "\t\t\"__vn\":0,", "\t\t\"__vs\":\"\",",
                        "\t\t\"list\":", "\t\t[", "\t\t\ttrue", "\t\t],", "\t\t\"origin\":", "\t\t{",
                        "\t\t\t\"__x\":1.5,", "\t\t\t\"__y\":-2", "\t\t}", "\t}", "}"}));

    auto back = load(P);
    std::unique_ptr<vkc::aip::PersistentPoint> point(back->getPoint("origin"));
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->value().x, 1.5);
    EXPECT_EQ(point->value().y, -2);
    // A point is not also offered as a dictionary: asking for the wrong kind gives null.
    EXPECT_EQ(std::unique_ptr<vkc::aip::PersistentDictionary>(back->getDictionary("origin")), nullptr);

    // Held as the base, the document still makes and finds the host-side containers.
    vkc::plat::Preferences& base = *back;
    // The dynamic casts here check which class is really made: calls through the base must still
    // yield the derived containers, or code that holds the base would get plain ones.
    std::unique_ptr<vkc::plat::PersistentDictionary> made(base.getOrCreateDictionary("made"));
    EXPECT_NE(dynamic_cast<vkc::aip::PersistentDictionary*>(made.get()), nullptr);
    std::unique_ptr<vkc::plat::PersistentArray> found(base.getArray("list"));
    EXPECT_NE(dynamic_cast<vkc::aip::PersistentArray*>(found.get()), nullptr);
    std::unique_ptr<vkc::plat::PersistentData> any(base.get("origin"));
    EXPECT_NE(dynamic_cast<vkc::aip::PersistentPoint*>(any.get()), nullptr);

    // A get-or-create over another kind is refused and leaves the member.
    EXPECT_EQ(back->getOrCreatePoint("list", vkc::aip::Point(3, 4)), nullptr);
    std::unique_ptr<vkc::aip::PersistentArray> still(back->getArray("list"));
    EXPECT_NE(still, nullptr);
}

// The largest file a save may write loads and saves again; one byte more is not read at all, and the file stays as
// it was, refused to every save with the cause.
TEST_F(Loader, AFileLargerThanThePreferencesLimitIsNotReadNorSavedOver) {
    // Laid out just as the writer does it, with the fixed members present and the keys in order.
    // Saving therefore adds nothing, and the file keeps its size to the byte.
    const std::string member = "\r\n\t\t\"SaveCount\":0,\r\n\t\t\"__vn\":0,\r\n\t\t\"__vs\":\"\",\r\n\t\t\"s\":\"";
    const std::string head = "{\r\n\t\"Prefs\":\r\n\t{" + member;
    const std::string tail = "\"\r\n\t}\r\n}";
    // Fills the string so that the whole file comes to exactly the limit.
    const std::string largest =
        head + std::string(vkc::plat::kMaxPreferencesFileBytes - head.size() - tail.size(), 'x') + tail;
    ASSERT_EQ(largest.size(), vkc::plat::kMaxPreferencesFileBytes);
    put(P, largest);
    {
        auto prefs = load(P);
        EXPECT_EQ(keysOf(*prefs), (Lines{"SaveCount", "__vn", "__vs", "s"}));
        EXPECT_EQ(win32sim::debugOutput(), Lines{});
        ASSERT_TRUE(prefs->save(P)) << "the same size again: the counter keeps its one digit";
    }
    const std::string over =
        head + std::string(vkc::plat::kMaxPreferencesFileBytes - head.size() - tail.size() + 1, 'x') + tail;
    put(P, over);
    win32sim::clearDebugOutput();
    auto prefs = load(P);
    expectFresh(*prefs);
    // The oversized file is not read, so no copy is made either: the reason is followed by the
    // line saying that it will not be overwritten.
    EXPECT_EQ(win32sim::debugOutput(),
              (Lines{"Preferences file " + P +
                         ": it is larger than the 16 MiB a preferences file may hold, so it was not read\n",
                     lineB()}));
    // The notice carries the same reason as the debug line, here in brackets, and tells the user
    // what became of the old file.
    EXPECT_EQ(prefs->__resetNotice(), "The settings could not be read from the preferences file " + P +
                                          " (it is larger than the 16 MiB a preferences file may hold), so they were "
                                          "reset to their defaults. The old file is left as it was and will not be "
                                          "overwritten.");
    errno = 0;
    EXPECT_FALSE(prefs->save(P));
    // Size has its own error code, so a caller can tell this refusal from one caused by
    // permissions or a failing disk.
    EXPECT_EQ(errno, EFBIG);
    EXPECT_EQ(bytesOf(P), over);
}

// A file within the limit is used and saved again, though its pretty text would pass the limit: one limit, measured
// on the file's bytes. Many short strings or numbers deep in the tree each take their own indented line, and a tree
// nested 8000 deep takes some 32 MB of indents.
TEST_F(Loader, AFileWithinTheLimitIsUsedAndSavedThoughItsPrettyTextWouldPassIt) {
    // A value deep in the tree takes a line break and a TAB per level of its depth in the pretty form: 100,000 values
    // 200 deep make a pretty text past the limit from a file of a megabyte or less, so that the run stays cheap.
    constexpr size_t kValues = 100000, kDepth = 200;
    // Each value takes a line break of two characters and 200 TABs: 100,000 times 202 is
    // 20,200,000, above the 16 MiB limit of 16,777,216. Should the limit be raised, this stops the
    // build before the test loses its point.
    static_assert(kValues * (2 + kDepth) > vkc::plat::kMaxPreferencesFileBytes);
    // Builds a compact file with one innermost array holding all the values, so the depth costs
    // just 400 brackets while the pretty form pays for it on every value.
    const auto wide = [&](const std::string& value) {
        std::string text = "{\"Prefs\":{\"SaveCount\":1,\"a\":" + std::string(kDepth, '[');
        for (size_t i = 0; i < kValues; ++i)
            text += (i ? "," : "") + value;
        return text + std::string(kDepth, ']') + "}}";
    };
    const std::string strings = wide("\"abcdefghij\""), numbers = wide("0");
    const std::string deep =
        "{\"Prefs\":{\"SaveCount\":1,\"a\":" + std::string(8000, '[') + std::string(8000, ']') + "}}";
    const struct {
        const char* name;
        // A reference, so the table does not copy the large texts; they are declared before it and
        // outlive it.
        const std::string& text;
    } cases[] = {
        {"100,000 strings 200 deep", strings}, {"100,000 numbers 200 deep", numbers}, {"nested 8000 deep", deep}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_LE(c.text.size(), vkc::plat::kMaxPreferencesFileBytes);
        put(P, c.text);
        win32sim::clearDebugOutput();
        {
            auto prefs = load(P);
            EXPECT_EQ(win32sim::debugOutput(), Lines{});
            EXPECT_EQ(prefs->__resetNotice(), "");
            EXPECT_EQ(keysOf(*prefs), (Lines{"SaveCount", "__vn", "__vs", "a"}));
            errno = 0;
            EXPECT_TRUE(prefs->save(P)) << std::strerror(errno);
        }
        const std::string saved = bytesOf(P);
        EXPECT_LE(saved.size(), vkc::plat::kMaxPreferencesFileBytes);
        EXPECT_EQ(entries(), Lines{"Preferences"});
        auto again = load(P);
        EXPECT_EQ(win32sim::debugOutput(), Lines{});
        // One save has raised the count from 1 to 2, which shows that the saved file was really
        // read.
        EXPECT_EQ(again->saveCount(), 2);
        ASSERT_TRUE(again->save(P));
        // Going from 2 to 3 keeps the count at one digit, so an equal size means the same layout
        // was chosen.
        EXPECT_EQ(bytesOf(P).size(), saved.size()) << "saved the same way again";
    }
}

// Memory running out while the file is read sets the file aside, as any file that cannot be used is.
TEST_F(Loader, AFileThatCannotBeAffordedIsKeptAsideAndStartsFromDefaults) {
    if (!VKC_TEST_REPLACES_ALLOCATOR)
        GTEST_SKIP() << "the sanitizer's allocator cannot be made to fail";
    // 20,000 arrays with one number each, 40,000 nodes in all, so the countdown below runs out
    // well inside the parse.
    std::string text = "{\"Prefs\":{\"list\":[";
    for (int i = 0; i < 20000; ++i)
        text += "[1],";
    text += "0]}}";
    put(P, text);
    vkctest::tAllocationsBeforeFailure = 5000; // within the parse: the file alone takes some 40,000 nodes
    auto prefs = load(P);
    // Switched off before any check, because the comparisons and messages below allocate too.
    vkctest::tAllocationsBeforeFailure = -1;
    expectFresh(*prefs);
    // The reason comes first, then the line about the copy. Keeping the copy has to work although
    // the parse had just run out of memory.
    EXPECT_EQ(win32sim::debugOutput(),
              (Lines{"Preferences file " + P + ": reading it would take more memory than is available\n",
                     lineA(P + ".corrupt")}));
    EXPECT_EQ(bytesOf(P + ".corrupt"), text);
    EXPECT_EQ(prefs->__resetNotice(), "The settings could not be read from the preferences file " + P +
                                          " (reading it would take more memory than is available), so they were reset "
                                          "to their defaults. The old file is kept as " +
                                          P + ".corrupt.");
    ASSERT_TRUE(prefs->save(P));
    EXPECT_EQ(bytesOf(P), kFreshSaved);
}

// Brackets that never close make no more nodes than flat data of the same length: the reader's memory follows the
// file's size, however it nests.
TEST_F(Loader, UnclosedNestingCostsNoMoreThanFlatData) {
    if (!VKC_TEST_REPLACES_ALLOCATOR)
        GTEST_SKIP() << "allocations are counted by the test's own allocator";
    const size_t size = 200000;
    // Like the nested text, this one is never closed, so both parses fail and return null; the two
    // differ in shape alone. It grows to exactly 200,000 bytes holding 100,000 numbers.
    std::string flat = "[0";
    while (flat.size() < size)
        flat += ",0";
    const std::string nested(flat.size(), '[');
    // The texts are built beforehand and counting covers the parse alone, so string growth and the
    // checks do not add to the figure.
    const auto allocationsOf = [](const std::string& text) {
        vkctest::tAllocations = 0;
        vkctest::tCountAllocations = true;
        vkc::json::Node* tree = vkc::json::parseJSON(text);
        vkctest::tCountAllocations = false;
        EXPECT_EQ(tree, nullptr);
        vkc::json::releaseNodeRef(tree);
        return vkctest::tAllocations;
    };
    const long flatCost = allocationsOf(flat);
    // More than one allocation per number shows that the counter works and that the flat text
    // really built nodes; otherwise the comparison below would prove little.
    EXPECT_GT(flatCost, long{size / 2});
    // The nested text has 200,000 brackets, twice as many as the flat one has numbers. The margin
    // of 64 leaves room for small fixed costs.
    EXPECT_LE(allocationsOf(nested), flatCost + 64);
}

// A process killed while it keeps the copy leaves none under the copy's name; the next start keeps the copy whole.
TEST_F(Loader, ACopyAppearsWholeOrNotAtAll) {
    // Unclosed, so the loader has to keep a copy, and long enough that there is something to
    // interrupt.
    const std::string text = "{\"Prefs\":{\"mode\":" + std::string(100000, '2');
    put(P, text);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child's memory is separate, so its fault does not reach the parent. If the load returns,
    // the child leaves with status 0 and the parent's check for 1 fails. _exit skips destructors
    // and exit handlers, which belong to the parent's run of the tests.
    if (child == 0) {
        vkc::plat::__setFileFault(__FileFault::copyDies);
        delete vkc::aip::loadPreferences(P);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "the copy was being written when the process ended";
    // Nothing may stand under the final name yet: the loader would have to treat a partial copy
    // there as different bytes.
    EXPECT_FALSE(fs::exists(P + ".corrupt"));

    auto prefs = load(P);
    expectFresh(*prefs);
    EXPECT_EQ(bytesOf(P + ".corrupt"), text);
    // The second load also clears up after the first, so the folder holds the original and one
    // whole copy.
    EXPECT_EQ(entries(), (Lines{"Preferences", "Preferences.corrupt"})) << "what the killed process left is gone";
}
