// The control of a colour well: an owner-drawn button showing the well's colour in a one-pixel border (a red slash
// on white for no colour). A left release opens the host's colour picker; dragging the well carries its colour off
// as text; text dropped on it goes to the owner.
#pragma once

#include "vkcpui__WinMfcRoutedControl.h"

#include <memory>
#include <optional>
#include <string>

namespace vkc::aip {
class ArtColor;
}

namespace vkc::pui {

class ColorWell;
class WinMfcDragDropTarget;

class WinMfcColorWell : public __WinMfcRoutedControl<CButton> {
public:
    // `owner` (not owned; null allowed: then only default processing) creates the window and deletes this object.
    explicit WinMfcColorWell(ColorWell* owner);
    ~WinMfcColorWell() override;

    // Creates the button window, then makes the drop target and attaches it to the owner.
    BOOL Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    void DrawItem(LPDRAWITEMSTRUCT item) override;

    ColorWell* owner() const { return owner_; }
    WinMfcDragDropTarget* dropTarget() const { return target_.get(); }

protected:
    // A press keeps the open borderless panels open through the picker's activation; a release runs the picker;
    // a move with the button held far enough on both axes drags the colour.
    void afterDefaultProcessing(Routed which) override;

    // The swatch covers the whole button: nothing to erase.
    BOOL OnEraseBkgnd(CDC* dc);
    // The target goes with the window.
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    void keepBorderlessPanelsOpen();
    void pick();
    void dragIfMovedFarEnough();

    ColorWell* owner_;
    std::unique_ptr<WinMfcDragDropTarget> target_;
};

// The text a colour is dragged as: "RGB(255,128,0)", "CMYK(10%,20%,30%,40%)", "Gray(50%)", "HSB(180°,25%,100%)",
// "Lab(50,0,-64)" or "None"; nothing for colours without a text form (patterns, gradients).
std::optional<std::string> __colorDragText(const aip::ArtColor& color);

} // namespace vkc::pui
