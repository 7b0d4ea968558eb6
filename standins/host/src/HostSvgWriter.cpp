// Writing a document of the host as SVG.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

#include <pugixml.hpp>

#include "HostArtModelBuild.h"
#include "HostDocumentModel.h"
#include "HostFiles.h"
#include "HostNumbers.h"
#include "HostPathData.h"
#include "HostState.h"
#include "HostStyleSheet.h"
#include "HostSvg.h"
#include "HostSvgMetadata.h"
#include "HostSvgNames.h"
#include "HostSvgShapes.h"
#include "HostSvgText.h"
#include "HostXmlText.h"

namespace hostsim {

namespace {

// Bits the writer says with display and insensitive attributes, and the selection bits it does not keep.
constexpr int32_t kStateBits = kHostArtLocked | kHostArtHidden;
constexpr int32_t kSelectionBits = kHostArtSelected | kHostArtFullySelected;

const char* kindName(int16_t type) {
    switch (type) {
    case kHostPlacedArt:
        return "placed art";
    case kHostRasterArt:
        return "raster art";
    case kHostPluginGroupArt:
        return "a plug-in group";
    case kHostMeshArt:
        return "a mesh";
    case kHostSymbolInstanceArt:
        return "a symbol instance";
    default:
        return "art of an unknown type";
    }
}

std::string hexWord(int32_t word) {
    char text[16];
    std::snprintf(text, sizeof(text), "0x%X", unsigned(word));
    return text;
}

// One attribute of a name: a value for a name the element has already replaces it in its place.
void setAttribute(pugi::xml_node e, const char* name, const char* value) {
    pugi::xml_attribute a = e.attribute(name);
    (a ? a : e.append_attribute(name)).set_value(value);
}

// The same for each of a list. Many names are looked up in an index of the element's: a scan per name would cost
// the square of their number.
void setAttributes(pugi::xml_node e, const __HostAttributes& attributes) {
    constexpr size_t kScannedDirectly = 16;
    if (attributes.size() <= kScannedDirectly) {
        for (const auto& [name, value] : attributes)
            setAttribute(e, name.c_str(), value.c_str());
        return;
    }
    size_t present = 0;
    for (pugi::xml_attribute a = e.first_attribute(); a; a = a.next_attribute())
        ++present;
    __XmlNameTable<pugi::xml_attribute> index(present + attributes.size());
    for (pugi::xml_attribute a : e.attributes())
        if (auto [at, added] = index.tryEmplace(a.name()); added)
            *at = a;
    for (const auto& [name, value] : attributes) {
        auto [at, added] = index.tryEmplace(name);
        if (added)
            *at = e.append_attribute(name.c_str());
        at->set_value(value.c_str());
    }
}

bool hasAttribute(const __HostAttributes& attributes, const char* name) {
    return std::any_of(attributes.begin(), attributes.end(), [&](const auto& a) { return a.first == name; });
}

// The art's own transform followed by `outer`: from its user space into the host.
SvgMatrix userSpace(const __HostAttributes& attributes, const SvgMatrix& outer) {
    for (const auto& [name, value] : attributes) {
        SvgMatrix own;
        if (name == "transform" && readTransform(value, &own))
            return own.then(outer);
    }
    return outer;
}

// "<path id="...">", or "a path" without an id; a copy by the id it is written with.
std::string describe(const __HostArt& art, const std::string& element = "path") {
    if (!art.givenId.empty())
        return "<" + element + " id=\"" + art.givenId + "\">";
    for (const auto& [name, value] : art.attributes)
        if (name == "id")
            return "<" + element + " id=\"" + value + "\">";
    return "a " + element;
}

// The numbers of straight path data as written ("Mx y Lx y ... [Z]"), and whether it ends closed; false for data
// of another form (a curve, several subpaths).
bool straightPoints(std::string_view data, std::vector<std::string>* numbers, bool* closed) {
    *closed = false;
    std::string number;
    for (size_t i = 0; i <= data.size(); ++i) {
        const char c = i < data.size() ? data[i] : ' ';
        const bool command = c == 'M' || c == 'L' || c == 'Z';
        if (command || c == ' ') {
            if (!number.empty()) {
                if (*closed)
                    return false;
                numbers->push_back(std::move(number));
                number.clear();
            }
            if (command && (*closed || (c == 'M') != (i == 0)))
                return false;
            *closed = *closed || c == 'Z';
            continue;
        }
        if (isAsciiLetter(c) && c != 'e' && c != 'E')
            return false;
        number += c;
    }
    return !numbers->empty() && numbers->size() % 2 == 0;
}

bool samePoint(const HostRealPoint& a, const HostRealPoint& b) {
    return a.h == b.h && a.v == b.v;
}

bool sameSubpaths(const std::vector<Subpath>& a, const std::vector<Subpath>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Subpath& x, const Subpath& y) {
        return x.closed == y.closed &&
               std::equal(x.segments.begin(), x.segments.end(), y.segments.begin(), y.segments.end(),
                          [](const HostPathSegment& s, const HostPathSegment& t) {
                              return samePoint(s.p, t.p) && samePoint(s.in, t.in) && samePoint(s.out, t.out);
                          });
    });
}

