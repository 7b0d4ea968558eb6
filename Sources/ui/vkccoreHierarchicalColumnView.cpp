#include "vkccoreHierarchicalColumnView.h"

#include "vkccoreCallback.h"
#include "vkccore__IntWidgetContainer.h"
#include "vkcpuiTreeColumnEntryData.h"
#include "vkcpui__PluginGlobals.h"

#include <memory>

namespace vkc::core {

namespace {

void deleteHandles(std::vector<TreeColumnEntry*>& handles) {
    for (TreeColumnEntry* handle : handles)
        delete handle;
    handles.clear();
}

// A new entry with the source's identifier, cells and flags and no user data, with copies of its children below.
TreeColumnEntry copyEntry(const TreeColumnEntry& source) {
    TreeColumnEntry copy(source.id(), source.values(), {}, source.isEnabled(), source.isExpanded());
    for (uint32_t i = 0; i < source.childCount(); ++i) {
        const std::unique_ptr<TreeColumnEntry> child(source.childAt(i));
        if (child)
            copy.pushChild(copyEntry(*child));
    }
    return copy;
}

} // namespace

__IntTreeColumnViewData::~__IntTreeColumnViewData() {
    deleteHandles(entries);
}

HierarchicalColumnView::HierarchicalColumnView(const Rect& frame, const std::vector<std::string>& columnNames,
                                               bool headerShown, const std::vector<double>& widths)
    : __WidgetHandle(__makeWidget, rectImpl(frame), columnNames, headerShown, widths) {
    if (container_ && container_->data)
        container_->data->extra = new __IntTreeColumnViewData;
}

HierarchicalColumnView::~HierarchicalColumnView() {
    dropViewData();
}

__IntTreeColumnViewData* HierarchicalColumnView::viewData() const {
    if (!container_ || !container_->data)
        return nullptr;
    return static_cast<__IntTreeColumnViewData*>(container_->data->extra);
}

void HierarchicalColumnView::dropViewData() {
    __IntTreeColumnViewData* data = viewData();
    if (!data || !__platform() || container_->refCount > 1)
        return;
    const pui::__FlagScope nodes(&pui::__PluginGlobals::treeColumnEntriesOwned, false);
    delete data;
    container_->data->extra = nullptr;
}

HierarchicalColumnView& HierarchicalColumnView::operator=(const HierarchicalColumnView& other) {
    if (&other == this || !__globalsReady() || !container_ || !other.container_ || container_ == other.container_)
        return *this;
    dropViewData();
    __shareFrom(other);
    return *this;
}

Widget* HierarchicalColumnView::duplicate() const {
    pui::HierColumnView* source = __platform();
    if (!source)
        return nullptr;
    auto* copy = new pui::HierColumnView(*source);
    // The copy shows new entries of its own, made below; the clones it came with go.
    copy->clearEntries(true);
    auto* handle = new HierarchicalColumnView();
    handle->__own(copy);
    if (!handle->container_ || !handle->container_->data) {
        delete handle;
        return nullptr;
    }
    handle->container_->data->extra = new __IntTreeColumnViewData;
    std::vector<TreeColumnEntry> fresh;
    if (const __IntTreeColumnViewData* data = viewData())
        for (const TreeColumnEntry* entry : data->entries)
            if (entry)
                fresh.push_back(copyEntry(*entry));
    handle->setEntries(fresh);
    return handle;
}

std::string HierarchicalColumnView::text() const {
    pui::HierColumnView* impl = __platform();
    return impl ? impl->text() : "";
}

void HierarchicalColumnView::setText(const std::string&) {}

void HierarchicalColumnView::linkEntries(pui::HierColumnView& impl,
                                         const std::vector<TreeColumnEntry*>& entries) const {
    pui::TreeColumnEntryVector nodes;
    for (const TreeColumnEntry* entry : entries) {
        pui::TreeColumnEntryData* node = entry ? treeColumnEntryData(*entry) : nullptr;
        if (!node)
            continue;
        nodes.pushBack(node);
        entry->__linkChildren();
    }
    impl.setEntries(nodes, false);
}

void HierarchicalColumnView::update() {
    pui::HierColumnView* impl = __platform();
    __IntTreeColumnViewData* data = viewData();
    if (!impl || !data || !impl->nativeControl())
        return;
    pullExpanded();
    const IDPath selected = impl->selectedIDPath();
    linkEntries(*impl, data->entries);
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

TreeColumnEntry* HierarchicalColumnView::selectedEntry() const {
    pui::HierColumnView* impl = __platform();
    const __IntTreeColumnViewData* data = viewData();
    if (!impl || !data || !impl->entries())
        return nullptr;
    const IndexPath path = selectedIndexPath();
    const pui::TreeColumnEntryVector& roots = *impl->entries();
    if (path.empty() || path[0] < 0 || static_cast<size_t>(path[0]) >= data->entries.size() ||
        static_cast<size_t>(path[0]) >= roots.size())
        return nullptr;
    pui::BaseTreeColumnEntryData* node = roots.at(static_cast<size_t>(path[0]));
    const TreeColumnEntry* top = data->entries[static_cast<size_t>(path[0])];
    std::unique_ptr<TreeColumnEntry> entry(top ? new TreeColumnEntry(*top) : nullptr);
    for (size_t level = 1; level < path.size() && node && entry; ++level) {
        const int32_t index = path[level];
        if (index < 0 || static_cast<uint32_t>(index) >= entry->childCount() ||
            static_cast<size_t>(index) >= node->children.size())
            return nullptr;
        node = node->children.at(static_cast<size_t>(index));
        entry.reset(entry->childAt(static_cast<uint32_t>(index)));
    }
    if (!node || !entry)
        return nullptr;
    entry->setExpanded(node->isExpanded());
    return new TreeColumnEntry(*entry);
}

void HierarchicalColumnView::pullExpanded() {
    pui::HierColumnView* impl = __platform();
    const __IntTreeColumnViewData* data = viewData();
    if (!impl || !data || !impl->entries())
        return;
    struct Walk {
        static void pull(const TreeColumnEntry& entry, const pui::BaseTreeColumnEntryData& node) {
            if (entry.id() != node.id())
                return;
            const_cast<TreeColumnEntry&>(entry).setExpanded(node.isExpanded());
            for (uint32_t i = 0; i < entry.childCount() && i < node.children.size(); ++i) {
                const std::unique_ptr<TreeColumnEntry> child(entry.childAt(i));
                const pui::BaseTreeColumnEntryData* childNode = node.children.at(i);
                if (child && childNode)
                    pull(*child, *childNode);
            }
        }
    };
    const pui::TreeColumnEntryVector& roots = *impl->entries();
    for (size_t i = 0; i < data->entries.size() && i < roots.size(); ++i)
        if (data->entries[i] && roots.at(i))
            Walk::pull(*data->entries[i], *roots.at(i));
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
    // Entries without a node take no place, so a position in the tree is a position in the list of copies.
    std::vector<TreeColumnEntry*> fresh;
    for (const TreeColumnEntry& entry : entries)
        if (!entry.isEmpty())
            fresh.push_back(new TreeColumnEntry(entry));
    linkEntries(*impl, fresh);
    impl->redraw();
    deleteHandles(data->entries);
    data->entries = std::move(fresh);
}

void HierarchicalColumnView::clearEntries() {
    pui::HierColumnView* impl = __platform();
    __IntTreeColumnViewData* data = viewData();
    if (!impl || !data)
        return;
    // The view lets go of the nodes before their entries can free them.
    impl->clearEntries(false);
    deleteHandles(data->entries);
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

TreeColumnEntry* HierarchicalColumnView::entryOf(const pui::BaseTreeColumnEntryData* node) const {
    const __IntTreeColumnViewData* data = viewData();
    if (!node || !data)
        return nullptr;
    IDPath ids;
    for (const pui::BaseTreeColumnEntryData* at = node; at; at = at->parent())
        ids.insert(ids.begin(), at->id());
    std::unique_ptr<TreeColumnEntry> current;
    for (const TreeColumnEntry* top : data->entries) {
        if (top && top->id() == ids.front()) {
            current = std::make_unique<TreeColumnEntry>(*top);
            break;
        }
    }
    for (size_t level = 1; current && level < ids.size(); ++level) {
        std::unique_ptr<TreeColumnEntry> match;
        for (uint32_t i = 0; i < current->childCount() && !match; ++i) {
            std::unique_ptr<TreeColumnEntry> child(current->childAt(i));
            if (child && child->id() == ids[level])
                match = std::move(child);
        }
        // A level without a match answers nothing rather than an ancestor that may share the identifier.
        current = std::move(match);
    }
    if (!current || current->id() != node->id())
        return nullptr;
    return current.release();
}

} // namespace vkc::core
