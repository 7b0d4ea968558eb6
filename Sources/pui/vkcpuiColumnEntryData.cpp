#include "vkcpuiColumnEntryData.h"

namespace vkc::pui {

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

} // namespace vkc::pui
