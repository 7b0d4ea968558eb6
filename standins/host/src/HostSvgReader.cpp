// Reading SVG into a new document of the host.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include <pugixml.hpp>

#include "HostArtModelBuild.h"
#include "HostDocumentModel.h"
#include "HostFiles.h"
#include "HostNumbers.h"
#include "HostState.h"
#include "HostStyleSheet.h"
#include "HostSvg.h"
#include "HostSvgEntities.h"
#include "HostSvgMetadata.h"
#include "HostSvgNames.h"
#include "HostSvgShapes.h"
#include "HostSvgText.h"
#include "HostSvgXmlCheck.h"
#include "HostXmlText.h"

namespace hostsim {

namespace {

std::string trimmed(std::string_view text) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos)
        return {};
    return std::string(text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1));
}

// Root children kept aside and written back in their place among the layers: they draw nothing themselves. `name`
// is the SVG name, empty for an element of another namespace.
bool drawsNothing(const std::string& name) {
    static const std::set<std::string> names{"defs", "metadata", "style", "title", "desc"};
    return name.empty() || names.count(name);
}

bool isShape(const std::string& name) {
    static const std::set<std::string> names{"path", "rect", "circle", "ellipse", "line", "polyline", "polygon"};
    return names.count(name) != 0;
}

bool isNote(pugi::xml_node n) {
    return n.type() == pugi::node_comment || n.type() == pugi::node_pi || n.type() == pugi::node_doctype;
}

// The geometry attributes of each shape: what draws it, consumed by the reader and kept aside to write it back.
const std::map<std::string, std::set<std::string>>& geometryAttributes() {
    static const std::map<std::string, std::set<std::string>> geometry{
        {"path", {"d"}},
        {"rect", {"x", "y", "width", "height", "rx", "ry"}},
        {"circle", {"cx", "cy", "r"}},
        {"ellipse", {"cx", "cy", "rx", "ry"}},
        {"line", {"x1", "y1", "x2", "y2"}},
        {"polyline", {"points"}},
        {"polygon", {"points"}},
    };
    return geometry;
}

// A length in user units: a number, "px" allowed; a missing attribute is 0. Empty, or why the host cannot read it.
std::string readLength(pugi::xml_node e, const char* name, double* value) {
    *value = 0.0;
    pugi::xml_attribute a = e.attribute(name);
    if (!a)
        return {};
    std::string text = trimmed(a.value());
    if (text.size() > 2 && text.compare(text.size() - 2, 2, "px") == 0)
        text.resize(text.size() - 2);
    std::vector<double> numbers;
    if (readNumberList(text, &numbers) && numbers.size() == 1) {
        *value = numbers[0];
        return {};
    }
    const std::string said = "the length " + std::string(name) + " \"" + a.value() + "\"";
    size_t unit = text.size();
    while (unit > 0 && (isAsciiLetter(text[unit - 1]) || text[unit - 1] == '%'))
        --unit;
    numbers.clear();
    if (unit > 0 && unit < text.size() && readNumberList(text.substr(0, unit), &numbers) && numbers.size() == 1)
        return said + " is in " + text.substr(unit) + ", a unit the host does not read";
    return said + " cannot be read";
}

bool length(pugi::xml_node e, const char* name, double* value) {
    return readLength(e, name, value).empty();
}

// What an element's attributes say beyond its geometry.
struct Presentation {
    SvgMatrix transform;
    bool hidden = false;
    bool locked = false;
    bool clip = false;
    int32_t word = 0;
    __HostAttributes kept; // the transform too, as it came
    std::string problem;   // why the host cannot model the element, if it cannot

    int32_t artWord() const { return word | (hidden ? kHostArtHidden : 0) | (locked ? kHostArtLocked : 0); }
};

// The first thing `visit` says of an element of the document (in document order, with its depth: 0 for the root),
// empty when it says nothing of any. Walks the tree without recursion, so that no depth of nesting can exhaust the
// stack.
template <class Visit> std::string firstSaid(pugi::xml_node document, Visit&& visit) {
    size_t depth = 0;
    pugi::xml_node n = document.first_child();
    while (n) {
        if (n.type() == pugi::node_element)
            if (std::string said = visit(n, depth); !said.empty())
                return said;
        if (pugi::xml_node child = n.first_child()) {
            n = child;
            ++depth;
            continue;
        }
        while (n && !n.next_sibling()) {
            n = n.parent();
            --depth;
        }
        if (n)
            n = n.next_sibling();
    }
    return {};
}

