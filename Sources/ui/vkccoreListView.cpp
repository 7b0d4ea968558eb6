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
    __own(new pui::ListView(rectImpl(frame), bodies::recordsOf(*copies), initialID));
    if (container_ && container_->data)
        container_->data->extra = copies.release();
    else
        bodies::deleteHandles(copies.get());
}

ListView::~ListView() {
    bodies::dropHandleList(container_);
}

pui::ListView* ListView::listView() const {
    return __globalsReady() ? dynamic_cast<pui::ListView*>(widgetImpl(*this)) : nullptr;
}

std::vector<ListEntry*>* ListView::list() const {
    return bodies::handleList(container_);
}

Widget* ListView::duplicate() const {
    pui::ListView* source = listView();
    if (!source)
        return nullptr;
    auto* copy = new pui::ListView(*source);
    // The copy shows new entries of its own, made below; the clones it came with go.
    copy->clearEntries(true);
    auto* handle = new ListView();
    handle->__own(copy);
    if (!handle->container_ || !handle->container_->data) {
        delete handle;
        return nullptr;
    }
    handle->container_->data->extra = new __EntryHandleList;
    handle->setEntries(bodies::freshEntries(list()));
    return handle;
}

void ListView::update() {
    pui::ListView* impl = listView();
    __EntryHandleList* copies = list();
    if (!impl || !copies)
        return;
    const std::string selected = impl->selectedEntryID();
    impl->replaceEntries(bodies::recordsOf(*copies), false);
    Widget::update();
    impl->selectEntryByID(selected);
}

ListView& ListView::operator=(const ListView& other) {
    if (&other == this || !__globalsReady() || !container_ || !other.container_ || container_ == other.container_)
        return *this;
    bodies::dropHandleList(container_);
    __shareFrom(other);
    return *this;
}

void ListView::deselectAll() {
    if (pui::ListView* impl = listView())
        impl->deselectAll();
}

int32_t ListView::selectedIndex() const {
    return bodies::selectedIndex(listView());
}

bool ListView::selectIndex(int32_t index) {
    pui::ListView* impl = listView();
    return impl && impl->selectIndex(index);
}

std::string ListView::selectedEntryID() const {
    return bodies::selectedEntryID(listView());
}

bool ListView::selectEntryByID(const std::string& id) {
    pui::ListView* impl = listView();
    return impl && impl->selectEntryByID(id);
}

std::string ListView::currentText() const {
    return bodies::currentText(listView());
}

bool ListView::setCustomText(const std::string& text) {
    pui::ListView* impl = listView();
    return impl && impl->setCustomText(text);
}

ListEntry* ListView::selectedEntry() const {
    return bodies::selectedEntry(listView(), list());
}

bool ListView::selectedUserData(void*& out) const {
    return bodies::selectedUserData(listView(), list(), out);
}

std::vector<ListEntry*>* ListView::entries() const {
    return bodies::entries(listView(), list());
}

bool ListView::hasEntry(const std::string& id) const {
    return bodies::hasEntry(listView(), id);
}

void ListView::setEntries(const std::vector<ListEntry>& entries) {
    bodies::setEntries(listView(), list(), entries);
}

bool ListView::pushEntry(const ListEntry& entry) {
    return bodies::pushEntry(listView(), list(), entry);
}

bool ListView::popEntry(ListEntry& out) {
    return bodies::popEntry(listView(), list(), out);
}

bool ListView::insertEntry(const std::string& afterID, const ListEntry& entry) {
    return bodies::insertEntry(listView(), list(), afterID, entry);
}

bool ListView::removeEntry(const std::string& id, ListEntry& out) {
    return bodies::removeEntry(listView(), list(), id, out);
}

void ListView::clearEntries() {
    bodies::clearEntries(listView(), list());
}

void ListView::valueChanged() {
    bodies::valueChanged(listView());
}

Callback* ListView::valueChangedCallback() const {
    return bodies::valueChangedCallback(listView());
}

void ListView::setValueChangedCallback(const Callback& callback) {
    if (pui::ListView* impl = listView())
        impl->setValueChangedCallback(cloneCallback(callback));
}

} // namespace vkc::core
