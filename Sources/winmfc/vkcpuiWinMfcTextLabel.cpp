#include "vkcpuiWinMfcTextLabel.h"

#include "gdiplus.h"
#include "vkcaipIllustrator.h"
#include "vkcplatStringUtils.h"
#include "vkcpuiLabel.h"
#include "vkcpuiTheme.h"
#include "vkcpuiWidget.h"
#include "vkcpuiWindow.h"
#include "vkcpui__WinMfcFadedImage.h"
#include "vkcpui__WinMfcPaint.h"

#include <string>

namespace vkc::pui {

namespace {

constexpr int32_t kBackgroundVariant = 10;
constexpr int32_t kTextVariant = 20;
constexpr int32_t kDisabledTextVariant = 30;
constexpr int32_t kLinkVariant = 70;
constexpr int32_t kHoverBorderVariant = 80;
// The hover border is always in the panel element's colour, in dialogs too.
constexpr int32_t kHoverBorderElement = 10;

constexpr double kDarkRolloverLightening = 0.3;
constexpr double kLightRolloverLightening = 0.2;

// Radius over height of the two rounded backgrounds.
constexpr double kRoundedRadius = 0.25;
constexpr double kPillRadius = 0.5;

UINT alignmentFormat(int32_t alignment) {
    switch (alignment) {
    case 2:
        return DT_CENTER;
    case 3:
        return DT_RIGHT;
    default:
        return DT_LEFT;
    }
}

// The rounded background in `colour`, antialiased, over `r` with its last row left out.
void fillRounded(HDC dc, RECT r, double radiusFactor, const aip::Color& colour) {
    r.bottom -= 1;
    const double height = r.bottom - r.top;
    Gdiplus::GraphicsPath path(Gdiplus::FillModeWinding);
    addRoundedRect(&path, aip::Rect(r.left, r.top, r.right - r.left, height), height * radiusFactor);
    path.CloseFigure();
    Gdiplus::Graphics graphics(dc);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    const aip::Color opaque(colour.r, colour.g, colour.b, 1.0);
    Gdiplus::SolidBrush brush(Gdiplus::Color(__toARGB(opaque)));
    graphics.FillPath(&brush, &path);
}

} // namespace

BEGIN_MESSAGE_MAP(WinMfcTextLabel, __WinMfcLabelControl)
END_MESSAGE_MAP()

// The owner repaints on every change; no routed message does.
WinMfcTextLabel::WinMfcTextLabel(Label* owner) : __WinMfcLabelControl(owner, 0) {}

WinMfcTextLabel::~WinMfcTextLabel() = default;

void WinMfcTextLabel::afterDefaultProcessing(Routed which) {
    // Tracking means a button went down on the label and has not come up since.
    if (which == kMove && owner() && owner()->isTracking())
        dragIfDraggable();
}

void WinMfcTextLabel::DrawItem(LPDRAWITEMSTRUCT item) {
    Label* label = owner();
    Window* window = label ? label->window() : nullptr;
    aip::Illustrator* app = aip::Illustrator::instance();
    if (!item || !window || !app)
        return;
    const HDC dc = item->hDC;
    const RECT rect = item->rcItem;
    const __WinMfcLook look = __WinMfcLook::of(*window);
    const bool dark = app->isDarkTheme();
    aip::Color background = app->themeColor(look.element, kBackgroundVariant);

    const bool linked = label->popupPanel() != nullptr;
    aip::Color text = app->themeColor(look.element, linked                    ? kLinkVariant
                                                    : __enabledItself(m_hWnd) ? kTextVariant
                                                                              : kDisabledTextVariant);
    aip::Color lightText;
    aip::Color darkText;
    if (label->textColors(lightText, darkText))
        text = dark ? darkText : lightText;

    const int32_t style = label->background();
    const bool rollover =
        label->isHovering() && (label->imageIDs().rolloverBackground || label->svgIDs().rolloverBackground);
    RECT r = rect;
    if (style == Label::kNoBackground && rollover) {
        __fillRect(dc, r, app->themeColor(kHoverBorderElement, kHoverBorderVariant));
        r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
    if (rollover)
        background.lighten(dark ? kDarkRolloverLightening : kLightRolloverLightening);
    __fillRect(dc, r, background);

    aip::Color lightFill;
    aip::Color darkFill;
    label->backgroundColors(lightFill, darkFill);
    const aip::Color& fill = dark ? darkFill : lightFill;
    if (style == Label::kRectangleBackground)
        __fillRect(dc, r, fill);
    else if (style == Label::kRoundedBackground)
        fillRounded(dc, r, kRoundedRadius, fill);
    else if (style == Label::kPillBackground)
        fillRounded(dc, r, kPillRadius, fill);

    const int previousMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF textColour = text.toCOLORREF();
    const COLORREF previousColour = SetTextColor(dc, textColour);
    std::wstring caption = plat::utf8ToWString(label->text());
    const UINT alignment = alignmentFormat(label->alignment());
    // Measured on one line from the item's corner; a caption wider than the item wraps from the top instead. So
    // does one holding a line break, which one line would run together (an alert's message of several lines).
    RECT measured = rect;
    DrawTextExW(dc, caption.data(), -1, &measured, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX | alignment, nullptr);
    const bool oneLine = measured.right <= rect.right && caption.find_first_of(L"\r\n") == std::wstring::npos;
    // Several lines break as a multi-line edit breaks them, inside a word wider than the label too; the last line
    // the label has room for ends in dots when the caption goes on.
    const UINT layout = oneLine ? DT_SINGLELINE | DT_VCENTER : DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS;
    RECT textRect = rect;
    DrawTextExW(dc, caption.data(), -1, &textRect, layout | DT_NOPREFIX | alignment, nullptr);

    if (linked) {
        // LineTo leaves out its end point, which the underline includes.
        const HPEN pen = CreatePen(PS_SOLID, 1, textColour);
        const HGDIOBJ previousPen = SelectObject(dc, pen);
        MoveToEx(dc, measured.left, measured.bottom, nullptr);
        LineTo(dc, measured.right, measured.bottom);
        SetPixel(dc, measured.right, measured.bottom, textColour);
        SelectObject(dc, previousPen);
        DeleteObject(pen);
    }
    SetTextColor(dc, previousColour);
    SetBkMode(dc, previousMode);
}

} // namespace vkc::pui