class SvgWriter {
public:
    SvgWriter(const __HostState& s, SvgReport& report)
        : state_(s), m_(s.model), containers_(s.containers), report_(report) {}

    // False, with the report's error set and nothing given to the sink, when the reader would refuse the file.
    bool write(const __HostDocumentModel& doc, const __XmlSink& sink) {
        doc_ = &doc;
        renameCopies(doc);
        pugi::xml_document xml;
        append(xml, doc.svgProlog);
        pugi::xml_node svg = xml.append_child("svg");
        __HostAttributes root = doc.svgRead ? doc.svgRootAttributes : freshRoot(doc);
        for (const SvgOwnNamespace& own : kSvgOwnNamespaces) {
            const std::string prefix = prefixFor(doc, own);
            prefixes_.emplace_back(own.prefix, prefix);
            if (!hasAttribute(root, ("xmlns:" + prefix).c_str()))
                root.emplace_back("xmlns:" + prefix, own.uri);
        }
        metadataName_ = name(kHostMetadata);
        entryName_ = name(kHostMetadataEntry);
        setAttributes(svg, root);
        // Layers are held topmost first and written in the file's order; each kept element goes before the layer
        // it came before, and after the last layer when layers have gone since.
        auto kept = doc.svgKeptElements.begin();
        size_t written = 0;
        for (auto layer = doc.layers.rbegin(); layer != doc.layers.rend(); ++layer, ++written) {
            for (; kept != doc.svgKeptElements.end() && kept->first <= written; ++kept)
                append(svg, kept->second);
            writeLayer(svg, *layer, SvgMatrix{});
        }
        for (; kept != doc.svgKeptElements.end(); ++kept)
            append(svg, kept->second);
        append(svg, doc.svgAtEnd);
        append(xml, doc.svgEpilog);
        looks_.keep(doc.svgStyleSheet.get(), &report_.warnings);
        if (!__svgTooDeep(xml).empty()) {
            report_.error = "the file would nest elements deeper than " + std::to_string(kSvgMaxNesting) +
                            " levels, more than hostsim opens; nothing is written";
            return false;
        }
        __xmlWriteDocument(xml, &report_.warnings, sink);
        return true;
    }

private:
    // The prefix the written file names one of the host's namespaces with: the usual one unless the file binds it to
    // something else somewhere, else the first of usual1, usual2 ... that it neither binds to anything else nor uses
    // without binding it (a name kept as it came would move into the host's namespace). The usual prefix used unbound
    // already means the host's namespace to the reader.
    static std::string prefixFor(const __HostDocumentModel& doc, const SvgOwnNamespace& own) {
        for (size_t n = 0;; ++n) {
            std::string prefix = own.prefix + (n ? std::to_string(n) : std::string());
            auto bound = doc.svgPrefixes.find(prefix);
            if (bound == doc.svgPrefixes.end() ||
                std::all_of(bound->second.begin(), bound->second.end(),
                            [&](const std::string& uri) { return uri == own.uri || (n == 0 && uri.empty()); }))
                return prefix;
        }
    }

