/*
 * Keeps the node tree and column names behind a multi-column hierarchical view, with the selection
 * held as an index path into that tree. A selection by identifiers is first turned into an index
 * path and then passed to the virtual selectIndexPath, so a derived view can bring its native
 * control along. Replacing entries depends on its order: the chosen identifiers are read, the
 * nodes swapped, the widget redrawn, and the selection looked up again.
 */
#include "vkcpuiHierColumnEntriesWidget.h"

namespace vkc::pui {

HierColumnEntriesWidget::HierColumnEntriesWidget(const std::vector<std::string>& columnNames, bool headerShown)
    : headerShown_(headerShown), columnNames_(std::make_unique<utils::Vector<std::string>>()) {
    for (const std::string& name : columnNames)
        columnNames_->pushBack(name);
}

HierColumnEntriesWidget::~HierColumnEntriesWidget() {
    __PluginGlobals* globals = __uiGlobals();
    if (globals && globals->treeColumnEntriesOwned())
        nodes_.deleteAll();
}

std::vector<int32_t> HierColumnEntriesWidget::selectedIndexPath() {
    return {};
}

bool HierColumnEntriesWidget::selectIndexPath(const std::vector<int32_t>& path) {
    if (!nodes_.nodeAt(path))
        return false;
    nodes_.path() = path;
    return true;
}

std::vector<std::string> HierColumnEntriesWidget::selectedIDPath() {
    return nodes_.keysAlongPath([](const BaseTreeColumnEntryData& node) { return node.id(); });
}

bool HierColumnEntriesWidget::selectIDPath(const std::vector<std::string>& path) {
    const std::vector<int32_t> found =
        nodes_.matchPath(path, [](const BaseTreeColumnEntryData& node) { return node.id(); });
    // matchPath answers an empty path when some level has no match, so an empty result must stop
    // here and not reach selectIndexPath.
    return !found.empty() && selectIndexPath(found);
}

bool HierColumnEntriesWidget::headerShown() const {
    return headerShown_;
}

uint32_t HierColumnEntriesWidget::columnCount() const {
    return static_cast<uint32_t>(columnNames_->size());
}

utils::Vector<std::string>* HierColumnEntriesWidget::columnNames() {
    // Only the names disappear with the header: columnCount still counts the columns, so a caller
    // looping up to that count must test for null first.
    return headerShown_ ? columnNames_.get() : nullptr;
}

TreeColumnEntryVector* HierColumnEntriesWidget::entries() {
    return nodes_.entries();
}

bool HierColumnEntriesWidget::hasEntry(const std::vector<std::string>& idPath) {
    return !nodes_.matchPath(idPath, [](const BaseTreeColumnEntryData& node) { return node.id(); }).empty();
}

void HierColumnEntriesWidget::replaceEntries(const TreeColumnEntryVector& entries, bool deleteOld) {
    // Read before the nodes may go: the chosen node stays chosen where its identifier path leads now.
    const std::vector<std::string> chosen = selectedIDPath();
    setEntries(entries, deleteOld);
    // The redraw is virtual and comes before the selection, because a view needs its new native
    // items before one of them can be selected.
    redraw();
    if (!chosen.empty() && !selectIDPath(chosen))
        nodes_.path().clear();
}

void HierColumnEntriesWidget::clearEntries(bool deleteOld) {
    replaceEntries(TreeColumnEntryVector(), deleteOld);
}

void HierColumnEntriesWidget::linkParents() {
    nodes_.linkParents();
}

void HierColumnEntriesWidget::linkParent(BaseTreeColumnEntryData* parent, BaseTreeColumnEntryData* node) {
    __TreeEntries<BaseTreeColumnEntryData>::linkParent(parent, node);
}

void HierColumnEntriesWidget::setEntries(const TreeColumnEntryVector& entries, bool deleteOld) {
    nodes_.setEntries(entries, deleteOld);
}

void HierColumnEntriesWidget::redraw() {
    // There is no control at this level, so a redraw only renews the parent links.
    linkParents();
}

} // namespace vkc::pui
