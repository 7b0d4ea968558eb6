/*
 * Keeps two lists in step: the records a platform menu shows and the handle copies that hold those
 * records. Operations that add or take out entries change both, and a record is matched to its
 * handle by pointer, because a pop-up menu may show a blank entry that has no handle. The steps
 * are ordered so that a record still has a holder while the menu shows it or hands it over. Combo
 * boxes and list views reach their handle list through the container's companion pointer, and it
 * is released from there with the last handle.
 */
#include "vkccore__PopupEntryBodies.h"

#include "vkccoreCallback.h"
#include "vkccoreListEntry.h"
#include "vkccore__IntWidgetContainer.h"
#include "vkcpuiEntryData.h"
#include "vkcpuiPopupMenu.h"
#include "vkcpui__PluginGlobals.h"

#include <algorithm>
#include <memory>

namespace vkc::core::__popupBodies {

namespace {

// The handle in the list sharing `record`; null when none does (the menu's own blank entry).
ListEntry* handleOf(const __EntryHandleList& list, const pui::BaseEntryData* record) {
    // A null record would otherwise match a handle that has no record.
    if (!record)
        return nullptr;
    for (ListEntry* handle : list)
        if (handle && listEntryData(*handle) == record)
            return handle;
    return nullptr;
}

// Hands the handle at `position` to `out` and takes it out of the list.
void takeOut(__EntryHandleList& list, __EntryHandleList::iterator position, ListEntry& out) {
    ListEntry* handle = *position;
    // The pointer is saved first because the erase invalidates `position`; `out` takes its share
    // before the list's copy is deleted, so the record never loses its last holder in between.
    list.erase(position);
    out = *handle;
    delete handle;
}

} // namespace

int32_t selectedIndex(pui::EntriesWidget* menu) {
    return menu ? menu->selectedIndex() : -1;
}

std::string selectedEntryID(pui::EntriesWidget* menu) {
    return menu ? menu->selectedEntryID() : std::string();
}

std::string currentText(pui::EntriesWidget* menu) {
    return menu ? menu->currentText() : std::string();
}

ListEntry* selectedEntry(pui::EntriesWidget* menu, const __EntryHandleList* list) {
    if (!menu || !list)
        return nullptr;
    const int32_t index = menu->selectedIndex();
    pui::EntryVector* shown = menu->entries();
    if (index < 0 || static_cast<std::size_t>(index) >= shown->size())
        return nullptr;
    // By record rather than by position: a blank entry the menu made for itself has no handle and may stand
    // between entries that do.
    const ListEntry* handle = handleOf(*list, shown->at(static_cast<std::size_t>(index)));
    return handle ? new ListEntry(*handle) : nullptr;
}

bool selectedUserData(pui::EntriesWidget* menu, const __EntryHandleList* list, void*& out) {
    // The lookup returns a new handle, which is owned here and goes on return; only the user data
    // pointer leaves.
    const std::unique_ptr<ListEntry> entry(selectedEntry(menu, list));
    if (!entry || entry->isEmpty())
        return false;
    out = entry->userData();
    return true;
}

__EntryHandleList* entries(pui::EntriesWidget* menu, __EntryHandleList* list) {
    return menu ? list : nullptr;
}

void setEntries(pui::EntriesWidget* menu, __EntryHandleList* list, const std::vector<ListEntry>& given) {
    if (!menu || !list)
        return;
    // This needs the old handles still in the list, since they tell a caller's entry with the
    // blank identifier from the menu's own.
    dropBlankEntry(menu, list);
    __EntryHandleList copies;
    for (const ListEntry& entry : given)
        if (!entry.isEmpty())
            copies.push_back(new ListEntry(entry));
    // The new copies hold the records before the old ones let theirs go.
    menu->replaceEntries(recordsOf(copies), false);
    deleteHandles(list);
    *list = std::move(copies);
}

bool hasEntry(pui::EntriesWidget* menu, const std::string& id) {
    return menu && menu->hasEntry(id);
}

bool pushEntry(pui::EntriesWidget* menu, __EntryHandleList* list, const ListEntry& entry) {
    pui::EntryData<void*>* record = listEntryData(entry);
    // The record is tested before its identifier is read, as an empty entry has none.
    if (!menu || !list || !record || menu->hasEntry(record->id()))
        return false;
    list->push_back(new ListEntry(entry));
    menu->pushEntry(record);
    return true;
}

bool popEntry(pui::EntriesWidget* menu, __EntryHandleList* list, ListEntry& out) {
    if (!menu || !list || list->empty())
        return false;
    // With a list of a, b and a menu showing a, b, blank, the first pop yields the blank, which is
    // deleted here because no handle holds it, and the second pop yields b.
    pui::BaseEntryData* popped = menu->popEntry();
    // A blank entry of the menu's own stands after the entries pushed before it was made.
    if (popped && dynamic_cast<pui::PopupMenu*>(menu) && !handleOf(*list, popped) &&
        popped->id() == pui::PopupMenu::kBlankEntryID) {
        delete popped;
        popped = menu->popEntry();
    }
    if (!popped)
        return false;
    const auto last = std::find_if(list->begin(), list->end(),
                                   [popped](const ListEntry* handle) { return listEntryData(*handle) == popped; });
    if (last == list->end()) {
        // Not an entry of this list: back where it was.
        menu->pushEntry(popped);
        return false;
    }
    takeOut(*list, last, out);
    return true;
}

bool insertEntry(pui::EntriesWidget* menu, __EntryHandleList* list, const std::string& afterID,
                 const ListEntry& entry) {
    pui::EntryData<void*>* record = listEntryData(entry);
    if (!menu || !list || !record || !menu->hasEntry(afterID) || menu->hasEntry(record->id()))
        return false;
    const auto after = std::find_if(list->begin(), list->end(),
                                    [&afterID](const ListEntry* handle) { return handle->id() == afterID; });
    // The menu can know `afterID` while the list does not, as with its own blank entry; nothing
    // has been changed yet at this point.
    if (after == list->end())
        return false;
    // Inserting c after a in a, b gives a, c, b; after the last entry, `after + 1` is the end,
    // which is a valid place to insert.
    list->insert(after + 1, new ListEntry(entry));
    return menu->insertEntry(record, afterID);
}

bool removeEntry(pui::EntriesWidget* menu, __EntryHandleList* list, const std::string& id, ListEntry& out) {
    if (!menu || !list || list->empty() || !menu->hasEntry(id))
        return false;
    const auto found =
        std::find_if(list->begin(), list->end(), [&id](const ListEntry* handle) { return handle->id() == id; });
    if (found == list->end())
        return false;
    // The menu lets go of the record first, while the list's copy still holds it; if the menu
    // refuses, the list is left as it was.
    if (!menu->removeEntry(id))
        return false;
    takeOut(*list, found, out);
    return true;
}

void clearEntries(pui::EntriesWidget* menu, __EntryHandleList* list) {
    if (!menu || !list)
        return;
    dropBlankEntry(menu, list);
    deleteHandles(list);
    menu->clearEntries(false);
}

void valueChanged(pui::ValueChangedWidget* widget) {
    if (widget)
        widget->fireValueChanged();
}

Callback* valueChangedCallback(pui::ValueChangedWidget* widget) {
    return widget ? widget->valueChangedCallback() : nullptr;
}

void dropBlankEntry(pui::EntriesWidget* menu, const __EntryHandleList* list) {
    // The cast also yields null for a null menu, so both that and other kinds of entry widget
    // leave here.
    if (!dynamic_cast<pui::PopupMenu*>(menu))
        return;
    // Sorts the shown records into kept and blank ones, preserving the order of the kept. With a
    // null list nothing can be claimed for the caller, so each record with the blank identifier
    // counts as the menu's own.
    pui::EntryVector* shown = menu->entries();
    pui::EntryVector kept;
    std::vector<pui::BaseEntryData*> blanks;
    for (pui::BaseEntryData* record : *shown) {
        // An entry of the caller's that happens to carry the blank identifier is the caller's, not the menu's.
        if (record && record->id() == pui::PopupMenu::kBlankEntryID && !(list && handleOf(*list, record)))
            blanks.push_back(record);
        else
            kept.pushBack(record);
    }
    if (blanks.empty())
        return;
    // The menu gets the shortened list before the blanks are deleted, so it does not point at
    // freed records.
    menu->setEntries(kept, false);
    for (pui::BaseEntryData* record : blanks)
        delete record;
}

// Null and empty handles are skipped, so the result may be shorter than the list. The handles go
// on holding the records, so they must outlive any use of the result.
pui::EntryVector recordsOf(const __EntryHandleList& list) {
    pui::EntryVector records;
    for (const ListEntry* handle : list)
        if (handle)
            if (pui::EntryData<void*>* record = listEntryData(*handle))
                records.pushBack(record);
    return records;
}

void deleteHandles(__EntryHandleList* list) {
    if (!list)
        return;
    for (ListEntry* handle : *list)
        delete handle;
    list->clear();
}

__EntryHandleList* handleList(const __IntWidgetContainer* container) {
    if (!container || !container->data)
        return nullptr;
    // The companion pointer is untyped, so this may be called only for containers whose class
    // stores an entry handle list there.
    return static_cast<__EntryHandleList*>(container->data->extra);
}

void dropHandleList(__IntWidgetContainer* container) {
    __EntryHandleList* list = handleList(container);
    // A count above 1 means other handles still use the list: with two handles the first call
    // leaves it alone.
    if (!list || !pui::__uiGlobals() || container->refCount > 1)
        return;
    // Made before the copies are deleted, so that the flag is down while they go.
    const pui::__FlagScope lists(&pui::__PluginGlobals::listEntriesOwned, false);
    deleteHandles(list);
    delete list;
    // Clearing the pointer makes a second call find no list and return early.
    container->data->extra = nullptr;
}

// The caller owns the copies and has to delete them, for instance with `deleteHandles`. Three
// given entries with an empty one in the middle give two copies.
__EntryHandleList copiesOf(const std::vector<ListEntry>& given) {
    __EntryHandleList copies;
    for (const ListEntry& entry : given)
        if (!entry.isEmpty())
            copies.push_back(new ListEntry(entry));
    return copies;
}

// Each entry is built from its values instead of copied from the handle, since a copy would share
// the record. A null list gives an empty result.
std::vector<ListEntry> freshEntries(const __EntryHandleList* list) {
    std::vector<ListEntry> fresh;
    if (list)
        for (const ListEntry* entry : *list)
            if (entry)
                fresh.emplace_back(entry->id(), entry->text(), nullptr, entry->isEnabled());
    return fresh;
}

} // namespace vkc::core::__popupBodies
