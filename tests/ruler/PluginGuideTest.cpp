// The plug-in guide's code stays code that compiles: every C++ and CMake snippet of docs/plugins.md stands word for
// word (each line trimmed) in an example plug-in, its tests or a public header, which the build compiles.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

std::string trimmed(const std::string& line) {
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

// The file's lines, trimmed, without the empty ones.
Lines linesOf(const fs::path& path) {
    std::ifstream in(path);
    Lines lines;
    for (std::string line; std::getline(in, line);)
        if (std::string t = trimmed(line); !t.empty())
            lines.push_back(t);
    return lines;
}

struct Snippet {
    std::string language;
    size_t line = 0; // in the guide, from 1
    Lines lines;
};

std::vector<Snippet> snippetsOf(const fs::path& guide) {
    std::ifstream in(guide);
    std::vector<Snippet> snippets;
    Snippet* open = nullptr;
    size_t number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.rfind("```", 0) == 0) {
            if (open) {
                open = nullptr;
            } else {
                snippets.push_back(Snippet{line.substr(3), number, {}});
                open = &snippets.back();
            }
        } else if (open) {
            if (std::string t = trimmed(line); !t.empty())
                open->lines.push_back(t);
        }
    }
    return snippets;
}

bool holds(const Lines& file, const Lines& snippet) {
    return std::search(file.begin(), file.end(), snippet.begin(), snippet.end()) != file.end();
}

TEST(PluginGuide, EveryCodeSnippetStandsInCodeTheBuildCompiles) {
    const fs::path root = VKC_SOURCE_DIR;
    std::vector<Lines> sources;
    auto take = [&](const fs::path& folder, bool deep) {
        auto add = [&](const fs::path& path) {
            const std::string ext = path.extension().string();
            if (ext == ".cpp" || ext == ".h" || path.filename() == "CMakeLists.txt")
                sources.push_back(linesOf(path));
        };
        if (deep) {
            for (const auto& entry : fs::recursive_directory_iterator(folder))
                add(entry.path());
        } else {
            for (const auto& entry : fs::directory_iterator(folder))
                add(entry.path());
        }
    };
    take(root / "examples", true);
    take(root / "tests" / "ruler", false);
    take(root / "Sources", true);
    const std::vector<Snippet> snippets = snippetsOf(root / "docs" / "plugins.md");
    size_t checked = 0;
    for (const Snippet& snippet : snippets) {
        if (snippet.language != "cpp" && snippet.language != "cmake")
            continue;
        ++checked;
        bool found = false;
        for (const Lines& source : sources)
            found = found || holds(source, snippet.lines);
        EXPECT_TRUE(found) << "the snippet at docs/plugins.md:" << snippet.line << " stands nowhere in the code";
    }
    EXPECT_GT(checked, 0u) << "the guide's snippets were not found";
}

// A plug-in written from the guide alone must learn from it which headers to include: every public header that the
// example plug-ins and the guide's text code include is named on the page.
TEST(PluginGuide, NamesEveryPublicHeaderItsPlugInsInclude) {
    const fs::path root = VKC_SOURCE_DIR;
    std::ifstream in(root / "docs" / "plugins.md");
    std::ostringstream guide;
    guide << in.rdbuf();
    std::vector<fs::path> files = {root / "tests" / "ruler" / "TextGuideTest.cpp"};
    for (const auto& entry : fs::recursive_directory_iterator(root / "examples"))
        if (entry.path().extension() == ".cpp")
            files.push_back(entry.path());
    size_t checked = 0;
    for (const fs::path& file : files) {
        std::ifstream source(file);
        for (std::string line; std::getline(source, line);) {
            const std::string include = "#include \"";
            if (line.rfind(include, 0) != 0)
                continue;
            const std::string header = line.substr(include.size(), line.find('"', include.size()) - include.size());
            if (header.rfind("vkccore", 0) != 0 && header.rfind("vkcATE", 0) != 0)
                continue;
            ++checked;
            EXPECT_NE(guide.str().find("`" + header + "`"), std::string::npos)
                << header << ", which " << file.filename().string() << " includes, is not named in docs/plugins.md";
        }
    }
    EXPECT_GT(checked, 0u) << "no header was found to check";
}

} // namespace