// The namespaces in scope where the reader is: each element's declarations come into scope as it is entered and go
// when it is left, so that a name is looked up without walking its ancestors.
class NamespaceScope {
public:
    // Until the returned mark is given to leave().
    size_t enter(pugi::xml_node e) {
        const size_t mark = bindings_.size();
        for (pugi::xml_attribute a : e.attributes()) {
            const std::string_view name = a.name();
            if (name == "xmlns")
                bindings_.emplace_back("", a.value());
            else if (name.substr(0, 6) == "xmlns:")
                bindings_.emplace_back(name.substr(6), a.value());
        }
        return mark;
    }
    void leave(size_t mark) { bindings_.resize(mark); }

    // The namespace the prefix names ("" for the default one); empty for none. A prefix of the host's own names that
    // the file never declares means what it usually means, as files written without the declaration intend.
    std::string_view uri(std::string_view prefix) const {
        for (auto b = bindings_.rbegin(); b != bindings_.rend(); ++b)
            if (b->first == prefix)
                return b->second;
        for (const SvgOwnNamespace& own : kSvgOwnNamespaces)
            if (prefix == own.prefix)
                return own.uri;
        return {};
    }

    // The name as the host spells it (kLayerLabel, kHostWord ...) when it is in one of the host's own namespaces,
    // the name itself when it has no prefix, else empty.
    std::string ownName(std::string_view name) const {
        const size_t colon = name.find(':');
        if (colon == std::string_view::npos)
            return std::string(name);
        const std::string_view uri = this->uri(name.substr(0, colon));
        for (const SvgOwnNamespace& own : kSvgOwnNamespaces)
            if (uri == own.uri)
                return own.prefix + std::string(name.substr(colon));
        return {};
    }

private:
    std::vector<std::pair<std::string, std::string>> bindings_; // prefix and namespace, innermost last
};

// An element's declarations in scope for as long as this lives.
class InScope {
public:
    InScope(NamespaceScope& scope, pugi::xml_node e) : scope_(scope), mark_(scope.enter(e)) {}
    ~InScope() { scope_.leave(mark_); }
    InScope(const InScope&) = delete;
    InScope& operator=(const InScope&) = delete;

private:
    NamespaceScope& scope_;
    size_t mark_;
};

// Whether the host can draw the group through its transform and back: else it stays foreign art.
bool modelledGroup(pugi::xml_node g) {
    pugi::xml_attribute t = g.attribute("transform");
    SvgMatrix m, inverse;
    return !t || (readTransform(t.value(), &m) && m.inverse(&inverse));
}

class SvgReader {
public:
    SvgReader(Host& host, SvgReport& report) : host_(host), m_(host.state().model), report_(report) {}

    HostDocumentRef read(pugi::xml_document& xml, pugi::xml_node root) {
        HostDocumentRef document = host_.openDocument();
        doc_ = handleId(document);
        __HostDocumentModel& doc = *m_.document(doc_);
        // The file says which layers there are.
        for (uint64_t layer : doc.layers) {
            m_.destroy(m_.layers.at(layer).groupArt);
            m_.layers.erase(layer);
        }
        doc.layers.clear();
        bool afterRoot = false;
        for (pugi::xml_node n : xml.children()) {
            if (n == root)
                afterRoot = true;
            else if (isNote(n))
                (afterRoot ? doc.svgEpilog : doc.svgProlog) += verbatim(n);
        }
        for (pugi::xml_attribute a : root.attributes())
            doc.svgRootAttributes.emplace_back(a.name(), a.value());
        doc.svgRead = true;
        noteNamesAndIds(xml, doc);
        readStyleSheets(xml, doc);
        InScope rootScope(scope_, root);
        rootNamespace_ = scope_.uri("");
        doc.addArtboard(ArtboardInfo{artboard(root), {}, {}});

        uint64_t run = 0;
        std::vector<size_t> keptInRun; // kept elements met inside the open run of loose art
        std::string notes;
        for (pugi::xml_node child : root.children()) {
            if (isNote(child)) {
                notes += verbatim(child);
                continue;
            }
            if (child.type() != pugi::node_element) {
                strayText(root, child);
                continue;
            }
            InScope childScope(scope_, child);
            const std::string name = svgName(child);
            uint64_t made = 0;
            if (drawsNothing(name)) {
                // After the layers so far; inside a run of loose art, it moves before the run's layer once more
                // loose art follows it.
                if (run)
                    keptInRun.push_back(doc.svgKeptElements.size());
                doc.svgKeptElements.emplace_back(doc.layers.size(), std::move(notes) + verbatim(child));
                notes.clear();
            } else if (name == "g" && modelled(child) &&
                       (child.attribute("id") || own(child, kLayerLabel) || isLayerGroup(child))) {
                endRun(run);
                keptInRun.clear();
                made = readLayer(child, 0, SvgMatrix{});
            } else {
                if (!run)
                    run = addLayer(0, "Layer " + std::to_string(doc.layers.size() + 1));
                for (size_t kept : keptInRun)
                    doc.svgKeptElements[kept].first = doc.layers.size() - 1;
                keptInRun.clear();
                made = readInto(child, m_.layers.at(run).groupArt, SvgMatrix{});
            }
            if (made) {
                m_.arts.at(made).xmlBefore = std::move(notes);
                notes.clear();
            }
        }
        endRun(run);
        doc.svgAtEnd = std::move(notes);
        std::reverse(doc.layers.begin(), doc.layers.end());
        if (doc.layers.empty())
            addLayer(0, "Layer 1");
        doc.currentLayer = doc.layers.front();
        for (const auto& [id, arts] : __artIdsOf(m_, doc))
            doc.svgIds[id] = arts.size();
        countRepeated();
        return document;
    }

private:
    void readStyleSheets(pugi::xml_document& xml, __HostDocumentModel& doc) {
        auto sheet = std::make_shared<__CssSheet>();
        sheet->addStyleElements(xml);
        if (!sheet->rules.empty())
            doc.svgStyleSheet = sheet;
        sheet_ = doc.svgStyleSheet.get();
    }

