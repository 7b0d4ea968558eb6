// The public combo box: an editable text field with a drop-down list of entries, a text style and two callbacks,
// value changing on every edit and value changed when the user chooses an entry or leaves the field. Like the pop-up
// menu it keeps copies of its entry handles, so that the records the control shows live as long as it does.
#pragma once

#include "vkccoreListEntry.h"
#include "vkccorePoint.h"
#include "vkccore__WidgetHandle.h"
#include "vkcpuiComboBox.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vkc::core {

class Callback;

class ComboBox : public __WidgetHandle<ComboBox, pui::ComboBox> {
public:
    ComboBox() = default;
    // At `position`, `width` wide, showing the non-empty entries and choosing the one with `initialID` ("" none).
    ComboBox(const Point& position, double width, const std::vector<ListEntry>& entries, const std::string& initialID);
    ComboBox(const ComboBox& other) = default;
    // The last handle releases the entry copies before the combo box goes.
    ~ComboBox() override;

    // A new combo box with the same frame, text, choice and callbacks, plain, and new entries of the same
    // identifiers, texts and enabled flags without user data.
    Widget* duplicate() const override;
    // Shows changes made through the entry handles and keeps the text in the field.
    void update() override;
    // Gives up this handle's combo box (the last one releases its entries) and shares the other's.
    ComboBox& operator=(const ComboBox& other) override;

    // 10 left, 20 centre, 30 right; 0 when unknown.
    virtual int32_t alignment() const;
    // 20 centres, 30 aligns right, anything else aligns left.
    virtual void setAlignment(int32_t alignment);
    virtual bool isBold() const;
    virtual void setBold(bool bold);
    virtual bool isItalic() const;
    virtual void setItalic(bool italic);
    virtual int32_t selectedIndex() const;
    virtual bool selectIndex(int32_t index);
    virtual std::string selectedEntryID() const;
    virtual bool selectEntryByID(const std::string& id);
    // The text in the field.
    virtual std::string currentText() const;
    // Any text is accepted and shown in the field.
    virtual bool setCustomText(const std::string& text);
    // A new handle sharing the chosen entry, owned by the caller; null when none.
    virtual ListEntry* selectedEntry() const;
    virtual bool selectedUserData(void*& out) const;
    // The combo box's own list of entry copies; null for an empty handle.
    virtual std::vector<ListEntry*>* entries() const;
    virtual bool hasEntry(const std::string& id) const;
    virtual void setEntries(const std::vector<ListEntry>& entries);
    virtual bool pushEntry(const ListEntry& entry);
    virtual bool popEntry(ListEntry& out);
    virtual bool insertEntry(const std::string& afterID, const ListEntry& entry);
    virtual bool removeEntry(const std::string& id, ListEntry& out);
    virtual void clearEntries();
    // Runs the value-changing callback.
    virtual void valueChanging();
    virtual Callback* valueChangingCallback() const;
    // The combo box keeps a copy.
    virtual void setValueChangingCallback(const Callback& callback);
    // Runs the value-changed callback.
    virtual void valueChanged();
    virtual Callback* valueChangedCallback() const;
    // The combo box keeps a copy.
    virtual void setValueChangedCallback(const Callback& callback);

private:
    std::vector<ListEntry*>* list() const;
};

} // namespace vkc::core
