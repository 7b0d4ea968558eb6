// Writing a document of the host as SVG.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <sys/stat.h>
#include <unistd.h>

#include <pugixml.hpp>

#include "HostDocumentModel.h"
#include "HostPathData.h"
#include "HostState.h"
#include "HostSvg.h"
#include "HostSvgMetadata.h"
#include "HostSvgNames.h"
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
    std::unordered_map<std::string_view, pugi::xml_attribute> index;
    index.reserve(attributes.size());
    for (pugi::xml_attribute a : e.attributes())
        index.emplace(a.name(), a);
    for (const auto& [name, value] : attributes) {
        auto [at, added] = index.try_emplace(name);
        if (added)
            at->second = e.append_attribute(name.c_str());
        at->second.set_value(value.c_str());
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

// "<path id="...">", or "a path" without an id.
std::string describe(const __HostArt& art) {
    for (const auto& [name, value] : art.attributes)
        if (name == "id")
            return "<path id=\"" + value + "\">";
    return "a path";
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

    std::string write(const __HostDocumentModel& doc) {
        pugi::xml_document xml;
        append(xml, doc.svgProlog);
        pugi::xml_node svg = xml.append_child("svg");
        __HostAttributes root = doc.svgRootAttributes;
        if (root.empty())
            root = freshRoot(doc);
        for (auto [prefix, uri] : {std::pair{"xmlns:inkscape", kInkscapeNamespace},
                                   {"xmlns:sodipodi", kSodipodiNamespace},
                                   {"xmlns:hostsim", kHostsimNamespace}})
            if (!hasAttribute(root, prefix))
                root.emplace_back(prefix, uri);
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
        return __xmlDocument(xml, &report_.warnings);
    }

private:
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

    void warnLeftOut(const __HostArt& art) {
        report_.warnings.push_back(std::string(kindName(art.type)) + " is left out: the SVG reader cannot make it");
    }

    // Kept XML in its place; what no longer parses (foreign art made by hand) is left out with a warning.
    void append(pugi::xml_node parent, const std::string& xml) {
        if (!__xmlAppend(parent, xml))
            report_.warnings.push_back("foreign art that is not XML is left out: " + xml.substr(0, 40));
    }

    void writeLayer(pugi::xml_node parent, uint64_t id, const SvgMatrix& outer) {
        const __HostLayer& layer = m_.layers.at(id);
        const __HostArt& group = m_.arts.at(layer.groupArt);
        append(parent, group.xmlBefore);
        pugi::xml_node g = parent.append_child("g");
        setAttributes(g, group.attributes);
        setAttribute(g, kGroupMode, "layer");
        setAttribute(g, kLayerLabel, hostUtf8(layer.title).c_str());
        if (!layer.visible)
            setAttribute(g, "display", "none");
        if (!layer.editable)
            setAttribute(g, kInsensitive, "true");
        // The group art's own hidden and locked bits have no attribute of their own here.
        if (int32_t word = group.word & ~kSelectionBits)
            setAttribute(g, kHostWord, hexWord(word).c_str());
        __writeArtMetadata(g, containers_, layer.groupArt);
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

    static void writeState(pugi::xml_node e, const __HostArt& art) {
        if (art.word & kHostArtHidden)
            setAttribute(e, "display", "none");
        if (art.word & kHostArtLocked)
            setAttribute(e, kInsensitive, "true");
        if (int32_t word = art.word & ~(kSelectionBits | kStateBits))
            setAttribute(e, kHostWord, hexWord(word).c_str());
    }

    void writeArt(pugi::xml_node parent, uint64_t id, const __HostArt& art, const SvgMatrix& outer) {
        append(parent, art.xmlBefore);
        switch (art.type) {
        case kHostGroupArt: {
            pugi::xml_node g = parent.append_child("g");
            setAttributes(g, art.attributes);
            writeState(g, art);
            if (art.clipped)
                setAttribute(g, kHostClip, "true");
            __writeArtMetadata(g, containers_, id);
            writeChildren(g, art, userSpace(art.attributes, outer));
            break;
        }
        case kHostPathArt:
        case kHostCompoundPathArt:
            writePath(parent, id, art, userSpace(art.attributes, outer));
            break;
        case kHostForeignArt:
            append(parent, art.xml);
            break;
        case kHostTextFrameArt:
            append(parent, __svgTextElement(state_, id, &report_.warnings));
            break;
        default:
            warnLeftOut(art);
            break;
        }
    }

    // As its element came while nothing has changed it; else a path of new numbers in its own user space.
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
        pugi::xml_node path = parent.append_child(unchanged ? read->element.c_str() : "path");
        setAttributes(path, art.attributes);
        writeState(path, art);
        if (unchanged) {
            setAttributes(path, read->geometry);
        } else {
            // Last, where a path read back puts it; a stray d of another shape said nothing.
            path.remove_attribute("d");
            if (!data->empty())
                path.append_attribute("d").set_value(data->c_str());
        }
        if (read)
            append(path, read->inner);
        __writeArtMetadata(path, containers_, id);
    }

    const __HostState& state_;
    const __HostDocumentModelState& m_;
    const __HostContainerState& containers_;
    SvgReport& report_;
};

} // namespace

std::string writeSvg(const Host& host, HostDocumentRef document, SvgReport* report) {
    SvgReport local;
    SvgReport& r = report ? *report : local;
    const __HostDocumentModelState& m = host.state().model;
    const __HostDocumentModel* doc = m.document(handleId(document));
    if (!doc) {
        r.error = "no document to save";
        return {};
    }
    return SvgWriter(host.state(), r).write(*doc);
}

bool writeSvgFile(const Host& host, HostDocumentRef document, const std::string& path, SvgReport* report) {
    SvgReport local;
    SvgReport& r = report ? *report : local;
    std::string text = writeSvg(host, document, &r);
    if (!r.error.empty())
        return false;
    std::string temporary = path + ".XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0) {
        r.error = std::string("cannot write: ") + std::strerror(errno);
        return false;
    }
    int error = fchmod(fd, 0644) == 0 ? 0 : errno;
    for (size_t done = 0; !error && done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            error = n < 0 ? errno : EIO;
        else
            done += size_t(n);
    }
    if (::close(fd) != 0 && !error)
        error = errno;
    if (!error && std::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    bool ok = error == 0;
    if (!ok) {
        r.error = std::string("cannot write: ") + std::strerror(error);
        ::unlink(temporary.c_str());
    }
    return ok;
}

} // namespace hostsim