    // Every prefix the file declares, and each it uses where it declares none ("" as its namespace), and every id it
    // gives, anywhere, foreign art too: the writer takes for its own names no prefix the file gives another meaning.
    static void noteNamesAndIds(pugi::xml_document& xml, __HostDocumentModel& doc) {
        std::vector<std::pair<size_t, std::string_view>> declared; // each prefix declared, with its element's depth
        firstSaid(xml, [&](pugi::xml_node n, size_t depth) -> std::string {
            while (!declared.empty() && declared.back().first >= depth)
                declared.pop_back();
            for (pugi::xml_attribute a : n.attributes()) {
                const std::string_view name = a.name();
                if (name.substr(0, 6) == "xmlns:") {
                    doc.svgPrefixes[std::string(name.substr(6))].insert(a.value());
                    declared.emplace_back(depth, name.substr(6));
                } else if (name == "id") {
                    doc.svgIds.emplace(a.value(), 0);
                }
            }
            auto noteUse = [&](std::string_view name) {
                const size_t colon = name.find(':');
                if (colon == std::string_view::npos)
                    return;
                const std::string_view prefix = name.substr(0, colon);
                if (prefix == "xml" || prefix == "xmlns")
                    return;
                if (std::none_of(declared.begin(), declared.end(), [&](const auto& d) { return d.second == prefix; }))
                    doc.svgPrefixes[std::string(prefix)].insert("");
            };
            noteUse(n.name());
            for (pugi::xml_attribute a : n.attributes())
                noteUse(a.name());
            return {};
        });
    }

    void warn(pugi::xml_node e, const std::string& text) { report_.warnings.push_back(__xmlDescribe(e) + ": " + text); }

    // Character data standing in <svg> or a group the host holds: SVG does not draw it and the host has nowhere to
    // keep it, so it is left out, with one warning per element.
    void strayText(pugi::xml_node parent, pugi::xml_node text) {
        const std::string_view value = text.value();
        const bool blank = value.find_first_not_of(" \t\r\n") == std::string_view::npos;
        if (blank || strayWarned_.count(parent.internal_object()))
            return;
        strayWarned_.insert(parent.internal_object());
        warn(parent, "text standing directly in it is not drawn and is left out");
    }

    std::string verbatim(pugi::xml_node n) { return __xmlCompact(n, &report_.warnings); }

    // The element's local name when it is an SVG element, else empty. Where the root is in no namespace (viewers
    // draw such files) elements in no namespace are read as SVG too; a prefixed element is never one the host draws.
    std::string svgName(pugi::xml_node e) const {
        const std::string_view name = e.name();
        const std::string_view uri = scope_.uri("");
        if (name.find(':') != std::string_view::npos || (uri != kSvgNamespace && uri != rootNamespace_))
            return {};
        return std::string(name);
    }

