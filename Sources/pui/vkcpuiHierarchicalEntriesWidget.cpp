/*
 * Keeps the node tree behind a single-column hierarchical view and its selection as an index path.
 * Paths of identifiers or texts are translated to index paths by taking the first match on each
 * level, and both end in the virtual selectIndexPath, where a derived view can update its control.
 * The index path is tied to positions, so replacing entries carries the selection across by
 * identifiers instead.
 */
#include "vkcpuiHierarchicalEntriesWidget.h"

namespace vkc::pui {

HierarchicalEntriesWidget::HierarchicalEntriesWidget() = default;

HierarchicalEntriesWidget::~HierarchicalEntriesWidget() {
    __PluginGlobals* globals = __uiGlobals();
    if (globals && globals->treeEntriesOwned())
        nodes_.deleteAll();
}

std::vector<int32_t> HierarchicalEntriesWidget::selectedIndexPath() {
    return {};
}

bool HierarchicalEntriesWidget::selectIndexPath(const std::vector<int32_t>& path) {
    if (!nodes_.nodeAt(path))
        return false;
    nodes_.path() = path;
    return true;
}

std::vector<std::string> HierarchicalEntriesWidget::selectedIDPath() {
    return nodes_.keysAlongPath([](const BaseTreeEntryData& node) { return node.id(); });
}

bool HierarchicalEntriesWidget::selectIDPath(const std::vector<std::string>& path) {
    const std::vector<int32_t> found = nodes_.matchPath(path, [](const BaseTreeEntryData& node) { return node.id(); });
    // An empty result means some level had no match; selectIndexPath is then not called and the
    // stored path stays.
    return !found.empty() && selectIndexPath(found);
}

std::vector<std::string> HierarchicalEntriesWidget::selectedTextPath() {
    return nodes_.keysAlongPath([](const BaseTreeEntryData& node) { return node.text(); });
}

bool HierarchicalEntriesWidget::selectTextPath(const std::vector<std::string>& path) {
    const std::vector<int32_t> found =
        nodes_.matchPath(path, [](const BaseTreeEntryData& node) { return node.text(); });
    return !found.empty() && selectIndexPath(found);
}

TreeEntryVector* HierarchicalEntriesWidget::entries() {
    return nodes_.entries();
}

bool HierarchicalEntriesWidget::hasEntry(const std::vector<std::string>& idPath) {
    return !nodes_.matchPath(idPath, [](const BaseTreeEntryData& node) { return node.id(); }).empty();
}

void HierarchicalEntriesWidget::replaceEntries(const TreeEntryVector& entries, bool deleteOld) {
    // Read before the nodes may go: the chosen node stays chosen where its identifier path leads now.
    const std::vector<std::string> chosen = selectedIDPath();
    setEntries(entries, deleteOld);
    // Has to come before the selection below: a derived view rebuilds its native items here, and
    // the new item must exist to be selected.
    redraw();
    // A path left over from the old nodes could point at an unrelated new one, so it is emptied
    // when the identifiers no longer match.
    if (!chosen.empty() && !selectIDPath(chosen))
        nodes_.path().clear();
}

void HierarchicalEntriesWidget::clearEntries(bool deleteOld) {
    // No identifier path can match in an empty list, so a node that was chosen is dropped from the
    // selection as well.
    replaceEntries(TreeEntryVector(), deleteOld);
}

void HierarchicalEntriesWidget::linkParents() {
    nodes_.linkParents();
}

void HierarchicalEntriesWidget::linkParent(BaseTreeEntryData* parent, BaseTreeEntryData* node) {
    __TreeEntries<BaseTreeEntryData>::linkParent(parent, node);
}

void HierarchicalEntriesWidget::setEntries(const TreeEntryVector& entries, bool deleteOld) {
    nodes_.setEntries(entries, deleteOld);
}

void HierarchicalEntriesWidget::redraw() {
    linkParents();
}

} // namespace vkc::pui
