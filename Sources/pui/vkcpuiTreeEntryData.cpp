/*
 * Holds the nodes of a single-column tree as plain data, with an application pointer added by the
 * derived entry. A node starts with a text, a set of image IDs or a set of SVG IDs, and the
 * setters can add the others later without clearing what is there. Ownership runs downward through
 * children; the parent link owns nothing.
 */
#include "vkcpuiTreeEntryData.h"

namespace vkc::pui {

BaseTreeEntryData::BaseTreeEntryData(const std::string& id, const std::string& text, bool enabled, bool expanded)
    : id_(id), text_(text), enabled_(enabled), expanded_(expanded) {}

// The text stays empty and the SVG IDs keep their default of 0, 0.
BaseTreeEntryData::BaseTreeEntryData(const std::string& id, const EntryImageIDs& imageIDs, bool enabled, bool expanded)
    : id_(id), imageIDs_(imageIDs), enabled_(enabled), expanded_(expanded) {}

BaseTreeEntryData::BaseTreeEntryData(const std::string& id, const EntrySvgIDs& svgIDs, bool enabled, bool expanded)
    : id_(id), svgIDs_(svgIDs), enabled_(enabled), expanded_(expanded) {}

// Leaves out the children, which would otherwise have two owners, and the parent, which belongs to
// the original's place in the tree.
BaseTreeEntryData::BaseTreeEntryData(const BaseTreeEntryData& other)
    : id_(other.id_), text_(other.text_), imageIDs_(other.imageIDs_), svgIDs_(other.svgIDs_), enabled_(other.enabled_),
      expanded_(other.expanded_) {}

// Deletes recursively through the virtual destructor, so derived nodes are freed whole. A child
// must stand in one list only, and only once, or it is deleted twice.
BaseTreeEntryData::~BaseTreeEntryData() {
    parent_ = nullptr;
    for (BaseTreeEntryData* child : children)
        delete child;
    children.clear();
}

BaseTreeEntryData* BaseTreeEntryData::parent() const {
    return parent_;
}

std::string BaseTreeEntryData::id() const {
    return id_;
}

void BaseTreeEntryData::setID(const std::string& id) {
    id_ = id;
}

std::string BaseTreeEntryData::text() const {
    return text_;
}

void BaseTreeEntryData::setText(const std::string& text) {
    text_ = text;
}

EntryImageIDs BaseTreeEntryData::imageIDs() const {
    return imageIDs_;
}

void BaseTreeEntryData::setImageIDs(const EntryImageIDs& ids) {
    imageIDs_ = ids;
}

EntrySvgIDs BaseTreeEntryData::svgIDs() const {
    return svgIDs_;
}

void BaseTreeEntryData::setSvgIDs(const EntrySvgIDs& ids) {
    svgIDs_ = ids;
}

bool BaseTreeEntryData::isEnabled() const {
    return enabled_;
}

void BaseTreeEntryData::setEnabled(bool enabled) {
    enabled_ = enabled;
}

bool BaseTreeEntryData::isExpanded() const {
    return expanded_;
}

void BaseTreeEntryData::setExpanded(bool expanded) {
    expanded_ = expanded;
}

TreeEntryData<void*>::TreeEntryData(const std::string& id, const std::string& text, void* userData, bool enabled,
                                    bool expanded)
    : BaseTreeEntryData(id, text, enabled, expanded), userData_(userData) {}

TreeEntryData<void*>::TreeEntryData(const std::string& id, const EntryImageIDs& imageIDs, void* userData, bool enabled,
                                    bool expanded)
    : BaseTreeEntryData(id, imageIDs, enabled, expanded), userData_(userData) {}

TreeEntryData<void*>::TreeEntryData(const std::string& id, const EntrySvgIDs& svgIDs, void* userData, bool enabled,
                                    bool expanded)
    : BaseTreeEntryData(id, svgIDs, enabled, expanded), userData_(userData) {}

TreeEntryData<void*>::~TreeEntryData() = default;

// Copies the user pointer but not what it points to, so both nodes then refer to the same object.
BaseTreeEntryData* TreeEntryData<void*>::clone() const {
    return new TreeEntryData<void*>(*this);
}

void* TreeEntryData<void*>::userData() const {
    return userData_;
}

void TreeEntryData<void*>::setUserData(void* userData) {
    userData_ = userData;
}

} // namespace vkc::pui
