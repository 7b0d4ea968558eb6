/*
 * Shows a tree of public entries through a platform view, with a companion record holding the
 * handles of the top-level entries whose nodes the view displays. Entries flow from the handles to
 * the view when they are set or updated, while expanded flags flow back from the nodes through
 * pullExpanded. Because the view does not own the nodes, it is given new ones, or cleared, before
 * the handles behind the old ones are deleted. Selection and callback methods go straight to the
 * platform view and return neutral values when the handle is empty.
 */
#include "vkccoreHierarchicalView.h"

#include "vkccoreCallback.h"
#include "vkccore__IntWidgetContainer.h"
#include "vkcpuiTreeEntryData.h"
#include "vkcpui__PluginGlobals.h"

#include <memory>

namespace vkc::core {

namespace {

using Node = pui::BaseTreeEntryData;
using Body = __TreeViewBody<TreeEntry, Node, &treeEntryData>;

// A new entry like `source` without user data or children.
TreeEntry bareCopy(const TreeEntry& source) {
    return TreeEntry(source.id(), source.value(), nullptr, source.isEnabled(), source.isExpanded());
}

} // namespace

HierarchicalView::HierarchicalView(const Rect& frame) {
    // No platform view is created without the globals; the handle then stays empty and the methods
    // fall back to their defaults.
    if (!__globalsReady())
        return;
    __own(new pui::HierarchicalView(rectImpl(frame)));
    // __own comes first because the record hangs on the container data. If that is missing, there
    // is no record and setEntries does nothing.
    if (container_ && container_->data)
        container_->data->extra = new __IntTreeViewData;
}

// The record is dropped while the base class part still holds the container and the platform view.
HierarchicalView::~HierarchicalView() {
    dropTreeData();
}

__IntTreeViewData* HierarchicalView::treeData() const {
    return Body::rootsIn(container_);
}

// Passes the ownership flag for plain tree entries; the column tree has a separate one, and the
// flag must match the kind of node being released.
void HierarchicalView::dropTreeData() {
    Body::dropRoots(container_, __platform(), &pui::__PluginGlobals::treeEntriesOwned);
}

Widget* HierarchicalView::duplicate() const {
    pui::HierarchicalView* source = __platform();
    if (!source)
        return nullptr;
    auto* copy = new pui::HierarchicalView(*source);
    // The copy shows new entries of its own, made below; the clones it came with go, its choice stays for those.
    copy->setEntries(pui::TreeEntryVector(), true);
    auto* handle = new HierarchicalView();
    handle->__own(copy);
    if (!handle->container_ || !handle->container_->data) {
        delete handle;
        return nullptr;
    }
    // Without this record the setEntries call below would return early and the duplicate would
    // stay empty.
    handle->container_->data->extra = new __IntTreeViewData;
    // A source without a record has no entries to copy, and the duplicate is then returned as an
    // empty tree.
    if (const __IntTreeViewData* data = treeData())
        handle->setEntries(Body::copyRoots(data, bareCopy));
    return handle;
}

std::string HierarchicalView::text() const {
    pui::HierarchicalView* impl = __platform();
    return impl ? impl->text() : "";
}

void HierarchicalView::setText(const std::string&) {}

void HierarchicalView::update() {
    pui::HierarchicalView* impl = __platform();
    __IntTreeViewData* data = treeData();
    if (!impl || !data || !impl->nativeControl())
        return;
    // The user's open and closed branches are fetched before the nodes are linked again, since the
    // entries may still hold older flags.
    pullExpanded();
    // Remembered by identifier, so the choice survives entries being inserted or moved. It is
    // applied again after the redraw, and a path that no longer leads anywhere is ignored.
    const std::vector<std::string> selected = impl->selectedIDPath();
    impl->replaceEntries(Body::linkedRoots(data->roots), false);
    Widget::update();
    impl->selectIDPath(selected);
}

HierarchicalView& HierarchicalView::operator=(const HierarchicalView& other) {
    // Assigning a handle that already shares this container must change nothing, as the next step
    // would drop the record of the view both handles use.
    if (&other == this || !__globalsReady() || !container_ || !other.container_ || container_ == other.container_)
        return *this;
    // Has to come before the sharing, after which the old record is out of reach.
    dropTreeData();
    __shareFrom(other);
    return *this;
}

void HierarchicalView::clearSelection() {
    if (pui::HierarchicalView* impl = __platform())
        impl->clearSelection();
}

std::vector<int32_t> HierarchicalView::selectedIndexPath() const {
    pui::HierarchicalView* impl = __platform();
    return impl ? impl->selectedIndexPath() : std::vector<int32_t>();
}

// False stands for a missing view as well as for a path the view did not accept; callers cannot
// tell the two apart.
bool HierarchicalView::selectIndexPath(const std::vector<int32_t>& path) {
    pui::HierarchicalView* impl = __platform();
    return impl && impl->selectIndexPath(path);
}

std::vector<std::string> HierarchicalView::selectedIDPath() const {
    pui::HierarchicalView* impl = __platform();
    return impl ? impl->selectedIDPath() : std::vector<std::string>();
}

bool HierarchicalView::selectIDPath(const std::vector<std::string>& path) {
    pui::HierarchicalView* impl = __platform();
    return impl && impl->selectIDPath(path);
}

std::vector<std::string> HierarchicalView::selectedTextPath() const {
    pui::HierarchicalView* impl = __platform();
    return impl ? impl->selectedTextPath() : std::vector<std::string>();
}

bool HierarchicalView::selectTextPath(const std::vector<std::string>& path) {
    pui::HierarchicalView* impl = __platform();
    return impl && impl->selectTextPath(path);
}

TreeEntry* HierarchicalView::selectedEntry() const {
    pui::HierarchicalView* impl = __platform();
    const __IntTreeViewData* data = treeData();
    return impl && data ? Body::entryAtPath(*data, impl->entries(), impl->selectedIndexPath()) : nullptr;
}

bool HierarchicalView::selectedUserData(void*& out) const {
    // selectedEntry returns a new handle that the caller owns, so it is held here just long enough
    // to read the pointer.
    const std::unique_ptr<TreeEntry> entry(selectedEntry());
    if (!entry || entry->isEmpty())
        return false;
    // Hands out the stored pointer itself without passing on ownership. When nothing is chosen,
    // the method returns false earlier and leaves the caller's variable untouched.
    out = entry->userData();
    return true;
}

void HierarchicalView::pullExpanded() {
    pui::HierarchicalView* impl = __platform();
    if (const __IntTreeViewData* data = impl ? treeData() : nullptr)
        Body::pullExpanded(*data, impl->entries());
}

bool HierarchicalView::hasEntry(const std::vector<std::string>& idPath) const {
    pui::HierarchicalView* impl = __platform();
    return impl && impl->hasEntry(idPath);
}

void HierarchicalView::setEntries(const std::vector<TreeEntry>& entries) {
    pui::HierarchicalView* impl = __platform();
    __IntTreeViewData* data = treeData();
    if (!impl || !data)
        return;
    // Own handles are taken first, so entries that are both shown now and passed in again survive
    // the deletion below.
    std::vector<TreeEntry*> kept = Body::keptRoots(entries);
    impl->replaceEntries(Body::linkedRoots(kept), false);
    // Safe to run only after the view has switched to the new nodes, because deleting the old
    // handles may free the nodes it showed before.
    data->deleteHandles();
    data->roots = std::move(kept);
}

void HierarchicalView::clearEntries() {
    pui::HierarchicalView* impl = __platform();
    __IntTreeViewData* data = treeData();
    if (!impl || !data)
        return;
    // The view lets go of the nodes before their handles may free them.
    impl->clearEntries(false);
    data->deleteHandles();
}

void HierarchicalView::valueChanged() {
    if (pui::HierarchicalView* impl = __platform())
        impl->fireValueChanged();
}

Callback* HierarchicalView::valueChangedCallback() const {
    pui::HierarchicalView* impl = __platform();
    return impl ? impl->valueChangedCallback() : nullptr;
}

void HierarchicalView::setValueChangedCallback(const Callback& callback) {
    if (pui::HierarchicalView* impl = __platform())
        impl->setValueChangedCallback(cloneCallback(callback));
}

Callback* HierarchicalView::expansionCallback() const {
    pui::HierarchicalView* impl = __platform();
    return impl ? impl->expansionCallback() : nullptr;
}

void HierarchicalView::setExpansionCallback(const Callback& callback) {
    if (pui::HierarchicalView* impl = __platform())
        impl->setExpansionCallback(cloneCallback(callback));
}

// The view reports a node, and Body finds the entry it belongs to among the handles in this view's
// record.
TreeEntry* HierarchicalView::expandedEntry() const {
    pui::HierarchicalView* impl = __platform();
    return impl ? Body::entryOf(treeData(), impl->expandedNode()) : nullptr;
}

} // namespace vkc::core
