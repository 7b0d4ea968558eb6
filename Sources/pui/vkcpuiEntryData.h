// The record of one entry of a pop-up menu, combo box or list view: what the native control shows for it. The
// public entry handles own the records they make; the widgets hold pointers to them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace vkc::pui {

// The ten PNG identifiers of an entry, in two groups of five (light, then dark).
using EntryImageIDs = std::array<uint16_t, 10>;
// The light and the dark SVG identifier.
using EntrySvgIDs = std::pair<uint16_t, uint16_t>;

class BaseEntryData {
public:
    BaseEntryData(const std::string& id, const std::string& text, bool enabled);
    BaseEntryData(const BaseEntryData& other) = default;
    BaseEntryData& operator=(const BaseEntryData&) = delete;
    virtual ~BaseEntryData();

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
    // A new record with copies of every field; the caller owns it.
    virtual BaseEntryData* clone() const = 0;

private:
    std::string id_;
    std::string text_;
    EntryImageIDs imageIDs_{};
    EntrySvgIDs svgIDs_{0, 0};
    bool enabled_ = true;
};

// How many times a record's identifier was changed in this process: a widget's index of its records' identifiers
// is out of date once this moved on.
uint64_t __entryRenames();

template <class T> class EntryData;

// A record with an opaque pointer for the application; the pointer is never followed or freed here.
template <> class EntryData<void*> : public BaseEntryData {
public:
    EntryData(const std::string& id, const std::string& text, bool enabled, void* userData);
    EntryData(const EntryData& other) = default;
    ~EntryData() override;

    // Same fields, same user-data pointer.
    BaseEntryData* clone() const override;
    virtual void* userData() const;
    virtual void setUserData(void* userData);

private:
    void* userData_ = nullptr;
};

} // namespace vkc::pui
