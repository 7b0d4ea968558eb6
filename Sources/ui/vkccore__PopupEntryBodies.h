// The entry and selection operations that every public handle over a platform list of entries shares (the pop-up
// menu, the panel flyout, the combo box and the list view): one body each, over the platform widget and the
// handle's own list of entry copies. Only a pop-up menu makes a blank entry of its own. The list
// holds heap copies of non-empty entry handles in menu order, so a position in it is the menu's position; the
// copies keep alive the records the platform menu shows without owning them. A null menu (or a null list for the
// operations that change or read it) does nothing and answers the empty value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vkcpuiEntriesWidget.h"

namespace vkc::pui {
class ValueChangedWidget;
} // namespace vkc::pui

namespace vkc::core {

class Callback;
class ListEntry;
class __IntWidgetContainer;

using __EntryHandleList = std::vector<ListEntry*>;

namespace __popupBodies {

// The menu's choice, -1 for none.
int32_t selectedIndex(pui::EntriesWidget* menu);
// "" when nothing (or a slot without a record) is chosen.
std::string selectedEntryID(pui::EntriesWidget* menu);
std::string currentText(pui::EntriesWidget* menu);
// A new handle sharing the chosen entry, owned by the caller; null when nothing chosen has a handle in the list
// (the blank entry has none).
ListEntry* selectedEntry(pui::EntriesWidget* menu, const __EntryHandleList* list);
// The chosen entry's user data; false, `out` untouched, when no entry with a handle is chosen.
bool selectedUserData(pui::EntriesWidget* menu, const __EntryHandleList* list, void*& out);
// The list itself, for the handle's `entries`.
__EntryHandleList* entries(pui::EntriesWidget* menu, __EntryHandleList* list);
// The menu shows the non-empty entries and the list holds copies of them; the old copies go, and with them a blank
// entry the menu made for itself. No identifier is checked; the choice is the menu's to keep.
void setEntries(pui::EntriesWidget* menu, __EntryHandleList* list, const std::vector<ListEntry>& given);
bool hasEntry(pui::EntriesWidget* menu, const std::string& id);
// False, nothing changed, for an empty entry or an identifier the menu has.
bool pushEntry(pui::EntriesWidget* menu, __EntryHandleList* list, const ListEntry& entry);
// The last entry goes to `out`; false, `out` untouched, when there is none.
bool popEntry(pui::EntriesWidget* menu, __EntryHandleList* list, ListEntry& out);
// After the first entry with `afterID`; false, nothing changed, when it is missing, when the identifier is taken or
// for an empty entry.
bool insertEntry(pui::EntriesWidget* menu, __EntryHandleList* list, const std::string& afterID, const ListEntry& entry);
// The first entry with the identifier goes to `out`; false, `out` untouched, when none has it.
bool removeEntry(pui::EntriesWidget* menu, __EntryHandleList* list, const std::string& id, ListEntry& out);
// No entries left, a blank entry of the menu's own included.
void clearEntries(pui::EntriesWidget* menu, __EntryHandleList* list);
// Runs the value-changed callback as a user's choice would.
void valueChanged(pui::ValueChangedWidget* widget);
Callback* valueChangedCallback(pui::ValueChangedWidget* widget);

// Takes a blank entry the menu made for itself out of it and deletes it (its record belongs to no handle of the
// list), without rebuilding the control.
void dropBlankEntry(pui::EntriesWidget* menu, const __EntryHandleList* list);
// Deletes every copy in the list and empties it.
void deleteHandles(__EntryHandleList* list);

// ---- the handles whose companion record is the list itself (combo box, list view)

// The list in the container's data record; null for an empty handle or one the factory made.
__EntryHandleList* handleList(const __IntWidgetContainer* container);
// For the last handle of the container: releases the copies and the list, with the platform widget's records left
// to their entries.
void dropHandleList(__IntWidgetContainer* container);
// Heap copies of the non-empty given handles, in order, and the records they share.
__EntryHandleList copiesOf(const std::vector<ListEntry>& given);
// The records of the list's handles, in order.
pui::EntryVector recordsOf(const __EntryHandleList& list);
// New entries with the list's identifiers, texts and enabled flags, without user data.
std::vector<ListEntry> freshEntries(const __EntryHandleList* list);

} // namespace __popupBodies

} // namespace vkc::core
