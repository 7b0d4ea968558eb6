#include "vkcpuiPopupMenu.h"

#include "afxwin.h"
#include "vkcaiError.h"
#include "vkcaipUtf8Bridge.h"
#include "vkcpuiWindow.h"
#include "vkcpui__NativeControls.h"
#include "vkcpui__PluginGlobals.h"

namespace vkc::pui {

namespace {

constexpr UINT kAddString = 0x0143;    // CB_ADDSTRING
constexpr UINT kResetContent = 0x014B; // CB_RESETCONTENT
constexpr UINT kSelectString = 0x014D; // CB_SELECTSTRING
constexpr UINT kGetCurSel = 0x0147;    // CB_GETCURSEL
constexpr UINT kSetCurSel = 0x014E;    // CB_SETCURSEL

// WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_HASSTRINGS | CBS_OWNERDRAWFIXED | CBS_DROPDOWNLIST.
constexpr DWORD kMenuStyle = 0x50200213;
// The control stands one unit right of and below the menu's frame.
const aip::Rect kMenuInset(1, 1, 0, 0);
// 56 EN DASH characters: a separator row reads as a line, not as a hyphen.
const std::wstring kSeparatorLine(56, L'\u2013');

// The item text as the host spells it in UTF-16. Text the host refuses (invalid UTF-8) shows as an empty row, so
// that rows still stand at their records' positions.
std::wstring itemText(const std::string& text) {
    try {
        return aip::utf8ToUnicodeString(text).wide();
    } catch (const ai::Error&) {
        return std::wstring();
    }
}

// Programmatic changes of the control's choice report nothing to the callbacks.
struct ProgramSelecting {
    __FlagScope selecting{&__PluginGlobals::selectingByProgram, true};
};

} // namespace

const char* const PopupMenu::kBlankEntryID = "VKCBlankEntry";
const char* const PopupMenu::kSeparatorText = "-";

PopupMenu::PopupMenu(const aip::Point& position, double width, const EntryVector& entries,
                     const std::string& initialID)
    : Widget(kPopupMenuWidget,
             aip::Rect(position.x + kMenuInset.origin.x, position.y + kMenuInset.origin.y,
                       width + kMenuInset.size.width, kHeight),
             std::string()),
      CustomEventsWidget(kPopupMenuWidget) {
    setInset(kMenuInset);
    setEntries(entries, true);
    updateNativeEntries();
    selectEntryByID(initialID);
}

PopupMenu::PopupMenu(const PopupMenu& other)
    : Widget(kPopupMenuWidget, other.frameInWindow(nullptr), const_cast<PopupMenu&>(other).text()),
      EntriesWidget(),
      ValueChangedWidget(),
      CustomEventsWidget(kPopupMenuWidget) {
    auto& source = const_cast<PopupMenu&>(other);
    setInset(other.inset());
    EntryVector records;
    for (const BaseEntryData* record : *source.entries())
        if (record)
            records.pushBack(record->clone());
    setEntries(records, true);
    updateNativeEntries();
    selectIndex(source.selectedIndex());
    if (const core::Callback* changed = other.valueChangedCallback())
        setValueChangedCallback(changed->clone());
}

PopupMenu::~PopupMenu() = default;

Widget* PopupMenu::clone() const {
    return new PopupMenu(*this);
}

int32_t PopupMenu::selectedIndex() {
    const HWND control = nativeWindow();
    if (control && GetWindowThreadProcessId(control, nullptr) == GetCurrentThreadId())
        return static_cast<int32_t>(SendMessageW(control, kGetCurSel, 0, 0));
    return storedSelectedIndex();
}

bool PopupMenu::selectIndex(int32_t index) {
    if (!EntriesWidget::selectIndex(index))
        return false;
    if (const HWND control = nativeWindow()) {
        const ProgramSelecting quiet;
        SendMessageW(control, kSetCurSel, static_cast<WPARAM>(index), 0);
    }
    return true;
}

bool PopupMenu::setCustomText(const std::string& text) {
    if (!EntriesWidget::setCustomText(text))
        return false;
    setText(text);
    return true;
}

void PopupMenu::addItems(HWND control) {
    for (BaseEntryData* record : *entries()) {
        // A null slot still takes a row, so that a row's index is its slot's position.
        const std::string text = record ? record->text() : std::string();
        if (!record) {
            SendMessageW(control, kAddString, 0, reinterpret_cast<LPARAM>(L""));
            continue;
        }
        const bool separator = text == kSeparatorText;
        if (separator)
            record->setEnabled(false);
        const std::wstring item = separator ? kSeparatorLine : itemText(text);
        SendMessageW(control, kAddString, 0, reinterpret_cast<LPARAM>(item.c_str()));
    }
}

void PopupMenu::updateNativeEntries() {
    const HWND control = nativeWindow();
    if (!control)
        return;
    const ProgramSelecting quiet;
    SendMessageW(control, WM_SETREDRAW, FALSE, 0);
    SendMessageW(control, kResetContent, 0, 0);
    addItems(control);
    SendMessageW(control, WM_SETREDRAW, TRUE, 0);
    InvalidateRgn(control, nullptr, FALSE);
}

void PopupMenu::selectBlankEntry() {
    if (!hasEntry(kBlankEntryID))
        pushEntry(new EntryData<void*>(kBlankEntryID, "", true, nullptr));
    selectEntryByID(kBlankEntryID);
}

void PopupMenu::removeBlankEntry() {
    if (hasEntry(kBlankEntryID))
        delete removeEntry(kBlankEntryID);
    selectIndex(0);
}

void PopupMenu::setText(const std::string& text) {
    Widget::setText(text);
    const HWND control = nativeWindow();
    if (!control)
        return;
    if (text.empty()) {
        setStoredSelectedIndex(-1);
        return;
    }
    const ProgramSelecting quiet;
    const std::wstring wide = itemText(text);
    SendMessageW(control, kSelectString, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(wide.c_str()));
    setStoredSelectedIndex(static_cast<int32_t>(SendMessageW(control, kGetCurSel, 0, 0)));
}

void PopupMenu::redraw() {
    updateNativeEntries();
}

void PopupMenu::refresh() {
    if (const HWND control = nativeWindow())
        InvalidateRgn(control, nullptr, FALSE);
}

void PopupMenu::attachTo(Window* window) {
    const int32_t index = storedSelectedIndex();
    const std::string custom = customText();
    Widget::attachTo(window);
    if (index >= 0)
        selectIndex(index);
    else if (!custom.empty())
        setCustomText(custom);
}

void PopupMenu::create(Window* window) {
    const auto make = [this, window](__NativeControls& controls, CWnd& view) {
        HostIntRect host{};
        frameInWindow(window).toHostIntRect(host);
        const RECT rect{host.left, host.top, host.right, host.bottom};
        return controls.createPopupMenu(this, kMenuStyle, rect, &view, controlID());
    };
    if (!placeNativeControl<CWnd>(window, make))
        return;
    const HWND control = nativeWindow();
    if (!control)
        return;
    SendMessageW(control, WM_SETREDRAW, FALSE, 0);
    addItems(control);
    applyFont();
    Widget::create(window);
    setCreated(true);
    SendMessageW(control, WM_SETREDRAW, TRUE, 0);
    InvalidateRgn(control, nullptr, FALSE);
}

} // namespace vkc::pui
