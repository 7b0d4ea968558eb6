/*
 * Does the text and table work of HTTP requests without touching the network or keeping state. A
 * form body is built by walking a dictionary's members, percent-encoding keys and text, and
 * joining the pairs. A POST address is checked from left to right, scheme, server, path and then
 * port, and the first failure ends the parse with its reason in the result. Two tables supply the
 * system version in the agent string and the framework code for a raw error.
 */
#include "vkcplatInternet.h"

#include "vkcjsonNode.h"
#include "vkcjsonText.h"
#include "vkcplatPersistentData.h"

#include <charconv>

namespace vkc::plat {

std::string percentEncode(const std::string& text) {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    // Unsigned, so that a byte above 127 still gives table indices from 0 to 15. A space (0x20)
    // becomes "%20", and the byte 0xE9 becomes "%e9".
    for (unsigned char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

namespace {

struct VersionSuffix {
    int32_t code;
    const char* suffix;
};
constexpr VersionSuffix kVersionSuffixes[] = {
    {50100, "/5.1.0"}, {50101, "/5.1.1"}, {50102, "/5.1.2"}, {50103, "/5.1.3"}, {60000, "/6.0.0"}, {60001, "/6.0.1"},
    {60002, "/6.0.2"}, {60100, "/6.1.0"}, {60101, "/6.1.1"}, {60200, "/6.2.0"}, {60300, "/6.3.0"}, {100000, "/10.0.0"},
};

struct CodeRow {
    int32_t raw;
    int32_t code;
};
constexpr CodeRow kErrorCodes[] = {
    {0, 0},       {12017, 20},  {12005, 30},  {12006, 40},  {12002, 50},  {12023, 60},  {12007, 70},
    {12164, 80},  {12029, 90},  {12030, 100}, {12031, 100}, {12163, 100}, {12156, 110}, {12039, 120},
    {12040, 120}, {12048, 120}, {12052, 120}, {12152, 130}, {12044, 140}, {12038, 150}, {12055, 150},
    {12170, 150}, {12169, 160}, {12037, 170}, {12045, 180}, {12028, 190},
};

} // namespace

std::string __internetUserAgent(bool post, int32_t osVersionCode) {
    std::string agent = post ? "ZAVazezivor POST/WinINet Windows" : "ZAVazezivor GET/WinINet Windows";
    // A version code without a row adds nothing, and the agent then ends in "Windows (x86)".
    for (const VersionSuffix& row : kVersionSuffixes)
        if (row.code == osVersionCode)
            agent += row.suffix;
    return agent + " (x86)";
}

int32_t __internetErrorCode(int32_t raw, bool post) {
    // The framework's own failures carry -1: GET passes it through, while POST reports 10, the
    // same as for a number missing from the table.
    if (raw == -1)
        return post ? 10 : -1;
    for (const CodeRow& row : kErrorCodes)
        if (row.raw == raw)
            return row.code;
    return 10;
}

namespace {

// Integers as their digits, doubles as the shortest text that reads back the same, whatever the locale.
std::string numberText(const json::Node& node) {
    // Ample for the shortest form of a double (at most 24 characters) or a 64-bit integer (at most
    // 20), so the conversion cannot run out of room.
    char buffer[64];
    const auto result = node.__holdsDouble() ? std::to_chars(buffer, buffer + sizeof buffer, node.__rawDouble())
                                             : std::to_chars(buffer, buffer + sizeof buffer, node.__rawInteger());
    // to_chars writes no terminating zero; the returned pointer marks the end of the text.
    return std::string(buffer, result.ptr);
}

} // namespace

std::string __internetFormBody(const PersistentData* body) {
    if (!body)
        return {};
    json::Node* node = body->node();
    if (!node)
        return {};
    std::string form;
    // A node that is not an object skips the loop but still reaches the release below.
    if (const json::Node::MemberMap* members = node->members()) {
        for (const auto& [key, child] : *members) {
            // A missing child drops the whole pair, unlike a JSON null, which keeps its key.
            if (!child)
                continue;
            // Each written pair holds at least "=", so a non-empty form means a separator is due.
            // The member "a b" set to true, then "n" set to 5, gives "a%20b=1&n=5".
            if (!form.empty())
                form += '&';
            form += percentEncode(key);
            form += '=';
            switch (child->type()) {
            case json::BoolType:
                form += child->boolValue() ? "1" : "0";
                break;
            case json::NumberType:
                form += numberText(*child);
                break;
            case json::StringType:
                form += percentEncode(child->__stringRef());
                break;
            case json::ArrayType:
            case json::ObjectType:
                // A nested container travels as its JSON text, encoded like a string.
                form += percentEncode(json::writeJSON(child, false, 0));
                break;
            default:
                break; // a JSON null is written "key="
            }
        }
    }
    // Gives back the reference obtained from node(); the form holds its own copy of the text.
    node->release();
    return form;
}

__InternetPostAddress __parseInternetPostAddress(const std::string& url) {
    __InternetPostAddress a;
    // Stands for every early return that sets only a text, and is cleared once the address is
    // valid.
    a.raw = -1;
    std::string rest;
    if (url.size() > 7 && url.compare(0, 8, "https://") == 0) {
        a.secure = true;
        rest = url.substr(8);
    } else if (url.size() > 7 && url.compare(0, 7, "http://") == 0) {
        rest = url.substr(7);
    } else {
        a.text = "Invalid URL specified (must begin with \"http://\" or \"https://\")";
        return a;
    }
    if (rest.empty()) {
        a.text = "Invalid URL specified (server name or IP address must be specified)";
        return a;
    }
    const size_t slash = rest.find('/');
    if (slash == std::string::npos) {
        a.text = "Invalid URL specified (path or \"/\" on server must be specified)";
        return a;
    }
    a.host = rest.substr(0, slash);
    a.path = rest.substr(slash);
    a.server = a.host;
    a.port = a.secure ? 443 : 80;
    // A written port is where to connect; the Host header keeps it as written.
    const size_t colon = a.host.rfind(':');
    // Only digits up to the end count as a port: "localhost:8080" connects to "localhost" on 8080,
    // whereas "[::1]" stays whole because of its bracket.
    if (colon != std::string::npos && colon + 1 < a.host.size() &&
        a.host.find_first_not_of("0123456789", colon + 1) == std::string::npos) {
        const std::string digits = a.host.substr(colon + 1);
        // More than five digits become 0 and fail the range test, which also keeps stoul from
        // throwing on a huge number.
        unsigned long port = digits.size() > 5 ? 0 : std::stoul(digits);
        if (port < 1 || port > 65535) {
            a.raw = 12005;
            return a;
        }
        a.server = a.host.substr(0, colon);
        a.port = static_cast<uint16_t>(port);
    }
    a.valid = true;
    a.raw = 0;
    return a;
}

} // namespace vkc::plat
