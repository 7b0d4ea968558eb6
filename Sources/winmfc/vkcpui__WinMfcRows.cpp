/*
 * Turns a row's state, its owner and the interface brightness into a colour, a height and a
 * picture, and filters the list notifications that reach the owner. A row painter can get a state
 * from the selection and focus flags, pass it on for the background, pick an image identifier and
 * have it drawn. Functions that can fail return false, and the height and draw-stage lookups then
 * leave their output alone. Brightness, shutdown and program-made selections come from
 * process-wide objects, which are checked for null before use.
 */
#include "vkcpui__WinMfcRows.h"

#include "HostTypes.h"
#include "commctrl.h"
#include "gdiplus.h"
#include "vkcaipIllustrator.h"
#include "vkcaip__PluginAccess.h"
#include "vkcmath.h"
#include "vkcpuiCGdiPlusBitmapResource.h"
#include "vkcpuiValueChangedWidget.h"
#include "vkcpuiWidget.h"
#include "vkcpuiWindow.h"
#include "vkcpui__PluginGlobals.h"

#include <memory>

namespace vkc::pui {

namespace {

constexpr double kCurrentGrey = 0.85;

// Where each brightness starts in the identifier array. With slots 0 to 3 added, light reads
// indices 0 to 3 and dark 5 to 8; index 4 is not read here.
constexpr size_t kLightGroup = 0;
constexpr size_t kDarkGroup = 5;

constexpr double kDialogRowHeight = 17.0;
constexpr double kPanelRowHeight = 14.0;

bool inDialog(const Window* window) {
    if (!window)
        return false;
    const int32_t type = window->type();
    return type == 2 || type == 4;
}

} // namespace

__RowState __rowState(bool selected, bool focused) {
    if (!selected)
        return __RowState::plain;
    return focused ? __RowState::focusedCurrent : __RowState::current;
}

COLORREF __rowColor(const Widget* owner, __RowState state) {
    switch (state) {
    case __RowState::focusedCurrent:
        return GetSysColor(COLOR_HIGHLIGHT);
    case __RowState::current:
        return aip::Color(kCurrentGrey, kCurrentGrey, kCurrentGrey, 1.0).toCOLORREF();
    case __RowState::plain:
        break;
    }
    return __plainRowColor(owner).toCOLORREF();
}

uint16_t __entryImageID(const EntryImageIDs& ids, bool dark, double scale) {
    const size_t group = dark ? kDarkGroup : kLightGroup;
    size_t slot = 0;
    // The extra 0.01 keeps a scale of exactly 1.5 or 2.0, or one a rounding error above, in the
    // lower slot: 2.0 gives slot 2.
    if (scale > 2.01)
        slot = 3;
    else if (scale > 1.51)
        slot = 2;
    else if (scale > 1.01)
        slot = 1;
    // Scale 2.0 in a light interface starts at index 2; if that holds 0 and index 1 holds 7, the
    // answer is 7. The test for slot 0 ends the loop before the unsigned counter could wrap below
    // zero.
    for (;; --slot) {
        if (ids[group + slot] != 0 || slot == 0)
            return ids[group + slot];
    }
}

uint16_t __entryImageID(const EntryImageIDs& ids, double scale) {
    const aip::Illustrator* app = aip::Illustrator::instance();
    return __entryImageID(ids, app && app->isDarkTheme(), scale);
}

bool __drawEntryImage(HDC dc, uint16_t id, int x, int y) {
    aip::__PluginAccess* plugin = aip::__PluginAccess::instance();
    if (!dc || id == 0 || !plugin)
        return false;
    uint8_t* buffer = nullptr;
    uint32_t size = 0;
    if (!plugin->resourceDataById(hostFourCC("PNGI"), id, buffer, size)) {
        // The buffer belongs to this function even when the lookup fails; deleting it while still
        // null does nothing.
        delete[] buffer;
        return false;
    }
    std::unique_ptr<uint8_t[]> bytes(buffer);
    if (!bytes || size == 0)
        return false;
    CGdiPlusBitmapResource bitmap;
    const bool decoded = bitmap.load(bytes.get(), size);
    bytes.reset();
    if (!decoded || !bitmap.m_pBitmap)
        return false;
    Gdiplus::GpGraphics* graphics = nullptr;
    if (Gdiplus::GdipCreateFromHDC(dc, &graphics) != Gdiplus::Ok || !graphics)
        return false;
    // The pixel size is passed explicitly because GDI+ would otherwise scale the image by its
    // stored resolution.
    const Gdiplus::GpStatus drawn =
        Gdiplus::GdipDrawImageRectI(graphics, bitmap.m_pBitmap, x, y, static_cast<INT>(bitmap.m_pBitmap->GetWidth()),
                                    static_cast<INT>(bitmap.m_pBitmap->GetHeight()));
    Gdiplus::GdipDeleteGraphics(graphics);
    return drawn == Gdiplus::Ok;
}

bool __rowHeight(const Widget* owner, int32_t& height) {
    const Window* window = owner ? owner->window() : nullptr;
    if (!window)
        return false;
    const double s = owner->scaleFactor(const_cast<Window*>(window));
    // At scale 1.25 a dialog row is 17 * 1.25 = 21.25, rounded to 21 pixels.
    height = static_cast<int32_t>(math::roundToInt(s * (inDialog(window) ? kDialogRowHeight : kPanelRowHeight)));
    return true;
}

void __measureRow(const Widget* owner, MEASUREITEMSTRUCT* item) {
    int32_t height = 0;
    if (item && __rowHeight(owner, height))
        item->itemHeight = static_cast<UINT>(height);
}

void __listItemChanged(const NMHDR* header, ValueChangedWidget* owner) {
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    __PluginGlobals* globals = __uiGlobals();
    if (!change || !owner || !aip::__PluginAccess::instance() || !globals)
        return;
    if (globals->selectingByProgram())
        return;
    // Moving the selection from one row to another reports both rows; only the one going from
    // unselected to selected passes, so the owner hears once. Focus-only changes do not pass.
    if (!(change->uOldState & LVIS_SELECTED) && (change->uNewState & LVIS_SELECTED))
        owner->fireValueChanged();
}

bool __drawStageAnswer(std::span<const __DrawStageAnswer> table, DWORD stage, LRESULT& result) {
    for (const __DrawStageAnswer& line : table) {
        if (line.stage == stage) {
            result = line.result;
            return true;
        }
    }
    return false;
}

bool __pluginShuttingDown() {
    const aip::__PluginAccess* plugin = aip::__PluginAccess::instance();
    return plugin && plugin->isInShutdown();
}

// Reads the settings at once, so it must be constructed before the painter changes them, and the
// context must outlive it.
__DcColours::__DcColours(HDC dc)
    : dc_(dc), text_(GetTextColor(dc)), background_(GetBkColor(dc)), mode_(GetBkMode(dc)) {}

__DcColours::~__DcColours() {
    SetTextColor(dc_, text_);
    SetBkColor(dc_, background_);
    SetBkMode(dc_, mode_);
}

} // namespace vkc::pui