    // A copy a plug-in made is written with the id it was given then. Art written with the id of other art gets an id
    // of its own: the id stays with the art made first (with as many as the file itself gave it), and each later one
    // gets the id followed by "-2", "-3" ..., the first that the file and the document's art do not give already.
    void renameCopies(const __HostDocumentModel& doc) {
        const auto byId = __artIdsOf(m_, doc);
        for (const auto& [id, arts] : byId) {
            if (!m_.arts.at(arts.front()).givenId.empty())
                renamed_.emplace(arts.front(), id);
            const auto read = doc.svgIds.find(id);
            size_t k = 2;
            for (size_t i = std::max<size_t>(1, read == doc.svgIds.end() ? 0 : read->second); i < arts.size(); ++i) {
                std::string fresh;
                do
                    fresh = id + "-" + std::to_string(k++);
                while (doc.svgIds.count(fresh) || byId.count(fresh) || taken_.count(fresh));
                taken_.insert(fresh);
                renamed_.emplace(arts[i], std::move(fresh));
            }
        }
    }

    // The art's attributes, its id made its own.
    void writeAttributes(pugi::xml_node e, uint64_t id, const __HostAttributes& attributes) const {
        setAttributes(e, attributes);
        if (auto fresh = renamed_.find(id); fresh != renamed_.end())
            setAttribute(e, "id", fresh->second.c_str());
    }

    // One of the host's own names (kLayerLabel ...) with the prefix this file gives its namespace.
    std::string name(std::string_view spelt) const {
        const size_t colon = spelt.find(':');
        for (const auto& [usual, prefix] : prefixes_)
            if (spelt.substr(0, colon) == usual)
                return prefix + std::string(spelt.substr(colon));
        return std::string(spelt);
    }

    void setOwn(pugi::xml_node e, const char* spelt, const char* value) const {
        setAttribute(e, name(spelt).c_str(), value);
    }

    // `who`: the art's element, as warnings of what its dictionary cannot keep name it.
    pugi::xml_node writeMetadata(pugi::xml_node e, uint64_t art, const std::string& who) {
        return __writeArtMetadata(e, metadataName_.c_str(), entryName_.c_str(), containers_, art, who,
                                  &report_.warnings);
    }

    // The root of a document that came from no file: its first artboard as the page.
    static __HostAttributes freshRoot(const __HostDocumentModel& doc) {
        double x = 0.0, y = 0.0, w = kDefaultPageWidth, h = kDefaultPageHeight;
        if (!doc.artboards.empty()) {
            const HostRealRect& r = doc.artboards.front().info.rect;
            x = r.left;
            y = -r.top;
            w = double(r.right) - r.left;
            h = double(r.top) - r.bottom;
        }
        return {{"xmlns", kSvgNamespace},
                {"width", formatDouble(w)},
                {"height", formatDouble(h)},
                {"viewBox", formatDouble(x) + " " + formatDouble(y) + " " + formatDouble(w) + " " + formatDouble(h)}};
    }

    // Foreign art is written as the XML it came as, which keeps no dictionary.
    void warnDictionaryLeftOut(uint64_t id, const std::string& who) {
        auto it = containers_.artDictionaries.find(id);
        if (it != containers_.artDictionaries.end() && !containers_.dictionaries.at(it->second).slots.empty())
            report_.warnings.push_back(who + ": its dictionary is not saved");
    }

    void warnLeftOut(const __HostArt& art) {
        report_.warnings.push_back(std::string(kindName(art.type)) + " is left out: the SVG reader cannot make it");
    }

    // Kept XML in its place; what no longer parses (foreign art made by hand) is left out with a warning.
    void append(pugi::xml_node parent, const std::string& xml) {
        if (!__xmlAppend(parent, xml))
            report_.warnings.push_back("foreign art that is not XML is left out: " + xml.substr(0, 40));
    }

    // The element of art written as XML (text, foreign art), given the art's own id where it is a copy.
    void appendElement(pugi::xml_node parent, uint64_t id, const std::string& xml) {
        const pugi::xml_node last = parent.last_child();
        append(parent, xml);
        const pugi::xml_node e = parent.last_child();
        if (auto fresh = renamed_.find(id); fresh != renamed_.end() && e != last && e.type() == pugi::node_element)
            setAttribute(e, "id", fresh->second.c_str());
    }

