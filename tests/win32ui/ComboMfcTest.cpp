// CComboBox: measuring and drawing reach the combo object by reflection (measuring already while Create runs), its
// map sees reflected notifications and the list's colour question, and the wrappers read the rows.
#include "MfcFixture.h"
#include "win32sim_window.h"

#include <vector>

namespace {

constexpr UINT comboId = 12;

class RecordingCombo : public CComboBox {
public:
    void MeasureItem(LPMEASUREITEMSTRUCT item) override {
        measured.push_back(static_cast<int>(item->itemID));
        item->itemHeight = static_cast<int>(item->itemID) == -1 ? 19 : 15;
    }
    void DrawItem(LPDRAWITEMSTRUCT item) override {
        ((item->itemState & ODS_COMBOBOXEDIT) != 0 ? field : drawn).push_back(static_cast<int>(item->itemID));
    }
    void OnSelChange() { notes.push_back(CBN_SELCHANGE); }
    void OnSelEndOk() { notes.push_back(CBN_SELENDOK); }
    HBRUSH OnCtlColor(CDC*, CWnd* wnd, UINT ctlColor) {
        colourQuestions.push_back({ctlColor, wnd != nullptr ? wnd->m_hWnd : nullptr});
        return reinterpret_cast<HBRUSH>(Default());
    }

    std::vector<int> measured;
    std::vector<int> drawn; // list rows
    std::vector<int> field;
    std::vector<int> notes;
    std::vector<std::pair<UINT, HWND>> colourQuestions;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RecordingCombo, CComboBox)
ON_CONTROL_REFLECT(CBN_SELCHANGE, OnSelChange)
ON_CONTROL_REFLECT(CBN_SELENDOK, OnSelEndOk)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

class ComboMfcTest : public MfcFixture {};

TEST_F(ComboMfcTest, MeasuringAndDrawingAreReflectedToTheComboObject) {
    RecordingCombo combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                             CRect(10, 10, 150, 32), &hostWindow(), comboId));
    EXPECT_EQ(combo.measured, (std::vector<int>{-1, 0}));
    EXPECT_EQ(combo.GetItemHeight(-1), 19);
    EXPECT_EQ(combo.GetItemHeight(0), 15);

    EXPECT_EQ(combo.AddString(L"One"), 0);
    EXPECT_EQ(combo.AddString(L"Two"), 1);
    EXPECT_EQ(combo.SetCurSel(1), 1);
    CString text;
    combo.GetLBText(1, text);
    EXPECT_EQ(std::wstring(text.GetString()), L"Two");
    combo.GetLBText(5, text);
    EXPECT_TRUE(text.IsEmpty());
    win32sim::pumpMessages();
    ASSERT_FALSE(combo.field.empty());
    EXPECT_EQ(combo.field.back(), 1); // the selection field shows the chosen row
    EXPECT_TRUE(combo.drawn.empty());

    // The list asks the combo for its colours before painting; the user's choice is reflected in order.
    combo.drawn.clear();
    combo.ShowDropDown(TRUE);
    win32sim::pumpMessages();
    ASSERT_FALSE(combo.colourQuestions.empty());
    EXPECT_EQ(combo.colourQuestions[0].first, static_cast<UINT>(CTLCOLOR_LISTBOX));
    EXPECT_NE(combo.colourQuestions[0].second, combo.m_hWnd);
    const HWND list = combo.colourQuestions[0].second;
    EXPECT_EQ(reinterpret_cast<HWND>(GetWindowLongPtrW(list, GWLP_HWNDPARENT)), combo.m_hWnd);
    EXPECT_EQ(combo.drawn, (std::vector<int>{0, 1, 1})); // two rows and the focus of the current one

    const int row = combo.GetItemHeight(0);
    win32sim::mouseMove([&] {
        POINT p{5, row / 2};
        ClientToScreen(list, &p);
        return p;
    }());
    win32sim::mouseDown();
    win32sim::mouseUp();
    win32sim::pumpMessages();
    EXPECT_EQ(combo.notes, (std::vector<int>{CBN_SELENDOK, CBN_SELCHANGE}));
    EXPECT_EQ(combo.GetCurSel(), 0);
    EXPECT_FALSE(combo.GetDroppedState());
    combo.DestroyWindow();
}

} // namespace
