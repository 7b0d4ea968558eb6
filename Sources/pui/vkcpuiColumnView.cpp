/*
 * Puts the shared row list onto a native report-style list control, with row n of the control
 * standing for slot n. Until `create` has made the control, widths and selection live in the
 * stored fields; from then on the control is asked first, since the user can select and resize
 * there. Widths are stored unscaled and multiplied by the window's scale factor on the way to the
 * control, divided on the way back. Single edits touch one native row through `slotEdited`, while
 * `redraw` empties the control and fills it again. Both rely on the rows having been changed
 * beforehand.
 */
#include "vkcpuiColumnView.h"

#include "afxcmn.h"
#include "vkcmath.h"
#include "vkcplatStringUtils.h"
#include "vkcpuiTextMeasure.h"
#include "vkcpuiWindow.h"
#include "vkcpui__ChoiceAfterEdit.h"
#include "vkcpui__ListRows.h"
#include "vkcpui__NativeControls.h"
#include "vkcpui__PluginGlobals.h"

#include <algorithm>
#include <cmath>

namespace vkc::pui {

namespace {

// WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LVS_NOSORTHEADER | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS |
// LVS_SINGLESEL | LVS_REPORT; LVS_NOCOLUMNHEADER added when the header is hidden.
constexpr DWORD kColumnStyle = 0x50A0840D;

// Measured columns leave room around their widest text.
constexpr double kMeasureLineFactor = 1.5;
constexpr double kMeasureSlack = 1.25;

int headerItemCount(HWND list) {
    // -1 tells a list without a header window from one whose header has no columns: `columnWidths`
    // gives the stored widths for the first and an empty result for the second.
    const auto header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    return header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : -1;
}

} // namespace

ColumnView::ColumnView(const aip::Rect& frame, const std::vector<std::string>& columnNames, bool headerShown,
                       const std::vector<double>& widths)
    : Widget(kColumnViewWidget, frame, std::string()), ColumnEntriesWidget(static_cast<uint16_t>(columnNames.size())),
      CustomEventsWidget(kColumnViewWidget), widths_(widths) {
    setHeaderShown(headerShown);
    for (size_t c = 0; c < columnNames.size(); ++c)
        names().at(c) = columnNames[c];
}

ColumnView::~ColumnView() = default;

Widget* ColumnView::clone() const {
    auto* self = const_cast<ColumnView*>(this);
    // `names()` is read because `columnNames()` gives null under a hidden header, and the copy
    // must keep the names.
    std::vector<std::string> columnNames(self->names().begin(), self->names().end());
    auto* copy = new ColumnView(frameInWindow(nullptr), columnNames, headerShown(), widths_);
    copy->setInset(inset());
    ColumnEntryVector rows;
    for (const BaseColumnEntryData* row : *self->entries())
        if (row)
            rows.pushBack(row->clone());
    copy->setEntries(rows, true);
    copy->updateNativeEntries();
    copy->selectIndex(self->selectedIndex());
    return copy;
}

std::string ColumnView::text() {
    return "";
}

void ColumnView::setText(const std::string&) {}

int32_t ColumnView::selectedIndex() {
    // The search starts before the first row and gives -1 when none is selected, the same value
    // the stored index uses for none.
    if (const HWND list = nativeWindow())
        return static_cast<int32_t>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    return storedSelectedIndex();
}

bool ColumnView::selectIndex(int32_t index) {
    // Done before the range check, so an index outside the rows leaves nothing selected, unlike in
    // the base class, which keeps the old choice.
    clearSelection();
    if (!ColumnEntriesWidget::selectIndex(index))
        return false;
    if (!nativeWindow())
        return true;
    if (!__uiGlobals())
        return false;
    __selectListRow(nativeWindow(), index, true);
    return true;
}

bool ColumnView::selectEntryByID(const std::string& id) {
    clearSelection();
    return ColumnEntriesWidget::selectEntryByID(id);
}

void ColumnView::clearSelection() {
    setStoredSelectedIndex(-1);
    if (!nativeWindow() || !__uiGlobals())
        return;
    const auto count = static_cast<int32_t>(entries()->size());
    for (int32_t row = 0; row < count; ++row)
        __selectListRow(nativeWindow(), row, false);
}

std::vector<double> ColumnView::columnWidths() {
    const HWND list = nativeWindow();
    Window* parent = window();
    const int items = list && parent ? headerItemCount(list) : -1;
    if (items < 0)
        return widths_;
    // Pixels on the control become unscaled widths: 150 at a scale of 1.5 gives 100.
    const double scale = scaleFactor(parent);
    std::vector<double> widths;
    for (int c = 0; c < items; ++c)
        widths.push_back(static_cast<double>(SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0)) /
                         scale);
    return widths;
}

