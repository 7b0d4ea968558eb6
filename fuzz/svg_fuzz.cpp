// Any bytes as an SVG file for the simulated host: reading must not crash, leak or hang. A file it opens must save
// as well-formed XML (checked by a conforming parser, entities and the network off), open again, and save again to
// the same bytes.
#include <cstdint>
#include <string>

#include "svg_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hostsim::Host& h = svgfuzz::host();
    const std::string text(reinterpret_cast<const char*>(data), size);
    hostsim::SvgReport read;
    HostDocumentRef doc = hostsim::readSvg(h, text, &read);
    if (!doc)
        return 0;
    svgfuzz::checkSave(h, doc);
    return 0;
}
