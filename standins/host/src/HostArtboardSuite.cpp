// "AI Artboard Suite" 2: artboard lists of a document and properties objects copied from its artboards.
#include "HostState.h"

namespace hostsim {

namespace {

// Answers artboard calls from the model in __HostState, reached through two kinds of handle. A
// list handle maps to a document id, and a properties handle maps to a stored record that
// getArtboardProperties can turn into a view of one artboard. onList and onProperties look the
// handle up anew on each call and pass what they find to the entry's own lambda. A caller gets a
// list, makes a properties object, points it at an artboard by index and then reads or writes
// through it. Lists and properties objects stay in the model's maps until they are released or
// disposed.
constexpr const char* kArtboards = "AI Artboard Suite";
constexpr int32_t kArtboardsVersion = 2;

// Runs `body` on what a live properties object reads and writes; one viewing an artboard that is gone is dead.
template <class Body>
HostErr onProperties(int entry, HostArtboardPropertiesRef properties, std::initializer_list<HostArg> args,
                     Body&& body) {
    return runEntry(kArtboards, kArtboardsVersion, entry, args, [&](__HostState& s) -> HostErr {
        auto it = s.model.artboardProps.find(handleId(properties));
        // Two lookups must succeed: the handle has to be in the map, and artboardOf has to find
        // the info behind its record. Either failure gives the same dead-handle answer.
        ArtboardInfo* info = it == s.model.artboardProps.end() ? nullptr : s.model.artboardOf(it->second);
        // The body gets a reference to the info itself, so a setter's assignment lands in the
        // model with no step to write it back.
        return info ? body(s, *info) : kHostDeadHandleErr;
    });
}
template <class Body> HostErr onProperties(int entry, HostArtboardPropertiesRef properties, Body&& body) {
    // Shorthand for entries whose only argument to pass on is the properties handle.
    return onProperties(entry, properties, {properties}, std::forward<Body>(body));
}

// A list stays live while its document is open.
template <class Body>
HostErr onList(int entry, HostArtboardListRef list, std::initializer_list<HostArg> args, Body&& body) {
    return runEntry(kArtboards, kArtboardsVersion, entry, args, [&](__HostState& s) -> HostErr {
        auto it = s.model.artboardLists.find(handleId(list));
        __HostDocumentModel* doc = it == s.model.artboardLists.end() ? nullptr : s.model.document(it->second);
        // The document id goes along with the document because getArtboardProperties has to store
        // it in the view it makes.
        return doc ? body(s, *doc, it->second) : kHostDeadHandleErr;
    });
}

// Stores the record under a fresh handle id. cloneProperties passes a reference to an entry of
// this same map, so the map must keep references to its entries valid while a new one is inserted.
HostArtboardPropertiesRef newProperties(__HostState& s, const __HostArtboardProps& props) {
    uint64_t id = newHandleId();
    s.model.artboardProps[id] = props;
    return handleRef<HostArtboardPropertiesRef>(id);
}

HostErr initProperties(HostArtboardPropertiesRef* properties) {
    return runEntry(kArtboards, kArtboardsVersion, 0, [&](__HostState& s) -> HostErr {
        if (!properties)
            return kHostBadParameterErr;
        *properties = newProperties(s, __HostArtboardProps{});
        return kHostNoErr;
    });
}

// A clone of a live view views the same artboard.
HostErr cloneProperties(HostArtboardPropertiesRef* properties, HostArtboardPropertiesRef source) {
    // The source is resolved before the output pointer is checked, so a dead source is reported
    // even when the output pointer is null.
    return onProperties(1, source, [&](__HostState& s, ArtboardInfo&) -> HostErr {
        if (!properties)
            return kHostBadParameterErr;
        *properties = newProperties(s, s.model.artboardProps.at(handleId(source)));
        return kHostNoErr;
    });
}

// Also a view whose artboard is gone can be disposed.
HostErr disposeProperties(HostArtboardPropertiesRef properties) {
    // Goes straight to the map, since onProperties would refuse a view whose artboard is gone and
    // its record could then never be removed. The erase count gives the result: the first disposal
    // removes one record and succeeds, a second removes none and answers dead handle.
    return runEntry(kArtboards, kArtboardsVersion, 2, {properties}, [&](__HostState& s) -> HostErr {
        return s.model.artboardProps.erase(handleId(properties)) ? kHostNoErr : kHostDeadHandleErr;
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
    // The argument list below reads through position, so null has to be turned away before it is
    // built. The refusal still runs as entry 4 through onProperties, so a dead handle takes
    // precedence over the bad parameter.
    if (!position)
        return onProperties(4, properties, [](__HostState&, ArtboardInfo&) { return kHostBadParameterErr; });
    const std::initializer_list<HostArg> args{properties, position->left, position->top, position->right,
                                              position->bottom};
    return onProperties(4, properties, args, [&](__HostState&, ArtboardInfo& info) -> HostErr {
        info.rect = *position;
        return kHostNoErr;
    });
}

// The name argument works both ways: a null handle asks for a new string, while any other value
// must be a live string handle whose text is replaced. The caller therefore has to set the
// variable before the call, as its old value is read.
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
    // Both handles have to be live: onProperties checks the properties object first, then the
    // lambda looks up the string. If either is dead the artboard's name stays as it was.
    return onProperties(8, properties, {properties, name}, [&](__HostState& s, ArtboardInfo& info) -> HostErr {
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
        // The list holds only the document's id, not its artboards, so counts and indices read
        // through it later reflect the document at that moment. It also stays with this document
        // if another becomes current. Each call makes a separate handle, to be released on its
        // own.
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

// A document keeps at least one artboard.
HostErr deleteArtboard(HostArtboardListRef list, int32_t index) {
    return onList(14, list, {list, index}, [&](__HostState&, __HostDocumentModel& doc, uint64_t) -> HostErr {
        // The range is checked before the last-artboard rule. With one artboard left, index 1
        // answers out of range and index 0 answers last artboard.
        if (index < 0 || size_t(index) >= doc.artboards.size())
            return kHostOutOfRangeErr;
        if (doc.artboards.size() == 1)
            return kHostLastArtboardErr;
        doc.removeArtboard(index);
        return kHostNoErr;
    });
}

HostErr getCount(HostArtboardListRef list, int32_t* count) {
    return onList(15, list, {list}, [&](__HostState&, __HostDocumentModel& doc, uint64_t) -> HostErr {
        if (!count)
            return kHostBadParameterErr;
        *count = int32_t(doc.artboards.size());
        return kHostNoErr;
    });
}

HostErr getActiveIndex(HostArtboardListRef list, int32_t* index) {
    return onList(16, list, {list}, [&](__HostState&, __HostDocumentModel& doc, uint64_t) -> HostErr {
        if (!index)
            return kHostBadParameterErr;
        // A negative activeArtboard means that none is active. This is answered as an error, and
        // the caller's index is left untouched.
        if (doc.activeArtboard < 0)
            return kHostNoActiveArtboardErr;
        *index = doc.activeArtboard;
        return kHostNoErr;
    });
}

// The properties object becomes a live view of the artboard, whatever it held before.
HostErr getArtboardProperties(HostArtboardListRef list, int32_t index, HostArtboardPropertiesRef properties) {
    const std::initializer_list<HostArg> args{list, index, properties};
    return onList(19, list, args, [&](__HostState& s, __HostDocumentModel& doc, uint64_t document) -> HostErr {
        // Looks the object up directly instead of through onProperties, so an object whose former
        // artboard is gone can be pointed at another one.
        auto props = s.model.artboardProps.find(handleId(properties));
        if (props == s.model.artboardProps.end())
            return kHostDeadHandleErr;
        if (index < 0 || size_t(index) >= doc.artboards.size())
            return kHostOutOfRangeErr;
        // The view keeps the artboard's id rather than its index, because an index can come to
        // mean a different artboard once one is deleted. The object's own info is reset to
        // defaults.
        props->second = __HostArtboardProps{ArtboardInfo{}, document, doc.artboards[size_t(index)].id};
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
    // As in setPosition, null is refused before the argument list reads origin->h and origin->v.
    if (!origin)
        return onProperties(21, properties, [](__HostState&, ArtboardInfo&) { return kHostBadParameterErr; });
    return onProperties(21, properties, {properties, origin->h, origin->v}, [&](__HostState&, ArtboardInfo& info) {
        info.rulerOrigin = *origin;
        return kHostNoErr;
    });
}

} // namespace

void installArtboardSuite(Host& host) {
    // The braces initialise the whole table, so an entry that is not assigned below does not hold
    // an indeterminate pointer.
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
