// Writing a document of the host as SVG.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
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

void setAttributes(pugi::xml_node e, const __HostAttributes& attributes) {
    for (const auto& [name, value] : attributes)
        e.append_attribute(name.c_str()).set_value(value.c_str());
}

bool hasAttribute(const __HostAttributes& attributes, const char* name) {
    return std::any_of(attributes.begin(), attributes.end(), [&](const auto& a) { return a.first == name; });
}

class SvgWriter {
public:
    SvgWriter(const __HostState& s, SvgReport& report)
        : state_(s), m_(s.model), containers_(s.containers), report_(report) {}

    std::string write(const __HostDocumentModel& doc) {
        pugi::xml_document xml;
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
        for (const std::string& kept : doc.svgKeptElements)
            appendVerbatim(svg, kept);
        for (auto layer = doc.layers.rbegin(); layer != doc.layers.rend(); ++layer)
            writeLayer(svg, *layer);
        std::ostringstream out;
        xml.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
        return spliceRaw(out.str());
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

    // Bytes that must reach the file as they are: a marker comment now, replaced once the tree is written. The
    // marker holds a character no XML file may contain, so it cannot stand in the document already.
    void appendRaw(pugi::xml_node parent, std::string bytes) {
        if (bytes.empty())
            return;
        parent.append_child(pugi::node_comment).set_value(rawMarker(raw_.size()).c_str());
        raw_.push_back(std::move(bytes));
    }

    static std::string rawMarker(size_t index) { return "\x01hostsim-raw " + std::to_string(index); }

    std::string spliceRaw(const std::string& written) const {
        std::string out;
        size_t from = 0;
        for (size_t i = 0; i < raw_.size(); ++i) {
            const std::string marker = "<!--" + rawMarker(i) + "-->";
            const size_t at = written.find(marker, from);
            if (at == std::string::npos)
                continue;
            out.append(written, from, at - from).append(raw_[i]);
            from = at + marker.size();
        }
        return out.append(written, from);
    }

    static void appendVerbatim(pugi::xml_node parent, const std::string& text) {
        pugi::xml_document fragment;
        if (fragment.load_buffer(text.data(), text.size()))
            for (pugi::xml_node node : fragment.children())
                parent.append_copy(node);
    }

    void writeLayer(pugi::xml_node parent, uint64_t id) {
        const __HostLayer& layer = m_.layers.at(id);
        const __HostArt& group = m_.arts.at(layer.groupArt);
        pugi::xml_node g = parent.append_child("g");
        setAttributes(g, group.attributes);
        g.append_attribute(kGroupMode).set_value("layer");
        g.append_attribute(kLayerLabel).set_value(hostUtf8(layer.title).c_str());
        if (!layer.visible)
            g.append_attribute("display").set_value("none");
        if (!layer.editable)
            g.append_attribute(kInsensitive).set_value("true");
        // The group art's own hidden and locked bits have no attribute of their own here.
        if (int32_t word = group.word & ~kSelectionBits)
            g.append_attribute(kHostWord).set_value(hexWord(word).c_str());
        __writeArtMetadata(g, containers_, layer.groupArt);
        writeChildren(g, group);
    }

    void writeChildren(pugi::xml_node parent, const __HostArt& container) {
        for (auto child = container.children.rbegin(); child != container.children.rend(); ++child) {
            const __HostArt& art = m_.arts.at(*child);
            if (art.layer)
                writeLayer(parent, art.layer);
            else
                writeArt(parent, *child, art);
        }
    }

    static void writeState(pugi::xml_node e, const __HostArt& art) {
        if (art.word & kHostArtHidden)
            e.append_attribute("display").set_value("none");
        if (art.word & kHostArtLocked)
            e.append_attribute(kInsensitive).set_value("true");
        if (int32_t word = art.word & ~(kSelectionBits | kStateBits))
            e.append_attribute(kHostWord).set_value(hexWord(word).c_str());
    }

    void writeArt(pugi::xml_node parent, uint64_t id, const __HostArt& art) {
        switch (art.type) {
        case kHostGroupArt: {
            pugi::xml_node g = parent.append_child("g");
            setAttributes(g, art.attributes);
            writeState(g, art);
            if (art.clipped)
                g.append_attribute(kHostClip).set_value("true");
            __writeArtMetadata(g, containers_, id);
            writeChildren(g, art);
            break;
        }
        case kHostPathArt:
        case kHostCompoundPathArt: {
            std::vector<Subpath> subpaths;
            if (art.type == kHostPathArt) {
                subpaths.push_back(Subpath{art.segments, art.closed});
            } else {
                for (uint64_t child : art.children)
                    subpaths.push_back(Subpath{m_.arts.at(child).segments, m_.arts.at(child).closed});
            }
            pugi::xml_node path = parent.append_child("path");
            setAttributes(path, art.attributes);
            writeState(path, art);
            std::string data = writePathData(subpaths);
            if (!data.empty())
                path.append_attribute("d").set_value(data.c_str());
            __writeArtMetadata(path, containers_, id);
            break;
        }
        case kHostForeignArt:
            appendVerbatim(parent, art.xml);
            break;
        case kHostTextFrameArt:
            appendRaw(parent, __svgTextElement(state_, id));
            break;
        default:
            warnLeftOut(art);
            break;
        }
    }

    const __HostState& state_;
    const __HostDocumentModelState& m_;
    const __HostContainerState& containers_;
    SvgReport& report_;
    std::vector<std::string> raw_;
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
