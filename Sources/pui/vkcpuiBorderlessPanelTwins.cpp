// The twins of a borderless panel: copies of the content panel's widgets placed in the pop-up, whose user events
// are carried over to their sources and fired there, after which the twins are brought back into step.
#include "vkcpuiBorderlessPanel.h"

#include "afxwin.h"
#include "vkccore__Callback.h"
#include "vkcmath.h"
#include "vkcpuiBox.h"
#include "vkcpuiButton.h"
#include "vkcpuiCheckbox.h"
#include "vkcpuiClickWidget.h"
#include "vkcpuiColorWell.h"
#include "vkcpuiColumnView.h"
#include "vkcpuiComboBox.h"
#include "vkcpuiCustomWidget.h"
#include "vkcpuiDroppableWidget.h"
#include "vkcpuiHierColumnView.h"
#include "vkcpuiHierarchicalView.h"
#include "vkcpuiLabel.h"
#include "vkcpuiListView.h"
#include "vkcpuiPanel.h"
#include "vkcpuiPopupMenu.h"
#include "vkcpuiRadioButton.h"
#include "vkcpuiSlider.h"
#include "vkcpuiStepper.h"
#include "vkcpuiTabOrder.h"
#include "vkcpuiTextField.h"
#include "vkcpuiTextView.h"
#include "vkcpuiTreeColumnEntryData.h"
#include "vkcpuiTreeEntryData.h"
#include "vkcpuiValueChangedWidget.h"
#include "vkcpuiValueChangingWidget.h"
#include "vkcpuiWebView.h"
#include "vkcpuiWidget.h"
#include "vkcpuiWindow.h"
#include "vkcpui__CallbackFailure.h"
#include "vkcpui__NativeWindow.h"
#include "vkcpui__PluginGlobals.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vkc::pui {

namespace {

// Twins stand this far right of and below where their sources stand; the pop-up is twice that larger.
constexpr double kTwinOffset = 3.0;
constexpr double kPopupMargin = 6.0;

using Forwarder = void (BorderlessPanel::*)();

// Returns a new heap object on each call, so no two setters in makeTwin are handed the same
// callback.
core::Callback* forwarding(BorderlessPanel* panel, Forwarder method) {
    return new core::__Callback<BorderlessPanel>(panel, method);
}

// The widget as its class; the classes share the widget base virtually, so only a dynamic cast reaches them.
template <class W> W* as(Widget* widget) {
    return dynamic_cast<W*>(widget);
}

// The twin and its source as `W`; both null unless both are.
template <class W> std::pair<W*, W*> pairAs(Widget* twin, Widget* source) {
    // Both casts are done before either is used, so a half-matched pair never gets out. The
    // callers in resync rely on this and test the first pointer alone.
    auto* to = dynamic_cast<W*>(twin);
    auto* from = dynamic_cast<W*>(source);
    if (!to || !from)
        return {nullptr, nullptr};
    return {to, from};
}

// The node of `tree` reached by the identifiers of `node` and its ancestors, root first; null when a level has no
// node of that identifier.
template <class Node> Node* findByIDPath(const Node* node, const utils::Vector<Node*>* tree) {
    // A null node is an accepted input: the twin's clicked or expanded node is passed in
    // unchecked, and null then simply means no match.
    if (!node || !tree)
        return nullptr;
    // The parents are walked from the node up, so the identifiers come leaf first and have to be
    // turned round. A node "c" under "b" under "a" is collected as c, b, a and searched for as a,
    // b, c.
    std::vector<std::string> path;
    for (const Node* at = node; at; at = at->parent())
        path.push_back(at->id());
    std::reverse(path.begin(), path.end());
    const utils::Vector<Node*>* level = tree;
    Node* found = nullptr;
    // Each identifier is looked for on one level, and the match's children become the next level.
    // Where siblings share an identifier the first one wins, so distinct identifiers among
    // siblings are needed to hit the right node.
    for (const std::string& id : path) {
        found = nullptr;
        for (Node* candidate : *level) {
            if (candidate && candidate->id() == id) {
                found = candidate;
                break;
            }
        }
        if (!found)
            return nullptr;
        // Points at the match's own child list and copies nothing, so the node returned at the end
        // belongs to the searched tree and can be changed in place.
        level = &found->children;
    }
    return found;
}

// Null entries are copied as null instead of being skipped, so entry 4 of the source is also entry
// 4 of the twin. carryIndex depends on this when it hands a twin's index to the source. A null
// vector gives an empty one.
template <class Vector> Vector cloneFlat(Vector* entries) {
    Vector copies;
    if (entries)
        for (auto* entry : *entries)
            copies.pushBack(entry ? entry->clone() : nullptr);
    return copies;
}

// Same rule as for flat rows: null roots keep their place, so an index path means the same node in
// both trees. The level below each root is brought over by a separate cloneChildren call on the
// fresh copy.
template <class Vector> Vector cloneTrees(Vector* entries) {
    Vector copies;
    if (entries) {
        for (auto* node : *entries) {
            if (!node) {
                copies.pushBack(nullptr);
                continue;
            }
            auto* copy = node->clone();
            HierarchicalView::cloneChildren(*node, *copy);
            copies.pushBack(copy);
        }
    }
    return copies;
}

// The twin's rows become `copies` (owned by the twin from now on); its old rows are deleted. The choice is left to
// the caller, which gives the twin its source's.
template <class View, class Rows> void refill(View& twin, const Rows& copies) {
    // The emptying has to come before the copies go in; done afterwards it would take out the new
    // rows. Because the view is empty for a moment, callers set columns and selection after this
    // call, not before it.
    twin.setEntries(Rows(), true);
    twin.replaceEntries(copies, false);
}

template <class View> void copyColumns(View& twin, View& source) {
    twin.setColumnWidths(source.columnWidths());
    twin.setFixedWidths(source.fixedWidths());
}

template <class W> void copyFontStyle(W& twin, W& source) {
    twin.setBold(source.isBold());
    twin.setItalic(source.isItalic());
}

// The user's scroll position in a list or tree twin survives the refill of its rows.
class KeptScroll {
public:
    // The position is read on construction and written back on destruction, so an instance must be
    // a named local that is declared before the refill and lives past it. Without a live window
    // the position is 0 and nothing is written back.
    explicit KeptScroll(const Widget& widget)
        : window_(__liveWindow(widget.nativeControl())), position_(window_ ? GetScrollPos(window_, SB_VERT) : 0) {}
    // The handle is tested again because the control may have been destroyed between construction
    // and this point.
    ~KeptScroll() {
        if (window_ && IsWindow(window_))
            SetScrollPos(window_, SB_VERT, position_, TRUE);
    }
    KeptScroll(const KeptScroll&) = delete;
    KeptScroll& operator=(const KeptScroll&) = delete;

private:
    HWND window_;
    int position_;
};

// Copies the source's pixels as they stand in `from` into `to`.
void copyPixels(HDC to, HDC from, const Widget& twin, double scale) {
    // The frame is in unscaled units and the blit in device pixels, so the size is multiplied
    // first: a 100 by 40 frame at scale 1.5 copies 150 by 60 pixels. The size is the twin's, which
    // the callers expect to match the source's.
    const aip::Rect frame = twin.frame();
    BitBlt(to, 0, 0, __roundInt(frame.size.width * scale), __roundInt(frame.size.height * scale), from, 0, 0, SRCCOPY);
}

} // namespace

