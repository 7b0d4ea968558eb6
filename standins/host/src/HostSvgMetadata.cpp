// Dictionary entries of art in SVG: <hostsim:metadata><hostsim:entry key="k" type="26" value="text"/></...>.
#include "HostSvgMetadata.h"

#include "HostNumbers.h"
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "HostState.h"

namespace hostsim {

namespace {

bool savable(int32_t type) {
    switch (type) {
    case kHostIntegerEntryType:
    case kHostBooleanEntryType:
    case kHostRealEntryType:
    case kHostStringEntryType:
    case kHostUnicodeStringEntryType:
        return true;
    default:
        return false;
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
        if (end != two.c_str() + 2)
            return false;
        out += char(b);
    }
    *bytes = out;
    return true;
}

std::string valueText(const __HostValue& v) {
    switch (v.type) {
    case kHostRealEntryType: {
        // Nine significant digits read back as the same float.
        return formatGeneral(double(v.real), 9);
    }
    case kHostStringEntryType:
        return __hexBytes(v.bytes);
    case kHostUnicodeStringEntryType:
        return hostUtf8(v.text);
    default:
        return std::to_string(v.integer);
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

bool readValue(int32_t type, const char* text, __HostValue* v) {
    v->type = type;
    switch (type) {
    case kHostIntegerEntryType:
        return readInteger(text, INT32_MIN, INT32_MAX, &v->integer);
    case kHostBooleanEntryType:
        return readInteger(text, 0, 255, &v->integer);
    case kHostRealEntryType:
        return readFloat(text, &v->real);
    case kHostStringEntryType:
        return unhex(text, &v->bytes);
    case kHostUnicodeStringEntryType:
        v->text = hostUtf16(text);
        return true;
    default:
        return false;
    }
}

} // namespace

pugi::xml_node __writeArtMetadata(pugi::xml_node element, const char* metadataName, const char* entryName,
                                  const __HostContainerState& containers, uint64_t art) {
    auto it = containers.artDictionaries.find(art);
    if (it == containers.artDictionaries.end())
        return {};
    pugi::xml_node metadata;
    for (const auto& [key, slot] : containers.dictionaries.at(it->second).slots) {
        // Attribute values end at a zero byte: such a key or text would come back cut short.
        const bool cut =
            key.find('\0') != std::string::npos || slot.value.text.find(char16_t(0)) != std::u16string::npos;
        if (!savable(slot.value.type) || cut)
            continue;
        if (!metadata)
            metadata = element.prepend_child(metadataName);
        pugi::xml_node entry = metadata.append_child(entryName);
        entry.append_attribute("key").set_value(key.c_str());
        entry.append_attribute("type").set_value(slot.value.type);
        entry.append_attribute("value").set_value(valueText(slot.value).c_str());
    }
    return metadata;
}

bool __readArtMetadata(pugi::xml_node metadata, const char* entryName, __HostContainerState& containers,
                       uint64_t document, uint64_t art) {
    bool all = true;
    __HostDictionary& dictionary = containers.dictionaries.at(containers.artDictionary(document, art));
    for (pugi::xml_node entry : metadata.children(entryName)) {
        __HostValue value;
        int32_t type = 0;
        if (!entry.attribute("key") || !readInteger(entry.attribute("type").value(), 0, INT32_MAX, &type) ||
            !readValue(type, entry.attribute("value").value(), &value)) {
            all = false;
            continue;
        }
        dictionary.slots[entry.attribute("key").value()] = __HostContainerSlot{value, 0};
    }
    return all;
}

} // namespace hostsim
