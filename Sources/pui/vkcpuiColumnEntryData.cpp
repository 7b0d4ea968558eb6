/*
 * Stores one list row as plain values and counts identifier changes across the process. The
 * readers of cells and identifier hand out copies, so a change to a returned vector reaches the
 * record only through its setter; the user data is the exception, reached by pointer. A record
 * knows no widget, so a setter draws nothing: new cell texts show once the widget that holds the
 * record rebuilds its rows.
 */
#include "vkcpuiColumnEntryData.h"

#include <atomic>

namespace vkc::pui {

namespace {

// One count for all records, so a rename in one list also outdates the look-ups of the others. It
// is atomic, so no concurrent rename goes uncounted.
std::atomic<uint64_t> renames{0};

} // namespace

uint64_t __columnEntryRenames() {
    return renames.load();
}

BaseColumnEntryData::BaseColumnEntryData(const std::string& id, const std::vector<std::string>& columnTexts,
                                         const std::vector<EntryImageIDs>& columnImageIDs, bool enabled)
    : id_(id), columnTexts_(columnTexts), columnImageIDs_(columnImageIDs), enabled_(enabled) {}

BaseColumnEntryData::BaseColumnEntryData(const std::string& id, const std::vector<std::string>& columnTexts,
                                         const std::vector<EntrySvgIDs>& columnSvgIDs, bool enabled)
    : id_(id), columnTexts_(columnTexts), columnSvgIDs_(columnSvgIDs), enabled_(enabled) {}

BaseColumnEntryData::~BaseColumnEntryData() = default;

std::string BaseColumnEntryData::id() const {
    return id_;
}

void BaseColumnEntryData::setID(const std::string& id) {
    id_ = id;
    // Counted after the identifier is stored, and even when it equals the old one. Without the
    // count, widgets could go on finding the row under its old identifier.
    ++renames;
}

std::vector<std::string> BaseColumnEntryData::columnTexts() const {
    return columnTexts_;
}

void BaseColumnEntryData::setColumnTexts(const std::vector<std::string>& texts) {
    columnTexts_ = texts;
}

std::vector<EntryImageIDs> BaseColumnEntryData::columnImageIDs() const {
    return columnImageIDs_;
}

void BaseColumnEntryData::setColumnImageIDs(const std::vector<EntryImageIDs>& ids) {
    columnImageIDs_ = ids;
}

std::vector<EntrySvgIDs> BaseColumnEntryData::columnSvgIDs() const {
    return columnSvgIDs_;
}

void BaseColumnEntryData::setColumnSvgIDs(const std::vector<EntrySvgIDs>& ids) {
    columnSvgIDs_ = ids;
}

bool BaseColumnEntryData::isEnabled() const {
    return enabled_;
}

void BaseColumnEntryData::setEnabled(bool enabled) {
    enabled_ = enabled;
}

ColumnEntryData::ColumnEntryData(const std::string& id, const std::vector<std::string>& columnTexts,
                                 const std::vector<EntryImageIDs>& columnImageIDs, bool enabled)
    : BaseColumnEntryData(id, columnTexts, columnImageIDs, enabled) {}

ColumnEntryData::ColumnEntryData(const std::string& id, const std::vector<std::string>& columnTexts,
                                 const std::vector<EntrySvgIDs>& columnSvgIDs, bool enabled)
    : BaseColumnEntryData(id, columnTexts, columnSvgIDs, enabled) {}

// A record with user data that arrives as a base reference loses it here; `clone` passes its own
// type and so takes the copy constructor, which keeps it.
ColumnEntryData::ColumnEntryData(const BaseColumnEntryData& other) : BaseColumnEntryData(other) {}

ColumnEntryData::~ColumnEntryData() = default;

BaseColumnEntryData* ColumnEntryData::clone() const {
    return new ColumnEntryData(*this);
}

std::vector<uint32_t>* ColumnEntryData::userData() {
    return &userData_;
}

void ColumnEntryData::setUserData(const std::vector<uint32_t>& data) {
    userData_ = data;
}

} // namespace vkc::pui
