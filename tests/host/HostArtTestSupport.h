// Reading the host's art trees as text for the art tests, through the model's inspectors only (never through the
// suite entries under test): "L0(X G(A B) P)" names each art by its id attribute, else by its type.
#pragma once

#include <string>

#include "HostArtModel.h"
#include "HostDocumentModel.h"

namespace hosttest {

inline std::string artName(const hostsim::ArtInfo& info) {
    for (const auto& [name, value] : info.attributes)
        if (name == "id")
            return value;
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

} // namespace hosttest