    void writeLayer(pugi::xml_node parent, uint64_t id, const SvgMatrix& outer) {
        const __HostLayer& layer = m_.layers.at(id);
        const __HostArt& group = m_.arts.at(layer.groupArt);
        append(parent, group.xmlBefore);
        pugi::xml_node g = parent.append_child("g");
        writeAttributes(g, layer.groupArt, group.attributes);
        const pugi::xml_attribute kept = g.last_attribute();
        setOwn(g, kGroupMode, "layer");
        setOwn(g, kLayerLabel, hostUtf8(layer.title).c_str());
        __writeDisplay(g, "g", !layer.visible, doc_->svgStyleSheet.get(), kept);
        if (!layer.editable)
            setOwn(g, kInsensitive, "true");
        // The group art's own hidden and locked bits have no attribute of their own here.
        if (int32_t word = group.word & ~kSelectionBits)
            setOwn(g, kHostWord, hexWord(word).c_str());
        writeMetadata(g, layer.groupArt, describe(group, "g"));
        writeChildren(g, group, userSpace(group.attributes, outer));
    }

    // `m`: from the container's user space into the host.
    void writeChildren(pugi::xml_node parent, const __HostArt& container, const SvgMatrix& m) {
        for (auto child = container.children.rbegin(); child != container.children.rend(); ++child) {
            const __HostArt& art = m_.arts.at(*child);
            if (art.layer)
                writeLayer(parent, art.layer, m);
            else
                writeArt(parent, *child, art, m);
        }
        append(parent, container.xmlAtEnd);
    }

    void writeState(pugi::xml_node e, const __HostArt& art) const {
        __writeDisplay(e, e.name(), art.word & kHostArtHidden, doc_->svgStyleSheet.get(), e.last_attribute());
        if (art.word & kHostArtLocked)
            setOwn(e, kInsensitive, "true");
        if (int32_t word = art.word & ~(kSelectionBits | kStateBits))
            setOwn(e, kHostWord, hexWord(word).c_str());
    }

    void writeArt(pugi::xml_node parent, uint64_t id, const __HostArt& art, const SvgMatrix& outer) {
        append(parent, art.xmlBefore);
        switch (art.type) {
        case kHostGroupArt: {
            pugi::xml_node g = parent.append_child("g");
            writeAttributes(g, id, art.attributes);
            writeState(g, art);
            if (art.clipped)
                setOwn(g, kHostClip, "true");
            writeMetadata(g, id, describe(art, "g"));
            writeChildren(g, art, userSpace(art.attributes, outer));
            break;
        }
        case kHostPathArt:
        case kHostCompoundPathArt:
            writePath(parent, id, art, userSpace(art.attributes, outer));
            break;
        case kHostForeignArt:
            appendElement(parent, id, art.xml);
            warnDictionaryLeftOut(id, "foreign art");
            break;
        case kHostTextFrameArt: {
            const std::string word = name(kHostWord);
            const pugi::xml_node last = parent.last_child();
            appendElement(parent, id, __svgTextElement(state_, id, &report_.warnings, word.substr(0, word.find(':'))));
            if (const pugi::xml_node text = parent.last_child(); text != last)
                writeMetadata(text, id, describe(art, "text"));
            else
                warnDictionaryLeftOut(id, describe(art, "text"));
            break;
        }
        default:
            warnLeftOut(art);
            break;
        }
    }

