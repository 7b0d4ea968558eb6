// What the multi-column lists share: the row records, the column names, whether the header shows, and the selection
// kept while there is no native control. Row n of the native list is slot n of the rows, null slots included.
#pragma once

#include "vkcpuiColumnEntryData.h"
#include "vkcpuiWidget.h"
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
    virtual bool headerShown() const;
    virtual int32_t columnCount() const;
    // Null while the header is hidden.
    virtual utils::Vector<std::string>* columnNames();
    // The widget's own vector.
    virtual ColumnEntryVector* entries();
    // `setEntries`, then the native rows are rebuilt.
    virtual void replaceEntries(const ColumnEntryVector& rows, bool deleteOld);
    // Run at the start of every rebuild; nothing here.
    virtual void updateNativeEntries();
    // Puts the given pointers in, in order, null ones included, after deleting the records it drops when deleteOld.
    // Nothing is redrawn.
    virtual void setEntries(const ColumnEntryVector& rows, bool deleteOld);

protected:
    void setHeaderShown(bool shown) { headerShown_ = shown; }
    utils::Vector<std::string>& names() { return *columnNames_; }
    int32_t storedSelectedIndex() const { return selectedIndex_; }
    void setStoredSelectedIndex(int32_t index) { selectedIndex_ = index; }

private:
    bool headerShown_ = false;
    std::unique_ptr<utils::Vector<std::string>> columnNames_;
    std::unique_ptr<ColumnEntryVector> rows_;
    int32_t selectedIndex_ = -1;
};

} // namespace vkc::pui
