// A small plug-in for the host's own tests: it keeps its state in the globals the host hands back with every
// message, records what it receives, and acquires and releases suites, or throws, when asked.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <stdexcept>
#include <string>

#include "HostMenuSuite.h"
#include "HostNotifierSuite.h"
#include "HostSuites.h"
#include "HostTimerSuite.h"
#include "HostToolSuite.h"
#include "TestPluginProtocol.h"
#include "afxwin.h"
#include "commctrl.h"
#include "windows.h"

namespace {

struct State {
    std::string log;
    int depth = 0;
    int maxDepth = 0;
    bool headersGood = true;
    const HostSPPluginsSuite* plugins = nullptr;
    const HostSPBlocksSuite* blocks = nullptr;
    HostAccessRef access = nullptr;
    char name[64] = {};
    HWND shown = nullptr;
    HWND messageOnly = nullptr;
    CDialog* dialog = nullptr;
    const HostAIPanelSuite* panels = nullptr;
    HostPanelRef panel = nullptr;
    // The host objects HOST_TEST_PLUGIN_MAKE asked for.
    HostMenuItemHandle item = nullptr;
    HostTimerHandle timer = nullptr;
    HostAnnotatorHandle annotator = nullptr;
    HostNotifierHandle notifier = nullptr;
    int timerFirings = 0;
};

constexpr const char* kPlugins = "SP Plug-ins Suite";
constexpr const char* kBlocks = "SP Blocks Suite";

void debug(const std::string& text) {
    OutputDebugStringA(text.c_str());
}

void alert(const char* message) {
    std::wstring text(message, message + std::strlen(message));
    const TASKDIALOG_BUTTON buttons[] = {{6, L"Yes"}, {7, L"No"}};
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof(config);
    config.pszWindowTitle = L"Test";
    config.pszContent = text.c_str();
    config.cButtons = 2;
    config.pButtons = buttons;
    config.nDefaultButton = 7;
    int chosen = 0;
    if (TaskDialogIndirect(&config, &chosen, nullptr, nullptr) == S_OK)
        debug("TestPlugin alert answered " + std::to_string(chosen));
}

void askQuestion();

constexpr int kAskId = 11;
constexpr int kChoiceId = 13;
const HostAIURLSuite* gUrls = nullptr; // held from start-up to shutdown for the panel's controls

// A red window, for hostsim's pictures; it hears its controls' notices.
LRESULT CALLBACK redWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && LOWORD(wParam) == kAskId && HIWORD(wParam) == BN_CLICKED) {
        askQuestion();
        return 0;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == kChoiceId && HIWORD(wParam) == CBN_SELCHANGE) {
        debug("TestPlugin chose row " + std::to_string(SendMessageW(HWND(lParam), CB_GETCURSEL, 0, 0)));
        return 0;
    }
    if (message == WM_PAINT) {
        PAINTSTRUCT ps{};
        HDC dc = BeginPaint(hwnd, &ps);
        RECT all{};
        GetClientRect(hwnd, &all);
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(dc, &all, red);
        DeleteObject(red);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Asked for by hostsim's booking and input tests: windows of the plug-in's own outside any panel, a captioned
// modeless dialog "NAME Dialog" and an uncaptioned pop-up window "NAME Box" of one size and one layout (its controls
// below). Their code runs from the event loop: "Take" takes the timer suite and a choice in a list the notifier suite,
// each held until shutdown, so that a call booked to another plug-in leaves one plug-in a suite unreleased and the
// other releasing one it never acquired.
constexpr int kTakeId = 15;
constexpr int kPickId = 16;
constexpr int kLowId = 17;
const HostBasicSuite* gBasic = nullptr;
const HostAITimerSuite* gTakenByClick = nullptr;
const HostAINotifierSuite* gTakenByChoice = nullptr;
std::string gName;

LRESULT CALLBACK boxWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && LOWORD(wParam) == kTakeId && HIWORD(wParam) == BN_CLICKED && !gTakenByClick) {
        if (gBasic->acquireSuite("AI Timer Suite", 4, reinterpret_cast<const void**>(&gTakenByClick)) == kHostNoErr)
            debug("TestPlugin " + gName + " took a suite on a click");
        return 0;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == kLowId && HIWORD(wParam) == BN_CLICKED) {
        wchar_t title[64] = {};
        GetWindowTextW(hwnd, title, 64);
        debug("TestPlugin pressed Low in " + std::string(title, title + std::wcslen(title)));
        return 0;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == kPickId && HIWORD(wParam) == CBN_SELCHANGE) {
        wchar_t title[64] = {};
        GetWindowTextW(hwnd, title, 64);
        debug("TestPlugin chose row " + std::to_string(SendMessageW(HWND(lParam), CB_GETCURSEL, 0, 0)) + " in " +
              std::string(title, title + std::wcslen(title)));
    }
    if (message == WM_COMMAND && LOWORD(wParam) == kPickId && HIWORD(wParam) == CBN_SELCHANGE && !gTakenByChoice) {
        if (gBasic->acquireSuite("AI Notifier Suite", 3, reinterpret_cast<const void**>(&gTakenByChoice)) == kHostNoErr)
            debug("TestPlugin " + gName + " took a suite on a choice");
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

std::wstring gBoxClass;

// The layout the input tests find in every kind of window, 240 x 56 at most: the last row reaches past a 56-high
// client area.
void addInputControls(HWND window) {
    CreateWindowExW(0, L"BUTTON", L"Take", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 4, 4, 60, 22, window,
                    reinterpret_cast<HMENU>(intptr_t(kTakeId)), nullptr, nullptr);
    // Made as tall as its open list may be, as a resource's drop-down list is.
    HWND list = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_HASSTRINGS, 70, 4,
                                120, 100, window, reinterpret_cast<HMENU>(intptr_t(kPickId)), nullptr, nullptr);
    for (const wchar_t* entry : {L"One", L"Two"})
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    // More rows than the open list shows at once: the last ones are reached by scrolling.
    for (int row = 3; row <= 40; ++row)
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>((L"Row " + std::to_wstring(row)).c_str()));
    CreateWindowExW(0, L"BUTTON", L"Note", WS_CHILD | WS_VISIBLE | WS_DISABLED, 4, 44, 26, 16, window, nullptr, nullptr,
                    nullptr);
    CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 32, 44, 50, 20, window, nullptr, nullptr,
                    nullptr);
    CreateWindowExW(0, L"BUTTON", L"Low", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 86, 44, 50, 22, window,
                    reinterpret_cast<HMENU>(intptr_t(kLowId)), nullptr, nullptr);
    CreateWindowExW(0, L"BUTTON", L"Level", WS_CHILD | WS_VISIBLE | WS_DISABLED, 140, 44, 30, 16, window, nullptr,
                    nullptr, nullptr);
    CreateWindowExW(0, TRACKBAR_CLASSW, L"", WS_CHILD | WS_VISIBLE, 172, 44, 64, 22, window, nullptr, nullptr, nullptr);
}

