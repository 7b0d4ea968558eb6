/*
 * Wraps a panel of the host: it creates the panel, lays a view window for widgets over its
 * content, keeps the view's size in step and mirrors a PopupMenu as the flyout menu. Host
 * notifications arrive at plain functions, which look up the listed Panel and pass the event to a
 * member that updates state and runs the stored callback. A requested size goes to the host, and
 * the view follows through the size notification or through a bounded series of timed looks.
 * builtItems_ links the host's item numbers to entry identifiers, so marks and choices survive
 * changes to the entries. If creation fails hostPanel_ stays null, and the methods that call the
 * host test for that.
 */
#include "vkcpuiPanel.h"

#include "afxwin.h"
#include "vkcaipIllustrator.h"
#include "vkcaipScheduledCallbackHelper.h"
#include "vkcaipSuites.h"
#include "vkcaipUtf8Bridge.h"
#include "vkcaip__HostFailures.h"
#include "vkcaip__PluginAccess.h"
#include "vkccoreBuiltinTexts.h"
#include "vkccoreCallback.h"
#include "vkccoreImageIDs.h"
#include "vkcmath.h"
#include "vkcplatScheduler.h"
#include "vkcpuiBorderlessPanel.h"
#include "vkcpuiPopupMenu.h"
#include "vkcpuiWindow.h"
#include "vkcpui__CallbackFailure.h"
#include "vkcpui__NativeWindow.h"
#include "vkcpui__PluginGlobals.h"
#include "vkcutils__Callback.h"

#include <vector>

