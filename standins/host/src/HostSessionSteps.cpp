#include "HostSessionSteps.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>
#include <unordered_set>

#include "HostArtModel.h"
#include "HostArtModelBuild.h"
#include "HostArtTags.h"
#include "HostContainerState.h"
#include "HostDocumentModel.h"
#include "HostState.h"
#include "HostText.h"

namespace hostsim {

namespace {

constexpr int32_t kSelectionBits = kHostArtSelected | kHostArtFullySelected;

// Every art under the document's layers, each with whether a locked or hidden art or layer holds it (itself
// included), in file order: the back layer first, and the children of each container back to front. The art is
// visited where the model keeps it: a copy per art would copy every container's child list once per child.
void walkDocument(const Host& host, HostDocumentRef document,
                  const std::function<void(HostArtHandle, const __HostArt&, bool blocked)>& visit) {
    const __HostDocumentModelState& model = host.state().model;
    std::function<void(const __HostArt&, bool)> walkChildren = [&](const __HostArt& container, bool blocked) {
        for (auto child = container.children.rbegin(); child != container.children.rend(); ++child) {
            const __HostArt& c = model.arts.at(*child);
            bool childBlocked = blocked || (c.word & (kHostArtLocked | kHostArtHidden)) != 0;
            if (c.layer) {
                LayerInfo l = layerInfo(host, handleRef<HostLayerHandle>(c.layer));
                childBlocked = childBlocked || !l.visible || !l.editable;
            }
            visit(handleRef<HostArtHandle>(*child), c, childBlocked);
            walkChildren(c, childBlocked);
        }
    };
    std::vector<HostLayerHandle> top = layers(host, document);
    for (auto layer = top.rbegin(); layer != top.rend(); ++layer) {
        LayerInfo l = layerInfo(host, *layer);
        bool blocked = !l.visible || !l.editable;
        const __HostArt& group = model.arts.at(handleId(l.groupArt));
        visit(l.groupArt, group, blocked);
        walkChildren(group, blocked);
    }
}

std::vector<std::string> splitIds(const std::string& selection) {
    std::vector<std::string> ids;
    std::stringstream in(selection);
    std::string id;
    while (std::getline(in, id, ','))
        ids.push_back(id);
    if (selection.empty() || selection.back() == ',')
        ids.push_back({});
    return ids;
}

// Read without making a dictionary for art that has none, so that listing leaves the document as it was.
std::optional<std::string> dictionaryText(const Host& host, HostArtHandle art, const std::string& key) {
    const __HostContainerState& containers = host.state().containers;
    auto dictionary = containers.artDictionaries.find(handleId(art));
    if (dictionary == containers.artDictionaries.end())
        return std::nullopt;
    const auto& slots = containers.dictionaries.at(dictionary->second).slots;
    auto slot = slots.find(key);
    if (slot == slots.end())
        return std::nullopt;
    const __HostValue& value = slot->second.value;
    switch (value.type) {
    case kHostUnicodeStringEntryType:
        return "\"" + hostUtf8(value.text) + "\"";
    case kHostStringEntryType:
        return "\"" + value.bytes + "\"";
    case kHostIntegerEntryType:
        return "integer " + std::to_string(value.integer);
    case kHostBooleanEntryType:
        return value.integer ? "boolean true" : "boolean false";
    case kHostRealEntryType:
        return "real " + formatFloat(value.real);
    case kHostDictionaryEntryType:
        return std::string("a dictionary");
    case kHostArrayEntryType:
        return std::string("an array");
    case kHostUIDREFEntryType:
        return std::string("a UID reference");
    default:
        return "an entry of type " + std::to_string(value.type);
    }
}

} // namespace

int selectArt(Host& host, const std::string& selection, std::string* error, int* elements, SelectedOthers* others) {
    std::string ignored;
    error = error ? error : &ignored;
    HostDocumentRef document = host.currentDocument();
    if (!document) {
        *error = "--select: no document";
        return -1;
    }
    const __HostDocumentModelState& model = host.state().model;
    const bool all = selection == "all";
    std::vector<std::string> ids;
    if (!all && selection != "none") {
        ids = splitIds(selection);
        std::unordered_set<std::string> present;
        walkDocument(host, document,
                     [&](HostArtHandle, const __HostArt& info, bool) { present.insert(__artKeptId(info)); });
        for (const std::string& id : ids) {
            if (id.empty()) {
                *error = "--select: an empty id in \"" + selection + "\"";
                return -1;
            }
            if (!present.count(id)) {
                *error = "--select: no art with id \"" + id + "\"";
                return -1;
            }
        }
    }

    // A child is visited after its parent, and what holds blocked art is blocked too: the parent alone tells
    // whether art lies inside a chosen one.
    const std::unordered_set<std::string> wanted(ids.begin(), ids.end());
    std::unordered_set<HostArtHandle> chosen;
    std::unordered_set<HostArtHandle> sources; // a compound path's paths came from one element
    int paths = 0;
    walkDocument(host, document, [&](HostArtHandle art, const __HostArt& info, bool blocked) {
        const std::string id = __artKeptId(info);
        bool named = all ? info.layer == 0 : !id.empty() && wanted.count(id) != 0;
        bool select = !blocked && (named || chosen.count(handleRef<HostArtHandle>(info.parent)) != 0);
        if (select)
            chosen.insert(art);
        setArtWord(host, art, (info.word & ~kSelectionBits) | (select ? kSelectionBits : 0));
        if (select && others && info.type == kHostTextFrameArt)
            ++others->textFrames;
        if (select && others && info.type == kHostForeignArt)
            ++others->kept;
        if (select && info.type == kHostPathArt) {
            ++paths;
            const bool inCompound = info.parent && model.arts.at(info.parent).type == kHostCompoundPathArt;
            sources.insert(inCompound ? handleRef<HostArtHandle>(info.parent) : art);
        }
    });
    if (elements)
        *elements = int(sources.size());
    return paths;
}

std::vector<HostArtHandle> selectedArt(const Host& host) {
    std::vector<HostArtHandle> selected;
    if (HostDocumentRef document = host.currentDocument())
        walkDocument(host, document, [&](HostArtHandle art, const __HostArt& info, bool) {
            if (info.word & kHostArtSelected)
                selected.push_back(art);
        });
    return selected;
}

namespace {

// Walks the document's paths and text frames, each with the name the session's lines give it (artRecords), and its
// layers as walkDocument does (a layer's group art with an empty name).
void walkNamedArt(const Host& host, HostDocumentRef document,
                  const std::function<void(HostArtHandle, const __HostArt&, const std::string& name)>& visit) {
    const __HostDocumentModelState& model = host.state().model;
    int k = 0;
    uint64_t compound = 0; // the compound path whose members are being named, and how many of them were
    int members = 0;
    walkDocument(host, document, [&](HostArtHandle art, const __HostArt& info, bool) {
        if (info.layer != 0)
            return visit(art, info, std::string());
        if (info.type != kHostPathArt && info.type != kHostTextFrameArt)
            return;
        ++k;
        std::string name = __artKeptId(info);
        const __HostArt* parent = info.parent ? &model.arts.at(info.parent) : nullptr;
        if (name.empty() && parent && parent->type == kHostCompoundPathArt && !__artKeptId(*parent).empty()) {
            members = compound == info.parent ? members + 1 : 1;
            compound = info.parent;
            name = __artKeptId(*parent) + " subpath " + std::to_string(members);
        }
        visit(art, info, name.empty() ? "#" + std::to_string(k) : name);
    });
}

} // namespace

std::vector<std::string> selectedArtNames(const Host& host) {
    std::vector<std::string> names;
    if (HostDocumentRef document = host.currentDocument())
        walkNamedArt(host, document, [&](HostArtHandle, const __HostArt& info, const std::string& name) {
            if (!name.empty() && (info.word & kHostArtSelected))
                names.push_back(name);
        });
    return names;
}

std::vector<std::string> artRecords(Host& host, const std::string& key) {
    std::vector<std::string> lines;
    HostDocumentRef document = host.currentDocument();
    if (!document)
        return lines;
    // A text printed on one line between quotes: line breaks, quotes and backslashes after a backslash.
    auto quoted = [](const std::string& text) {
        std::string out = "\"";
        for (char c : text)
            out += c == '\n'               ? std::string("\\n")
                   : c == '\r'             ? std::string("\\r")
                   : c == '"' || c == '\\' ? std::string("\\") + c
                                           : std::string(1, c);
        return out + "\"";
    };
    walkNamedArt(host, document, [&](HostArtHandle art, const __HostArt& info, const std::string& name) {
        const bool layer = info.layer != 0;
        std::optional<std::string> text = dictionaryText(host, art, key);
        std::optional<ArtTag> tag = artTag(host, art, key);
        std::string line;
        if (layer) {
            // Document-wide data lives on a layer's group art: a layer is listed where it holds some under the key.
            if (!text && !tag)
                return;
            line = "layer " + quoted(hostUtf8(layerInfo(host, handleRef<HostLayerHandle>(info.layer)).title)) + ": ";
        } else {
            line = name + ": ";
            if (info.type == kHostTextFrameArt)
                line += "text " + quoted(hostUtf8(frameText(host, art))) + ", ";
        }
        line += "dictionary " + (text ? *text : std::string("none"));
        line += ", tag " + (tag ? tag->type + " \"" + tag->value + "\"" : std::string("none"));
        lines.push_back(line);
    });
    return lines;
}

namespace {

// "N reference(s) left on KIND @0x..." per object, then "over-release: CALL" per release that found none.
std::vector<std::string> ledgerLines(const std::vector<HeldReferences>& held, const std::vector<HostCall>& over) {
    std::vector<std::string> lines;
    for (const HeldReferences& h : held)
        lines.push_back(std::to_string(h.count) + (h.count == 1 ? " reference" : " references") + " left on " + h.kind +
                        " " + HostArg(h.handle).text());
    for (const HostCall& call : over)
        lines.push_back("over-release: " + describe(call));
    return lines;
}

} // namespace

std::vector<std::string> containerLedgerLines(const Host& host) {
    std::vector<std::string> lines = ledgerLines(referencesLeft(host), overReleases(host));
    for (std::string& line : lines)
        line = "fault: containers: " + line;
    return lines;
}

int reportContainerLedger(const Host& host, std::FILE* out) {
    const std::vector<std::string> lines = containerLedgerLines(host);
    for (const std::string& line : lines)
        std::fprintf(out, "hostsim: %s\n", line.c_str());
    return lines.empty() ? 0 : 1;
}

std::vector<std::string> textEngineAuditLines(const Host& host) {
    const TextEngineAudit audit = textEngineAudit(host);
    std::vector<std::string> lines = ledgerLines(audit.held, audit.overReleases);
    for (const HostCall& call : audit.deadCalls)
        lines.push_back("dead call: " + describe(call));
    // Transients live only while something counts or holds them: alone they mean the ledger itself lost track.
    if (lines.empty())
        for (const TextObjectName& o : audit.liveTransients)
            lines.push_back("live " + o.kind + " " + HostArg(handleRef<const void*>(o.number)).text());
    for (std::string& line : lines)
        line = "fault: text engine: " + line;
    return lines;
}

int reportTextEngineAudit(const Host& host, std::FILE* out) {
    const std::vector<std::string> lines = textEngineAuditLines(host);
    for (const std::string& line : lines)
        std::fprintf(out, "hostsim: %s\n", line.c_str());
    return lines.empty() ? 0 : 1;
}

} // namespace hostsim
