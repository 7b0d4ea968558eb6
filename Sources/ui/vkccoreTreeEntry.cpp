/*
 * Puts public handles over the platform nodes of a tree view, each node showing one text or
 * picture. The constructor has makeNode() build a node for the value's kind, sets the flags, wraps
 * the node in a counted container and registers that. Copies share the container, so a setter
 * called through one handle is seen through the others. Accessors fetch the node first and fall
 * back to an empty value without it, and the child operations are left to the shared template.
 */
#include "vkccoreTreeEntry.h"

#include "vkccore__EntryHandle.h"
#include "vkccore__PluginGlobals.h"
#include "vkccore__TreeEntryBody.h"
#include "vkcpuiTreeEntryData.h"
#include "vkcpui__PluginGlobals.h"

#include <memory>
#include <vector>

namespace vkc::core {

using __IntTreeEntryData = __IntTreeNodeData<TreeEntry, pui::TreeEntryData<void*>>;
// A class of its own rather than an alias, because the header declares it by name; that keeps the
// node and record types out of code that merely uses TreeEntry.
class __IntTreeEntryContainer : public __IntTreeNodeContainer<__IntTreeEntryData> {};

namespace {

using Handle = __EntryHandle<__IntTreeEntryContainer>;
using Registry = Handle::Registry;
using Body = __TreeEntryBody<TreeEntry>;

// Null as soon as either set of globals is missing, which makes the constructor leave its entry
// empty.
Registry::Map* registry() {
    __PluginGlobals* globals = __pluginGlobals();
    return globals && pui::__uiGlobals() ? &globals->treeEntryRegistry : nullptr;
}

// The node starts with fixed flags, which the constructor then replaces with the caller's. Null
// for a value of no known kind.
std::unique_ptr<pui::TreeEntryData<void*>> makeNode(const std::string& id, const EntryValue& value, void* userData) {
    using Node = pui::TreeEntryData<void*>;
    // One value in gives at most one cell out. A value of unknown kind adds none, so front() is
    // called just in the cases where the kind is known to have filled the list.
    const __EntryCells cells = __cellsFromValues({value});
    switch (value.type()) {
    case EntryValue::kText:
        return std::make_unique<Node>(id, value.text(), userData, true, false);
    case EntryValue::kImage:
        return std::make_unique<Node>(id, cells.imageIDs.front(), userData, true, false);
    case EntryValue::kSvg:
        return std::make_unique<Node>(id, cells.svgIDs.front(), userData, true, false);
    default:
        return nullptr;
    }
}

} // namespace

TreeEntry::TreeEntry(const std::string& id, const EntryValue& value, void* userData, bool enabled, bool expanded)
    : container_(new __IntTreeEntryContainer) {
    Registry::Map* map = registry();
    if (id.empty() || !map)
        return;
    std::unique_ptr<pui::TreeEntryData<void*>> node = makeNode(id, value, userData);
    // No node means no record and no registration: the handle keeps its bare container and stays
    // empty.
    if (!node)
        return;
    node->setEnabled(enabled);
    node->setExpanded(expanded);
    // The record takes the node over from the unique_ptr, and from here on the node lives as long
    // as the record.
    container_->data = new __IntTreeEntryData(node.release());
    map->add(container_->key, container_);
}

TreeEntry::TreeEntry(const TreeEntry& other) : container_(Handle::copy(other.container_)) {}

TreeEntry::~TreeEntry() {
    Handle::release(registry(), container_);
}

TreeEntry& TreeEntry::operator=(const TreeEntry& other) {
    Handle::assign(registry(), container_, other.container_);
    return *this;
}

pui::TreeEntryData<void*>* TreeEntry::node() const {
    return Body::nodeIn(container_);
}

bool TreeEntry::isEmpty() const {
    return !node();
}

std::string TreeEntry::id() const {
    const auto* entry = node();
    return entry ? entry->id() : "";
}

void TreeEntry::setID(const std::string& id) {
    if (auto* entry = node())
        entry->setID(id);
}

EntryValue TreeEntry::value() const {
    const auto* entry = node();
    if (!entry)
        return EntryValue("");
    // The node's single fields are wrapped as one-column lists so that the column helper can
    // choose what is shown. With a text and SVG identifiers both set, the front value is the SVG
    // one.
    const std::vector<EntryValue> shown = __valuesFromCells({entry->text()}, {entry->imageIDs()}, {entry->svgIDs()});
    return shown.empty() ? EntryValue(entry->text()) : shown.front();
}

// The other kinds' fields stay as they were. Setting a text on an entry that has SVG identifiers
// stores the text, while value() goes on answering the SVG.
void TreeEntry::setValue(const EntryValue& value) {
    auto* entry = node();
    if (!entry)
        return;
    const __EntryCells cells = __cellsFromValues({value});
    switch (value.type()) {
    case EntryValue::kText:
        entry->setText(value.text());
        break;
    case EntryValue::kImage:
        entry->setImageIDs(cells.imageIDs.front());
        break;
    case EntryValue::kSvg:
        entry->setSvgIDs(cells.svgIDs.front());
        break;
    // A value of unknown kind leaves the entry unchanged.
    default:
        break;
    }
}

bool TreeEntry::isEnabled() const {
    const auto* entry = node();
    return entry && entry->isEnabled();
}

void TreeEntry::setEnabled(bool enabled) {
    if (auto* entry = node())
        entry->setEnabled(enabled);
}

bool TreeEntry::isExpanded() const {
    const auto* entry = node();
    return entry && entry->isExpanded();
}

void TreeEntry::setExpanded(bool expanded) {
    if (auto* entry = node())
        entry->setExpanded(expanded);
}

// Null can mean an empty entry or a stored null pointer; isEmpty() tells them apart.
void* TreeEntry::userData() const {
    const auto* entry = node();
    return entry ? entry->userData() : nullptr;
}

void TreeEntry::setUserData(void* userData) {
    if (auto* entry = node())
        entry->setUserData(userData);
}

uint32_t TreeEntry::childCount() const {
    return Body::childCount(*this);
}

TreeEntry* TreeEntry::childAt(uint32_t index) const {
    return Body::childAt(*this, index);
}

// The child is shared, not duplicated: later changes through the caller's handle also show below
// this entry.
bool TreeEntry::pushChild(const TreeEntry& child) {
    return Body::pushChild(*this, child);
}

bool TreeEntry::popChild(TreeEntry& out) {
    return Body::popChild(*this, out);
}

void TreeEntry::__linkChildren() const {
    Body::linkChildren(*this);
}

bool TreeEntry::operator==(const TreeEntry& other) const {
    return Handle::same(container_, other.container_);
}

bool TreeEntry::operator!=(const TreeEntry& other) const {
    return !(*this == other);
}

// The pointer stays the entry's own, so it is good only while some handle keeps the entry alive.
pui::TreeEntryData<void*>* treeEntryData(const TreeEntry& entry) {
    return entry.node();
}

} // namespace vkc::core
