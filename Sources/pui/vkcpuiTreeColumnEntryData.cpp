/*
 * Holds the rows of a multi-column tree as plain data: setters only store, and nothing here
 * redraws a view. Each node owns the nodes in its children list, while the parent pointer is a
 * plain back link set from outside through __setParent. Copying and cloning take a single row
 * without its place in the tree.
 */
#include "vkcpuiTreeColumnEntryData.h"

namespace vkc::pui {

// The numbers of texts and pictures are not compared, so a reader of the columns must check each
// list's own length.
BaseTreeColumnEntryData::BaseTreeColumnEntryData(const std::string& id, const std::vector<std::string>& columnTexts,
                                                 const std::vector<EntryImageIDs>& columnImageIDs, bool enabled,
                                                 bool expanded)
    : id_(id), columnTexts_(columnTexts), columnImageIDs_(columnImageIDs), enabled_(enabled), expanded_(expanded) {}

BaseTreeColumnEntryData::BaseTreeColumnEntryData(const std::string& id, const std::vector<std::string>& columnTexts,
                                                 const std::vector<EntrySvgIDs>& columnSvgIDs, bool enabled,
                                                 bool expanded)
    : id_(id), columnTexts_(columnTexts), columnSvgIDs_(columnSvgIDs), enabled_(enabled), expanded_(expanded) {}

// Children are left out because both nodes would otherwise delete the same ones; the parent stays
// null until the copy is linked.
BaseTreeColumnEntryData::BaseTreeColumnEntryData(const BaseTreeColumnEntryData& other)
    : id_(other.id_), columnTexts_(other.columnTexts_), columnImageIDs_(other.columnImageIDs_),
      columnSvgIDs_(other.columnSvgIDs_), enabled_(other.enabled_), expanded_(other.expanded_) {}

// Each deleted child deletes its own children in turn, so one delete frees the whole subtree. The
// parent's list is not touched: a node deleted on its own must be taken out of that list first, or
// the parent deletes it again.
BaseTreeColumnEntryData::~BaseTreeColumnEntryData() {
    parent_ = nullptr;
    for (BaseTreeColumnEntryData* child : children)
        delete child;
    children.clear();
}

BaseTreeColumnEntryData* BaseTreeColumnEntryData::parent() const {
    return parent_;
}

std::string BaseTreeColumnEntryData::id() const {
    return id_;
}

void BaseTreeColumnEntryData::setID(const std::string& id) {
    id_ = id;
}

// Returns a copy, so changing one column means reading the list, editing it and passing it back to
// setColumnTexts.
std::vector<std::string> BaseTreeColumnEntryData::columnTexts() const {
    return columnTexts_;
}

void BaseTreeColumnEntryData::setColumnTexts(const std::vector<std::string>& texts) {
    columnTexts_ = texts;
}

std::vector<EntryImageIDs> BaseTreeColumnEntryData::columnImageIDs() const {
    return columnImageIDs_;
}

void BaseTreeColumnEntryData::setColumnImageIDs(const std::vector<EntryImageIDs>& ids) {
    columnImageIDs_ = ids;
}

std::vector<EntrySvgIDs> BaseTreeColumnEntryData::columnSvgIDs() const {
    return columnSvgIDs_;
}

void BaseTreeColumnEntryData::setColumnSvgIDs(const std::vector<EntrySvgIDs>& ids) {
    columnSvgIDs_ = ids;
}

bool BaseTreeColumnEntryData::isEnabled() const {
    return enabled_;
}

void BaseTreeColumnEntryData::setEnabled(bool enabled) {
    enabled_ = enabled;
}

bool BaseTreeColumnEntryData::isExpanded() const {
    return expanded_;
}

void BaseTreeColumnEntryData::setExpanded(bool expanded) {
    expanded_ = expanded;
}

TreeColumnEntryData::TreeColumnEntryData(const std::string& id, const std::vector<std::string>& columnTexts,
                                         const std::vector<EntryImageIDs>& columnImageIDs, bool enabled, bool expanded)
    : BaseTreeColumnEntryData(id, columnTexts, columnImageIDs, enabled, expanded) {}

TreeColumnEntryData::TreeColumnEntryData(const std::string& id, const std::vector<std::string>& columnTexts,
                                         const std::vector<EntrySvgIDs>& columnSvgIDs, bool enabled, bool expanded)
    : BaseTreeColumnEntryData(id, columnTexts, columnSvgIDs, enabled, expanded) {}

TreeColumnEntryData::~TreeColumnEntryData() = default;

// The copy constructor brings the user data along; the caller owns the new node.
BaseTreeColumnEntryData* TreeColumnEntryData::clone() const {
    return new TreeColumnEntryData(*this);
}

// Points at the node's own vector, so edits take effect directly and the pointer is valid only
// while the node lives.
std::vector<uint32_t>* TreeColumnEntryData::userData() {
    return &userData_;
}

void TreeColumnEntryData::setUserData(const std::vector<uint32_t>& data) {
    userData_ = data;
}

} // namespace vkc::pui
