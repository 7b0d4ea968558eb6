// "AI Paint Style Suite" 8 entry 19 (the colour picker) and "AI Modal Parent Suite" 1, with their test API
// (HostColorPicker.h).
#include "HostColorPicker.h"

#include "HostColorPickerState.h"
#include "HostState.h"
#include "windows.h"

namespace hostsim {

namespace {

// Simulates the host's modal colour picker and keeps track of the window it should belong to.
// showColorPicker logs the call, opens a window for as long as the hook runs, and then takes its
// answer from the front of a script that a test filled; no user input is read. setModalParent and
// modalParentDone change the owner used by later pickers and write to the same log, so the log
// gives the order of picks and parent changes. The suite entries and the test functions at the end
// share one picker state in the host.
constexpr const char* kPaintStyle = "AI Paint Style Suite";
constexpr int32_t kPaintStyleVersion = 8;
constexpr const char* kModalParent = "AI Modal Parent Suite";
constexpr int32_t kModalParentVersion = 1;

const wchar_t kPickerClass[] = L"HostsimColorPicker";

// The picker's window for one call: shown over its owner with the activation and the focus; on leaving (also when
// the hook throws) both go back to the windows that had them, and the window is destroyed.
class PickerWindow {
public:
    // The active and focused windows are captured in the initialiser list, before the body shows
    // the picker; read any later, they could name the picker itself.
    explicit PickerWindow(HWND owner) : active_(GetActiveWindow()), focus_(GetFocus()) {
        WNDCLASSEXW existing{};
        if (!GetClassInfoExW(nullptr, kPickerClass, &existing)) {
            WNDCLASSW cls{};
            // The default procedure handles every message: the window gives the hook something to
            // look at and supplies no pick.
            cls.lpfnWndProc = &DefWindowProcW;
            cls.lpszClassName = kPickerClass;
            RegisterClassW(&cls);
        }
        window_ = CreateWindowExW(0, kPickerClass, L"Color Picker", WS_POPUP | WS_CAPTION, 200, 150, 460, 340, owner,
                                  nullptr, nullptr, nullptr);
        if (!window_)
            return;
        ShowWindow(window_, SW_SHOW);
        SetActiveWindow(window_);
        SetFocus(window_);
    }
    PickerWindow(const PickerWindow&) = delete;
    PickerWindow& operator=(const PickerWindow&) = delete;
    ~PickerWindow() {
        if (!window_ || !IsWindow(window_))
            return;
        ShowWindow(window_, SW_HIDE);
        // The saved windows may have been destroyed while the hook ran, so each is tested again
        // and null is passed for a dead one. This comes before DestroyWindow, because destroying
        // an active window makes the system choose the next one.
        SetActiveWindow(active_ && IsWindow(active_) ? active_ : nullptr);
        SetFocus(focus_ && IsWindow(focus_) ? focus_ : nullptr);
        DestroyWindow(window_);
    }
    HWND window() const { return window_; }

private:
    HWND active_;
    HWND focus_;
    HWND window_ = nullptr;
};

// Returns 1 only when the scripted answer holds a colour, which is then written to *color. An
// empty script, an empty answer and a null color all return 0 and write nothing.
HostBool showColorPicker(HostColor* color) {
    return runValueEntry(kPaintStyle, kPaintStyleVersion, 19, {HostArg(color)}, HostBool(0), [&](__HostState& s) {
        __HostColorPickerState& p = s.picker;
        ColorPickerEvent event;
        event.kind = ColorPickerEvent::Kind::Picker;
        event.hadRecord = color != nullptr;
        if (color)
            event.given = *color;
        p.log.push_back(event);
        // An index is kept, not a reference: the hook may cause more events to be logged, and a
        // growing vector moves its elements.
        const size_t index = p.log.size() - 1;
        // A null color leaves before a window opens or the script is touched, so the next answer
        // is still there for the next call.
        if (!color)
            return HostBool(0);

        HWND owner = p.modalParent && IsWindow(p.modalParent) ? p.modalParent : Host::current()->mainWindow();
        std::optional<HostColor> answer;
        {
            PickerWindow picker(owner);
            // A copy: the hook may replace or remove itself.
            if (auto hook = p.hook)
                hook(picker.window());
            // The script is read after the hook has run, so a hook can still supply the answer to
            // the pick in progress.
            if (!p.script.empty()) {
                answer = p.script.front();
                p.script.pop_front();
            }
        }
        if (!answer)
            return HostBool(0);
        *color = *answer;
        // The hook may have cleared the log, so the index can be past the end or name a later
        // event of another kind.
        if (index < p.log.size() && p.log[index].kind == ColorPickerEvent::Kind::Picker)
            p.log[index].chosen = true;
        return HostBool(1);
    });
}

HostErr setModalParent(HostWindowRef* parent) {
    return runEntry(kModalParent, kModalParentVersion, 0, {HostArg(parent)}, [&](__HostState& s) {
        ColorPickerEvent event;
        event.kind = ColorPickerEvent::Kind::ModalParent;
        event.parent = parent ? *parent : nullptr;
        s.picker.log.push_back(event);
        s.picker.modalParent = event.parent;
        return kHostNoErr;
    });
}

HostErr modalParentDone() {
    return runEntry(kModalParent, kModalParentVersion, 1, [&](__HostState& s) {
        ColorPickerEvent event;
        event.kind = ColorPickerEvent::Kind::ModalParentDone;
        s.picker.log.push_back(event);
        s.picker.modalParent = nullptr;
        return kHostNoErr;
    });
}

} // namespace

void installColorPickerSuites(Host& host) {
    HostAIPaintStyleSuite paintStyle{};
    paintStyle.showColorPicker = &showColorPicker;
    host.installSuite(kPaintStyle, kPaintStyleVersion, paintStyle);
    HostAIModalParentSuite modalParent{};
    modalParent.setModalParent = &setModalParent;
    modalParent.modalParentDone = &modalParentDone;
    host.installSuite(kModalParent, kModalParentVersion, modalParent);
}

// ---- test API

void scriptColorPicks(Host& host, std::vector<std::optional<HostColor>> answers) {
    // Replaces whatever is left of an earlier script. An empty optional in the list makes its pick
    // return 0.
    host.state().picker.script.assign(answers.begin(), answers.end());
}

size_t colorPicksLeft(const Host& host) {
    return host.state().picker.script.size();
}

void setColorPickerHook(Host& host, std::function<void(HostWindowRef picker)> hook) {
    host.state().picker.hook = std::move(hook);
}

const std::vector<ColorPickerEvent>& colorPickerLog(const Host& host) {
    return host.state().picker.log;
}

void clearColorPickerLog(Host& host) {
    host.state().picker.log.clear();
}

HostWindowRef currentModalParent(const Host& host) {
    return host.state().picker.modalParent;
}

} // namespace hostsim
