// The record of one row of a column view: its identifier, a text and a picture per column, and the enabled flag.
// The public entry handles own the records they make; the widgets hold pointers to them.
#pragma once

#include "vkcpuiEntryData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vkc::pui {

class BaseColumnEntryData {
public:
    // No SVG pictures.
    BaseColumnEntryData(const std::string& id, const std::vector<std::string>& columnTexts,
                        const std::vector<EntryImageIDs>& columnImageIDs, bool enabled);
    // No PNG pictures.
    BaseColumnEntryData(const std::string& id, const std::vector<std::string>& columnTexts,
                        const std::vector<EntrySvgIDs>& columnSvgIDs, bool enabled);
    BaseColumnEntryData(const BaseColumnEntryData& other) = default;
    BaseColumnEntryData& operator=(const BaseColumnEntryData&) = delete;
    virtual ~BaseColumnEntryData();

    virtual std::string id() const;
    virtual void setID(const std::string& id);
    virtual std::vector<std::string> columnTexts() const;
    virtual void setColumnTexts(const std::vector<std::string>& texts);
    // One set per column; may be shorter than the column count, or empty.
    virtual std::vector<EntryImageIDs> columnImageIDs() const;
    virtual void setColumnImageIDs(const std::vector<EntryImageIDs>& ids);
    virtual std::vector<EntrySvgIDs> columnSvgIDs() const;
    virtual void setColumnSvgIDs(const std::vector<EntrySvgIDs>& ids);
    virtual bool isEnabled() const;
    virtual void setEnabled(bool enabled);
    // A new record with copies of every field; the caller owns it.
    virtual BaseColumnEntryData* clone() const = 0;

private:
    std::string id_;
    std::vector<std::string> columnTexts_;
    std::vector<EntryImageIDs> columnImageIDs_;
    std::vector<EntrySvgIDs> columnSvgIDs_;
    bool enabled_ = true;
};

// How many times a row's identifier was changed in this process: a view's index of its rows' identifiers is out of
// date once this moved on.
uint64_t __columnEntryRenames();

// A row with opaque 32-bit values for the application, copied in and out whole and never interpreted here.
class ColumnEntryData : public BaseColumnEntryData {
public:
    ColumnEntryData(const std::string& id, const std::vector<std::string>& columnTexts,
                    const std::vector<EntryImageIDs>& columnImageIDs, bool enabled);
    ColumnEntryData(const std::string& id, const std::vector<std::string>& columnTexts,
                    const std::vector<EntrySvgIDs>& columnSvgIDs, bool enabled);
    // The identifier, cells and flag of any row record; no user data.
    explicit ColumnEntryData(const BaseColumnEntryData& other);
    ColumnEntryData(const ColumnEntryData& other) = default;
    ~ColumnEntryData() override;

    // The cells, flag and user data.
    BaseColumnEntryData* clone() const override;
    virtual std::vector<uint32_t>* userData();
    virtual void setUserData(const std::vector<uint32_t>& data);

private:
    std::vector<uint32_t> userData_;
};

} // namespace vkc::pui
