// The record of one row of a hierarchical column view: a text and an optional picture per column, its children
// (owned) and its parent (linked by the view). The public entries own the nodes they make; views hold pointers.
#pragma once

#include "vkcpuiEntryData.h"
#include "vkcutilsVector.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vkc::pui {

class BaseTreeColumnEntryData {
public:
    // No SVG pictures.
    BaseTreeColumnEntryData(const std::string& id, const std::vector<std::string>& columnTexts,
                            const std::vector<EntryImageIDs>& columnImageIDs, bool enabled, bool expanded);
    // No PNG pictures.
    BaseTreeColumnEntryData(const std::string& id, const std::vector<std::string>& columnTexts,
                            const std::vector<EntrySvgIDs>& columnSvgIDs, bool enabled, bool expanded);
    // Copies the cells and flags; the copy has no children and no parent.
    BaseTreeColumnEntryData(const BaseTreeColumnEntryData& other);
    BaseTreeColumnEntryData& operator=(const BaseTreeColumnEntryData&) = delete;
    // Deletes the subtree: every non-null child.
    virtual ~BaseTreeColumnEntryData();

    virtual BaseTreeColumnEntryData* parent() const;
    virtual std::string id() const;
    virtual void setID(const std::string& id);
    virtual std::vector<std::string> columnTexts() const;
    virtual void setColumnTexts(const std::vector<std::string>& texts);
    virtual std::vector<EntryImageIDs> columnImageIDs() const;
    virtual void setColumnImageIDs(const std::vector<EntryImageIDs>& ids);
    virtual std::vector<EntrySvgIDs> columnSvgIDs() const;
    virtual void setColumnSvgIDs(const std::vector<EntrySvgIDs>& ids);
    virtual bool isEnabled() const;
    virtual void setEnabled(bool enabled);
    virtual bool isExpanded() const;
    virtual void setExpanded(bool expanded);
    virtual BaseTreeColumnEntryData* clone() const = 0;

    utils::Vector<BaseTreeColumnEntryData*> children;

    void __setParent(BaseTreeColumnEntryData* parent) { parent_ = parent; }

private:
    std::string id_;
    std::vector<std::string> columnTexts_;
    std::vector<EntryImageIDs> columnImageIDs_;
    std::vector<EntrySvgIDs> columnSvgIDs_;
    bool enabled_ = true;
    bool expanded_ = false;
    BaseTreeColumnEntryData* parent_ = nullptr;
};

// A row with opaque 32-bit values for the application.
class TreeColumnEntryData : public BaseTreeColumnEntryData {
public:
    TreeColumnEntryData(const std::string& id, const std::vector<std::string>& columnTexts,
                        const std::vector<EntryImageIDs>& columnImageIDs, bool enabled, bool expanded);
    TreeColumnEntryData(const std::string& id, const std::vector<std::string>& columnTexts,
                        const std::vector<EntrySvgIDs>& columnSvgIDs, bool enabled, bool expanded);
    // The cells, flags and user data; no children, no parent.
    TreeColumnEntryData(const TreeColumnEntryData& other) = default;
    ~TreeColumnEntryData() override;

    BaseTreeColumnEntryData* clone() const override;
    virtual std::vector<uint32_t>* userData();
    virtual void setUserData(const std::vector<uint32_t>& data);

private:
    std::vector<uint32_t> userData_;
};

} // namespace vkc::pui