// Guards one run of a source's callback, which may do anything, including destroying the panel
// that is forwarding. It counts the forwards under way, nested ones included, and holds a weak
// reference to the panel's life token, so it can tell afterwards whether the panel is still there
// to be touched.
class BorderlessPanel::ForwardingScope {
public:
    explicit ForwardingScope(BorderlessPanel& panel) : panel_(panel), alive_(panel.lifeToken_) {
        ++panel_.forwardingDepth_;
    }
    ~ForwardingScope() {
        // When the token has expired the panel reference dangles, so the counter must be left
        // alone.
        if (!alive_.expired())
            --panel_.forwardingDepth_;
    }
    ForwardingScope(const ForwardingScope&) = delete;
    ForwardingScope& operator=(const ForwardingScope&) = delete;

    // After the source's fire: the panel lives, was not disposed meanwhile, and still holds `twin`.
    bool goesOn(const Widget* twin) const {
        // The order of the tests matters: the panel's members may be read once the token shows
        // that the panel lives. The twin is looked up by its address and not dereferenced, so
        // asking about a twin that the callback deleted is fine.
        return !alive_.expired() && !panel_.disposed_ && panel_.twins_.contains(const_cast<Widget*>(twin));
    }

private:
    BorderlessPanel& panel_;
    std::weak_ptr<int> alive_;
};

// Compares addresses and does not look into the widget, so it may be asked about a source that has
// since been destroyed. That is why forwardingPair and resync check membership before they read
// anything from a source.
bool BorderlessPanel::inContent(const Widget* source) const {
    utils::List<Widget*>* widgets = content_ ? content_->widgets() : nullptr;
    return widgets && widgets->contains(const_cast<Widget*>(source));
}

// Turns the widget recorded for an event into a typed twin and source, or two nulls when the event
// must not be forwarded. That is the case for no widget, a disposed panel, another type, a widget
// that is no twin, or a source that has left the content. Callers test the twin alone.
template <class W> std::pair<W*, W*> BorderlessPanel::forwardingPair(Widget* recorded, int32_t type) const {
    if (!recorded || disposed_ || recorded->type() != type)
        return {nullptr, nullptr};
    Widget* source = nullptr;
    // The source is asked for its type last, after inContent has confirmed it. The pairs still
    // list a source that was taken out of the content, and its pointer may no longer be valid.
    if (!twins_.get(recorded, source) || !source || !inContent(source) || source->type() != type)
        return {nullptr, nullptr};
    auto* twin = dynamic_cast<W*>(recorded);
    auto* typed = dynamic_cast<W*>(source);
    if (!twin || !typed)
        return {nullptr, nullptr};
    return {twin, typed};
}

// A linear search, since the map leads from twin to source and not back. Null means that the
// source has no twin, as with a widget type that makeTwin turns down.
Widget* BorderlessPanel::twinOf(const Widget* source) const {
    for (const auto& [twin, paired] : pairs_)
        if (paired == source)
            return twin;
    return nullptr;
}

// The twins are kept. With the content gone inContent is false for each source, so later twin
// events find no pair, and resync returns at once. The pointer is cleared before hiding, so
// anything that runs during the hide already sees no content.
void BorderlessPanel::forgetContent() {
    content_ = nullptr;
    hide();
}

// Takes apart the tab orders and radio groups that resync built for the twins. Each is emptied
// before it is deleted, so no twin is still a member of a group that is gone. The twins themselves
// are not deleted here.
void BorderlessPanel::dropTwinGroups() {
    for (TabOrder* order : twinTabOrders_) {
        while (order->takeFirst()) {
        }
        delete order;
    }
    twinTabOrders_.clear();
    for (RadioButtonGroup* group : twinRadioGroups_) {
        if (utils::List<RadioButton*>* buttons = group->buttons()) {
            // The members are copied first because remove changes the very list that would
            // otherwise be iterated.
            const std::vector<RadioButton*> members(buttons->begin(), buttons->end());
            for (RadioButton* button : members)
                group->remove(button);
        }
        delete group;
    }
    twinRadioGroups_.clear();
}

