// A panel without a frame: a pop-up window next to the widget that opened it, closed when the user clicks elsewhere.
// Each one is listed in the interface layer's record for as long as it lives, so the plug-in can hide and delete the
// ones still open.
#pragma once

#include "vkcaipPoint.h"
#include "vkcaipSize.h"
#include "vkccore__PlatformTypes.h"
#include "vkcutilsMap.h"
#include "vkcutilsVector.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

class CDialog;

namespace vkc::pui {

struct __PluginGlobals;
class CustomWidget;
class Panel;
class RadioButtonGroup;
class TabOrder;
class Widget;
class Window;

// Seconds since 1970-01-01 UTC, to the microsecond. The close times of borderless panels and the openers' test
// against them use this one clock.
double currentTime();

class BorderlessPanel {
public:
    // Listed, without a window: shows nothing.
    BorderlessPanel();
    // Listed, with its native pop-up window (created hidden at the screen origin) when the interface layer and the
    // controls' makers exist. A modal panel runs a modal loop while shown.
    BorderlessPanel(bool modal, const aip::Point& position, const aip::Size& size);
    BorderlessPanel(const BorderlessPanel&) = delete;
    BorderlessPanel& operator=(const BorderlessPanel&) = delete;
    // Unlists the panel, hides it, deletes its platform window and destroys the native window.
    virtual ~BorderlessPanel();

    // A modal panel runs its window's modal loop and returns once it is hidden; any other is shown. Nothing without
    // a window.
    virtual void show();
    // Ends a modal panel's loop or hides the window; the last close time stays.
    virtual void hide();
    // The native window exists and is visible.
    bool isVisible() const;
    // Keeps the point; with a window, moves its top-left there, its size unchanged.
    void setPosition(const aip::Point& position);
    // Keeps the size; with a window, resizes it about its top-left and fits the view inside the one-pixel border.
    void setSize(const aip::Size& size);
    // The window's top-left on the screen; the kept position without a window.
    aip::Point position() const;

    // The way openers discard their pop-up. While none of the panel's forwarding callbacks runs, the panel is
    // deleted at once. A source callback reached through a twin may discard the pop-up whose twin is still firing:
    // the panel is then hidden and deleted by the scheduler once the forwarding has returned, or not at all when
    // something else deleted it first.
    void dispose();
    // `dispose` ran and the deletion waits for the scheduler.
    bool isDisposed() const { return disposed_; }

    // The host panel whose widgets the pop-up shows (not owned); null when none.
    Panel* content() const { return content_; }
    // Replaces every twin: with a window, takes every widget off it, deletes the twins with their tab orders and
    // radio groups, then makes a twin of each content widget (in the content window's order) wired to forward its
    // events to its source, 3 pixels right of and below the source, and resyncs.
    void setContent(Panel* content);
    // Brings every twin whose source is still in the content into step with it and rebuilds the twin tab orders
    // and radio groups; with `resize`, fits the panel to the content plus 6 about its top-left. Nothing without a
    // content.
    void resync(bool resize);
    // The content's widgets twinned, each with its twin, in the content window's order.
    const utils::Vector<std::pair<Widget*, Widget*>>& twinPairs() const { return pairs_; }
    // The twin of `source`; null when it has none.
    Widget* twinOf(const Widget* source) const;
    const utils::Vector<TabOrder*>& twinTabOrders() const { return twinTabOrders_; }
    const utils::Vector<RadioButtonGroup*>& twinRadioGroups() const { return twinRadioGroups_; }

    // Forwarding: each runs only from a twin's fire, carries the twin's event over to its source and fires it there.
    void onTwinButtonClicked();
    void onTwinCheckboxClicked();
    void onTwinColumnViewChanged();
    void onTwinColumnViewCellClicked();
    void onTwinComboBoxChanged();
    void onTwinComboBoxChanging();
    void onTwinColorWellChanged();
    void onTwinCustomWidgetMouseEnter();
    void onTwinCustomWidgetMouseMove();
    void onTwinCustomWidgetMouseLeave();
    void onTwinCustomWidgetMouseDown();
    void onTwinCustomWidgetMouseDrag();
    void onTwinCustomWidgetMouseUp();
    void onTwinCustomWidgetDraw();
    void onTwinHierColumnViewChanged();
    void onTwinHierColumnViewCellClicked();
    void onTwinHierColumnViewExpansion();
    void onTwinHierarchicalViewChanged();
    void onTwinHierarchicalViewExpansion();
    void onTwinLabelClicked();
    void onTwinListViewChanged();
    void onTwinPopupMenuChanged();
    void onTwinRadioButtonClicked();
    void onTwinSliderChanging();
    void onTwinStepperUp();
    void onTwinStepperDown();
    void onTwinTextFieldChanged();
    void onTwinTextFieldChanging();
    void onTwinTextViewChanged();
    void onTwinTextViewChanging();

    // Unique among every panel made in the process: tells a panel from a later one made at the same address.
    uint64_t serial() const { return serial_; }

    bool isModal() const { return modal_; }
    double lastCloseTime() const { return lastCloseTime_; }
    void setLastCloseTime(double seconds) { lastCloseTime_ = seconds; }
    // The panel whose window holds the widget that opened this one (not owned; null: none).
    BorderlessPanel* parentPanel() const { return parentPanel_; }
    void setParentPanel(BorderlessPanel* panel) { parentPanel_ = panel; }

