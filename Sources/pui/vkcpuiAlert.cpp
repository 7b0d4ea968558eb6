#include "vkcpuiAlert.h"

#include "vkcaipLocalizer.h"
#include "vkccoreBuiltinTexts.h"
#include "vkccore__Callback.h"
#include "vkcplatScheduler.h"
#include "vkcplatStringUtils.h"
#include "vkcpuiButton.h"
#include "vkcpuiLabel.h"
#include "vkcpuiModalDialog.h"
#include "vkcpuiTextMeasure.h"
#include "vkcpuiWidget.h"
#include "vkcpuiWindow.h"
#include "vkcpuiWindows.h"
#include "vkcpui__CallbackFailure.h"
#include "vkcpui__PluginGlobals.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vkc::pui {

namespace {

// The host's name, which its own message boxes carry.
constexpr char kAlertTitle[] = "Adobe Illustrator";
constexpr double kDialogWidth = 496.0;
const aip::Point kMessagePosition(68, 14);
constexpr double kMessageWidth = 408.0;
const aip::Rect kIconFrame(16, 16, 30, 30);
constexpr uint16_t kLightIcon = 150;
constexpr uint16_t kDarkIcon = 151;
constexpr size_t kDarkIndex = 5;
// Room below the message for the dialog's bottom margin.
constexpr double kBelowMessage = 45.0;
// Without a standard button beside it, a third button's top is the message's height plus this.
constexpr double kThirdButtonTop = 30.0;
constexpr double kButtonGap = 90.0;
constexpr double kButtonWidth = 80.0;
constexpr double kPoints = 12.0;
// The leftmost button keeps this much room to the dialog's left edge, as the default button keeps to its right.
constexpr double kButtonMargin = 20.0;
// The room an alert leaves between its window and the screen's edges.
constexpr double kScreenMargin = 16.0;

// Lone CRs and CR-LF pairs break lines as LF does.
std::string normalisedLineBreaks(const std::string& message) {
    return plat::replaceAll(plat::replaceAll(message, "\r\n", "\n"), "\r", "\n");
}

// How much wider than a strip button a button must grow for its label.
double growth(const std::string& label) {
    return label.empty() ? 0.0 : std::max(kButtonWidth, textWidth(label, Button::kHeight, kPoints)) - kButtonWidth;
}

// Widens the button to the left by `grow`, moving it a further `shift` left.
void widenLeft(Widget& button, double grow, double shift) {
    aip::Rect frame = button.frame();
    frame.origin.x -= grow + shift;
    frame.size.width += grow;
    button.setFrame(frame);
}

// The client area the screen leaves an alert: the screen less the dialog's frame, its caption and the margins.
aip::Size roomOnScreen() {
    const double frameWidth = 2.0 * GetSystemMetrics(SM_CXDLGFRAME);
    const double frameHeight = 2.0 * GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYCAPTION);
    return aip::Size(GetSystemMetrics(SM_CXSCREEN) - frameWidth - 2.0 * kScreenMargin,
                     GetSystemMetrics(SM_CYSCREEN) - frameHeight - 2.0 * kScreenMargin);
}

// The message label's height: as tall as the wrapped message in the label's own font (a one-line label's at least),
// but no taller than `room`, in whole lines; the label shows the lines that fit and ends the last with dots.
double messageHeight(const std::string& message, double room) {
    const int32_t points = __interfaceFontSize(kModalDialogWindow);
    const double line = textHeight("X", kMessageWidth, points);
    const double measured = textHeight(message, kMessageWidth, points);
    if (line <= 0.0 || measured <= line)
        return Label::kTextHeight;
    return std::min(measured, std::max(1.0, std::floor(room / line)) * line);
}

// Takes the growths down, the widest first, until they add up to no more than `room` (none below 0): the room the
// buttons' labels have once the alert is as wide as its screen lets it be. A label left wider than its button ends
// in dots.
void shareRoom(std::vector<double*> growths, double room) {
    double total = 0.0;
    for (const double* g : growths)
        total += *g;
    if (total <= room)
        return;
    std::sort(growths.begin(), growths.end(), [](const double* a, const double* b) { return *a > *b; });
    // The level the i + 1 widest come down to so that all add up to the room; the first level no lower than the
    // next growth holds.
    double level = 0.0;
    double widest = 0.0;
    for (size_t i = 0; i < growths.size(); ++i) {
        widest += *growths[i];
        const double rest = total - widest;
        const double candidate = (std::max(room, 0.0) - rest) / static_cast<double>(i + 1);
        const double next = i + 1 < growths.size() ? *growths[i + 1] : 0.0;
        if (candidate >= next) {
            level = std::max(candidate, 0.0);
            break;
        }
    }
    for (double* g : growths)
        *g = std::min(*g, level);
}

} // namespace

__ModalCallback::__ModalCallback(ModalDialog* dialog, bool closes, utils::Callback* thirdCallback)
    : dialog_(dialog), closes_(closes), thirdCallback_(thirdCallback) {}

__ModalCallback::~__ModalCallback() = default;

void __ModalCallback::buttonClicked() {
    clicked_ = true;
    if (thirdCallback_)
        __executeInWindow(*thirdCallback_);
    if (dialog_ && closes_)
        dialog_->dismiss();
}

void messageAlert(const std::string& message) {
    __PluginGlobals* globals = __uiGlobals();
    if (!globals || !globals->alertsEnabled())
        return;
    const aip::Localizer* localizer = aip::currentLocalizer();
    AlertRecord record;
    record.message = message;
    record.defaultLabel = localizer ? localizer->text(core::kOKBtnTextKey) : std::string();
    runModalAlert(std::move(record));
}

