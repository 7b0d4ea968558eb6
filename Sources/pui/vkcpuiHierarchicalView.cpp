#include "vkcpuiHierarchicalView.h"

#include "afxwin.h"
#include "commctrl.h"
#include "vkcaipIllustrator.h"
#include "vkcplatStringUtils.h"
#include "vkcpuiTreeColumnEntryData.h"
#include "vkcpuiWindow.h"
#include "vkcpui__NativeControls.h"
#include "vkcpui__RowBackground.h"

namespace vkc::pui {

namespace {

// WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_DISABLEDRAGDROP |
// TVS_SHOWSELALWAYS.
constexpr DWORD kTreeStyle = 0x50800037;
// A node showing a picture gets this many spaces as its item text, so the text rectangle has room for it.
constexpr size_t kPictureSpaces = 64;

bool darkInterface() {
    aip::Illustrator* app = aip::Illustrator::instance();
    return app && app->isDarkTheme();
}

// The first picture identifier of the interface's group: what decides whether a node shows a picture.
uint16_t firstPicture(const BaseTreeEntryData& node, bool dark) {
    return node.imageIDs()[dark ? 5 : 0];
}

// What the user reads for a node: the picture's identifier, signed, when it shows one, else its text.
std::string shownText(const BaseTreeEntryData& node, bool dark) {
    const uint16_t picture = firstPicture(node, dark);
    return picture ? plat::intToString(static_cast<int16_t>(picture)) : node.text();
}

} // namespace

HierarchicalView::HierarchicalView(const aip::Rect& frame)
    : Widget(kHierarchicalViewWidget, frame, std::string()), CustomEventsWidget(kHierarchicalViewWidget) {}

HierarchicalView::HierarchicalView(const HierarchicalView& other)
    : Widget(other, std::string()), HierarchicalEntriesWidget(), ValueChangedWidget(),
      CustomEventsWidget(kHierarchicalViewWidget) {
    setEntries(other.nodes().cloneAll(), true);
    linkParents();
    selectIndexPath(other.nodes().path());
}

HierarchicalView::~HierarchicalView() = default;

void HierarchicalView::cloneChildren(const BaseTreeEntryData& source, BaseTreeEntryData& copy) {
    __cloneChildren(source, copy);
}

void HierarchicalView::cloneChildren(const BaseTreeColumnEntryData& source, BaseTreeColumnEntryData& copy) {
    __cloneChildren(source, copy);
}

Widget* HierarchicalView::clone() const {
    return new HierarchicalView(*this);
}

std::vector<int32_t> HierarchicalView::selectedIndexPath() {
    return storedPath();
}

bool HierarchicalView::selectIndexPath(const std::vector<int32_t>& path) {
    clearSelection();
    if (!HierarchicalEntriesWidget::selectIndexPath(path))
        return false;
    const HWND tree = nativeWindow();
    if (!tree)
        return true;
    return nodes().selectStoredItem(tree);
}

bool HierarchicalView::selectIDPath(const std::vector<std::string>& path) {
    clearSelection();
    return HierarchicalEntriesWidget::selectIDPath(path);
}

std::vector<std::string> HierarchicalView::selectedTextPath() {
    const bool dark = darkInterface();
    return nodes().keysAlongPath([dark](const BaseTreeEntryData& node) { return shownText(node, dark); });
}

bool HierarchicalView::selectTextPath(const std::vector<std::string>& path) {
    clearSelection();
    return HierarchicalEntriesWidget::selectTextPath(path);
}

void HierarchicalView::clearSelection() {
    const HWND tree = nativeWindow();
    if (!tree || !__uiGlobals())
        return;
    __selectItemByProgram(tree, nullptr);
}

core::Callback* HierarchicalView::expansionCallback() const {
    return expansion_.get();
}

void HierarchicalView::setExpansionCallback(core::Callback* callback) {
    expansion_.set(callback);
}

BaseTreeEntryData* HierarchicalView::expandedNode() const {
    return expandedNode_;
}

bool HierarchicalView::__fireExpansion(BaseTreeEntryData* node) {
    if (!expansion_.get())
        return true;
    if (__PluginGlobals* globals = __uiGlobals())
        globals->expansionWidget() = this;
    expandedNode_ = node;
    if (!expansion_.fire())
        return false;
    expandedNode_ = nullptr;
    return true;
}

std::string HierarchicalView::text() {
    const std::vector<std::string> path = selectedTextPath();
    return path.empty() ? "" : path.back();
}

void HierarchicalView::setText(const std::string&) {}

void HierarchicalView::redraw() {
    linkParents();
    const HWND tree = nativeWindow();
    if (!tree || !__uiGlobals())
        return;
    __refillKeepingScroll(tree, [this] { fill(); });
}

void HierarchicalView::refresh() {
    if (nativeWindow() && window())
        applyBackground();
}

void HierarchicalView::create(Window* window) {
    const auto make = [this, window](__NativeControls& controls, CWnd& view) {
        return controls.createHierarchicalView(this, 0, kTreeStyle, creationRect(window), &view, controlID());
    };
    if (!placeNativeControl<CWnd>(window, make))
        return;
    applyBackground();
    // Nodes set before the view was placed have no parents yet, and the index paths climb through them.
    linkParents();
    // A path selected while the view had no control shows once the items exist, as a selection by program.
    const std::vector<int32_t> selected = storedPath();
    fill();
    storedPath() = selected;
    if (nodes().nodeAt(selected))
        nodes().selectStoredItem(nativeWindow());
    applyFont();
    Widget::create(window);
    setCreated(true);
}

void HierarchicalView::fill() {
    const HWND tree = nativeWindow();
    if (!tree)
        return;
    const bool dark = darkInterface();
    nodes().fill(tree, refilling_, &__PluginGlobals::expanding, [dark](const BaseTreeEntryData& node) {
        return firstPicture(node, dark) ? std::wstring(kPictureSpaces, L' ') : plat::utf8ToWString(node.text());
    });
}

void HierarchicalView::applyBackground() {
    if (const HWND tree = nativeWindow())
        SendMessageW(tree, TVM_SETBKCOLOR, 0, static_cast<LPARAM>(__plainRowColor(this).toCOLORREF()));
}

} // namespace vkc::pui