// Replaces all twins by those of the new content. The order is fixed: groups are taken apart, the
// old twins leave the window, the lookups are cleared, and then the twins are deleted. Without a
// window nothing happens, and the content is not recorded either.
void BorderlessPanel::setContent(Panel* content) {
    if (!window_)
        return;
    content_ = content;
    dropTwinGroups();
    if (utils::List<Widget*>* widgets = window_->widgets()) {
        // Iterates over a copy, as removeWidget changes the window's own list.
        const std::vector<Widget*> placed(widgets->begin(), widgets->end());
        for (Widget* widget : placed)
            window_->removeWidget(widget);
    }
    // The pairs are moved aside and both lookups emptied before the first delete. An event
    // arriving while the twins go finds no pair, and a scope still open for an old twin gets false
    // from goesOn.
    const auto pairs = pairs_;
    pairs_.clear();
    twins_.clear();
    for (const auto& [twin, source] : pairs)
        delete twin;

    utils::List<Widget*>* sources = content ? content->widgets() : nullptr;
    // Null or empty content ends here with the old twins already gone, so this is also the way to
    // clear the pop-up.
    if (!sources || sources->isEmpty())
        return;
    // Works from a snapshot, so the loop does not depend on the content's list staying unchanged
    // while widgets are cloned.
    const std::vector<Widget*> ordered(sources->begin(), sources->end());
    for (Widget* source : ordered) {
        if (!source)
            continue;
        if (Widget* twin = makeTwin(*source)) {
            // The list keeps the pairs in content order, which resync follows, while the map
            // serves the lookup from a recorded twin to its source. Both must hold the same pairs.
            pairs_.pushBack({twin, source});
            twins_.add(twin, source);
        }
    }
    // The twins go into the window in a second pass, when all the pairs are known. They are added
    // in content order.
    for (const auto& [twin, source] : pairs_) {
        twin->offset(kTwinOffset, kTwinOffset);
        window_->addWidget(twin);
    }
    // Brings the state and links over, and builds the twin groups, without touching the pop-up's
    // size.
    resync(false);
}

// Clones a source and rewires the copy so that its events reach this panel. The first switch lists
// the types that get a twin; others give null, and setContent then leaves them out of the pop-up.
// A type added there also needs a case in the second switch if its events are to be forwarded.
Widget* BorderlessPanel::makeTwin(Widget& source) {
    switch (source.type()) {
    case kBoxWidget:
    case kButtonWidget:
    case kCheckboxWidget:
    case kColumnViewWidget:
    case kComboBoxWidget:
    case kColorWellWidget:
    case kCustomWidget:
    case kHierColumnViewWidget:
    case kHierarchicalViewWidget:
    case kLabelWidget:
    case kListViewWidget:
    case kPopupMenuWidget:
    case kRadioButtonWidget:
    case kSliderWidget:
    case kStepperWidget:
    case kTextFieldWidget:
    case kTextViewWidget:
    case kWebViewWidget:
        break;
    default:
        return nullptr;
    }
    Widget* twin = source.clone();
    if (!twin)
        return nullptr;
    // The copy came with copies of the source's callbacks; a twin runs only the forwarding ones set below.
    if (auto* click = dynamic_cast<ClickWidget*>(twin)) {
        // The callbacks are cleared through the shared base classes, so this covers every listed
        // type that derives from them. Left in place, a copied callback would run for the twin
        // without the source having taken over the twin's state.
        click->setClickCallback(nullptr);
        click->setDoubleClickCallback(nullptr);
    }
    if (auto* changed = dynamic_cast<ValueChangedWidget*>(twin))
        changed->setValueChangedCallback(nullptr);
    if (auto* changing = dynamic_cast<ValueChangingWidget*>(twin))
        changing->setValueChangingCallback(nullptr);
    if (auto* droppable = dynamic_cast<DroppableWidget*>(twin)) {
        // Nothing is set in place of these two below, so drags and drops on a twin are not
        // forwarded.
        droppable->setDragOverCallback(nullptr);
        droppable->setDropCallback(nullptr);
    }

    // Box and web view twins have no case here and fall through to the default: they show their
    // source's state and forward no event.
    switch (twin->type()) {
    case kButtonWidget:
        as<Button>(twin)->setClickCallback(forwarding(this, &BorderlessPanel::onTwinButtonClicked));
        break;
    case kCheckboxWidget:
        as<Checkbox>(twin)->setClickCallback(forwarding(this, &BorderlessPanel::onTwinCheckboxClicked));
        break;
    case kColumnViewWidget: {
        auto* view = as<ColumnView>(twin);
        view->setValueChangedCallback(forwarding(this, &BorderlessPanel::onTwinColumnViewChanged));
        view->setCellClickCallback(forwarding(this, &BorderlessPanel::onTwinColumnViewCellClicked));
        break;
    }
    case kComboBoxWidget: {
        auto* combo = as<ComboBox>(twin);
        combo->setValueChangedCallback(forwarding(this, &BorderlessPanel::onTwinComboBoxChanged));
        combo->setValueChangingCallback(forwarding(this, &BorderlessPanel::onTwinComboBoxChanging));
        break;
    }
    case kColorWellWidget:
        as<ColorWell>(twin)->setValueChangedCallback(forwarding(this, &BorderlessPanel::onTwinColorWellChanged));
        break;
    case kCustomWidget: {
        auto* custom = as<CustomWidget>(twin);
        custom->setMouseEnterCallback(forwarding(this, &BorderlessPanel::onTwinCustomWidgetMouseEnter));
        custom->setMouseMoveCallback(forwarding(this, &BorderlessPanel::onTwinCustomWidgetMouseMove));
        custom->setMouseLeaveCallback(forwarding(this, &BorderlessPanel::onTwinCustomWidgetMouseLeave));
        custom->setMouseDownCallback(forwarding(this, &BorderlessPanel::onTwinCustomWidgetMouseDown));
        custom->setMouseDragCallback(forwarding(this, &BorderlessPanel::onTwinCustomWidgetMouseDrag));
        custom->setMouseUpCallback(forwarding(this, &BorderlessPanel::onTwinCustomWidgetMouseUp));
        // A custom twin draws nothing of its own. Its draw event makes the source paint, and the
        // pixels are copied over.
        custom->setDrawCallback(forwarding(this, &BorderlessPanel::onTwinCustomWidgetDraw));
        break;
    }
    case kHierColumnViewWidget: {
        auto* view = as<HierColumnView>(twin);
        view->setValueChangedCallback(forwarding(this, &BorderlessPanel::onTwinHierColumnViewChanged));
        view->setCellClickCallback(forwarding(this, &BorderlessPanel::onTwinHierColumnViewCellClicked));
        view->setExpansionCallback(forwarding(this, &BorderlessPanel::onTwinHierColumnViewExpansion));
        break;
    }
    case kHierarchicalViewWidget: {
        auto* view = as<HierarchicalView>(twin);
        view->setValueChangedCallback(forwarding(this, &BorderlessPanel::onTwinHierarchicalViewChanged));
        view->setExpansionCallback(forwarding(this, &BorderlessPanel::onTwinHierarchicalViewExpansion));
        break;
    }
    case kLabelWidget:
        as<Label>(twin)->setClickCallback(forwarding(this, &BorderlessPanel::onTwinLabelClicked));
        break;
    case kListViewWidget:
        as<ListView>(twin)->setValueChangedCallback(forwarding(this, &BorderlessPanel::onTwinListViewChanged));
        break;
    case kPopupMenuWidget:
        as<PopupMenu>(twin)->setValueChangedCallback(forwarding(this, &BorderlessPanel::onTwinPopupMenuChanged));
        break;
    case kRadioButtonWidget:
        as<RadioButton>(twin)->setClickCallback(forwarding(this, &BorderlessPanel::onTwinRadioButtonClicked));
        break;
    case kSliderWidget:
        // Slider twins report through the changing callback alone; no changed callback is
        // installed for them.
        as<Slider>(twin)->setValueChangingCallback(forwarding(this, &BorderlessPanel::onTwinSliderChanging));
        break;
    case kStepperWidget: {
        auto* stepper = as<Stepper>(twin);
        stepper->setUpCallback(forwarding(this, &BorderlessPanel::onTwinStepperUp));
        stepper->setDownCallback(forwarding(this, &BorderlessPanel::onTwinStepperDown));
        break;
    }
    case kTextFieldWidget: {
        auto* field = as<TextField>(twin);
        field->setValueChangedCallback(forwarding(this, &BorderlessPanel::onTwinTextFieldChanged));
        field->setValueChangingCallback(forwarding(this, &BorderlessPanel::onTwinTextFieldChanging));
        break;
    }
    case kTextViewWidget: {
        auto* view = as<TextView>(twin);
        view->setValueChangedCallback(forwarding(this, &BorderlessPanel::onTwinTextViewChanged));
        view->setValueChangingCallback(forwarding(this, &BorderlessPanel::onTwinTextViewChanging));
        break;
    }
    default:
        break;
    }
    return twin;
}

