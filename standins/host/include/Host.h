// The simulated host application. One Host object per process stands for the host: it offers the suites by name
// and version, loads plug-ins through their property lists and sends them messages. Tests construct it; hostsim
// owns one for the program's run.
//
// Host functions never throw of their own; what a plug-in's entry point throws reaches the caller of send (and of the
// plays built on it) as a PluginThrew. Handles the host gives out stay stable and are never reused, unless a test
// asks (reuseHandleValue); a call on a dead handle answers kHostDeadHandleErr. Everything runs on the host's main
// thread, one call at a time (re-entrant through suite calls and entry hooks), and is not locked.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "HostAppObservations.h"
#include "HostResources.h"
#include "HostSuites.h"

namespace hostsim {

// One argument of a logged suite call: a number as itself, a handle or other pointer as its address, a matrix by
// value, text (a dictionary key) as its bytes. Out arguments are not logged.
class HostArg {
public:
    HostArg(std::nullptr_t) : value_(Address{0}) {}
    explicit HostArg(std::string text) : value_(std::move(text)) {}
    template <class T> HostArg(T* pointer) : value_(Address{reinterpret_cast<uintptr_t>(pointer)}) {}
    template <std::integral T> HostArg(T number) : value_(int64_t(number)) {}
    template <std::floating_point T> HostArg(T number) : value_(double(number)) {}
    HostArg(const HostRealMatrix& m) : value_(std::array<float, 6>{m.a, m.b, m.c, m.d, m.tx, m.ty}) {}
    bool operator==(const HostArg&) const = default;
    // "12", "0.5", "@0x10040", "[1 0 0 1 0 0]", "\"Rotation\"".
    std::string text() const;

private:
    struct Address {
        uintptr_t value;
        bool operator==(const Address&) const = default;
    };
    std::variant<int64_t, double, Address, std::array<float, 6>, std::string> value_;
};
std::ostream& operator<<(std::ostream& out, const HostArg& arg);

// One suite call, as the call log keeps it. The arguments are kept for the entries that log them, and take no part
// in comparing calls, so a test can count calls of an entry whatever they were given.
struct HostCall {
    HostCall() = default;
    HostCall(std::string suite, int32_t version, int32_t entry, std::vector<HostArg> args = {})
        : suite(std::move(suite)), version(version), entry(entry), args(std::move(args)) {}

    std::string suite;
    int32_t version = 0;
    int32_t entry = 0;
    std::vector<HostArg> args;
    // Where in the caller's code the call was made, in the call log only: the same number for calls made from the same
    // place by the same chain of callers, within one process.
    uint64_t site = 0;
    bool operator==(const HostCall& other) const {
        return suite == other.suite && version == other.version && entry == other.entry;
    }
};
// "\"AI Art Suite\" 16 entry 8 (@0x10040, 1, 0)", for test messages.
std::string describe(const HostCall& call);

// A release through the basic suite that found nothing of the caller's to release: its count would have gone below
// zero. The release is refused; the host keeps a record of it.
struct HostRelease {
    HostPluginRef plugin = nullptr;
    std::string suite;
    int32_t version = 0;
};

// What a plug-in's property list says.
struct PluginProperties {
    uint32_t kind = 0;
    int32_t interfaceVersion = 0;
    std::string entryPoint;
    std::string name;
};

// What send passes on when the plug-in's entry point throws: the message it was handling, innermost first, and what
// the exception said.
// Undo steps a document keeps by default (Host::setUndoStepsKept): enough for a user's session (a one-point edit keeps
// under 4 KB, most of it the step's own record of a dozen empty journals).
inline constexpr size_t kUndoStepsKept = 200;
// Bytes all documents' steps keep together by default (Host::setUndoBytesKept): what undo holds stays bounded
// whatever the commands, however many documents are open.
inline constexpr size_t kUndoBytesKept = size_t(1) << 30;

class PluginThrew : public std::runtime_error {
public:
    PluginThrew(std::string caller, std::string selector, const std::string& what)
        : std::runtime_error(what), caller_(std::move(caller)), selector_(std::move(selector)) {}
    const std::string& caller() const { return caller_; }
    const std::string& selector() const { return selector_; }

private:
    std::string caller_;
    std::string selector_;
};

// Reads a property list ("PIPL" resource). False, with a message in *error, when it is malformed or is not the list
// of a plug-in of kind SPEA and interface version 2 with a named entry point.
bool parsePropertyList(const uint8_t* data, size_t size, PluginProperties* out, std::string* error);

// Every table the host hands out has this many slots; entries nobody has written answer kHostNotImplementedErr.
constexpr int kHostSuiteSlots = 256;

// One registration through "AI Plugin Group Suite".
struct HostPluginGroupRecord {
    HostPluginRef plugin = nullptr;
    std::string name;
    int32_t major = 0;
    int32_t minor = 0;
    std::string description;
    int32_t options = 0;
};

// An alert a plug-in showed, as the Windows stand-in's responder answered it (texts UTF-8).
struct HostAlert {
    std::string title;
    std::string message;
    std::vector<std::string> labels; // the buttons in order
    std::string answer;              // the label of the button chosen
    bool operator==(const HostAlert&) const = default;
};

// A message the plug-in answered with an error while handling a callback of its own for the host: a menu command
// or update, a notification, a timer, a tool message or an annotator's message.
struct HostFailedMessage {
    HostPluginRef plugin = nullptr;
    std::string caller;
    std::string selector;
    std::string subject; // the name of the menu item, notifier, timer, tool or annotator; "" when the host knows none
    HostErr error = kHostNoErr;
    bool operator==(const HostFailedMessage&) const = default;
};

struct __HostState;
struct __HostFont;

class Host {
public:
    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // The host of this process (the most recently constructed one still alive), or null.
    static Host* current();

