// Reading the host's art trees as text for the art tests, through the model's inspectors only (never through the
// suite entries under test): "L0(X G(A B) P)" names each art by its id attribute, else by its type.
#pragma once

#include <string>

#include "HostArtModel.h"
#include "HostDocumentModel.h"
#include "HostPathData.h"

namespace hosttest {

inline std::string artName(const hostsim::ArtInfo& info) {
    for (const auto& [name, value] : info.attributes)
        if (name == "id")
            return value;
    // Foreign art keeps its id in its XML.
    if (size_t id = info.xml.find(" id=\""); id != std::string::npos)
        return info.xml.substr(id + 5, info.xml.find('"', id + 5) - id - 5);
    switch (info.type) {
    case kHostGroupArt:
        return "g";
    case kHostPathArt:
        return "p";
    case kHostCompoundPathArt:
        return "cp";
    case kHostForeignArt:
        return "f";
    default:
        return "t" + std::to_string(info.type);
    }
}

inline std::string artTree(const hostsim::Host& host, HostArtHandle art) {
    hostsim::ArtInfo info = hostsim::artInfo(host, art);
    if (!info.type)
        return "dead";
    std::string text = artName(info);
    if (info.children.empty())
        return text;
    text += "(";
    for (size_t i = 0; i < info.children.size(); ++i)
        text += (i ? " " : "") + artTree(host, info.children[i]);
    return text + ")";
}

// Every top-level layer's tree, index 0 first.
inline std::string documentTree(const hostsim::Host& host, HostDocumentRef document) {
    std::string text;
    for (HostLayerHandle layer : hostsim::layers(host, document))
        text += (text.empty() ? "" : " ") + artTree(host, hostsim::layerGroupArt(host, layer));
    return text;
}

inline std::string ascii(const std::u16string& text) {
    return std::string(text.begin(), text.end());
}

// A layer as "[Title](children)", its sublayers the same way among its art.
inline std::string layerTree(const hostsim::Host& host, HostLayerHandle layer) {
    hostsim::LayerInfo info = hostsim::layerInfo(host, layer);
    std::string text = "[" + ascii(info.title) + "]";
    hostsim::ArtInfo group = hostsim::artInfo(host, info.groupArt);
    if (group.children.empty())
        return text;
    text += "(";
    for (size_t i = 0; i < group.children.size(); ++i) {
        HostLayerHandle sub = hostsim::artInfo(host, group.children[i]).layer;
        text += (i ? " " : "") + (sub ? layerTree(host, sub) : artTree(host, group.children[i]));
    }
    return text + ")";
}

// The art under `from` (itself included) whose name (artName) is `id`, searched depth first; null when none.
inline HostArtHandle findArtIn(const hostsim::Host& host, HostArtHandle from, const std::string& id) {
    hostsim::ArtInfo info = hostsim::artInfo(host, from);
    if (artName(info) == id)
        return from;
    for (HostArtHandle child : info.children)
        if (HostArtHandle found = findArtIn(host, child, id))
            return found;
    return nullptr;
}

// The same through every top-level layer of the document.
inline HostArtHandle findArt(const hostsim::Host& host, HostDocumentRef document, const std::string& id) {
    for (HostLayerHandle layer : hostsim::layers(host, document))
        if (HostArtHandle found = findArtIn(host, hostsim::layerGroupArt(host, layer), id))
            return found;
    return nullptr;
}

inline std::string layersTree(const hostsim::Host& host, HostDocumentRef document) {
    std::string text;
    for (HostLayerHandle layer : hostsim::layers(host, document))
        text += (text.empty() ? "" : " ") + layerTree(host, layer);
    return text;
}

// Everything the model holds of an art, one line per art, floats exactly: for comparing two documents.
inline void dumpArt(const hostsim::Host& host, HostArtHandle art, const std::string& indent, std::string& out) {
    hostsim::ArtInfo a = hostsim::artInfo(host, art);
    out += indent + "type " + std::to_string(a.type) + " word " + std::to_string(a.word);
    for (const auto& [name, value] : a.attributes)
        out += " " + name + "=" + value;
    for (const HostPathSegment& s : a.segments)
        for (float f : {s.p.h, s.p.v, s.in.h, s.in.v, s.out.h, s.out.v})
            out += " " + hostsim::formatFloat(f);
    out += a.closed ? " closed" : "";
    out += a.clipped ? " clipped" : "";
    out += a.xml.empty() ? "" : " xml " + a.xml;
    out += "\n";
    for (HostArtHandle child : a.children) {
        HostLayerHandle sub = hostsim::artInfo(host, child).layer;
        if (sub) {
            hostsim::LayerInfo info = hostsim::layerInfo(host, sub);
            out += indent + "  layer " + ascii(info.title) + (info.visible ? "" : " invisible") +
                   (info.editable ? "" : " uneditable") + "\n";
        }
        dumpArt(host, child, indent + "  ", out);
    }
}

inline std::string dumpDocument(const hostsim::Host& host, HostDocumentRef document) {
    std::string out;
    for (HostLayerHandle layer : hostsim::layers(host, document)) {
        hostsim::LayerInfo info = hostsim::layerInfo(host, layer);
        out += "layer " + ascii(info.title) + (info.visible ? "" : " invisible") +
               (info.editable ? "" : " uneditable") + "\n";
        dumpArt(host, info.groupArt, "  ", out);
    }
    return out;
}

} // namespace hosttest
