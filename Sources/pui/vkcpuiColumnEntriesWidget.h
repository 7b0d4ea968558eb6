// What the multi-column lists share: the row records, the column names, whether the header shows, and the selection
// kept while there is no native control. Row n of the native list is slot n of the rows, null slots included.
#pragma once

#include "vkcpuiColumnEntryData.h"
#include "vkcpuiWidget.h"
#include "vkcpui__IdIndex.h"
#include "vkcutilsVector.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vkc::pui {

using ColumnEntryVector = utils::Vector<BaseColumnEntryData*>;

class ColumnEntriesWidget : public virtual Widget {
public:
    // `columnCount` empty column names, no rows, header hidden, nothing selected. The widget base is built by the
    // most derived class.
    explicit ColumnEntriesWidget(uint16_t columnCount);
    ColumnEntriesWidget(const ColumnEntriesWidget&) = delete;
    ColumnEntriesWidget& operator=(const ColumnEntriesWidget&) = delete;
    // Deletes the records still held only while the interface record exists and says column entries are owned: the
    // public handles lower the flag because the records are theirs.
    ~ColumnEntriesWidget() override;

    // The stored index here; the view answers from its control.
    virtual int32_t selectedIndex();
    // False, nothing changed, outside the rows; otherwise stores the index.
    virtual bool selectIndex(int32_t index);
    // The identifier of the row at `selectedIndex()`; "" when none, or its slot is null.
    virtual std::string selectedEntryID();
    // Selects the first row with that identifier through `selectIndex`; false when no row has it.
    virtual bool selectEntryByID(const std::string& id);
    virtual bool headerShown() const;
    virtual int32_t columnCount() const;
    // Null while the header is hidden.
    virtual utils::Vector<std::string>* columnNames();
    // The widget's own vector.
    virtual ColumnEntryVector* entries();
    virtual bool hasEntry(const std::string& id);
    // `setEntries`, then the native rows are rebuilt; the chosen row stays chosen when its identifier is still there,
    // else nothing is chosen.
    virtual void replaceEntries(const ColumnEntryVector& rows, bool deleteOld);
    // The following take over the row they are given and delete it when they refuse it (a null row, or an
    // identifier already shown), so the caller never keeps what it handed over. Each touches only the native row of
    // its slot, and the choice stays on its row; when the chosen row itself goes, nothing is chosen.
    virtual void pushEntry(BaseColumnEntryData* row);
    // Directly after the first row with `afterID`; false, the row deleted, when there is none.
    virtual bool insertEntry(BaseColumnEntryData* row, const std::string& afterID);
    // The last row, now the caller's; null when there are none.
    virtual BaseColumnEntryData* popEntry();
    // The first row with that identifier, now the caller's; null when none has it.
    virtual BaseColumnEntryData* removeEntry(const std::string& id);
    virtual void clearEntries(bool deleteOld);
    // Run at the start of every rebuild; nothing here.
    virtual void updateNativeEntries();
    // After one edit above put a slot in at `slot` (`added`) or took the one there away; `chosen` is the choice
    // before it. Here the stored choice moves with its row and the native rows are rebuilt; the view touches one row.
    virtual void slotEdited(int32_t slot, bool added, int32_t chosen);
    // Puts the given pointers in, in order, null ones included, after deleting the records it drops when deleteOld.
    // Nothing is redrawn.
    virtual void setEntries(const ColumnEntryVector& rows, bool deleteOld);

protected:
    void setHeaderShown(bool shown) { headerShown_ = shown; }
    utils::Vector<std::string>& names() { return *columnNames_; }
    // Position of the first non-null row with that identifier; -1 when none, told by one look-up in the index of
    // the rows' identifiers.
    int32_t indexOf(const std::string& id) const;
    // Deletes a row handed over and refused, unless it is one the widget already holds.
    void dropRefused(BaseColumnEntryData* row) const;
    int32_t storedSelectedIndex() const { return selectedIndex_; }
    void setStoredSelectedIndex(int32_t index) { selectedIndex_ = index; }

private:
    bool headerShown_ = false;
    std::unique_ptr<utils::Vector<std::string>> columnNames_;
    std::unique_ptr<ColumnEntryVector> rows_;
    mutable __IdIndex ids_;
    int32_t selectedIndex_ = -1;
};

} // namespace vkc::pui
