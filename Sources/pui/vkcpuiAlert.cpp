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
#include "vkcpuiWindows.h"
#include "vkcpui__PluginGlobals.h"

#include <algorithm>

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

// Lone CRs and CR-LF pairs break lines as LF does.
std::string normalisedLineBreaks(const std::string& message) {
    return plat::replaceAll(plat::replaceAll(message, "\r\n", "\n"), "\r", "\n");
}

// How much wider than its frame a button must grow for its label, measured at the button's own height.
double growth(const Widget& button, const std::string& label) {
    const double width = button.frame().size.width;
    return std::max(width, textWidth(label, Button::kHeight, kPoints)) - width;
}

// Widens the button to the left by `grow`, moving it a further `shift` left.
void widenLeft(Widget& button, double grow, double shift) {
    aip::Rect frame = button.frame();
    frame.origin.x -= grow + shift;
    frame.size.width += grow;
    button.setFrame(frame);
}

// The message label's height: one line's unless the wrapped message needs more, so that nothing is cut off.
double messageHeight(double measured) {
    const double oneLine = textHeight("X", kMessageWidth, kPoints);
    return measured > oneLine ? measured : Label::kTextHeight;
}

} // namespace

__ModalCallback::__ModalCallback(ModalDialog* dialog, bool closes, utils::Callback* thirdCallback)
    : dialog_(dialog), closes_(closes), thirdCallback_(thirdCallback) {}

__ModalCallback::~__ModalCallback() = default;

void __ModalCallback::buttonClicked() {
    clicked_ = true;
    if (thirdCallback_)
        thirdCallback_->execute();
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
    auto messageLabel = std::make_unique<Label>(kMessagePosition, kMessageWidth, message);
    const double measured = textHeight(message, kMessageWidth, kPoints);
    messageLabel->setHeight(messageHeight(measured));
    const double labelHeight = messageLabel->frame().size.height;

    // The options own the callbacks handed in; the dialog runs clones of them.
    ModalDialog::ButtonOptions defaultOptions;
    defaultOptions.show = !record.defaultLabel.empty();
    defaultOptions.label = record.defaultLabel;
    defaultOptions.callback = record.defaultCallback.release();
    ModalDialog::ButtonOptions cancelOptions;
    cancelOptions.show = !record.cancelLabel.empty();
    cancelOptions.label = record.cancelLabel;
    cancelOptions.callback = record.cancelCallback.release();

    // Raised while the dialog is made, so that it belongs to the window active now.
    std::unique_ptr<ModalDialog> dialog;
    {
        const bool wasModal = globals->modal;
        globals->modal = true;
        dialog = std::make_unique<ModalDialog>(kAlertTitle, aip::Size(kDialogWidth, labelHeight + kBelowMessage),
                                               defaultOptions, cancelOptions);
        if (__PluginGlobals* after = __uiGlobals())
            after->modal = wasModal;
    }

    std::unique_ptr<__ModalCallback> thirdHandler;
    if (!record.thirdLabel.empty())
        thirdHandler = std::make_unique<__ModalCallback>(dialog.get(), true, record.thirdCallback.get());

    double defaultGrowth = 0.0;
    if (Button* button = dialog->defaultButton()) {
        defaultGrowth = growth(*button, record.defaultLabel);
        widenLeft(*button, defaultGrowth, 0.0);
    }
    if (Button* button = dialog->cancelButton())
        widenLeft(*button, growth(*button, record.cancelLabel), defaultGrowth);

    std::unique_ptr<Button> thirdButton;
    if (thirdHandler) {
        aip::Point origin(kDialogWidth, labelHeight + kThirdButtonTop);
        if (Button* neighbour = dialog->cancelButton() ? dialog->cancelButton() : dialog->defaultButton())
            origin = neighbour->frame().origin;
        thirdButton = std::make_unique<Button>(
            aip::Point(origin.x - kButtonGap, origin.y), kButtonWidth, record.thirdLabel,
            new core::__Callback<__ModalCallback>(thirdHandler.get(), &__ModalCallback::buttonClicked));
        widenLeft(*thirdButton, growth(*thirdButton, record.thirdLabel), 0.0);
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