void showBox(const HostMessageData* msg, const State* state) {
    gBasic = msg->basic;
    gName = state->name;
    // One class per plug-in: two of these plug-ins share the one window system.
    const std::wstring name(gName.begin(), gName.end());
    gBoxClass = L"HostTestPluginBox " + name;
    WNDCLASSW cls{};
    cls.lpfnWndProc = boxWindowProc;
    cls.lpszClassName = gBoxClass.c_str();
    RegisterClassW(&cls);
    // Beside the windows of the plug-ins started before, none covering another.
    int before = 0;
    EnumWindows(
        [](HWND hwnd, LPARAM count) -> BOOL {
            wchar_t seen[64] = {};
            GetClassNameW(hwnd, seen, 64);
            if (std::wstring(seen).rfind(L"HostTestPluginBox ", 0) == 0)
                ++*reinterpret_cast<int*>(count);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&before));
    const int x = 300 + 320 * before;
    HWND dialog = CreateWindowExW(0, cls.lpszClassName, (name + L" Dialog").c_str(), WS_POPUP | WS_CAPTION, x, 200, 300,
                                  80, nullptr, nullptr, nullptr, nullptr);
    HWND box = CreateWindowExW(0, cls.lpszClassName, (name + L" Box").c_str(), WS_POPUP, x, 320, 300, 80, nullptr,
                               nullptr, nullptr, nullptr);
    addInputControls(dialog);
    addInputControls(box);
    ShowWindow(dialog, SW_SHOW);
    ShowWindow(box, SW_SHOW);
}

