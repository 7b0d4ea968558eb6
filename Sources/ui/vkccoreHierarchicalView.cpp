#include "vkccoreHierarchicalView.h"

#include "vkccoreCallback.h"
#include "vkccore__IntWidgetContainer.h"
#include "vkcpuiTreeEntryData.h"
#include "vkcpui__PluginGlobals.h"

#include <memory>
#include <unordered_set>

namespace vkc::core {

namespace {

using Node = pui::BaseTreeEntryData;

void deleteHandles(std::vector<TreeEntry*>& handles) {
    for (TreeEntry* handle : handles)
        delete handle;
    handles.clear();
}

// Rebuilds `node`'s child list from `entry`'s current children, and theirs below them. The list is emptied without
// freeing anything (the nodes belong to their entries), so children popped since the last linking drop out. A child
// whose identifier is already linked at this level is left out with its subtree.
void linkChildren(const TreeEntry& entry, Node& node) {
    node.children.clear();
    // The identifiers linked so far, so that a wide level is linked in linear time.
    std::unordered_set<std::string> linked;
    for (uint32_t i = 0; i < entry.childCount(); ++i) {
        const std::unique_ptr<TreeEntry> child(entry.childAt(i));
        Node* childNode = child ? treeEntryData(*child) : nullptr;
        if (!childNode || !linked.insert(childNode->id()).second)
            continue;
        node.children.pushBack(childNode);
        linkChildren(*child, *childNode);
    }
}

pui::TreeEntryVector linkedRoots(const std::vector<TreeEntry*>& roots) {
    pui::TreeEntryVector nodes;
    for (const TreeEntry* root : roots) {
        Node* node = root ? treeEntryData(*root) : nullptr;
        if (!node)
            continue;
        linkChildren(*root, *node);
        nodes.pushBack(node);
    }
    return nodes;
}

// A new entry like `source` without user data, with copies of its children made the same way.
TreeEntry copyWithoutUserData(const TreeEntry& source) {
    TreeEntry copy(source.id(), source.value(), nullptr, source.isEnabled(), source.isExpanded());
    for (uint32_t i = 0; i < source.childCount(); ++i) {
        const std::unique_ptr<TreeEntry> child(source.childAt(i));
        if (child)
            copy.pushChild(copyWithoutUserData(*child));
    }
    return copy;
}

// The expanded flags of `node`'s subtree into the entries at the same places with the same identifiers.
void pullFlags(const Node& node, TreeEntry& entry) {
    entry.setExpanded(node.isExpanded());
    for (uint32_t i = 0; i < entry.childCount() && i < node.children.size(); ++i) {
        const Node* childNode = node.children.at(i);
        const std::unique_ptr<TreeEntry> child(entry.childAt(i));
        if (childNode && child && childNode->id() == child->id())
            pullFlags(*childNode, *child);
    }
}

} // namespace

__IntTreeViewData::~__IntTreeViewData() {
    deleteHandles(roots);
}

HierarchicalView::HierarchicalView(const Rect& frame) {
    if (!__globalsReady())
        return;
    __own(new pui::HierarchicalView(rectImpl(frame)));
    if (container_ && container_->data)
        container_->data->extra = new __IntTreeViewData;
}

HierarchicalView::~HierarchicalView() {
    dropTreeData();
}

__IntTreeViewData* HierarchicalView::treeData() const {
    if (!container_ || !container_->data)
        return nullptr;
    return static_cast<__IntTreeViewData*>(container_->data->extra);
}

void HierarchicalView::dropTreeData() {
    __IntTreeViewData* data = treeData();
    if (!data || !pui::__uiGlobals() || container_->refCount > 1)
        return;
    const pui::__FlagScope trees(&pui::__PluginGlobals::treeEntriesOwned, false);
    // The view lets go of the nodes (and its native items of them) before the entries may free them.
    if (pui::HierarchicalView* impl = __platform())
        impl->clearEntries(false);
    delete data;
    container_->data->extra = nullptr;
}

Widget* HierarchicalView::duplicate() const {
    pui::HierarchicalView* source = __platform();
    if (!source)
        return nullptr;
    auto* copy = new pui::HierarchicalView(*source);
    // The copy shows new entries of its own, made below; the clones it came with go.
    copy->clearEntries(true);
    auto* handle = new HierarchicalView();
    handle->__own(copy);
    if (!handle->container_ || !handle->container_->data) {
        delete handle;
        return nullptr;
    }
    handle->container_->data->extra = new __IntTreeViewData;
    if (const __IntTreeViewData* data = treeData()) {
        std::vector<TreeEntry> fresh;
        for (const TreeEntry* root : data->roots)
            if (root)
                fresh.push_back(copyWithoutUserData(*root));
        handle->setEntries(fresh);
    }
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
    pullExpanded();
    const std::vector<std::string> selected = impl->selectedIDPath();
    impl->replaceEntries(linkedRoots(data->roots), false);
    Widget::update();
    impl->selectIDPath(selected);
}

HierarchicalView& HierarchicalView::operator=(const HierarchicalView& other) {
    if (&other == this || !__globalsReady() || !container_ || !other.container_ || container_ == other.container_)
        return *this;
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
    if (!impl || !data)
        return nullptr;
    const std::vector<int32_t> path = impl->selectedIndexPath();
    const pui::TreeEntryVector& top = *impl->entries();
    if (path.empty() || path[0] < 0 || size_t(path[0]) >= data->roots.size() || size_t(path[0]) >= top.size())
        return nullptr;
    const TreeEntry* root = data->roots[size_t(path[0])];
    if (!root)
        return nullptr;
    auto entry = std::make_unique<TreeEntry>(*root);
    const Node* node = top.at(size_t(path[0]));
    for (size_t level = 1; level < path.size() && node; ++level) {
        const int32_t index = path[level];
        if (index < 0 || uint32_t(index) >= entry->childCount() || size_t(index) >= node->children.size())
            return nullptr;
        entry.reset(entry->childAt(uint32_t(index)));
        node = node->children.at(size_t(index));
        if (!entry)
            return nullptr;
    }
    if (!node || entry->isEmpty())
        return nullptr;
    entry->setExpanded(node->isExpanded());
    return entry.release();
}

bool HierarchicalView::selectedUserData(void*& out) const {
    const std::unique_ptr<TreeEntry> entry(selectedEntry());
    if (!entry || entry->isEmpty())
        return false;
    out = entry->userData();
    return true;
}

void HierarchicalView::pullExpanded() {
    pui::HierarchicalView* impl = __platform();
    __IntTreeViewData* data = treeData();
    if (!impl || !data)
        return;
    const pui::TreeEntryVector& top = *impl->entries();
    for (size_t i = 0; i < data->roots.size() && i < top.size(); ++i) {
        const Node* node = top.at(i);
        if (data->roots[i] && node && node->id() == data->roots[i]->id())
            pullFlags(*node, *data->roots[i]);
    }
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
    // Only entries with a node take a place, so a root handle's position is its node's position in the view.
    std::vector<TreeEntry*> kept;
    for (const TreeEntry& entry : entries)
        if (!entry.isEmpty())
            kept.push_back(new TreeEntry(entry));
    impl->replaceEntries(linkedRoots(kept), false);
    deleteHandles(data->roots);
    data->roots = std::move(kept);
}

void HierarchicalView::clearEntries() {
    pui::HierarchicalView* impl = __platform();
    __IntTreeViewData* data = treeData();
    if (!impl || !data)
        return;
    // The view lets go of the nodes before their handles may free them.
    impl->clearEntries(false);
    deleteHandles(data->roots);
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

TreeEntry* HierarchicalView::expandedEntry() const {
    pui::HierarchicalView* impl = __platform();
    const __IntTreeViewData* data = treeData();
    const Node* expanded = impl ? impl->expandedNode() : nullptr;
    if (!expanded || !data)
        return nullptr;
    std::vector<std::string> ids;
    for (const Node* node = expanded; node; node = node->parent())
        ids.insert(ids.begin(), node->id());
    std::unique_ptr<TreeEntry> entry;
    for (const TreeEntry* root : data->roots) {
        if (root && root->id() == ids.front()) {
            entry = std::make_unique<TreeEntry>(*root);
            break;
        }
    }
    // Each level must match: keeping the entry of a level above could answer another entry of the same identifier.
    for (size_t level = 1; level < ids.size() && entry; ++level) {
        std::unique_ptr<TreeEntry> found;
        for (uint32_t i = 0; i < entry->childCount() && !found; ++i) {
            std::unique_ptr<TreeEntry> child(entry->childAt(i));
            if (child && child->id() == ids[level])
                found = std::move(child);
        }
        entry = std::move(found);
    }
    if (!entry || entry->id() != expanded->id())
        return nullptr;
    return entry.release();
}

} // namespace vkc::core
