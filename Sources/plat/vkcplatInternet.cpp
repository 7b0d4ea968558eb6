/*
 * Prepares the parts of a web request and reduces its result to a small code, without doing any
 * network work itself. A form body is built by walking the members of a JSON object, with
 * percentEncode applied to keys, strings and nested JSON, while the address parser splits a URL
 * into server, port, host and path. The parser reports a refusal through raw, using values that
 * __internetErrorCode also maps. Nothing is kept between calls, so the functions can be called in
 * any order.
 */
#include "vkcplatInternet.h"

#include "vkcjsonNode.h"
#include "vkcjsonText.h"
#include "vkcplatPersistentData.h"

#include <charconv>

namespace vkc::plat {

// Works byte by byte, so a character of several UTF-8 bytes becomes several escapes: the bytes C3
// A9 give "%c3%a9". A space becomes "%20", not "+".
std::string percentEncode(const std::string& text) {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    // Taken as unsigned because a negative char would turn c >> 4 into a negative index into hex.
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

// An unlisted version code leaves the suffix empty, so the text then reads "WinINet Windows
// (x86)"; 60101 gives "WinINet Windows/6.1.1 (x86)".
std::string __internetUserAgent(bool post, int32_t osVersionCode) {
    const char* suffix = "";
    switch (osVersionCode) {
    case 50100: suffix = "/5.1.0"; break;
    case 50101: suffix = "/5.1.1"; break;
    case 50102: suffix = "/5.1.2"; break;
    case 50103: suffix = "/5.1.3"; break;
    case 60000: suffix = "/6.0.0"; break;
    case 60001: suffix = "/6.0.1"; break;
    case 60002: suffix = "/6.0.2"; break;
    case 60100: suffix = "/6.1.0"; break;
    case 60101: suffix = "/6.1.1"; break;
    case 60200: suffix = "/6.2.0"; break;
    case 60300: suffix = "/6.3.0"; break;
    case 100000: suffix = "/10.0.0"; break;
    default: break;
    }
    return std::string(post ? "ZAVazezivor POST/" : "ZAVazezivor GET/") + "WinINet Windows" + suffix + " (x86)";
}

// Several raw codes share one result, so the raw value cannot be recovered from it. Only -1
// depends on post: 10 for a post, -1 otherwise. An unlisted code gives 10 in both cases.
int32_t __internetErrorCode(int32_t raw, bool post) {
    switch (raw) {
    case 0: return 0;
    case 12017: return 20;
    case 12005: return 30;
    case 12006: return 40;
    case 12002: return 50;
    case 12023: return 60;
    case 12007: return 70;
    case 12164: return 80;
    case 12029: return 90;
    case 12030: case 12031: case 12163: return 100;
    case 12156: return 110;
    case 12039: case 12040: case 12048: case 12052: return 120;
    case 12152: return 130;
    case 12044: return 140;
    case 12038: case 12055: case 12170: return 150;
    case 12169: return 160;
    case 12037: return 170;
    case 12045: return 180;
    case 12028: return 190;
    case -1: return post ? 10 : -1;
    default: return 10;
    }
}

namespace {

// Integers as their digits, doubles as the shortest text that reads back the same, whatever the locale.
std::string numberText(const json::Node& node) {
    char buffer[64];
    const auto result = node.__holdsDouble() ? std::to_chars(buffer, buffer + sizeof buffer, node.__rawDouble())
                                             : std::to_chars(buffer, buffer + sizeof buffer, node.__rawInteger());
    // to_chars writes no terminating zero, so the end must come from result.ptr.
    return std::string(buffer, result.ptr);
}

} // namespace

// Only the top level becomes key=value pairs; a missing node, or one without members, gives "".
// For example, members "a b" (true) and "n" (JSON null) give "a%20b=1" and "n=", joined by "&".
std::string __internetFormBody(const PersistentData* body) {
    if (!body)
        return {};
    json::Node* node = body->node();
    if (!node)
        return {};
    std::string form;
    if (const json::Node::MemberMap* members = node->members()) {
        for (const auto& [key, child] : *members) {
            if (!child)
                continue;
            // A written member leaves at least "=", so an empty form means that none has been
            // written yet, even if the first key was "".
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
                form += percentEncode(json::writeJSON(child, false, 0));
                break;
            default:
                break; // a JSON null is written "key="
            }
        }
    }
    // Balances the node() call above, and comes only after the last use of members and its
    // children.
    node->release();
    return form;
}

__InternetPostAddress __parseInternetPostAddress(const std::string& url) {
    __InternetPostAddress a;
    // Stays -1 on the early returns that set a text; a bad port replaces it with 12005 and sets no
    // text.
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
    // Only digits after the last colon count as a port, so a bracketed IPv6 host without one,
    // which ends in "]", is kept whole. With "host:8080/x", server is "host", port 8080 and host
    // stays "host:8080".
    if (colon != std::string::npos && colon + 1 < a.host.size() &&
        a.host.find_first_not_of("0123456789", colon + 1) == std::string::npos) {
        const std::string digits = a.host.substr(colon + 1);
        // More than five digits become 0, which the range check refuses, so stoul never sees a
        // number too large for it.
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
