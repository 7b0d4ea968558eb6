/*
 * Checks the JSON parser and writer against sample files in a directory the build names. Each
 * valid sample is parsed, described line by line and compared with the tree file next to it, then
 * written and parsed again; each malformed sample must parse to null. The helpers list and read
 * the files and turn texts into comparable tree lines.
 */
#include "tree_notation.h"
#include "vkcjsonText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace vkc::json;
namespace fs = std::filesystem;

namespace {

const fs::path corpus = VKC_PERSIST_CORPUS;

std::string slurp(const fs::path& path) {
    // Binary mode keeps line ends and other bytes as they are in the file, so the parser sees
    // exactly what is stored.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> treeOf(const std::string& text) {
    Node* root = parseJSON(text);
    auto lines = vkc::test::describeTree(root);
    releaseNodeRef(root);
    return lines;
}

std::vector<fs::path> jsonFiles(const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting keeps the order of failures the same from run to
    // run.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

// Each valid file gives the tree its .tree file spells out. The writer's pretty and compact texts of it give one
// tree, which writes back to the same text (numbers may change once: the writer prints every number as a double).
TEST(JsonCorpus, ValidFilesGiveTheirTrees) {
    auto files = jsonFiles(corpus / "valid");
    // An empty list would let the loop pass without testing anything.
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        fs::path treeFile = file;
        treeFile.replace_extension(".tree");
        ASSERT_TRUE(fs::exists(treeFile)) << "no expected tree";
        auto expected = vkc::test::readTreeLines(slurp(treeFile));
        Node* root = parseJSON(slurp(file));
        ASSERT_NE(root, nullptr);
        auto actual = vkc::test::describeTree(root);
        EXPECT_EQ(vkc::test::compareTrees(expected, actual), "");
        const std::string compact = writeJSON(root, false);
        EXPECT_EQ(vkc::test::compareTrees(treeOf(compact), treeOf(writeJSON(root, true))), "");
        Node* again = parseJSON(compact);
        EXPECT_EQ(writeJSON(again, false), compact);
        releaseNodeRef(again);
        root->release();
    }
}

TEST(JsonCorpus, MalformedFilesGiveNothing) {
    auto files = jsonFiles(corpus / "malformed");
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        Node* root = parseJSON(slurp(file));
        EXPECT_EQ(root, nullptr) << file.filename().string();
        // Non-null only if the check failed, and then the tree still has to be freed.
        releaseNodeRef(root);
    }
}