// Asked for by hostsim's row tests: a window "Rows" with a list view of 30 rows "Item 1" to "Item 30" (a few shown at
// once, the rest reached by scrolling) and a tree view: "Shapes" expanded over "Circle" and "Square", and "Hidden"
// collapsed over "Inside". What the user selects in either is written to the debugger output.
LRESULT CALLBACK rowsWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code == LVN_ITEMCHANGED) {
            const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
            if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED))
                debug("TestPlugin list row " + std::to_string(change->iItem + 1) + " selected");
        } else if (header->code == TVN_SELCHANGEDW) {
            const auto* change = reinterpret_cast<const NMTREEVIEWW*>(lParam);
            wchar_t text[64] = {};
            TVITEMW item{};
            item.mask = TVIF_TEXT;
            item.hItem = change->itemNew.hItem;
            item.pszText = text;
            item.cchTextMax = 64;
            SendMessageW(header->hwndFrom, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
            debug("TestPlugin tree item " + std::string(text, text + std::wcslen(text)) + " selected");
        }
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void showRows() {
    WNDCLASSW cls{};
    cls.lpfnWndProc = rowsWindowProc;
    cls.lpszClassName = L"HostTestPluginRows";
    RegisterClassW(&cls);
    HWND window = CreateWindowExW(0, cls.lpszClassName, L"Rows", WS_POPUP | WS_CAPTION, 40, 500, 330, 120, nullptr,
                                  nullptr, nullptr, nullptr);
    HWND list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, 4, 4, 150, 90,
                                window, nullptr, nullptr, nullptr);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = 130;
    column.pszText = const_cast<LPWSTR>(L"Name");
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    for (int row = 1; row <= 30; ++row) {
        std::wstring text = L"Item " + std::to_wstring(row);
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = row - 1;
        item.pszText = text.data();
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    HWND tree = CreateWindowExW(0, WC_TREEVIEWW, L"", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, 160, 4,
                                160, 90, window, nullptr, nullptr, nullptr);
    const auto insert = [&](HTREEITEM parent, const wchar_t* text) {
        TVINSERTSTRUCTW in{};
        in.hParent = parent;
        in.hInsertAfter = TVI_LAST;
        in.item.mask = TVIF_TEXT;
        in.item.pszText = const_cast<LPWSTR>(text);
        return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&in)));
    };
    HTREEITEM shapes = insert(TVI_ROOT, L"Shapes");
    insert(shapes, L"Circle");
    insert(shapes, L"Square");
    insert(insert(TVI_ROOT, L"Hidden"), L"Inside");
    SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(shapes));
    ShowWindow(window, SW_SHOW);
}