    // Whether the element is one of the host's own (kHostMetadata ...), matched by namespace: prefixed, or without a
    // prefix under a default namespace of the host's.
    bool isOwnElement(pugi::xml_node e, const char* name) const {
        const std::string_view spelt = e.name();
        if (spelt.find(':') != std::string_view::npos)
            return scope_.ownName(spelt) == name;
        const std::string_view uri = scope_.uri("");
        for (const SvgOwnNamespace& own : kSvgOwnNamespaces)
            if (uri == own.uri)
                return own.prefix + (":" + std::string(spelt)) == name;
        return false;
    }

    // The element's attribute of one of the host's own names, matched by namespace.
    pugi::xml_attribute own(pugi::xml_node e, const char* name) const {
        for (pugi::xml_attribute a : e.attributes())
            if (scope_.ownName(a.name()) == name)
                return a;
        return {};
    }

    bool isLayerGroup(pugi::xml_node g) const {
        return svgName(g) == "g" && std::string_view(own(g, kGroupMode).value()) == "layer";
    }

    static bool modelled(pugi::xml_node g) { return modelledGroup(g); }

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

    // The element's presentation; `outer` maps its parent's user space into the host, and `m` gets its own.
    Presentation presentation(pugi::xml_node e, const std::set<std::string>& consumed, const SvgMatrix& outer,
                              SvgMatrix* m) {
        Presentation p;
        std::optional<std::string> display, style;
        for (pugi::xml_attribute a : e.attributes()) {
            // Empty for a name in another namespace: kept whatever its prefix.
            const std::string name = scope_.ownName(a.name());
            const std::string value = a.value();
            if (consumed.count(name))
                continue;
            if (name == "transform") {
                if (!readTransform(value, &p.transform))
                    p.problem = "the transform \"" + value + "\" cannot be read";
                p.kept.emplace_back(a.name(), value);
            } else if (name == "display") {
                display = value;
            } else if (name == kInsensitive) {
                p.locked = trimmed(value) == "true";
            } else if (name == kHostWord) {
                p.word = int32_t(std::strtoll(value.c_str(), nullptr, 0));
            } else if (name == kHostClip) {
                p.clip = trimmed(value) == "true";
            } else {
                // The style stays as written; the display it gives is the art's state.
                if (name == "style")
                    style = value;
                p.kept.emplace_back(a.name(), value);
            }
        }
        const std::string type = svgName(e);
        const __CssElement element{type, e.attribute("id").value(), e.attribute("class").value()};
        p.hidden = __cssHidden(sheet_, element, display ? &*display : nullptr, style ? &*style : nullptr);
        *m = p.transform.then(outer);
        SvgMatrix inverse;
        if (p.problem.empty() && !m->inverse(&inverse))
            p.problem = "the transform \"" + std::string(e.attribute("transform").value()) + "\" cannot be inverted";
        return p;
    }