// ---- forwarding

template <class W, class Carry> bool BorderlessPanel::forward(Widget* recorded, int32_t type, Carry&& carry) {
    // The common path of most twin events: find the pair, let carry copy the twin's state and fire
    // the source, then bring all twins back into step. True means that the panel and this twin
    // outlived the callback and the resync was run.
    auto [twin, source] = forwardingPair<W>(recorded, type);
    if (!twin)
        return false;
    ForwardingScope scope(*this);
    carry(*twin, *source);
    // Past this point neither reference may be used unchecked, since the callback inside carry can
    // have deleted twin, source or panel.
    if (!scope.goesOn(twin))
        return false;
    // Resizes as well, because the source's callback may have changed the size the content asks
    // for.
    resync(true);
    return true;
}

namespace {

// The widget the interface layer recorded in `slot` for the event now running; null without the layer.
Widget* recordedIn(Widget*& (__PluginGlobals::*slot)()) {
    // The slot is an accessor of the globals object, passed as a member function pointer, so one
    // function serves the cell click, expansion, mouse and drawing records.
    __PluginGlobals* globals = __uiGlobals();
    return globals ? (globals->*slot)() : nullptr;
}

// A selection made in the twin, then the source's value-changed fire.
template <class W> void carryIndex(W& twin, W& source) {
    // The selection is set before the fire, so the source's callback already reads the new one. If
    // the user picks row 2 in the twin, the source is at row 2 when its callback runs. The index
    // fits both, as cloneFlat keeps the positions.
    source.selectIndex(twin.selectedIndex());
    source.fireValueChanged();
}

template <class W> void carryIndexPath(W& twin, W& source) {
    // A path of positions works across the two trees because cloneTrees keeps null roots in place.
    source.selectIndexPath(twin.selectedIndexPath());
    source.fireValueChanged();
}

template <class W> void carryState(W& twin, W& source) {
    // State first, then the click, so a callback that asks the source for its state gets what the
    // user just set in the twin.
    source.setState(twin.state());
    source.fireClick();
}

// Run from a copy: the callback may replace the source's own, or destroy the source.
void runCopy(const core::Callback* callback) {
    // The temporary owner lives to the end of the statement, so the copy outlasts the whole call
    // and is deleted right after it. A null callback does nothing.
    if (callback)
        __executeInWindow(*std::unique_ptr<core::Callback>(callback->clone()));
}

// The source node of the twin node's identifier path takes its expansion; the source's fire runs also without one.
template <class View, class Node> void carryExpansion(View& twin, View& source) {
    // The expanded node is one of the twin's own copies and means nothing to the source, so the
    // counterpart is looked up by its identifiers.
    Node* twinNode = twin.expandedNode();
    Node* node = findByIDPath<Node>(twinNode, source.entries());
    if (node) {
        node->setExpanded(twinNode->isExpanded());
        source.redraw();
    }
    // Fired also without a match; the source's fire clears the expanded node once its callback returns.
    if (source.expansionCallback())
        source.__fireExpansion(node);
}

} // namespace

void BorderlessPanel::onTwinButtonClicked() {
    // The style is noted inside the carry, before the fire. Afterwards the resync has overwritten
    // the twin's style with the source's, or the twin may be gone altogether.
    int32_t style = 0;
    const bool wentOn = forward<Button>(clickingWidget(), kButtonWidget, [&style](Button& twin, Button& source) {
        style = twin.style();
        source.fireClick();
    });
    // A cancel or default button ends the pop-up as it would end a dialog.
    if (wentOn && (style == 1 || style == 2))
        hide();
}

void BorderlessPanel::onTwinCheckboxClicked() {
    forward<Checkbox>(clickingWidget(), kCheckboxWidget, carryState<Checkbox>);
}

void BorderlessPanel::onTwinColumnViewChanged() {
    forward<ColumnView>(valueChangedWidget(), kColumnViewWidget, carryIndex<ColumnView>);
}

