// "AI Artboard Suite" 2: artboard lists of a document and properties objects copied from its artboards.
#include "HostState.h"

namespace hostsim {

namespace {

constexpr const char* kArtboards = "AI Artboard Suite";
constexpr int32_t kArtboardsVersion = 2;

template <class Body> HostErr onProperties(int entry, HostArtboardPropertiesRef properties, Body&& body) {
    return runEntry(kArtboards, kArtboardsVersion, entry, [&](__HostState& s) -> HostErr {
        auto it = s.model.artboardProps.find(handleId(properties));
        return it == s.model.artboardProps.end() ? kHostDeadHandleErr : body(s, it->second);
    });
}

// A list stays live while its document is open.
template <class Body> HostErr onList(int entry, HostArtboardListRef list, Body&& body) {
    return runEntry(kArtboards, kArtboardsVersion, entry, [&](__HostState& s) -> HostErr {
        auto it = s.model.artboardLists.find(handleId(list));
        __HostDocumentModel* doc = it == s.model.artboardLists.end() ? nullptr : s.model.document(it->second);
        return doc ? body(s, *doc) : kHostDeadHandleErr;
    });
}

HostArtboardPropertiesRef newProperties(__HostState& s, const ArtboardInfo& info) {
    uint64_t id = newHandleId();
    s.model.artboardProps[id] = info;
    return handleRef<HostArtboardPropertiesRef>(id);
}

HostErr initProperties(HostArtboardPropertiesRef* properties) {
    return runEntry(kArtboards, kArtboardsVersion, 0, [&](__HostState& s) -> HostErr {
        if (!properties)
            return kHostBadParameterErr;
        *properties = newProperties(s, ArtboardInfo{});
        return kHostNoErr;
    });
}

HostErr cloneProperties(HostArtboardPropertiesRef* properties, HostArtboardPropertiesRef source) {
    return onProperties(1, source, [&](__HostState& s, ArtboardInfo& info) -> HostErr {
        if (!properties)
            return kHostBadParameterErr;
        *properties = newProperties(s, ArtboardInfo(info));
        return kHostNoErr;
    });
}

HostErr disposeProperties(HostArtboardPropertiesRef properties) {
    return onProperties(2, properties, [&](__HostState& s, ArtboardInfo&) -> HostErr {
        s.model.artboardProps.erase(handleId(properties));
        return kHostNoErr;
    });
}

HostErr getPosition(HostArtboardPropertiesRef properties, HostRealRect* position) {
    return onProperties(3, properties, [&](__HostState&, ArtboardInfo& info) -> HostErr {
        if (!position)
            return kHostBadParameterErr;
        *position = info.rect;
        return kHostNoErr;
    });
}

HostErr setPosition(HostArtboardPropertiesRef properties, const HostRealRect* position) {
    return onProperties(4, properties, [&](__HostState&, ArtboardInfo& info) -> HostErr {
        if (!position)
            return kHostBadParameterErr;
        info.rect = *position;
        return kHostNoErr;
    });
}

HostErr getName(HostArtboardPropertiesRef properties, HostUnicodeStringRef* name) {
    return onProperties(7, properties, [&](__HostState& s, ArtboardInfo& info) -> HostErr {
        if (!name)
            return kHostBadParameterErr;
        if (!*name) {
            uint64_t id = newHandleId();
            s.strings[id] = info.name;
            *name = handleRef<HostUnicodeStringRef>(id);
            return kHostNoErr;
        }
        auto str = s.strings.find(handleId(*name));
        if (str == s.strings.end())
            return kHostDeadHandleErr;
        str->second = info.name;
        return kHostNoErr;
    });
}

HostErr setName(HostArtboardPropertiesRef properties, HostUnicodeStringRef name) {
    return onProperties(8, properties, [&](__HostState& s, ArtboardInfo& info) -> HostErr {
        auto str = s.strings.find(handleId(name));
        if (str == s.strings.end())
            return kHostDeadHandleErr;
        info.name = str->second;
        return kHostNoErr;
    });
}

HostErr getList(HostArtboardListRef* list) {
    return runEntry(kArtboards, kArtboardsVersion, 11, [&](__HostState& s) -> HostErr {
        if (!list)
            return kHostBadParameterErr;
        if (!s.model.document(s.app.currentDocument))
            return kHostNoDocumentErr;
        uint64_t id = newHandleId();
        s.model.artboardLists[id] = s.app.currentDocument;
        *list = handleRef<HostArtboardListRef>(id);
        return kHostNoErr;
    });
}

// A list whose document has closed can still be released.
HostErr releaseList(HostArtboardListRef list) {
    return runEntry(kArtboards, kArtboardsVersion, 12, [&](__HostState& s) -> HostErr {
        return s.model.artboardLists.erase(handleId(list)) ? kHostNoErr : kHostDeadHandleErr;
    });
}

HostErr deleteArtboard(HostArtboardListRef list, int32_t index) {
    return onList(14, list, [&](__HostState&, __HostDocumentModel& doc) -> HostErr {
        return doc.removeArtboard(index) ? kHostNoErr : kHostOutOfRangeErr;
    });
}

HostErr getCount(HostArtboardListRef list, int32_t* count) {
    return onList(15, list, [&](__HostState&, __HostDocumentModel& doc) -> HostErr {
        if (!count)
            return kHostBadParameterErr;
        *count = int32_t(doc.artboards.size());
        return kHostNoErr;
    });
}

HostErr getActiveIndex(HostArtboardListRef list, int32_t* index) {
    return onList(16, list, [&](__HostState&, __HostDocumentModel& doc) -> HostErr {
        if (!index)
            return kHostBadParameterErr;
        if (doc.activeArtboard < 0)
            return kHostNoActiveArtboardErr;
        *index = doc.activeArtboard;
        return kHostNoErr;
    });
}

HostErr getArtboardProperties(HostArtboardListRef list, int32_t index, HostArtboardPropertiesRef properties) {
    return onList(19, list, [&](__HostState& s, __HostDocumentModel& doc) -> HostErr {
        auto props = s.model.artboardProps.find(handleId(properties));
        if (props == s.model.artboardProps.end())
            return kHostDeadHandleErr;
        if (index < 0 || size_t(index) >= doc.artboards.size())
            return kHostOutOfRangeErr;
        props->second = doc.artboards[size_t(index)];
        return kHostNoErr;
    });
}

HostErr getRulerOrigin(HostArtboardPropertiesRef properties, HostRealPoint* origin) {
    return onProperties(20, properties, [&](__HostState&, ArtboardInfo& info) -> HostErr {
        if (!origin)
            return kHostBadParameterErr;
        *origin = info.rulerOrigin;
        return kHostNoErr;
    });
}

HostErr setRulerOrigin(HostArtboardPropertiesRef properties, const HostRealPoint* origin) {
    return onProperties(21, properties, [&](__HostState&, ArtboardInfo& info) -> HostErr {
        if (!origin)
            return kHostBadParameterErr;
        info.rulerOrigin = *origin;
        return kHostNoErr;
    });
}

} // namespace

void installArtboardSuite(Host& host) {
    HostAIArtboardSuite suite{};
    suite.initArtboardProperties = &initProperties;
    suite.cloneArtboardProperties = &cloneProperties;
    suite.disposeArtboardProperties = &disposeProperties;
    suite.getArtboardPosition = &getPosition;
    suite.setArtboardPosition = &setPosition;
    suite.getArtboardName = &getName;
    suite.setArtboardName = &setName;
    suite.getArtboardList = &getList;
    suite.releaseArtboardList = &releaseList;
    suite.deleteArtboard = &deleteArtboard;
    suite.getArtboardCount = &getCount;
    suite.getActiveArtboardIndex = &getActiveIndex;
    suite.getArtboardProperties = &getArtboardProperties;
    suite.getArtboardRulerOrigin = &getRulerOrigin;
    suite.setArtboardRulerOrigin = &setRulerOrigin;
    host.installSuite(kArtboards, kArtboardsVersion, suite);
}

} // namespace hostsim
