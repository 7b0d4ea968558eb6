// Reading SVG into a new document of the host.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <sstream>

#include <pugixml.hpp>

#include "HostArtModelBuild.h"
#include "HostDocumentModel.h"
#include "HostFiles.h"
#include "HostState.h"
#include "HostSvg.h"
#include "HostSvgEntities.h"
#include "HostSvgMetadata.h"
#include "HostSvgNames.h"
#include "HostSvgText.h"

namespace hostsim {

namespace {

std::string trimmed(std::string_view text) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos)
        return {};
    return std::string(text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1));
}

// Root children kept aside and written back first: they draw nothing themselves.
bool drawsNothing(const std::string& name) {
    static const std::set<std::string> names{"defs", "metadata", "style", "title", "desc"};
    return names.count(name) || name.find(':') != std::string::npos;
}

bool isShape(const std::string& name) {
    static const std::set<std::string> names{"path", "rect", "circle", "ellipse", "line", "polyline", "polygon"};
    return names.count(name) != 0;
}

std::string describe(pugi::xml_node e) {
    std::string text = "<" + std::string(e.name());
    if (pugi::xml_attribute id = e.attribute("id"))
        text += " id=\"" + std::string(id.value()) + "\"";
    return text + ">";
}

SvgMatrix translation(double x, double y) {
    return SvgMatrix{1.0, 0.0, 0.0, 1.0, x, y};
}

SvgMatrix rotation(double degrees) {
    double r = degrees * std::numbers::pi / 180.0;
    // Quarter turns are exact, not 1e-17 off an axis.
    auto exact = [](double v) { return std::fabs(v) < 1e-15 ? 0.0 : v; };
    double cos = exact(std::cos(r)), sin = exact(std::sin(r));
    return SvgMatrix{cos, sin, -sin, cos, 0.0, 0.0};
}

// One transform of a list, from its name and arguments.
bool transformOf(const std::string& name, const std::vector<double>& v, SvgMatrix* out) {
    const size_t n = v.size();
    if (name == "matrix" && n == 6)
        *out = SvgMatrix{v[0], v[1], v[2], v[3], v[4], v[5]};
    else if (name == "translate" && (n == 1 || n == 2))
        *out = translation(v[0], n == 2 ? v[1] : 0.0);
    else if (name == "scale" && (n == 1 || n == 2))
        *out = SvgMatrix{v[0], 0.0, 0.0, n == 2 ? v[1] : v[0], 0.0, 0.0};
    else if (name == "rotate" && n == 1)
        *out = rotation(v[0]);
    else if (name == "rotate" && n == 3)
        *out = translation(-v[1], -v[2]).then(rotation(v[0])).then(translation(v[1], v[2]));
    else if (name == "skewX" && n == 1)
        *out = SvgMatrix{1.0, 0.0, std::tan(v[0] * std::numbers::pi / 180.0), 1.0, 0.0, 0.0};
    else if (name == "skewY" && n == 1)
        *out = SvgMatrix{1.0, std::tan(v[0] * std::numbers::pi / 180.0), 0.0, 1.0, 0.0, 0.0};
    else
        return false;
    return true;
}

// A transform list: "translate(10) rotate(30 10 10)"; the rightmost applies first.
bool parseTransform(std::string_view text, SvgMatrix* out) {
    SvgMatrix list;
    size_t pos = 0;
    while (true) {
        pos = text.find_first_not_of(" \t\r\n,", pos);
        if (pos == std::string_view::npos)
            break;
        size_t open = text.find('(', pos);
        size_t close = text.find(')', pos);
        if (open == std::string_view::npos || close == std::string_view::npos || close < open)
            return false;
        std::vector<double> args;
        SvgMatrix one;
        if (!readNumberList(text.substr(open + 1, close - open - 1), &args) ||
            !transformOf(trimmed(text.substr(pos, open - pos)), args, &one))
            return false;
        list = one.then(list);
        pos = close + 1;
    }
    *out = list;
    return true;
}

