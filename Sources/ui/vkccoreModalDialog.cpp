/*
 * Forwards the calls on a dialog handle to the interface-layer dialog held by its window record.
 * The constructor with a title makes that dialog and stores it in the record; copying and
 * assignment only share the record, so copies drive the same dialog. The other methods look the
 * dialog up again through `dialogOf` on each call, and do nothing or return an empty value when it
 * gives null. Constructing a handle also hands out the functions with which tools copy and delete
 * handles.
 */
#include "vkccoreModalDialog.h"

#include "afxwin.h"
#include "vkcaipSize.h"
#include "vkccore__DialogSlots.h"
#include "vkccore__IntWindowContainer.h"
#include "vkccore__PluginGlobals.h"
#include "vkccore__SharedContainer.h"
#include "vkcpuiModalDialog.h"
#include "vkcpuiWindow.h"
#include "vkcpui__PluginGlobals.h"

namespace vkc::core {

namespace {

constexpr int32_t kModalDialogKind = 2;

// Tools keep copies of dialog handles without knowing the type; any dialog handle in existence has told them how.
void offerDialogSlotOps() {
    // Each construction assigns the same two functions again, so repeating it changes nothing. The
    // copy is a heap object sharing the same dialog, and the caller has to give it back through
    // `destroy`.
    __DialogSlotOps& ops = __dialogSlotOps();
    ops.copy = [](const ModalDialog& dialog) { return new ModalDialog(dialog); };
    ops.destroy = [](ModalDialog* dialog) { delete dialog; };
}

// The handle's live interface-layer dialog; null, so that nothing happens, when any link is missing.
pui::ModalDialog* dialogOf(const Window& handle) {
    __IntWindowContainer* container = __windowContainer(handle);
    // The kind is compared before the cast because the cast itself checks nothing: a record of
    // another kind would be read as a dialog. The globals of both layers must exist as well.
    if (!container || !container->data || container->data->kind != kModalDialogKind || !pui::__uiGlobals() ||
        !__pluginGlobals())
        return nullptr;
    return static_cast<pui::ModalDialog*>(container->data->platformWindow);
}

// The dialog may be released from inside one of its own callbacks, under its running modal loop.
void releaseDialog(void* dialog) {
    pui::ModalDialog::destroy(static_cast<pui::ModalDialog*>(dialog));
}

} // namespace

ModalDialog::ModalDialog() {
    offerDialogSlotOps();
}

ModalDialog::ModalDialog(const std::string& title, const Size& size) : Window(kModalDialogWindowType) {
    offerDialogSlotOps();
    // Without a record there is nothing to own a dialog, so none is made and the handle stays
    // empty.
    if (!container_ || !container_->data)
        return;
    container_->data->setPlatformWindow(new pui::ModalDialog(title, aip::Size(size.width, size.height)));
    // The record has to let its window go through this function, not a plain delete, because the
    // release can come while `show` is still running.
    container_->data->deleter = releaseDialog;
}

// The base starts empty instead of being copied, and `adopt` alone ties this handle to the other's
// record.
ModalDialog::ModalDialog(const ModalDialog& other) : Window() {
    offerDialogSlotOps();
    adopt(other);
}

ModalDialog::~ModalDialog() = default;

Window* ModalDialog::clone() const {
    return new ModalDialog(*this);
}

bool ModalDialog::isVisible() const {
    const pui::ModalDialog* dialog = dialogOf(*this);
    // The dialog, its native dialog and the window handle can each be missing, and every gap ends
    // in null, which reads as not visible.
    const HWND window = dialog && dialog->nativeDialog() ? dialog->nativeDialog()->GetSafeHwnd() : nullptr;
    return window && IsWindow(window) && IsWindowVisible(window);
}

void ModalDialog::show() {
    if (pui::ModalDialog* dialog = dialogOf(*this))
        dialog->show();
}

bool ModalDialog::addWidget(const Widget& widget) {
    pui::ModalDialog* dialog = dialogOf(*this);
    // The window has to accept the widget first; if it refuses, the dialog is left untouched.
    if (!dialog || !Window::addWidget(widget))
        return false;
    pui::Widget* platform = widgetImpl(widget);
    if (!platform)
        return false;
    dialog->addWidget(platform);
    return true;
}

bool ModalDialog::removeWidget(const Widget& widget) {
    pui::ModalDialog* dialog = dialogOf(*this);
    if (!dialog)
        return false;
    // The reverse order of `addWidget`: the dialog gives up the platform widget before the window
    // gives up its handle. The answer returned is the window's alone.
    dialog->removeWidget(widgetImpl(widget));
    return Window::removeWidget(widget);
}

void ModalDialog::update() {
    pui::ModalDialog* dialog = dialogOf(*this);
    if (dialog && dialog->window())
        dialog->window()->redrawAll();
}

ModalDialog& ModalDialog::operator=(const ModalDialog& other) {
    share(other);
    return *this;
}

void ModalDialog::destroy() {
    __PluginGlobals* globals = __pluginGlobals();
    if (!globals || !container_ || !container_->data)
        return;
    // The record stays, so every handle still tells its kind and compares by identity; its widgets go before the
    // dialog that shows them, as when the last handle goes.
    container_->data->releaseWidgets();
    container_->data->deletePlatformWindow();
    __SharedContainer<__IntWindowContainer>::unlist(&globals->windowRegistry, container_->key, container_);
}

void* ModalDialog::platformWindow() const {
    const pui::ModalDialog* dialog = dialogOf(*this);
    return dialog ? static_cast<void*>(dialog->nativeDialog()) : nullptr;
}

void ModalDialog::dismiss() {
    if (pui::ModalDialog* dialog = dialogOf(*this))
        dialog->dismiss();
}

int32_t ModalDialog::result() const {
    const pui::ModalDialog* dialog = dialogOf(*this);
    // Zero is also the result when neither styled button ended the dialog, so a caller cannot tell
    // that ending from a handle without a dialog.
    return dialog ? dialog->result() : 0;
}

std::string ModalDialog::title() const {
    const pui::ModalDialog* dialog = dialogOf(*this);
    return dialog ? dialog->title() : std::string();
}

void ModalDialog::setTitle(const std::string& title) {
    if (pui::ModalDialog* dialog = dialogOf(*this))
        dialog->setTitle(title);
}

Size ModalDialog::size() const {
    const pui::ModalDialog* dialog = dialogOf(*this);
    if (!dialog)
        return Size();
    const aip::Size client = dialog->size();
    return Size(client.width, client.height);
}

void ModalDialog::setSize(const Size& size) {
    if (pui::ModalDialog* dialog = dialogOf(*this))
        dialog->setSize(aip::Size(size.width, size.height));
}

} // namespace vkc::core
