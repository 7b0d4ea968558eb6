#include "HostSvgXmlCheck.h"
#include "HostXmlText.h"

// The library is built with DTD support (parameter entities, the expansion limits); its header declares what that
// adds only when told.
#ifndef XML_DTD
#define XML_DTD 1
#endif
#include <expat.h>

#include <algorithm>
#include <memory>
#include <string>

namespace hostsim {

namespace {

struct ExpatFree {
    void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};
using ExpatParser = std::unique_ptr<XML_ParserStruct, ExpatFree>;

// A parser of UTF-8 that reads no external entity or subset, and stops once entities have added more than `expansion`
// bytes to the text's own.
ExpatParser expatParser(size_t textSize, size_t expansion) {
    ExpatParser parser(XML_ParserCreate("UTF-8"));
    if (!parser)
        return parser;
    // Internal parameter entities are expanded; nothing external is read, as no handler reads it.
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_UNLESS_STANDALONE);
    // Past the threshold any expansion at all breaches a factor of 1.
    XML_SetBillionLaughsAttackProtectionActivationThreshold(parser.get(),
                                                            static_cast<unsigned long long>(textSize + expansion));
    XML_SetBillionLaughsAttackProtectionMaximumAmplification(parser.get(), 1.0f);
    return parser;
}

// The length of the UTF-8 character at text[i]; 0 for a byte that starts none.
size_t utf8CharLength(std::string_view text, size_t i) {
    char32_t ignored = 0;
    return __utf8Char(text, i, &ignored);
}

// The text as the parser gets it: a byte that is not UTF-8 becomes "~", which is data wherever such a byte is (the
// reader keeps it as U+FFFD) and no part of a name, where it makes the file not well-formed as the byte does.
std::string_view expatText(std::string_view utf8, std::string* copy) {
    for (size_t i = 0; i < utf8.size();) {
        if (const size_t length = utf8CharLength(utf8, i)) {
            i += length;
            continue;
        }
        if (copy->empty())
            copy->assign(utf8);
        (*copy)[i++] = '~';
    }
    return copy->empty() ? utf8 : std::string_view(*copy);
}

// Parses the text in pieces an int can count; false when the parser stops, by an error or by a handler.
bool expatParseAll(XML_Parser parser, std::string_view text) {
    constexpr size_t kPiece = size_t(1) << 30;
    for (size_t at = 0;;) {
        const size_t n = std::min(kPiece, text.size() - at);
        const bool last = at + n == text.size();
        if (XML_Parse(parser, text.data() + at, int(n), last) != XML_STATUS_OK)
            return false;
        at += n;
        if (last)
            return true;
    }
}

std::string expatEntityReference(const XML_Char* name, int parameter) {
    return (parameter ? "%" : "&") + std::string(name) + ";";
}

std::string undeclaredEntity(const std::string& reference) {
    return "the entity " + reference + " is not declared; the file is refused";
}

std::string entitiesExpandTooFar(const char* what) {
    return std::string(what) + " expand past " + std::to_string(kSvgEntityExpansionLimit >> 20) +
           " MiB; the file is refused";
}

struct DeclarationScan {
    XML_Parser parser;
    std::string_view text;
    SvgEntities* entities;
    size_t body = 0;
    std::string refusal;
};

void XMLCALL declareEntity(void* data, const XML_Char* name, int parameter, const XML_Char* value, int length,
                           const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*) {
    auto& d = *static_cast<DeclarationScan*>(data);
    if (parameter)
        return; // expanded by the parser where the subset uses it
    if (isPredefinedXmlEntity(name))
        return;
    // The first declaration of a name binds.
    d.entities->emplace(name, SvgEntity{value ? std::string(value, size_t(length)) : std::string(), !value});
}

void XMLCALL endDoctype(void* data) {
    auto& d = *static_cast<DeclarationScan*>(data);
    const size_t at = size_t(XML_GetCurrentByteIndex(d.parser));
    const size_t close = d.text.find('>', at);
    d.body = close == std::string_view::npos ? d.text.size() : close + 1;
    XML_StopParser(d.parser, XML_FALSE);
}

void XMLCALL stopAtRoot(void* data, const XML_Char*, const XML_Char**) {
    XML_StopParser(static_cast<DeclarationScan*>(data)->parser, XML_FALSE);
}

// Called for the external subset of the DOCTYPE, which is not read, and for a reference to an external parameter
// entity in the internal subset, which refuses the file: the declarations it would make are unknown.
int XMLCALL externalEntity(XML_Parser parser, const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*) {
    auto& d = *static_cast<DeclarationScan*>(XML_GetUserData(parser));
    const size_t at = size_t(XML_GetCurrentByteIndex(parser));
    if (at >= d.text.size() || d.text[at] != '%')
        return XML_STATUS_OK;
    const size_t end = d.text.find(';', at);
    d.refusal = "the external entity " +
                std::string(d.text.substr(at, end == std::string_view::npos ? 1 : end + 1 - at)) +
                " is not read; the file is refused";
    return XML_STATUS_ERROR;
}

void XMLCALL skippedDeclaration(void* data, const XML_Char* name, int parameter) {
    auto& d = *static_cast<DeclarationScan*>(data);
    if (!parameter)
        return; // a general entity is expanded, or refused, where the document uses it
    d.refusal = undeclaredEntity(expatEntityReference(name, parameter));
    XML_StopParser(d.parser, XML_FALSE);
}

struct WellFormedScan {
    XML_Parser parser;
    std::string refusal;
};

void XMLCALL skippedInDocument(void* data, const XML_Char* name, int parameter) {
    auto& c = *static_cast<WellFormedScan*>(data);
    c.refusal = undeclaredEntity(expatEntityReference(name, parameter));
    XML_StopParser(c.parser, XML_FALSE);
}

// SVG is XML with namespaces: a name is a prefix and a local name around at most one colon, neither empty. Plain XML
// allows more ("a:b:c", ":a"), which a namespace-aware program refuses, so a file holding one is refused here rather
// than saved as something other programs cannot read.
bool qualifiedName(std::string_view name) {
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ||
           (colon != 0 && colon + 1 != name.size() && name.find(':', colon + 1) == std::string_view::npos);
}

void XMLCALL checkNames(void* data, const XML_Char* element, const XML_Char** attributes) {
    auto& c = *static_cast<WellFormedScan*>(data);
    std::string_view bad;
    if (!qualifiedName(element))
        bad = element;
    for (const XML_Char** a = attributes; bad.empty() && *a; a += 2)
        if (!qualifiedName(*a))
            bad = *a;
    if (bad.empty())
        return;
    c.refusal = "not well-formed XML at offset " + std::to_string(XML_GetCurrentByteIndex(c.parser)) + ": the name \"" +
                std::string(bad) + "\" is no prefix and local name";
    XML_StopParser(c.parser, XML_FALSE);
}

} // namespace

