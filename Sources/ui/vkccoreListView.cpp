/*
 * Shows a list whose rows are the records of entry handles kept in the container's companion data,
 * so the platform list and the handle copies have to change together. The entry operations
 * therefore pass both to the shared pop-up bodies, while plain selection calls need just the
 * platform list. Whenever the rows are rebuilt, the selected identifier is saved first and
 * selected again afterwards.
 */
#include "vkccoreListView.h"

#include "vkccoreCallback.h"
#include "vkccore__IntWidgetContainer.h"
#include "vkccore__PopupEntryBodies.h"
#include "vkcpui__PluginGlobals.h"

#include <memory>

namespace vkc::core {

namespace bodies = __popupBodies;

ListView::ListView(const Rect& frame, const std::vector<ListEntry>& entries, const std::string& initialID) {
    if (!__globalsReady())
        return;
    // Empty entries take no place, so a row's position is a position in the list of copies.
    auto copies = std::make_unique<__EntryHandleList>(bodies::copiesOf(entries));
    // The control gets the records of the copies, not of the caller's handles, so the caller's
    // entries may go after construction. For entries a, empty, c there are two copies, and c is
    // row 1.
    __own(new pui::ListView(rectImpl(frame), bodies::recordsOf(*copies), initialID));
    // Ownership moves to the companion data only if __own left a usable container. Otherwise the
    // handles are deleted here, since the unique_ptr frees the vector but not the entries it
    // points to.
    if (container_ && container_->data)
        container_->data->extra = copies.release();
    else
        bodies::deleteHandles(copies.get());
}

ListView::~ListView() {
    // Runs before the base destructor, while this handle still has its container.
    bodies::dropHandleList(container_);
}

std::vector<ListEntry*>* ListView::list() const {
    return bodies::handleList(container_);
}

Widget* ListView::duplicate() const {
    pui::ListView* source = __platform();
    if (!source)
        return nullptr;
    auto* copy = new pui::ListView(*source);
    // The copy shows new entries of its own, made below; the clones it came with go, and with them its selection,
    // which the new entry of the same identifier takes again.
    const std::string selected = copy->selectedEntryID();
    copy->clearEntries(true);
    auto* handle = new ListView();
    handle->__own(copy);
    if (!handle->container_ || !handle->container_->data) {
        delete handle;
        return nullptr;
    }
    // The new handle needs a list of its own before setEntries(), which hands list() on as the
    // place for the copies.
    handle->container_->data->extra = new __EntryHandleList;
    handle->setEntries(bodies::freshEntries(list()));
    // Selecting has to wait until the new entries are in, since the identifier is looked up among
    // them.
    copy->selectEntryByID(selected);
    return handle;
}

void ListView::update() {
    pui::ListView* impl = __platform();
    __EntryHandleList* copies = list();
    if (!impl || !copies)
        return;
    const std::string selected = impl->selectedEntryID();
    // The same records go in again in the order of the copies, which brings the rows in line with
    // changes made through the handles.
    impl->replaceEntries(bodies::recordsOf(*copies), false);
    // The qualified name calls the base version; a plain update() would call this override again
    // without end.
    Widget::update();
    impl->selectEntryByID(selected);
}

ListView& ListView::operator=(const ListView& other) {
    // Self-assignment must stop here: this handle may be the list's last, and the drop below would
    // release the very entries it is about to share. Two handles of one container have nothing to
    // change.
    if (&other == this || !__globalsReady() || !container_ || !other.container_ || container_ == other.container_)
        return *this;
    // The drop has to come before __shareFrom, which gives this handle the other's container and
    // so ends its access to the old copies.
    bodies::dropHandleList(container_);
    __shareFrom(other);
    return *this;
}

void ListView::deselectAll() {
    if (pui::ListView* impl = __platform())
        impl->deselectAll();
}

int32_t ListView::selectedIndex() const {
    return bodies::selectedIndex(__platform());
}

bool ListView::selectIndex(int32_t index) {
    pui::ListView* impl = __platform();
    return impl && impl->selectIndex(index);
}

std::string ListView::selectedEntryID() const {
    return bodies::selectedEntryID(__platform());
}

bool ListView::selectEntryByID(const std::string& id) {
    pui::ListView* impl = __platform();
    return impl && impl->selectEntryByID(id);
}

std::string ListView::currentText() const {
    return bodies::currentText(__platform());
}

bool ListView::setCustomText(const std::string& text) {
    pui::ListView* impl = __platform();
    return impl && impl->setCustomText(text);
}

ListEntry* ListView::selectedEntry() const {
    // The platform list knows which row is selected, the copies hold the matching public handle,
    // so both are needed.
    return bodies::selectedEntry(__platform(), list());
}

bool ListView::selectedUserData(void*& out) const {
    return bodies::selectedUserData(__platform(), list(), out);
}

std::vector<ListEntry*>* ListView::entries() const {
    return bodies::entries(__platform(), list());
}

bool ListView::hasEntry(const std::string& id) const {
    return bodies::hasEntry(__platform(), id);
}

void ListView::setEntries(const std::vector<ListEntry>& entries) {
    bodies::setEntries(__platform(), list(), entries);
}

bool ListView::pushEntry(const ListEntry& entry) {
    return bodies::pushEntry(__platform(), list(), entry);
}

bool ListView::popEntry(ListEntry& out) {
    return bodies::popEntry(__platform(), list(), out);
}

bool ListView::insertEntry(const std::string& afterID, const ListEntry& entry) {
    return bodies::insertEntry(__platform(), list(), afterID, entry);
}

bool ListView::removeEntry(const std::string& id, ListEntry& out) {
    return bodies::removeEntry(__platform(), list(), id, out);
}

void ListView::clearEntries() {
    bodies::clearEntries(__platform(), list());
}

void ListView::valueChanged() {
    bodies::valueChanged(__platform());
}

Callback* ListView::valueChangedCallback() const {
    return bodies::valueChangedCallback(__platform());
}

void ListView::setValueChangedCallback(const Callback& callback) {
    // The list receives a clone, so the caller's callback need not outlive the call.
    if (pui::ListView* impl = __platform())
        impl->setValueChangedCallback(cloneCallback(callback));
}

} // namespace vkc::core