int32_t questionAlert(const std::string& message, const std::string& first, const std::string& second) {
    return modalAlert(message, first, nullptr, second, nullptr);
}

int32_t modalAlert(const std::string& message, const std::string& defaultLabel, utils::Callback* defaultCallback,
                   const std::string& cancelLabel, utils::Callback* cancelCallback) {
    AlertRecord record;
    record.message = message;
    record.defaultLabel = defaultLabel;
    record.defaultCallback.reset(defaultCallback);
    record.cancelLabel = cancelLabel;
    record.cancelCallback.reset(cancelCallback);
    __PluginGlobals* globals = __uiGlobals();
    if (!globals || !globals->alertsEnabled())
        return 1;
    return runModalAlert(std::move(record));
}

int32_t runModalAlert(AlertRecord record) {
    __PluginGlobals* globals = __uiGlobals();
    if (!globals || !globals->alertsEnabled())
        return 1;

    const std::string message = normalisedLineBreaks(record.message);
    const bool strip = !record.defaultLabel.empty() || !record.cancelLabel.empty();
    const aip::Size room = roomOnScreen();
    auto messageLabel = std::make_unique<Label>(kMessagePosition, kMessageWidth, message);
    messageLabel->setHeight(
        messageHeight(message, room.height - kBelowMessage - (strip ? ModalDialog::kButtonStripHeight : 0.0)));
    const double labelHeight = messageLabel->frame().size.height;

    // The buttons grow leftward for their labels, and the alert widens for them up to its screen; beyond that the
    // labels share what room there is.
    const bool hasDefault = !record.defaultLabel.empty();
    const bool hasCancel = !record.cancelLabel.empty();
    const bool hasThird = !record.thirdLabel.empty();
    double defaultGrowth = growth(record.defaultLabel);
    double cancelGrowth = growth(record.cancelLabel);
    double thirdGrowth = growth(record.thirdLabel);
    // How far left of the dialog's right edge the leftmost button reaches before any growth.
    double reach = hasCancel ? (hasDefault ? 190.0 : 100.0) : hasDefault ? 100.0 : 0.0;
    if (hasThird)
        reach += kButtonGap;
    shareRoom({&defaultGrowth, &cancelGrowth, &thirdGrowth}, room.width - kButtonMargin - reach);
    const double dialogWidth =
        std::max(kDialogWidth, reach + defaultGrowth + cancelGrowth + thirdGrowth + kButtonMargin);

    // The options own the callbacks handed in; the dialog runs clones of them.
    ModalDialog::ButtonOptions defaultOptions;
    defaultOptions.show = hasDefault;
    defaultOptions.label = record.defaultLabel;
    defaultOptions.callback = record.defaultCallback.release();
    ModalDialog::ButtonOptions cancelOptions;
    cancelOptions.show = hasCancel;
    cancelOptions.label = record.cancelLabel;
    cancelOptions.callback = record.cancelCallback.release();

    // Raised while the dialog is made, so that it belongs to the window active now.
    std::unique_ptr<ModalDialog> dialog;
    {
        const bool wasModal = globals->modal;
        globals->modal = true;
        dialog = std::make_unique<ModalDialog>(kAlertTitle, aip::Size(dialogWidth, labelHeight + kBelowMessage),
                                               defaultOptions, cancelOptions);
        if (__PluginGlobals* after = __uiGlobals())
            after->modal = wasModal;
    }

    std::unique_ptr<__ModalCallback> thirdHandler;
    if (!record.thirdLabel.empty())
        thirdHandler = std::make_unique<__ModalCallback>(dialog.get(), true, record.thirdCallback.get());

    if (Button* button = dialog->defaultButton())
        widenLeft(*button, defaultGrowth, 0.0);
    if (Button* button = dialog->cancelButton())
        widenLeft(*button, cancelGrowth, defaultGrowth);

    std::unique_ptr<Button> thirdButton;
    if (thirdHandler) {
        aip::Point origin(dialogWidth, labelHeight + kThirdButtonTop);
        if (Button* neighbour = dialog->cancelButton() ? dialog->cancelButton() : dialog->defaultButton())
            origin = neighbour->frame().origin;
        thirdButton = std::make_unique<Button>(
            aip::Point(origin.x - kButtonGap, origin.y), kButtonWidth, record.thirdLabel,
            new core::__Callback<__ModalCallback>(thirdHandler.get(), &__ModalCallback::buttonClicked));
        widenLeft(*thirdButton, thirdGrowth, 0.0);
        dialog->addWidget(thirdButton.get());
    }

    ImageIDRecord icons;
    icons.ids[0] = kLightIcon;
    icons.ids[kDarkIndex] = kDarkIcon;
    auto icon = std::make_unique<Label>(kIconFrame, icons);
    dialog->addWidget(icon.get());
    dialog->addWidget(messageLabel.get());

    dialog->show();
    const int32_t result = dialog->result();

    for (Widget* widget : {static_cast<Widget*>(icon.get()), static_cast<Widget*>(thirdButton.get()),
                           static_cast<Widget*>(messageLabel.get())})
        if (widget)
            dialog->removeWidget(widget);
    icon.reset();
    thirdButton.reset();
    thirdHandler.reset();
    dialog.reset();
    switch (result) {
    case ModalDialog::kDefaultResult:
        return 3;
    case ModalDialog::kCancelResult:
        return 2;
    default:
        return 1;
    }
}

double textWidth(const std::string& text, double height, double points) {
    if (!plat::hiddenWindowHandle.load())
        return 0.0;
    return textWidthForHeight(text, height, points) + 20.0;
}

} // namespace vkc::pui
