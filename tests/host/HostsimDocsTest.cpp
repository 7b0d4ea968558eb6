// docs/hostsim.md against the program: its usage block is the usage hostsim prints, and its list of steps names every
// step of hostsim's table (the usage's STEP lines come from it) and no other.
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "../support/HostsimRun.h"

namespace {

std::string readDoc() {
    std::ifstream in(HOST_TEST_HOSTSIM_DOC, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The usage hostsim prints after the line that refuses its command line.
std::string programUsage() {
    const vkctest::Outcome run = vkctest::runHostsim("");
    const size_t start = run.output.find("usage: hostsim ");
    return start == std::string::npos ? std::string() : run.output.substr(start);
}

// The names of the steps in the usage's STEP lines ("  --open FILE   read ...").
std::set<std::string> stepsOfUsage(const std::string& usage) {
    std::set<std::string> names;
    const std::regex line(R"(\n {9}(--[a-z-]+))");
    for (auto it = std::sregex_iterator(usage.begin(), usage.end(), line); it != std::sregex_iterator(); ++it)
        names.insert((*it)[1]);
    return names;
}

// The names of the steps the document's "## Steps" section describes, one list item each ("- `--open FILE` ...").
std::set<std::string> stepsOfDoc(const std::string& doc) {
    std::set<std::string> names;
    const size_t start = doc.find("\n## Steps\n");
    if (start == std::string::npos)
        return names;
    const size_t end = doc.find("\n## ", start + 1);
    const std::string section = doc.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const std::regex item(R"(\n- `(--[a-z-]+))");
    for (auto it = std::sregex_iterator(section.begin(), section.end(), item); it != std::sregex_iterator(); ++it)
        names.insert((*it)[1]);
    return names;
}

TEST(HostsimDocs, TheUsageBlockIsTheProgramsUsage) {
    const std::string doc = readDoc();
    const std::string usage = programUsage();
    ASSERT_FALSE(usage.empty());
    EXPECT_NE(doc.find("```\n" + usage + "```\n"), std::string::npos) << "docs/hostsim.md's usage block is not\n"
                                                                      << usage;
}

TEST(HostsimDocs, EveryStepOfTheTableIsDescribedAndNoOther) {
    const std::set<std::string> table = stepsOfUsage(programUsage());
    const std::set<std::string> documented = stepsOfDoc(readDoc());
    ASSERT_FALSE(table.empty());
    for (const std::string& name : table)
        EXPECT_TRUE(documented.count(name)) << name << " is a step with no description in docs/hostsim.md";
    for (const std::string& name : documented)
        EXPECT_TRUE(table.count(name)) << name << " is described in docs/hostsim.md but is no step of hostsim";
}

} // namespace