    uint64_t addLayer(uint64_t parentGroup, const std::string& title) {
        uint64_t layer = m_.makeLayer(doc_, 0);
        m_.layers.at(layer).title = std::u16string(title.begin(), title.end());
        if (parentGroup)
            m_.attach(m_.layers.at(layer).groupArt, __HostSlot{parentGroup, 0});
        else
            m_.document(doc_)->layers.push_back(layer);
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

    // The layer's group art.
    uint64_t readLayer(pugi::xml_node g, uint64_t parentGroup, const SvgMatrix& outer) {
        SvgMatrix m;
        Presentation p = presentation(g, {kLayerLabel, kGroupMode}, outer, &m);
        std::string title = own(g, kLayerLabel).value();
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
        readChildren(g, group, m, true);
        return group;
    }

    // The children in document order, each art with the comments and instructions before it; the container holds
    // them front to back.
    void readChildren(pugi::xml_node parent, uint64_t container, const SvgMatrix& m, bool sublayers) {
        std::string notes;
        for (pugi::xml_node child : parent.children()) {
            if (isNote(child)) {
                notes += verbatim(child);
                continue;
            }
            if (child.type() != pugi::node_element) {
                strayText(parent, child);
                continue;
            }
            InScope childScope(scope_, child);
            const uint64_t made = sublayers && isLayerGroup(child) && modelled(child) ? readLayer(child, container, m)
                                                                                      : readInto(child, container, m);
            if (made) {
                m_.arts.at(made).xmlBefore = std::move(notes);
                notes.clear();
            }
        }
        m_.arts.at(container).xmlAtEnd = std::move(notes);
        reverseChildren(container);
    }

    // The art the element became at the back of the container; 0 when it became none.
    uint64_t readInto(pugi::xml_node e, uint64_t container, const SvgMatrix& outer) {
        const size_t before = m_.arts.at(container).children.size();
        readElement(e, container, outer);
        const std::vector<uint64_t>& children = m_.arts.at(container).children;
        return children.size() > before ? children.back() : 0;
    }

    void readElement(pugi::xml_node e, uint64_t container, const SvgMatrix& outer) {
        const std::string name = svgName(e);
        if (isOwnElement(e, kHostMetadata)) {
            readMetadata(e, container);
        } else if (name == "g") {
            readGroup(e, container, outer);
        } else if (isShape(name)) {
            readShape(e, name, container, outer);
        } else if (name == "text") {
            readText(e, container, outer);
        } else {
            keepForeign(container, verbatim(e));
        }
    }

    // The host's metadata in a text is its frame's dictionary: the text is read and kept without it. A text the host
    // cannot model stays foreign art, its metadata within it as it came.
    void readText(pugi::xml_node e, uint64_t container, const SvgMatrix& outer) {
        std::vector<pugi::xml_node> metadata;
        std::set<pugi::xml_node> inMetadata; // a look-up per child, however many there are
        for (pugi::xml_node child : e.children()) {
            InScope childScope(scope_, child);
            if (child.type() == pugi::node_element && isOwnElement(child, kHostMetadata)) {
                metadata.push_back(child);
                inMetadata.insert(child);
            }
        }
        const auto aside = [&](pugi::xml_node n) { return inMetadata.count(n) != 0; };
        std::string xml = verbatim(e);
        if (!__readSvgText(host_.state(), e, aside, container, xml, &report_.warnings))
            return keepForeign(container, std::move(xml));
        const uint64_t frame = m_.arts.at(container).children.back();
        // Hidden and locked as the file says, as paths are.
        SvgMatrix m;
        m_.arts.at(frame).word = presentation(e, {}, outer, &m).artWord();
        if (metadata.empty())
            return;
        for (pugi::xml_node child : metadata) {
            InScope childScope(scope_, child);
            readMetadata(child, frame);
        }
        for (pugi::xml_node child : metadata)
            e.remove_child(child);
        m_.arts.at(frame).xml = verbatim(e);
    }

    void keepForeign(uint64_t container, std::string xml) {
        if (uint64_t art = __addArt(m_, container, kHostForeignArt))
            m_.arts.at(art).xml = std::move(xml);
    }

    // What the host cannot model stays in its place as it came, with a warning saying what it could not read.
    void keepForeign(pugi::xml_node e, uint64_t container, const std::string& why) {
        warn(e, why + "; the element is kept as it came");
        keepForeign(container, verbatim(e));
    }

    void readGroup(pugi::xml_node g, uint64_t container, const SvgMatrix& outer) {
        SvgMatrix m;
        Presentation p = presentation(g, {}, outer, &m);
        if (!p.problem.empty())
            return keepForeign(g, container, p.problem);
        uint64_t group = __addArt(m_, container, kHostGroupArt);
        __HostArt& art = m_.arts.at(group);
        art.word = p.artWord();
        art.clipped = p.clip;
        art.attributes = p.kept;
        readChildren(g, group, m, false);
    }

    void readShape(pugi::xml_node e, const std::string& name, uint64_t container, const SvgMatrix& outer) {
        const std::set<std::string>& geometry = geometryAttributes().at(name);
        SvgMatrix m;
        Presentation p = presentation(e, geometry, outer, &m);
        if (!p.problem.empty())
            return keepForeign(e, container, p.problem);
        std::string problem;
        const std::string data =
            name == "path" ? std::string(e.attribute("d").value()) : __svgShapeData(e, name, &problem);
        if (!problem.empty())
            return keepForeign(e, container, problem);
        PathDataResult read = readPathData(data, m);
        if (!read.warning.empty())
            return keepForeign(e, container, read.warning);
        const uint64_t art = read.subpaths.empty() ? __addArt(m_, container, kHostPathArt) // draws nothing yet
                                                   : __addSubpaths(m_, container, read.subpaths);
        if (!art)
            return;
        auto asRead = std::make_shared<__HostPathAsRead>();
        asRead->element = name;
        for (pugi::xml_attribute a : e.attributes())
            if (geometry.count(a.name()))
                asRead->geometry.emplace_back(a.name(), a.value());
        for (pugi::xml_node child : e.children()) {
            InScope childScope(scope_, child);
            if (child.type() == pugi::node_element && isOwnElement(child, kHostMetadata))
                readMetadata(child, art);
            else
                asRead->inner += verbatim(child);
        }
        asRead->subpaths = std::move(read.subpaths);
        asRead->toHost = m;
        __HostArt& a = m_.arts.at(art);
        a.word = p.artWord();
        a.attributes = std::move(p.kept);
        a.asRead = std::move(asRead);
    }

    void readMetadata(pugi::xml_node metadata, uint64_t art) {
        // A compound path's metadata may name the subpath whose path it belongs to; a path of one subpath is that path.
        if (pugi::xml_attribute subpath = metadata.attribute("subpath")) {
            const std::vector<uint64_t>& paths = m_.arts.at(art).children;
            char* end = nullptr;
            const std::string_view said = subpath.value();
            const unsigned long long k =
                !said.empty() && isAsciiDigit(said[0]) ? std::strtoull(subpath.value(), &end, 10) : ~0ull;
            const bool number = end && *end == '\0';
            if (number && m_.arts.at(art).type == kHostCompoundPathArt && k < paths.size())
                art = paths[size_t(k)];
            else if (!number || m_.arts.at(art).type != kHostPathArt || k != 0)
                return warn(metadata, "it names no subpath of its path (\"" + std::string(subpath.value()) +
                                          "\") and is left out");
        }
        std::vector<__MetadataProblem> problems;
        __readArtMetadata(
            metadata, [&](pugi::xml_node e) { return isHostEntry(e, metadata); }, host_.state().containers, doc_, art,
            &problems);
        // Named by the art's element, whose dictionary it is; of one kind, the first is said and the rest counted.
        for (const __MetadataProblem& problem : problems) {
            auto [kind, first] = repeated_.try_emplace(problem.kind, Repeated{report_.warnings.size(), 0});
            if (first)
                warn(metadata.parent(), problem.text);
            else
                ++kind->second.more;
        }
    }

    // Whether the element is an entry of the host's, matched by namespace as the metadata is: a declaration between it
    // and the metadata first (entries nest at most kMaxEntryNesting deep, which bounds the walk), then those in scope.
    bool isHostEntry(pugi::xml_node e, pugi::xml_node metadata) const {
        const std::string_view name = e.name();
        const size_t colon = name.find(':');
        if ((colon == std::string_view::npos ? name : name.substr(colon + 1)) != "entry")
            return false;
        const std::string prefix(colon == std::string_view::npos ? std::string_view() : name.substr(0, colon));
        const std::string declaration = prefix.empty() ? "xmlns" : "xmlns:" + prefix;
        for (pugi::xml_node up = e; up && up != metadata; up = up.parent())
            if (pugi::xml_attribute a = up.attribute(declaration.c_str()))
                return std::string_view(a.value()) == kHostsimNamespace;
        return scope_.uri(prefix) == kHostsimNamespace;
    }

    // Says how many more problems each kind of the file's dictionaries had after its first.
    void countRepeated() {
        for (const auto& [kind, repeated] : repeated_)
            if (repeated.more)
                report_.warnings[repeated.line] += " (and " + std::to_string(repeated.more) + " more like it)";
    }

    Host& host_;
    __HostDocumentModelState& m_;
    SvgReport& report_;
    std::set<const void*> strayWarned_; // the elements whose stray text was warned of
    struct Repeated {
        size_t line; // of the first, in the report's warnings
        size_t more;
    };
    std::map<std::string, Repeated> repeated_; // problems of the file's dictionaries, by kind
    uint64_t doc_ = 0;
    NamespaceScope scope_;
    std::string rootNamespace_;         // the root's own, SVG or none
    const __CssSheet* sheet_ = nullptr; // the file's style sheets, null for none
};

bool isPrefixed(std::string_view name, std::string_view local) {
    const size_t colon = name.find(':');
    return colon != std::string_view::npos && name.substr(colon + 1) == local;
}

// Whether a root child is read as a layer, and so written back as it stands; other drawn root children are loose art,
// which a save writes inside a layer group of its own. As the reader decides it below: a group that it can model,
// named by an id or the host's layer marks (by namespace).
bool readAsLayer(pugi::xml_node top) {
    NamespaceScope scope;
    scope.enter(top.parent());
    scope.enter(top);
    const std::string_view name = top.name();
    const size_t colon = name.find(':');
    const bool group = colon == std::string_view::npos
                           ? name == "g" && (scope.uri("").empty() || scope.uri("") == kSvgNamespace)
                           : name.substr(colon + 1) == "g" && scope.uri(name.substr(0, colon)) == kSvgNamespace;
    if (!group || !modelledGroup(top))
        return false;
    if (top.attribute("id"))
        return true;
    for (pugi::xml_attribute a : top.attributes()) {
        const std::string own = scope.ownName(a.name());
        if (own == kLayerLabel || (own == kGroupMode && std::string_view(a.value()) == "layer"))
            return true;
    }
    return false;
}

} // namespace

