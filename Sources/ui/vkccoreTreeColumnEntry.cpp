/*
 * Puts public handles over one platform node per tree row. A handle points to a container, the
 * container to a record, and the record holds the node and the child handles; accessors look the
 * node up on each call and answer an empty value when there is none. Construction registers the
 * container, copying and assignment share it, and the last release ends it. Child handling and
 * linking go to the template that TreeEntry also uses.
 */
#include "vkccoreTreeColumnEntry.h"

#include "vkccore__EntryHandle.h"
#include "vkccore__PluginGlobals.h"
#include "vkcpuiTreeColumnEntryData.h"
#include "vkcpui__PluginGlobals.h"

#include <memory>

namespace vkc::core {

namespace {

using Handle = __EntryHandle<__IntTreeColumnEntryContainer>;
using Registry = Handle::Registry;
using Body = __TreeEntryBody<TreeColumnEntry>;

// Null unless both the core and the interface globals exist. It is asked anew for each use, since
// the answer can change during a handle's life.
Registry::Map* registry() {
    __PluginGlobals* globals = __pluginGlobals();
    return globals && pui::__uiGlobals() ? &globals->treeColumnEntryRegistry : nullptr;
}

} // namespace

TreeColumnEntry::TreeColumnEntry(const std::string& id, const std::vector<EntryValue>& values, const UserData& userData,
                                 bool enabled, bool expanded)
    : container_(new __IntTreeColumnEntryContainer) {
    // The container already exists here, so either early return leaves a handle without a node,
    // which isEmpty() reports.
    Registry::Map* map = registry();
    if (id.empty() || !map)
        return;
    const __EntryCells cells = __cellsFromValues(values);
    std::unique_ptr<pui::TreeColumnEntryData> node;
    // One SVG cell settles the whole row: with a PNG in column 0 and an SVG in column 1, the node
    // gets the SVG identifiers and no PNG ones.
    if (cells.hasSvg)
        node = std::make_unique<pui::TreeColumnEntryData>(id, cells.texts, cells.svgIDs, enabled, expanded);
    else
        node = std::make_unique<pui::TreeColumnEntryData>(id, cells.texts, cells.imageIDs, enabled, expanded);
    node->setUserData(userData);
    node->setEnabled(enabled);
    container_->data = new __IntTreeColumnEntryData(node.release());
    // Registered last, so a listed container already has its record.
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
    return Body::nodeIn(container_);
}

bool TreeColumnEntry::isEmpty() const {
    return !node();
}

std::string TreeColumnEntry::id() const {
    const auto* entry = node();
    return entry ? entry->id() : "";
}

// The registry goes by the container's own key, so a new identifier needs no new registration.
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
    // All three lists are replaced together. Setting the texts alone would leave the picture
    // identifiers of the former values behind them.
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
    // The caller gets a copy of the node's vector; changing it reaches the entry only through
    // setUserData().
    return entry ? *entry->userData() : UserData();
}

void TreeColumnEntry::setUserData(const UserData& userData) {
    if (auto* entry = node())
        entry->setUserData(userData);
}

uint32_t TreeColumnEntry::childCount() const {
    return Body::childCount(*this);
}

TreeColumnEntry* TreeColumnEntry::childAt(uint32_t index) const {
    return Body::childAt(*this, index);
}

// Refusing a loop keeps the depth-first walk of __linkChildren() finite, and keeps entries from
// holding each other's count above zero for good.
bool TreeColumnEntry::pushChild(const TreeColumnEntry& entry) {
    return Body::pushChild(*this, entry);
}

bool TreeColumnEntry::popChild(TreeColumnEntry& out) {
    return Body::popChild(*this, out);
}

bool TreeColumnEntry::operator==(const TreeColumnEntry& other) const {
    // Identity, not content: two entries built separately from the same identifier and values
    // differ.
    return Handle::same(container_, other.container_);
}

bool TreeColumnEntry::operator!=(const TreeColumnEntry& other) const {
    return !(*this == other);
}

void TreeColumnEntry::__linkChildren() const {
    Body::linkChildren(*this);
}

pui::TreeColumnEntryData* treeColumnEntryData(const TreeColumnEntry& entry) {
    return entry.node();
}

} // namespace vkc::core
