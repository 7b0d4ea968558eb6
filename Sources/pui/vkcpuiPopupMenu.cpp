#include "vkcpuiPopupMenu.h"

#include "afxwin.h"
#include "vkcaiError.h"
#include "vkcaipUtf8Bridge.h"
#include "vkccoreBuiltinTexts.h"
#include "vkcplatStringUtils.h"
#include "vkcpuiWindow.h"
#include "vkcpui__NativeControls.h"
#include "vkcpui__PluginGlobals.h"

namespace vkc::pui {

namespace {

// WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_HASSTRINGS | CBS_OWNERDRAWFIXED | CBS_DROPDOWNLIST.
constexpr DWORD kMenuStyle = 0x50200213;
// The control stands one unit right of and below the menu's frame.
const aip::Rect kMenuInset(1, 1, 0, 0);

// The item text as the host spells it in UTF-16. Text the host refuses as invalid UTF-8 shows as an empty row, so
// that rows still stand at their records' positions; when the host fails otherwise ('MEM!'), the text is valid and
// converted here, so that no row shows blank for want of the host.
std::wstring itemText(const std::string& text) {
    try {
        std::wstring row = aip::utf8ToUnicodeString(text).wide();
        // An empty answer for a text that is not empty is the host's failure to give its units.
        return row.empty() && !text.empty() ? plat::utf8ToWString(text) : row;
    } catch (const ai::Error& error) {
        return error.code() == kHostBadEncodingErr ? std::wstring() : plat::utf8ToWString(text);
    }
}

// The menu's rows: its separators show as lines.
constexpr EntriesWidget::ComboRows kMenuRows{&itemText, true};

// Programmatic changes of the control's choice report nothing to the callbacks.
struct ProgramSelecting {
    __FlagScope selecting{&__PluginGlobals::selectingByProgram, true};
};

} // namespace

const char* const PopupMenu::kBlankEntryID = "VKCBlankEntry";
const char* const PopupMenu::kSeparatorText = core::kSeparatorText;

PopupMenu::PopupMenu(const aip::Point& position, double width, const EntryVector& entries, const std::string& initialID)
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
    : Widget(other, const_cast<PopupMenu&>(other).text()), EntriesWidget(), ValueChangedWidget(),
      CustomEventsWidget(kPopupMenuWidget) {
    copyEntriesOf(const_cast<PopupMenu&>(other));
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
        return static_cast<int32_t>(SendMessageW(control, CB_GETCURSEL, 0, 0));
    return storedSelectedIndex();
}

bool PopupMenu::selectIndex(int32_t index) {
    if (!EntriesWidget::selectIndex(index))
        return false;
    if (const HWND control = nativeWindow()) {
        const ProgramSelecting quiet;
        SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
    return true;
}

bool PopupMenu::setCustomText(const std::string& text) {
    if (!EntriesWidget::setCustomText(text))
        return false;
    Widget::setText(text);
    chooseRow(text, true);
    return true;
}

void PopupMenu::updateNativeEntries() {
    const HWND control = nativeWindow();
    if (!control)
        return;
    const ProgramSelecting quiet;
    rebuildComboRows(control, kMenuRows);
}

void PopupMenu::slotEdited(int32_t slot, bool added, int32_t chosen) {
    const ProgramSelecting quiet;
    editComboRow(nativeWindow(), kMenuRows, slot, added, chosen);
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
    chooseRow(text, false);
}

void PopupMenu::chooseRow(const std::string& text, bool exact) {
    const HWND control = nativeWindow();
    if (!control)
        return;
    if (text.empty()) {
        setStoredSelectedIndex(-1);
        return;
    }
    const LRESULT row = exact ? exactRow(control, text) : findRow(control, CB_FINDSTRING, -1, text);
    if (row != CB_ERR) {
        const ProgramSelecting quiet;
        SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
    }
    setStoredSelectedIndex(static_cast<int32_t>(SendMessageW(control, CB_GETCURSEL, 0, 0)));
}

LRESULT PopupMenu::findRow(HWND control, UINT find, LRESULT after, const std::string& text) {
    const std::wstring wide = itemText(text);
    return SendMessageW(control, find, static_cast<WPARAM>(after), reinterpret_cast<LPARAM>(wide.c_str()));
}

LRESULT PopupMenu::exactRow(HWND control, const std::string& text) {
    // The control ignores case; of its matches, the row whose entry has the very text.
    const LRESULT first = findRow(control, CB_FINDSTRINGEXACT, -1, text);
    LRESULT row = first;
    while (row != CB_ERR) {
        const BaseEntryData* record =
            static_cast<std::size_t>(row) < entries()->size() ? entries()->at(static_cast<std::size_t>(row)) : nullptr;
        if (record && record->text() == text)
            return row;
        row = findRow(control, CB_FINDSTRINGEXACT, row, text);
        if (row == first)
            break;
    }
    return CB_ERR;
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
    if (CWnd* menu = placeNativeControl<CWnd>(window, make))
        placeComboControl(window, menu, kMenuRows);
}

} // namespace vkc::pui
