/*
 * Puts a flyout handle over one shared container that holds a platform pop-up menu and a companion
 * record with the entry copies, the showing panel and the check states. Methods first resolve the
 * menu and the record through __flyoutMenu and __flyoutRecord, give up quietly when one is null,
 * and pass entry work on to the bodies shared with the pop-up menu handle. Check marks, the open
 * callback and menu rebuilds go to the attached platform panel; without one, marks are read from
 * the record. Handles copied from one another share the container, so a change made through one
 * shows through the others.
 */
#include "vkccoreFlyout.h"

#include "vkcaipPoint.h"
#include "vkccoreCallback.h"
#include "vkccorePanel.h"
#include "vkccoreWindow.h"
#include "vkccore__IntWidgetContainer.h"
#include "vkccore__PluginGlobals.h"
#include "vkccore__SharedContainer.h"
#include "vkcpuiEntryData.h"
#include "vkcpuiPanel.h"
#include "vkcpuiPopupMenu.h"
#include "vkcpui__PluginGlobals.h"

namespace vkc::core {

namespace bodies = __popupBodies;

namespace {

bool globalsReady() {
    return pui::__uiGlobals() && __pluginGlobals();
}

// The constructor stores the record as an __IntPopupData pointer, so it is read back as that same
// type and only then narrowed. A pop-up record that is not a flyout's gives null here instead of
// being misread.
__IntFlyoutData* recordIn(const __IntWidgetContainer* container) {
    if (!container || !container->data || !container->data->extra)
        return nullptr;
    return dynamic_cast<__IntFlyoutData*>(static_cast<__IntPopupData*>(container->data->extra));
}

// The platform panel showing the flyout, when its panel handle still has one.
pui::Panel* attachedPanel(const __IntFlyoutData* record) {
    return record && record->panel ? panelImpl(*record->panel) : nullptr;
}

} // namespace

// Null means no usable flyout: the globals are gone, the handle is empty, or the widget is not a
// pop-up menu. Callers rely on this one test instead of checking the links themselves.
pui::PopupMenu* __flyoutMenu(const Flyout& flyout) {
    if (!globalsReady() || !flyout.container_ || !flyout.container_->data)
        return nullptr;
    return dynamic_cast<pui::PopupMenu*>(flyout.container_->data->widget);
}

__IntFlyoutData* __flyoutRecord(const Flyout& flyout) {
    return globalsReady() ? recordIn(flyout.container_) : nullptr;
}

void __dropPanelFlyout(Flyout*& flyout, const Window* holder) {
    if (!flyout)
        return;
    // Other handles may share this record and outlive the copy, so the panel link is cut before
    // the delete. The comparison with the holder leaves the link alone when the flyout has
    // meanwhile been taken by a different panel.
    if (__IntFlyoutData* record = __flyoutRecord(*flyout); record && holder && record->panel == holder)
        record->panel = nullptr;
    delete flyout;
    flyout = nullptr;
}

Flyout::Flyout() : container_(new __IntWidgetContainer) {}

// The delegated constructor has already made the container, so returning early without the globals
// leaves a valid empty handle.
Flyout::Flyout(const std::vector<ListEntry>& entries) : Flyout() {
    __PluginGlobals* globals = pui::__uiGlobals() ? __pluginGlobals() : nullptr;
    if (!globals)
        return;
    pui::EntryVector records;
    for (const ListEntry& entry : entries)
        if (pui::EntryData<void*>* record = listEntryData(entry))
            records.pushBack(record);
    auto* menu = new pui::PopupMenu(aip::Point(0, 0), 0, records, "");
    container_->data = new __IntWidgetData(menu);
    // A menu left without an identifier is never listed: key 0 would make all such widgets one.
    if (const uint16_t id = menu->controlID())
        globals->widgetRegistry.add(id, container_);
    // The record gets its own heap handle for each non-empty entry, in the order given. For the
    // entries A, empty, B it holds A and B, so position 1 is B.
    auto* record = new __IntFlyoutData;
    for (const ListEntry& entry : entries)
        if (!entry.isEmpty())
            record->entries.push_back(new ListEntry(entry));
    // The pointer goes in under the base type because recordIn and release cast it back to exactly
    // that type.
    container_->data->extra = static_cast<__IntPopupData*>(record);
}

Flyout::Flyout(const Flyout& other) : Flyout() {
    __SharedContainer<__IntWidgetContainer>::adopt(container_, other.container_);
}

Flyout::~Flyout() {
    release();
}

void Flyout::release() {
    // The menu shows records that the entry handles own.
    pui::__FlagScope lists(&pui::__PluginGlobals::listEntriesOwned, false);
    // For the last share the record goes while the menu still exists, and the pointer to it is
    // nulled so that the rest of the teardown cannot follow it. The flag above stays off until
    // this method returns and so covers the whole call.
    __releaseWidgetShare(container_, [](__IntWidgetContainer& last) {
        if (last.data && last.data->widget) {
            delete static_cast<__IntPopupData*>(last.data->extra);
            last.data->extra = nullptr;
        }
    });
}

// The release of this handle's present flyout is handed over as a callback, so that giving up the
// old share uses the same teardown as the destructor.
Flyout& Flyout::operator=(const Flyout& other) {
    __SharedContainer<__IntWidgetContainer>::share(globalsReady(), container_, other.container_, [this] { release(); });
    return *this;
}

int32_t Flyout::selectedIndex() const {
    return bodies::selectedIndex(__flyoutMenu(*this));
}

std::string Flyout::selectedEntryID() const {
    return bodies::selectedEntryID(__flyoutMenu(*this));
}

std::string Flyout::currentText() const {
    return bodies::currentText(__flyoutMenu(*this));
}

ListEntry* Flyout::selectedEntry() const {
    __IntFlyoutData* record = __flyoutRecord(*this);
    return record ? bodies::selectedEntry(__flyoutMenu(*this), &record->entries) : nullptr;
}

bool Flyout::selectedUserData(void*& out) const {
    __IntFlyoutData* record = __flyoutRecord(*this);
    return record && bodies::selectedUserData(__flyoutMenu(*this), &record->entries, out);
}

std::vector<ListEntry*>* Flyout::entries() const {
    __IntFlyoutData* record = __flyoutRecord(*this);
    return record ? bodies::entries(__flyoutMenu(*this), &record->entries) : nullptr;
}

// The bodies receive the menu together with the address of the record's list, since both describe
// the same entries. They are not given the check states: a mark kept for an identifier stays in
// the record when its entry is removed or replaced.
void Flyout::setEntries(const std::vector<ListEntry>& entries) {
    if (__IntFlyoutData* record = __flyoutRecord(*this))
        bodies::setEntries(__flyoutMenu(*this), &record->entries, entries);
}

bool Flyout::hasEntry(const std::string& id) const {
    return __flyoutRecord(*this) && bodies::hasEntry(__flyoutMenu(*this), id);
}

bool Flyout::pushEntry(const ListEntry& entry) {
    __IntFlyoutData* record = __flyoutRecord(*this);
    return record && bodies::pushEntry(__flyoutMenu(*this), &record->entries, entry);
}

bool Flyout::popEntry(ListEntry& out) {
    __IntFlyoutData* record = __flyoutRecord(*this);
    return record && bodies::popEntry(__flyoutMenu(*this), &record->entries, out);
}

bool Flyout::insertEntry(const std::string& afterID, const ListEntry& entry) {
    __IntFlyoutData* record = __flyoutRecord(*this);
    return record && bodies::insertEntry(__flyoutMenu(*this), &record->entries, afterID, entry);
}

bool Flyout::removeEntry(const std::string& id, ListEntry& out) {
    __IntFlyoutData* record = __flyoutRecord(*this);
    return record && bodies::removeEntry(__flyoutMenu(*this), &record->entries, id, out);
}

void Flyout::clearEntries() {
    if (__IntFlyoutData* record = __flyoutRecord(*this))
        bodies::clearEntries(__flyoutMenu(*this), &record->entries);
}

Panel* Flyout::panel() const {
    __IntFlyoutData* record = __flyoutRecord(*this);
    return record && __flyoutMenu(*this) ? record->panel : nullptr;
}

void Flyout::itemChosen() {
    if (__flyoutRecord(*this))
        bodies::valueChanged(__flyoutMenu(*this));
}

Callback* Flyout::itemCallback() const {
    return __flyoutRecord(*this) ? bodies::valueChangedCallback(__flyoutMenu(*this)) : nullptr;
}

// The menu and the panel each get a clone of their own, so the two do not hold the same callback
// object. The menu's copy is set with or without a panel and is the one itemCallback reads.
void Flyout::setItemCallback(const Callback& callback) {
    pui::PopupMenu* menu = __flyoutMenu(*this);
    __IntFlyoutData* record = __flyoutRecord(*this);
    if (!menu || !record)
        return;
    menu->setValueChangedCallback(cloneCallback(callback));
    if (pui::Panel* panel = attachedPanel(record))
        panel->setFlyoutItemCallback(cloneCallback(callback));
}

Callback* Flyout::openCallback() const {
    pui::Panel* panel = __flyoutMenu(*this) ? attachedPanel(__flyoutRecord(*this)) : nullptr;
    return panel ? panel->flyoutOpenCallback() : nullptr;
}

void Flyout::setOpenCallback(const Callback& callback) {
    pui::Panel* panel = __flyoutMenu(*this) ? attachedPanel(__flyoutRecord(*this)) : nullptr;
    if (panel)
        panel->setFlyoutOpenCallback(cloneCallback(callback));
}

// An attached panel has the last word, even where the record says otherwise. Without a panel an
// identifier that was never set reads as unchecked, and the lookup uses find so that asking adds
// nothing to the map.
bool Flyout::isEntryChecked(const std::string& id) const {
    __IntFlyoutData* record = __flyoutRecord(*this);
    if (!record || !__flyoutMenu(*this))
        return false;
    if (pui::Panel* panel = attachedPanel(record))
        return panel->isFlyoutItemChecked(id);
    auto found = record->checks.find(id);
    return found != record->checks.end() && found->second;
}

bool Flyout::isEntryCheckedAt(int32_t index) const {
    __IntFlyoutData* record = __flyoutRecord(*this);
    // Negative positions are refused before the casts to size_t below, which would turn them into
    // huge values.
    if (!record || !__flyoutMenu(*this) || index < 0)
        return false;
    if (pui::Panel* panel = attachedPanel(record))
        return panel->isFlyoutItemCheckedAt(index);
    if (size_t(index) >= record->entries.size() || !record->entries[size_t(index)])
        return false;
    // Without a panel the position is turned into an identifier and looked up like any other. With
    // the entries a and b and only b marked, position 1 gives true, position 0 false, and position
    // 2 was already refused above.
    return isEntryChecked(record->entries[size_t(index)]->id());
}

bool Flyout::setEntryChecked(const std::string& id, bool checked) {
    __IntFlyoutData* record = __flyoutRecord(*this);
    if (!record || !__flyoutMenu(*this))
        return false;
    // The panel is asked first, and its refusal leaves the record as it was, so the record does
    // not take on a mark the host menu rejected. Without a panel the identifier is not compared
    // with the entries: the state is stored and true returned even when no entry has it yet.
    if (pui::Panel* panel = attachedPanel(record)) {
        if (!panel->setFlyoutItemChecked(id, checked))
            return false;
    }
    record->checks[id] = checked;
    return true;
}

bool Flyout::setEntryCheckedAt(int32_t index, bool checked) {
    __IntFlyoutData* record = __flyoutRecord(*this);
    pui::PopupMenu* menu = __flyoutMenu(*this);
    if (!record || !menu || index < 0)
        return false;
    // The entry at that position of the menu, whose items the panel built.
    const pui::EntryVector* shown = menu->entries();
    if (size_t(index) >= shown->size() || !shown->at(size_t(index)))
        return false;
    // Going through the identifier keeps the panel and the record in step by the same path as
    // setEntryChecked. Entries with equal identifiers therefore share one state in the record.
    return setEntryChecked(shown->at(size_t(index))->id(), checked);
}

void Flyout::updateMenu() {
    pui::Panel* panel = __flyoutMenu(*this) ? attachedPanel(__flyoutRecord(*this)) : nullptr;
    if (panel)
        panel->updateFlyoutMenu();
}

} // namespace vkc::core
