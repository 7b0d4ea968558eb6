// Cost of the column view's painting on the simulated host: 30 shown rows of 4 columns, each row with a PNG picture
// in its first column (looked up and decoded again for every painted row), against a bare Cairo fill and text of the
// same rows; and the same rows with texts only.
#include "RatioReporter.h"
#include "UiBenchScene.h"
#include "commctrl.h"
#include "vkcpuiColumnEntryData.h"
#include "vkcpuiColumnView.h"
#include "win32sim.h"
#include "win32sim_window.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 30;
constexpr int kColumns = 4;
constexpr double kColumnWidth = 90;
// Rows of a host panel are 14 high; the header takes 20 and the border 1 on each side.
constexpr int kRowHeight = 14;
constexpr int kListWidth = 370;
constexpr int kListHeight = 20 + kRows * kRowHeight + 2;
constexpr int kViewWidth = 400;
constexpr int kViewHeight = kListHeight + 20;
constexpr uint16_t kPicture = 501;
constexpr int kPictureSize = 12;

std::string cellText(int row, int column) {
    return "Row " + std::to_string(row + 1) + " cell " + std::to_string(column + 1);
}

// A 12 x 12 PNG, half blue and half clear, encoded by Cairo.
std::vector<uint8_t> pictureBytes() {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPictureSize, kPictureSize);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_rectangle(cr, 0, 0, kPictureSize / 2, kPictureSize);
    cairo_fill(cr);
    cairo_destroy(cr);
    std::vector<uint8_t> bytes;
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            auto* out = static_cast<std::vector<uint8_t>*>(closure);
            out->insert(out->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    cairo_surface_destroy(surface);
    return bytes;
}

class Row : public vkc::pui::BaseColumnEntryData {
public:
    Row(int index, bool picture) : BaseColumnEntryData(std::to_string(index), texts(index), pictures(picture), true) {}
    BaseColumnEntryData* clone() const override { return new Row(*this); }

private:
    static std::vector<std::string> texts(int index) {
        std::vector<std::string> out;
        for (int c = 0; c < kColumns; ++c)
            out.push_back(cellText(index, c));
        return out;
    }
    static std::vector<vkc::pui::EntryImageIDs> pictures(bool picture) {
        if (!picture)
            return {};
        vkc::pui::EntryImageIDs ids{};
        ids[0] = kPicture;
        return {ids};
    }
};

// A column view of 30 rows on the scene's view, every row shown.
class ShownRows {
public:
    explicit ShownRows(bool pictures)
        : png_(pictureBytes()),
          ui_(L"VkcUiListsBench", kViewWidth, kViewHeight,
              {{0x504E4749, kPicture, nullptr, 1033, png_.data(), static_cast<uint32_t>(png_.size())}}) {
        std::vector<std::string> names;
        for (int c = 0; c < kColumns; ++c)
            names.push_back("Column " + std::to_string(c + 1));
        view_ = std::make_unique<vkc::pui::ColumnView>(vkc::aip::Rect(10, 10, kListWidth, kListHeight), names, true,
                                                       std::vector<double>(kColumns, kColumnWidth));
        vkc::pui::ColumnEntryVector rows;
        for (int i = 0; i < kRows; ++i)
            rows.pushBack(new Row(i, pictures));
        view_->setEntries(rows, true);
        ui_.window()->addWidget(view_.get());
        win32sim::pumpMessages();
        if (view_->nativeControl())
            list_ = view_->nativeControl()->GetSafeHwnd();
    }
    ~ShownRows() {
        ui_.window()->removeWidget(view_.get());
        win32sim::pumpMessages();
    }
    ShownRows(const ShownRows&) = delete;
    ShownRows& operator=(const ShownRows&) = delete;

    // Why the rows cannot be timed; null when they can: the list exists, shows every row, and the last row is
    // painted (its picture, or its first text, where the row draws it).
    const char* fault(bool pictures) const {
        if (!list_)
            return "the column view made no control";
        if (SendMessageW(list_, LVM_GETCOUNTPERPAGE, 0, 0) < kRows)
            return "the list does not show 30 rows";
        RECT row{};
        row.left = LVIR_BOUNDS;
        SendMessageW(list_, LVM_GETITEMRECT, kRows - 1, reinterpret_cast<LPARAM>(&row));
        const win32sim::Image picture = win32sim::render(list_);
        // The picture is drawn 2 in and 1 down from the row's start; the border shifts the render by 1.
        const COLORREF at = picture.pixel(1 + 2 + 1, 1 + row.top + 1 + 1);
        if (pictures && at != RGB(0, 0, 255))
            return "the last row's picture is not painted";
        if (!pictures && at == RGB(0, 0, 255))
            return "a text-only row shows a picture";
        return nullptr;
    }
    void repaint() {
        InvalidateRect(list_, nullptr, TRUE);
        benchmark::DoNotOptimize(win32sim::render(list_).argb(0, 0));
    }

private:
    std::vector<uint8_t> png_;
    uibench::Scene ui_;
    std::unique_ptr<vkc::pui::ColumnView> view_;
    HWND list_ = nullptr;
};

void columnRows(benchmark::State& state, bool pictures) {
    ShownRows rows(pictures);
    if (const char* fault = rows.fault(pictures)) {
        state.SkipWithError(fault);
        return;
    }
    for (auto _ : state)
        rows.repaint();
    state.counters["per_row"] =
        benchmark::Counter(kRows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The floor under that picture: the list's size filled, the header band, and each row as a band and four texts.
void bareRows(benchmark::State& state) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kListWidth, kListHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "Tahoma", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);
    for (auto _ : state) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0.94, 0.94, 0.94);
        cairo_rectangle(cr, 1, 1, kListWidth - 2, 20);
        cairo_fill(cr);
        for (int i = 0; i < kRows; ++i) {
            const double top = 21 + i * kRowHeight;
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_rectangle(cr, 1, top, kListWidth - 2, kRowHeight);
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
            for (int c = 0; c < kColumns; ++c) {
                cairo_move_to(cr, 3 + c * kColumnWidth, top + kRowHeight - 3);
                cairo_show_text(cr, cellText(i, c).c_str());
            }
        }
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

BENCHMARK(bareRows)->Name("columns/cairo_rows");
BENCHMARK_CAPTURE(columnRows, pictures, true)->Name("columns/pictures_30x4");
BENCHMARK_CAPTURE(columnRows, texts, false)->Name("columns/texts_30x4");

} // namespace

int main(int argc, char** argv) {
    return benchutil::runWithRatios(argc, argv, [](const benchutil::RatioReporter& reporter) {
        reporter.printRatio("columns pictures_30x4/cairo_rows", "columns/pictures_30x4", "columns/cairo_rows");
        reporter.printRatio("columns texts_30x4/cairo_rows", "columns/texts_30x4", "columns/cairo_rows");
        reporter.printRatio("columns pictures_30x4/texts_30x4", "columns/pictures_30x4", "columns/texts_30x4");
    });
}
