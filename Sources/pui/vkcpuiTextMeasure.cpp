#include "vkcpuiTextMeasure.h"

#include "vkcplatScheduler.h"
#include "vkcplatStringUtils.h"
#include "vkcpui__NativeWindow.h"

namespace vkc::pui {

namespace {

// A start width or height the measuring grows from.
constexpr int kStartExtent = 7;
// Below this many line heights the text stays on one line.
constexpr double kSingleLineRatio = 2.5;
// The room one line needs, in line heights.
constexpr double kLineRoom = 1.25;

// `rect` measured by DrawTextW with `format` (DT_CALCRECT added) in the interface font; false without the hidden
// window or its device context.
bool measure(const std::string& text, double pointSize, UINT format, RECT& rect) {
    const HWND window = plat::hiddenWindowHandle.load();
    if (!window)
        return false;
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(window, &paint);
    if (!dc)
        return false;
    HFONT font = __interfaceFont(static_cast<int>(pointSize));
    HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
    const std::wstring wide = plat::utf8ToWString(text);
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &rect, format | DT_CALCRECT);
    if (previous)
        SelectObject(dc, previous);
    if (font)
        DeleteObject(font);
    EndPaint(window, &paint);
    return true;
}

} // namespace

double textHeight(const std::string& text, double width, double pointSize) {
    RECT rect{0, 0, static_cast<int>(width), kStartExtent};
    if (!measure(text, pointSize, DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX, rect))
        return 0.0;
    return rect.bottom - rect.top;
}

double textWidthForHeight(const std::string& text, double height, double pointSize) {
    RECT rect{0, 0, kStartExtent, static_cast<int>(height)};
    if (!measure(text, pointSize, DT_SINGLELINE | DT_NOPREFIX, rect))
        return 0.0;
    const int width = rect.right - rect.left;
    const int lineHeight = rect.bottom - rect.top;
    // Empty text measures no line: nothing to divide.
    if (lineHeight <= 0)
        return width;
    const double ratio = height / lineHeight;
    if (ratio < kSingleLineRatio)
        return width;
    const int lines = static_cast<int>(ratio / kLineRoom);
    return width / lines;
}

} // namespace vkc::pui
