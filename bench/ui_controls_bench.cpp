// Cost of the list and text controls on the simulated host: an open pop-up menu list of 200 rows painted against a
// bare Cairo fill and text of the rows it shows, and 1,000 characters typed into a text field against the same
// typed into a bare EDIT window.
#include "RatioReporter.h"
#include "UiBenchScene.h"
#include "vkcpuiEntryData.h"
#include "vkcpuiPopupMenu.h"
#include "vkcpuiTextField.h"
#include "win32sim.h"
#include "win32sim_input.h"
#include "win32sim_window.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kViewWidth = 400;
constexpr int kViewHeight = 300;
constexpr int kRows = 200;
constexpr int kTyped = 1000;

std::string rowText(int i) {
    return "Entry " + std::to_string(i + 1);
}

// The rows an open list shows, for the bare side to draw the same.
struct ListShape {
    // All three stay zero when no list was found, and a zero row height must be rejected before
    // anything divides by it.
    int width = 0;
    int height = 0;
    int rowHeight = 0;
};

// A pop-up menu of 200 entries on the scene's view, its list open.
class OpenList {
public:
    // Each step depends on the one before: the menu needs the view, the combo box must exist
    // before it can drop its list, and the list must be visible before it can be found and
    // measured. A failure leaves list_ null, which callers must test before repainting.
    OpenList() : ui_(L"VkcUiControlsBenchList", kViewWidth, kViewHeight) {
        vkc::pui::EntryVector entries;
        for (int i = 0; i < kRows; ++i)
            entries.pushBack(new vkc::pui::EntryData<void*>(std::to_string(i), rowText(i), true, nullptr));
        menu_ = std::make_unique<vkc::pui::PopupMenu>(vkc::aip::Point(10, 10), 160, entries, "0");
        ui_.window()->addWidget(menu_.get());
        win32sim::pumpMessages();
        if (menu_->nativeControl() == nullptr)
            return;
        combo_ = menu_->nativeControl()->GetSafeHwnd();
        SendMessageW(combo_, CB_SHOWDROPDOWN, TRUE, 0);
        win32sim::pumpMessages();
        // A combo box's drop-down is a top-level window and not a child of the combo, so the
        // search runs over the desktop's children. Passing h back in resumes after the last match,
        // and hidden lists of closed combo boxes are passed over.
        for (HWND h = FindWindowExW(nullptr, nullptr, L"ComboLBox", nullptr); h != nullptr;
             h = FindWindowExW(nullptr, h, L"ComboLBox", nullptr))
            if (IsWindowVisible(h))
                list_ = h;
        if (list_ != nullptr) {
            RECT r{};
            GetClientRect(list_, &r);
            // A client rectangle starts at 0,0, so right and bottom are the width and height. Item
            // 0 asks for the height of a list row; -1 would ask for the selection field instead.
            shape_ = {r.right, r.bottom, static_cast<int>(SendMessageW(combo_, CB_GETITEMHEIGHT, 0, 0))};
        }
    }

    // The list is closed and the menu taken out of the window while both still exist; the members
    // are destroyed only after this body.
    ~OpenList() {
        if (combo_ != nullptr && IsWindow(combo_))
            SendMessageW(combo_, CB_SHOWDROPDOWN, FALSE, 0);
        ui_.window()->removeWidget(menu_.get());
        win32sim::pumpMessages();
    }

    OpenList(const OpenList&) = delete;
    OpenList& operator=(const OpenList&) = delete;

    HWND list() const { return list_; }
    const ListShape& shape() const { return shape_; }

    void repaint() {
        InvalidateRect(list_, nullptr, TRUE);
        benchmark::DoNotOptimize(win32sim::render(list_).argb(0, 0));
    }

private:
    // Declared before the menu, so it is destroyed after it.
    uibench::Scene ui_;
    std::unique_ptr<vkc::pui::PopupMenu> menu_;
    HWND combo_ = nullptr;
    HWND list_ = nullptr;
    ListShape shape_;
};

void popupList(benchmark::State& state) {
    OpenList open;
    // The height test also catches CB_ERR, which is -1, and keeps the division below from dividing
    // by zero.
    if (open.list() == nullptr || open.shape().rowHeight <= 0) {
        state.SkipWithError("the pop-up menu's list did not open");
        return;
    }
    for (auto _ : state)
        open.repaint();
    state.counters["rows_shown"] = open.shape().height / open.shape().rowHeight;
}