// Each element's level is counted as a save writes it, where it may stand past kSvgMaxNesting by the levels a save
// adds to what it read (so that what the host saves it opens again): the layer group around loose top-level art is
// not counted (a root child read as a layer stands in its place), and below the deepest art come the host's metadata
// and its entries, or a changed text's paragraphs. Only leaves stand there, so the recursion stays bounded.
std::string __SvgNesting::operator()(pugi::xml_node n, size_t depth) {
    if (depth == 1)
        topIsLayer_ = readAsLayer(n);
    // Loose art gains the layer group a save writes around it, which is then not counted.
    const size_t level = depth + 1 - (depth >= 1 && topIsLayer_ ? 1 : 0);
    const std::string_view name = n.name(), parent = n.parent().name();
    size_t below = 0;
    if (isPrefixed(name, "entry")) {
        // Entries hold the entries of the containers they stand for, up to kMaxEntryNesting of them around one: the
        // walk up to the metadata is bounded by that.
        size_t entries = 1;
        pugi::xml_node up = n.parent();
        for (; entries <= kMaxEntryNesting && isPrefixed(up.name(), "entry"); up = up.parent())
            ++entries;
        if (isPrefixed(up.name(), "metadata"))
            below = 1 + std::min(entries, kMaxEntryNesting + 1);
    } else if (isPrefixed(name, "metadata") || (name == "tspan" && parent == "text")) {
        below = 1;
    }
    if (level <= kSvgMaxNesting + below)
        return {};
    return "elements nest deeper than " + std::to_string(kSvgMaxNesting) + " levels";
}