// Asked for by hostsim's screenshot tests: a 40 x 30 top-level window with the given title shown twice, and a
// message-only window shown once.
void showWindows(State* state, const char* title) {
    WNDCLASSW cls{};
    cls.lpfnWndProc = redWindowProc;
    cls.lpszClassName = L"HostTestPluginRed";
    RegisterClassW(&cls);
    std::wstring text;
    for (const char* c = title; *c; ++c)
        text += wchar_t(static_cast<unsigned char>(*c));
    state->shown = CreateWindowExW(0, cls.lpszClassName, text.c_str(), WS_POPUP, 10, 10, 40, 30, nullptr, nullptr,
                                   nullptr, nullptr);
    state->messageOnly =
        CreateWindowExW(0, cls.lpszClassName, L"hidden", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ShowWindow(state->messageOnly, SW_SHOW);
    ShowWindow(state->shown, SW_SHOW);
    ShowWindow(state->shown, SW_SHOW); // already shown: no new picture
    ShowWindow(state->shown, SW_HIDE);
    ShowWindow(state->shown, SW_SHOWNOACTIVATE);
}

// Kept in the module, as a plug-in's application object is, so that a dialog's module is this one.
void ensureApplication() {
    static CWinApp app;
}

// Asked for by hostsim's tests: a modal dialog "Question" with a message and a "Yes" button, which opens an address
// through the URL suite when it ends by "Yes".
// With HOST_TEST_PLUGIN_STUBBORN, a question that no Escape ends: hostsim's tests of a window left up.
struct StubbornDialog : CDialog {
    void OnCancel() override {}
};

void askQuestion() {
    ensureApplication();
    StubbornDialog stubborn;
    CDialog plain;
    CDialog& dialog = std::getenv("HOST_TEST_PLUGIN_STUBBORN") ? stubborn : plain;
    if (!dialog.Create(20)) {
        debug("TestPlugin could not make its question");
        return;
    }
    dialog.SetWindowText(L"Question");
    dialog.SetWindowPos(nullptr, 0, 0, 200, 120, SWP_NOMOVE | SWP_NOZORDER);
    CButton yes;
    yes.Create(L"Yes", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 50, 90, 74), &dialog, IDOK);
    // Asked for by hostsim's input tests: a button reaching past the bottom of the dialog's client area.
    CButton later;
    RECT area{};
    GetClientRect(dialog.m_hWnd, &area);
    later.Create(L"Later", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(100, area.bottom - 10, 180, area.bottom + 14),
                 &dialog, IDCANCEL);
    const int result = int(dialog.RunModalLoop(MLF_SHOWONIDLE));
    dialog.DestroyWindow();
    debug("TestPlugin question answered " + std::to_string(result));
    if (result == IDOK && gUrls)
        gUrls->openUrl("https://example.test/yes");
}

// Asked for by hostsim's screenshot tests: a dialog made from this module's template 20, found through the
// application object's module, and shown.
void showDialog(State* state) {
    ensureApplication();
    state->dialog = new CDialog;
    if (state->dialog->Create(20))
        state->dialog->ShowWindow(SW_SHOW);
    else
        debug("TestPlugin could not make its dialog");
}

// Asked for by hostsim's tests: a host panel of 240 x 56 under the given title, its content painted red and shown;
// with `keep`, a bare panel and a flyout menu the plug-in never destroys.
void makePanel(const HostMessageData* msg, State* state, const char* title, bool keep) {
    const HostBasicSuite* basic = msg->basic;
    const HostAIUnicodeStringSuite* strings = nullptr;
    if (basic->acquireSuite("AI Panel Suite", 1, reinterpret_cast<const void**>(&state->panels)) != kHostNoErr ||
        basic->acquireSuite("AI Unicode String Suite", 7, reinterpret_cast<const void**>(&strings)) != kHostNoErr)
        return debug("TestPlugin has no panel suite");
    HostUnicodeStringRef name = nullptr;
    strings->initialize(&name, title, int32_t(std::strlen(title)), kHostUTF8Encoding);
    HostPanelRef panel = nullptr;
    if (state->panels->create(msg->self, name, name, 1, HostRealSize{240, 56}, false, nullptr, state, &panel) !=
        kHostNoErr)
        debug("TestPlugin could not make its panel");
    strings->dispose(name);
    basic->releaseSuite("AI Unicode String Suite", 7);
    if (keep) {
        const HostAIPanelFlyoutMenuSuite* flyout = nullptr;
        HostPanelFlyoutMenuRef menu = nullptr;
        if (basic->acquireSuite("AI Panel Flyout Menu Suite", 1, reinterpret_cast<const void**>(&flyout)) ==
            kHostNoErr) {
            flyout->create(&menu);
            basic->releaseSuite("AI Panel Flyout Menu Suite", 1);
        }
        return;
    }
    state->panel = panel;
    HostWindowRef content = nullptr;
    state->panels->getPlatformWindow(panel, &content);
    WNDCLASSW cls{};
    cls.lpfnWndProc = redWindowProc;
    cls.lpszClassName = L"HostTestPluginRed";
    RegisterClassW(&cls);
    HWND red = CreateWindowExW(0, cls.lpszClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, 240, 56, content, nullptr,
                               nullptr, nullptr);
    // Asked for by hostsim's input tests: the layout of the plug-in's own windows, in the panel.
    if (std::getenv("HOST_TEST_PLUGIN_BOX")) {
        const std::wstring text(title, title + std::strlen(title));
        addInputControls(CreateWindowExW(0, gBoxClass.c_str(), text.c_str(), WS_CHILD | WS_VISIBLE, 0, 0, 240, 56, red,
                                         nullptr, nullptr, nullptr));
    }
    // Asked for by hostsim's step tests: a button that asks a question, a disabled one and a list of two entries.
    if (std::getenv("HOST_TEST_PLUGIN_PANEL_CONTROLS")) {
        if (basic->acquireSuite("AI URL Suite", 2, reinterpret_cast<const void**>(&gUrls)) != kHostNoErr)
            gUrls = nullptr;
        CreateWindowExW(0, L"BUTTON", L"Ask", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 4, 4, 60, 22, red,
                        reinterpret_cast<HMENU>(intptr_t(kAskId)), nullptr, nullptr);
        CreateWindowExW(0, L"BUTTON", L"Off", WS_CHILD | WS_VISIBLE | WS_DISABLED | BS_PUSHBUTTON, 4, 30, 60, 22, red,
                        nullptr, nullptr, nullptr);
        HWND list = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_HASSTRINGS, 70,
                                    4, 160, 100, red, reinterpret_cast<HMENU>(intptr_t(kChoiceId)), nullptr, nullptr);
        for (const wchar_t* entry : {L"One", L"Two", L"Three"})
            SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    }
    state->panels->show(panel, true);
}

