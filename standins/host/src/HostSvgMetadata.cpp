// Dictionary entries of art in SVG:
//   <hostsim:metadata>
//     <hostsim:entry key="k" type="26" value="text"/>
//     <hostsim:entry key="list" type="6"><hostsim:entry type="1" value="2"/>...</hostsim:entry>
//     <hostsim:entry key="record" type="5"><hostsim:entry key="n" type="3" value="1.5"/>...</hostsim:entry>
//   </hostsim:metadata>
// A dictionary's entries carry their key, an array's elements none and stand in their order.
#include "HostSvgMetadata.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "HostNumbers.h"
#include "HostState.h"
#include "HostXmlText.h"

namespace hostsim {

namespace {

bool isContainer(int32_t type) {
    return type == kHostDictionaryEntryType || type == kHostArrayEntryType;
}

// The kinds whose value names an object of the document a file does not keep: a UID names art, a pattern entry a
// pattern. Every other kind is its value, or its bytes for the kinds the host keeps as bytes.
const char* documentObjectKind(int32_t type) {
    switch (type) {
    case kHostUIDREFEntryType:
        return "a UID";
    case kHostFillPatternEntryType:
    case kHostBrushPatternEntryType:
    case kHostSymbolPatternEntryType:
        return "a pattern";
    default:
        return nullptr;
    }
}

bool unhex(const std::string& text, std::string* bytes) {
    if (text.size() % 2)
        return false;
    std::string out;
    for (size_t i = 0; i < text.size(); i += 2) {
        char* end = nullptr;
        std::string two = text.substr(i, 2);
        unsigned long b = std::strtoul(two.c_str(), &end, 16);
        if (end != two.c_str() + 2 || two[0] == '-' || two[0] == '+' || two[0] == ' ')
            return false;
        out += char(b);
    }
    *bytes = out;
    return true;
}

std::string valueText(const __HostValue& v) {
    switch (v.type) {
    case kHostIntegerEntryType:
    case kHostBooleanEntryType:
        return std::to_string(v.integer);
    case kHostRealEntryType:
        // Nine significant digits read back as the same float.
        return formatGeneral(double(v.real), 9);
    case kHostUnicodeStringEntryType:
        return hostUtf8(v.text);
    default:
        return __hexBytes(v.bytes);
    }
}

bool readInteger(const char* text, long long low, long long high, int32_t* value) {
    char* end = nullptr;
    errno = 0;
    long long n = std::strtoll(text, &end, 10);
    if (end == text || *end || errno || n < low || n > high)
        return false;
    *value = int32_t(n);
    return true;
}

// A real the host holds is a finite float32: "nan", "inf" and numbers past its range, or so small that they would read
// as 0, are refused, as is what is no number at all.
std::string readReal(const char* text, float* value) {
    double wide = 0.0;
    if (!readDouble(text, &wide))
        return "its value \"" + std::string(text) + "\" is no number";
    float narrow = 0.0f;
    if (!std::isfinite(wide) || !readFloat(text, &narrow) || !std::isfinite(narrow) || (narrow == 0.0f && wide != 0.0))
        return "the real \"" + std::string(text) + "\" is no number the host holds (a finite 32-bit float)";
    *value = narrow;
    return {};
}

// Why the value text cannot be read as the type; empty when it was.
std::string readValue(int32_t type, const char* text, __HostValue* v) {
    v->type = type;
    switch (type) {
    case kHostIntegerEntryType:
        return readInteger(text, INT32_MIN, INT32_MAX, &v->integer)
                   ? std::string()
                   : "its value \"" + std::string(text) + "\" is no 32-bit integer";
    case kHostBooleanEntryType:
        return readInteger(text, 0, 255, &v->integer) ? std::string()
                                                      : "its value \"" + std::string(text) + "\" is no boolean's byte";
    case kHostRealEntryType:
        return readReal(text, &v->real);
    case kHostUnicodeStringEntryType:
        v->text = hostUtf16(text);
        return {};
    default:
        if (const char* kind = documentObjectKind(type))
            return std::string("it is ") + kind + ", which names an object of a document, and a file keeps none";
        return unhex(text, &v->bytes) ? std::string()
                                      : "its value \"" + std::string(text) + "\" is no bytes in hexadecimal";
    }
}

// The first character XML 1.0 cannot carry, as "U+0001"; empty when there is none. A key is UTF-8 bytes; a byte
// sequence that is no character is the key's own affair and stays as it is.
std::string unrepresentable(char32_t c) {
    const bool allowed =
        c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) || c >= 0x10000;
    if (allowed)
        return {};
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", unsigned(c));
    return text;
}

std::string unrepresentableIn(const std::string& utf8) {
    for (size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x20) {
            if (std::string c = unrepresentable(b); !c.empty())
                return c;
        } else if (b == 0xEF && i + 2 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) == 0xBF &&
                   (static_cast<unsigned char>(utf8[i + 2]) & 0xFE) == 0xBE) {
            return unrepresentable(char32_t(0xFF00 | (static_cast<unsigned char>(utf8[i + 2]) + 0x40)));
        }
    }
    return {};
}

