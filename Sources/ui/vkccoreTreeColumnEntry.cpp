#include "vkccoreTreeColumnEntry.h"

#include "vkccore__EntryHandle.h"
#include "vkccore__PluginGlobals.h"
#include "vkcpuiTreeColumnEntryData.h"
#include "vkcpui__PluginGlobals.h"

#include <memory>
#include <unordered_set>

namespace vkc::core {

namespace {

using Handle = __EntryHandle<__IntTreeColumnEntryContainer>;
using Registry = Handle::Registry;

uint32_t gLastTreeColumnEntryId = 0;

Registry::Map* registry() {
    __PluginGlobals* globals = __pluginGlobals();
    return globals && pui::__uiGlobals() ? &globals->treeColumnEntryRegistry : nullptr;
}

} // namespace

__IntTreeColumnEntryData::__IntTreeColumnEntryData(pui::TreeColumnEntryData* node) : node(node) {}

__IntTreeColumnEntryData::~__IntTreeColumnEntryData() {
    // The node must not take the children's records with it.
    if (node)
        node->children.clear();
    for (TreeColumnEntry* child : children)
        delete child;
    for (TreeColumnEntry* child : popped)
        delete child;
    delete node;
}

__IntTreeColumnEntryContainer::__IntTreeColumnEntryContainer()
    : id(++gLastTreeColumnEntryId), key(int32_t(id)) {}

__IntTreeColumnEntryContainer::~__IntTreeColumnEntryContainer() {
    delete data;
}

TreeColumnEntry::TreeColumnEntry(const std::string& id, const std::vector<EntryValue>& values,
                                 const UserData& userData, bool enabled, bool expanded)
    : container_(new __IntTreeColumnEntryContainer) {
    Registry::Map* map = registry();
    if (id.empty() || !map)
        return;
    const __EntryCells cells = __cellsFromValues(values);
    std::unique_ptr<pui::TreeColumnEntryData> node;
    if (cells.hasSvg)
        node = std::make_unique<pui::TreeColumnEntryData>(id, cells.texts, cells.svgIDs, enabled, expanded);
    else
        node = std::make_unique<pui::TreeColumnEntryData>(id, cells.texts, cells.imageIDs, enabled, expanded);
    node->setUserData(userData);
    node->setEnabled(enabled);
    container_->data = new __IntTreeColumnEntryData(node.release());
    map->add(container_->key, container_);
}

TreeColumnEntry::TreeColumnEntry(const TreeColumnEntry& other) : container_(Handle::copy(other.container_)) {}

TreeColumnEntry::~TreeColumnEntry() {
    Handle::release(registry(), container_);
}

TreeColumnEntry& TreeColumnEntry::operator=(const TreeColumnEntry& other) {
    Handle::assign(registry(), container_, other.container_);
    return *this;
}

pui::TreeColumnEntryData* TreeColumnEntry::node() const {
    return Handle::record(container_, &__IntTreeColumnEntryData::node);
}

bool TreeColumnEntry::isEmpty() const {
    return !node();
}

std::string TreeColumnEntry::id() const {
    const auto* entry = node();
    return entry ? entry->id() : "";
}

void TreeColumnEntry::setID(const std::string& id) {
    if (auto* entry = node())
        entry->setID(id);
}

std::vector<EntryValue> TreeColumnEntry::values() const {
    const auto* entry = node();
    if (!entry)
        return {};
    return __valuesFromCells(entry->columnTexts(), entry->columnImageIDs(), entry->columnSvgIDs());
}

void TreeColumnEntry::setValues(const std::vector<EntryValue>& values) {
    auto* entry = node();
    if (!entry)
        return;
    const __EntryCells cells = __cellsFromValues(values);
    entry->setColumnTexts(cells.texts);
    entry->setColumnImageIDs(cells.imageIDs);
    entry->setColumnSvgIDs(cells.svgIDs);
}

bool TreeColumnEntry::isEnabled() const {
    const auto* entry = node();
    return entry && entry->isEnabled();
}

void TreeColumnEntry::setEnabled(bool enabled) {
    if (auto* entry = node())
        entry->setEnabled(enabled);
}

bool TreeColumnEntry::isExpanded() const {
    const auto* entry = node();
    return entry && entry->isExpanded();
}

void TreeColumnEntry::setExpanded(bool expanded) {
    if (auto* entry = node())
        entry->setExpanded(expanded);
}

TreeColumnEntry::UserData TreeColumnEntry::userData() const {
    auto* entry = node();
    return entry ? *entry->userData() : UserData();
}

void TreeColumnEntry::setUserData(const UserData& userData) {
    if (auto* entry = node())
        entry->setUserData(userData);
}

uint32_t TreeColumnEntry::childCount() const {
    return node() ? static_cast<uint32_t>(container_->data->children.size()) : 0;
}

TreeColumnEntry* TreeColumnEntry::childAt(uint32_t index) const {
    if (!node() || index >= childCount())
        return nullptr;
    const TreeColumnEntry* child = container_->data->children[index];
    return child ? new TreeColumnEntry(*child) : nullptr;
}

bool TreeColumnEntry::contains(const __IntTreeColumnEntryContainer* wanted) const {
    if (container_ == wanted)
        return true;
    if (!node())
        return false;
    for (const TreeColumnEntry* child : container_->data->children)
        if (child && child->contains(wanted))
            return true;
    return false;
}

bool TreeColumnEntry::pushChild(const TreeColumnEntry& entry) {
    // An entry inside its own subtree would give the platform tree no end.
    if (!node() || entry.isEmpty() || entry.contains(container_))
        return false;
    container_->data->children.push_back(new TreeColumnEntry(entry));
    return true;
}

bool TreeColumnEntry::popChild(TreeColumnEntry& out) {
    if (childCount() == 0)
        return false;
    std::unique_ptr<TreeColumnEntry> last(childAt(childCount() - 1));
    if (!last)
        return false;
    std::vector<TreeColumnEntry*>& children = container_->data->children;
    container_->data->popped.push_back(children.back());
    children.pop_back();
    out = *last;
    return true;
}

bool TreeColumnEntry::operator==(const TreeColumnEntry& other) const {
    return Handle::same(container_, other.container_);
}

bool TreeColumnEntry::operator!=(const TreeColumnEntry& other) const {
    return !(*this == other);
}

void TreeColumnEntry::__linkChildren() const {
    pui::TreeColumnEntryData* parent = node();
    if (!parent)
        return;
    parent->children.clear();
    // The identifiers linked so far, so that a wide level is linked in linear time.
    std::unordered_set<std::string> linked;
    for (uint32_t i = 0; i < childCount(); ++i) {
        const std::unique_ptr<TreeColumnEntry> child(childAt(i));
        pui::TreeColumnEntryData* record = child ? treeColumnEntryData(*child) : nullptr;
        if (!record || !linked.insert(record->id()).second)
            continue;
        parent->children.pushBack(record);
        child->__linkChildren();
    }
}

pui::TreeColumnEntryData* treeColumnEntryData(const TreeColumnEntry& entry) {
    return entry.node();
}

} // namespace vkc::core
