// "AI Panel Suite" 1 and "AI Panel Flyout Menu Suite" 1: the host's dockable panels, their windows and their flyout
// menus, and what the user does with them (HostPanels.h).
#include "HostEvents.h"
#include "HostState.h"

#include "win32sim.h"
#include "windows.h"

#include <algorithm>
#include <cmath>

namespace hostsim {

namespace {

constexpr const char* kPanel = "AI Panel Suite";
constexpr const char* kFlyout = "AI Panel Flyout Menu Suite";
constexpr int32_t kSuiteVersion = 1;

constexpr const wchar_t* kFrameClass = L"HostPanelFrame";
constexpr const wchar_t* kContentClass = L"HostPanelContent";
constexpr UINT_PTR kApplySizeTimer = 1;
// The shortest timer there is: due on the next tick of the main-loop clock.
constexpr UINT kNextTickMs = 10;

// Answers null for a dead handle. The pointer leads into the map's own record: it survives the
// adding and removing of other panels, but not the erasing of this one, so it must not be used
// after plug-in code has run.
HostPanelRecord* findPanel(__HostState& s, HostPanelRef panel) {
    auto it = s.panels.panels.find(handleId(panel));
    return it == s.panels.panels.end() ? nullptr : &it->second;
}

std::vector<HostFlyoutItem>* findMenu(__HostState& s, HostPanelFlyoutMenuRef menu) {
    auto it = s.panels.menus.find(handleId(menu));
    return it == s.panels.menus.end() ? nullptr : &it->second;
}

// Returns the first match, which is the sole one because appendEntry refuses an id the menu
// already holds. Separators have ids too and are found the same way.
std::vector<HostFlyoutItem>::iterator findItem(std::vector<HostFlyoutItem>& items, HostFlyoutItemID id) {
    return std::find_if(items.begin(), items.end(), [id](const HostFlyoutItem& item) { return item.id == id; });
}

// Rejects NaN and infinity as well as negative sides, since sizes are later rounded to whole
// pixels and such values have no whole number. A zero side passes: 0 by 0 is valid, -1 by 20 is
// not.
bool validSize(HostRealSize size) {
    return std::isfinite(size.width) && std::isfinite(size.height) && size.width >= 0 && size.height >= 0;
}

// Copies unit by unit, which keeps UTF-16 intact where wchar_t has 16 bits, as on Windows: a
// surrogate pair stays two units.
std::wstring wideText(const std::u16string& text) {
    return std::wstring(text.begin(), text.end());
}

// A notification is the plug-in's own code: while it runs, suite calls count against the plug-in and it cannot be
// unloaded. Nothing runs for a plug-in that is gone.
template <class Call> void runAsPlugin(Host& host, HostPluginRef plugin, Call&& call) {
    __HostState& s = host.state();
    if (!s.plugin(plugin))
        return;
    // The count and the stack entry go up together and must come down together. Undo sees to that
    // on the way out, also when the call throws.
    ++s.plugin(plugin)->sending;
    s.sendStack.push_back(handleId(plugin));
    struct Undo {
        __HostState& s;
        HostPluginRef plugin;
        ~Undo() {
            s.sendStack.pop_back();
            // Looked up again instead of keeping a pointer from before the call, because the
            // plug-in's code has run in between.
            if (__PluginRecord* p = s.plugin(plugin))
                --p->sending;
        }
    } undo{s, plugin};
    call();
}

void notifySizeChanged(Host& host, HostPanelRef panel) {
    const HostPanelRecord* p = findPanel(host.state(), panel);
    if (!p || !p->sizeChanged)
        return;
    // The function and the plug-in are read from the record before the call. The handler may
    // destroy this very panel, after which p leads nowhere, so nothing reads it afterwards.
    HostPanelNotifyProc notify = p->sizeChanged;
    runAsPlugin(host, p->plugin, [&] { notify(panel); });
}

// Works as notifySizeChanged does, with the new state passed along as 1 or 0. Without a registered
// function the change goes unannounced.
void notifyVisibility(Host& host, HostPanelRef panel, bool shown) {
    const HostPanelRecord* p = findPanel(host.state(), panel);
    if (!p || !p->visibility)
        return;
    HostPanelVisibilityProc notify = p->visibility;
    runAsPlugin(host, p->plugin, [&] { notify(panel, shown ? 1 : 0); });
}

// Between the minimum and the maximum; the minimum wins where the two cross.
HostRealSize clamped(const HostPanelRecord& p, HostRealSize size) {
    // The order of the two calls decides the crossing case. With a minimum of 200 and a maximum of
    // 100, a value of 150 is first cut to 100 and then raised to 200. With limits of 100 and 300
    // it stays 150.
    auto side = [](float value, float low, float high) { return std::max(low, std::min(high, value)); };
    return {side(size.width, p.minimum.width, p.maximum.width), side(size.height, p.minimum.height, p.maximum.height)};
}

// Windows take whole pixels, so each side is rounded, halves away from zero: 240.5 becomes 241.
// The record keeps the unrounded size. The frame stays where it is, while the content is put at
// the frame's origin and fills it.
void placeWindows(const HostPanelRecord& p) {
    const int width = int(std::lround(p.size.width));
    const int height = int(std::lround(p.size.height));
    SetWindowPos(p.frame, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(p.content, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The host's resize: windows first, then the notification, and only when the size changes.
void applySize(Host& host, HostPanelRef panel, HostRealSize size) {
    HostPanelRecord* p = findPanel(host.state(), panel);
    if (!p)
        return;
    HostRealSize target = clamped(*p, size);
    // The comparison is with the clamped size, not the one asked for. A panel already at its
    // maximum of 300 by 300 that is asked for 500 by 500 ends here, with no window call and no
    // notification.
    if (target.width == p->size.width && target.height == p->size.height)
        return;
    // Stored before the notification, so a handler that calls getSize reads the new size, and one
    // that sets the same size again stops at the comparison above instead of recursing.
    p->size = target;
    placeWindows(*p);
    notifySizeChanged(host, panel);
}

void applyShown(Host& host, HostPanelRef panel, bool shown) {
    HostPanelRecord* p = findPanel(host.state(), panel);
    if (!p)
        return;
    // A panel shown comes to the front, also one already shown, as a host's panel does when its menu item asks
    // for it: what the user is shown is what the user can reach.
    if (shown)
        SetWindowPos(p->frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Only a real change goes further: showing a panel that is already shown raises it but sends
    // no second notification.
    if (p->shown == shown)
        return;
    // Recorded before the plug-in hears of it, so isShown answers the new state from inside the
    // handler. The window is shown without being activated, which leaves the user's active window
    // as it was.
    p->shown = shown;
    ShowWindow(p->frame, shown ? SW_SHOWNOACTIVATE : SW_HIDE);
    notifyVisibility(host, panel, shown);
}

// The second half of a NextTick setSize. The timer message names just the window, so the panel is
// found by its frame. A frame with no waiting size is left alone.
void applyPendingSize(Host& host, HWND frame) {
    __HostState& s = host.state();
    for (auto& [id, p] : s.panels.panels) {
        if (p.frame != frame)
            continue;
        auto pending = s.panels.pendingSizes.find(id);
        if (pending == s.panels.pendingSizes.end())
            return;
        // The request is copied and cleared before it is applied. The size notification may call
        // setSize again, and that new request must not be erased along with the old one.
        HostRealSize size = pending->second;
        s.panels.pendingSizes.erase(pending);
        p.sizePending = false;
        applySize(host, p.panel, size);
        // Leaving at once is needed, not just quicker: the notification may have destroyed the
        // panel, and the loop's position in the map with it.
        return;
    }
}

LRESULT CALLBACK frameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == kApplySizeTimer) {
        // A Windows timer repeats until it is killed. It is stopped before the size is applied,
        // because a handler that asks for another size starts the same timer again, and stopping
        // it afterwards would lose that request.
        KillTimer(hwnd, kApplySizeTimer);
        if (Host* host = Host::current())
            applyPendingSize(*host, hwnd);
        return 0;
    }
    // As a dialog does: the field the user was typing in gets the focus back when an alert over the panel ends.
    if ((message == WM_ACTIVATE || message == WM_ENABLE) && win32sim::keepFocusAcrossActivation(hwnd, message, wParam))
        return 0;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// A class name can be registered once, while create asks for both classes with each panel, so a
// name that is already known is left as it is.
void registerClass(const wchar_t* name, WNDPROC proc) {
    WNDCLASSEXW existing{};
    if (GetClassInfoExW(nullptr, name, &existing))
        return;
    WNDCLASSW cls{};
    cls.lpfnWndProc = proc;
    cls.lpszClassName = name;
    RegisterClassW(&cls);
}

// ---- panel suite

HostErr create(HostPluginRef plugin, HostUnicodeStringRef identifier, HostUnicodeStringRef title, int32_t layouts,
               HostRealSize minimumSize, HostBool resizable, HostPanelFlyoutMenuRef menu, void* userData,
               HostPanelRef* panel) {
    return runEntry(kPanel, kSuiteVersion, 0,
                    {plugin, identifier, title, layouts, minimumSize.width, minimumSize.height, resizable, menu},
                    [&](__HostState& s) -> HostErr {
                        // The out pointer and the size are judged before the handles. All checks
                        // come before the first window is made, so a refused call has nothing to
                        // undo. The menu may be null, which gives a panel without a flyout.
                        if (!panel || !validSize(minimumSize))
                            return kHostBadParameterErr;
                        Host& host = *Host::current();
                        if (!s.plugin(plugin) || !host.isLiveString(identifier) || !host.isLiveString(title) ||
                            (menu && !findMenu(s, menu)))
                            return kHostDeadHandleErr;
                        HWND owner = host.mainWindow();
                        registerClass(kFrameClass, &frameProc);
                        registerClass(kContentClass, &DefWindowProcW);
                        const int width = int(std::lround(minimumSize.width));
                        const int height = int(std::lround(minimumSize.height));
                        // Made without WS_VISIBLE, so a new panel stays hidden until it is shown.
                        // The main window owns the frame, which keeps it above that window and
                        // makes Windows destroy it together with its owner.
                        HWND frame = CreateWindowExW(
                            WS_EX_TOOLWINDOW, kFrameClass, wideText(host.stringText(title)).c_str(),
                            WS_POPUP | WS_CLIPCHILDREN, 0, 0, width, height, owner, nullptr, nullptr, nullptr);
                        if (!frame)
                            return kHostOutOfMemoryErr;
                        // Visible from the start, but as a child it appears only when its frame
                        // does. This is the window getPlatformWindow hands to the plug-in.
                        HWND content = CreateWindowExW(0, kContentClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                                       0, 0, width, height, frame, nullptr, nullptr, nullptr);
                        if (!content) {
                            // No record exists yet, so the frame has to be destroyed here or
                            // nothing would hold its handle any more.
                            DestroyWindow(frame);
                            return kHostOutOfMemoryErr;
                        }
                        // The record is made once both windows exist, so a failed create leaves
                        // neither a record nor a number the caller could use.
                        uint64_t id = newHandleId();
                        HostPanelRecord& p = s.panels.panels[id];
                        p.panel = handleRef<HostPanelRef>(id);
                        p.plugin = plugin;
                        p.identifier = hostUtf8(host.stringText(identifier));
                        p.title = hostUtf8(host.stringText(title));
                        p.layouts = layouts;
                        p.userData = userData;
                        p.resizable = resizable != 0;
                        // A panel starts at its minimum size. One created at 240 by 120 already
                        // has that size, so a first setSize to 240 by 120 changes nothing and
                        // notifies nobody.
                        p.size = minimumSize;
                        p.minimum = minimumSize;
                        p.flyoutMenu = menu;
                        p.frame = frame;
                        p.content = content;
                        *panel = p.panel;
                        return kHostNoErr;
                    });
}

// The body of an entry given a panel: a dead one answers kHostDeadHandleErr before the body runs.
template <class Body> HostErr onPanel(int entry, HostPanelRef panel, std::initializer_list<HostArg> args, Body&& body) {
    return runEntry(kPanel, kSuiteVersion, entry, args, [&](__HostState& s) -> HostErr {
        HostPanelRecord* p = findPanel(s, panel);
        return p ? body(s, *p) : kHostDeadHandleErr;
    });
}

// Also drops a size still waiting for its tick. The panel's flyout menu is not destroyed with it:
// menus live until destroyMenu, and another panel may use the same one.
HostErr destroy(HostPanelRef panel) {
    return onPanel(1, panel, {panel}, [&](__HostState& s, HostPanelRecord& p) -> HostErr {
        // Copied out because p refers into the map and ends with the erase below. Destroying the
        // frame takes the content window with it.
        HWND frame = p.frame;
        uint64_t id = handleId(panel);
        s.panels.pendingSizes.erase(id);
        s.panels.panels.erase(id);
        // Gone from the records first, so nothing the windows do while they go can reach the panel.
        if (IsWindow(frame))
            DestroyWindow(frame);
        return kHostNoErr;
    });
}

// The plug-in gets the content window, not the frame, so its own controls sit inside the area that
// placeWindows keeps fitted to the panel.
HostErr getPlatformWindow(HostPanelRef panel, HostWindowRef* window) {
    return onPanel(2, panel, {panel}, [&](__HostState&, HostPanelRecord& p) -> HostErr {
        if (!window)
            return kHostBadParameterErr;
        *window = p.content;
        return kHostNoErr;
    });
}

// Passes the handle on instead of the record: the visibility notification runs before this returns
// and may destroy the panel.
HostErr show(HostPanelRef panel, HostBool shown) {
    return onPanel(3, panel, {panel, shown}, [&](__HostState&, HostPanelRecord&) -> HostErr {
        applyShown(*Host::current(), panel, shown != 0);
        return kHostNoErr;
    });
}

HostErr isShown(HostPanelRef panel, HostBool* shown) {
    return onPanel(4, panel, {panel}, [&](__HostState&, HostPanelRecord& p) -> HostErr {
        if (!shown)
            return kHostBadParameterErr;
        *shown = p.shown ? 1 : 0;
        return kHostNoErr;
    });
}

HostErr getUserData(HostPanelRef panel, void** userData) {
    return onPanel(5, panel, {panel}, [&](__HostState&, HostPanelRecord& p) -> HostErr {
        if (!userData)
            return kHostBadParameterErr;
        *userData = p.userData;
        return kHostNoErr;
    });
}

HostErr setIcons(HostPanelRef panel, int32_t lightIcon, int32_t darkIcon) {
    return onPanel(10, panel, {panel, lightIcon, darkIcon}, [&](__HostState&, HostPanelRecord& p) -> HostErr {
        p.lightIcon = lightIcon;
        p.darkIcon = darkIcon;
        return kHostNoErr;
    });
}

// One body for the three size getters. The member pointer picks the field and the entry number
// tells the getters apart.
HostErr readSize(int entry, HostPanelRef panel, HostRealSize* out, HostRealSize HostPanelRecord::*field) {
    return onPanel(entry, panel, {panel}, [&](__HostState&, HostPanelRecord& p) -> HostErr {
        if (!out)
            return kHostBadParameterErr;
        *out = p.*field;
        return kHostNoErr;
    });
}

// Stores the limit without touching the current size, which is clamped at the next resize. A panel
// 300 wide whose maximum is set to 200 stays 300 until then. The two limits are not compared with
// each other, since clamped settles a crossing.
HostErr writeLimit(int entry, HostPanelRef panel, HostRealSize size, HostRealSize HostPanelRecord::*field) {
    return onPanel(entry, panel, {panel, size.width, size.height}, [&](__HostState&, HostPanelRecord& p) -> HostErr {
        if (!validSize(size))
            return kHostBadParameterErr;
        p.*field = size;
        return kHostNoErr;
    });
}

HostErr getSize(HostPanelRef panel, HostRealSize* size) {
    return readSize(11, panel, size, &HostPanelRecord::size);
}

HostErr setMinimumSize(HostPanelRef panel, HostRealSize size) {
    return writeLimit(12, panel, size, &HostPanelRecord::minimum);
}

HostErr getMinimumSize(HostPanelRef panel, HostRealSize* size) {
    return readSize(13, panel, size, &HostPanelRecord::minimum);
}

HostErr setMaximumSize(HostPanelRef panel, HostRealSize size) {
    return writeLimit(14, panel, size, &HostPanelRecord::maximum);
}

HostErr getMaximumSize(HostPanelRef panel, HostRealSize* size) {
    return readSize(15, panel, size, &HostPanelRecord::maximum);
}

HostErr setSize(HostPanelRef panel, HostRealSize size) {
    return onPanel(18, panel, {panel, size.width, size.height}, [&](__HostState& s, HostPanelRecord& p) -> HostErr {
        if (!validSize(size))
            return kHostBadParameterErr;
        // The mode decides when the size takes effect. Immediate resizes the windows and runs the
        // notification before this call returns; NextTick leaves getSize on the old value until
        // the timer fires.
        switch (p.sizeMode) {
        case PanelSizeMode::Immediate:
            applySize(*Host::current(), panel, size);
            break;
        case PanelSizeMode::NextTick:
            // The timer comes first, so a failure leaves no waiting size behind. Setting the same
            // timer id on the same window replaces the earlier timer, so two calls before the tick
            // give one resize.
            if (!SetTimer(p.frame, kApplySizeTimer, kNextTickMs, nullptr))
                return kHostOutOfMemoryErr;
            // Overwrites an earlier request: after 200 by 100 and then 300 by 100 in the same
            // wait, just the second is applied. It is clamped when applied, against the limits of
            // that moment.
            s.panels.pendingSizes[handleId(panel)] = size;
            p.sizePending = true;
            break;
        // The caller still gets kHostNoErr, so only the unchanged size shows that the request was
        // not followed.
        case PanelSizeMode::Refused:
            break;
        }
        return kHostNoErr;
    });
}

// A null menu takes the flyout off the panel. The earlier menu lives on, and several panels may
// share one.
HostErr setFlyoutMenu(HostPanelRef panel, HostPanelFlyoutMenuRef menu) {
    return onPanel(27, panel, {panel, menu}, [&](__HostState& s, HostPanelRecord& p) -> HostErr {
        if (menu && !findMenu(s, menu))
            return kHostDeadHandleErr;
        p.flyoutMenu = menu;
        return kHostNoErr;
    });
}

// The position is taken as given, for hidden panels too, and no notification follows. The size and
// the stacking order stay as they are.
HostErr move(HostPanelRef panel, HostIntPoint position) {
    return onPanel(31, panel, {panel, position.h, position.v}, [&](__HostState&, HostPanelRecord& p) -> HostErr {
        p.position = position;
        SetWindowPos(p.frame, nullptr, position.h, position.v, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return kHostNoErr;
    });
}

// Each kind holds one function per panel, so a second call replaces the first and a null one
// switches the notification off, as the callers test for null. The cast only fits the function
// into the argument list.
template <class Proc> HostErr setNotification(int entry, HostPanelRef panel, Proc proc, Proc HostPanelRecord::*field) {
    return onPanel(entry, panel, {panel, reinterpret_cast<void*>(proc)},
                   [&](__HostState&, HostPanelRecord& p) -> HostErr {
                       p.*field = proc;
                       return kHostNoErr;
                   });
}

HostErr setFlyoutPreOpenNotification(HostPanelRef panel, HostPanelNotifyProc notify) {
    return setNotification(32, panel, notify, &HostPanelRecord::flyoutPreOpen);
}

HostErr setFlyoutItemNotification(HostPanelRef panel, HostPanelFlyoutItemProc notify) {
    return setNotification(33, panel, notify, &HostPanelRecord::flyoutItem);
}

HostErr setVisibilityNotification(HostPanelRef panel, HostPanelVisibilityProc notify) {
    return setNotification(34, panel, notify, &HostPanelRecord::visibility);
}

HostErr setSizeChangedNotification(HostPanelRef panel, HostPanelNotifyProc notify) {
    return setNotification(35, panel, notify, &HostPanelRecord::sizeChanged);
}

// ---- flyout menu suite

HostErr createMenu(HostPanelFlyoutMenuRef* menu) {
    return runEntry(kFlyout, kSuiteVersion, 0, [&](__HostState& s) -> HostErr {
        if (!menu)
            return kHostBadParameterErr;
        uint64_t id = newHandleId();
        // Naming the key is enough to create an empty item list, and from here on the menu counts
        // as live.
        s.panels.menus[id];
        *menu = handleRef<HostPanelFlyoutMenuRef>(id);
        return kHostNoErr;
    });
}

// The body of an entry given a menu: a dead one answers kHostDeadHandleErr before the body runs.
template <class Body>
HostErr onMenu(int entry, HostPanelFlyoutMenuRef menu, std::initializer_list<HostArg> args, Body&& body) {
    return runEntry(kFlyout, kSuiteVersion, entry, args, [&](__HostState& s) -> HostErr {
        std::vector<HostFlyoutItem>* items = findMenu(s, menu);
        return items ? body(s, *items) : kHostDeadHandleErr;
    });
}

// The body of an entry given an item: an item the menu does not hold is a bad parameter.
template <class Body>
HostErr onItem(int entry, HostPanelFlyoutMenuRef menu, HostFlyoutItemID item, std::initializer_list<HostArg> args,
               Body&& body) {
    // The dead menu is answered by onMenu before the item is looked for. The iterator handed to
    // the body holds only until the list changes, so a body that erases must not use it again.
    return onMenu(entry, menu, args, [&](__HostState&, std::vector<HostFlyoutItem>& items) -> HostErr {
        auto it = findItem(items, item);
        return it == items.end() ? kHostBadParameterErr : body(items, it);
    });
}

HostErr destroyMenu(HostPanelFlyoutMenuRef menu) {
    return onMenu(1, menu, {menu}, [&](__HostState& s, std::vector<HostFlyoutItem>&) -> HostErr {
        // Panels let go of the menu before it is erased, so none keeps a handle to a dead menu.
        // For those panels userOpenFlyout then answers false.
        for (auto& [id, p] : s.panels.panels)
            if (p.flyoutMenu == menu)
                p.flyoutMenu = nullptr;
        s.panels.menus.erase(handleId(menu));
        return kHostNoErr;
    });
}

HostErr appendEntry(int entry, HostPanelFlyoutMenuRef menu, HostFlyoutItemID item, HostUnicodeStringRef text,
                    bool separator) {
    return onMenu(entry, menu, {menu, item, text}, [&](__HostState&, std::vector<HostFlyoutItem>& items) -> HostErr {
        Host& host = *Host::current();
        // A separator comes with a null text, so the string is tested and read for items only.
        if (!separator && !host.isLiveString(text))
            return kHostDeadHandleErr;
        // Ids must be unique within a menu, separators included: findItem stops at the first
        // match, so a second entry with the same id could never be reached.
        if (findItem(items, item) != items.end())
            return kHostBadParameterErr;
        HostFlyoutItem added;
        added.id = item;
        added.separator = separator;
        if (!separator)
            added.text = hostUtf8(host.stringText(text));
        items.push_back(added);
        return kHostNoErr;
    });
}

HostErr appendItem(HostPanelFlyoutMenuRef menu, HostFlyoutItemID item, HostUnicodeStringRef text) {
    return appendEntry(3, menu, item, text, false);
}

HostErr appendSeparator(HostPanelFlyoutMenuRef menu, HostFlyoutItemID item) {
    return appendEntry(4, menu, item, nullptr, true);
}

HostErr removeItem(HostPanelFlyoutMenuRef menu, HostFlyoutItemID item) {
    return onItem(7, menu, item, {menu, item}, [&](std::vector<HostFlyoutItem>& items, auto it) -> HostErr {
        // Entries behind the removed one move up a place. In a menu of item, item, separator,
        // removing the first moves the separator from position 2 to 1, which is what isSeparatorAt
        // then answers to; ids are unaffected.
        items.erase(it);
        return kHostNoErr;
    });
}

HostErr setItemEnabled(HostPanelFlyoutMenuRef menu, HostFlyoutItemID item, HostBool enabled) {
    return onItem(8, menu, item, {menu, item, enabled}, [&](std::vector<HostFlyoutItem>&, auto it) -> HostErr {
        it->enabled = enabled != 0;
        return kHostNoErr;
    });
}

HostErr setItemMark(HostPanelFlyoutMenuRef menu, HostFlyoutItemID item, HostFlyoutMark mark) {
    return onItem(10, menu, item, {menu, item, mark}, [&](std::vector<HostFlyoutItem>&, auto it) -> HostErr {
        // Two marks are accepted; another value is refused and leaves the item's mark as it was.
        if (mark != kHostFlyoutNoMark && mark != kHostFlyoutCheckMark)
            return kHostBadParameterErr;
        it->mark = mark;
        return kHostNoErr;
    });
}

HostErr getItemMark(HostPanelFlyoutMenuRef menu, HostFlyoutItemID item, HostFlyoutMark* mark) {
    return onItem(11, menu, item, {menu, item}, [&](std::vector<HostFlyoutItem>&, auto it) -> HostErr {
        if (!mark)
            return kHostBadParameterErr;
        *mark = it->mark;
        return kHostNoErr;
    });
}

HostErr isSeparatorAt(HostPanelFlyoutMenuRef menu, int32_t position, HostBool* separator) {
    return onMenu(14, menu, {menu, position}, [&](__HostState&, std::vector<HostFlyoutItem>& items) -> HostErr {
        if (!separator)
            return kHostBadParameterErr;
        // Positions count from 0: a menu of three entries takes 0 to 2, while -1 and 3 are out of
        // range. An empty menu has no valid position.
        if (position < 0 || size_t(position) >= items.size())
            return kHostOutOfRangeErr;
        *separator = items[size_t(position)].separator ? 1 : 0;
        return kHostNoErr;
    });
}

} // namespace

__HostPanelState::~__HostPanelState() {
    // The test is needed because a frame goes with the main window that owns it and may be gone
    // already. The plug-ins get no visibility notification from this.
    for (auto& [id, p] : panels)
        if (IsWindow(p.frame))
            DestroyWindow(p.frame);
}

void installPanelSuites(Host& host) {
    // The braces set each entry to null, so an entry added to the struct stays null until it is
    // assigned here as well.
    HostAIPanelSuite panel{};
    panel.create = &create;
    panel.destroy = &destroy;
    panel.getPlatformWindow = &getPlatformWindow;
    panel.show = &show;
    panel.isShown = &isShown;
    panel.getUserData = &getUserData;
    panel.setIcons = &setIcons;
    panel.getSize = &getSize;
    panel.setMinimumSize = &setMinimumSize;
    panel.getMinimumSize = &getMinimumSize;
    panel.setMaximumSize = &setMaximumSize;
    panel.getMaximumSize = &getMaximumSize;
    panel.setSize = &setSize;
    panel.setFlyoutMenu = &setFlyoutMenu;
    panel.move = &move;
    panel.setFlyoutPreOpenNotification = &setFlyoutPreOpenNotification;
    panel.setFlyoutItemNotification = &setFlyoutItemNotification;
    panel.setVisibilityNotification = &setVisibilityNotification;
    panel.setSizeChangedNotification = &setSizeChangedNotification;
    host.installSuite(kPanel, kSuiteVersion, panel);

    HostAIPanelFlyoutMenuSuite flyout{};
    flyout.create = &createMenu;
    flyout.destroy = &destroyMenu;
    flyout.appendItem = &appendItem;
    flyout.appendSeparator = &appendSeparator;
    flyout.removeItem = &removeItem;
    flyout.setItemEnabled = &setItemEnabled;
    flyout.setItemMark = &setItemMark;
    flyout.getItemMark = &getItemMark;
    flyout.isSeparatorAt = &isSeparatorAt;
    host.installSuite(kFlyout, kSuiteVersion, flyout);
}

// ---- what tests see and the user does

std::vector<HostPanelRef> panels(const Host& host) {
    std::vector<HostPanelRef> out;
    for (const auto& [id, p] : host.state().panels.panels)
        out.push_back(p.panel);
    return out;
}

// Hands out a copy, so a test can keep it across later calls but must ask again to see changes. A
// destroyed panel gives no value.
std::optional<HostPanelRecord> panelRecord(const Host& host, HostPanelRef panel) {
    const auto& all = host.state().panels.panels;
    auto it = all.find(handleId(panel));
    if (it == all.end())
        return std::nullopt;
    return it->second;
}

// Governs later setSize calls only. A request already waiting for its tick is still applied after
// a change to Refused, and userResizePanel does not look at the mode.
bool setPanelSizeMode(Host& host, HostPanelRef panel, PanelSizeMode mode) {
    HostPanelRecord* p = findPanel(host.state(), panel);
    if (!p)
        return false;
    p->sizeMode = mode;
    return true;
}

// The theme is switched before the broadcast, so a handler that asks the host finds the new one.
// The broadcast goes out even if the theme was already the one asked for, and the result is the
// number of notifiers told.
int userChangeTheme(Host& host, bool dark) {
    if (dark)
        host.applyDarkTheme();
    else
        host.applyLightTheme();
    // The windows are copied out first, so the redraw loop does not depend on the panel map
    // staying the same, and a frame that has gone in the meantime is skipped.
    std::vector<HWND> frames;
    for (const auto& [id, p] : host.state().panels.panels)
        frames.push_back(p.frame);
    for (HWND frame : frames)
        if (IsWindow(frame))
            RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return broadcast(host, "AI UI Brightness Changed Notifier");
}

// True means the panel exists, not that something changed: one already shown is brought to the
// front and also answers true.
bool userShowPanel(Host& host, HostPanelRef panel) {
    if (!findPanel(host.state(), panel))
        return false;
    applyShown(host, panel, true);
    return true;
}

bool userHidePanel(Host& host, HostPanelRef panel) {
    if (!findPanel(host.state(), panel))
        return false;
    applyShown(host, panel, false);
    return true;
}

bool userClosePanel(Host& host, HostPanelRef panel) {
    const HostPanelRecord* p = findPanel(host.state(), panel);
    // Unlike userHidePanel, this fails for a hidden panel, since the user has nothing to close.
    // Closing hides the panel and keeps its record, so it can be shown again.
    if (!p || !p->shown)
        return false;
    applyShown(host, panel, false);
    return true;
}

bool userResizePanel(Host& host, HostPanelRef panel, HostRealSize size) {
    HostPanelRecord* p = findPanel(host.state(), panel);
    // The resizable flag binds the user alone; the plug-in's setSize does not test it. A size
    // outside the limits is not refused but clamped, and the answer is true even if the panel ends
    // up unchanged.
    if (!p || !p->resizable || !validSize(size))
        return false;
    applySize(host, panel, size);
    return true;
}

bool userOpenFlyout(Host& host, HostPanelRef panel) {
    HostPanelRecord* p = findPanel(host.state(), panel);
    if (!p || !p->flyoutMenu)
        return false;
    // Runs before the user would see the items, so the plug-in can still enable, mark or add
    // entries. Read flyoutItems after this call to get what the menu then holds. Without a
    // function the menu opens all the same.
    if (HostPanelNotifyProc notify = p->flyoutPreOpen)
        runAsPlugin(host, p->plugin, [&] { notify(panel); });
    return true;
}

bool userChooseFlyoutItem(Host& host, HostPanelRef panel, HostFlyoutItemID item) {
    __HostState& s = host.state();
    HostPanelRecord* p = findPanel(s, panel);
    if (!p || !p->flyoutMenu)
        return false;
    std::vector<HostFlyoutItem>* items = findMenu(s, p->flyoutMenu);
    if (!items)
        return false;
    auto it = findItem(*items, item);
    // Separators and disabled items cannot be chosen, and the plug-in hears nothing of the
    // attempt.
    if (it == items->end() || it->separator || !it->enabled)
        return false;
    // The handler may remove the item, or destroy the menu or the panel, so p, items and it are
    // not used once it has run.
    if (HostPanelFlyoutItemProc notify = p->flyoutItem)
        runAsPlugin(host, p->plugin, [&] { notify(panel, item); });
    return true;
}

// An empty list and no value differ: the first is a live menu without items, the second a menu
// that was destroyed or never existed.
std::optional<std::vector<HostFlyoutItem>> flyoutItems(const Host& host, HostPanelFlyoutMenuRef menu) {
    const auto& menus = host.state().panels.menus;
    auto it = menus.find(handleId(menu));
    if (it == menus.end())
        return std::nullopt;
    return it->second;
}

// Counts menus not yet destroyed, attached to a panel or not, so a test can tell whether a plug-in
// gave back the ones it made.
size_t liveFlyoutMenus(const Host& host) {
    return host.state().panels.menus.size();
}

} // namespace hostsim