    const HostBasicSuite* basicSuite() const;

    // ---- plug-ins
    // A plug-in living in the test's own process: no library, no property list. It becomes the caller of suite
    // calls made outside any message (see setAmbientPlugin). `main` lets send() reach it; `resources` stands for its
    // resource table.
    HostPluginRef addInProcessPlugin(const std::string& name, HostPluginMainProc main = nullptr,
                                     const HostResourceTable* resources = nullptr);
    // Loads a plug-in file; null with a message in *error when the file is not a loadable plug-in.
    HostPluginRef load(const std::string& path, std::string* error);
    // Unloads a loaded plug-in (or forgets an in-process one). Refused, with a message, while the plug-in holds a
    // lock or is inside a message.
    bool unload(HostPluginRef plugin, std::string* error = nullptr);
    bool isAlive(HostPluginRef plugin) const;
    // Also of a plug-in unloaded since, for reports after the run; empty for a handle the host never gave.
    std::string pluginName(HostPluginRef plugin) const;
    // The plug-in's file: the library loaded, or for an in-process plug-in this program's executable unless set.
    std::string pluginPath(HostPluginRef plugin) const;
    void setPluginPath(HostPluginRef plugin, const std::string& path);
    const HostResourceTable* resources(HostPluginRef plugin) const;
    const HostResourceEntry* findResource(HostPluginRef plugin, uint32_t type, int32_t id,
                                          const char* name = nullptr) const;
    // Locks held through "SP Access Suite".
    int lockCount(HostPluginRef plugin) const;

    // Calls the plug-in's entry point with the record, whose header the host fills (check word, the plug-in, its
    // globals, the basic suite); the globals the plug-in leaves in the header are kept for its next message.
    // Re-entrant. Answers the entry point's result, or kHostDeadHandleErr / kHostBadParameterErr. When the entry point
    // throws, the host's record of the message is undone as on a return and a PluginThrew naming it goes on.
    HostErr send(HostPluginRef plugin, const char* caller, const char* selector, void* record);
    // Sends a bare header-only record.
    HostErr send(HostPluginRef plugin, const char* caller, const char* selector);

    // The plug-in suite calls are counted against: the one being sent a message (innermost), otherwise the ambient
    // plug-in (the last added in-process plug-in unless set).
    HostPluginRef callingPlugin() const;
    void setAmbientPlugin(HostPluginRef plugin);

