// "AI Plugin Suite" 4, "AI Undo Suite" 6, "AI Cursor Snap Suite" 4, "AI Plugin Group Suite" 5 and the boolean entry
// of "AI Preference Suite" 5.
#include "HostState.h"

#include <utility>

namespace hostsim {

namespace {

// Answers plug-in calls from the host's state, and gives the Host's owner the other side: methods
// that preset answers, read back what the entries recorded and clear it. Each entry runs its body
// through runEntry or runValueEntry, so the log, the hook and an injected error come first, and
// after an injected error the body does not run. The entries' records live in `self`; undo steps
// live in `undo`, bounded by number per document and by bytes for the host as a whole.
constexpr const char* kPlugin = "AI Plugin Suite";
constexpr int32_t kPluginVersion = 4;
constexpr const char* kUndo = "AI Undo Suite";
constexpr int32_t kUndoVersion = 6;
constexpr const char* kSnap = "AI Cursor Snap Suite";
constexpr int32_t kSnapVersion = 4;
constexpr const char* kGroup = "AI Plugin Group Suite";
constexpr int32_t kGroupVersion = 5;
constexpr const char* kPreference = "AI Preference Suite";
constexpr int32_t kPreferenceVersion = 5;

// The pointer is checked before the plug-in, so a null `options` with a dead plug-in answers the
// bad-parameter error and is not recorded as a dead-handle call. A live plug-in whose word was not
// set reads 0.
HostErr getPluginOptions(HostPluginRef plugin, int32_t* options) {
    return runEntry(kPlugin, kPluginVersion, 0, [&](__HostState& s) -> HostErr {
        if (!options)
            return kHostBadParameterErr;
        if (!s.plugin(plugin))
            return kHostDeadHandleErr;
        auto it = s.self.options.find(handleId(plugin));
        *options = it == s.self.options.end() ? 0 : it->second;
        return kHostNoErr;
    });
}

HostErr setPluginOptions(HostPluginRef plugin, int32_t options) {
    return runEntry(kPlugin, kPluginVersion, 1, [&](__HostState& s) -> HostErr {
        if (!s.plugin(plugin))
            return kHostDeadHandleErr;
        s.self.options[handleId(plugin)] = options;
        return kHostNoErr;
    });
}

HostErr undoChanges() {
    return runEntry(kUndo, kUndoVersion, 1, [&](__HostState& s) -> HostErr {
        // Counted before the revert and whatever it finds, so this is the number of calls that
        // reached the body, not of steps undone.
        ++s.self.undoCount;
        __revertUndoStep(s);
        return kHostNoErr;
    });
}

HostErr setUndoKind(int32_t kind) {
    return runEntry(kUndo, kUndoVersion, 5, [&](__HostState& s) -> HostErr {
        // Kinds 0, 1 and 2 are appended in call order; -1 or 3 is refused and leaves the list as
        // it was.
        if (kind < 0 || kind > 2)
            return kHostBadParameterErr;
        s.self.undoKinds.push_back(kind);
        return kHostNoErr;
    });
}

// An injected error also answers 0, so a caller cannot tell it from a view test set to false.
HostBool viewSnaps(HostDocumentViewHandle) {
    return runValueEntry(kSnap, kSnapVersion, 0, HostBool(0),
                         [](__HostState& s) { return HostBool(s.self.snapViewTest ? 1 : 0); });
}

HostErr trackPoint(HostDocumentViewHandle, const HostRealPoint* point, const HostEventRecord*, const char* control,
                   HostRealPoint* result) {
    return runEntry(kSnap, kSnapVersion, 4, [&](__HostState& s) -> HostErr {
        if (!point || !control || !result)
            return kHostBadParameterErr;
        // The control name is copied into the list, so the caller's string need not outlive the
        // call. With no preset result the given point comes back: (3, 4) answers (3, 4) until
        // setSnapResult puts another in its place.
        s.self.snapControls.emplace_back(control);
        *result = s.self.snapResult ? *s.self.snapResult : *point;
        return kHostNoErr;
    });
}

HostErr addPluginGroup(HostPluginRef plugin, const char* name, const HostPluginGroupData* data, int32_t options,
                       HostPluginGroupHandle* group) {
    return runEntry(kGroup, kGroupVersion, 0, [&](__HostState& s) -> HostErr {
        if (!name || !data || !group)
            return kHostBadParameterErr;
        if (!s.plugin(plugin))
            return kHostDeadHandleErr;
        // A null description is recorded as empty text. The handle given out is a fresh number
        // that the record does not hold.
        s.self.groups.push_back(
            {plugin, name, data->major, data->minor, data->description ? data->description : "", options});
        *group = handleRef<HostPluginGroupHandle>(newHandleId());
        return kHostNoErr;
    });
}

HostErr putBooleanPreference(const char* prefix, const char* suffix, HostBool value) {
    return runEntry(kPreference, kPreferenceVersion, 1, [&](__HostState& s) -> HostErr {
        if (!suffix)
            return kHostBadParameterErr;
        // Booleans have their own map, apart from the integers and reals in `app.preferences`, so
        // one key can hold a value in both.
        s.self.booleans[{prefix ? prefix : "", suffix}] = value != 0;
        return kHostNoErr;
    });
}

} // namespace

void installPluginSuites(Host& host) {
    HostAIPluginSuite plugin{};
    plugin.getPluginOptions = &getPluginOptions;
    plugin.setPluginOptions = &setPluginOptions;
    host.installSuite(kPlugin, kPluginVersion, plugin);

    HostAIUndoSuite undo{};
    undo.undoChanges = &undoChanges;
    undo.setUndoKind = &setUndoKind;
    host.installSuite(kUndo, kUndoVersion, undo);

    HostAICursorSnapSuite snap{};
    snap.viewSnaps = &viewSnaps;
    snap.trackPoint = &trackPoint;
    host.installSuite(kSnap, kSnapVersion, snap);

    HostAIPluginGroupSuite group{};
    group.addPluginGroup = &addPluginGroup;
    host.installSuite(kGroup, kGroupVersion, group);

    // Installed as a single entry because the rest of this suite comes from
    // installPreferenceSuite. The cast hides the signature from the compiler, so a change to
    // putBooleanPreference must be matched by hand to what callers of entry 1 expect.
    host.installEntry(kPreference, kPreferenceVersion, 1, reinterpret_cast<void (*)()>(&putBooleanPreference));
}

// ---- Host methods

int32_t Host::pluginOptions(HostPluginRef plugin) const {
    // Unlike the suite entry this does not ask whether the plug-in is alive, so a word can still
    // be read after unloading.
    auto it = state_->self.options.find(handleId(plugin));
    return it == state_->self.options.end() ? 0 : it->second;
}

int Host::undoCount() const {
    return state_->self.undoCount;
}

bool Host::undoLastStep() {
    return __undoLastStep(*state_, state_->app.currentDocument);
}

void Host::beginUserAction() {
    // A step already open is left alone and not claimed. `userAction` is set only if a step really
    // opened here, so endUserAction closes nothing that someone else began. Calls do not nest:
    // after two begins the first end closes the step and the second does nothing.
    if (!state_->undo.stepDocument) {
        __beginUndoStep(*state_, false);
        state_->undo.userAction = state_->undo.stepDocument != 0;
    }
}

void Host::endUserAction() {
    if (state_->undo.userAction) {
        state_->undo.userAction = false;
        __endUndoStep(*state_, false);
        // The window's code is done: no suite entry holds a handle of the containers.
        state_->containers.sweepHandles();
    }
}

void Host::setUndoSteps(bool on) {
    state_->undo.enabled = on;
}

void Host::setUndoStepsKept(size_t steps) {
    // The new limit applies at once to each document's existing steps, not just to later ones; the
    // spares are freed after the trimming.
    state_->undo.stepsKept = steps;
    for (const auto& [document, record] : state_->model.documents)
        __boundUndoSteps(*state_, document);
    __freeUndoSpares(*state_);
}

void Host::setUndoBytesKept(size_t bytes) {
    state_->undo.bytesKept = bytes;
    __boundUndoBytes(*state_, false);
    __freeUndoSpares(*state_);
}

size_t Host::undoBytesKept() const {
    // Answers the bytes held now, not the limit given to setUndoBytesKept.
    return state_->undo.bytesHeld;
}

size_t Host::undoStepCount(HostDocumentRef document) const {
    const uint64_t id = handleId(document);
    size_t count = 0;
    for (const auto& step : state_->undo.steps)
        count += step->document == id ? 1 : 0;
    return count;
}

bool Host::takeDocumentChanged() {
    // Reading clears the flag, so a second call answers false unless a change came between.
    return std::exchange(state_->undo.changedSinceNotice, false);
}

size_t Host::undoJournalsBegun() const {
    return state_->undo.journalsBegun;
}

// Counts the step under way as well as the finished ones, unlike undoStepCount: steps of 3 and 2
// values with a journal of 4 give 9.
size_t Host::undoValuesKept(HostDocumentRef document) const {
    const uint64_t id = handleId(document);
    size_t kept = 0;
    for (const auto& step : state_->undo.steps)
        kept += step->document == id ? step->size() : 0;
    if (state_->undo.journal && state_->undo.journal->document == id)
        kept += state_->undo.journal->size();
    return kept;
}

size_t Host::undoValuesCopied() const {
    return state_->undo.valuesCopied;
}

// The reference is to the live list, which grows with later calls and is emptied by
// clearPluginSuiteRecords.
const std::vector<int32_t>& Host::undoKinds() const {
    return state_->self.undoKinds;
}

void Host::setSnapViewTest(bool snaps) {
    state_->self.snapViewTest = snaps;
}

void Host::setSnapResult(const HostRealPoint& point) {
    state_->self.snapResult = point;
}

void Host::clearSnapResult() {
    state_->self.snapResult.reset();
}

const std::vector<std::string>& Host::snapControls() const {
    return state_->self.snapControls;
}

const std::vector<HostPluginGroupRecord>& Host::pluginGroups() const {
    return state_->self.groups;
}

// A missing key answers false and leaves `*value` alone; a null `value` only asks whether the key
// is there. An entry stored with a null prefix is found under "".
bool Host::booleanPreference(const std::string& prefix, const std::string& suffix, bool* value) const {
    auto it = state_->self.booleans.find({prefix, suffix});
    if (it == state_->self.booleans.end())
        return false;
    if (value)
        *value = it->second;
    return true;
}

// Presets go too: the view test returns to true and the snap result to none. Undo steps and the
// integer and real preferences stay.
void Host::clearPluginSuiteRecords() {
    state_->self = __HostPluginSuitesState{};
}

} // namespace hostsim
