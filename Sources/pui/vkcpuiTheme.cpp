/*
 * Derives greys for buttons, boxes and sliders from the host's current background colour, and
 * builds rounded outlines for GDI+. Each colour query asks whether the theme is dark, reads the
 * background through baseOf, and lets paint shift that grey by table entries chosen by theme and
 * kind. The hot set builds on the plain and pressed sets when its own colours would not stand out.
 * Without the application facade the queries return false and leave the caller's colours as they
 * were.
 */
#include "vkcpuiTheme.h"

#include "vkcaipIllustrator.h"
#include "vkcaipSuites.h"
#include "vkcmath.h"

#include <algorithm>

namespace vkc::pui {

namespace {

// A grey e + (slope t + offset) / 255.
struct Shade {
    // Grey levels out of 255 for each whole step of t.
    double slope;
    // Grey levels out of 255 added at any t.
    double offset;
};

// Where the host's background sits: its red channel e and the ramp position t, in steps of one brightness
// setting from the theme's reference grey.
struct Base {
    double e = 0.0;
    double t = 0.0;
};

constexpr double kDarkReference = 0.2;
constexpr double kDarkStep = 32.0 / 255.0;
constexpr double kLightReference = 174.0 / 255.0;
constexpr double kLightStep = 39.0 / 255.0;

HostThemeColor hostColor(int32_t panelFlag, int32_t component) {
    HostThemeColor color{1.0f, 0.0f, 0.0f, 0.0f};
    // Without the theme suite the initial value above is returned unchanged.
    if (aip::sAIUserInterfaceTheme)
        aip::sAIUserInterfaceTheme->getUIColor(static_cast<HostBool>(panelFlag), component, &color);
    return color;
}

Base baseOf(bool dark, int32_t panelFlag) {
    Base base;
    base.e = static_cast<double>(hostColor(panelFlag, 0).red);
    // In the dark theme a red of 0.2 gives t = 0 and 0.2 + 32/255 gives t = 1; in the light theme
    // 174/255 gives 0 and 213/255 gives 1. Values between and beyond the steps are kept as they
    // are, without rounding or limits.
    base.t = dark ? (base.e - kDarkReference) / kDarkStep : (base.e - kLightReference) / kLightStep;
    return base;
}

void paint(aip::Color& color, const Base& base, Shade shade) {
    // For a light base of 174/255, t is 0 and the shade {-4, 38} gives 212/255. The result is not
    // clamped: at 252/255, t is 2 and the same shade gives 282/255. Alpha keeps the caller's
    // value.
    const double grey = base.e + (shade.slope * base.t + shade.offset) / 255.0;
    color.r = color.g = color.b = grey;
}

// Asks the facade whether the interface is dark; false in `available` without a facade.
bool darkTheme(bool& available) {
    aip::Illustrator* app = aip::Illustrator::instance();
    available = app != nullptr;
    return available && app->isDarkTheme();
}

// Border, highlight and face of the button set, by theme and kind 0 to 4.
constexpr Shade kButtonShades[2][5][3] = {
    // light
    {{{-22, -92}, {-4, 38}, {-20, 55}},
     {{-11, -46}, {-6, 21}, {-9, 18}},
     {{-22, -92}, {-4, 38}, {-20, 55}},
     {{-22, -92}, {3, 38}, {-27, 68}},
     {{-22, -92}, {76, -88}, {-15, -33}}},
    // dark
    {{{-13, -25}, {11, 28}, {13, 17}},
     {{-8, -18}, {6, 12}, {4, 6}},
     {{-13, -25}, {11, 28}, {13, 17}},
     {{-13, -25}, {10, 41}, {-1, 30}},
     {{-13, -25}, {1, 23}, {-7, -3}}},
};

// The five slider colours by theme and kind 0 to 4.
constexpr Shade kSliderShades[2][5][5] = {
    // light
    {{{-22, -92}, {-15, -46}, {-22, -92}, {-16, 40}, {-6, -28}},
     {{-10, -41}, {-3, -20}, {-10, -43}, {0, 0}, {0, 0}},
     {{-22, -92}, {-15, -46}, {-22, -92}, {-16, 40}, {-6, -28}},
     {{-22, -92}, {-15, -46}, {-22, -92}, {-16, 52}, {-1, -3}},
     {{-22, -92}, {-15, -46}, {-22, -92}, {-16, 52}, {-1, -3}}},
    // dark
    {{{-13, -25}, {-7, -15}, {-13, -25}, {12, 11}, {-3, -5}},
     {{-8, -15}, {-7, 0}, {-1, -23}, {0, 0}, {0, 0}},
     {{-13, -25}, {-7, -15}, {-13, -25}, {12, 11}, {-3, -5}},
     {{-13, -25}, {-7, -15}, {-13, -25}, {12, 24}, {-1, -1}},
     {{-13, -25}, {-7, -15}, {-13, -25}, {12, 24}, {-1, -1}}},
};

constexpr int32_t kDisabledKind = 1;

bool knownKind(int32_t kind) {
    return kind >= 0 && kind <= 4;
}

} // namespace

bool themeColorSet(int32_t panelFlag, int32_t kind, ThemeColorSet& colors) {
    bool available = false;
    const bool dark = darkTheme(available);
    // False means either a light theme or no facade, so the result alone does not tell whether the
    // colours were filled in.
    if (!available)
        return false;
    const Base base = baseOf(dark, panelFlag);
    paint(colors.background, base, {0, 0});
    // Guards the table index; an unknown kind gets the background only.
    if (knownKind(kind)) {
        const Shade* shades = kButtonShades[dark ? 1 : 0][kind];
        paint(colors.border, base, shades[0]);
        paint(colors.highlight, base, shades[1]);
        paint(colors.face, base, shades[2]);
    }
    return dark;
}

namespace {

constexpr int32_t kPlainKind = 2;
constexpr int32_t kHotKind = 3;
constexpr int32_t kPressedKind = 4;
// How far a clipped hot face goes toward the pressed one.
constexpr double kHotTowardPressed = 1.0 / 3.0;

bool sameOnScreen(const aip::Color& a, const aip::Color& b) {
    // Compared as COLORREF, with 8 bits per channel, so differences too small to show count as
    // equal.
    return a.toCOLORREF() == b.toCOLORREF();
}

} // namespace

bool hotThemeColorSet(int32_t panelFlag, ThemeColorSet& colors) {
    const bool dark = themeColorSet(panelFlag, kHotKind, colors);
    ThemeColorSet plain;
    themeColorSet(panelFlag, kPlainKind, plain);
    // The hot set stands as it is if either its face or its highlight differs visibly from the
    // plain one.
    if (!sameOnScreen(colors.face, plain.face) || !sameOnScreen(colors.highlight, plain.highlight))
        return dark;
    ThemeColorSet pressed;
    themeColorSet(panelFlag, kPressedKind, pressed);
    const auto toward = [](double from, double to) {
        const double clipped = std::clamp(from, 0.0, 1.0);
        // Both ends are clamped first, so that the step starts from the visible colour. With a
        // light background of 252/255 the plain face is 267/255 and the pressed one 189/255: 255
        // moves a third of the way to 189, giving 233/255.
        return clipped + (std::clamp(to, 0.0, 1.0) - clipped) * kHotTowardPressed;
    };
    colors.face.r = toward(plain.face.r, pressed.face.r);
    colors.face.g = toward(plain.face.g, pressed.face.g);
    colors.face.b = toward(plain.face.b, pressed.face.b);
    return dark;
}

bool pressedThemeColorSet(int32_t panelFlag, ThemeColorSet& colors) {
    return themeColorSet(panelFlag, kPressedKind, colors);
}

bool boxThemeColors(int32_t panelFlag, int32_t kind, ThemeColorSet& colors) {
    bool available = false;
    const bool dark = darkTheme(available);
    if (!available)
        return false;
    const Base base = baseOf(dark, panelFlag);
    paint(colors.background, base, {0, 0});
    // The border is the host's own component 1, not a shade of the background.
    colors.border.setHostFloat(hostColor(panelFlag, 1));
    if (knownKind(kind)) {
        // The kind only decides whether these are set; the shades are the same for all known
        // kinds.
        paint(colors.highlight, base, dark ? Shade{-6, -13} : Shade{-11, -46});
        paint(colors.face, base, dark ? Shade{0, 13} : Shade{3, 10});
    }
    return dark;
}

bool sliderThemeColors(int32_t panelFlag, int32_t kind, SliderColorSet& colors) {
    bool available = false;
    const bool dark = darkTheme(available);
    if (!available)
        return false;
    const Base base = baseOf(dark, panelFlag);
    if (!knownKind(kind))
        return dark;
    const Shade* shades = kSliderShades[dark ? 1 : 0][kind];
    // The order must match the columns of kSliderShades.
    aip::Color* targets[] = {&colors.first, &colors.second, &colors.third, &colors.fourth, &colors.fifth};
    for (int i = 0; i < 5; ++i)
        paint(*targets[i], base, shades[i]);
    // A disabled slider has no fifth colour.
    if (kind == kDisabledKind)
        colors.fifth.a = 0.0;
    return dark;
}

aip::Color& themeGrey(double t, float base, float start, float end, aip::Color& out) {
    // t runs from start at 0 to end at 1, both in levels out of 255. With base 0.5, start 0, end
    // 51 and t 0.5, the grey is 0.5 + 25.5/255 = 0.6.
    const float span = end - start;
    const double grey =
        static_cast<double>(base) + (static_cast<double>(start) + static_cast<double>(span) * t) / 255.0;
    out.r = out.g = out.b = grey;
    return out;
}

void addRoundedRect(Gdiplus::GraphicsPath* path, const aip::Rect& rect, double radius) {
    double left = rect.origin.x;
    double top = rect.origin.y;
    double width = rect.size.width;
    double height = rect.size.height;
    // A negative size is turned round: left 10 with width -4 becomes left 6 with width 4.
    if (width < 0) {
        left += width;
        width = -width;
    }
    if (height < 0) {
        top += height;
        height = -height;
    }
    const double right = left + width;
    const double bottom = top + height;
    double r = radius;
    // Limits the radius to half the shorter side, so that opposite corners cannot overlap: a 10 by
    // 6 box with radius 5 ends up with r = 3.
    if (2 * r > width)
        r = width / 2;
    if (2 * r > height)
        r = height / 2;
    // The control distance of a cubic Bezier quarter circle.
    const double k = r * 0.5522847498307935;

    struct P {
        double x, y;
    };
    // Four corners and three straight edges, starting at the left end of the top-left corner; each
    // segment begins where the last one ended. The straight edges are Beziers whose control points
    // sit on their ends. The left edge has no segment and the figure is not closed here: a fill
    // closes it implicitly, an outline needs the caller to close it.
    const P segments[7][4] = {
        {{left, top + r}, {left, top + r - k}, {left + r - k, top}, {left + r, top}},
        {{left + r, top}, {left + r, top}, {right - r, top}, {right - r, top}},
        {{right - r, top}, {right - r + k, top}, {right, top + r - k}, {right, top + r}},
        {{right, top + r}, {right, top + r}, {right, bottom - r}, {right, bottom - r}},
        {{right, bottom - r}, {right, bottom - r + k}, {right - r + k, bottom}, {right - r, bottom}},
        {{right - r, bottom}, {right - r, bottom}, {left + r, bottom}, {left + r, bottom}},
        {{left + r, bottom}, {left + r - k, bottom}, {left, bottom - r + k}, {left, bottom - r}},
    };
    // Shared end points come from the same expressions, so they round to the same pixel and the
    // segments still meet.
    auto i = [](double v) { return static_cast<INT>(math::roundToInt(v)); };
    // A failing segment leaves its status on the path; the rest are still appended.
    for (const auto& s : segments)
        Gdiplus::GdipAddPathBezierI(path, i(s[0].x), i(s[0].y), i(s[1].x), i(s[1].y), i(s[2].x), i(s[2].y), i(s[3].x),
                                    i(s[3].y));
}

} // namespace vkc::pui