std::string unrepresentableIn(const std::u16string& text) {
    for (char16_t unit : text)
        if (std::string c = unrepresentable(unit); !c.empty() && (unit < 0xD800 || unit > 0xDFFF))
            return c;
    return {};
}

// A byte that is no character of UTF-8 shows as "\xFF", a control character as "?".
std::string quotedKey(const std::string& key) {
    std::string text = "\"";
    for (size_t i = 0; i < key.size();) {
        char32_t c = 0;
        if (const size_t length = __utf8Char(key, i, &c)) {
            text += c < 0x20 ? std::string("?") : key.substr(i, length);
            i += length;
        } else {
            char byte[8];
            std::snprintf(byte, sizeof byte, "\\x%02X", unsigned(static_cast<unsigned char>(key[i])));
            text += byte;
            ++i;
        }
    }
    return text + "\"";
}

// Where an entry stands: "record"/"list"/2 is element 2 of the array under "list" in the dictionary under "record".
std::string placeOf(const std::string& outer, const std::string& step) {
    return outer.empty() ? step : outer + "/" + step;
}

class MetadataWriter {
public:
    MetadataWriter(const __HostContainerState& c, const char* entryName, const std::string& who,
                   std::vector<std::string>* warnings)
        : c_(c), entryName_(entryName), who_(who), warnings_(warnings) {}

    // The art's dictionary `id` as children of `metadata`; false when nothing was written.
    bool writeArt(pugi::xml_node metadata, uint64_t id) {
        open_.insert(id);
        return writeDictionary(metadata, id, {}, 0);
    }

    // The dictionary's slots as children of `parent`; false when none was written.
    bool writeDictionary(pugi::xml_node parent, uint64_t id, const std::string& place, size_t depth) {
        bool any = false;
        for (const auto& [key, slot] : c_.dictionaries.at(id).slots) {
            const std::string here = placeOf(place, quotedKey(key));
            if (key.find('\0') != std::string::npos) {
                leftOut(here, "its key holds a zero byte, which XML cannot carry");
                continue;
            }
            // Written without it, or with U+FFFD for it, the key would be another, perhaps one the dictionary holds
            // too.
            if (std::u16string text; !__utf8Text(key, __Utf8Bad::refuse, &text)) {
                leftOut(here, "its key holds bytes that are not UTF-8, which XML cannot carry");
                continue;
            }
            if (std::string c = unrepresentableIn(key); !c.empty()) {
                leftOut(here, "its key holds " + c + ", which XML cannot carry");
                continue;
            }
            pugi::xml_node entry = writeValue(parent, slot.value, here, depth);
            if (entry) {
                entry.prepend_attribute("key").set_value(key.c_str());
                any = true;
            }
        }
        return any;
    }

    pugi::xml_node writeValue(pugi::xml_node parent, const __HostValue& v, const std::string& here, size_t depth) {
        if (const char* kind = documentObjectKind(v.type)) {
            leftOut(here,
                    std::string("it is ") + kind + ", which names an object of the document, and a file keeps none");
            return {};
        }
        if (v.type == kHostUnicodeStringEntryType) {
            if (std::string c = unrepresentableIn(v.text); !c.empty()) {
                leftOut(here, "its text holds " + c + ", which XML cannot carry");
                return {};
            }
        }
        if (v.type == kHostRealEntryType && !std::isfinite(v.real)) {
            leftOut(here, "the real " + valueText(v) + " is no number a file keeps");
            return {};
        }
        if (isContainer(v.type)) {
            if (depth >= kMaxEntryNesting) {
                leftOut(here, "containers nest deeper than " + std::to_string(kMaxEntryNesting) + " levels there");
                return {};
            }
            if (open_.count(v.object)) {
                leftOut(here, "it holds the container it stands in");
                return {};
            }
        }
        if (written_ >= kMaxArtEntries) {
            leftOut(here, "the art's dictionary holds more than " + std::to_string(kMaxArtEntries) +
                              " values, more than a file keeps of one art");
            return {};
        }
        ++written_;
        pugi::xml_node entry = parent.append_child(entryName_);
        entry.append_attribute("type").set_value(v.type);
        if (!isContainer(v.type)) {
            entry.append_attribute("value").set_value(valueText(v).c_str());
            return entry;
        }
        open_.insert(v.object);
        if (v.type == kHostDictionaryEntryType) {
            writeDictionary(entry, v.object, here, depth + 1);
        } else {
            const auto& elements = c_.arrays.at(v.object).elements;
            for (size_t i = 0; i < elements.size(); ++i)
                writeValue(entry, elements[i].value, placeOf(here, std::to_string(i)), depth + 1);
        }
        open_.erase(v.object);
        return entry;
    }

private:
    void leftOut(const std::string& here, const std::string& why) {
        warnings_->push_back(who_ + ": the dictionary entry " + here + " is not saved: " + why);
    }

