#include "../env_guards.h"
#include "../support/TempFolder.h"
#include "tree_notation.h"
#include "vkcjsonText.h"
#include "vkcplatFiles.h"
#include "vkcplatPersistentDictionary.h"
#include "vkcplatPersistentNumber.h"
#include "vkcplatPreferences.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

using namespace vkc::plat;
namespace fs = std::filesystem;

namespace {

// As the loader builds it: over the "Prefs" node of a text, or of a fresh root when the text holds none.
std::unique_ptr<Preferences> document(const std::string& text) {
    return std::make_unique<Preferences>(Preferences::__prefsNodeFromText(text));
}

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> treeOfFile(const fs::path& path) {
    vkc::json::Node* root = vkc::json::parseJSON(slurp(path));
    auto lines = vkc::test::describeTree(root);
    vkc::json::releaseNodeRef(root);
    return lines;
}

std::vector<std::string> entries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class PreferencesFile : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return folder_.path(name); }

    vkctest::TempFolder folder_;
    const fs::path dir_ = folder_.dir();
};

using testenv::FileSizeLimit;

} // namespace

TEST_F(PreferencesFile, ThirdSaveOfFreshDocumentWritesTheExampleBytes) {
    auto prefs = document("");
    std::unique_ptr<PersistentNumber> mode(prefs->getOrCreateNumber("Orthix mode", 1));
    std::unique_ptr<PersistentBool> check(prefs->getOrCreateBool("autoVCheck", true));
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(prefs->save(path("prefs.json")));
    }
    EXPECT_EQ(slurp(path("prefs.json")), "{\r\n"
                                         "\t\"Prefs\":\r\n"
                                         "\t{\r\n"
                                         "\t\t\"Orthix mode\":1,\r\n"
                                         "\t\t\"SaveCount\":3,\r\n"
                                         "\t\t\"__vn\":0,\r\n"
                                         "\t\t\"__vs\":\"\",\r\n"
                                         "\t\t\"autoVCheck\":true\r\n"
                                         "\t}\r\n"
                                         "}");
    EXPECT_EQ(prefs->saveCount(), 3);
}

TEST_F(PreferencesFile, SavesKeepTheRestOfTheFileAndCountInIntegers) {
    struct Case {
        std::string text;
        int64_t countBefore;
        std::vector<std::string> file;
    };
    const Case cases[] = {
        {"{\"Other\":1,\"Prefs\":{}}",
         0,
         {"$\tobject", "$/Other\tint\t1", "$/Prefs\tobject", "$/Prefs/SaveCount\tint\t1", "$/Prefs/__vn\tint\t0",
          "$/Prefs/__vs\tstring\t\"\""}},
        {"{\"Prefs\":{\"SaveCount\":2.6}}",
         3,
         {"$\tobject", "$/Prefs\tobject", "$/Prefs/SaveCount\tint\t4", "$/Prefs/__vn\tint\t0",
          "$/Prefs/__vs\tstring\t\"\""}},
        {"{\"Prefs\":3}", 0, {"$\tobject", "$/Prefs\tint\t3"}},
        {"[1]",
         0,
         {"$\tobject", "$/Prefs\tobject", "$/Prefs/SaveCount\tint\t1", "$/Prefs/__vn\tint\t0",
          "$/Prefs/__vs\tstring\t\"\""}},
    };
    for (const Case& c : cases) {
        auto prefs = document(c.text);
        EXPECT_EQ(prefs->saveCount(), c.countBefore) << c.text;
        EXPECT_TRUE(prefs->save(path("p.json"))) << c.text;
        EXPECT_EQ(vkc::test::compareTrees(c.file, treeOfFile(path("p.json"))), "") << c.text;
    }
    auto numberPrefs = document("{\"Prefs\":3}");
    ASSERT_TRUE(numberPrefs->save(path("n.json")));
    EXPECT_EQ(slurp(path("n.json")), "{\r\n\t\"Prefs\":3\r\n}");
    EXPECT_EQ(numberPrefs->saveCount(), 0);
}