    // ---- suites
    bool offers(const std::string& suite, int32_t version) const;
    // The table handed out for (suite, version), or null when it is not offered.
    const void* suiteTable(const std::string& suite, int32_t version) const;
    // Puts a real function into one slot of an offered suite's table. False when the suite is not offered or the
    // entry is out of range.
    bool installEntry(const std::string& suite, int32_t version, int entry, void (*function)());
    // Puts every non-null slot of a real table (value-initialise it) into the offered suite's table.
    template <class Table> bool installSuite(const std::string& suite, int32_t version, const Table& table) {
        static_assert(sizeof(Table) % sizeof(void (*)()) == 0 && sizeof(Table) <= kHostSuiteSlots * sizeof(void*));
        return installSlots(suite, version, &table, int(sizeof(Table) / sizeof(void (*)())));
    }

    // Acquisitions through the basic suite not yet released, per plug-in and per suite.
    int outstandingAcquisitions(HostPluginRef plugin) const;
    int acquisitionCount(HostPluginRef plugin, const std::string& suite, int32_t version) const;
    // "name version: count" for every suite the plug-in still holds, for failure messages.
    std::vector<std::string> outstandingSuites(HostPluginRef plugin) const;

    // ---- failure injection and observation
    void refuseSuite(const std::string& suite, int32_t version);
    // Every call of the entry answers `error`; with `nth` > 0, only the nth call from now does (1: the next one),
    // and the calls after it run again.
    void failEntry(const std::string& suite, int32_t version, int entry, HostErr error, int nth = 0);
    void clearFailures();
    // The failures set by failEntry since the last clearFailures that no call has met yet: an entry never called,
    // or called fewer times than the nth call asked for.
    std::vector<HostCall> failuresNeverMet() const;
    // The next handle the host makes, of whatever kind, takes the value of `handle`, a dead one, as a real host may
    // give a dead object's value to a new one (this one does only when asked). Nothing may live under the value.
    void reuseHandleValue(const void* handle);
    // Runs `hook` inside every call of the entry (before its work; failure injection still applies after it), so a
    // test can re-enter the plug-in from inside a suite call. An empty function removes the hook.
    void setEntryHook(const std::string& suite, int32_t version, int entry, std::function<void()> hook);
    void clearEntryHooks();
    // Runs `hook` once, inside the `count`th suite call from now whatever its suite and entry (the basic suite's
    // included), before the entry's own hook: re-enters the plug-in at a point of its own work that the caller does
    // not name. Replaces the one set before; a count below 1 removes it.
    void setCallHook(int count, std::function<void(const HostCall& call)> hook);
    void setCallLogEnabled(bool enabled);
    const std::vector<HostCall>& callLog() const;
    void clearCallLog();
    // Calls of entries nobody has written, logged whether or not the call log is on.
    const std::vector<HostCall>& unimplementedCalls() const;
    // Calls given a handle the host does not know or has disposed: those answered kHostDeadHandleErr, and those of
    // entries answering a value that answered their neutral one for it. Logged whether or not the call log is on;
    // an injected failure is not counted.
    const std::vector<HostCall>& deadHandleCalls() const;
    void clearDeadHandleCalls();
    // One line per suite call made while no loaded plug-in held that suite (the basic suite excepted: every message
    // hands it over), naming the suite, its version and the entry. Such calls still run; they are only recorded.
    const std::vector<std::string>& faults() const;
    // Releases the basic suite refused because the caller held nothing of that suite, in order.
    const std::vector<HostRelease>& unmatchedReleases() const;
    void clearFaults();

    // ---- host objects
    size_t liveBlocks() const;
    size_t liveStrings() const;
    size_t livePaths() const;
    // A new host string holding UTF-16 text, and a live string's text (empty for a dead one): for tests and for
    // suites that hand strings to plug-ins.
    HostUnicodeStringRef newString(const std::u16string& text);
    std::u16string stringText(HostUnicodeStringRef str) const;
    bool isLiveString(HostUnicodeStringRef str) const;

    // ---- version and clock
    void setVersion(int major, int minor);
    int majorVersion() const;
    int minorVersion() const;
    // Moves the main-loop clock (sixtieths of a second) and runs what became due.
    void advance(uint64_t ticks);
    uint64_t clockTicks() const;
    // Runs the main loop one tick at a time until `done` answers true (asked before each tick and once at the end)
    // or `maxTicks` ticks have passed; true when done. In real time every tick also lets a sixtieth of a second of
    // wall time pass, for work other threads do meanwhile (HTTP); otherwise the clock alone moves.
    bool runUntil(const std::function<bool()>& done, uint64_t maxTicks, bool realTime = false);