// Whether the comma-separated list in the environment variable names `kind`.
bool listed(const char* variable, const std::string& kind) {
    const char* list = std::getenv(variable);
    return list && ("," + std::string(list) + ",").find("," + kind + ",") != std::string::npos;
}

// Asked for by hostsim's tests: host objects of the kinds HOST_TEST_PLUGIN_MAKE lists ("item": a menu group "Test
// Group" holding an item "Test Item"; "timer", every HOST_TEST_PLUGIN_TIMER_PERIOD ticks, 30 unless given;
// "annotator"; "notifier", of documents closed; "tool"), each named "Test" and its kind. Shutdown takes them down
// (a group and a tool the host keeps) unless HOST_TEST_PLUGIN_LEAVE lists their kind too.
void makeHostObjects(HostMessageData* msg, State* state) {
    const HostBasicSuite* basic = msg->basic;
    const HostAIMenuSuite* menus = nullptr;
    if (listed("HOST_TEST_PLUGIN_MAKE", "item") &&
        basic->acquireSuite("AI Menu Suite", 10, reinterpret_cast<const void**>(&menus)) == kHostNoErr) {
        HostMenuGroupHandle group = nullptr;
        const HostMenuItemData data{"Test Group", nullptr};
        if (menus->addMenuGroup("Test Group", 0, "About", &group) != kHostNoErr ||
            menus->addMenuItem(msg->self, "Test Item", &data, 0, &state->item) != kHostNoErr)
            debug("TestPlugin could not make its menu item");
        basic->releaseSuite("AI Menu Suite", 10);
    }
    const HostAITimerSuite* timers = nullptr;
    if (listed("HOST_TEST_PLUGIN_MAKE", "timer") &&
        basic->acquireSuite("AI Timer Suite", 4, reinterpret_cast<const void**>(&timers)) == kHostNoErr) {
        const char* period = std::getenv("HOST_TEST_PLUGIN_TIMER_PERIOD");
        timers->addTimer(msg->self, "Test Timer", period ? std::atoi(period) : 30, &state->timer);
        basic->releaseSuite("AI Timer Suite", 4);
    }
    const HostAIAnnotatorSuite* annotators = nullptr;
    if (listed("HOST_TEST_PLUGIN_MAKE", "annotator") &&
        basic->acquireSuite("AI Annotator Suite", 5, reinterpret_cast<const void**>(&annotators)) == kHostNoErr) {
        annotators->addAnnotator(msg->self, "Test Annotator", &state->annotator);
        basic->releaseSuite("AI Annotator Suite", 5);
    }
    const HostAINotifierSuite* notifiers = nullptr;
    if (listed("HOST_TEST_PLUGIN_MAKE", "notifier") &&
        basic->acquireSuite("AI Notifier Suite", 3, reinterpret_cast<const void**>(&notifiers)) == kHostNoErr) {
        notifiers->addNotifier(msg->self, "Test Notifier", "AI Document Closed Notifier", &state->notifier);
        basic->releaseSuite("AI Notifier Suite", 3);
    }
    const HostAIToolSuite* tools = nullptr;
    if (listed("HOST_TEST_PLUGIN_MAKE", "tool") &&
        basic->acquireSuite(kHostToolSuiteName, kHostToolSuiteVersion, reinterpret_cast<const void**>(&tools)) ==
            kHostNoErr) {
        HostToolHandle tool = nullptr;
        tools->addTool(msg->self, "Test Tool", 0, &tool);
        basic->releaseSuite(kHostToolSuiteName, kHostToolSuiteVersion);
    }
}