void ColumnView::setColumnWidths(const std::vector<double>& widths) {
    widths_ = widths;
    const HWND list = nativeWindow();
    Window* parent = window();
    const int items = list && parent ? headerItemCount(list) : -1;
    if (items < 1)
        return;
    const double scale = scaleFactor(parent);
    for (size_t c = 0; c < widths.size() && c < static_cast<size_t>(items); ++c) {
        // A stored -80 at a scale of 1.5 sets 120 pixels; the message takes the width in the low
        // word.
        const auto width = static_cast<WORD>(math::roundToInt(std::fabs(widths[c] * scale)));
        SendMessageW(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(c), MAKELPARAM(width, 0));
    }
}

bool ColumnView::fixedWidths() const {
    return fixedWidths_;
}

void ColumnView::setFixedWidths(bool fixed) {
    fixedWidths_ = fixed;
}

core::Callback* ColumnView::cellClickCallback() const {
    return cellClick_.callback();
}

void ColumnView::setCellClickCallback(core::Callback* callback) {
    cellClick_.setCallback(callback);
}

BaseColumnEntryData* ColumnView::clickedEntry() const {
    return cellClick_.row();
}

int32_t ColumnView::clickedColumn() const {
    return cellClick_.column();
}

bool ColumnView::fireCellClick(BaseColumnEntryData* row, int32_t column) {
    return cellClick_.fire(this, row, column);
}

