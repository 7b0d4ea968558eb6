// What the host keeps of its documents' views, layers and artboards, and of annotators and their drawing. Every
// object is keyed by its handle's number; a handle missing from its map is dead.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "HostDocumentModel.h"

namespace hostsim {

struct __HostView {
    uint64_t document = 0;
    HostRealRect bounds = kDefaultViewBounds;
    float zoom = 1.0f;
    int32_t screenMode = 0;
};

struct __HostLayer {
    uint64_t document = 0;
    uint64_t groupArt = 0;
};

struct __HostDocumentModel {
    std::vector<uint64_t> views; // view 0 is current
    std::vector<uint64_t> layers;
    uint64_t currentLayer = 0;
    std::vector<ArtboardInfo> artboards;
    int32_t activeArtboard = -1;

    // Later artboards move down one; the active index follows its artboard, or falls to the one taking its place.
    bool removeArtboard(int32_t index);
};

struct __HostAnnotator {
    std::string name;
    bool active = true;
    int32_t options = 0;
    uint64_t owner = 0;
};

struct __HostDocumentModelState {
    std::map<uint64_t, __HostDocumentModel> documents;
    std::map<uint64_t, __HostView> views;
    std::map<uint64_t, __HostLayer> layers;
    std::map<uint64_t, uint64_t> groupArts;         // art -> layer
    std::map<uint64_t, uint64_t> artboardLists;     // list -> document
    std::map<uint64_t, ArtboardInfo> artboardProps; // properties objects
    std::map<uint64_t, __HostAnnotator> annotators;
    std::vector<uint64_t> drawers; // drawers of the draws under way, innermost last
    std::vector<Invalidation> invalidations;
    std::vector<DrawerCall> drawerLog;

    __HostDocumentModel* document(uint64_t id);
    const __HostDocumentModel* document(uint64_t id) const;
    __HostView* view(HostDocumentViewHandle handle);
};

// The host's hooks around opening and closing a document: the default view and layer come and go with it.
void __openDocumentModel(Host& host, uint64_t document);
void __closeDocumentModel(Host& host, uint64_t document);

// The suites over this state, one installer per source file; installDocumentModelSuites calls them all.
void installDocumentModelSuites(Host& host);
void installDocumentViewSuite(Host& host);
void installLayerSuites(Host& host);
void installArtboardSuite(Host& host);
void installAnnotatorSuites(Host& host);

} // namespace hostsim
