// A parent window for list views and headers: it records every WM_NOTIFY the control sends (with a copy of the
// records it carries), answers custom draw through a test's function, answers WM_MEASUREITEM with a chosen height
// and records WM_DRAWITEM.
#pragma once

#include "commctrl.h"
#include "win32sim.h"
#include "win32sim_input.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// The recording state is static because parentProc is a plain callback with no fixture object to
// reach. It therefore outlives a test, and SetUp() has to reset it.
class ListFixture : public ::testing::Test {
protected:
    static constexpr int listId = 41;

    // A flat copy of what a notification said. The record behind lParam is guaranteed only while
    // the message is handled, so nothing here points into it.
    struct Note {
        UINT code = 0;
        HWND from = nullptr;
        int item = -1;
        UINT oldState = 0;
        UINT newState = 0;
        int width = -1; // header notifications: the width the item has or would get; -1 without one
    };
    // One custom draw call. subItem is -1 unless the stage has CDDS_SUBITEM, and the default
    // comparison lets tests compare whole sequences.
    struct Stage {
        DWORD stage;
        DWORD_PTR item;
        int subItem;
        bool operator==(const Stage&) const = default;
    };

    static inline std::vector<Note> notes;
    static inline std::vector<Stage> stages;
    static inline std::vector<MEASUREITEMSTRUCT> measures;
    static inline std::vector<UINT> drawnRows;                        // WM_DRAWITEM's itemID, in order
    static inline std::vector<std::pair<UINT, DWORD_PTR>> paintOrder; // stage or WM_DRAWITEM, with the row
    static inline std::function<LRESULT(NMLVCUSTOMDRAW&)> onDraw;     // custom draw's answer
    static inline std::function<LRESULT(const Note&)> onNote;         // other notifications' answer
    // At 0 the height that the control proposes is left as it is.
    static inline UINT measuredHeight = 0;

    static LRESULT CALLBACK parentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg == WM_NOTIFY) {
            auto* hdr = reinterpret_cast<NMHDR*>(lParam);
            if (hdr->code == NM_CUSTOMDRAW) {
                auto& cd = *reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
                // iSubItem has a meaning only in the sub-item stages; elsewhere -1 is stored so
                // that comparisons do not depend on leftover values.
                const bool sub = (cd.nmcd.dwDrawStage & CDDS_SUBITEM) != 0;
                stages.push_back({cd.nmcd.dwDrawStage, cd.nmcd.dwItemSpec, sub ? cd.iSubItem : -1});
                paintOrder.emplace_back(cd.nmcd.dwDrawStage, cd.nmcd.dwItemSpec);
                // The handler gets the control's own record by reference, so a test can change its
                // colours as well as choose the answer.
                return onDraw ? onDraw(cd) : CDRF_DODEFAULT;
            }
            Note n;
            n.code = hdr->code;
            n.from = hdr->hwndFrom;
            if (hdr->code == LVN_ITEMCHANGED) {
                auto* lv = reinterpret_cast<NMLISTVIEW*>(lParam);
                n.item = lv->iItem;
                n.oldState = lv->uOldState;
                n.newState = lv->uNewState;
            } else if (hdr->code >= HDN_TRACKW && hdr->code <= HDN_FIRST) {
                // Header codes count down from HDN_FIRST as unsigned numbers, which makes
                // HDN_TRACKW the low end of the range tested above.
                auto* hd = reinterpret_cast<NMHEADERW*>(lParam);
                n.item = hd->iItem;
                // The item pointer may be null, and cxy holds a width only if the mask says so.
                if (hd->pitem != nullptr && (hd->pitem->mask & HDI_WIDTH))
                    n.width = hd->pitem->cxy;
            }
            // Recorded before onNote runs, so the note is kept even when the handler destroys the
            // control.
            notes.push_back(n);
            return onNote ? onNote(n) : 0;
        }
        if (msg == WM_MEASUREITEM) {
            auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            // Copied before the height is filled in, so tests see the request as the control sent
            // it.
            measures.push_back(*m);
            if (measuredHeight > 0)
                m->itemHeight = measuredHeight;
            return TRUE;
        }
        if (msg == WM_DRAWITEM) {
            auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            drawnRows.push_back(d->itemID);
            paintOrder.emplace_back(WM_DRAWITEM, d->itemID);
            return TRUE;
        }
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }

    void SetUp() override {
        WNDCLASSW cls{};
        cls.lpfnWndProc = parentProc;
        cls.lpszClassName = L"ListTestParent";
        // Registered for each test and unregistered in TearDown(); a class left registered would
        // make the next registration fail.
        ASSERT_NE(RegisterClassW(&cls), 0);
        notes.clear();
        stages.clear();
        measures.clear();
        drawnRows.clear();
        paintOrder.clear();
        onDraw = nullptr;
        onNote = nullptr;
        measuredHeight = 0;
        win32sim::resetInput();
        // Parks the pointer far from the windows, so that a list made later does not start out
        // under it.
        win32sim::mouseMove(POINT{-5000, -5000});
        parent = CreateWindowExW(0, L"ListTestParent", L"Parent", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                                 nullptr, nullptr, nullptr);
        ASSERT_NE(parent, nullptr);
    }

    void TearDown() override {
        // Test handlers often capture locals of a test body that has ended, so they go before
        // DestroyWindow, which may still send notifications.
        onDraw = nullptr;
        onNote = nullptr;
        DestroyWindow(parent);
        win32sim::pumpMessages();
        UnregisterClassW(L"ListTestParent", nullptr);
        win32sim::resetInput();
    }

    // A report list at (10, 10) of the given client size (no border), with columns of these widths.
    HWND makeList(DWORD style, std::vector<int> widths = {60, 80}, int width = 200, int height = 122) {
        HWND list =
            CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT | style, 10, 10, width, height,
                            parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(listId)), nullptr, nullptr);
        EXPECT_NE(list, nullptr);
        for (size_t c = 0; c < widths.size(); ++c) {
            std::wstring name = L"Col" + std::to_wstring(c);
            LVCOLUMNW col{};
            col.mask = LVCF_WIDTH | LVCF_TEXT;
            col.cx = widths[c];
            col.pszText = name.data();
            EXPECT_EQ(SendMessageW(list, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&col)), static_cast<int>(c));
        }
        return list;
    }

    static void addRows(HWND list, int count) {
        for (int i = 0; i < count; ++i) {
            std::wstring text = L"Row " + std::to_wstring(i);
            LVITEMW item{};
            item.mask = LVIF_TEXT | LVIF_PARAM;
            item.iItem = i;
            item.pszText = text.data();
            // Gives each row a value distinct from its index: row 2 carries 102.
            item.lParam = 100 + i;
            EXPECT_EQ(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)), i);
        }
    }

    // Only bits in mask change, and they take their value from state. Row -1 addresses every row.
    static BOOL setState(HWND list, int row, UINT state, UINT mask) {
        LVITEMW item{};
        item.state = state;
        item.stateMask = mask;
        return static_cast<BOOL>(
            SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)));
    }

    static std::vector<UINT> codes() {
        std::vector<UINT> out;
        for (const Note& n : notes)
            out.push_back(n.code);
        return out;
    }

    // Repaints the window now and answers its picture.
    static win32sim::Image picture(HWND hwnd) {
        // Invalidates the whole window first, so the picture and the draw stages cover everything
        // and not just what was pending.
        InvalidateRect(hwnd, nullptr, TRUE);
        return win32sim::render(hwnd);
    }

    HWND parent = nullptr;
};
