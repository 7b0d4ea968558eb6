// What the SVG fuzz targets hold of every save: it ends, it is well-formed XML to a conforming parser (entities and
// the network off), it opens again, and a save of that gives the same bytes.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include <libxml/parser.h>

#include "Host.h"
#include "HostSvg.h"

namespace svgfuzz {

// A property that does not hold ends the run, naming its line.
inline void check(bool condition, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    if (!condition) {
        std::fprintf(stderr, "%s:%d: the property does not hold\n", file, line);
        std::abort();
    }
}

inline bool wellFormed(const std::string& text) {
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

// One host for the whole run, as a fuzzer calls the target again and again.
inline hostsim::Host& host() {
    static hostsim::Host* h = new hostsim::Host();
    return *h;
}

// Saves the document, closes it and checks the save: no error, well-formed, and the same bytes again from what it
// saved.
inline void checkSave(hostsim::Host& h, HostDocumentRef doc) {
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
}

} // namespace svgfuzz
