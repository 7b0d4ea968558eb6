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

TreeEntryVector* HierarchicalEntriesWidget::entries() {
    return nodes_.entries();
}

void HierarchicalEntriesWidget::replaceEntries(const TreeEntryVector& entries, bool deleteOld) {
    setEntries(entries, deleteOld);
    redraw();
}

void HierarchicalEntriesWidget::clearEntries(bool deleteOld) {
    replaceEntries(TreeEntryVector(), deleteOld);
}

void HierarchicalEntriesWidget::linkParents() {
    nodes_.linkParents();
}

void HierarchicalEntriesWidget::setEntries(const TreeEntryVector& entries, bool deleteOld) {
    nodes_.setEntries(entries, deleteOld);
}

void HierarchicalEntriesWidget::redraw() {
    linkParents();
}

} // namespace vkc::pui
