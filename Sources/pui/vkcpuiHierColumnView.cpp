/*
 * Shows a tree with columns through two native controls, a tree and a header, that this class
 * keeps aligned. create places the controls, links and fills the nodes, shows a stored selection
 * and then inserts the columns; until then a selection or column widths are only stored. A frame
 * given to the view covers both controls: treeRect takes the header strip off on the way in, and
 * frameInWindow adds it again on the way out. Expansions and cell clicks come in through
 * __fireExpansion and __fireCellClick, whose false result means the view is gone.
 */
#include "vkcpuiHierColumnView.h"

#include "afxcmn.h"
#include "vkcmath.h"
#include "vkcplatStringUtils.h"
#include "vkcpuiHierarchicalView.h"
#include "vkcpuiTextMeasure.h"
#include "vkcpuiWindow.h"
#include "vkcpui__NativeControls.h"
#include "vkcpui__NativeWindow.h"
#include "vkcpui__RowBackground.h"

#include <algorithm>
#include <cmath>

namespace vkc::pui {

namespace {

// WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_NOHSCROLL | TVS_FULLROWSELECT | TVS_NOTOOLTIPS | TVS_SHOWSELALWAYS |
// TVS_DISABLEDRAGDROP | TVS_LINESATROOT | TVS_HASLINES | TVS_HASBUTTONS.
constexpr DWORD kTreeStyle = 0x508090B7;
// Every row's item text: the cells are painted over the room it makes.
constexpr size_t kRowSpaces = 64;
// Both heights are unscaled; headerHeight picks one by window type and multiplies it by the scale
// factor, so at scale 2 they become 34 and 38 pixels.
constexpr double kPanelHeaderHeight = 17.0;
constexpr double kDialogHeaderHeight = 19.0;
// A column without a stored width gets its widest text, measured in a box this many font sizes high, with room.
constexpr double kMeasureHeightFactor = 1.5;
constexpr double kMeasureRoom = 1.25;

// The count of 2 makes MapWindowPoints treat the RECT as its two corner points and move both from
// screen coordinates to the parent's client coordinates.
RECT rectInParent(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

} // namespace

// Widget is a virtual base, so this most derived class has to construct it with the frame;
// HierColumnEntriesWidget cannot do so on its behalf.
HierColumnView::HierColumnView(const aip::Rect& frame, const std::vector<std::string>& columnNames, bool headerShown,
                               const std::vector<double>& widths)
    : Widget(kHierColumnViewWidget, frame, std::string()), HierColumnEntriesWidget(columnNames, headerShown),
      CustomEventsWidget(kHierColumnViewWidget), widths_(widths) {}

// The names come from allColumnNames because columnNames answers null while the source's header is
// hidden.
HierColumnView::HierColumnView(const HierColumnView& other)
    : Widget(other, std::string()),
      HierColumnEntriesWidget(std::vector<std::string>(other.allColumnNames().begin(), other.allColumnNames().end()),
                              other.headerShown()),
      ValueChangedWidget(), CustomEventsWidget(kHierColumnViewWidget), widths_(other.widths_) {
    TreeColumnEntryVector clones;
    for (const BaseTreeColumnEntryData* node : *other.nodes().entries()) {
        if (!node)
            continue;
        BaseTreeColumnEntryData* copy = node->clone();
        // The children are copied in a separate step, by the helper that HierarchicalView shares
        // with this class.
        HierarchicalView::cloneChildren(*node, *copy);
        clones.pushBack(copy);
    }
    setEntries(clones, true);
    linkParents();
    // The copy has no native control yet, so this only checks and stores the path; create selects
    // the matching item later.
    selectIndexPath(other.nodes().path());
}

HierColumnView::~HierColumnView() = default;

Widget* HierColumnView::clone() const {
    return new HierColumnView(*this);
}

std::vector<int32_t> HierColumnView::selectedIndexPath() {
    return storedPath();
}

bool HierColumnView::selectIndexPath(const std::vector<int32_t>& path) {
    // The native selection goes first, so a path that leads nowhere leaves the tree with nothing
    // selected while the stored path keeps its former value.
    clearSelection();
    if (!HierColumnEntriesWidget::selectIndexPath(path))
        return false;
    const HWND tree = nativeWindow();
    // Without a control the stored path is enough, since create selects its item once the tree is
    // filled.
    if (!tree)
        return true;
    return nodes().selectStoredItem(tree);
}

bool HierColumnView::selectIDPath(const std::vector<std::string>& path) {
    clearSelection();
    return HierColumnEntriesWidget::selectIDPath(path);
}

void HierColumnView::clearSelection() {
    const HWND tree = nativeWindow();
    if (!tree || !__uiGlobals())
        return;
    __selectItemByProgram(tree, nullptr);
}

std::vector<double> HierColumnView::columnWidths() {
    CHeaderCtrl* columns = header();
    if (!nativeWindow() || !window() || !columns || !columns->GetSafeHwnd())
        return widths_;
    const double scale = scaleFactor(window());
    std::vector<double> widths;
    const int count = columns->GetItemCount();
    for (int c = 0; c < count; ++c) {
        HDITEMW item{};
        item.mask = HDI_WIDTH;
        // Dividing undoes the scaling of setColumnWidths: 150 pixels at scale 1.5 are reported as
        // 100.
        widths.push_back(columns->GetItem(c, &item) ? item.cxy / scale : 0.0);
    }
    return widths;
}

void HierColumnView::setColumnWidths(const std::vector<double>& widths) {
    // Stored even without a header, because insertHeaderItems takes its widths from here when the
    // control is created.
    widths_ = widths;
    CHeaderCtrl* columns = header();
    if (!nativeWindow() || !window() || !columns || !columns->GetSafeHwnd())
        return;
    const double scale = scaleFactor(window());
    // GetItemCount answers -1 on failure, which max turns into 0 before the cast to an unsigned
    // type. Surplus widths are ignored and columns without a new width keep theirs: 3 columns and
    // 5 widths set 3, 3 columns and 2 widths set 2.
    const size_t count = std::min(static_cast<size_t>(std::max(columns->GetItemCount(), 0)), widths.size());
    for (size_t c = 0; c < count; ++c) {
        HDITEMW item{};
        item.mask = HDI_WIDTH;
        // The sign is dropped before scaling, so -80 at scale 1.25 gives 100 pixels.
        item.cxy = __roundInt(std::fabs(widths[c]) * scale);
        columns->SetItem(static_cast<int>(c), &item);
    }
}

bool HierColumnView::fixedWidths() const {
    return fixedWidths_;
}

void HierColumnView::setFixedWidths(bool fixed) {
    fixedWidths_ = fixed;
}

core::Callback* HierColumnView::cellClickCallback() const {
    return cellClick_.callback();
}

void HierColumnView::setCellClickCallback(core::Callback* callback) {
    cellClick_.setCallback(callback);
}

BaseTreeColumnEntryData* HierColumnView::clickedNode() const {
    return cellClick_.row();
}

int32_t HierColumnView::clickedColumn() const {
    return cellClick_.column();
}

core::Callback* HierColumnView::expansionCallback() const {
    return expansion_.get();
}

void HierColumnView::setExpansionCallback(core::Callback* callback) {
    expansion_.set(callback);
}

BaseTreeColumnEntryData* HierColumnView::expandedNode() const {
    return expandedNode_;
}

bool HierColumnView::__fireExpansion(BaseTreeColumnEntryData* node) {
    // With no callback nothing can have destroyed the view, so the caller may go on using it.
    if (!expansion_.get())
        return true;
    if (__PluginGlobals* globals = __uiGlobals())
        globals->expansionWidget() = this;
    expandedNode_ = node;
    // After a false result this object no longer exists, so no member may be touched;
    // expandedNode_ is reset only on the path where the view survived.
    if (!expansion_.fire())
        return false;
    expandedNode_ = nullptr;
    return true;
}

bool HierColumnView::__fireCellClick(BaseTreeColumnEntryData* node, int32_t column) {
    return cellClick_.fire(this, node, column);
}

CHeaderCtrl* HierColumnView::header() const {
    __NativeControls* controls = __nativeControls();
    CWnd* tree = nativeControl();
    return controls && tree ? controls->hierColumnViewHeader(tree) : nullptr;
}

int32_t HierColumnView::headerHeight(Window* window) const {
    // A missing window counts as type -1 and so takes the panel height.
    const int32_t type = window ? window->type() : -1;
    const bool panelKind = type == 1 || type == 3 || type == -1;
    return static_cast<int32_t>(
        math::roundToInt((panelKind ? kPanelHeaderHeight : kDialogHeaderHeight) * scaleFactor(window)));
}

// Once the header exists, the frame is read back from the placed controls and rounded to whole
// units; otherwise the base class answers.
aip::Rect HierColumnView::frame() const {
    if (!headerShown() || !nativeWindow() || !window() || !header() || !header()->GetSafeHwnd())
        return Widget::frame();
    const aip::Rect whole = frameInWindow(window());
    return aip::Rect(math::roundToInt(whole.origin.x), math::roundToInt(whole.origin.y),
                     math::roundToInt(whole.size.width), math::roundToInt(whole.size.height));
}

aip::Rect HierColumnView::frameInWindow(Window* window) const {
    Window* target = window ? window : this->window();
    // The base measures the tree control alone. The header is a separate control above it, so its
    // strip has to be added below.
    const aip::Rect tree = Widget::frameInWindow(window);
    CHeaderCtrl* columns = header();
    if (!headerShown() || !nativeWindow() || !target || !columns || !columns->GetSafeHwnd())
        return tree;
    const RECT strip = rectInParent(columns->GetSafeHwnd());
    const double scale = scaleFactor(target);
    const double stripHeight = (strip.bottom - strip.top) / scale;
    // With scale 1, a strip from 30 to 47 and a tree 200 high give y 30 and height 217. The larger
    // of the two widths is used, because the header is placed 2 pixels narrower than the tree.
    return aip::Rect(tree.origin.x, strip.top / scale, std::max(tree.size.width, (strip.right - strip.left) / scale),
                     tree.size.height + stripHeight);
}

RECT HierColumnView::treeRect(const aip::Rect& frame, Window* window) const {
    const double scale = scaleFactor(window);
    RECT rect{__roundInt(frame.origin.x * scale), __roundInt(frame.origin.y * scale), 0, 0};
    int height = __roundInt(frame.size.height * scale);
    rect.right = rect.left + __roundInt(frame.size.width * scale);
    if (headerShown()) {
        const int strip = headerHeight(window);
        // The tree starts one pixel up, under the strip's last row, yet loses the full strip in
        // height. At scale 1 with a strip of 17, a frame at y 10 and 217 high gives a tree from 26
        // to 226, one pixel short of the frame's bottom at 227.
        rect.top += strip - 1;
        height -= strip;
    }
    rect.bottom = rect.top + height;
    return rect;
}

void HierColumnView::setFrame(const aip::Rect& frame) {
    Widget::setFrame(frame);
    CHeaderCtrl* columns = header();
    const HWND tree = nativeWindow();
    // Without both controls only the base class's work is done; create computes the tree's
    // rectangle when it places them.
    if (!tree || !window() || !columns || !columns->GetSafeHwnd())
        return;
    const RECT rect = treeRect(frame, window());
    MoveWindow(tree, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
    const double scale = scaleFactor(window());
    // The header is inset by one pixel on each side of the tree: a tree from 10 to 210 gets a
    // header from 11 to 209.
    MoveWindow(columns->GetSafeHwnd(), rect.left + 1, __roundInt(frame.origin.y * scale), rect.right - rect.left - 2,
               headerHeight(window()), TRUE);
}

void HierColumnView::setEnabled(bool enabled) {
    Widget::setEnabled(enabled);
    CHeaderCtrl* columns = header();
    if (columns && columns->GetSafeHwnd()) {
        // The header is a window of its own and does not follow the tree's enabled state, so it is
        // switched and repainted here.
        EnableWindow(columns->GetSafeHwnd(), enabled ? TRUE : FALSE);
        InvalidateRect(columns->GetSafeHwnd(), nullptr, TRUE);
    }
}

void HierColumnView::setVisible(bool visible) {
    Widget::setVisible(visible);
    CHeaderCtrl* columns = header();
    // A header the widget does not show stays hidden: the common set-up replays the visible state after creation.
    if (columns && columns->GetSafeHwnd())
        ShowWindow(columns->GetSafeHwnd(), visible && headerShown() ? SW_SHOWNOACTIVATE : SW_HIDE);
}

std::string HierColumnView::text() {
    return "";
}

void HierColumnView::setText(const std::string&) {}

void HierColumnView::redraw() {
    const HWND tree = nativeWindow();
    if (!tree || !__uiGlobals())
        return;
    // Reached only with a control present; nodes set while detached get their parents in create.
    // The links must be in place before the refill.
    linkParents();
    __refillKeepingScroll(tree, [this] { fill(); });
}

void HierColumnView::refresh() {
    // Sends only the background colour again; items, columns and selection stay as they are.
    if (nativeWindow() && window())
        applyBackground();
}

void HierColumnView::create(Window* window) {
    const auto make = [this, window](__NativeControls& controls, CWnd& view) {
        const int32_t strip = headerHeight(window);
        // No header exists at this point, so frameInWindow answers the base's frame, and treeRect
        // then leaves room for the strip from the start.
        return controls.createHierColumnView(this, strip, 0, kTreeStyle, treeRect(frameInWindow(window), window), &view,
                                             controlID());
    };
    // When no control could be placed, the view is not marked as created and its stored nodes,
    // path and widths stay as they were.
    if (!placeNativeControl<CWnd>(window, make))
        return;
    applyBackground();
    linkParents();
    fill();
    // A path chosen while detached shows once the items exist, reported to no one.
    if (!storedPath().empty())
        nodes().selectStoredItem(nativeWindow());
    // The font must be set before the columns go in, because insertHeaderItems passes the tree's
    // font on to the header.
    applyFont();
    insertHeaderItems();
    Widget::create(window);
    setCreated(true);
}

void HierColumnView::insertHeaderItems() {
    CHeaderCtrl* columns = header();
    if (!columns || !columns->GetSafeHwnd())
        return;
    if (!headerShown())
        ShowWindow(columns->GetSafeHwnd(), SW_HIDE);
    const double scale = scaleFactor(window());
    const double points = fontSize();
    // Measures in unscaled units: at a font size of 10 the box is 15 high, and a text 40 wide
    // yields a column of 50.
    auto measured = [points](const std::string& text) {
        return textWidthForHeight(text, kMeasureHeightFactor * points, points) * kMeasureRoom;
    };
    utils::Vector<std::string>* names = columnNames();
    // Columns are inserted for a hidden header too, with empty captions, since columnWidths and
    // setColumnWidths work on the header's items.
    for (uint32_t c = 0; c < columnCount(); ++c) {
        const std::string name = names ? names->at(c) : std::string();
        double width = 0.0;
        if (c < widths_.size()) {
            width = std::fabs(widths_[c]);
        } else {
            width = measured(name);
            // Only the top-level nodes are measured, so a longer text deeper in the tree does not
            // widen its column. A node with fewer texts than columns is passed over for the rest.
            for (const BaseTreeColumnEntryData* node : *nodes().entries()) {
                if (!node)
                    continue;
                const std::vector<std::string> texts = node->columnTexts();
                if (c < texts.size())
                    width = std::max(width, measured(texts[c]));
            }
        }
        // pszText points into this string, so it has to live until InsertItem returns; the length
        // given below includes the terminating null.
        std::wstring caption = plat::utf8ToWString(name);
        HDITEMW item{};
        item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
        item.fmt = HDF_STRING;
        item.cxy = __roundInt(width * scale);
        item.pszText = caption.data();
        item.cchTextMax = static_cast<int>(caption.size() + 1);
        columns->InsertItem(static_cast<int>(c), &item);
    }
    if (const HWND tree = nativeWindow())
        SendMessageW(columns->GetSafeHwnd(), WM_SETFONT, SendMessageW(tree, WM_GETFONT, 0, 0), TRUE);
}

// Both callers, create and redraw, link the parents before they come here. The refilling_ flag
// handed to the shared fill is the one isRefilling reports.
void HierColumnView::fill() {
    if (const HWND tree = nativeWindow())
        nodes().fill(tree, refilling_, &__PluginGlobals::treeColumnExpanding,
                     [](const BaseTreeColumnEntryData&) { return std::wstring(kRowSpaces, L' '); });
}

// The colour is asked for anew on each call, so refresh can pick up a change made since create.
void HierColumnView::applyBackground() {
    if (const HWND tree = nativeWindow())
        SendMessageW(tree, TVM_SETBKCOLOR, 0, static_cast<LPARAM>(__plainRowColor(this).toCOLORREF()));
}

} // namespace vkc::pui
