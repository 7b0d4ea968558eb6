// Text measuring in the interface font ("Tahoma" at a point size) on the platform services' hidden window, for
// layouts that need a text's size before any control shows it.
#pragma once

#include <string>

namespace vkc::pui {

// The height of `text` wrapped at `width` pixels (truncated), as a label of several lines shows it: a word wider than
// the width breaks too. 0.0 without the hidden window.
double textHeight(const std::string& text, double width, double pointSize);
// The width that lets `text` fill a box `height` pixels high: its one-line width, divided among the lines that fit
// once at least two and a half lines fit (integer division); 0.0 without the hidden window.
double textWidthForHeight(const std::string& text, double height, double pointSize);

} // namespace vkc::pui
