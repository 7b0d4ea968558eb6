// The user's input on the plug-ins' windows as hostsim's steps play it: clicks, pop-up menu choices, and sliders,
// steppers and fields set beside their labels, each as real mouse and key input dispatched by the main loop.
#include "HostsimInput.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "HostsimOutput.h"
#include "HostsimParse.h"
#include "commctrl.h"
#include "win32sim.h"
#include "win32sim_window.h"

namespace hostsim::cli {

namespace {

// Dispatches what the step's input posted; a dialog it opens runs its loop (and its scripted user) in there.
void settle() {
    win32sim::pumpMessages();
    printDebugOutput();
}

// The visible, enabled control a user sets through the label LABEL of the window: the nearest slider, stepper or
// one-line text field right of the label's left edge on its row (a label's window may reach under the control).
// Null when there is none.
HWND controlBeside(HWND window, const std::string& label) {
    struct Search {
        const std::string& label;
        RECT labelRect{};
        bool labelFound = false;
        std::vector<HWND> controls;
    } search{label, {}, false, {}};
    EnumChildWindows(
        window,
        [](HWND child, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            if (!IsWindowVisible(child))
                return TRUE;
            wchar_t name[32] = {};
            GetClassNameW(child, name, 32);
            const std::wstring kind = name;
            const bool field =
                kind == L"EDIT" && !(GetWindowLongW(child, GWL_STYLE) & ES_MULTILINE) && !(GetParent(child) && [&] {
                    wchar_t parent[32] = {};
                    GetClassNameW(GetParent(child), parent, 32);
                    return std::wstring(parent) == L"COMBOBOX";
                }());
            const bool custom = kind == L"AfxWnd" && GetWindowTextLengthW(child) == 0;
            if ((field || custom || kind == TRACKBAR_CLASSW) && IsWindowEnabled(child))
                s->controls.push_back(child);
            else if (!s->labelFound && kind != L"EDIT" && win32sim::windowCaption(child) == s->label) {
                GetWindowRect(child, &s->labelRect);
                s->labelFound = true;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    HWND nearest = nullptr;
    LONG nearestLeft = std::numeric_limits<LONG>::max();
    for (HWND control : search.controls) {
        RECT r{};
        GetWindowRect(control, &r);
        const bool onRow = r.top < search.labelRect.bottom && search.labelRect.top < r.bottom;
        if (search.labelFound && onRow && r.left > search.labelRect.left && r.left < nearestLeft) {
            nearest = control;
            nearestLeft = r.left;
        }
    }
    return nearest;
}

// A drag of the slider's thumb to the position, then the arrow keys until it stands there, as a user does.
bool moveSlider(HWND slider, const std::string& value, std::string* problem) {
    const LRESULT low = SendMessageW(slider, TBM_GETRANGEMIN, 0, 0);
    const LRESULT high = SendMessageW(slider, TBM_GETRANGEMAX, 0, 0);
    unsigned long long wanted = 0;
    if (!parseCount(value.c_str(), (unsigned long long)std::max<LRESULT>(high, 0), &wanted) || LRESULT(wanted) < low) {
        *problem =
            "\"" + value + "\" is no position of the slider (" + std::to_string(low) + "-" + std::to_string(high) + ")";
        return false;
    }
    RECT thumb{}, channel{}, seen{};
    SendMessageW(slider, TBM_GETTHUMBRECT, 0, LPARAM(&thumb));
    SendMessageW(slider, TBM_GETCHANNELRECT, 0, LPARAM(&channel));
    if (!win32sim::visiblePart(slider, seen)) {
        *problem = "the slider cannot be reached";
        return false;
    }
    // The thumb is taken on what of it shows.
    POINT from{(thumb.left + thumb.right) / 2,
               std::clamp<LONG>((thumb.top + thumb.bottom) / 2, seen.top, std::max(seen.top, seen.bottom - 1))};
    POINT to{channel.left + (high > low
                                 ? MulDiv(int(LRESULT(wanted) - low), channel.right - channel.left - 1, int(high - low))
                                 : 0),
             from.y};
    ClientToScreen(slider, &from);
    ClientToScreen(slider, &to);
    win32sim::mouseMove(from);
    win32sim::mouseDown();
    win32sim::mouseMove(to);
    win32sim::mouseUp();
    win32sim::pumpMessages();
    for (LRESULT steps = high - low; steps >= 0; --steps) {
        const LRESULT at = SendMessageW(slider, TBM_GETPOS, 0, 0);
        if (at == LRESULT(wanted))
            return true;
        win32sim::pressKey(at < LRESULT(wanted) ? VK_RIGHT : VK_LEFT);
        win32sim::pumpMessages();
    }
    *problem = "the slider did not move to " + value;
    return false;
}

// A click on the upper half of a stepper for "up", on its lower half for "down".
bool pressStepper(HWND stepper, const std::string& value, std::string* problem) {
    if (value != "up" && value != "down") {
        *problem = "\"" + value + "\" is no press of a stepper (up or down)";
        return false;
    }
    RECT face{};
    GetClientRect(stepper, &face);
    POINT at{};
    const LONG y = value == "up" ? face.bottom / 4 : face.bottom * 3 / 4;
    if (!win32sim::visibleCentre(stepper, at) || !win32sim::click(stepper, POINT{at.x, y})) {
        *problem = "the stepper cannot be pressed";
        return false;
    }
    return true;
}

// A click into the field, its text deleted key by key, the value typed and Enter pressed, which commits it.
bool typeIntoField(HWND field, const std::string& value, std::string* problem) {
    POINT at{};
    if (!win32sim::visibleCentre(field, at) || !win32sim::click(field, at)) {
        *problem = "the field cannot be clicked";
        return false;
    }
    win32sim::pumpMessages();
    win32sim::pressKey(VK_END);
    for (int left = GetWindowTextLengthW(field); left > 0; --left)
        win32sim::pressKey(VK_BACK);
    win32sim::typeText(value + "\r");
    win32sim::pumpMessages();
    if (win32sim::windowCaption(field) != value) {
        *problem = "the field reads \"" + win32sim::windowCaption(field) + "\"";
        return false;
    }
    return true;
}

// The labels of the window that --set can name: those with a control beside them, in creation order, each once.
std::vector<std::string> labelsWithControls(HWND window) {
    std::vector<std::string> captions;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM param) -> BOOL {
            auto* found = reinterpret_cast<std::vector<std::string>*>(param);
            const std::string caption = win32sim::windowCaption(child);
            if (IsWindowVisible(child) && !caption.empty() &&
                std::find(found->begin(), found->end(), caption) == found->end())
                found->push_back(caption);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&captions));
    std::vector<std::string> labels;
    for (const std::string& caption : captions)
        if (controlBeside(window, caption))
            labels.push_back(caption);
    return labels;
}

std::string utf8(const std::wstring& text) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(std::max(n, 0)), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

// The top-level window a window belongs to.
HWND topLevel(HWND hwnd) {
    while (hwnd && (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) && GetParent(hwnd))
        hwnd = GetParent(hwnd);
    return hwnd;
}

// The title of another top-level window that lies over the middle of the control, so that a user's input there
// would reach that window instead; empty when the input reaches the control (or nothing at all lies there).
std::string coveringWindow(HWND control) {
    POINT middle{};
    if (!win32sim::visibleCentre(control, middle))
        return {};
    ClientToScreen(control, &middle);
    const HWND hit = topLevel(WindowFromPoint(middle));
    if (!hit || hit == topLevel(control))
        return {};
    const std::string title = win32sim::windowCaption(hit);
    return title.empty() ? "untitled" : title;
}

// The visible, enabled control of the window captioned `caption` (its "&" marks aside); null when none.
HWND captionedControl(HWND window, const std::string& caption) {
    struct Search {
        const std::string& caption;
        HWND found = nullptr;
    } search{caption};
    EnumChildWindows(
        window,
        [](HWND child, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            std::string text = win32sim::windowCaption(child);
            std::erase(text, '&');
            if (!IsWindowVisible(child) || !IsWindowEnabled(child) || text != s->caption)
                return TRUE;
            s->found = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Says on stderr which window covers the control, when one does: the step cannot act through it, as a user cannot.
bool reportCovered(const char* step, HWND control, const std::string& what, const std::string& window) {
    const std::string cover = control ? coveringWindow(control) : std::string();
    if (cover.empty())
        return false;
    std::fprintf(stderr, "hostsim: %s: \"%s\" in \"%s\" is covered by window \"%s\"\n", step, what.c_str(),
                 window.c_str(), cover.c_str());
    return true;
}

// A list, column or tree view of a window, with its rows as shown: a tree's expanded items in display order.
struct RowView {
    HWND hwnd = nullptr;
    bool tree = false;
    std::vector<std::string> rows;
    std::vector<HTREEITEM> items; // a tree's, row by row
};

std::string rowText(HWND view, bool tree, int row, HTREEITEM item) {
    wchar_t text[512] = {};
    if (tree) {
        TVITEMW it{};
        it.mask = TVIF_TEXT;
        it.hItem = item;
        it.pszText = text;
        it.cchTextMax = 512;
        SendMessageW(view, TVM_GETITEMW, 0, LPARAM(&it));
    } else {
        LVITEMW it{};
        it.iSubItem = 0;
        it.pszText = text;
        it.cchTextMax = 512;
        SendMessageW(view, LVM_GETITEMTEXTW, WPARAM(row), LPARAM(&it));
    }
    return utf8(text);
}

// The visible, enabled list, column and tree views of the window, in creation order.
std::vector<RowView> rowViews(HWND window) {
    std::vector<RowView> views;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM param) -> BOOL {
            wchar_t name[32] = {};
            GetClassNameW(child, name, 32);
            const std::wstring kind = name;
            if ((kind == WC_LISTVIEWW || kind == WC_TREEVIEWW) && IsWindowVisible(child) && IsWindowEnabled(child))
                reinterpret_cast<std::vector<RowView>*>(param)->push_back(RowView{child, kind == WC_TREEVIEWW, {}, {}});
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&views));
    for (RowView& view : views) {
        if (view.tree) {
            // Every shown row is an item past the one before it: at most as many rows as items.
            const LRESULT count = SendMessageW(view.hwnd, TVM_GETCOUNT, 0, 0);
            auto item = HTREEITEM(SendMessageW(view.hwnd, TVM_GETNEXTITEM, TVGN_ROOT, 0));
            for (LRESULT n = 0; item && n < count; ++n) {
                view.items.push_back(item);
                view.rows.push_back(rowText(view.hwnd, true, int(n), item));
                item = HTREEITEM(SendMessageW(view.hwnd, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, LPARAM(item)));
            }
        } else {
            const LRESULT count = SendMessageW(view.hwnd, LVM_GETITEMCOUNT, 0, 0);
            for (LRESULT n = 0; n < count; ++n)
                view.rows.push_back(rowText(view.hwnd, false, int(n), nullptr));
        }
    }
    return views;
}

// The row's rectangle in the view's client area; false when it has none.
bool rowRect(const RowView& view, size_t row, RECT* rect) {
    if (view.tree) {
        std::memcpy(rect, &view.items[row], sizeof(HTREEITEM));
        return SendMessageW(view.hwnd, TVM_GETITEMRECT, TRUE, LPARAM(rect)) != 0;
    }
    rect->left = LVIR_BOUNDS;
    return SendMessageW(view.hwnd, LVM_GETITEMRECT, WPARAM(row), LPARAM(rect)) != 0;
}

} // namespace

bool clickRowStep(const std::string& argument, bool twice) {
    const char* step = twice ? "--double-click-row" : "--click-row";
    std::string window, name;
    splitWindowPath(argument, &window, &name);
    const HWND hwnd = shownWindow(window);
    const std::vector<RowView> views = hwnd ? rowViews(hwnd) : std::vector<RowView>();
    const RowView* view = nullptr;
    size_t row = 0;
    std::string problem = !hwnd ? "no window of that title is shown" : "it has no list, column or tree view";
    unsigned long long number = 0;
    if (name.size() > 1 && name[0] == '#' && parseCount(name.c_str() + 1, ULLONG_MAX, &number)) {
        if (views.size() > 1)
            problem = "it has " + std::to_string(views.size()) + " views: name the row by its text";
        else if (views.size() == 1 && (number == 0 || number > views[0].rows.size()))
            problem = "its view has " + std::to_string(views[0].rows.size()) + " rows";
        else if (views.size() == 1)
            view = &views[0], row = size_t(number - 1);
    } else {
        std::vector<std::string> there;
        int found = 0;
        for (const RowView& v : views)
            for (size_t i = 0; i < v.rows.size(); ++i) {
                there.push_back(v.rows[i]);
                if (v.rows[i] == name && found++ == 0)
                    view = &v, row = i;
            }
        if (found > 1) {
            view = nullptr;
            problem = std::to_string(found) + " rows read \"" + name + "\": name it by its number as #N";
        } else if (!view && !views.empty()) {
            problem = there.empty() ? "its views have no rows" : "its rows are " + quotedList(there);
        }
    }
    if (!view) {
        std::fprintf(stderr, "hostsim: %s: no row \"%s\" in \"%s\"; %s\n", step, name.c_str(), window.c_str(),
                     problem.c_str());
        return false;
    }
    if (reportCovered(step, view->hwnd, name, window))
        return false;
    // Brought into view with the wheel, a notch at a time, as a user does: the wheel turns the view that has the
    // focus, which it takes as a click on it would give it. At most a notch a row.
    RECT client{}, at{};
    GetClientRect(view->hwnd, &client);
    for (size_t notches = view->rows.size() + 1; notches > 0; --notches) {
        if (!rowRect(*view, row, &at) || (at.top >= client.top && at.bottom <= client.bottom))
            break;
        if (GetFocus() != view->hwnd) {
            SetFocus(view->hwnd);
            win32sim::pumpMessages();
        }
        win32sim::mouseWheel(at.top < client.top ? WHEEL_DELTA : -WHEEL_DELTA);
        win32sim::pumpMessages();
    }
    const bool shown = rowRect(*view, row, &at) && at.top >= client.top && at.bottom <= client.bottom;
    const POINT point{std::min<LONG>((at.left + at.right) / 2, (at.left + client.right) / 2), (at.top + at.bottom) / 2};
    const bool done = shown && (twice ? win32sim::doubleClick(view->hwnd, point) : win32sim::click(view->hwnd, point));
    settle();
    if (!done) {
        std::fprintf(stderr, "hostsim: %s: row \"%s\" in \"%s\" could not be reached\n", step, name.c_str(),
                     window.c_str());
        return false;
    }
    std::printf("hostsim: %s row \"%s\" in \"%s\"\n", twice ? "double-clicked" : "clicked", view->rows[row].c_str(),
                window.c_str());
    return true;
}

HWND shownWindow(const std::string& title) {
    struct Search {
        const std::string& title;
        HWND found = nullptr;
    } search{title};
    EnumWindows(
        [](HWND hwnd, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            if (IsWindowVisible(hwnd) && win32sim::windowCaption(hwnd) == s->title)
                s->found = hwnd;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool clickStep(const std::string& argument) {
    std::string window, caption;
    splitWindowPath(argument, &window, &caption);
    const HWND hwnd = shownWindow(window);
    if (hwnd && reportCovered("--click", captionedControl(hwnd, caption), caption, window))
        return false;
    if (!hwnd || !win32sim::clickButton(hwnd, caption)) {
        const std::string there = hwnd ? win32sim::enabledControlsNote(hwnd) : "no window of that title is shown";
        std::fprintf(stderr, "hostsim: --click: no enabled \"%s\" in \"%s\"; %s\n", caption.c_str(), window.c_str(),
                     there.c_str());
        return false;
    }
    settle();
    std::printf("hostsim: clicked \"%s\" in \"%s\"\n", caption.c_str(), window.c_str());
    return true;
}

bool chooseStep(const std::string& argument) {
    std::string window, text;
    splitWindowPath(argument, &window, &text);
    struct Search {
        std::wstring text;
        HWND combo = nullptr;
        int row = -1;
        std::vector<std::string> entries; // of the pop-up menus looked through, for a text that finds none
    } search;
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    search.text.assign(size_t(std::max(n, 0)), L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), search.text.data(), n);
    if (const HWND hwnd = shownWindow(window))
        EnumChildWindows(
            hwnd,
            [](HWND child, LPARAM param) -> BOOL {
                auto* s = reinterpret_cast<Search*>(param);
                wchar_t name[32] = {};
                GetClassNameW(child, name, 32);
                if (std::wstring(name) != L"COMBOBOX" || !IsWindowVisible(child) || !IsWindowEnabled(child))
                    return TRUE;
                const LRESULT row = SendMessageW(child, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(s->text.c_str()));
                if (row < 0) {
                    const LRESULT rows = SendMessageW(child, CB_GETCOUNT, 0, 0);
                    for (LRESULT i = 0; i < rows; ++i) {
                        std::wstring entry(size_t(std::max<LRESULT>(0, SendMessageW(child, CB_GETLBTEXTLEN, i, 0))),
                                           L'\0');
                        SendMessageW(child, CB_GETLBTEXT, i, LPARAM(entry.data()));
                        s->entries.push_back(utf8(entry));
                    }
                    return TRUE;
                }
                s->combo = child;
                s->row = int(row);
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
    if (!search.combo) {
        const std::string there = !shownWindow(window)     ? "no window of that title is shown"
                                  : search.entries.empty() ? "it has no entry to choose"
                                                           : "its entries are " + quotedList(search.entries);
        std::fprintf(stderr, "hostsim: --choose: no entry \"%s\" in \"%s\"; %s\n", text.c_str(), window.c_str(),
                     there.c_str());
        return false;
    }
    if (reportCovered("--choose", search.combo, text, window))
        return false;
    // Pressed on its face, the field at its top: a combo's window may reach down over the room its list takes.
    RECT seen{};
    const LONG field = LONG(SendMessageW(search.combo, CB_GETITEMHEIGHT, WPARAM(-1), 0));
    bool chosen = win32sim::visiblePart(search.combo, seen) &&
                  win32sim::click(search.combo, POINT{(seen.left + seen.right) / 2,
                                                      std::clamp<LONG>(field / 2 + 1, seen.top, seen.bottom - 1)});
    win32sim::pumpMessages();
    HWND list = nullptr;
    for (HWND w = FindWindowExW(nullptr, nullptr, L"ComboLBox", nullptr); w;
         w = FindWindowExW(nullptr, w, L"ComboLBox", nullptr))
        if (IsWindowVisible(w))
            list = w;
    if (chosen && list) {
        // The user sees the list before clicking its row.
        win32sim::render(list);
        RECT rows{};
        GetClientRect(list, &rows);
        const int height = int(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
        // A row scrolled out of the list is brought into it with the wheel, a notch at a time, as a user does.
        const int shown = height > 0 ? std::max(1, int(rows.bottom) / height) : 1;
        for (LRESULT notches = SendMessageW(list, LB_GETCOUNT, 0, 0); notches >= 0; --notches) {
            const int top = int(SendMessageW(list, LB_GETTOPINDEX, 0, 0));
            if (search.row >= top && search.row < top + shown)
                break;
            win32sim::mouseWheel(search.row < top ? WHEEL_DELTA : -WHEEL_DELTA);
            win32sim::pumpMessages();
        }
        const int top = int(SendMessageW(list, LB_GETTOPINDEX, 0, 0));
        const POINT at{rows.right / 2, (search.row - top) * height + height / 2};
        const LRESULT hit = SendMessageW(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(at.x, at.y));
        chosen = height > 0 && HIWORD(hit) == 0 && int(LOWORD(hit)) == search.row && win32sim::click(list, at);
    } else {
        chosen = false;
    }
    settle();
    if (!chosen || SendMessageW(search.combo, CB_GETCURSEL, 0, 0) != search.row) {
        std::fprintf(stderr, "hostsim: --choose: \"%s\" in \"%s\" could not be chosen\n", text.c_str(), window.c_str());
        return false;
    }
    std::printf("hostsim: chose \"%s\" in \"%s\"\n", text.c_str(), window.c_str());
    return true;
}

bool setStep(const std::string& argument) {
    std::string window, label, value, problem;
    splitSetting(argument, &window, &label, &value);
    const HWND hwnd = shownWindow(window);
    const HWND control = hwnd ? controlBeside(hwnd, label) : nullptr;
    if (!control) {
        std::string there = "no window of that title is shown";
        if (hwnd) {
            const std::vector<std::string> labels = labelsWithControls(hwnd);
            there = labels.empty() ? "no label has a control beside it"
                                   : "the labels with a control beside them are " + quotedList(labels);
        }
        std::fprintf(stderr, "hostsim: --set: no control beside \"%s\" in \"%s\"; %s\n", label.c_str(), window.c_str(),
                     there.c_str());
        return false;
    }
    if (reportCovered("--set", control, label, window))
        return false;
    wchar_t name[32] = {};
    GetClassNameW(control, name, 32);
    const std::wstring kind = name;
    const bool done = kind == TRACKBAR_CLASSW ? moveSlider(control, value, &problem)
                      : kind == L"EDIT"       ? typeIntoField(control, value, &problem)
                                              : pressStepper(control, value, &problem);
    settle();
    if (!done) {
        std::fprintf(stderr, "hostsim: --set: \"%s\" in \"%s\": %s\n", label.c_str(), window.c_str(), problem.c_str());
        return false;
    }
    std::printf("hostsim: set \"%s\" in \"%s\" to \"%s\"\n", label.c_str(), window.c_str(), value.c_str());
    return true;
}

} // namespace hostsim::cli
