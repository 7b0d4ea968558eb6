// The record of one node of a hierarchical view: what the tree control shows for it, its children (owned) and its
// parent (linked by the view). The public tree entries own the nodes they make; views hold pointers to them.
#pragma once

#include "vkcpuiEntryData.h"
#include "vkcutilsVector.h"

#include <string>

namespace vkc::pui {

class BaseTreeEntryData {
public:
    BaseTreeEntryData(const std::string& id, const std::string& text, bool enabled, bool expanded);
    BaseTreeEntryData(const std::string& id, const EntryImageIDs& imageIDs, bool enabled, bool expanded);
    BaseTreeEntryData(const std::string& id, const EntrySvgIDs& svgIDs, bool enabled, bool expanded);
    // Copies the shown fields and flags; the copy has no children and no parent.
    BaseTreeEntryData(const BaseTreeEntryData& other);
    BaseTreeEntryData& operator=(const BaseTreeEntryData&) = delete;
    // Deletes the subtree: every non-null child. A node whose children belong elsewhere empties its list first.
    virtual ~BaseTreeEntryData();

    virtual BaseTreeEntryData* parent() const;
    virtual std::string id() const;
    virtual void setID(const std::string& id);
    virtual std::string text() const;
    virtual void setText(const std::string& text);
    virtual EntryImageIDs imageIDs() const;
    virtual void setImageIDs(const EntryImageIDs& ids);
    virtual EntrySvgIDs svgIDs() const;
    virtual void setSvgIDs(const EntrySvgIDs& ids);
    virtual bool isEnabled() const;
    virtual void setEnabled(bool enabled);
    virtual bool isExpanded() const;
    virtual void setExpanded(bool expanded);
    // A new node with the shown fields, no children and no parent; the caller owns it.
    virtual BaseTreeEntryData* clone() const = 0;

    utils::Vector<BaseTreeEntryData*> children;

    // Set by the view's linking of parents.
    void __setParent(BaseTreeEntryData* parent) { parent_ = parent; }

private:
    std::string id_;
    std::string text_;
    EntryImageIDs imageIDs_{};
    EntrySvgIDs svgIDs_{0, 0};
    bool enabled_ = true;
    bool expanded_ = false;
    BaseTreeEntryData* parent_ = nullptr;
};

template <class T> class TreeEntryData;

// A node with an opaque pointer for the application; the pointer is never followed or freed here.
template <> class TreeEntryData<void*> : public BaseTreeEntryData {
public:
    TreeEntryData(const std::string& id, const std::string& text, void* userData, bool enabled, bool expanded);
    TreeEntryData(const std::string& id, const EntryImageIDs& imageIDs, void* userData, bool enabled, bool expanded);
    TreeEntryData(const std::string& id, const EntrySvgIDs& svgIDs, void* userData, bool enabled, bool expanded);
    TreeEntryData(const TreeEntryData& other) = default;
    ~TreeEntryData() override;

    BaseTreeEntryData* clone() const override;
    virtual void* userData() const;
    virtual void setUserData(void* userData);

private:
    void* userData_ = nullptr;
};

} // namespace vkc::pui
