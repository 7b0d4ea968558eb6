/*
 * Pairs a platform list, which shows plain row records, with a companion list of entry handles
 * that keeps those records alive. The companion hangs on the shared widget container, so all
 * handles to one view use the same list. Whenever rows are replaced or removed, the view lets go
 * of them before the handles are deleted, since deleting the last handle frees its row. Selections
 * are turned back into entries by position, clicks by identifier.
 */
#include "vkccoreColumnView.h"

#include "vkccoreCallback.h"
#include "vkccore__IntWidgetContainer.h"
#include "vkcpuiColumnEntryData.h"
#include "vkcpui__PluginGlobals.h"

#include <memory>

namespace vkc::core {

namespace {

// The rows of the given entry handles, skipping empty ones.
pui::ColumnEntryVector rowsOf(const std::vector<ColumnEntry*>& entries) {
    pui::ColumnEntryVector rows;
    for (const ColumnEntry* entry : entries)
        if (pui::ColumnEntryData* row = entry ? columnEntryData(*entry) : nullptr)
            rows.pushBack(row);
    return rows;
}

// Deleting a handle frees its row if no other handle shares it, so callers first make the view
// stop showing these rows. Clearing afterwards leaves no dangling pointers in the vector.
void deleteHandles(std::vector<ColumnEntry*>& entries) {
    for (ColumnEntry* entry : entries)
        delete entry;
    entries.clear();
}

} // namespace

__IntColumnViewData::~__IntColumnViewData() {
    deleteHandles(entries);
}

ColumnView::ColumnView(const Rect& frame, const std::vector<std::string>& columnNames, bool headerShown,
                       const std::vector<double>& widths)
    : __WidgetHandle(__makeWidget, rectImpl(frame), columnNames, headerShown, widths) {
    // The companion is attached only if a widget was really made; otherwise viewData() stays null
    // and the methods treat the handle as having no entries.
    if (container_ && container_->data && container_->data->widget)
        container_->data->extra = new __IntColumnViewData;
}

// This has to happen in the derived destructor: the base destructor runs after it and may let go
// of the container through which the companion is reached.
ColumnView::~ColumnView() {
    dropViewData();
}

// The cast is unchecked, so `extra` of a column view's container must hold an __IntColumnViewData
// or null and nothing else.
__IntColumnViewData* ColumnView::viewData() const {
    if (!container_ || !container_->data)
        return nullptr;
    return static_cast<__IntColumnViewData*>(container_->data->extra);
}

void ColumnView::dropViewData() {
    __IntColumnViewData* data = viewData();
    // With a count above 1 another handle still uses the view and its list, so both stay. Without
    // the interface globals the flag below cannot be switched, and nothing is released.
    if (!data || !pui::__uiGlobals() || container_->refCount > 1)
        return;
    // While this flag is off, emptying the view does not delete its rows. They belong to the entry
    // handles, and deleting `data` releases them; with both sides freeing them, a row would go
    // twice.
    const pui::__FlagScope columns(&pui::__PluginGlobals::columnEntriesOwned, false);
    // A view someone else owns outlives this handle: it must not keep pointing at rows about to go.
    if (auto* impl = dynamic_cast<pui::ColumnView*>(widgetImpl(*this)))
        impl->setEntries(pui::ColumnEntryVector(), false);
    delete data;
    // Cleared because the container may outlive this call, and viewData() would otherwise return
    // the deleted record.
    container_->data->extra = nullptr;
}

Widget* ColumnView::duplicate() const {
    pui::ColumnView* source = __platform();
    if (!source)
        return nullptr;
    auto* copy = dynamic_cast<pui::ColumnView*>(source->clone());
    if (!copy)
        return nullptr;
    // The copy shows new entries of its own, made below; the clones it came with go, its choice stays for those.
    copy->setEntries(pui::ColumnEntryVector(), true);
    auto* handle = new ColumnView();
    handle->__own(copy);
    // Taking over the copy can leave the handle without a container; the caller then gets null, as
    // for an empty handle.
    if (!handle->container_ || !handle->container_->data) {
        delete handle;
        return nullptr;
    }
    handle->container_->data->extra = new __IntColumnViewData;
    if (const __IntColumnViewData* data = viewData()) {
        std::vector<ColumnEntry> fresh;
        // Builds new entries instead of copying the handles, as copied handles would share rows
        // and an edit in one view would reach the other. User data is deliberately passed empty.
        for (const ColumnEntry* entry : data->entries)
            fresh.emplace_back(entry->id(), entry->values(), ColumnEntry::UserData(), entry->isEnabled());
        // `fresh` goes at the end of this block, but setEntries keeps its own handle to each
        // entry, so the new rows survive.
        handle->setEntries(fresh);
    }
    return handle;
}

std::string ColumnView::text() const {
    return "";
}

void ColumnView::setText(const std::string&) {}

void ColumnView::update() {
    pui::ColumnView* impl = __platform();
    if (!impl)
        return;
    // Remembered before the rows are handed over again, because the selection is put back from
    // this identifier at the end.
    const std::string selected = impl->selectedEntryID();
    // A handle without a companion list skips this step and leaves the view's rows alone, since
    // replacing them from nothing would empty the view.
    if (const __IntColumnViewData* data = viewData())
        impl->replaceEntries(rowsOf(data->entries), false);
    Widget::update();
    // Comes last, so that the identifier is looked up among the rows just handed over.
    impl->selectEntryByID(selected);
}

ColumnView& ColumnView::operator=(const ColumnView& other) {
    // Assignment does nothing if either side has no container. Two handles already sharing one
    // container are left alone as well, as there is nothing to exchange.
    if (&other == this || !__globalsReady() || !container_ || !other.container_ || container_ == other.container_)
        return *this;
    // Must come before __shareFrom: the old companion is reachable only through the present
    // container, which sharing replaces.
    dropViewData();
    __shareFrom(other);
    return *this;
}

void ColumnView::clearSelection() {
    if (pui::ColumnView* impl = __platform())
        impl->clearSelection();
}

int32_t ColumnView::selectedIndex() const {
    pui::ColumnView* impl = __platform();
    return impl ? impl->selectedIndex() : -1;
}

bool ColumnView::selectIndex(int32_t index) {
    pui::ColumnView* impl = __platform();
    return impl && impl->selectIndex(index);
}

std::string ColumnView::selectedEntryID() const {
    pui::ColumnView* impl = __platform();
    return impl ? impl->selectedEntryID() : "";
}

bool ColumnView::selectEntryByID(const std::string& id) {
    pui::ColumnView* impl = __platform();
    return impl && impl->selectEntryByID(id);
}

ColumnEntry* ColumnView::selectedEntry() const {
    pui::ColumnView* impl = __platform();
    const __IntColumnViewData* data = viewData();
    if (!impl || !data)
        return nullptr;
    // The view's row index serves directly as an index into the list, because both leave out empty
    // entries. With three entries, 2 gives the last one, while -1 (no selection) and 3 give null.
    const int32_t index = impl->selectedIndex();
    if (index < 0 || static_cast<size_t>(index) >= data->entries.size())
        return nullptr;
    return new ColumnEntry(*data->entries[static_cast<size_t>(index)]);
}

// The pointer leads to the live list, not a snapshot. setEntries and clearEntries delete the
// handles in it, so element pointers must not be kept across those calls.
const std::vector<ColumnEntry*>* ColumnView::entries() const {
    __IntColumnViewData* data = viewData();
    return __platform() && data ? &data->entries : nullptr;
}

bool ColumnView::hasEntry(const std::string& id) const {
    pui::ColumnView* impl = __platform();
    return impl && impl->hasEntry(id);
}

void ColumnView::setEntries(const std::vector<ColumnEntry>& entries) {
    pui::ColumnView* impl = __platform();
    if (!impl)
        return;
    __IntColumnViewData* data = viewData();
    // A handle made for a view found in a window has no list yet.
    if (!data && container_ && container_->data) {
        data = new __IntColumnViewData;
        container_->data->extra = data;
    }
    if (!data)
        return;
    // Empty entries take no place, so a row of the view is the entry handle at the same position.
    std::vector<ColumnEntry*> fresh;
    // Given A, an empty entry and C, `fresh` holds A and C, so row 1 is C.
    for (const ColumnEntry& entry : entries)
        if (!entry.isEmpty())
            fresh.push_back(new ColumnEntry(entry));
    // The view takes the new rows before the old handles are deleted; the other way round it would
    // briefly point at freed rows. An entry present in both lists survives, because its handle in
    // `fresh` already shares the row.
    impl->replaceEntries(rowsOf(fresh), false);
    deleteHandles(data->entries);
    data->entries = std::move(fresh);
}

void ColumnView::clearEntries() {
    pui::ColumnView* impl = __platform();
    if (!impl)
        return;
    // The rows go with their handles; the view lets go of them first so that it never shows a freed row.
    impl->clearEntries(false);
    // A handle without a companion list has no entry copies to delete; the view itself has already
    // been emptied.
    if (__IntColumnViewData* data = viewData())
        deleteHandles(data->entries);
}

bool ColumnView::headerShown() const {
    pui::ColumnView* impl = __platform();
    return impl && impl->headerShown();
}

int32_t ColumnView::columnCount() const {
    pui::ColumnView* impl = __platform();
    return impl ? impl->columnCount() : 0;
}

std::vector<std::string> ColumnView::columnNames() const {
    pui::ColumnView* impl = __platform();
    const utils::Vector<std::string>* names = impl ? impl->columnNames() : nullptr;
    if (!names)
        return {};
    return std::vector<std::string>(names->begin(), names->end());
}

std::vector<double> ColumnView::columnWidths() const {
    pui::ColumnView* impl = __platform();
    return impl ? impl->columnWidths() : std::vector<double>();
}

void ColumnView::setColumnWidths(const std::vector<double>& widths) {
    if (pui::ColumnView* impl = __platform())
        impl->setColumnWidths(widths);
}

bool ColumnView::fixedWidths() const {
    pui::ColumnView* impl = __platform();
    return impl && impl->fixedWidths();
}

void ColumnView::setFixedWidths(bool fixed) {
    if (pui::ColumnView* impl = __platform())
        impl->setFixedWidths(fixed);
}

void ColumnView::valueChanged() {
    if (pui::ColumnView* impl = __platform())
        impl->fireValueChanged();
}

Callback* ColumnView::valueChangedCallback() const {
    pui::ColumnView* impl = __platform();
    return impl ? impl->valueChangedCallback() : nullptr;
}

void ColumnView::setValueChangedCallback(const Callback& callback) {
    // The view receives the result of cloneCallback, not the caller's own object.
    if (pui::ColumnView* impl = __platform())
        impl->setValueChangedCallback(cloneCallback(callback));
}

Callback* ColumnView::cellClickCallback() const {
    pui::ColumnView* impl = __platform();
    return impl ? impl->cellClickCallback() : nullptr;
}

void ColumnView::setCellClickCallback(const Callback& callback) {
    if (pui::ColumnView* impl = __platform())
        impl->setCellClickCallback(cloneCallback(callback));
}

ColumnEntry* ColumnView::clickedEntry() const {
    pui::ColumnView* impl = __platform();
    const __IntColumnViewData* data = viewData();
    // The view knows only the row record, so the matching handle has to be searched for in the
    // list below.
    const pui::BaseColumnEntryData* row = impl ? impl->clickedEntry() : nullptr;
    if (!row || !data)
        return nullptr;
    // Matches by identifier, and the first hit wins: if two entries share the identifier "a", a
    // click on the second returns the first.
    const std::string id = row->id();
    for (const ColumnEntry* entry : data->entries)
        if (entry->id() == id)
            return new ColumnEntry(*entry);
    return nullptr;
}

int32_t ColumnView::clickedColumn() const {
    pui::ColumnView* impl = __platform();
    return impl ? impl->clickedColumn() : -1;
}

} // namespace vkc::core
