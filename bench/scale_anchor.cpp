// The program a user who wants speed would write instead of hostsim for scripts/bench-scale's drawings: it reads the
// SVG with pugixml, squares every path by the squaring command's mode 0, gives each path the rotation record the
// plug-in leaves (as hostsim writes a dictionary entry), and writes the file. What hostsim costs is read against it.
//
//   scale_anchor IN OUT            squares IN into OUT
//   scale_anchor --same A B        exit 0 when A and B hold the same paths (their data) with the same records, in
//                                  the same order; else says where they part and exits 1
//
// Path data is taken in the straight form the drawings use (absolute M, L and Z); anything else stops the program.
#include <pugixml.hpp>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "SquareWalk.h"

namespace {

struct Point {
    float h = 0; // x
    float v = 0; // -y: the host's vertical runs up
};

struct Subpath {
    std::vector<Point> anchors;
    bool closed = false;
};

// What the plug-in records on a path it squared in mode 0, and how hostsim writes a dictionary entry of a string.
constexpr char kRecordKey[] = "BBAccumRotation";
constexpr char kRecordValue[] = "0.00000000";
constexpr char kStringEntryType[] = "26";
constexpr char kPrefix[] = "hostsim";
constexpr char kNamespace[] = "urn:hostsim";

bool isSpace(char c) {
    return c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r';
}

// The subpaths of straight data; false for any other form.
bool readData(std::string_view d, std::vector<Subpath>* out) {
    size_t i = 0;
    auto skip = [&] {
        while (i < d.size() && isSpace(d[i]))
            ++i;
    };
    auto number = [&](float* value) {
        skip();
        const char* begin = d.data() + i;
        double parsed = 0;
        auto [end, ec] = std::from_chars(begin, d.data() + d.size(), parsed);
        if (ec != std::errc() || end == begin)
            return false;
        *value = float(parsed);
        i += size_t(end - begin);
        return true;
    };
    for (skip(); i < d.size(); skip()) {
        const char command = d[i++];
        if (command == 'Z') {
            if (out->empty() || out->back().closed)
                return false;
            out->back().closed = true;
            continue;
        }
        if (command != 'M' && command != 'L')
            return false;
        if (command == 'M')
            out->emplace_back();
        else if (out->empty() || out->back().closed)
            return false;
        float x = 0, y = 0;
        if (!number(&x) || !number(&y))
            return false;
        out->back().anchors.push_back({x, -y});
    }
    return !out->empty();
}

void appendNumber(std::string& out, float value) {
    if (value == 0) { // -0 too
        out += '0';
        return;
    }
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof(buf), value);
    out.append(buf, end);
}

std::string writeData(const std::vector<Subpath>& subpaths) {
    std::string d;
    for (const Subpath& s : subpaths) {
        for (size_t k = 0; k < s.anchors.size(); ++k) {
            if (!d.empty())
                d += ' ';
            d += k == 0 ? 'M' : 'L';
            appendNumber(d, s.anchors[k].h);
            d += ' ';
            appendNumber(d, -s.anchors[k].v);
        }
        if (s.closed)
            d += " Z";
    }
    return d;
}

// The record in a metadata child: before the path's content, numbered by subpath when the path holds several.
void record(pugi::xml_node path, size_t subpaths) {
    const std::string metadata = std::string(kPrefix) + ":metadata", entry = std::string(kPrefix) + ":entry";
    pugi::xml_node before = path.first_child();
    for (size_t k = 0; k < subpaths; ++k) {
        pugi::xml_node m =
            before ? path.insert_child_before(metadata.c_str(), before) : path.append_child(metadata.c_str());
        if (subpaths > 1)
            m.append_attribute("subpath").set_value(k);
        pugi::xml_node e = m.append_child(entry.c_str());
        e.append_attribute("key").set_value(kRecordKey);
        e.append_attribute("type").set_value(kStringEntryType);
        e.append_attribute("value").set_value(kRecordValue);
    }
}

int square(const char* in, const char* out) {
    pugi::xml_document doc;
    if (pugi::xml_parse_result read = doc.load_file(in); !read) {
        std::fprintf(stderr, "scale_anchor: %s: %s\n", in, read.description());
        return 1;
    }
    pugi::xml_node svg = doc.document_element();
    const std::string xmlns = std::string("xmlns:") + kPrefix;
    if (!svg.attribute(xmlns.c_str()))
        svg.append_attribute(xmlns.c_str()).set_value(kNamespace);
    std::vector<Subpath> subpaths;
    for (pugi::xpath_node found : doc.select_nodes("//*[local-name()='path'][@d]")) {
        pugi::xml_node path = found.node();
        pugi::xml_attribute d = path.attribute("d");
        subpaths.clear();
        if (!readData(d.value(), &subpaths)) {
            std::fprintf(stderr, "scale_anchor: path data of another form than M, L and Z: %.40s\n", d.value());
            return 1;
        }
        for (Subpath& s : subpaths)
            squarewalk::walkAnchors(s.anchors, s.closed);
        d.set_value(writeData(subpaths).c_str());
        record(path, subpaths.size());
    }
    if (!doc.save_file(out, "  ")) {
        std::fprintf(stderr, "scale_anchor: cannot write %s\n", out);
        return 1;
    }
    return 0;
}

// Each path's data and the records inside it, one line a path.
std::vector<std::string> pathsOf(const char* file, bool* ok) {
    pugi::xml_document doc;
    std::vector<std::string> lines;
    if (pugi::xml_parse_result read = doc.load_file(file); !read) {
        std::fprintf(stderr, "scale_anchor: %s: %s\n", file, read.description());
        *ok = false;
        return lines;
    }
    for (pugi::xpath_node found : doc.select_nodes("//*[local-name()='path']")) {
        pugi::xml_node path = found.node();
        std::string line = path.attribute("d").value();
        for (pugi::xml_node m : path.children()) {
            if (std::strstr(m.name(), "metadata") == nullptr)
                continue;
            for (pugi::xml_node e : m.children())
                line += std::string(" [") + m.attribute("subpath").value() + " " + e.attribute("key").value() + "=" +
                        e.attribute("value").value() + "]";
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

int same(const char* a, const char* b) {
    bool ok = true;
    const std::vector<std::string> x = pathsOf(a, &ok), y = pathsOf(b, &ok);
    if (!ok)
        return 1;
    for (size_t k = 0; k < std::max(x.size(), y.size()); ++k) {
        if (k < x.size() && k < y.size() && x[k] == y[k])
            continue;
        std::fprintf(stderr, "scale_anchor: path %zu differs:\n  %s: %.200s\n  %s: %.200s\n", k, a,
                     k < x.size() ? x[k].c_str() : "(none)", b, k < y.size() ? y[k].c_str() : "(none)");
        return 1;
    }
    std::printf("scale_anchor: %zu paths alike\n", x.size());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--same") == 0)
        return same(argv[2], argv[3]);
    if (argc == 3)
        return square(argv[1], argv[2]);
    std::fprintf(stderr, "usage: scale_anchor IN OUT | scale_anchor --same A B\n");
    return 2;
}
