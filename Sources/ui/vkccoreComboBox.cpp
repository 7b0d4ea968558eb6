/*
 * Forwards the calls made on a combo box handle to the platform control it holds, and keeps a list
 * of entry handle copies in step with that control. The list hangs on the shared container's extra
 * pointer, so handles sharing one container see the same entries. The control is filled with
 * records taken from those copies, which is why entry edits pass both control and list to the
 * shared helpers. The list has to be attached before entries are edited, and dropped before the
 * handle lets go of its container. An empty handle answers with neutral values.
 */
#include "vkccoreComboBox.h"

#include "vkccoreCallback.h"
#include "vkccore__IntWidgetContainer.h"
#include "vkccore__PopupEntryBodies.h"
#include "vkccore__TextHandles.h"
#include "vkcpui__PluginGlobals.h"

#include <memory>

namespace vkc::core {

namespace bodies = __popupBodies;

ComboBox::ComboBox(const Point& position, double width, const std::vector<ListEntry>& entries,
                   const std::string& initialID) {
    // Leaves the handle empty when the globals are not ready, so later calls find no control and
    // do nothing.
    if (!__globalsReady())
        return;
    // Empty entries take no place, so a position in the combo box is a position in the list of copies.
    auto copies = std::make_unique<__EntryHandleList>(bodies::copiesOf(entries));
    // The copies come first because the control is built from their records, not from the caller's
    // entries.
    __own(new pui::ComboBox(pointImpl(position), width, bodies::recordsOf(*copies), initialID));
    // Ownership moves to the container only when there is one. Otherwise the handles are deleted
    // here by hand: the list holds plain pointers, so freeing it alone would leave them behind.
    if (container_ && container_->data)
        container_->data->extra = copies.release();
    else
        bodies::deleteHandles(copies.get());
}

// This body runs before the base class destructor, while container_ can still lead to the list.
ComboBox::~ComboBox() {
    bodies::dropHandleList(container_);
}

std::vector<ListEntry*>* ComboBox::list() const {
    return bodies::handleList(container_);
}

Widget* ComboBox::duplicate() const {
    pui::ComboBox* source = __platform();
    if (!source)
        return nullptr;
    auto* copy = new pui::ComboBox(*source);
    // The copy shows new entries of its own, made below; the clones it came with go, its choice stays for those.
    copy->setEntries(pui::EntryVector(), true);
    // Starts as an empty handle, so no entry list exists until one is attached below.
    auto* handle = new ComboBox();
    handle->__own(copy);
    if (!handle->container_ || !handle->container_->data) {
        delete handle;
        return nullptr;
    }
    // An empty list has to be in place before setEntries, which looks it up through the new
    // handle's container. The list() call in the next statement is the source's, not the copy's.
    handle->container_->data->extra = new __EntryHandleList;
    handle->setEntries(bodies::freshEntries(list()));
    return handle;
}

void ComboBox::update() {
    pui::ComboBox* impl = __platform();
    __EntryHandleList* copies = list();
    if (!impl || !copies)
        return;
    // Taken by value before the entries are replaced, then put back last, so text typed by the
    // user survives even if it matches no entry.
    const std::string shown = impl->currentText();
    impl->replaceEntries(bodies::recordsOf(*copies), false);
    Widget::update();
    impl->setCustomText(shown);
}

ComboBox& ComboBox::operator=(const ComboBox& other) {
    // Assigning an empty handle changes nothing rather than emptying this one, and handles already
    // sharing a container have nothing to exchange.
    if (&other == this || !__globalsReady() || !container_ || !other.container_ || container_ == other.container_)
        return *this;
    // Has to come before sharing: afterwards container_ belongs to the other handle and the old
    // list can no longer be reached from here.
    bodies::dropHandleList(container_);
    __shareFrom(other);
    return *this;
}

int32_t ComboBox::alignment() const {
    const pui::ComboBox* impl = __platform();
    return impl ? __publicAlignment(impl->alignment()) : 0;
}

void ComboBox::setAlignment(int32_t alignment) {
    if (pui::ComboBox* impl = __platform())
        impl->setAlignment(__platformAlignment(alignment));
}

bool ComboBox::isBold() const {
    const pui::ComboBox* impl = __platform();
    return impl && impl->isBold();
}

void ComboBox::setBold(bool bold) {
    if (pui::ComboBox* impl = __platform())
        impl->setBold(bold);
}

bool ComboBox::isItalic() const {
    const pui::ComboBox* impl = __platform();
    return impl && impl->isItalic();
}

void ComboBox::setItalic(bool italic) {
    if (pui::ComboBox* impl = __platform())
        impl->setItalic(italic);
}

int32_t ComboBox::selectedIndex() const {
    return bodies::selectedIndex(__platform());
}

bool ComboBox::selectIndex(int32_t index) {
    pui::ComboBox* impl = __platform();
    return impl && impl->selectIndex(index);
}

std::string ComboBox::selectedEntryID() const {
    return bodies::selectedEntryID(__platform());
}

bool ComboBox::selectEntryByID(const std::string& id) {
    pui::ComboBox* impl = __platform();
    return impl && impl->selectEntryByID(id);
}

std::string ComboBox::currentText() const {
    return bodies::currentText(__platform());
}

bool ComboBox::setCustomText(const std::string& text) {
    pui::ComboBox* impl = __platform();
    return impl && impl->setCustomText(text);
}

// The control knows which position is chosen and the list holds the handle at that position, so
// both are needed.
ListEntry* ComboBox::selectedEntry() const {
    return bodies::selectedEntry(__platform(), list());
}

bool ComboBox::selectedUserData(void*& out) const {
    return bodies::selectedUserData(__platform(), list(), out);
}

std::vector<ListEntry*>* ComboBox::entries() const {
    return bodies::entries(__platform(), list());
}

bool ComboBox::hasEntry(const std::string& id) const {
    return bodies::hasEntry(__platform(), id);
}

// As in the other edits below, control and list go together. Changing only one would shift
// positions, and a chosen index would then lead to the wrong handle.
void ComboBox::setEntries(const std::vector<ListEntry>& entries) {
    bodies::setEntries(__platform(), list(), entries);
}

bool ComboBox::pushEntry(const ListEntry& entry) {
    return bodies::pushEntry(__platform(), list(), entry);
}

bool ComboBox::popEntry(ListEntry& out) {
    return bodies::popEntry(__platform(), list(), out);
}

bool ComboBox::insertEntry(const std::string& afterID, const ListEntry& entry) {
    return bodies::insertEntry(__platform(), list(), afterID, entry);
}

bool ComboBox::removeEntry(const std::string& id, ListEntry& out) {
    return bodies::removeEntry(__platform(), list(), id, out);
}

void ComboBox::clearEntries() {
    bodies::clearEntries(__platform(), list());
}

void ComboBox::valueChanging() {
    if (pui::ComboBox* impl = __platform())
        impl->fireValueChanging();
}

Callback* ComboBox::valueChangingCallback() const {
    const pui::ComboBox* impl = __platform();
    return impl ? impl->valueChangingCallback() : nullptr;
}

void ComboBox::setValueChangingCallback(const Callback& callback) {
    // The clone is made only once a control is known to exist, so an empty handle leaves no
    // ownerless copy.
    if (pui::ComboBox* impl = __platform())
        impl->setValueChangingCallback(cloneCallback(callback));
}

void ComboBox::valueChanged() {
    bodies::valueChanged(__platform());
}

Callback* ComboBox::valueChangedCallback() const {
    return bodies::valueChangedCallback(__platform());
}

void ComboBox::setValueChangedCallback(const Callback& callback) {
    if (pui::ComboBox* impl = __platform())
        impl->setValueChangedCallback(cloneCallback(callback));
}

} // namespace vkc::core