// A failed save leaves the file as it was; the counter stays raised, so the next save that succeeds counts it.
TEST_F(PreferencesFile, FailedSaveLeavesTheFileAndKeepsTheCounterRaised) {
    fs::create_directory(dir_ / "folder");
    std::ofstream(path("F.json"), std::ios::binary) << "{\"Prefs\":{}}";
    struct Case {
        std::string target;
        bool limitSize;
    };
    const Case cases[] = {
        {path("missing/prefs.json"), false},
        {path("folder"), false},
        {path("F.json"), true},
    };
    for (const Case& c : cases) {
        auto prefs = document("{\"Prefs\":{\"SaveCount\":2.5,\"x\":\"" + std::string(200, 'x') + "\"}}");
        bool saved;
        {
            std::unique_ptr<FileSizeLimit> limit(c.limitSize ? new FileSizeLimit(16) : nullptr);
            saved = prefs->save(c.target);
        }
        EXPECT_FALSE(saved) << c.target;
        EXPECT_EQ(prefs->saveCount(), 4) << c.target;
        EXPECT_EQ(entries(dir_), (std::vector<std::string>{"F.json", "folder"})) << c.target;
        EXPECT_TRUE(fs::is_empty(dir_ / "folder"));
        EXPECT_EQ(slurp(path("F.json")), "{\"Prefs\":{}}");
    }
    auto fresh = document("");
    EXPECT_FALSE(fresh->save(path("missing/prefs.json")));
    EXPECT_EQ(fresh->saveCount(), 1);
    ASSERT_TRUE(fresh->save(path("F.json")));
    EXPECT_NE(slurp(path("F.json")).find("\"SaveCount\":2,"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

// The file's folder lets no new file be made (a superuser's save runs as "nobody", whom the bits bind), although
// the file itself is writable: the save fails, the old file stays byte for byte and nothing is left beside it.
TEST_F(PreferencesFile, SaveIntoAFolderWhereNoTemporaryFileCanBeMadeFailsAndKeepsTheOldFile) {
    const std::string old = "{\r\n\t\"Prefs\":\r\n\t{\r\n\t\t\"SaveCount\":2,\r\n\t\t\"mode\":1\r\n\t}\r\n}";
    auto prefs = document(old);
    std::unique_ptr<PersistentNumber> mode(prefs->getNumber("mode"));
    ASSERT_TRUE(mode);
    mode->setIntValue(2);

    fs::create_directory(dir_ / "locked");
    std::ofstream(path("locked/prefs.json"), std::ios::binary) << old;
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(path("locked/prefs.json"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                                   fs::perms::group_write | fs::perms::others_read |
                                                   fs::perms::others_write);
    fs::permissions(path("locked"), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const int outcome = testenv::runUnprivileged([&] {
        const bool saved = prefs->save(path("locked/prefs.json"));
        return (saved ? 1 : 0) | (prefs->saveCount() != 3 ? 2 : 0);
    });
    EXPECT_EQ(outcome, 0) << "1: the save succeeded, 2: the counter did not go up once, -1: the save did not run";
    EXPECT_EQ(slurp(path("locked/prefs.json")), old);
    EXPECT_EQ(entries(dir_ / "locked"), std::vector<std::string>{"prefs.json"});
    fs::permissions(path("locked"), fs::perms::owner_all);

    // The check itself: where a file can be made, the same save by the same user succeeds.
    fs::create_directory(dir_ / "open");
    fs::permissions(path("open"), fs::perms::all);
    EXPECT_EQ(testenv::runUnprivileged([&] { return prefs->save(path("open/prefs.json")) ? 1 : 0; }), 1);
    EXPECT_NE(slurp(path("open/prefs.json")).find("\"mode\":2"), std::string::npos);
}

// Settings an administrator fixed: a file the user may not write that holds every setting already is left as it is
// and the save answers true, as nothing the user chose would change but the save count, at every save of the run;
// once a setting changes, the save fails and the file still stays as it was.
TEST_F(PreferencesFile, AFileThatMayNotBeWrittenAndHoldsEverySettingIsLeftAlone) {
    auto first = document("");
    std::unique_ptr<PersistentNumber> mode(first->getOrCreateNumber("mode", 2));
    ASSERT_TRUE(first->save(path("fixed.json")));
    const std::string fixed = slurp(path("fixed.json"));
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(path("fixed.json"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    auto again = document(fixed);
    // All in one unprivileged process: each save sees what the ones before it left in the document.
    const int64_t fileCount = again->saveCount();
    const int refused = testenv::runUnprivileged([&] {
        int failed = 0;
        for (int save = 0; save < 3; ++save)
            failed |= again->save(path("fixed.json")) ? 0 : 1 << save;
        // The count stays the file's: the next save of the run compares with the file as it is.
        failed |= again->saveCount() == fileCount ? 0 : 1 << 3;
        return failed;
    });
    EXPECT_EQ(refused, 0) << "bit n < 3: save n+1 was refused; bit 3: the count is not the file's";
    EXPECT_EQ(slurp(path("fixed.json")), fixed);

    std::unique_ptr<PersistentNumber> changed(again->getNumber("mode"));
    ASSERT_TRUE(changed);
    changed->setIntValue(3);
    EXPECT_EQ(testenv::runUnprivileged([&] { return again->save(path("fixed.json")) ? 1 : 0; }), 0);
    EXPECT_EQ(slurp(path("fixed.json")), fixed);
    EXPECT_EQ(entries(dir_), std::vector<std::string>{"fixed.json"});
    fs::permissions(path("fixed.json"), fs::perms::owner_read | fs::perms::owner_write);
}

// A file under the longest name the system allows is replaced, never written in place: a save that fails partway
// leaves every setting readable.
TEST_F(PreferencesFile, SaveUnderTheLongestNameThatFailsPartwayKeepsEverySetting) {
    const std::string name(NAME_MAX, 'p');
    auto first = document("");
    std::unique_ptr<PersistentNumber> mode(first->getOrCreateNumber("mode", 7));
    ASSERT_TRUE(first->save(path(name)));
    const std::string saved = slurp(path(name));

    auto second = document(saved);
    std::unique_ptr<PersistentString> more(second->getOrCreateString("more", std::string(400, 'm')));
    {
        FileSizeLimit limit(saved.size() + 8);
        EXPECT_FALSE(second->save(path(name)));
    }
    EXPECT_EQ(second->saveCount(), 2);
    EXPECT_EQ(slurp(path(name)), saved);
    EXPECT_EQ(entries(dir_), std::vector<std::string>{name});
    auto reloaded = document(vkc::plat::readTextFile(path(name)));
    std::unique_ptr<PersistentNumber> kept(reloaded->getNumber("mode"));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->intValue(), 7);
}

// The pretty text of a tree nested 100,000 deep would take some 15 GB: the save writes the compact text instead,
// which reads back as the same tree.
TEST_F(PreferencesFile, ATreeTooDeepForThePrettyLayoutIsSavedCompact) {
    const size_t depth = 100000;
    std::ofstream(path("p.json"), std::ios::binary) << "old";
    const std::string deep = std::string(depth, '[') + std::string(depth, ']');
    auto prefs = document("{\"Prefs\":{\"SaveCount\":4,\"deep\":" + deep + "}}");
    bool saved = false;
    EXPECT_NO_THROW(saved = prefs->save(path("p.json")));
    EXPECT_TRUE(saved);
    EXPECT_EQ(prefs->saveCount(), 5);
    EXPECT_NE(slurp(path("p.json")).find("\"deep\":" + deep), std::string::npos);
    EXPECT_EQ(entries(dir_), std::vector<std::string>{"p.json"});
}

// A file of exactly the bytes the loader reads, compact, saves back: its pretty text would pass the limit, the compact
// one (the count keeps its width) just holds.
TEST_F(PreferencesFile, AFileOfExactlyTheLimitSavesBackCompact) {
    const std::string head = "{\"Prefs\":{\"SaveCount\":10,\"__vn\":0,\"__vs\":\"\",\"big\":\"", tail = "\"}}";
    const std::string text = head + std::string(kMaxPreferencesFileBytes - head.size() - tail.size(), 'b') + tail;
    ASSERT_EQ(text.size(), kMaxPreferencesFileBytes);
    std::ofstream(path("p.json"), std::ios::binary) << text;
    auto prefs = document(vkc::plat::readTextFile(path("p.json")));
    EXPECT_TRUE(prefs->save(path("p.json")));
    EXPECT_EQ(prefs->saveCount(), 11);
    std::string expected = text;
    expected.replace(head.find("10"), 2, "11");
    EXPECT_TRUE(slurp(path("p.json")) == expected) << "the file is not the compact text, count raised";
}

// A save whose text would pass the limit the loader reads, laid out or not, writes nothing: the old file stays, and
// the caller hears why.
TEST_F(PreferencesFile, ASaveLargerThanTheLoaderReadsIsNotWritten) {
    std::ofstream(path("p.json"), std::ios::binary) << "old";
    auto prefs = document("");
    std::unique_ptr<PersistentString> big(
        prefs->getOrCreateString("big", std::string(vkc::plat::kMaxPreferencesFileBytes, 'b')));
    errno = 0;
    EXPECT_FALSE(prefs->save(path("p.json")));
    EXPECT_EQ(errno, EFBIG);
    EXPECT_EQ(slurp(path("p.json")), "old");
    EXPECT_EQ(entries(dir_), std::vector<std::string>{"p.json"});
}

TEST_F(PreferencesFile, DocumentMovedIntoAnotherDictionaryStillSavesItsOwnRoot) {
    for (bool documentFirst : {true, false}) {
        auto prefs = document("");
        auto other = std::make_unique<PersistentDictionary>(vkc::json::parseJSON("{\"Other\":1}"));
        ASSERT_TRUE(other->add(prefs.get()));
        ASSERT_TRUE(prefs->save(path("p.json")));
        EXPECT_EQ(vkc::test::compareTrees({"$\tobject", "$/Prefs\tobject", "$/Prefs/SaveCount\tint\t1",
                                           "$/Prefs/__vn\tint\t0", "$/Prefs/__vs\tstring\t\"\""},
                                          treeOfFile(path("p.json"))),
                  "");
        if (documentFirst) {
            prefs.reset();
        }
        other.reset();
        prefs.reset();
    }
}

TEST_F(PreferencesFile, DocumentTakenOutOfItsRootRefusesToSave) {
    auto prefs = document("");
    vkc::json::Node* root = prefs->__nodePtr()->parent();
    ASSERT_TRUE(root->removeMember(prefs->__nodePtr()));
    root->release();
    EXPECT_FALSE(prefs->save(path("p.json")));
    EXPECT_EQ(prefs->saveCount(), 0);
    EXPECT_FALSE(fs::exists(path("p.json")));
}

TEST(Preferences, RemoveTakesOnlyTheFiledMember) {
    auto prefs = document("{\"Prefs\":{\"n\":\"text\",\"k\":1}}");
    PersistentNumber loose(int64_t{5}, "n");
    EXPECT_FALSE(prefs->remove(&loose));
    EXPECT_FALSE(prefs->remove(nullptr));
    std::unique_ptr<PersistentString> n(prefs->getString("n"));
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->value(), "text");
    std::unique_ptr<PersistentData> k(prefs->get("k"));
    EXPECT_TRUE(prefs->remove(k.get()));
    EXPECT_EQ(prefs->get("k"), nullptr);
    EXPECT_EQ(vkc::json::writeJSON(prefs->__nodePtr(), false),
              "{\"SaveCount\":0,\"__vn\":0,\"__vs\":\"\",\"n\":\"text\"}");
}

TEST(Preferences, DocumentOverNonObjectFindsAndAddsNothing) {
    auto prefs = document("{\"Prefs\":[]}");
    PersistentNumber value(int64_t{1}, "a");
    EXPECT_FALSE(prefs->add(&value));
    EXPECT_EQ(prefs->get("SaveCount"), nullptr);
    EXPECT_EQ(prefs->versionNumber(), 0);
    EXPECT_EQ(prefs->saveCount(), 0);
    EXPECT_EQ(prefs->dataType(), PersistentData::VersionedDataType);
}