    // The geometry attributes with which the shape's own element draws the subpaths, reading back as the same anchors:
    // a rectangle whose sides stay on its axes, a polygon, polyline or line of straight pieces. Empty when its
    // element cannot draw them (curves, a turned rectangle, any circle or ellipse squared).
    static __HostAttributes ownElementGeometry(const __HostPathAsRead& read, const std::vector<Subpath>& subpaths,
                                               const std::string& data, const SvgMatrix& m) {
        const std::string& name = read.element;
        std::vector<std::string> n;
        bool closed = false;
        if (subpaths.size() != 1 || !straightPoints(data, &n, &closed))
            return {};
        __HostAttributes changed;
        if ((name == "polygon" && closed) || (name == "polyline" && !closed)) {
            std::string points;
            for (size_t i = 0; i < n.size(); i += 2)
                points += (i ? " " : "") + n[i] + "," + n[i + 1];
            changed = {{"points", points}};
        } else if (name == "line" && !closed && n.size() == 4) {
            changed = {{"x1", n[0]}, {"y1", n[1]}, {"x2", n[2]}, {"y2", n[3]}};
        } else if (name == "rect" && closed && n.size() == 8 && n[1] == n[3] && n[2] == n[4] && n[5] == n[7] &&
                   n[6] == n[0]) {
            // As the reader draws a rectangle: from (x, y) along x first.
            double x = 0.0, y = 0.0, right = 0.0, bottom = 0.0;
            if (!readDouble(n[0], &x) || !readDouble(n[1], &y) || !readDouble(n[2], &right) ||
                !readDouble(n[5], &bottom))
                return {};
            const double width = right - x, height = bottom - y;
            changed = {{"x", n[0]}, {"y", n[1]}, {"width", formatDouble(width)}, {"height", formatDouble(height)}};
        } else {
            return {};
        }
        // The element's own geometry attributes in their order, new values in place, new names after them.
        __HostAttributes geometry = read.geometry;
        for (const auto& change : changed) {
            auto it =
                std::find_if(geometry.begin(), geometry.end(), [&](const auto& a) { return a.first == change.first; });
            if (it != geometry.end())
                it->second = change.second;
            else
                geometry.push_back(change);
        }
        // Kept only where the element, read again as the reader reads it, draws the same anchors.
        pugi::xml_document scratch;
        pugi::xml_node e = scratch.append_child(name.c_str());
        setAttributes(e, geometry);
        std::string problem;
        const std::string drawn = __svgShapeData(e, name, &problem);
        const PathDataResult again = problem.empty() ? readPathData(drawn, m) : PathDataResult{};
        if (!problem.empty() || !again.warning.empty() || !sameSubpaths(again.subpaths, subpaths))
            return {};
        return geometry;
    }

    // As its element came while nothing has changed it; else its own element where that still draws it, or a path,
    // of new numbers in its own user space.
    void writePath(pugi::xml_node parent, uint64_t id, const __HostArt& art, const SvgMatrix& m) {
        std::vector<Subpath> subpaths;
        if (art.type == kHostPathArt) {
            subpaths.push_back(Subpath{art.segments, art.closed});
        } else {
            for (uint64_t child : art.children)
                subpaths.push_back(Subpath{m_.arts.at(child).segments, m_.arts.at(child).closed});
        }
        const __HostPathAsRead* read = art.asRead.get();
        const bool unchanged = read && read->toHost == m && sameSubpaths(subpaths, read->subpaths);
        std::optional<std::string> data;
        if (!unchanged) {
            data = writePathData(subpaths, m);
            if (!data) {
                report_.warnings.push_back(describe(art) + " is left out: its points cannot be written as float32 "
                                                           "numbers in its own user space");
                return;
            }
        }
        // The element's own geometry attributes, when it is written as that element: none at all for one that came
        // without them (<line/>).
        std::optional<__HostAttributes> geometry;
        if (unchanged)
            geometry = read->geometry;
        else if (read && read->element != "path")
            if (__HostAttributes own = ownElementGeometry(*read, subpaths, *data, m); !own.empty())
                geometry = std::move(own);
        pugi::xml_node path = parent.append_child(geometry ? read->element.c_str() : "path");
        writeAttributes(path, id, art.attributes);
        writeState(path, art);
        if (geometry) {
            setAttributes(path, *geometry);
        } else {
            // Last, where a path read back puts it; a stray d of another shape said nothing.
            path.remove_attribute("d");
            if (!data->empty())
                path.append_attribute("d").set_value(data->c_str());
        }
        if (read && read->element != "path" && !geometry)
            looks_.retyped(path, read->element, read->geometry, describe(art, read->element));
        if (read)
            append(path, read->inner);
        // A compound path's paths keep their own dictionaries, each in a metadata child naming the subpath (as
        // counted in the data) it belongs to; put in front of the element's content, the path's own first.
        if (art.type == kHostCompoundPathArt) {
            std::vector<std::pair<uint64_t, size_t>> drawn;
            for (uint64_t child : art.children)
                if (!m_.arts.at(child).segments.empty())
                    drawn.emplace_back(child, drawn.size());
            for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
                if (pugi::xml_node metadata = writeMetadata(
                        path, it->first, describe(art, path.name()) + " subpath " + std::to_string(it->second)))
                    metadata.append_attribute("subpath").set_value(it->second);
        }
        writeMetadata(path, id, describe(art, path.name()));
    }