bool svgDeclaredEntities(std::string_view utf8, SvgEntities* entities, size_t* body, SvgReport* report) {
    entities->clear();
    *body = 0;
    std::string copy;
    const std::string_view text = expatText(utf8, &copy);
    // Only parameter entities expand here; past the limit they are refused as general ones are.
    ExpatParser parser = expatParser(text.size(), kSvgEntityExpansionLimit);
    if (!parser) {
        report->error = "out of memory";
        return false;
    }
    DeclarationScan d{parser.get(), text, entities, 0, {}};
    XML_SetUserData(parser.get(), &d);
    XML_SetEntityDeclHandler(parser.get(), declareEntity);
    XML_SetEndDoctypeDeclHandler(parser.get(), endDoctype);
    XML_SetStartElementHandler(parser.get(), stopAtRoot);
    XML_SetSkippedEntityHandler(parser.get(), skippedDeclaration);
    XML_SetExternalEntityRefHandler(parser.get(), externalEntity);
    if (expatParseAll(parser.get(), text)) {
        *body = d.body;
        return true;
    }
    if (!d.refusal.empty()) {
        report->error = d.refusal;
        return false;
    }
    if (XML_GetErrorCode(parser.get()) == XML_ERROR_AMPLIFICATION_LIMIT_BREACH) {
        report->error = entitiesExpandTooFar("the parameter entities");
        return false;
    }
    // Stopped at the root, or at markup the well-formedness check refuses.
    *body = d.body;
    return true;
}

bool svgWellFormed(std::string_view utf8, SvgReport* report) {
    std::string copy;
    const std::string_view text = expatText(utf8, &copy);
    // The reader's expansion has kept within its limit by now; the parser counts what it expands otherwise (each
    // declaration's text too), so it is given room to spare and stops only far past the limit.
    constexpr size_t kRoom = 4;
    ExpatParser parser = expatParser(text.size(), kRoom * kSvgEntityExpansionLimit);
    if (!parser) {
        report->error = "out of memory";
        return false;
    }
    WellFormedScan c{parser.get(), {}};
    XML_SetUserData(parser.get(), &c);
    XML_SetSkippedEntityHandler(parser.get(), skippedInDocument);
    XML_SetStartElementHandler(parser.get(), checkNames);
    if (expatParseAll(parser.get(), text))
        return true;
    if (!c.refusal.empty()) {
        report->error = c.refusal;
        return false;
    }
    const XML_Error code = XML_GetErrorCode(parser.get());
    const size_t at = size_t(XML_GetCurrentByteIndex(parser.get()));
    if (code == XML_ERROR_AMPLIFICATION_LIMIT_BREACH) {
        report->error = entitiesExpandTooFar("the entities");
        return false;
    }
    // "not well-formed (invalid token)" says less than "invalid token" after our own words.
    std::string said = XML_ErrorString(code);
    constexpr std::string_view kPrefix = "not well-formed (";
    if (said.compare(0, kPrefix.size(), kPrefix) == 0 && said.back() == ')')
        said = said.substr(kPrefix.size(), said.size() - kPrefix.size() - 1);
    report->error = "not well-formed XML at offset " + std::to_string(at) + ": " + said;
    return false;
}

} // namespace hostsim