void BorderlessPanel::onTwinColumnViewCellClicked() {
    forward<ColumnView>(recordedIn(&__PluginGlobals::cellClickWidget), kColumnViewWidget,
                        [](ColumnView& twin, ColumnView& source) {
                            BaseColumnEntryData* row = nullptr;
                            // The clicked entry is the twin's copy of a row, so the source's own
                            // row is found by identifier, the first match counting. If the
                            // callback's row was removed meanwhile the source still fires, with a
                            // null row.
                            if (const BaseColumnEntryData* clicked = twin.clickedEntry()) {
                                if (ColumnEntryVector* rows = source.entries()) {
                                    for (BaseColumnEntryData* candidate : *rows) {
                                        if (candidate && candidate->id() == clicked->id()) {
                                            row = candidate;
                                            break;
                                        }
                                    }
                                }
                            }
                            // The source's own cell-click fire clears the cell again once its callback returns.
                            if (source.cellClickCallback())
                                source.fireCellClick(row, twin.clickedColumn());
                        });
}

// Does by hand what forward does, because the caret has to be read between the source's fire and
// the resync. With changed false the user is still typing, so the text is carried over but no
// index.
void BorderlessPanel::forwardComboBox(bool changed) {
    auto [twin, source] =
        forwardingPair<ComboBox>(changed ? valueChangedWidget() : valueChangingWidget(), kComboBoxWidget);
    if (!twin)
        return;
    ForwardingScope scope(*this);
    if (changed)
        source->selectIndex(twin->selectedIndex());
    source->setCustomText(twin->currentText());
    if (changed)
        source->fireValueChanged();
    else
        source->fireValueChanging();
    if (!scope.goesOn(twin))
        return;
    // Typing continues where it was: the resync rewrites the edit field's text.
    HWND edit = nullptr;
    // EM_GETSEL writes into these two, and they are read back when an edit field was found.
    DWORD start = 0;
    DWORD end = 0;
    // A negative index means that no entry is chosen and the text is free, the case in which a
    // caret is worth keeping. The edit field is fetched as the combo box's topmost child window.
    if (twin->selectedIndex() < 0) {
        if (const HWND combo = __liveWindow(twin->nativeControl()))
            edit = GetTopWindow(combo);
        if (edit)
            SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    }
    resync(true);
    // The field is tested again since the resync may have replaced the control. With the caret
    // after the second character, start and end are both 2 and are put back as 2.
    if (edit && IsWindow(edit)) {
        SendMessageW(edit, EM_SETSEL, start, end);
        SendMessageW(edit, EM_SCROLLCARET, 0, 0);
    }
}

void BorderlessPanel::onTwinComboBoxChanged() {
    forwardComboBox(true);
}

void BorderlessPanel::onTwinComboBoxChanging() {
    forwardComboBox(false);
}

void BorderlessPanel::onTwinColorWellChanged() {
    forward<ColorWell>(valueChangedWidget(), kColorWellWidget, [](ColorWell& twin, ColorWell& source) {
        source.setColor(twin.color());
        source.fireValueChanged();
    });
}

// Takes the accessor for the recorded widget and the source's method to run. The mouse state is
// copied first, so the source's handler sees what the twin saw. The method's result is not used:
// goesOn decides whether the panel continues.
void BorderlessPanel::forwardMouse(Widget*& (__PluginGlobals::*recorded)(), bool (CustomWidget::*fire)()) {
    forward<CustomWidget>(recordedIn(recorded), kCustomWidget, [fire](CustomWidget& twin, CustomWidget& source) {
        source.copyMouseStateFrom(twin);
        (source.*fire)();
    });
}

void BorderlessPanel::onTwinCustomWidgetMouseEnter() {
    forwardMouse(&__PluginGlobals::mouseEnterWidget, &CustomWidget::fireMouseEnter);
}

void BorderlessPanel::onTwinCustomWidgetMouseMove() {
    forwardMouse(&__PluginGlobals::mouseMoveWidget, &CustomWidget::onMouseMove);
}

void BorderlessPanel::onTwinCustomWidgetMouseLeave() {
    forwardMouse(&__PluginGlobals::mouseLeaveWidget, &CustomWidget::fireMouseLeave);
}

void BorderlessPanel::onTwinCustomWidgetMouseDown() {
    forwardMouse(&__PluginGlobals::mouseDownWidget, &CustomWidget::onMouseDown);
}

void BorderlessPanel::onTwinCustomWidgetMouseDrag() {
    forwardMouse(&__PluginGlobals::mouseDragWidget, &CustomWidget::onMouseDrag);
}

void BorderlessPanel::onTwinCustomWidgetMouseUp() {
    forwardMouse(&__PluginGlobals::mouseUpWidget, &CustomWidget::onMouseUp);
}

// Lets the source paint into its own window and copies the result to the twin. It does not go
// through forward, so no resync follows a draw, and the twin receives pixels and nothing else.
void BorderlessPanel::onTwinCustomWidgetDraw() {
    auto [twin, source] = forwardingPair<CustomWidget>(recordedIn(&__PluginGlobals::drawingWidget), kCustomWidget);
    if (!twin)
        return;
    ForwardingScope scope(*this);
    source->copyMouseStateFrom(*twin);
    // A source that is already painting must not be entered again, and without a draw callback
    // there is nothing to run.
    if (source->isPainting() || !source->drawCallback())
        return;
    // A source whose content never had native controls has nothing to show.
    const HWND sourceWindow = __liveWindow(source->nativeControl());
    const HWND twinWindow = __liveWindow(twin->nativeControl());
    if (!sourceWindow || !twinWindow)
        return;
    PAINTSTRUCT sourcePaint{};
    const HDC sourceDC = BeginPaint(sourceWindow, &sourcePaint);
    if (!sourceDC)
        return;
    // Read before painting, because the draw callback may destroy the source.
    const double scale = source->scaleFactor(source->window());
    // From here on the widgets are used again only if this result and goesOn both allow it. The
    // remaining clean-up works with window handles.
    const bool sourceLives = source->paintWith(CDC::FromHandle(sourceDC));
    if (sourceLives && scope.goesOn(twin)) {
        PAINTSTRUCT twinPaint{};
        // A twin that is already being drawn has a context, and the pixels go into that one.
        // Otherwise a paint is begun here, and just this one is ended below; a borrowed context is
        // left to whoever opened it.
        CDC* painting = twin->drawingContext();
        const HDC twinDC = painting ? painting->GetSafeHdc() : BeginPaint(twinWindow, &twinPaint);
        if (twinDC)
            copyPixels(twinDC, sourceDC, *twin, scale);
        if (!painting && twinDC)
            EndPaint(twinWindow, &twinPaint);
    }
    // Closes the BeginPaint above, unless the draw callback destroyed the window.
    if (IsWindow(sourceWindow))
        EndPaint(sourceWindow, &sourcePaint);
}

