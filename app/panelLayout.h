// The mode panel's size and where its controls stand. The panel is built from these, and its tests and benchmarks
// read them here: a panel grown or rearranged is the panel they check and measure.
#pragma once

namespace panel::layout {

inline constexpr double kWidth = 240;
inline constexpr double kHeight = 56;
// Around the controls, and between the pop-up menu and the button beside it.
inline constexpr double kMargin = 8;
inline constexpr double kGap = 6;
inline constexpr double kLabelTop = 6;
inline constexpr double kControlsTop = 22;
inline constexpr double kGoWidth = 44;

// A control's top left corner and width; its height is the control's own.
struct Place {
    double left;
    double top;
    double width;
    constexpr double right() const { return left + width; }
};

// The places on a panel `width` wide: the label spans it, the button keeps to the right edge, the menu fills the rest.
constexpr Place label(double width = kWidth) {
    return {kMargin, kLabelTop, width - 2 * kMargin};
}
constexpr Place modeMenu(double width = kWidth) {
    return {kMargin, kControlsTop, width - 2 * kMargin - kGap - kGoWidth};
}
constexpr Place go(double width = kWidth) {
    return {width - kMargin - kGoWidth, kControlsTop, kGoWidth};
}

} // namespace panel::layout