    Window* window() const { return window_.get(); }
    CDialog* nativeDialog() const { return dialog_.get(); }
    const aip::Point& storedPosition() const { return position_; }
    const aip::Size& storedSize() const { return size_; }

    // Set to survive the next loss of activation; whoever consumes it clears it.
    bool keepOpenOnce = false;

    // The content panel is being destroyed: it is forgotten without touching it, and the panel hidden. The twins
    // stay, inert, until the next `setContent` or the panel's end.
    void forgetContent();

private:
    // Counts a forwarding callback while it runs and tells afterwards whether it may go on.
    class ForwardingScope;
    // The twin recorded for the event and its source, both of type `W` and code `type`, when the twin is this
    // panel's and its source is still in the content.
    template <class W> std::pair<W*, W*> forwardingPair(Widget* recorded, int32_t type) const;
    // The forwarding of an event of the twin recorded in `recorded`: `carry(twin, source)` gives the source what the
    // user changed in the twin and fires the source; the twins are then resynced unless the fire took the panel or
    // the twin away. Whether it got that far.
    template <class W, class Carry> bool forward(Widget* recorded, int32_t type, Carry&& carry);
    // Whether `source` is in the content panel's widget list.
    bool inContent(const Widget* source) const;
    // Empties and deletes the twin tab orders and radio groups.
    void dropTwinGroups();
    // A copy of `source` carrying the forwarding callbacks of its type; null for a type that gets no twin.
    Widget* makeTwin(Widget& source);
    void resyncCustomWidget(Widget& twin, Widget& source);
    // The selection of a combo box twin's edit field, kept across the resync that follows its forwarding.
    void forwardComboBox(bool changed);
    void forwardTextChanging(Widget* recorded, int32_t type);
    // A custom widget twin's mouse event, recorded in `recorded`, run on its source by `fire`.
    void forwardMouse(Widget*& (__PluginGlobals::*recorded)(), bool (CustomWidget::*fire)());

    // The native pop-up owned by the host's main window (a modal one made inside a loop is lent to the window it runs
    // over only while it runs), style WS_POPUP alone, the Tahoma font, and a view inset by one pixel carrying a
    // platform window of kind -1.
    void createWindow();

    std::unique_ptr<Window> window_;
    std::unique_ptr<CDialog> dialog_;
    bool modal_ = false;
    // Made while a modal loop ran: its runs go over the window active then.
    bool madeInLoop_ = false;
    aip::Point position_;
    aip::Size size_;
    double lastCloseTime_ = 0.0;
    BorderlessPanel* parentPanel_ = nullptr;
    HFONT font_ = nullptr;
    Panel* content_ = nullptr;
    // Copy to source, owned copies; the copies' tab orders and radio groups, owned.
    utils::Map<Widget*, Widget*> twins_;
    utils::Vector<TabOrder*> twinTabOrders_;
    utils::Vector<RadioButtonGroup*> twinRadioGroups_;
    // The same pairs as (twin, source) in the content window's order, which orders making, stacking and resync.
    utils::Vector<std::pair<Widget*, Widget*>> pairs_;
    uint64_t serial_ = 0;
    // Forwarding callbacks of this panel now running; a disposal while any runs is deferred.
    int forwardingDepth_ = 0;
    bool disposed_ = false;
    // Expires with the panel, so a deferred deletion finds out that the panel went meanwhile.
    std::shared_ptr<int> lifeToken_ = std::make_shared<int>(0);
};

// Whether `panel` is listed in the interface layer's record and is the one that had `serial`.
bool isLiveBorderlessPanel(const BorderlessPanel* panel, uint64_t serial);

// A widget's pop-up: the widget owns it, but the plug-in's pre-shutdown may delete it first, so the hold counts it
// only while the record lists it; a dead one is forgotten and the next opening makes a new one.
class __PopupHold {
public:
    __PopupHold() = default;
    __PopupHold(const __PopupHold&) = delete;
    __PopupHold& operator=(const __PopupHold&) = delete;
    // Hides and deletes a live pop-up.
    ~__PopupHold();

    // The live pop-up; null (and forgotten) when none is or it was deleted elsewhere.
    BorderlessPanel* get();
    // Holds `panel` from now on; a live pop-up held before is emptied and deleted.
    void reset(BorderlessPanel* panel = nullptr);
    // Lets go of the pop-up without deleting it: its owner discards it another way.
    void forget() {
        panel_ = nullptr;
        serial_ = 0;
    }

private:
    BorderlessPanel* panel_ = nullptr;
    uint64_t serial_ = 0;
};

// Opens or closes `popup` showing `content`, for the widget `opener` (a label or custom widget): a visible pop-up, or
// one that lost the activation less than 0.2 s ago, is hidden instead. Otherwise, with the opener's control and
// window, the pop-up is made (modal in a modal dialog) or resized to the content plus 6, moved to `position` of the
// control's screen rectangle, filled and shown. An opener on a visible borderless panel keeps that panel open once
// and becomes its child; any other, when `hideOthers`, first hides every visible borderless panel.
void openBorderlessPopup(__PopupHold& popup, Panel* content, Widget& opener,
                         const std::function<aip::Point(const RECT& screen)>& position, bool hideOthers);

} // namespace vkc::pui
