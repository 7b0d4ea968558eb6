// The plug-in guide's code stays code that compiles: every C++ and CMake snippet of docs/plugins.md stands word for
// word (each line trimmed) in an example plug-in, its tests or a public header, which the build compiles.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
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
    take(root / "tests" / "ruler" / "recipes", false);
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

std::string textOf(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The quoted includes of a source file.
std::vector<std::string> includesOf(const fs::path& file) {
    std::vector<std::string> headers;
    std::ifstream source(file);
    const std::string include = "#include \"";
    for (std::string line; std::getline(source, line);)
        if (line.rfind(include, 0) == 0)
            headers.push_back(line.substr(include.size(), line.find('"', include.size()) - include.size()));
    return headers;
}

const fs::path kRecipes = fs::path("tests") / "ruler" / "recipes" / "GuideRecipes.cpp";

// The example plug-ins' sources and the guide's compiled recipes: what a plug-in written from the guide looks like.
std::vector<fs::path> pluginSources(const fs::path& root) {
    std::vector<fs::path> files = {root / kRecipes};
    for (const auto& entry : fs::recursive_directory_iterator(root / "examples"))
        if (entry.path().extension() == ".cpp")
            files.push_back(entry.path());
    return files;
}

// A plug-in written from the guide alone must learn from it which headers to include: every header that the example
// plug-ins and the guide's recipes include is named on the page, and every public header the text test includes.
TEST(PluginGuide, NamesEveryPublicHeaderItsPlugInsInclude) {
    const fs::path root = VKC_SOURCE_DIR;
    const std::string guide = textOf(root / "docs" / "plugins.md");
    struct Source {
        fs::path file;
        bool everyHeader; // else only the public ones (a test includes the host's too)
    };
    std::vector<Source> sources = {{root / "tests" / "ruler" / "TextGuideTest.cpp", false}};
    for (const fs::path& file : pluginSources(root))
        sources.push_back({file, true});
    size_t checked = 0;
    for (const Source& source : sources) {
        for (const std::string& header : includesOf(source.file)) {
            if (!source.everyHeader && header.rfind("vkccore", 0) != 0 && header.rfind("vkcATE", 0) != 0)
                continue;
            ++checked;
            EXPECT_NE(guide.find("`" + header + "`"), std::string::npos)
                << header << ", which " << source.file.filename().string()
                << " includes, is not named in docs/plugins.md";
        }
    }
    EXPECT_GT(checked, 0u) << "no header was found to check";
}

// Runs of blanks and line breaks as one space.
std::string collapsed(const std::string& text) {
    std::string out;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\r';
        if (!blank)
            out += c;
        else if (!out.empty() && out.back() != ' ')
            out += ' ';
    }
    return out;
}

// The page's text outside its code blocks, lines joined, without the section on in-process tests (its helpers are
// the simulated host's, which a plug-in does not include).
std::string proseOf(const std::string& guide) {
    std::istringstream in(guide);
    std::string prose;
    bool code = false, skipped = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("```", 0) == 0) {
            code = !code;
            continue;
        }
        if (line.rfind("## ", 0) == 0)
            skipped = line == "## Testing a plug-in in-process";
        if (!code && !skipped)
            prose += line + " ";
    }
    return collapsed(prose);
}

// A backticked piece of the text that is C++ a reader is told to write: a call (`Array().copy()`,
// `tool.point()`), or a name reached through a class, an object or a namespace of the framework
// (`Dispatcher::addNotifier`, `plugin->setName`). Messages, file names, CMake and the standard library's names are not.
bool isCode(const std::string& span) {
    static const std::regex call(R"(^(for \(|[A-Za-z_~][\w]*(<[^<>]*>)?((::|->|\.)[A-Za-z_~]\w*(<[^<>]*>)?)*[({]).*)");
    static const std::regex name(R"(^[A-Za-z_]\w*((::|->)[A-Za-z_]\w*)+$)");
    static const std::regex cmake(R"(^[a-z]+(_[a-z]+)+\(.*)");
    static const std::regex namespaceOnly(R"(^[a-z0-9]+(::[a-z0-9]+)+$)");
    for (const char* foreign : {"std::", "hostsim::", "win32sim::", "Host::"})
        if (span.rfind(foreign, 0) == 0)
            return false;
    if (std::regex_match(span, cmake) || std::regex_match(span, namespaceOnly))
        return false;
    return std::regex_match(span, call) || std::regex_match(span, name);
}

// Every call and name the page's text tells a reader to use compiles with the headers the page names: it stands, word
// for word, in an example plug-in or in the guide's recipes, whose includes the test above holds to the page.
TEST(PluginGuide, EveryCallItsTextNamesStandsInCodeCompiledWithTheNamedHeaders) {
    const fs::path root = VKC_SOURCE_DIR;
    // Named to explain, not to be called: the framework's own step where a point crosses to the host.
    const std::set<std::string> explained = {"ArtboardPoint::toHostRealPoint"};
    std::vector<std::string> sources;
    for (const fs::path& file : pluginSources(root))
        sources.push_back(collapsed(textOf(file)));
    const std::string prose = proseOf(textOf(root / "docs" / "plugins.md"));
    size_t checked = 0;
    for (size_t open = prose.find('`'); open != std::string::npos; open = prose.find('`', open + 1)) {
        const size_t close = prose.find('`', open + 1);
        if (close == std::string::npos)
            break;
        const std::string span = prose.substr(open + 1, close - open - 1);
        open = close;
        if (!isCode(span) || explained.count(span))
            continue;
        ++checked;
        bool found = false;
        for (const std::string& source : sources)
            found = found || source.find(span) != std::string::npos;
        EXPECT_TRUE(found) << "`" << span << "` of docs/plugins.md stands in no example plug-in nor in " << kRecipes;
    }
    EXPECT_GT(checked, 40u) << "the page's calls were not found";
}

} // namespace