std::string __svgTooDeep(const pugi::xml_document& xml) {
    __SvgNesting nesting;
    return firstSaid(xml, nesting);
}

namespace {

// Why the parsed file is no document the host takes; empty when it is one. Refused before anything recurses into it.
std::string refusal(const pugi::xml_document& xml) {
    __SvgNesting nesting;
    return firstSaid(xml, [&](pugi::xml_node n, size_t depth) -> std::string {
        if (std::string deep = nesting(n, depth); !deep.empty())
            return deep + " at offset " + std::to_string(n.offset_debug());
        if (std::string twice = __xmlRepeatedAttribute(n); !twice.empty())
            return __xmlDescribe(n) + " has the attribute " + twice + " twice, at offset " +
                   std::to_string(n.offset_debug());
        return {};
    });
}

// A root <svg:svg> whose prefix names SVG is read as if SVG were the default namespace: the prefix comes off every
// element that has it, and the root says the namespace instead. Empty when that changes no element's namespace, else
// why the file is refused: an element with neither prefix would move into SVG (metadata, title and desc may: SVG
// draws none of them either way), and so would one under a redeclared default namespace or prefix.
std::string takeOffSvgPrefix(pugi::xml_node root, SvgReport& report) {
    const std::string_view declared = root.attribute("xmlns:svg").value();
    if (declared != kSvgNamespace)
        return "the root element is <svg:svg> and its prefix svg: does not name SVG";
    if (pugi::xml_attribute own = root.attribute("xmlns"); own && std::string_view(own.value()) != kSvgNamespace)
        return "the root element <svg:svg> declares another default namespace, \"" + std::string(own.value()) + "\"";
    // Under a default namespace of SVG, elements without a prefix are SVG already.
    const bool defaultSvg = root.attribute("xmlns");
    static const std::set<std::string_view> harmless{"metadata", "title", "desc"};
    std::vector<pugi::xml_node> prefixed;
    std::string why = firstSaid(root.root(), [&](pugi::xml_node n, size_t) -> std::string {
        const std::string_view name = n.name();
        if (n != root && (n.attribute("xmlns") || n.attribute("xmlns:svg")))
            return __xmlDescribe(n) + " redeclares a namespace below <svg:svg>, at offset " +
                   std::to_string(n.offset_debug());
        if (name.substr(0, 4) == "svg:")
            prefixed.push_back(n);
        else if (!defaultSvg && name.find(':') == std::string_view::npos && !harmless.count(name))
            return "<" + std::string(name) +
                   "> has no prefix among SVG elements named with the prefix svg:, at "
                   "offset " +
                   std::to_string(n.offset_debug());
        return {};
    });
    if (!why.empty())
        return why;
    // Copied first: the parser's name buffer must not be both the source and the target of the new name.
    for (pugi::xml_node e : prefixed)
        e.set_name(std::string(e.name() + 4).c_str());
    if (!root.attribute("xmlns"))
        root.prepend_attribute("xmlns").set_value(kSvgNamespace);
    report.warnings.push_back("<svg:svg>: SVG elements named with the prefix svg: are written without it");
    return {};
}

} // namespace