    // ---- for the host's own suite code (src/): the state behind this object, and the guard each real entry
    // passes first: it logs the call, runs a hook and answers an injected error (0 when the entry should run).
    // `suite` lives as long as the host (a constant, or a suite record's name): undo knows each suite by its address.
    __HostState& state() { return *state_; }
    const __HostState& state() const { return *state_; }
    HostErr enterEntry(const char* suite, int32_t version, int entry, std::span<const HostArg> args = {});

    // ---- the host application's own state: interface locale and theme, fonts, documents, preferences, contexts
    // and the main window, web addresses, resources given at run time and their filters.
    void setInterfaceLocale(const std::string& locale);
    std::string interfaceLocale() const;
    // The host's language code of a locale text ("ja_JP" 8); a locale with no code is not known to the host.
    void setLanguageCode(const std::string& locale, int32_t code);
    void forgetLanguageCode(const std::string& locale);

    // The presets set the dark flag and every modelled colour (selectors 0, 2, 3, 4 for panels and dialogs).
    void applyLightTheme();
    void applyDarkTheme();
    void setDarkTheme(bool dark);
    bool isDarkTheme() const;
    void setThemeColor(bool panel, int32_t selector, const HostThemeColor& color);
    HostThemeColor themeColor(bool panel, int32_t selector) const;

    // Fonts by full name (UTF-8); a new key every time. The DejaVu faces are there from the start. Fonts of one family
    // (the full name when none is given) share a typeface and are its styles in the order added; each font has a
    // text-engine reference of its own and an information record of zeros.
    HostFontKey addFont(const std::string& fullName, const std::string& family = {}, const std::string& style = {});
    // Also forgets the typefaces and the default font.
    void clearFonts();
    // False for a font the host does not have.
    bool setFontInfo(HostFontKey key, const HostFontInfo& info);
    // Null makes the first font the default again; false for a font the host does not have.
    bool setDefaultFont(HostFontKey key);
    // Null for a font the host does not have.
    HostTypefaceKey fontTypeface(HostFontKey key) const;
    HostTextFontRef fontTextFont(HostFontKey key) const;
    std::vector<HostFontKey> fontKeys() const;
    // The font at `index` fails to be given out (error, or success with a null key); -1 stops it.
    void failFontIndex(int32_t index, bool nullKey = false);

    // An opened document becomes current; closing the current one makes the last opened one left current. Its views,
    // layers and artboards: HostDocumentModel.h.
    HostDocumentRef openDocument();
    bool closeDocument(HostDocumentRef document);
    bool setCurrentDocument(HostDocumentRef document);
    HostDocumentRef currentDocument() const;
    int32_t documentCount() const;

    // Preferences keyed by (prefix, suffix); "" and a null prefix are the same section.
    void setIntegerPreference(const std::string& prefix, const std::string& suffix, int32_t value);
    void setRealPreference(const std::string& prefix, const std::string& suffix, double value);
    bool integerPreference(const std::string& prefix, const std::string& suffix, int32_t* value) const;
    bool realPreference(const std::string& prefix, const std::string& suffix, double* value) const;
    void clearPreferences();
    // The file is written beside itself first and then renamed over; loading replaces every preference.
    bool savePreferences(const std::string& path, std::string* error = nullptr) const;
    bool loadPreferences(const std::string& path, std::string* error = nullptr);

    int contextDepth() const;
    // The host's visible top-level window, made on first use.
    HostWindowRef mainWindow();

    void setUrlSupported(bool supported);
    void setUrlOpens(bool opens);
    // Every address passed to the URL suite, its bytes as received.
    const std::vector<std::string>& urlLog() const;
    // Per address of urlLog, how many debugger output entries were written before it was opened
    // (win32sim::debugOutputWritten), so that a log of both can keep their order.
    const std::vector<size_t>& urlDebugMarks() const;

    // A resource of the plug-in added at run time (an empty name: known by id); found before its own table's.
    bool addResource(HostPluginRef plugin, uint32_t type, int32_t id, const std::string& name,
                     std::vector<uint8_t> data);
    size_t openFilters() const;