    const __HostContainerState& c_;
    const char* entryName_;
    const std::string& who_;
    std::vector<std::string>* warnings_;
    std::set<uint64_t> open_; // the containers being written, outermost first
    size_t written_ = 0;
};

class MetadataReader {
public:
    MetadataReader(__HostContainerState& c, const std::function<bool(pugi::xml_node)>& isEntry, uint64_t document,
                   std::vector<__MetadataProblem>* problems)
        : c_(c), isEntry_(isEntry), document_(document), problems_(problems) {}

    // The entries under `parent` into the dictionary (`array` false) or the array `id`. `depth` counts the containers
    // around them below the art's own dictionary, at most kMaxEntryNesting: the recursion is bounded by it.
    void read(pugi::xml_node parent, uint64_t id, bool array, const std::string& place, size_t depth) {
        std::set<std::string> keys;
        for (pugi::xml_node entry : parent.children()) {
            if (full_)
                return;
            if (entry.type() != pugi::node_element)
                continue;
            if (!isEntry_(entry)) {
                problems_->push_back({"not an entry", "the element <" + std::string(entry.name()) + ">" +
                                                          (place.empty() ? "" : " in " + place) +
                                                          " is no entry of the host's dictionary and is left out"});
                continue;
            }
            const std::string here = array ? placeOf(place, std::to_string(countOf(id)))
                                           : placeOf(place, quotedKey(entry.attribute("key").value()));
            if (read_ >= kMaxArtEntries) {
                // Said once: every level of containers stops here.
                full_ = true;
                problems_->push_back({"too many", "the dictionary holds more than " + std::to_string(kMaxArtEntries) +
                                                      " values, more than a file keeps of one art; the rest are left "
                                                      "out"});
                return;
            }
            ++read_;
            if (!array && !entry.attribute("key")) {
                problems_->push_back({"no key", "a dictionary entry" + (place.empty() ? "" : " in " + place) +
                                                    " has no key and is left out"});
                continue;
            }
            int32_t type = 0;
            if (!readInteger(entry.attribute("type").value(), 0, INT32_MAX, &type)) {
                leftOut(here, "its type \"" + std::string(entry.attribute("type").value()) + "\" is no entry type",
                        "type");
                continue;
            }
            __HostValue value;
            if (isContainer(type)) {
                if (depth >= kMaxEntryNesting) {
                    leftOut(here, "containers nest deeper than " + std::to_string(kMaxEntryNesting) + " levels there");
                    continue;
                }
                const bool isArray = type == kHostArrayEntryType;
                const uint64_t made = isArray ? c_.newArray(document_) : c_.newDictionary(document_);
                read(entry, made, isArray, here, depth + 1);
                value = __objectValue(type, made);
            } else if (std::string why = readValue(type, entry.attribute("value").value(), &value); !why.empty()) {
                leftOut(here, why, "value of type " + std::to_string(type));
                continue;
            }
            if (array) {
                c_.arrays.at(id).elements.push_back(__HostContainerSlot{value, 0});
                continue;
            }
            const std::string key = entry.attribute("key").value();
            auto& slots = c_.dictionaries.at(id).slots;
            if (!keys.insert(key).second || slots.count(key))
                problems_->push_back({"twice", "the dictionary entry " + here + " is given twice; the last is kept"});
            slots[key] = __HostContainerSlot{value, 0};
        }
    }

private:
    // `kind` tells apart the reasons of one place; by default the reason itself is the kind.
    void leftOut(const std::string& here, const std::string& why, const std::string& kind = {}) {
        problems_->push_back(
            {kind.empty() ? why : kind, "the dictionary entry " + here + ": " + why + "; it is left out"});
    }
    size_t countOf(uint64_t array) const { return c_.arrays.at(array).elements.size(); }

    __HostContainerState& c_;
    const std::function<bool(pugi::xml_node)>& isEntry_;
    uint64_t document_;
    std::vector<__MetadataProblem>* problems_;
    size_t read_ = 0;
    bool full_ = false;
};

} // namespace

pugi::xml_node __writeArtMetadata(pugi::xml_node element, const char* metadataName, const char* entryName,
                                  const __HostContainerState& containers, uint64_t art, const std::string& who,
                                  std::vector<std::string>* warnings) {
    auto it = containers.artDictionaries.find(art);
    if (it == containers.artDictionaries.end() || containers.dictionaries.at(it->second).slots.empty())
        return {};
    pugi::xml_node metadata = element.prepend_child(metadataName);
    if (!MetadataWriter(containers, entryName, who, warnings).writeArt(metadata, it->second)) {
        element.remove_child(metadata);
        return {};
    }
    return metadata;
}

void __readArtMetadata(pugi::xml_node metadata, const std::function<bool(pugi::xml_node)>& isEntry,
                       __HostContainerState& containers, uint64_t document, uint64_t art,
                       std::vector<__MetadataProblem>* problems) {
    MetadataReader(containers, isEntry, document, problems)
        .read(metadata, containers.artDictionary(document, art), false, {}, 0);
}

} // namespace hostsim
