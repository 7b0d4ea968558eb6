/*
 * Stores the fields of an entry record and counts identifier changes for the whole process.
 * Setters only store, so a widget showing the record is not told; setID also moves the count that
 * __entryRenames reports, which lets identifier indexes detect that they are stale.
 */
#include "vkcpuiEntryData.h"

#include <atomic>

namespace vkc::pui {

namespace {

std::atomic<uint64_t> renames{0};

} // namespace

uint64_t __entryRenames() {
    return renames.load();
}

BaseEntryData::BaseEntryData(const std::string& id, const std::string& text, bool enabled)
    : id_(id), text_(text), enabled_(enabled) {}

BaseEntryData::~BaseEntryData() = default;

std::string BaseEntryData::id() const {
    return id_;
}

void BaseEntryData::setID(const std::string& id) {
    id_ = id;
    // Counted even when the new identifier equals the old one; that costs at most a needless
    // refresh.
    ++renames;
}

std::string BaseEntryData::text() const {
    return text_;
}

void BaseEntryData::setText(const std::string& text) {
    text_ = text;
}

EntryImageIDs BaseEntryData::imageIDs() const {
    return imageIDs_;
}

void BaseEntryData::setImageIDs(const EntryImageIDs& ids) {
    imageIDs_ = ids;
}

EntrySvgIDs BaseEntryData::svgIDs() const {
    return svgIDs_;
}

void BaseEntryData::setSvgIDs(const EntrySvgIDs& ids) {
    svgIDs_ = ids;
}

bool BaseEntryData::isEnabled() const {
    return enabled_;
}

void BaseEntryData::setEnabled(bool enabled) {
    enabled_ = enabled;
}

EntryData<void*>::EntryData(const std::string& id, const std::string& text, bool enabled, void* userData)
    : BaseEntryData(id, text, enabled), userData_(userData) {}

EntryData<void*>::~EntryData() = default;

BaseEntryData* EntryData<void*>::clone() const {
    // The copy constructor carries over the image and SVG identifiers too, which the ordinary
    // constructor leaves at zero.
    return new EntryData<void*>(*this);
}

void* EntryData<void*>::userData() const {
    return userData_;
}

void EntryData<void*>::setUserData(void* userData) {
    userData_ = userData;
}

} // namespace vkc::pui