// Shutdown's half of makeHostObjects: what the plug-in may take down, unless it is to be left.
void takeDownHostObjects(HostMessageData* msg, State* state) {
    const HostBasicSuite* basic = msg->basic;
    const HostAIMenuSuite* menus = nullptr;
    if (state->item && !listed("HOST_TEST_PLUGIN_LEAVE", "item") &&
        basic->acquireSuite("AI Menu Suite", 10, reinterpret_cast<const void**>(&menus)) == kHostNoErr) {
        menus->removeMenuItem(state->item);
        basic->releaseSuite("AI Menu Suite", 10);
    }
    const HostAITimerSuite* timers = nullptr;
    if (state->timer && !listed("HOST_TEST_PLUGIN_LEAVE", "timer") &&
        basic->acquireSuite("AI Timer Suite", 4, reinterpret_cast<const void**>(&timers)) == kHostNoErr) {
        timers->setTimerActive(state->timer, 0);
        basic->releaseSuite("AI Timer Suite", 4);
    }
    const HostAIAnnotatorSuite* annotators = nullptr;
    if (state->annotator && !listed("HOST_TEST_PLUGIN_LEAVE", "annotator") &&
        basic->acquireSuite("AI Annotator Suite", 5, reinterpret_cast<const void**>(&annotators)) == kHostNoErr) {
        annotators->setAnnotatorActive(state->annotator, 0);
        basic->releaseSuite("AI Annotator Suite", 5);
    }
    const HostAINotifierSuite* notifiers = nullptr;
    if (state->notifier && !listed("HOST_TEST_PLUGIN_LEAVE", "notifier") &&
        basic->acquireSuite("AI Notifier Suite", 3, reinterpret_cast<const void**>(&notifiers)) == kHostNoErr) {
        notifiers->setNotifierActive(state->notifier, 0);
        basic->releaseSuite("AI Notifier Suite", 3);
    }
}