// A length in user units: a number, "px" allowed; a missing attribute is 0.
bool length(pugi::xml_node e, const char* name, double* value) {
    *value = 0.0;
    pugi::xml_attribute a = e.attribute(name);
    if (!a)
        return true;
    std::string text = trimmed(a.value());
    if (text.size() > 2 && text.compare(text.size() - 2, 2, "px") == 0)
        text.resize(text.size() - 2);
    std::vector<double> numbers;
    if (!readNumberList(text, &numbers) || numbers.size() != 1)
        return false;
    *value = numbers[0];
    return true;
}

std::string verbatim(pugi::xml_node e, const SvgMatrix& m = {}) {
    pugi::xml_document copyDocument;
    pugi::xml_node copy = copyDocument.append_copy(e);
    if (!m.isIdentity()) {
        // The ancestors' transforms are applied to what the host draws, so what it keeps carries them itself.
        std::string prefix = "matrix(" + formatDouble(m.a) + " " + formatDouble(m.b) + " " + formatDouble(m.c) + " " +
                             formatDouble(m.d) + " " + formatDouble(m.e) + " " + formatDouble(m.f) + ")";
        pugi::xml_attribute t = copy.attribute("transform");
        if (t)
            t.set_value((prefix + " " + t.value()).c_str());
        else
            copy.append_attribute("transform").set_value(prefix.c_str());
    }
    std::ostringstream out;
    copyDocument.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

// What an element's attributes say beyond its geometry.
struct Presentation {
    SvgMatrix transform;
    bool hidden = false;
    bool locked = false;
    bool clip = false;
    int32_t word = 0;
    __HostAttributes kept;

    int32_t artWord() const { return word | (hidden ? kHostArtHidden : 0) | (locked ? kHostArtLocked : 0); }
};

class SvgReader {
public:
    SvgReader(Host& host, SvgReport& report) : host_(host), m_(host.state().model), report_(report) {}

    HostDocumentRef read(pugi::xml_node root) {
        HostDocumentRef document = host_.openDocument();
        doc_ = handleId(document);
        __HostDocumentModel& doc = m_.documents.at(doc_);
        // The file says which layers there are.
        for (uint64_t layer : doc.layers) {
            m_.destroy(m_.layers.at(layer).groupArt);
            m_.layers.erase(layer);
        }
        doc.layers.clear();
        for (pugi::xml_attribute a : root.attributes())
            doc.svgRootAttributes.emplace_back(a.name(), a.value());
        doc.addArtboard(ArtboardInfo{artboard(root), {}, {}});

        uint64_t run = 0;
        for (pugi::xml_node child : root.children()) {
            if (child.type() != pugi::node_element)
                continue;
            const std::string name = child.name();
            if (drawsNothing(name)) {
                doc.svgKeptElements.push_back(verbatim(child));
            } else if (name == "g" && (child.attribute("id") || child.attribute(kLayerLabel) ||
                                       std::string(child.attribute(kGroupMode).value()) == "layer")) {
                endRun(run);
                readLayer(child, 0, SvgMatrix{});
            } else {
                if (!run)
                    run = addLayer(0, "Layer " + std::to_string(doc.layers.size() + 1));
                readElement(child, m_.layers.at(run).groupArt, SvgMatrix{});
            }
        }
        endRun(run);
        std::reverse(doc.layers.begin(), doc.layers.end());
        if (doc.layers.empty())
            addLayer(0, "Layer 1");
        doc.currentLayer = doc.layers.front();
        return document;
    }

private:
    void warn(pugi::xml_node e, const std::string& text) { report_.warnings.push_back(describe(e) + ": " + text); }

    // Artboard 0: the view box, else the numeric size, else a Letter page.
    static HostRealRect artboard(pugi::xml_node root) {
        std::vector<double> box;
        if (readNumberList(root.attribute("viewBox").value(), &box) && box.size() == 4)
            return HostRealRect{float(box[0]), float(-box[1]), float(box[0] + box[2]), float(-(box[1] + box[3]))};
        double width = 0.0, height = 0.0;
        if (root.attribute("width") && root.attribute("height") && length(root, "width", &width) &&
            length(root, "height", &height))
            return HostRealRect{0.0f, 0.0f, float(width), float(-height)};
        return HostRealRect{0.0f, 0.0f, float(kDefaultPageWidth), float(-kDefaultPageHeight)};
    }

    Presentation presentation(pugi::xml_node e, const std::set<std::string>& consumed) {
        Presentation p;
        std::optional<bool> styleHidden;
        for (pugi::xml_attribute a : e.attributes()) {
            const std::string name = a.name();
            const std::string value = a.value();
            if (consumed.count(name))
                continue;
            if (name == "transform") {
                if (!parseTransform(value, &p.transform))
                    warn(e, "the transform \"" + value + "\" cannot be read and is left out");
            } else if (name == "display") {
                p.hidden = trimmed(value) == "none";
            } else if (name == "style") {
                std::optional<std::string> display = __cssProperty(value, "display");
                if (!display) {
                    p.kept.emplace_back(name, value);
                    continue;
                }
                // Display is the art's state, written from it; the rest of the style is kept.
                styleHidden = *display == "none";
                std::string rest = __withoutCssProperty(value, "display");
                if (!trimmed(rest).empty())
                    p.kept.emplace_back(name, rest);
            } else if (name == kInsensitive) {
                p.locked = trimmed(value) == "true";
            } else if (name == kHostWord) {
                p.word = int32_t(std::strtoll(value.c_str(), nullptr, 0));
            } else if (name == kHostClip) {
                p.clip = trimmed(value) == "true";
            } else {
                p.kept.emplace_back(name, value);
            }
        }
        if (styleHidden)
            p.hidden = *styleHidden;
        return p;
    }

    uint64_t addLayer(uint64_t parentGroup, const std::string& title) {
        uint64_t layer = m_.makeLayer(doc_, 0);
        m_.layers.at(layer).title = std::u16string(title.begin(), title.end());
        if (parentGroup)
            m_.attach(m_.layers.at(layer).groupArt, __HostSlot{parentGroup, 0});
        else
            m_.documents.at(doc_).layers.push_back(layer);
        return layer;
    }

    // A run of loose top-level art is read in document order; its layer holds it front to back.
    void endRun(uint64_t& run) {
        if (run)
            reverseChildren(m_.layers.at(run).groupArt);
        run = 0;
    }

    void reverseChildren(uint64_t container) {
        std::vector<uint64_t>& children = m_.arts.at(container).children;
        std::reverse(children.begin(), children.end());
    }

    void readLayer(pugi::xml_node g, uint64_t parentGroup, const SvgMatrix& outer) {
        Presentation p = presentation(g, {kLayerLabel, kGroupMode});
        std::string title = g.attribute(kLayerLabel).value();
        if (title.empty())
            title = g.attribute("id").value();
        if (title.empty())
            title = "Layer " + std::to_string(m_.documents.at(doc_).layers.size() + 1);
        uint64_t layer = addLayer(parentGroup, "");
        __HostLayer& l = m_.layers.at(layer);
        l.title = hostUtf16(title);
        l.visible = !p.hidden;
        l.editable = !p.locked;
        const uint64_t group = l.groupArt;
        m_.arts.at(group).word = p.word;
        m_.arts.at(group).attributes = p.kept;
        const SvgMatrix m = p.transform.then(outer);
        for (pugi::xml_node child : g.children()) {
            if (child.type() != pugi::node_element)
                continue;
            if (std::string(child.name()) == "g" && std::string(child.attribute(kGroupMode).value()) == "layer")
                readLayer(child, group, m);
            else
                readElement(child, group, m);
        }
        reverseChildren(group);
    }

    void readElement(pugi::xml_node e, uint64_t container, const SvgMatrix& outer) {
        const std::string name = e.name();
        if (name == kHostMetadata)
            readMetadata(e, container);
        else if (name == "g")
            readGroup(e, container, outer);
        else if (isShape(name))
            readShape(e, name, container, outer);
        else if (name == "text" && __readSvgText(host_.state(), e, container, verbatim(e)))
            return;
        else
            m_.arts.at(__addArt(m_, container, kHostForeignArt)).xml = verbatim(e, outer);
    }

    void readGroup(pugi::xml_node g, uint64_t container, const SvgMatrix& outer) {
        Presentation p = presentation(g, {});
        uint64_t group = __addArt(m_, container, kHostGroupArt);
        __HostArt& art = m_.arts.at(group);
        art.word = p.artWord();
        art.clipped = p.clip;
        art.attributes = p.kept;
        const SvgMatrix m = p.transform.then(outer);
        for (pugi::xml_node child : g.children())
            if (child.type() == pugi::node_element)
                readElement(child, group, m);
        reverseChildren(group);
    }

    void readShape(pugi::xml_node e, const std::string& name, uint64_t container, const SvgMatrix& outer) {
        static const std::map<std::string, std::set<std::string>> geometry{
            {"path", {"d"}},
            {"rect", {"x", "y", "width", "height", "rx", "ry"}},
            {"circle", {"cx", "cy", "r"}},
            {"ellipse", {"cx", "cy", "rx", "ry"}},
            {"line", {"x1", "y1", "x2", "y2"}},
            {"polyline", {"points"}},
            {"polygon", {"points"}},
        };
        Presentation p = presentation(e, geometry.at(name));
        std::string problem;
        const std::string data = name == "path" ? std::string(e.attribute("d").value()) : shapeData(e, name, &problem);
        if (!problem.empty()) {
            warn(e, problem + "; the element is left out");
            return;
        }
        PathDataResult read = readPathData(data, p.transform.then(outer));
        if (!read.warning.empty())
            warn(e, read.warning);
        uint64_t art = 0;
        if (!read.subpaths.empty())
            art = __addSubpaths(m_, container, read.subpaths);
        else if (read.warning.empty()) // no data at all: a path that draws nothing yet
            art = __addArt(m_, container, kHostPathArt);
        if (!art)
            return;
        m_.arts.at(art).word = p.artWord();
        m_.arts.at(art).attributes = p.kept;
        for (pugi::xml_node metadata : e.children(kHostMetadata))
            readMetadata(metadata, art);
    }

    void readMetadata(pugi::xml_node metadata, uint64_t art) {
        if (!__readArtMetadata(metadata, host_.state().containers, doc_, art))
            warn(metadata, "a dictionary entry cannot be read and is left out");
    }

    // Path data drawing the shape, in its own user space.
    static std::string shapeData(pugi::xml_node e, const std::string& name, std::string* problem) {
        auto n = [](double v) { return formatDouble(v); };
        auto read = [&](std::initializer_list<std::pair<const char*, double*>> lengths) {
            for (auto [attribute, value] : lengths)
                if (!length(e, attribute, value)) {
                    *problem = "the length " + std::string(attribute) + " cannot be read";
                    return false;
                }
            return true;
        };
        double x = 0, y = 0, w = 0, h = 0, rx = 0, ry = 0, r = 0, cx = 0, cy = 0, x2 = 0, y2 = 0;
        if (name == "rect") {
            if (!read({{"x", &x}, {"y", &y}, {"width", &w}, {"height", &h}, {"rx", &rx}, {"ry", &ry}}))
                return {};
            if (w <= 0.0 || h <= 0.0) {
                *problem = "a rectangle without area";
                return {};
            }
            // A radius given alone serves for both; neither may pass half the side.
            if (!e.attribute("rx"))
                rx = ry;
            if (!e.attribute("ry"))
                ry = rx;
            rx = std::min(std::fabs(rx), w / 2.0);
            ry = std::min(std::fabs(ry), h / 2.0);
            if (rx == 0.0 || ry == 0.0)
                return "M" + n(x) + " " + n(y) + " H" + n(x + w) + " V" + n(y + h) + " H" + n(x) + " Z";
            std::string arc = " A" + n(rx) + " " + n(ry) + " 0 0 1 ";
            return "M" + n(x + rx) + " " + n(y) + " H" + n(x + w - rx) + arc + n(x + w) + " " + n(y + ry) + " V" +
                   n(y + h - ry) + arc + n(x + w - rx) + " " + n(y + h) + " H" + n(x + rx) + arc + n(x) + " " +
                   n(y + h - ry) + " V" + n(y + ry) + arc + n(x + rx) + " " + n(y) + " Z";
        }
        if (name == "circle" || name == "ellipse") {
            if (name == "circle" ? !read({{"cx", &cx}, {"cy", &cy}, {"r", &r}})
                                 : !read({{"cx", &cx}, {"cy", &cy}, {"rx", &rx}, {"ry", &ry}}))
                return {};
            if (name == "circle")
                rx = ry = r;
            if (rx <= 0.0 || ry <= 0.0) {
                *problem = "a " + name + " without area";
                return {};
            }
            std::string arc = " A" + n(rx) + " " + n(ry) + " 0 0 1 ";
            return "M" + n(cx + rx) + " " + n(cy) + arc + n(cx) + " " + n(cy + ry) + arc + n(cx - rx) + " " + n(cy) +
                   arc + n(cx) + " " + n(cy - ry) + arc + n(cx + rx) + " " + n(cy) + " Z";
        }
        if (name == "line") {
            if (!read({{"x1", &x}, {"y1", &y}, {"x2", &x2}, {"y2", &y2}}))
                return {};
            return "M" + n(x) + " " + n(y) + " L" + n(x2) + " " + n(y2);
        }
        std::vector<double> points;
        if (!readNumberList(e.attribute("points").value(), &points) || points.size() < 2) {
            *problem = "the points cannot be read";
            return {};
        }
        std::string data = "M" + n(points[0]) + " " + n(points[1]);
        for (size_t i = 2; i + 1 < points.size(); i += 2)
            data += " L" + n(points[i]) + " " + n(points[i + 1]);
        return name == "polygon" ? data + " Z" : data;
    }

    Host& host_;
    __HostDocumentModelState& m_;
    SvgReport& report_;
    uint64_t doc_ = 0;
};

// White space alone between elements is layout, except inside `<text>`, where it is a space of the text
// ("<tspan>a</tspan> <tspan>b</tspan>" reads "a b").
void dropLayoutWhiteSpace(pugi::xml_node node) {
    for (pugi::xml_node child = node.first_child(); child;) {
        pugi::xml_node next = child.next_sibling();
        if (child.type() == pugi::node_element && std::string_view(child.name()) != "text")
            dropLayoutWhiteSpace(child);
        else if (child.type() == pugi::node_pcdata && trimmed(child.value()).empty())
            node.remove_child(child);
        child = next;
    }
}

} // namespace

HostDocumentRef readSvg(Host& host, const std::string& text, SvgReport* report) {
    SvgReport local;
    SvgReport& r = report ? *report : local;
    std::string expanded;
    if (!expandSvgEntities(text, &expanded, &r))
        return nullptr;
    const std::string& source = expanded.empty() ? text : expanded;
    pugi::xml_document xml;
    pugi::xml_parse_result parsed =
        xml.load_buffer(source.data(), source.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!parsed) {
        r.error = std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset);
        return nullptr;
    }
    dropLayoutWhiteSpace(xml);
    pugi::xml_node root = xml.document_element();
    if (std::string(root.name()) != "svg") {
        r.error = "the root element is <" + std::string(root.name()) + ">, not <svg>";
        return nullptr;
    }
    return SvgReader(host, r).read(root);
}

HostDocumentRef readSvgFile(Host& host, const std::string& path, SvgReport* report) {
    SvgReport local;
    SvgReport& r = report ? *report : local;
    std::string text;
    if (!readRegularFile(path, kMaxSvgFileBytes, &text, &r.error))
        return nullptr;
    return readSvg(host, text, &r);
}

} // namespace hostsim
