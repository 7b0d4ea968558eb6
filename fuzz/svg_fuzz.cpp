// Any bytes as an SVG file for the simulated host: reading must not crash, leak or hang. A file it opens must save
// as well-formed XML (checked by a conforming parser, entities and the network off), open again, and save again to
// the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <libxml/parser.h>

#include "Host.h"
#include "HostSvg.h"

namespace {

// A property that does not hold ends the run, naming its line.
void check(bool condition, int line = __builtin_LINE()) {
    if (!condition) {
        std::fprintf(stderr, "%s:%d: the property does not hold\n", __FILE__, line);
        std::abort();
    }
}

bool wellFormed(const std::string& text) {
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    if (!context)
        return false;
    xmlDocPtr doc = xmlCtxtReadMemory(context, text.data(), int(text.size()), "saved.svg", nullptr,
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    const bool ok = doc && context->wellFormed;
    xmlFreeDoc(doc);
    xmlFreeParserCtxt(context);
    return ok;
}

hostsim::Host& host() {
    static hostsim::Host* h = new hostsim::Host();
    return *h;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hostsim::Host& h = host();
    const std::string text(reinterpret_cast<const char*>(data), size);
    hostsim::SvgReport read;
    HostDocumentRef doc = hostsim::readSvg(h, text, &read);
    if (!doc)
        return 0;
    hostsim::SvgReport saving;
    const std::string saved = hostsim::writeSvg(h, doc, &saving);
    h.closeDocument(doc);
    check(saving.error.empty());
    check(wellFormed(saved));
    HostDocumentRef again = hostsim::readSvg(h, saved);
    check(again != nullptr);
    const std::string savedAgain = hostsim::writeSvg(h, again);
    h.closeDocument(again);
    check(savedAgain == saved);
    return 0;
}