    // ---- what a plug-in sets about itself: its option word, undo, cursor snapping, plug-in groups
    int32_t pluginOptions(HostPluginRef plugin) const;
    int undoCount() const;
    // The host's undo steps: every message a plug-in handles while no step is under way, and every gesture of a tool
    // from mouse down to mouse up, that changed the current document (its art, layers, dictionaries, arrays, UIDs,
    // and text: stories' characters, attributes, paragraphs and frames, named styles) is one step. What such a step
    // changed of another open document (through art a plug-in kept from it) is a step of that document's own, undone
    // there. undoLastStep is the user's Undo: the current document as it was before its last step; false when it has
    // none.
    bool undoLastStep();
    size_t undoStepCount(HostDocumentRef document) const;
    // Each document keeps its last `steps` steps (200 by default), the oldest dropped first: what undo holds is bounded
    // whatever the commands, and no command fails for it.
    void setUndoStepsKept(size_t steps);
    // All documents' steps keep at most `bytes` together (1 GiB by default): when a new step would pass it, the oldest
    // steps of any document go first. A step larger than the whole budget is kept alone, every older step dropped,
    // and the debugger output says so.
    void setUndoBytesKept(size_t bytes);
    // What all steps hold now, in bytes, as the host counts them against the budget.
    size_t undoBytesKept() const;
    // A user's action in a window (a click, a choice, a value set) is one step too, as a message is: what the window's
    // code changes outside any message, and every message sent meanwhile. Ended by endUserAction; nothing begins
    // while a step (a gesture) is under way.
    void beginUserAction();
    void endUserAction();
    // Off, no step begins until it is on again (a step under way goes on): what a command costs without the host's
    // undo, for a benchmark. On by default.
    void setUndoSteps(bool on);
    // Whether a step changed a document, or the user's Undo took one back, since the last call: the host tells
    // plug-ins so after the step (hostsim::notifyDocumentChanged).
    bool takeDocumentChanged();
    // How many steps began a journal of old values: a message that leaves documents alone begins none, whatever
    // their size.
    size_t undoJournalsBegun() const;
    // How many old values the document's steps keep, the one under way included: one per object a step changed (and
    // per object it made), not per object of the document.
    size_t undoValuesKept(HostDocumentRef document) const;
    // How many values steps copied as they kept them, whole or in part, since the host started: one per object a step
    // changed, however often it changed it.
    size_t undoValuesCopied() const;
    // Every kind passed to the undo suite that it accepted, in order.
    const std::vector<int32_t>& undoKinds() const;
    // The answer of the snap suite's view test (true at first), and the point its snap call writes (by default the
    // point it was given).
    void setSnapViewTest(bool snaps);
    void setSnapResult(const HostRealPoint& point);
    void clearSnapResult();
    // The control text of every snap call, in order.
    const std::vector<std::string>& snapControls() const;
    const std::vector<HostPluginGroupRecord>& pluginGroups() const;
    // Booleans set through the preference suite; false when none was set.
    bool booleanPreference(const std::string& prefix, const std::string& suffix, bool* value) const;
    void clearPluginSuiteRecords();

    const HostAppObservations& observations() const;
    void clearObservations();

    // ---- alerts: every alert a plug-in shows goes to the Windows stand-in's responder, which answers the next
    // scripted label, else the default button; alert windows are those titled with the host's name, "Adobe
    // Illustrator" (and any title a test adds with win32sim::answerAlertsTitled), and their scripts may also give
    // win32sim::kAlertEnter, kAlertEscape or kAlertCloseBox. A new Host starts with no records, no script and no
    // title but its own.
    void scriptAlertAnswers(const std::vector<std::string>& labels);
    std::vector<HostAlert> alerts() const;
    void clearAlerts();

    // ---- every message to a menu item, notifier, timer, tool or annotator that its plug-in answered with an error,
    // in the order the answers came
    const std::vector<HostFailedMessage>& failedMessages() const;

private:
    bool installSlots(const std::string& suite, int32_t version, const void* table, int count);
    const __HostFont* findFont(HostFontKey key) const;

    std::unique_ptr<__HostState> state_;
};

} // namespace hostsim
