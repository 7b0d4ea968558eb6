/*
 * Keeps a drop-down menu in step with the entry handles behind it. The platform menu shows records
 * that belong to entry handles, so the container's `extra` field holds an `__IntPopupData` with
 * heap copies of those handles, shared by all copies of the menu handle. Entry operations pass the
 * platform menu and that list together to the functions of `__popupBodies`. The last handle
 * deletes the copies in `dropPopupData`, which has to run before the container is released or
 * exchanged.
 */
#include "vkccorePopupMenu.h"

#include "vkccoreCallback.h"
#include "vkccore__IntWidgetContainer.h"
#include "vkcpuiEntryData.h"
#include "vkcpuiPopupMenu.h"
#include "vkcpui__PluginGlobals.h"

#include <algorithm>
#include <memory>

namespace vkc::core {

namespace bodies = __popupBodies;

__IntPopupData::~__IntPopupData() {
    bodies::deleteHandles(&entries);
}

PopupMenu::PopupMenu(const Point& position, double width, const std::vector<ListEntry>& entries,
                     const std::string& initialID) {
    if (!__globalsReady())
        return;
    // Empty entries take no place, so a position in the menu is a position in the list of copies.
    auto data = std::make_unique<__IntPopupData>();
    for (const ListEntry& entry : entries)
        if (!entry.isEmpty())
            data->entries.push_back(new ListEntry(entry));
    // The records come from the heap copies, not from the caller's entries, so they stay valid
    // after the caller's vector is gone. For entries A, empty, B the copies and the records are
    // both A, B, and B has position 1 in each.
    pui::EntryVector records;
    for (const ListEntry* entry : data->entries)
        records.pushBack(listEntryData(*entry));
    __own(new pui::PopupMenu(pointImpl(position), width, records, initialID));
    // Ownership passes to the container only if there is one; otherwise `data` still holds the
    // copies and frees them on return.
    if (container_ && container_->data)
        container_->data->extra = data.release();
}

PopupMenu::~PopupMenu() {
    // This body runs before the base class destructor, so the container is still there and its
    // count still includes this handle.
    dropPopupData();
}

__IntPopupData* PopupMenu::popupData() const {
    if (!container_ || !container_->data)
        return nullptr;
    // The field is untyped, so the cast relies on this class alone filling it, and only with an
    // `__IntPopupData`.
    return static_cast<__IntPopupData*>(container_->data->extra);
}

void PopupMenu::dropPopupData() {
    __IntPopupData* data = popupData();
    // A count above 1 means another handle still uses the entries, so they stay. The count
    // includes this handle: 1 is the last one.
    if (!data || !pui::__uiGlobals() || container_->refCount > 1)
        return;
    const pui::__FlagScope lists(&pui::__PluginGlobals::listEntriesOwned, false);
    // The blank entry is the menu's own record, which nothing else would free.
    bodies::dropBlankEntry(dynamic_cast<pui::PopupMenu*>(widgetImpl(*this)), &data->entries);
    // Only now, since dropping the blank entry still works on this list. Clearing the field
    // afterwards keeps `popupData` from returning the deleted record.
    delete data;
    container_->data->extra = nullptr;
}

Widget* PopupMenu::duplicate() const {
    pui::PopupMenu* source = __platform();
    if (!source)
        return nullptr;
    auto* copy = new pui::PopupMenu(*source);
    // The copy shows new entries of its own, made below; the clones it came with go, its choice stays for those.
    copy->setEntries(pui::EntryVector(), true);
    auto* handle = new PopupMenu();
    handle->__own(copy);
    if (!handle->container_ || !handle->container_->data) {
        delete handle;
        return nullptr;
    }
    // The companion record must be in place before `setEntries` below, which reaches the new
    // handle's list through it.
    handle->container_->data->extra = new __IntPopupData;
    if (const __IntPopupData* data = popupData()) {
        std::vector<ListEntry> fresh;
        // User data is passed as null, so the two menus never share a caller's pointer through
        // their entries.
        for (const ListEntry* entry : data->entries)
            if (entry)
                fresh.emplace_back(entry->id(), entry->text(), nullptr, entry->isEnabled());
        handle->setEntries(fresh);
    }
    return handle;
}

void PopupMenu::update() {
    pui::PopupMenu* impl = __platform();
    __IntPopupData* data = popupData();
    if (!impl || !data)
        return;
    // The choice is remembered by identifier because the records are about to be replaced and
    // positions may shift. With B chosen in blank, A, B, dropping the blank entry moves B from
    // position 2 to 1, yet its identifier still finds it.
    const std::string chosen = impl->selectedEntryID();
    bodies::dropBlankEntry(impl, &data->entries);
    pui::EntryVector records;
    for (const ListEntry* entry : data->entries)
        if (pui::EntryData<void*>* record = listEntryData(*entry))
            records.pushBack(record);
    impl->replaceEntries(records, false);
    Widget::update();
    impl->selectEntryByID(chosen);
}

PopupMenu& PopupMenu::operator=(const PopupMenu& other) {
    // Handles that already share a container are left alone. Without this test, assigning a sole
    // handle to itself would delete the very entries it goes on using.
    if (&other == this || !__globalsReady() || !container_ || !other.container_ || container_ == other.container_)
        return *this;
    // This has to come before sharing: afterwards `container_` is the other menu's, and the old
    // entries could no longer be reached.
    dropPopupData();
    __shareFrom(other);
    return *this;
}

void PopupMenu::selectBlankEntry() {
    if (pui::PopupMenu* impl = __platform())
        impl->selectBlankEntry();
}

void PopupMenu::removeBlankEntry() {
    pui::PopupMenu* impl = __platform();
    __IntPopupData* data = popupData();
    if (!impl)
        return;
    // An entry of the caller's under the blank identifier leaves through its handle, never deleted by the menu.
    const bool callers = data && std::any_of(data->entries.begin(), data->entries.end(), [](const ListEntry* e) {
                             return e->id() == pui::PopupMenu::kBlankEntryID;
                         });
    // No handle in the list has the blank identifier, so the record is the menu's own and the menu
    // may remove it itself.
    if (!callers) {
        impl->removeBlankEntry();
        return;
    }
    // Receives the removed entry and lets it go when the function returns.
    ListEntry out("", "", nullptr, false);
    bodies::removeEntry(impl, &data->entries, pui::PopupMenu::kBlankEntryID, out);
    impl->selectIndex(0);
}

int32_t PopupMenu::selectedIndex() const {
    // A null menu is passed on as it is, so the shared function decides what an empty handle
    // answers.
    return bodies::selectedIndex(__platform());
}

bool PopupMenu::selectIndex(int32_t index) {
    pui::PopupMenu* impl = __platform();
    return impl && impl->selectIndex(index);
}

std::string PopupMenu::selectedEntryID() const {
    return bodies::selectedEntryID(__platform());
}

bool PopupMenu::selectEntryByID(const std::string& id) {
    pui::PopupMenu* impl = __platform();
    return impl && impl->selectEntryByID(id);
}

std::string PopupMenu::currentText() const {
    return bodies::currentText(__platform());
}

bool PopupMenu::setCustomText(const std::string& text) {
    pui::PopupMenu* impl = __platform();
    return impl && impl->setCustomText(text);
}

ListEntry* PopupMenu::selectedEntry() const {
    return bodies::selectedEntry(__platform(), entries());
}

bool PopupMenu::selectedUserData(void*& out) const {
    return bodies::selectedUserData(__platform(), entries(), out);
}

std::vector<ListEntry*>* PopupMenu::entries() const {
    __IntPopupData* data = popupData();
    return bodies::entries(__platform(), data ? &data->entries : nullptr);
}

void PopupMenu::setEntries(const std::vector<ListEntry>& entries) {
    // The parameter hides the method of the same name, so `this->` is needed to reach the menu's
    // own list.
    bodies::setEntries(__platform(), this->entries(), entries);
}

bool PopupMenu::hasEntry(const std::string& id) const {
    return bodies::hasEntry(__platform(), id);
}

bool PopupMenu::pushEntry(const ListEntry& entry) {
    return bodies::pushEntry(__platform(), entries(), entry);
}

bool PopupMenu::popEntry(ListEntry& out) {
    return bodies::popEntry(__platform(), entries(), out);
}

bool PopupMenu::insertEntry(const std::string& afterID, const ListEntry& entry) {
    return bodies::insertEntry(__platform(), entries(), afterID, entry);
}

bool PopupMenu::removeEntry(const std::string& id, ListEntry& out) {
    return bodies::removeEntry(__platform(), entries(), id, out);
}

void PopupMenu::clearEntries() {
    bodies::clearEntries(__platform(), entries());
}

void PopupMenu::valueChanged() {
    bodies::valueChanged(__platform());
}

Callback* PopupMenu::valueChangedCallback() const {
    return bodies::valueChangedCallback(__platform());
}

void PopupMenu::setValueChangedCallback(const Callback& callback) {
    // The clone is made only when there is a menu to take it over, so an empty handle leaves none
    // behind.
    if (pui::PopupMenu* impl = __platform())
        impl->setValueChangedCallback(cloneCallback(callback));
}

} // namespace vkc::core
