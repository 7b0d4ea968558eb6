/*
 * Shows a tree with columns through two linked structures: the companion record's handles of the
 * top-level entries, and a platform view displaying the nodes that belong to those entries. New
 * entries are linked and handed to the view before the old handles are deleted, and an update
 * reads the expanded flags back, links the nodes again and restores the selection. Selection,
 * column and callback methods ask the platform view and return an empty or neutral value without
 * one. Walking, linking and releasing the tree is done by the Body template, which the plain tree
 * view uses as well.
 */
#include "vkccoreHierarchicalColumnView.h"

#include "vkccoreCallback.h"
#include "vkccore__IntWidgetContainer.h"
#include "vkcpuiTreeColumnEntryData.h"
#include "vkcpui__PluginGlobals.h"

#include <memory>

namespace vkc::core {

namespace {

using Node = pui::BaseTreeColumnEntryData;
using Body = __TreeViewBody<TreeColumnEntry, Node, &treeColumnEntryData>;

// A new entry with the source's identifier, cells and flags, without user data or children.
TreeColumnEntry bareCopy(const TreeColumnEntry& source) {
    return TreeColumnEntry(source.id(), source.values(), {}, source.isEnabled(), source.isExpanded());
}

} // namespace

HierarchicalColumnView::HierarchicalColumnView(const Rect& frame, const std::vector<std::string>& columnNames,
                                               bool headerShown, const std::vector<double>& widths)
    : __WidgetHandle(__makeWidget, rectImpl(frame), columnNames, headerShown, widths) {
    // The record can be attached only where the base class produced container data. Without it
    // viewData finds no record, and the methods that change entries return early.
    if (container_ && container_->data)
        container_->data->extra = new __IntTreeColumnViewData;
}

// This runs before the base class destructor, while the container and the platform view can still
// be reached; the record has to be dropped at this point.
HierarchicalColumnView::~HierarchicalColumnView() {
    dropViewData();
}

__IntTreeColumnViewData* HierarchicalColumnView::viewData() const {
    return Body::rootsIn(container_);
}

void HierarchicalColumnView::dropViewData() {
    Body::dropRoots(container_, __platform(), &pui::__PluginGlobals::treeColumnEntriesOwned);
}

HierarchicalColumnView& HierarchicalColumnView::operator=(const HierarchicalColumnView& other) {
    // Handles that already share a container are left alone, because dropping the record first
    // would work on the very view that is to be shared.
    if (&other == this || !__globalsReady() || !container_ || !other.container_ || container_ == other.container_)
        return *this;
    // The old record is dropped before the container changes hands. Afterwards container_ leads to
    // the other view, and the old entries could no longer be reached from here.
    dropViewData();
    __shareFrom(other);
    return *this;
}

Widget* HierarchicalColumnView::duplicate() const {
    pui::HierColumnView* source = __platform();
    if (!source)
        return nullptr;
    auto* copy = new pui::HierColumnView(*source);
    // The copy shows new entries of its own, made below; the clones it came with go, its choice stays for those.
    copy->setEntries(pui::TreeColumnEntryVector(), true);
    auto* handle = new HierarchicalColumnView();
    handle->__own(copy);
    if (!handle->container_ || !handle->container_->data) {
        delete handle;
        return nullptr;
    }
    // The record must be in place before setEntries, which returns without doing anything when
    // there is none.
    handle->container_->data->extra = new __IntTreeColumnViewData;
    // The copied entries live in a temporary vector. setEntries keeps heap handles of its own to
    // them, so they outlast this statement. Each is made by bareCopy, which is why user data does
    // not reach the duplicate.
    handle->setEntries(Body::copyRoots(viewData(), bareCopy));
    return handle;
}

std::string HierarchicalColumnView::text() const {
    pui::HierColumnView* impl = __platform();
    return impl ? impl->text() : "";
}

void HierarchicalColumnView::setText(const std::string&) {}

void HierarchicalColumnView::linkEntries(pui::HierColumnView& impl,
                                         const std::vector<TreeColumnEntry*>& entries) const {
    impl.setEntries(Body::linkedRoots(entries), false);
}

// The order matters: first take over what the user changed in the tree, then remember the
// selection, then link and redraw, and select last. Without a native control the method leaves
// everything as it is.
void HierarchicalColumnView::update() {
    pui::HierColumnView* impl = __platform();
    __IntTreeColumnViewData* data = viewData();
    if (!impl || !data || !impl->nativeControl())
        return;
    pullExpanded();
    // The path is taken by identifier because positions may shift. If b was the second root and a
    // new entry now stands before it, its index goes from 1 to 2 while the path with b still finds
    // it. The result of selecting again is ignored, so an entry that is gone is simply not chosen.
    const IDPath selected = impl->selectedIDPath();
    linkEntries(*impl, data->roots);
    Widget::update();
    impl->selectIDPath(selected);
}

void HierarchicalColumnView::clearSelection() {
    if (pui::HierColumnView* impl = __platform())
        impl->clearSelection();
}

HierarchicalColumnView::IndexPath HierarchicalColumnView::selectedIndexPath() const {
    pui::HierColumnView* impl = __platform();
    return impl ? impl->selectedIndexPath() : IndexPath();
}

bool HierarchicalColumnView::selectIndexPath(const IndexPath& path) {
    pui::HierColumnView* impl = __platform();
    return impl && impl->selectIndexPath(path);
}

HierarchicalColumnView::IDPath HierarchicalColumnView::selectedIDPath() const {
    pui::HierColumnView* impl = __platform();
    return impl ? impl->selectedIDPath() : IDPath();
}

bool HierarchicalColumnView::selectIDPath(const IDPath& path) {
    pui::HierColumnView* impl = __platform();
    return impl && impl->selectIDPath(path);
}

// The view supplies the index path and its nodes, the record the handles to return, so both must
// exist.
TreeColumnEntry* HierarchicalColumnView::selectedEntry() const {
    pui::HierColumnView* impl = __platform();
    const __IntTreeColumnViewData* data = viewData();
    return impl && data ? Body::entryAtPath(*data, impl->entries(), selectedIndexPath()) : nullptr;
}

// The flags travel from the view's nodes to the entries, the opposite way to linkEntries. Linking
// first would show the entries' older flags again and lose what the user had opened or closed.
void HierarchicalColumnView::pullExpanded() {
    pui::HierColumnView* impl = __platform();
    if (const __IntTreeColumnViewData* data = impl ? viewData() : nullptr)
        Body::pullExpanded(*data, impl->entries());
}

bool HierarchicalColumnView::hasEntry(const IDPath& path) const {
    pui::HierColumnView* impl = __platform();
    return impl && impl->hasEntry(path);
}

void HierarchicalColumnView::setEntries(const std::vector<TreeColumnEntry>& entries) {
    pui::HierColumnView* impl = __platform();
    __IntTreeColumnViewData* data = viewData();
    if (!impl || !data)
        return;
    // The new handles are made before anything is released. A caller may pass entries this view
    // already shows, and the fresh handles then keep them alive while the old ones are deleted.
    std::vector<TreeColumnEntry*> fresh = Body::keptRoots(entries);
    // The chosen node stays chosen where its identifier path leads in the new entries, as the tree view's does.
    impl->replaceEntries(Body::linkedRoots(fresh), false);
    // By now the view shows the new nodes, so the old handles can free theirs. Deleting them
    // before the replacement would leave the view pointing at freed nodes.
    data->deleteHandles();
    data->roots = std::move(fresh);
}

void HierarchicalColumnView::clearEntries() {
    pui::HierColumnView* impl = __platform();
    __IntTreeColumnViewData* data = viewData();
    if (!impl || !data)
        return;
    // The view lets go of the nodes before their entries can free them.
    impl->clearEntries(false);
    data->deleteHandles();
}

bool HierarchicalColumnView::headerShown() const {
    pui::HierColumnView* impl = __platform();
    return impl && impl->headerShown();
}

uint32_t HierarchicalColumnView::columnCount() const {
    pui::HierColumnView* impl = __platform();
    return impl ? impl->columnCount() : 0;
}

std::vector<std::string> HierarchicalColumnView::columnNames() const {
    pui::HierColumnView* impl = __platform();
    // The platform may give no list of names, which becomes an empty vector. Otherwise the names
    // are copied, so changing the result does not alter the columns.
    const utils::Vector<std::string>* names = impl ? impl->columnNames() : nullptr;
    return names ? std::vector<std::string>(names->begin(), names->end()) : std::vector<std::string>();
}

std::vector<double> HierarchicalColumnView::columnWidths() const {
    pui::HierColumnView* impl = __platform();
    return impl ? impl->columnWidths() : std::vector<double>();
}

void HierarchicalColumnView::setColumnWidths(const std::vector<double>& widths) {
    if (pui::HierColumnView* impl = __platform())
        impl->setColumnWidths(widths);
}

bool HierarchicalColumnView::fixedWidths() const {
    pui::HierColumnView* impl = __platform();
    return impl && impl->fixedWidths();
}

void HierarchicalColumnView::setFixedWidths(bool fixed) {
    if (pui::HierColumnView* impl = __platform())
        impl->setFixedWidths(fixed);
}

int32_t HierarchicalColumnView::reservedInt() const {
    return 0;
}

void HierarchicalColumnView::setReservedInt(int32_t) {}

bool HierarchicalColumnView::reservedFlag() const {
    return false;
}

void HierarchicalColumnView::setReservedFlag(bool) {}

void HierarchicalColumnView::valueChanged() {
    if (pui::HierColumnView* impl = __platform())
        impl->fireValueChanged();
}

Callback* HierarchicalColumnView::valueChangedCallback() const {
    pui::HierColumnView* impl = __platform();
    return impl ? impl->valueChangedCallback() : nullptr;
}

void HierarchicalColumnView::setValueChangedCallback(const Callback& callback) {
    if (pui::HierColumnView* impl = __platform())
        impl->setValueChangedCallback(cloneCallback(callback));
}

Callback* HierarchicalColumnView::cellClickCallback() const {
    pui::HierColumnView* impl = __platform();
    return impl ? impl->cellClickCallback() : nullptr;
}

void HierarchicalColumnView::setCellClickCallback(const Callback& callback) {
    if (pui::HierColumnView* impl = __platform())
        impl->setCellClickCallback(cloneCallback(callback));
}

// The view knows just the node that was clicked; entryOf leads from it back to the public entry in
// this view's record. expandedEntry works the same way.
TreeColumnEntry* HierarchicalColumnView::clickedEntry() const {
    pui::HierColumnView* impl = __platform();
    return impl ? entryOf(impl->clickedNode()) : nullptr;
}

int32_t HierarchicalColumnView::clickedColumn() const {
    pui::HierColumnView* impl = __platform();
    return impl ? impl->clickedColumn() : -1;
}

Callback* HierarchicalColumnView::expansionCallback() const {
    pui::HierColumnView* impl = __platform();
    return impl ? impl->expansionCallback() : nullptr;
}

void HierarchicalColumnView::setExpansionCallback(const Callback& callback) {
    if (pui::HierColumnView* impl = __platform())
        impl->setExpansionCallback(cloneCallback(callback));
}

TreeColumnEntry* HierarchicalColumnView::expandedEntry() const {
    pui::HierColumnView* impl = __platform();
    return impl ? entryOf(impl->expandedNode()) : nullptr;
}

// Looks in the record of this view, so a node is matched against the entries set here last.
TreeColumnEntry* HierarchicalColumnView::entryOf(const pui::BaseTreeColumnEntryData* node) const {
    return Body::entryOf(viewData(), node);
}

} // namespace vkc::core
