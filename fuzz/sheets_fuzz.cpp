// Any bytes as an SVG file whose shapes are then changed as a squaring plug-in changes them, so that the save keeps
// the look the file's style sheets gave them: every path turned about its first anchor, every other one only that
// anchor moved (a rectangle turned off its axes, a circle with a point moved: both written as paths). The save must
// end, be well-formed, open again and save again to the same bytes, whatever the sheets say.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "HostArtModel.h"
#include "HostDocumentModel.h"
#include "HostLayerSuites.h"
#include "svg_fuzz_support.h"

namespace {

HostRealPoint turned(HostRealPoint p, HostRealPoint about) {
    constexpr float kCos = 0.8f, kSin = 0.6f;
    const float x = p.h - about.h, y = p.v - about.v;
    return HostRealPoint{about.h + x * kCos - y * kSin, about.v + x * kSin + y * kCos};
}

// Each path of the document, compound paths' too, changed; without recursion, as art nests as deep as the file.
void square(hostsim::Host& h, HostDocumentRef doc) {
    std::vector<HostArtHandle> pending;
    for (std::vector<HostLayerHandle> layers = hostsim::layers(h, doc); !layers.empty();) {
        const hostsim::LayerInfo layer = hostsim::layerInfo(h, layers.back());
        layers.pop_back();
        pending.push_back(layer.groupArt);
        layers.insert(layers.end(), layer.sublayers.begin(), layer.sublayers.end());
    }
    for (size_t index = 0; !pending.empty();) {
        const hostsim::ArtInfo art = hostsim::artInfo(h, pending.back());
        const HostArtHandle handle = pending.back();
        pending.pop_back();
        pending.insert(pending.end(), art.children.begin(), art.children.end());
        if (art.type != kHostPathArt || art.segments.empty())
            continue;
        std::vector<HostPathSegment> segments = art.segments;
        const HostRealPoint about = segments[0].p;
        if (index++ % 2 == 0) {
            for (HostPathSegment& s : segments) {
                s.p = turned(s.p, about);
                s.in = turned(s.in, about);
                s.out = turned(s.out, about);
            }
        } else {
            segments[0].p.h += 1.5f;
            segments[0].in.h += 1.5f;
            segments[0].out.h += 1.5f;
        }
        hostsim::setPathSegments(h, handle, segments, art.closed);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hostsim::Host& h = svgfuzz::host();
    const std::string text(reinterpret_cast<const char*>(data), size);
    HostDocumentRef doc = hostsim::readSvg(h, text);
    if (!doc)
        return 0;
    square(h, doc);
    svgfuzz::checkSave(h, doc);
    return 0;
}