void BorderlessPanel::onTwinHierColumnViewChanged() {
    forward<HierColumnView>(valueChangedWidget(), kHierColumnViewWidget, carryIndexPath<HierColumnView>);
}

void BorderlessPanel::onTwinHierColumnViewCellClicked() {
    forward<HierColumnView>(recordedIn(&__PluginGlobals::cellClickWidget), kHierColumnViewWidget,
                            [](HierColumnView& twin, HierColumnView& source) {
                                BaseTreeColumnEntryData* node =
                                    findByIDPath<BaseTreeColumnEntryData>(twin.clickedNode(), source.entries());
                                if (source.cellClickCallback())
                                    source.__fireCellClick(node, twin.clickedColumn());
                            });
}

void BorderlessPanel::onTwinHierColumnViewExpansion() {
    forward<HierColumnView>(recordedIn(&__PluginGlobals::expansionWidget), kHierColumnViewWidget,
                            carryExpansion<HierColumnView, BaseTreeColumnEntryData>);
}

void BorderlessPanel::onTwinHierarchicalViewChanged() {
    forward<HierarchicalView>(valueChangedWidget(), kHierarchicalViewWidget, carryIndexPath<HierarchicalView>);
}

void BorderlessPanel::onTwinHierarchicalViewExpansion() {
    forward<HierarchicalView>(recordedIn(&__PluginGlobals::expansionWidget), kHierarchicalViewWidget,
                              carryExpansion<HierarchicalView, BaseTreeEntryData>);
}

void BorderlessPanel::onTwinLabelClicked() {
    // Read once and used for both lookups below, so the check for a pop-up panel and the forward
    // concern the same label.
    Widget* recorded = clickingWidget();
    // A twin label with a pop-up panel opens its own pop-up.
    if (auto [twin, source] = forwardingPair<Label>(recorded, kLabelWidget); twin && source->popupPanel())
        return;
    forward<Label>(recorded, kLabelWidget, [](Label&, Label& source) { source.fireClick(); });
}

void BorderlessPanel::onTwinListViewChanged() {
    forward<ListView>(valueChangedWidget(), kListViewWidget, carryIndex<ListView>);
}

void BorderlessPanel::onTwinPopupMenuChanged() {
    forward<PopupMenu>(valueChangedWidget(), kPopupMenuWidget, carryIndex<PopupMenu>);
}

void BorderlessPanel::onTwinRadioButtonClicked() {
    forward<RadioButton>(clickingWidget(), kRadioButtonWidget, carryState<RadioButton>);
}

void BorderlessPanel::onTwinSliderChanging() {
    forward<Slider>(valueChangingWidget(), kSliderWidget, [](Slider& twin, Slider& source) {
        // The source takes the value before its callback runs, so a drag to 40 is read as 40
        // there.
        source.setValue(twin.value());
        source.fireValueChanging();
    });
}

void BorderlessPanel::onTwinStepperUp() {
    // A stepper twin has no value to carry; the direction alone decides which of the source's
    // callbacks runs.
    forward<Stepper>(clickingWidget(), kStepperWidget, [](Stepper&, Stepper& source) { runCopy(source.upCallback()); });
}

void BorderlessPanel::onTwinStepperDown() {
    forward<Stepper>(clickingWidget(), kStepperWidget,
                     [](Stepper&, Stepper& source) { runCopy(source.downCallback()); });
}

void BorderlessPanel::onTwinTextFieldChanged() {
    forward<TextField>(valueChangedWidget(), kTextFieldWidget, [](TextField& twin, TextField& source) {
        // The last key goes over together with the text and before the fire, so the callback can
        // tell which key ended the input.
        source.setLastKey(twin.lastKeyText(), twin.lastKeyModifiers());
        source.setText(twin.text());
        source.fireValueChanged();
    });
}

void BorderlessPanel::onTwinTextViewChanged() {
    forward<TextView>(valueChangedWidget(), kTextViewWidget, [](TextView& twin, TextView& source) {
        source.setLastKeyText(twin.lastKeyText());
        source.setText(twin.text());
        source.fireValueChanged();
    });
}

void BorderlessPanel::forwardTextChanging(Widget* recorded, int32_t type) {
    // No resync while the user types: the twin keeps its text and caret, given back after the source's callback.
    const auto carry = [this](auto* twin, auto* source, auto&& setLastKey) {
        // Opened before the source is touched, so that everything the callback may destroy is
        // covered when goesOn is asked.
        ForwardingScope scope(*this);
        int32_t start = 0;
        int32_t length = 0;
        // A failed query may leave the values in any state, so both are reset and the caret goes
        // to the start.
        if (!twin->selection(start, length)) {
            start = 0;
            length = 0;
        }
        setLastKey();
        // Text flows one way here. If the source's callback rewrites its text, say to capitals,
        // the twin goes on showing what was typed until the next resync.
        source->setText(twin->text());
        source->fireValueChanging();
        if (scope.goesOn(twin))
            twin->setSelection(start, length);
    };
    if (type == kTextFieldWidget) {
        // The pair is captured by renaming because structured bindings cannot be captured directly
        // in C++17.
        auto [twin, source] = forwardingPair<TextField>(recorded, kTextFieldWidget);
        if (twin)
            carry(twin, source, [twin = twin, source = source] {
                source->setLastKey(twin->lastKeyText(), twin->lastKeyModifiers());
            });
    } else {
        auto [twin, source] = forwardingPair<TextView>(recorded, kTextViewWidget);
        if (twin)
            carry(twin, source, [twin = twin, source = source] { source->setLastKeyText(twin->lastKeyText()); });
    }
}