namespace vkc::pui {

namespace {

// Each new panel opens this far right of and below the one before.
constexpr double kCascadeStep = 30.0;
// Limits of a side the user may resize.
constexpr float kResizableMaxWidth = 6000.0f;
constexpr float kResizableMaxHeight = 3000.0f;
// The layout count the host takes at creation.
constexpr int32_t kPanelLayouts = 1;

HostRealSize toHost(const aip::Size& size) {
    return HostRealSize{static_cast<float>(size.width), static_cast<float>(size.height)};
}

// Asks for all three suites before judging, and succeeds when each of them is there; the
// constructor makes no host panel otherwise.
bool panelSuites() {
    aip::acquireSuite(aip::sAIPanel);
    aip::acquireSuite(aip::sAIPanelFlyoutMenu);
    aip::acquireSuite(aip::sAIUnicodeString);
    return aip::sAIPanel && aip::sAIPanelFlyoutMenu && aip::sAIUnicodeString;
}

// The panel a notification is for: its user data, and only while that panel is still listed, so a late call for a
// destroyed panel touches nothing.
Panel* notifiedPanel(HostPanelRef hostPanel) {
    if (!aip::sAIPanel || !hostPanel)
        return nullptr;
    void* userData = nullptr;
    if (aip::sAIPanel->getUserData(hostPanel, &userData) != kHostNoErr || !userData)
        return nullptr;
    // Until the list below confirms it, this pointer may refer to a destroyed panel, so it is
    // compared but not followed.
    auto* panel = static_cast<Panel*>(userData);
    __PluginGlobals* globals = __uiGlobals();
    if (!globals || !globals->panels.contains(panel))
        return nullptr;
    // A new Panel may have been allocated at the address of a destroyed one. Comparing the host
    // panels keeps a late notification for the old one from reaching the new one.
    return panel->hostPanel() == hostPanel ? panel : nullptr;
}

// This function and the three after it are what the constructor registers with the host. The host
// passes no object to them, hence the lookup through notifiedPanel, and a notification without a
// listed panel is dropped.
void onFlyoutItem(HostPanelRef hostPanel, HostFlyoutItemID item) {
    if (Panel* panel = notifiedPanel(hostPanel))
        panel->flyoutItemChosen(item);
}

void onFlyoutPreOpen(HostPanelRef hostPanel) {
    if (Panel* panel = notifiedPanel(hostPanel))
        panel->flyoutOpening();
}

void onSizeChanged(HostPanelRef hostPanel) {
    if (Panel* panel = notifiedPanel(hostPanel))
        panel->sizeChanged();
}

void onVisibility(HostPanelRef hostPanel, HostBool shown) {
    if (Panel* panel = notifiedPanel(hostPanel))
        panel->visibilityChanged(shown != 0);
}

// Runs a copy inside the application context: the callback may replace itself or delete the panel.
void runCallback(const core::Callback* callback) {
    if (!callback)
        return;
    // The copy is declared before the context bracket, so it is destroyed after the bracket has
    // closed.
    std::unique_ptr<core::Callback> copy(callback->clone());
    aip::AppContextBracket context;
    __executeInWindow(*copy);
}

// Takes the callback over unless it is the one held already.
void replaceCallback(std::unique_ptr<core::Callback>& slot, core::Callback* callback) {
    // Resetting a unique_ptr with the pointer it already holds would delete the callback and leave
    // the slot pointing at freed memory.
    if (slot.get() != callback)
        slot.reset(callback);
}

// Sizes go to the host as float and to the view as whole pixels, so exact comparison could report
// a change where there is none.
bool sameSize(const aip::Size& a, const aip::Size& b) {
    return math::approxEqual(a.width, b.width, Panel::kSizeTolerance) &&
           math::approxEqual(a.height, b.height, Panel::kSizeTolerance);
}

} // namespace

Panel::Panel(const std::string& title, const aip::Size& size, bool resizableWidth, bool resizableHeight,
             const core::ImageIDs* icons)
    : resizableWidth_(resizableWidth), resizableHeight_(resizableHeight), requestedSize_(size), viewSize_(size) {
    // Without icons, the plug-in object or the suites the panel stays empty: hostPanel_ and
    // window_ are null, and later calls do nothing or answer from the stored size.
    aip::__PluginAccess* plugin = aip::__PluginAccess::instance();
    if (!icons || !plugin || !panelSuites())
        return;
    try {
        const ai::UnicodeString name = aip::utf8ToUnicodeString(title);
        HostPanelRef created = nullptr;
        // The last input is this object as user data, which notifiedPanel reads back to find the
        // panel. One resizable side is enough to make the host panel resizable; the limits set
        // below hold the other side fixed.
        if (aip::sAIPanel->create(plugin->pluginRef(), name.ref(), name.ref(), kPanelLayouts, toHost(size),
                                  resizableWidth || resizableHeight, nullptr, this, &created) != kHostNoErr)
            return;
        hostPanel_ = created;
    } catch (...) {
        // A text conversion that throws leaves the panel as empty as a refusal by the host does.
        return;
    }

    aip::sAIPanel->setIcons(hostPanel_, icons->id(0), icons->id(5));
    aip::sAIPanel->setMinimumSize(hostPanel_, toHost(size));
    // A side that may not be resized gets a maximum equal to its minimum. At 240 by 300 with a
    // resizable height, the width stays at 240 and the height may run from 300 to 3000.
    const HostRealSize maximum{resizableWidth ? kResizableMaxWidth : static_cast<float>(size.width),
                               resizableHeight ? kResizableMaxHeight : static_cast<float>(size.height)};
    aip::sAIPanel->setMaximumSize(hostPanel_, maximum);
    aip::sAIPanel->setVisibilityNotification(hostPanel_, &onVisibility);
    aip::sAIPanel->setSizeChangedNotification(hostPanel_, &onSizeChanged);
    aip::sAIPanel->setFlyoutItemNotification(hostPanel_, &onFlyoutItem);
    aip::sAIPanel->setFlyoutPreOpenNotification(hostPanel_, &onFlyoutPreOpen);

    HostWindowRef content = nullptr;
    // Without its window the panel could show no control: it is given back, and the panel stays empty, so its maker
    // sees a panel the host would not make.
    if (aip::sAIPanel->getPlatformWindow(hostPanel_, &content) != kHostNoErr || !content) {
        aip::sAIPanel->destroy(hostPanel_);
        hostPanel_ = nullptr;
        return;
    }
    // The host may have chosen another size than the one asked for, so the view is made to fit
    // what it reports.
    const aip::Size contentSize = hostSize();
    window_ = __makeViewWindow(content ? CWnd::FromHandle(content) : nullptr,
                               RECT{0, 0, __roundInt(contentSize.width), __roundInt(contentSize.height)},
                               kHostPanelWindow, this);

    __PluginGlobals* globals = __uiGlobals();
    aip::Point position(200, 200);
    if (globals) {
        // The position is shared by all panels and moved before use: from 200, 200 this panel
        // opens at 230, 230 and the next one at 260, 260. Without the shared record the panel
        // opens at 200, 200.
        globals->defaultPosition.x += kCascadeStep;
        globals->defaultPosition.y += kCascadeStep;
        position = globals->defaultPosition;
    }
    aip::sAIPanel->move(hostPanel_, HostIntPoint{__roundInt(position.x), __roundInt(position.y)});
    viewSize_ = frameSize();

    // Listed last: until then notifiedPanel does not find this panel, so notifications sent while
    // it is being built are ignored.
    if (globals)
        globals->panels.pushBack(this);
}

Panel::~Panel() {
    if (__PluginGlobals* globals = __uiGlobals()) {
        // Unlisted first, so that notifications the host sends during the rest of the destruction
        // find no panel.
        globals->panels.remove(this);
        // Pop-ups showing this panel's widgets must not reach them once they are gone.
        const std::vector<BorderlessPanel*> popups(globals->borderlessPanels.begin(), globals->borderlessPanels.end());
        // The loop runs over a copy, so changes to the list do not disturb it, and the test skips
        // a pop-up that has left the list meanwhile.
        for (BorderlessPanel* popup : popups)
            if (globals->borderlessPanels.contains(popup) && popup->content() == this)
                popup->forgetContent();
    }
    // The look is bound to this object.
    if (recheckTimer_)
        plat::cancelScheduledCallback(recheckTimer_);
    recheckTimer_ = 0;
    if (hostFlyoutMenu_ && aip::sAIPanelFlyoutMenu)
        aip::sAIPanelFlyoutMenu->destroy(hostFlyoutMenu_);
    hostFlyoutMenu_ = nullptr;
    // The menu is forgotten but not deleted: the panel refers to it without owning it.
    flyoutEntries_ = nullptr;
    flyoutOpenCallback_.reset();
    flyoutItemCallback_.reset();
    shownCallback_.reset();
    hiddenCallback_.reset();
    resizedCallback_.reset();
    // The window goes before the host panel: destroying the host's content window would take the view, and the
    // view object with it, from under the window that still refers to it.
    window_.reset();
    if (hostPanel_ && aip::sAIPanel)
        aip::sAIPanel->destroy(hostPanel_);
    hostPanel_ = nullptr;
}

// A failure is counted, so a caller that watches knows the panel did not show.
void Panel::show() {
    // A missing suite is counted as a failure too. A panel without a host panel does nothing here
    // and counts nothing.
    if (hostPanel_)
        aip::__noteHostFailure(aip::sAIPanel ? aip::sAIPanel->show(hostPanel_, true) : kHostSuiteNotFoundErr);
}

void Panel::hide() {
    if (!hostPanel_ || !aip::sAIPanel)
        return;
    aip::sAIPanel->show(hostPanel_, false);
    aip::sAIPanel->show(hostPanel_, false);
}

bool Panel::isShown() const {
    if (!hostPanel_ || !aip::sAIPanel)
        return false;
    HostBool shown = false;
    return aip::sAIPanel->isShown(hostPanel_, &shown) == kHostNoErr && shown;
}

void Panel::setShown(bool shown) {
    if (shown)
        show();
    else
        hide();
}

void Panel::toggle() {
    // A state that cannot be read counts as hidden, so toggling then tries to show the panel.
    setShown(!isShown());
}

utils::List<Widget*>* Panel::widgets() const {
    // Null for a panel without a window, so callers have to test the answer.
    return window_ ? window_->widgets() : nullptr;
}

CWnd* Panel::view() const {
    return window_ ? window_->nativeView() : nullptr;
}

aip::Rect Panel::frame() const {
    if (window_)
        return window_->frame();
    // Without a window the last requested size stands in, placed at 0, 0.
    return aip::Rect(0, 0, requestedSize_.width, requestedSize_.height);
}

aip::Size Panel::frameSize() const {
    const aip::Rect rect = frame();
    return aip::Size(rect.size.width, rect.size.height);
}

void Panel::addWidget(Widget* widget) {
    // A widget already listed is not added twice. Without a window the widget is dropped, not kept
    // for later.
    if (widget && window_ && !window_->widgets()->contains(widget))
        window_->addWidget(widget);
}

void Panel::removeWidget(Widget* widget) {
    if (widget && window_ && window_->widgets()->contains(widget))
        window_->removeWidget(widget);
}

void Panel::redrawWidgets() {
    if (window_)
        window_->redrawAll();
}

void Panel::refreshWidgets() {
    if (window_)
        window_->refreshAll();
}

aip::Size Panel::minimumSize() const {
    HostRealSize size{};
    if (hostPanel_ && aip::sAIPanel && aip::sAIPanel->getMinimumSize(hostPanel_, &size) == kHostNoErr)
        return aip::Size(size.width, size.height);
    // When the host gives no limit, the current size of the view is the answer.
    return frameSize();
}

aip::Size Panel::maximumSize() const {
    HostRealSize size{};
    if (hostPanel_ && aip::sAIPanel && aip::sAIPanel->getMaximumSize(hostPanel_, &size) == kHostNoErr)
        return aip::Size(size.width, size.height);
    return frameSize();
}

void Panel::setMinimumSize(const aip::Size& size) {
    // A panel fixed in both directions keeps the limits from its creation. With one resizable side
    // both values are passed on, so the caller has to give the fixed side its own size.
    if (hostPanel_ && aip::sAIPanel && (resizableWidth_ || resizableHeight_))
        aip::sAIPanel->setMinimumSize(hostPanel_, toHost(size));
}

void Panel::setMaximumSize(const aip::Size& size) {
    if (hostPanel_ && aip::sAIPanel && (resizableWidth_ || resizableHeight_))
        aip::sAIPanel->setMaximumSize(hostPanel_, toHost(size));
}

aip::Size Panel::hostSize() const {
    HostRealSize size{};
    if (hostPanel_ && aip::sAIPanel && aip::sAIPanel->getSize(hostPanel_, &size) == kHostNoErr)
        return aip::Size(size.width, size.height);
    // The last requested size stands in when the host cannot be asked.
    return requestedSize_;
}

void Panel::setSize(const aip::Size& size) {
    requestSize(size);
}

void Panel::setHeight(double height) {
    // The width is the view's present one, not the last requested one, so a width the user has
    // dragged is kept.
    requestSize(aip::Size(frameSize().width, height));
}

void Panel::setFrame(const aip::Rect& frame) {
    requestSize(aip::Size(frame.size.width, frame.size.height));
    if (hostPanel_ && aip::sAIPanel)
        aip::sAIPanel->move(hostPanel_, HostIntPoint{__roundInt(frame.origin.x), __roundInt(frame.origin.y)});
}

void Panel::requestSize(const aip::Size& size) {
    requestedSize_ = size;
    // Read before the host is asked, as the base against which recheckSize detects a change. For a
    // view of 200 by 300 and a request of 200 by 400 it holds 200 by 300 until a look finds the
    // new height.
    viewSize_ = frameSize();
    if (hostPanel_ && aip::sAIPanel)
        aip::sAIPanel->setSize(hostPanel_, toHost(size));
    // A view that already has the wanted size needs no look; otherwise the count starts afresh for
    // this request.
    if (!sameSize(viewSize_, size)) {
        rechecks_ = 0;
        scheduleRecheck();
    }
}

void Panel::scheduleRecheck() {
    // One look at a time: a new request restarts the count instead of adding a second timer.
    if (recheckTimer_)
        plat::cancelScheduledCallback(recheckTimer_);
    // The handle is kept so that a newer request or the destructor can cancel the look; 0 means
    // that none is pending.
    recheckTimer_ = aip::scheduleCallback(new utils::__Callback<Panel>(this, &Panel::recheckSize), kRecheckDelay);
}

void Panel::recheckSize() {
    // This timer has fired, so its handle is cleared before scheduleRecheck could try to cancel
    // it.
    recheckTimer_ = 0;
    if (!window_)
        return;
    const aip::Size current = frameSize();
    // No change yet. The count goes up with each such look: with a limit of 3 the first two
    // schedule another and the third gives up.
    if (sameSize(current, viewSize_)) {
        // The host may be slow, or may refuse for good: give up after a bounded number of looks.
        if (++rechecks_ < kMaxRechecks)
            scheduleRecheck();
        return;
    }
    viewSize_ = current;
    moveView(current);
}

void Panel::moveView(const aip::Size& size) {
    if (const HWND view = __liveWindow(this->view()))
        MoveWindow(view, 0, 0, __roundInt(size.width), __roundInt(size.height), TRUE);
}

void Panel::setShownCallback(core::Callback* callback) {
    // The panel owns the callback from here on and deletes the former one; null clears the slot.
    // The two setters below work the same way.
    replaceCallback(shownCallback_, callback);
}

void Panel::setHiddenCallback(core::Callback* callback) {
    replaceCallback(hiddenCallback_, callback);
}

void Panel::setResizedCallback(core::Callback* callback) {
    replaceCallback(resizedCallback_, callback);
}

void Panel::setFlyoutItemCallback(core::Callback* callback) {
    // A flyout callback is accepted once a menu is set, so setFlyoutMenu has to come first.
    // Ownership passes in either case, which is why a refused callback is deleted here. The one
    // already held is spared, since its slot would be left pointing at freed memory.
    if (!flyoutEntries_) {
        if (callback != flyoutItemCallback_.get())
            delete callback;
        return;
    }
    replaceCallback(flyoutItemCallback_, callback);
}

void Panel::setFlyoutOpenCallback(core::Callback* callback) {
    // The same rule as for the item callback: without a menu the callback is taken and deleted.
    if (!flyoutEntries_) {
        if (callback != flyoutOpenCallback_.get())
            delete callback;
        return;
    }
    replaceCallback(flyoutOpenCallback_, callback);
}

std::map<int32_t, std::string> Panel::appendFlyoutItems(HostPanelFlyoutMenuRef menu, PopupMenu* source) {
    std::map<int32_t, std::string> built;
    EntryVector* entries = source ? source->entries() : nullptr;
    if (!menu || !entries || !aip::sAIPanelFlyoutMenu)
        return built;
    const auto* suite = aip::sAIPanelFlyoutMenu;
    for (int32_t position = 0; position < static_cast<int32_t>(entries->size()); ++position) {
        const BaseEntryData* entry = entries->at(position);
        if (!entry)
            continue;
        // The number follows the entry's position, and an entry that is skipped leaves a gap:
        // counting from 1, entries 0 and 2 become items 1 and 3 when entry 1 is null. The first
        // number must not be 0, because builtItemOf and flyoutItemChosen read 0 as no item.
        const HostFlyoutItemID item = position + kFirstFlyoutItem;
        const std::string text = entry->text();
        HostErr err = kHostNoErr;
        if (text == core::kSeparatorText) {
            err = suite->appendSeparator(menu, item);
        } else {
            try {
                const ai::UnicodeString hostText = aip::utf8ToUnicodeString(text);
                err = suite->appendItem(menu, item, hostText.ref());
            } catch (...) {
                // An entry whose text cannot be converted is left out, and the rest of the menu is
                // still built.
                continue;
            }
            if (err == kHostNoErr)
                suite->setItemEnabled(menu, item, entry->isEnabled());
        }
        // Items the host refused stay out of the map, so lookups do not name them. Separators are
        // recorded as well, which lets updateFlyoutMenu remove them with the rest.
        if (err == kHostNoErr)
            built[item] = entry->id();
    }
    return built;
}

bool Panel::setFlyoutMenu(PopupMenu* menu) {
    if (!hostPanel_ || !aip::sAIPanel || !aip::sAIPanelFlyoutMenu)
        return false;
    const auto* suite = aip::sAIPanelFlyoutMenu;
    HostPanelFlyoutMenuRef built = nullptr;
    // A null menu is allowed: nothing is built, the map stays empty and the host is handed a null
    // menu, which takes the place of the present one.
    if (menu && suite->create(&built) != kHostNoErr)
        return false;
    std::map<int32_t, std::string> items = appendFlyoutItems(built, menu);
    // The new menu is attached before the old one goes, so the panel never holds a destroyed menu; a host that
    // refuses it keeps the panel as it was.
    if (aip::sAIPanel->setFlyoutMenu(hostPanel_, built) != kHostNoErr) {
        if (built)
            suite->destroy(built);
        return false;
    }
    if (hostFlyoutMenu_)
        suite->destroy(hostFlyoutMenu_);
    hostFlyoutMenu_ = built;
    builtItems_ = std::move(items);
    // The pointer is kept, not a copy, so the menu has to live as long as the panel uses it or
    // until another is set.
    flyoutEntries_ = menu;
    return true;
}

void Panel::updateFlyoutMenu() {
    if (!flyoutEntries_ || !hostFlyoutMenu_ || !aip::sAIPanelFlyoutMenu)
        return;
    const auto* suite = aip::sAIPanelFlyoutMenu;
    // Marks are read through the items as they were built, so each stays with its entry's identifier.
    std::map<std::string, bool> marks;
    // The marks have to be read before the items go, as they are stored in the host's menu and
    // nowhere in the panel. If two items share an identifier, the mark of the first is kept.
    for (const auto& [item, id] : builtItems_) {
        HostFlyoutMark mark = kHostFlyoutNoMark;
        if (suite->getItemMark(hostFlyoutMenu_, item, &mark) == kHostNoErr)
            marks.emplace(id, mark == kHostFlyoutCheckMark);
    }
    for (auto it = builtItems_.rbegin(); it != builtItems_.rend(); ++it)
        suite->removeItem(hostFlyoutMenu_, it->first);
    // Numbers are given anew here, so the marks go back by identifier. If A and B were items 1 and
    // 2 with B checked and X now stands between them, B becomes item 3 and gets its check back. A
    // mark whose entry has gone finds no item and is dropped.
    builtItems_ = appendFlyoutItems(hostFlyoutMenu_, flyoutEntries_);
    for (const auto& [id, checked] : marks)
        setFlyoutItemChecked(id, checked);
}

int32_t Panel::builtItemOf(const std::string& id) const {
    // The map is ordered by item number, so with a repeated identifier the topmost item is found.
    for (const auto& [item, built] : builtItems_)
        if (built == id)
            return item;
    return 0;
}

bool Panel::isFlyoutItemCheckedAt(int32_t index) {
    EntryVector* entries = flyoutEntries_ ? flyoutEntries_->entries() : nullptr;
    if (!entries || index < 0 || index >= static_cast<int32_t>(entries->size()) || !entries->at(index))
        return false;
    // The index counts the entries as they are now, while the mark is looked up by identifier in
    // the menu as last built. An entry added since then has no item and reads as unchecked.
    return isFlyoutItemChecked(entries->at(index)->id());
}

bool Panel::setFlyoutItemCheckedAt(int32_t index, bool checked) {
    EntryVector* entries = flyoutEntries_ ? flyoutEntries_->entries() : nullptr;
    if (!entries || index < 0 || index >= static_cast<int32_t>(entries->size()) || !entries->at(index))
        return false;
    // Goes through the identifier as well, so an entry that is not yet in the built menu gives
    // false.
    return setFlyoutItemChecked(entries->at(index)->id(), checked);
}

bool Panel::isFlyoutItemChecked(const std::string& id) {
    // The item that shows the entry as the menu was last built: entries changed since then keep their marks.
    const int32_t item = flyoutEntries_ ? builtItemOf(id) : 0;
    if (!item || !hostFlyoutMenu_ || !aip::sAIPanelFlyoutMenu)
        return false;
    HostFlyoutMark mark = kHostFlyoutNoMark;
    return aip::sAIPanelFlyoutMenu->getItemMark(hostFlyoutMenu_, item, &mark) == kHostNoErr &&
           mark == kHostFlyoutCheckMark;
}

bool Panel::setFlyoutItemChecked(const std::string& id, bool checked) {
    const int32_t item = flyoutEntries_ ? builtItemOf(id) : 0;
    if (!item || !hostFlyoutMenu_ || !aip::sAIPanelFlyoutMenu)
        return false;
    const auto* suite = aip::sAIPanelFlyoutMenu;
    HostBool separator = 0;
    // A separator takes no mark, and a failed query is treated the same way.
    if (suite->isSeparatorAt(hostFlyoutMenu_, item - kFirstFlyoutItem, &separator) != kHostNoErr || separator != 0)
        return false;
    return suite->setItemMark(hostFlyoutMenu_, item, checked ? kHostFlyoutCheckMark : kHostFlyoutNoMark) == kHostNoErr;
}

void Panel::flyoutItemChosen(int32_t item) {
    if (item == 0 || !flyoutEntries_)
        return;
    // The item names the entry it was built for; an entry removed since then is chosen no more.
    const auto built = builtItems_.find(item);
    // The entry is selected in the PopupMenu before the callback runs, so the callback can ask the
    // menu which one was chosen.
    if (built == builtItems_.end() || !flyoutEntries_->selectEntryByID(built->second))
        return;
    runCallback(flyoutItemCallback_.get());
}

void Panel::flyoutOpening() {
    // A callback left over from an earlier menu stays silent while no menu is set.
    if (flyoutEntries_)
        runCallback(flyoutOpenCallback_.get());
}

void Panel::sizeChanged() {
    const aip::Size size = hostSize();
    if (window_) {
        moveView(size);
        // Read after the view was moved, so it holds the new size. A hidden panel keeps its last
        // requested size, whatever the host reports for it.
        if (isShown())
            requestedSize_ = frameSize();
    }
    // Comes last because the callback may delete the panel. It also runs when the panel has no
    // window.
    runCallback(resizedCallback_.get());
}

void Panel::visibilityChanged(bool shown) {
    runCallback(shown ? shownCallback_.get() : hiddenCallback_.get());
}

} // namespace vkc::pui
