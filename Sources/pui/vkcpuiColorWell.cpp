#include "vkcpuiColorWell.h"

#include "afxwin.h"
#include "vkcaipSuites.h"
#include "vkcpuiWindow.h"
#include "vkcpui__NativeControls.h"
#include "vkcpui__PluginGlobals.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

namespace vkc::pui {

namespace {

constexpr DWORD kWellStyle = WS_CHILD | WS_VISIBLE | BS_OWNERDRAW;

// Channels closer than a tenth of one 8-bit step count as equal: the picker's greys come back that close.
constexpr double kGreyRgbTolerance = 0.11 / 255.0;
// Lab greys have no chroma; the picker also reports them at (-1, -1).
constexpr double kGreyLabTolerance = 1e-4;

bool isNearGrey(const aip::ArtColor& color) {
    switch (color.colorType()) {
    case aip::ArtColor::TypeRGB:
    case aip::ArtColor::TypeCMYK:
    case aip::ArtColor::TypeSpotRGB:
    case aip::ArtColor::TypeSpotCMYK: {
        const auto rgb = color.rgbValues();
        return std::fabs(rgb[1] - rgb[0]) < kGreyRgbTolerance && std::fabs(rgb[2] - rgb[1]) < kGreyRgbTolerance;
    }
    case aip::ArtColor::TypeLab:
    case aip::ArtColor::TypeSpotLab: {
        const auto lab = color.labValues();
        const bool zero = std::fabs(lab[1]) < kGreyLabTolerance && std::fabs(lab[2]) < kGreyLabTolerance;
        const bool minusOne = std::fabs(lab[1] + 1) < kGreyLabTolerance && std::fabs(lab[2] + 1) < kGreyLabTolerance;
        return zero || minusOne;
    }
    default:
        return false;
    }
}

// The host record the picker starts from: models the host record does not hold go as their RGB form.
HostColor pickerRecord(const aip::ArtColor& color) {
    switch (color.colorType()) {
    case aip::ArtColor::TypeGray:
    case aip::ArtColor::TypeLab:
    case aip::ArtColor::TypeHSB:
        return color.toRGB().hostColor();
    default:
        return color.hostColor();
    }
}

// Longer digit runs could overflow; such a text names no colour.
constexpr size_t kMaxDigits = 9;

using Numbers = std::array<double, 4>;

// A colour text: its start, then the rest of its form up to the closing parenthesis, where '#' stands for a run
// of digits; the runs' values, in order, make the colour.
struct DropForm {
    std::string_view start;
    std::string_view rest;
    aip::ArtColor (*make)(const Numbers& n);
};

const DropForm kDropForms[] = {
    {"RGB", "(#,#,#)", [](const Numbers& n) { return aip::ArtColor::fromRGB(n[0] / 255, n[1] / 255, n[2] / 255); }},
    {"Lab", "(#,#,#)", [](const Numbers& n) { return aip::ArtColor::fromLab(n[0], n[1] - 128, n[2] - 128); }},
    {"HSB", "(#\xC2\xB0,#%,#%)",
     [](const Numbers& n) { return aip::ArtColor::fromHSB(n[0] * std::numbers::pi / 180, n[1] / 100, n[2] / 100); }},
    {"Gray", "(#%)", [](const Numbers& n) { return aip::ArtColor(n[0] / 100); }},
    {"CMYK", "(#%,#%,#%,#%)",
     [](const Numbers& n) { return aip::ArtColor(n[0] / 100, n[1] / 100, n[2] / 100, n[3] / 100); }},
    {"None", "", [](const Numbers&) { return aip::ArtColor::none(); }},
};

// The digit runs of `text` read against `form`; nothing when a character differs, the text ends early or a run is
// too long.
std::optional<Numbers> readForm(std::string_view text, std::string_view form) {
    Numbers numbers{};
    size_t next = 0;
    size_t at = 0;
    for (const char expected : form) {
        if (expected != '#') {
            if (at >= text.size() || text[at] != expected)
                return std::nullopt;
            ++at;
            continue;
        }
        uint32_t value = 0;
        for (size_t digits = 0; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
            if (++digits > kMaxDigits)
                return std::nullopt;
            value = value * 10 + static_cast<uint32_t>(text[at] - '0');
        }
        numbers[next++] = value;
    }
    return numbers;
}

} // namespace

std::optional<aip::ArtColor> colorFromDropText(const std::string& text) {
    const std::string_view whole(text);
    for (const DropForm& form : kDropForms) {
        if (!whole.starts_with(form.start))
            continue;
        const std::optional<Numbers> numbers = readForm(whole.substr(form.start.size()), form.rest);
        if (!numbers)
            return std::nullopt;
        return form.make(*numbers);
    }
    return std::nullopt;
}

ColorWell::ColorWell(const aip::Rect& frame, const aip::ArtColor& color)
    : Widget(kColorWellWidget, frame, std::string()), CustomEventsWidget(kColorWellWidget), color_(color) {}

ColorWell::~ColorWell() = default;

Widget* ColorWell::clone() const {
    auto* copy = new ColorWell(frameInWindow(nullptr), color());
    copy->setInset(inset());
    if (const core::Callback* changed = valueChangedCallback())
        copy->setValueChangedCallback(changed->clone());
    if (const core::Callback* drop = dropCallback())
        copy->setDropCallback(drop->clone());
    return copy;
}

void ColorWell::create(Window* window) {
    if (!window)
        return;
    setCustomEventsEnabled(true);
    const auto make = [this](__NativeControls& controls) { return controls.newColorWell(this); };
    if (!placeButtonControl(window, make, true, kWellStyle))
        return;
    setCreated(true);
}

aip::ArtColor ColorWell::color() const {
    return color_;
}

void ColorWell::setColor(const aip::ArtColor& color) {
    color_.assign(color);
    if (const HWND control = nativeWindow())
        InvalidateRgn(control, nullptr, FALSE);
}

void ColorWell::pickColor() {
    __PluginGlobals* globals = __uiGlobals();
    if (!globals)
        return;
    if (!aip::acquireSuite(aip::sAIPaintStyle) || !aip::acquireSuite(aip::sAIModalParent))
        return;
    HostColor record = pickerRecord(color_);
    // In a modal dialog the picker must be modal to the dialog, not to the host's main window.
    Window* in = window();
    if (in && in->type() == kModalDialogWindow) {
        CWnd* view = in->nativeView();
        HostWindowRef parent = view && view->GetSafeHwnd() ? GetParent(view->GetSafeHwnd()) : nullptr;
        aip::sAIModalParent->setModalParent(&parent);
    }
    HostBool chosen = 0;
    {
        const __FlagScope picking(&__PluginGlobals::colorPicking, true);
        chosen = aip::sAIPaintStyle->showColorPicker(&record);
    }
    // The picker may have run the plug-in down meanwhile: its suites are then gone.
    if (aip::sAIModalParent)
        aip::sAIModalParent->modalParentDone();
    if (!chosen)
        return;
    color_.assign(__pickedWellColor(aip::ArtColor(record), color_));
    fireValueChanged();
}

void ColorWell::fireDrop(const std::string& text, const aip::Point&) {
    if (dropRunning() || !isEnabled())
        return;
    if (const std::optional<aip::ArtColor> dropped = colorFromDropText(text))
        setColor(*dropped);
}

aip::ArtColor __pickedWellColor(const aip::ArtColor& picked, const aip::ArtColor& kept) {
    const aip::ArtColor color = isNearGrey(picked) ? picked.toGray() : picked;
    switch (color.colorType()) {
    case aip::ArtColor::TypeGray:
        return color.toGray();
    case aip::ArtColor::TypeRGB:
    case aip::ArtColor::TypeSpotRGB:
        return color.toRGB();
    case aip::ArtColor::TypeCMYK:
    case aip::ArtColor::TypeSpotCMYK:
        return color.toCMYK();
    case aip::ArtColor::TypeLab:
    case aip::ArtColor::TypeSpotLab:
        return color.toLab();
    default:
        return kept;
    }
}

} // namespace vkc::pui