void BorderlessPanel::onTwinTextFieldChanging() {
    forwardTextChanging(valueChangingWidget(), kTextFieldWidget);
}

void BorderlessPanel::onTwinTextViewChanging() {
    forwardTextChanging(valueChangingWidget(), kTextViewWidget);
}

// ---- resync

void BorderlessPanel::resyncCustomWidget(Widget& twinWidget, Widget& sourceWidget) {
    // Custom widgets take this path instead of the general one in resync: their look is copied as
    // pixels, so the source's draw callback is not run for it.
    auto* twin = dynamic_cast<CustomWidget*>(&twinWidget);
    auto* source = dynamic_cast<CustomWidget*>(&sourceWidget);
    if (!twin || !source)
        return;
    // Only what changed is written, so an unchanged twin is not repainted.
    aip::Rect target = source->frame();
    // The target is the source's place plus the twin offset: a source at 10, 20 has its twin at
    // 13, 23. Comparing against that sum, not the source's frame, is what lets an unmoved twin be
    // recognised.
    target.origin.x += kTwinOffset;
    target.origin.y += kTwinOffset;
    const aip::Rect current = twin->frame();
    if (current.origin.x != target.origin.x || current.origin.y != target.origin.y ||
        current.size.width != target.size.width || current.size.height != target.size.height)
        twin->setFrame(target);
    if (twin->isEnabled() != source->isEnabled())
        twin->setEnabled(source->isEnabled());
    twin->setVisible(source->isVisible());
    twin->setTooltip(source->tooltip());

    const HWND sourceWindow = __liveWindow(source->nativeControl());
    const HWND twinWindow = __liveWindow(twin->nativeControl());
    if (sourceWindow && twinWindow) {
        // Each context obtained here is released below on its own, so one of the two failing does
        // not leak the other.
        const HDC sourceDC = GetDC(sourceWindow);
        const HDC twinDC = GetDC(twinWindow);
        if (sourceDC && twinDC)
            copyPixels(twinDC, sourceDC, *twin, twin->scaleFactor(twin->window()));
        if (twinDC)
            ReleaseDC(twinWindow, twinDC);
        if (sourceDC)
            ReleaseDC(sourceWindow, sourceDC);
    }
    // The reverse of forwardMouse: whatever the source's callback changed in the mouse state comes
    // back to the twin.
    twin->copyMouseStateFrom(*source);
}