    const __HostState& state_;
    const __HostDocumentModelState& m_;
    const __HostContainerState& containers_;
    SvgReport& report_;
    std::vector<std::pair<std::string, std::string>> prefixes_; // each usual prefix and the one written
    std::string metadataName_, entryName_;
    const __HostDocumentModel* doc_ = nullptr;
    std::map<uint64_t, std::string> renamed_; // the art given an id of its own, and the id
    std::set<std::string> taken_;
    __CssLooks looks_; // the shapes written as paths, whose look the style sheets must not change
};

} // namespace

namespace {

// The document a save writes; null, with the report's error set, when there is none.
const __HostDocumentModel* documentToSave(const Host& host, HostDocumentRef document, SvgReport& r) {
    const __HostDocumentModel* doc = host.state().model.document(handleId(document));
    if (!doc)
        r.error = "no document to save";
    return doc;
}

// The document written into `sink`; false, with the error set, when there is none or the reader would refuse what is
// written. Past the file limit the rest of the text is not given to the sink: what is written is then to be dropped.
bool writeSvgTo(const Host& host, HostDocumentRef document, SvgReport& r, const __XmlSink& sink) {
    const __SvgReportEscaper escaper(r);
    const __HostDocumentModel* doc = documentToSave(host, document, r);
    if (!doc)
        return false;
    const size_t limit = svgFileLimit(host);
    size_t written = 0;
    bool tooLarge = false;
    const bool wrote = SvgWriter(host.state(), r).write(*doc, [&](std::string_view run) {
        tooLarge = tooLarge || run.size() > limit - written;
        if (tooLarge)
            return;
        written += run.size();
        sink(run);
    });
    if (wrote && tooLarge)
        r.error = "the file would be larger than " + limitText(limit) + ", more than hostsim opens; nothing is written";
    return wrote && !tooLarge;
}

} // namespace

std::string writeSvg(const Host& host, HostDocumentRef document, SvgReport* report) {
    SvgReport local;
    std::string text;
    if (!writeSvgTo(host, document, report ? *report : local, [&](std::string_view run) { text.append(run); }))
        text.clear();
    return text;
}

bool writeSvgFile(const Host& host, HostDocumentRef document, const std::string& path, SvgReport* report) {
    SvgReport local;
    SvgReport& r = report ? *report : local;
    if (!documentToSave(host, document, r))
        return false;
    int error = 0;
    const std::string target = saveTarget(path, &error);
    std::string temporary;
    const int fd = error ? -1 : createBeside(target, &temporary);
    if (fd < 0) {
        r.error = std::string("cannot write: ") + std::strerror(error ? error : errno);
        return false;
    }
    error = keepModeAndOwner(fd, target);
    // The text goes to the file in runs as it is written; after a failed write the rest is dropped. Should writing
    // run out of memory half-way, the half-written file goes with it.
    bool refused = false;
    try {
        if (!error)
            refused = !writeSvgTo(host, document, r, [&](std::string_view run) {
                for (size_t done = 0; !error && done < run.size();) {
                    const ssize_t n = ::write(fd, run.data() + done, run.size() - done);
                    if (n <= 0)
                        error = n < 0 ? errno : EIO;
                    else
                        done += size_t(n);
                }
            });
    } catch (...) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    // A file the host would not open again is not saved: the old one stays as it was.
    if (refused) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    }
    bool renamed = false;
    error = finishReplacing(fd, temporary, target, error, &renamed);
    // Once renamed the new file is the one on disk: a folder that fails to reach the disk is still a failed save, as
    // a crash could bring the old file back, but the message says what holds.
    if (error)
        r.error = renamed ? std::string("written, but its folder could not be made durable: ") + std::strerror(error)
                          : std::string("cannot write: ") + std::strerror(error);
    return error == 0;
}

} // namespace hostsim