// The floor under that picture: the list's size filled, and each row it shows as a band and a line of text.
void bareRows(benchmark::State& state) {
    // Copied out of the inner block, so that the real menu and its window are gone before the
    // timed loop starts.
    ListShape shape;
    {
        OpenList open;
        if (open.list() == nullptr || open.shape().rowHeight <= 0) {
            state.SkipWithError("the pop-up menu's list did not open");
            return;
        }
        shape = open.shape();
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, shape.width, shape.height);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "Tahoma", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);
    // The extra row stands for one cut off at the bottom: a height of 300 with rows of 13 gives 23
    // whole rows and 1 pixel more, so 24 are drawn. On an exact multiple the extra row falls
    // outside the surface and Cairo clips it.
    const int shown = shape.height / shape.rowHeight + 1;
    for (auto _ : state) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        for (int i = 0; i < shown && i < kRows; ++i) {
            // Row 0 gets a blue band as the selected entry, the others a white one.
            cairo_set_source_rgb(cr, i == 0 ? 0.0 : 1.0, i == 0 ? 0.47 : 1.0, i == 0 ? 0.84 : 1.0);
            cairo_rectangle(cr, 0, i * shape.rowHeight, shape.width, shape.rowHeight);
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
            // Cairo places text by its baseline, here 3 pixels above the row's bottom: with rows
            // of 13, row 2 ends at 39 and its baseline is 36.
            cairo_move_to(cr, 2, i * shape.rowHeight + shape.rowHeight - 3);
            cairo_show_text(cr, rowText(i).c_str());
        }
        // Cairo requires a flush before the pixels are read directly.
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

std::string typedText() {
    std::string out;
    // The alphabet repeats: 1,000 characters are 38 rounds of 26 and 12 more, ending in 'l'.
    for (int i = 0; i < kTyped; ++i)
        out.push_back(static_cast<char>('a' + i % 26));
    return out;
}

// Types the text into the focused window through the input queue; the window's text is emptied untimed first.
void typeInto(benchmark::State& state, HWND target, const std::string& text) {
    for (auto _ : state) {
        state.PauseTiming();
        SetWindowTextW(target, L"");
        // Typed keys go to the window with the focus. Pumping here keeps the messages of the reset
        // out of the timed part.
        SetFocus(target);
        win32sim::pumpMessages();
        state.ResumeTiming();
        win32sim::typeText(text);
        win32sim::pumpMessages();
    }
    // Checks the last pass only, since each pass empties the text first. The text is plain ASCII,
    // so bytes and UTF-16 units count the same.
    if (GetWindowTextLengthW(target) != static_cast<int>(text.size()))
        state.SkipWithError("not every typed character reached the text");
    // The inverted rate is time per character: a pass of 2 ms over 1,000 characters reads as 2
    // microseconds.
    state.counters["per_char"] = benchmark::Counter(
        static_cast<double>(text.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void textField(benchmark::State& state) {
    uibench::Scene ui(L"VkcUiControlsBenchField", kViewWidth, kViewHeight);
    auto field = std::make_unique<vkc::pui::TextField>(vkc::aip::Rect(10, 10, 200, 22), "");
    ui.window()->addWidget(field.get());
    win32sim::pumpMessages();
    if (field->nativeControl() == nullptr) {
        state.SkipWithError("the text field made no control");
    } else {
        typeInto(state, field->nativeControl()->GetSafeHwnd(), typedText());
    }
    ui.window()->removeWidget(field.get());
    win32sim::pumpMessages();
}

// The same style, size and font on the same view, with nobody listening to it.
void bareEdit(benchmark::State& state) {
    uibench::Scene ui(L"VkcUiControlsBenchEdit", kViewWidth, kViewHeight);
    // Without ES_AUTOHSCROLL an edit control accepts only the text that fits its width, and 1,000
    // characters do not fit in 200 pixels.
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 10, 10, 200, 22,
                                ui.viewWindow(), nullptr, nullptr, nullptr);
    // 8 points at 96 dpi are 10.67 pixels, which MulDiv rounds to 11; the minus sign asks for
    // character height rather than cell height.
    HFONT font = CreateFontW(-MulDiv(8, 96, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    typeInto(state, edit, typedText());
    // The window goes first because WM_SETFONT does not hand over the font, which the control uses
    // until it is destroyed.
    DestroyWindow(edit);
    DeleteObject(font);
}

BENCHMARK(bareRows)->Name("list/cairo_rows");
BENCHMARK(popupList)->Name("list/popup_200");
BENCHMARK(bareEdit)->Name("typing/bare_edit")->Unit(benchmark::kMillisecond);
BENCHMARK(textField)->Name("typing/text_field")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return benchutil::runWithRatios(argc, argv, [](const benchutil::RatioReporter& reporter) {
        // The second and third arguments must match the registered benchmark names exactly.
        reporter.printRatio("list popup_200/cairo_rows", "list/popup_200", "list/cairo_rows");
        reporter.printRatio("typing text_field/bare_edit", "typing/text_field", "typing/bare_edit");
    });
}