HostErr startup(HostMessageData* msg) {
    const HostBasicSuite* basic = msg->basic;
    // Asked for by hostsim's tests: a plug-in that refuses to start, having made nothing.
    if (std::getenv("HOST_TEST_PLUGIN_REFUSE_STARTUP")) {
        debug("TestPlugin refuses to start");
        return kTestPluginRefusedErr;
    }
    auto* state = new State;
    // The blocks suite is held from start-up to shutdown, as a plug-in holds its basic suites.
    if (basic->acquireSuite(kBlocks, 2, reinterpret_cast<const void**>(&state->blocks)) != kHostNoErr)
        state->blocks = nullptr;
    const HostSPPluginsSuite* plugins = nullptr;
    if (basic->acquireSuite(kPlugins, 5, reinterpret_cast<const void**>(&plugins)) == kHostNoErr) {
        const char* name = nullptr;
        if (plugins->getPluginName(msg->self, &name) == kHostNoErr && name)
            std::snprintf(state->name, sizeof(state->name), "%s", name);
        basic->releaseSuite(kPlugins, 5);
        // Asked for by a test: the kind of fault a host records, a call through a suite already released.
        if (std::getenv("HOST_TEST_PLUGIN_STALE_CALL"))
            plugins->getPluginName(msg->self, &name);
    }
    // Asked for by hostsim's tests: what a run must not end with, a suite never released, a block never freed and a
    // call on a dead handle.
    if (std::getenv("HOST_TEST_PLUGIN_KEEP_SUITE"))
        basic->acquireSuite(kPlugins, 5, reinterpret_cast<const void**>(&plugins));
    if (std::getenv("HOST_TEST_PLUGIN_LEAVE_BLOCK") && state->blocks) {
        void* block = nullptr;
        state->blocks->allocateBlock(16, &block);
    }
    if (std::getenv("HOST_TEST_PLUGIN_DEAD_CALL") &&
        basic->acquireSuite(kPlugins, 5, reinterpret_cast<const void**>(&plugins)) == kHostNoErr) {
        const char* name = nullptr;
        plugins->getPluginName(reinterpret_cast<HostPluginRef>(uintptr_t(8)), &name);
        basic->releaseSuite(kPlugins, 5);
    }
    // Asked for by hostsim's tests: what the settings made of the host and the environment before loading, and an
    // alert of two buttons whose message is given.
    if (std::getenv("HOST_TEST_PLUGIN_SETTINGS")) {
        const HostAIRuntimeSuite* runtime = nullptr;
        int major = -1, minor = -1;
        if (basic->acquireSuite("AI Runtime Suite", 11, reinterpret_cast<const void**>(&runtime)) == kHostNoErr) {
            major = runtime->getAppMajorVersion();
            minor = runtime->getAppMinorVersion();
            basic->releaseSuite("AI Runtime Suite", 11);
        }
        const char* data = std::getenv("XDG_DATA_HOME");
        const char* server = std::getenv("HOST_TEST_PLUGIN_SERVER");
        debug("TestPlugin sees host " + std::to_string(major) + "." + std::to_string(minor) + ", data " +
              (data ? data : "unset") + ", server " + (server ? server : "unset"));
    }
    if (const char* message = std::getenv("HOST_TEST_PLUGIN_ALERT"))
        alert(message);
    if (const char* title = std::getenv("HOST_TEST_PLUGIN_SHOW_WINDOW"))
        showWindows(state, title);
    if (std::getenv("HOST_TEST_PLUGIN_SHOW_DIALOG"))
        showDialog(state);
    if (std::getenv("HOST_TEST_PLUGIN_BOX"))
        showBox(msg, state);
    if (std::getenv("HOST_TEST_PLUGIN_ROWS"))
        showRows();
    if (const char* title = std::getenv("HOST_TEST_PLUGIN_SHOW_PANEL"))
        makePanel(msg, state, title, false);
    if (std::getenv("HOST_TEST_PLUGIN_LEAVE_PANEL"))
        makePanel(msg, state, "Left", true);
    makeHostObjects(msg, state);
    state->log = "SP Interface/Startup@1\n";
    state->maxDepth = 1;
    msg->globals = state;
    debug(std::string("TestPlugin started as ") + state->name);
    return kHostNoErr;
}

HostErr shutdown(HostMessageData* msg, State* state) {
    takeDownHostObjects(msg, state);
    // Asked for by hostsim's tests: an array of the current document whose reference is kept past unloading, as a
    // container handle left in a plug-in's globals is.
    const HostAIArraySuite* arrays = nullptr;
    if (std::getenv("HOST_TEST_PLUGIN_KEEP_ARRAY") &&
        msg->basic->acquireSuite("AI Array Suite", 5, reinterpret_cast<const void**>(&arrays)) == kHostNoErr) {
        HostArrayRef kept = nullptr;
        if (arrays->create(&kept) != kHostNoErr)
            debug("TestPlugin could not make its array");
        msg->basic->releaseSuite("AI Array Suite", 5);
    }
    if (state->blocks)
        msg->basic->releaseSuite(kBlocks, 2);
    if (state->shown)
        DestroyWindow(state->shown);
    if (state->messageOnly)
        DestroyWindow(state->messageOnly);
    if (state->dialog) {
        state->dialog->DestroyWindow();
        delete state->dialog;
    }
    if (gTakenByClick) {
        msg->basic->releaseSuite("AI Timer Suite", 4);
        gTakenByClick = nullptr;
    }
    if (gTakenByChoice) {
        msg->basic->releaseSuite("AI Notifier Suite", 3);
        gTakenByChoice = nullptr;
    }
    if (gUrls) {
        msg->basic->releaseSuite("AI URL Suite", 2);
        gUrls = nullptr;
    }
    if (state->panels) {
        if (state->panel)
            state->panels->destroy(state->panel);
        msg->basic->releaseSuite("AI Panel Suite", 1);
    }
    delete state;
    msg->globals = nullptr;
    debug("TestPlugin shut down");
    return kHostNoErr;
}