void ColumnView::redraw() {
    updateNativeEntries();
    const HWND list = nativeWindow();
    Window* parent = window();
    if (!list || !parent)
        return;
    // Taken before the columns are deleted, since the control holds the widths the user dragged.
    // An empty result leaves the control as it is.
    const std::vector<double> shown = columnWidths();
    if (shown.empty())
        return;
    // The native selection goes with the rows and is not restored here; `replaceEntries` selects
    // again after its redraw.
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    // Last to first, because each deletion would shift the columns after it. Column 0 stays and
    // only gets its name again.
    for (auto c = static_cast<int32_t>(shown.size()) - 1; c >= 1; --c)
        SendMessageW(list, LVM_DELETECOLUMN, static_cast<WPARAM>(c), 0);
    utils::Vector<std::string>* shownNames = columnNames();
    std::wstring first = shownNames && !shownNames->isEmpty() ? plat::utf8ToWString(shownNames->at(0)) : L"";
    LVCOLUMNW column{};
    // The format and width are read first and written back with the text, so column 0 keeps its
    // size.
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_SUBITEM;
    SendMessageW(list, LVM_GETCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    column.mask |= LVCF_TEXT;
    column.pszText = first.data();
    SendMessageW(list, LVM_SETCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    const double scale = scaleFactor(parent);
    for (int32_t c = 1; c < columnCount() && static_cast<size_t>(c) < shown.size(); ++c)
        __insertListColumn(list, c, shownNames ? shownNames->at(static_cast<size_t>(c)) : std::string(),
                           shown[c] * scale);
    insertRows(columnCount());
}

void ColumnView::refresh() {
    const HWND list = nativeWindow();
    if (!list || !window())
        return;
    __applyListBackground(list, this);
}

void ColumnView::create(Window* window) {
    const auto make = [this](__NativeControls& controls, CWnd&) { return controls.newColumnView(this); };
    const auto place = [this, window](CListCtrl& list, CWnd& view) {
        const DWORD style = kColumnStyle | (headerShown() ? 0 : LVS_NOCOLUMNHEADER);
        return list.Create(style, creationRect(window), &view, controlID()) != FALSE;
    };
    CListCtrl* list = placeNativeControl<CListCtrl>(window, make, place);
    if (!list)
        return;
    const HWND native = list->GetSafeHwnd();
    __prepareList(native, this);
    const double scale = scaleFactor(window);
    utils::Vector<std::string>* shownNames = columnNames();
    for (int32_t c = 0; c < columnCount(); ++c)
        __insertListColumn(native, c, shownNames ? shownNames->at(static_cast<size_t>(c)) : std::string(),
                           initialWidth(c) * scale);
    // `selectedIndex()` would now ask the new control, where no row is selected yet, so the stored
    // index is read. Its row must exist before it can be selected.
    const int32_t stored = storedSelectedIndex();
    insertRows(columnCount());
    // A selection made before the control existed shows on it.
    if (stored >= 0)
        __selectListRow(nativeWindow(), stored, true);
    applyFont();
    Widget::create(window);
    setCreated(true);
}

void ColumnView::insertRows(int32_t columns) {
    // Every slot gets its row, so a row's index is its slot's position.
    const auto count = static_cast<int32_t>(entries()->size());
    for (int32_t index = 0; index < count; ++index)
        insertRow(index, columns);
}

void ColumnView::insertRow(int32_t index, int32_t columns) {
    const HWND list = nativeWindow();
    const BaseColumnEntryData* row = entries()->at(static_cast<size_t>(index));
    // A null slot or a record without texts still gets a blank row, otherwise the rows below would
    // no longer match their slots.
    const std::vector<std::string> texts = row ? row->columnTexts() : std::vector<std::string>();
    __insertListRow(list, index, texts.empty() ? std::string() : texts[0]);
    // Column 0 is the item itself and the rest are subitems. With two texts and four columns,
    // columns 2 and 3 stay blank.
    for (int32_t c = 1; c < columns && static_cast<size_t>(c) < texts.size(); ++c) {
        std::wstring text = plat::utf8ToWString(texts[static_cast<size_t>(c)]);
        LVITEMW cell{};
        cell.mask = LVIF_TEXT | LVIF_STATE;
        cell.iItem = index;
        cell.iSubItem = c;
        cell.pszText = text.data();
        SendMessageW(list, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&cell));
    }
}

void ColumnView::slotEdited(int32_t slot, bool added, int32_t chosen) {
    const HWND list = nativeWindow();
    // Without a control, window or columns there is no native row to edit, so the base version
    // stores the choice and asks for a redraw.
    if (!list || !window() || columnWidths().empty()) {
        ColumnEntriesWidget::slotEdited(slot, added, chosen);
        return;
    }
    if (added)
        insertRow(slot, columnCount());
    else
        SendMessageW(list, LVM_DELETEITEM, static_cast<WPARAM>(slot), 0);
    // The control shifts its own selection and the stored index follows. With row 2 chosen and
    // slot 0 deleted, it becomes 1.
    setStoredSelectedIndex(__choiceAfterEdit(chosen, slot, added));
}

double ColumnView::initialWidth(int32_t c) {
    if (static_cast<size_t>(c) < widths_.size())
        return std::fabs(widths_[static_cast<size_t>(c)]);
    const double points = fontSize();
    const auto measure = [&](const std::string& text) {
        // At 12 points the text is measured for a height of 18, and a result of 40 becomes 50.
        return textWidthForHeight(text, kMeasureLineFactor * points, points) * kMeasureSlack;
    };
    const utils::Vector<std::string>* shownNames = columnNames();
    // Under a hidden header the name does not count, so a column without texts gets width 0.
    // Otherwise the widest candidate wins; `create` applies the scale to the result.
    double width = shownNames ? measure(shownNames->at(static_cast<size_t>(c))) : 0.0;
    for (const BaseColumnEntryData* row : *entries()) {
        if (!row)
            continue;
        const std::vector<std::string> texts = row->columnTexts();
        if (static_cast<size_t>(c) < texts.size())
            width = std::max(width, measure(texts[static_cast<size_t>(c)]));
    }
    return width;
}

} // namespace vkc::pui
