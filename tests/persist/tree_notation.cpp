/*
 * Turns a parsed JSON tree into flat text lines and compares such lines, so that a test can check
 * a parse result against a stored listing. describeTree walks the nodes and builds each line from
 * an escaped path and the text of describeValue. readTreeLines brings a stored listing into the
 * same form, and compareTrees pairs the two lists by index. Escaping keeps raw tabs and line
 * breaks out of keys and strings, and both the line splitting and the search for the double tag
 * rely on that.
 */
#include "tree_notation.h"

#include <charconv>
#include <cstdio>
#include <sstream>
#include <utility>

namespace vkc::test {

// The loop variable is unsigned so that UTF-8 bytes from 0x80 up pass through unchanged; as
// negative chars they would fall into the control-byte branch. With key set, a/b[0 becomes
// a\/b\[0, which cannot be mistaken for a path step or an element index.
std::string escapeForTree(const std::string& text, bool key) {
    std::string out;
    for (unsigned char c : text) {
        if (c == '\\' || (key && (c == '/' || c == '['))) {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

namespace {

std::string describeValue(const json::Node* n) {
    switch (n->type()) {
    case json::NullType:
        return "null";
    case json::BoolType:
        return n->boolValue() ? "bool\ttrue" : "bool\tfalse";
    case json::NumberType:
        if (n->__holdsDouble()) {
            char buf[64];
            // Without a format or precision, to_chars writes the shortest text that reads back as
            // the same double, so 0.5 gives "0.5". It adds no terminator, hence the explicit end.
            auto end = std::to_chars(buf, buf + sizeof buf, n->doubleValue()).ptr;
            return "double\t" + std::string(buf, end);
        }
        return "int\t" + std::to_string(n->integerValue());
    case json::StringType:
        return "string\t\"" + escapeForTree(n->valueAsString(), false) + "\"";
    case json::ArrayType:
        return "array";
    case json::ObjectType:
        return "object";
    default:
        return "kind " + std::to_string(n->type());
    }
}

} // namespace

std::vector<std::string> describeTree(const json::Node* root) {
    std::vector<std::string> lines;
    if (!root) {
        return lines;
    }
    // Explicit stack so deep trees can be described too.
    std::vector<std::pair<const json::Node*, std::string>> pending{{root, "$"}};
    while (!pending.empty()) {
        // The pair is copied out because pop_back destroys the stack entry.
        auto [n, path] = pending.back();
        pending.pop_back();
        lines.push_back(path + "\t" + describeValue(n));
        std::vector<std::pair<const json::Node*, std::string>> children;
        if (const auto* list = n->elements()) {
            for (size_t i = 0; i < list->size(); ++i) {
                children.emplace_back((*list)[i], path + "/[" + std::to_string(i) + "]");
            }
        }
        if (const auto* map = n->members()) {
            for (const auto& [k, child] : *map) {
                children.emplace_back(child, path + "/" + escapeForTree(k, true));
            }
        }
        // Pushed last to first so that the first child is popped next: for [7,8] the stack
        // receives $/[1] and then $/[0], and $/[0] is described first, before any sibling.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            pending.push_back(std::move(*it));
        }
    }
    return lines;
}

std::vector<std::string> readTreeLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Stripping the CR comes before the blank test, so an empty line in a CRLF file is skipped
        // too.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty() && line[0] != '#') {
            lines.push_back(line);
        }
    }
    return lines;
}

namespace {

bool sameLine(const std::string& expected, const std::string& actual) {
    if (expected == actual) {
        return true;
    }
    const std::string tag = "\tdouble\t";
    size_t e = expected.find(tag), a = actual.find(tag);
    // Both lines must be doubles at the same path; an int against a double is a difference even
    // when the numbers agree.
    if (e == std::string::npos || a == std::string::npos || expected.substr(0, e) != actual.substr(0, a)) {
        return false;
    }
    double x = 0, y = 0;
    const std::string xs = expected.substr(e + tag.size()), ys = actual.substr(a + tag.size());
    auto rx = std::from_chars(xs.data(), xs.data() + xs.size(), x);
    auto ry = std::from_chars(ys.data(), ys.data() + ys.size(), y);
    // Values compare exactly, without a tolerance: 1.50 matches 1.5, but 0.1 does not match
    // 0.10000001.
    return rx.ec == std::errc() && ry.ec == std::errc() && rx.ptr == xs.data() + xs.size() && x == y;
}

} // namespace

std::string compareTrees(const std::vector<std::string>& expected, const std::vector<std::string>& actual) {
    // Runs to the longer list, so a missing or extra node is reported against "(none)". The number
    // in the message counts the kept lines from 1, not the lines of the file they came from.
    for (size_t i = 0; i < expected.size() || i < actual.size(); ++i) {
        const std::string e = i < expected.size() ? expected[i] : "(none)";
        const std::string a = i < actual.size() ? actual[i] : "(none)";
        if (!sameLine(e, a)) {
            return "line " + std::to_string(i + 1) + ": expected [" + e + "] got [" + a + "]";
        }
    }
    return "";
}

} // namespace vkc::test