// Brings every twin whose source is still in the content back into step, then rebuilds the twins'
// radio groups and tab orders. It runs after setContent and after most forwarded events, so it
// must give the same result however often it is repeated. With resize set, the pop-up also follows
// the content's requested size.
void BorderlessPanel::resync(bool resize) {
    if (!content_)
        return;
    // The groups are rebuilt from scratch below, since a callback may have changed their members
    // or order. Until then no twin is in a group, so a state set on one radio twin cannot affect
    // others through it.
    dropTwinGroups();

    // Sources that left the content are not touched: their twins stay as they were.
    std::unordered_set<const Widget*> inContentNow;
    if (utils::List<Widget*>* widgets = content_->widgets())
        inContentNow.insert(widgets->begin(), widgets->end());
    // Filled completely before any twin is updated, so a label can be linked to a field that comes
    // later in the content.
    std::unordered_map<const Widget*, Widget*> twinOfSource;
    std::vector<std::pair<Widget*, Widget*>> live;
    for (const auto& [twin, source] : pairs_) {
        // The test is by address alone; a source is not dereferenced until it is known to be in
        // the content.
        if (inContentNow.count(source)) {
            twinOfSource.emplace(source, twin);
            live.emplace_back(twin, source);
        }
    }
    // The source tab orders and radio groups met, in the order first met, with the twins recorded under each.
    std::vector<TabOrder*> tabOrders;
    std::unordered_set<TabOrder*> tabOrderSeen;
    std::vector<std::pair<RadioButtonGroup*, std::vector<RadioButton*>>> radioGroups;
    std::unordered_map<RadioButtonGroup*, size_t> radioGroupIndex;

    for (const auto& [twin, source] : live) {
        // The set reports whether the order is new, so an order shared by three fields is listed
        // once, at the place of the first. This stands before the custom widget branch so that
        // custom widgets' orders are met too.
        if (TabOrder* order = source->tabOrder(); order && tabOrderSeen.insert(order).second)
            tabOrders.push_back(order);
        const int32_t type = source->type();
        if (type == kCustomWidget) {
            resyncCustomWidget(*twin, *source);
            continue;
        }
        // The frame starts from the source's each time and is then moved, so the offset does not
        // add up: 10 becomes 13 on the first resync and is again 13 on the tenth.
        aip::Rect frame = source->frame();
        twin->setFrame(frame);
        twin->offset(kTwinOffset, kTwinOffset);
        // These are the types whose text is copied through the common base. A combo box gets its
        // text further down, after its rows.
        switch (type) {
        case kBoxWidget:
        case kButtonWidget:
        case kCheckboxWidget:
        case kLabelWidget:
        case kRadioButtonWidget:
        case kTextFieldWidget:
        case kTextViewWidget:
            twin->setText(source->text());
            break;
        default:
            break;
        }
        twin->setEnabled(source->isEnabled());
        twin->setVisible(source->isVisible());
        twin->setTooltip(source->tooltip());

        switch (type) {
        case kButtonWidget:
            if (auto [to, from] = pairAs<Button>(twin, source); to) {
                to->setStyle(from->style());
                to->setImageIDs(from->imageIDs());
                to->setSVGIDs(from->svgIDs());
            }
            break;
        case kCheckboxWidget:
            if (auto [to, from] = pairAs<Checkbox>(twin, source); to)
                to->setState(from->state());
            break;
        case kColumnViewWidget:
            if (auto [to, from] = pairAs<ColumnView>(twin, source); to) {
                // The order counts: rows first, then the column widths, then the selection, which
                // the refill has discarded.
                refill(*to, cloneFlat(from->entries()));
                copyColumns(*to, *from);
                to->selectIndex(from->selectedIndex());
            }
            break;
        case kComboBoxWidget:
            if (auto [to, from] = pairAs<ComboBox>(twin, source); to) {
                refill(*to, cloneFlat(from->entries()));
                // The text follows the refill and covers both a chosen entry and typed text, so no
                // index is set here.
                to->setCustomText(from->currentText());
            }
            break;
        case kColorWellWidget:
            if (auto [to, from] = pairAs<ColorWell>(twin, source); to)
                to->setColor(from->color());
            break;
        case kHierColumnViewWidget:
            if (auto [to, from] = pairAs<HierColumnView>(twin, source); to) {
                refill(*to, cloneTrees(from->entries()));
                copyColumns(*to, *from);
                to->selectIndexPath(from->selectedIndexPath());
            }
            break;
        case kHierarchicalViewWidget:
            if (auto [to, from] = pairAs<HierarchicalView>(twin, source); to) {
                // A named local, so its destructor runs at the closing brace, after the rows and
                // the selection are set. The position is therefore the last thing written.
                const KeptScroll scroll(*to);
                refill(*to, cloneTrees(from->entries()));
                to->selectIndexPath(from->selectedIndexPath());
            }
            break;
        case kLabelWidget:
            if (auto [to, from] = pairAs<Label>(twin, source); to) {
                copyFontStyle(*to, *from);
                to->setImageIDs(from->imageIDs());
                to->setSVGIDs(from->svgIDs());
                to->setPopupPanel(from->popupPanel());
                // Linked to the twin of the source's field, when that field is in the content too.
                const auto twinFor = [&twinOfSource](const Widget* linked) -> Widget* {
                    const auto found = linked ? twinOfSource.find(linked) : twinOfSource.end();
                    return found == twinOfSource.end() ? nullptr : found->second;
                };
                // The text field is asked for first, and the text view is considered when there is
                // no field. The pointers in the source lead to the content's widgets, so they are
                // translated to twins before they are set.
                if (from->textField()) {
                    if (auto* field = dynamic_cast<TextField*>(twinFor(from->textField())))
                        to->setTextField(field);
                } else if (from->textView()) {
                    if (auto* view = dynamic_cast<TextView*>(twinFor(from->textView())))
                        to->setTextView(view);
                }
            }
            break;
        case kListViewWidget:
            if (auto [to, from] = pairAs<ListView>(twin, source); to) {
                const KeptScroll scroll(*to);
                refill(*to, cloneFlat(from->entries()));
                // The choice is given by identifier here, while carryIndex takes it the other way
                // by position.
                to->selectEntryByID(from->selectedEntryID());
            }
            break;
        case kPopupMenuWidget:
            if (auto [to, from] = pairAs<PopupMenu>(twin, source); to) {
                refill(*to, cloneFlat(from->entries()));
                to->selectEntryByID(from->selectedEntryID());
            }
            break;
        case kRadioButtonWidget:
            if (auto [to, from] = pairAs<RadioButton>(twin, source); to) {
                to->setState(from->state());
                to->setImageIDs(from->imageIDs());
                to->setSVGIDs(from->svgIDs());
                if (RadioButtonGroup* group = from->group()) {
                    // The next free position is offered as the group's index. A new group takes it
                    // and is pushed at exactly that place; a known one keeps its old index.
                    // Buttons of a first, a second and again the first group get 0, 1 and 0. The
                    // vector keeps the order met, which the hash map would lose.
                    const auto [at, added] = radioGroupIndex.emplace(group, radioGroups.size());
                    if (added)
                        radioGroups.push_back({group, {}});
                    radioGroups[at->second].second.push_back(to);
                }
            }
            break;
        case kSliderWidget:
            if (auto [to, from] = pairAs<Slider>(twin, source); to)
                to->setValue(from->value());
            break;
        case kTextFieldWidget:
            if (auto [to, from] = pairAs<TextField>(twin, source); to)
                copyFontStyle(*to, *from);
            break;
        case kTextViewWidget:
            if (auto [to, from] = pairAs<TextView>(twin, source); to)
                copyFontStyle(*to, *from);
            break;
        case kWebViewWidget:
            // Every event of any twin resyncs: loading the same page again would reload it and grow its history.
            if (auto [to, from] = pairAs<WebView>(twin, source); to) {
                const std::string address = from->currentURL();
                // Compared with the twin's present address, so navigation happens when the source
                // has really moved on.
                if (to->currentURL() != address)
                    to->navigate(address);
            }
            break;
        default:
            break;
        }
    }

    if (resize) {
        // The position is read before the size changes and set again after it, so the pop-up grows
        // or shrinks without moving. Content asking for 200 by 100 gives a pop-up of 206 by 106,
        // leaving the same 3 units free on the right and below as the offset does on the left and
        // above.
        const aip::Point at = position();
        const aip::Size kept = content_->requestedSize();
        setSize(aip::Size(kept.width + kPopupMargin, kept.height + kPopupMargin));
        setPosition(at);
    }

    // Twin groups follow their sources' groups in the content's order, and twin tab orders the source tab order's
    // own sequence, so focus moves through the pop-up as through the content.
    for (const auto& [sourceGroup, twins] : radioGroups) {
        // These groups belong to the panel and are kept in its list until dropTwinGroups deletes
        // them.
        auto* group = new RadioButtonGroup();
        for (RadioButton* twin : twins)
            group->add(twin);
        twinRadioGroups_.pushBack(group);
    }
    for (TabOrder* sourceOrder : tabOrders) {
        auto* order = new TabOrder();
        if (utils::List<Widget*>* members = sourceOrder->widgets()) {
            for (Widget* member : *members) {
                // Members without a twin are left out and the rest keep their sequence: of a
                // first, second and third widget where the second has no twin, the twins of the
                // first and third follow each other.
                const auto found = twinOfSource.find(member);
                if (found != twinOfSource.end())
                    order->append(found->second);
            }
        }
        twinTabOrders_.pushBack(order);
    }
}

} // namespace vkc::pui