std::string __svgShapeData(pugi::xml_node e, const std::string& name, std::string* problem) {
    auto n = [](double v) { return formatDouble(v); };
    auto read = [&](std::initializer_list<std::pair<const char*, double*>> lengths) {
        for (auto [attribute, value] : lengths)
            if (std::string why = readLength(e, attribute, value); !why.empty()) {
                *problem = why;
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
        return "M" + n(cx + rx) + " " + n(cy) + arc + n(cx) + " " + n(cy + ry) + arc + n(cx - rx) + " " + n(cy) + arc +
               n(cx) + " " + n(cy - ry) + arc + n(cx + rx) + " " + n(cy) + " Z";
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

HostDocumentRef readSvg(Host& host, const std::string& text, SvgReport* report) {
    SvgReport local;
    SvgReport& r = report ? *report : local;
    const __SvgReportEscaper escaper(r);
    // Entities are found in UTF-8: in UTF-16 their declarations and references are not the bytes searched for.
    std::string utf8;
    const bool converted = svgTextAsUtf8(text, &utf8, &r.error, &r.warnings);
    if (!r.error.empty())
        return nullptr;
    const std::string& decoded = converted ? utf8 : text;
    SvgEntities entities;
    size_t body = 0;
    std::string expanded;
    if (!svgDeclaredEntities(decoded, &entities, &body, &r) ||
        !expandSvgEntities(decoded, entities, body, &expanded, &r))
        return nullptr;
    const std::string& source = expanded.empty() ? decoded : expanded;
    pugi::xml_document xml;
    // Converted text still declares its old encoding; it is UTF-8 now, and saved as UTF-8.
    pugi::xml_parse_result parsed = xml.load_buffer(source.data(), source.size(), kXmlParseOptions,
                                                    converted ? pugi::encoding_utf8 : pugi::encoding_auto);
    if (!parsed) {
        r.error = std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset);
        return nullptr;
    }
    if (std::string why = refusal(xml); !why.empty()) {
        r.error = why;
        return nullptr;
    }
    // The parser above takes some text that is no XML (a "<" in an attribute, a reference to nothing declared ...),
    // and what the host writes must be XML: the file is refused unless a conforming parser takes it.
    if (!svgWellFormed(decoded, &r))
        return nullptr;
    __xmlDropLayoutWhiteSpace(xml);
    pugi::xml_node root = xml.document_element();
    if (std::string_view(root.name()) == "svg:svg") {
        if (std::string why = takeOffSvgPrefix(root, r); !why.empty()) {
            r.error = why;
            return nullptr;
        }
    }
    if (std::string(root.name()) != "svg") {
        r.error = "the root element is <" + std::string(root.name()) + ">, not <svg>";
        return nullptr;
    }
    // No namespace is drawn as SVG by viewers; another namespace makes every element something else.
    const std::string_view rootNamespace = root.attribute("xmlns").value();
    if (!rootNamespace.empty() && rootNamespace != kSvgNamespace) {
        r.error = "the root element <svg> is in the namespace \"" + std::string(rootNamespace) + "\", not SVG's";
        return nullptr;
    }
    return SvgReader(host, r).read(xml, root);
}

HostDocumentRef readSvgFile(Host& host, const std::string& path, SvgReport* report) {
    SvgReport local;
    SvgReport& r = report ? *report : local;
    std::string text;
    if (!readRegularFile(path, svgFileLimit(host), &text, &r.error))
        return nullptr;
    return readSvg(host, text, &r);
}

size_t svgFileLimit(const Host& host) {
    return host.state().svgFileLimit;
}

void setSvgFileLimit(Host& host, size_t bytes) {
    host.state().svgFileLimit = bytes ? bytes : kMaxSvgFileBytes;
}

} // namespace hostsim