HostErr test(const char* selector, TestPluginRecord* rec, State* state) {
    const HostBasicSuite* basic = rec->header.basic;
    std::string sel = selector;
    if (sel == kTestAcquire) {
        const void* table = nullptr;
        return basic->acquireSuite(rec->suite, rec->version, &table);
    }
    if (sel == kTestRelease)
        return basic->releaseSuite(rec->suite, rec->version);
    if (sel == kTestAskVersion) {
        const HostAIRuntimeSuite* runtime = nullptr;
        HostErr err = basic->acquireSuite("AI Runtime Suite", 11, reinterpret_cast<const void**>(&runtime));
        if (err)
            return err;
        rec->value = runtime->getAppMajorVersion();
        return basic->releaseSuite("AI Runtime Suite", 11);
    }
    if (sel == kTestLock || sel == kTestUnlock) {
        const HostSPAccessSuite* access = nullptr;
        HostErr err = basic->acquireSuite("SP Access Suite", 3, reinterpret_cast<const void**>(&access));
        if (err)
            return err;
        if (sel == kTestLock)
            err = access->acquirePluginAccess(rec->header.self, &state->access);
        else
            err = access->releasePluginAccess(state->access);
        HostErr released = basic->releaseSuite("SP Access Suite", 3);
        return err ? err : released;
    }
    if (sel == kTestThrow) {
        if (rec->value)
            throw int(rec->value);
        throw std::runtime_error("asked to throw");
    }
    if (sel == kTestReport) {
        std::snprintf(rec->log, sizeof(rec->log), "%s", state->log.c_str());
        rec->maxDepth = state->maxDepth;
        std::snprintf(rec->name, sizeof(rec->name), "%s", state->name);
        rec->headersGood = state->headersGood ? 1 : 0;
        return kHostNoErr;
    }
    return kTestPluginRefusedErr;
}

} // namespace

extern "C" __attribute__((visibility("default"))) HostErr PluginMain(const char* caller, const char* selector,
                                                                     void* message) {
    auto* msg = static_cast<HostMessageData*>(message);
    if (!caller || !selector || !msg || !msg->basic)
        return kTestPluginRefusedErr;
    std::string call = std::string(caller) + "/" + selector;
    // Asked for by hostsim's tests, on a message the program itself sends: an exception out of the entry point, and
    // a crash.
    if (const char* on = std::getenv("HOST_TEST_PLUGIN_THROW_ON"); on && call == on)
        throw std::runtime_error("asked to throw on " + call);
    if (const char* on = std::getenv("HOST_TEST_PLUGIN_ABORT_ON"); on && call == on)
        std::abort();
    auto* state = static_cast<State*>(msg->globals);
    if (!state) {
        if (call != "SP Interface/Startup")
            return kTestPluginRefusedErr;
        return startup(msg);
    }
    state->headersGood = state->headersGood && msg->checkWord == kHostCheckWord && msg->self != nullptr;
    ++state->depth;
    state->maxDepth = state->depth > state->maxDepth ? state->depth : state->maxDepth;
    state->log += call + "@" + std::to_string(state->depth) + "\n";
    HostErr result = kTestPluginRefusedErr;
    if (call == "SP Interface/Shutdown") {
        --state->depth;
        return shutdown(msg, state);
    }
    if (std::strcmp(caller, kTestCaller) == 0)
        result = test(selector, static_cast<TestPluginRecord*>(message), state);
    if (call == "AI Timer/AI Go") {
        debug("TestPlugin timer fired " + std::to_string(++state->timerFirings));
        result = kHostNoErr;
    }
    if (std::strcmp(caller, "AI Tool") == 0) {
        debug(std::string("TestPlugin tool ") + selector);
        result = kHostNoErr;
    }
    if (call == "AI Notifier/AI Notify") {
        debug("TestPlugin notified");
        result = kHostNoErr;
    }
    --state->depth;
    return result;
}
