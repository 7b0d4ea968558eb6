// Trees in a window: nodes built from nested lists, native items found by their position (independently of the
// widgets' own search), the points a user presses on (from the tree stand-in's stated geometry), custom-draw
// notifications sent the way the control sends them, and tree controls that let a test act inside a refill.
#pragma once

#include "ListControlFixture.h"
#include "NativeTree.h"
#include "PictureResources.h"

#include "vkcpuiHierColumnView.h"
#include "vkcpuiHierarchicalView.h"
#include "vkcpuiTreeColumnEntryData.h"
#include "vkcpuiTreeEntryData.h"
#include "vkcpuiWinMfcHierColumnView.h"
#include "vkcpuiWinMfcHierarchicalView.h"
#include "vkcpui__WinMfcNativeControls.h"

#include "commctrl.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace vkctest {

constexpr int kTreeIndent = tree::kIndent;
constexpr uint16_t kRedPicture = 700;     // a 6 x 6 red PNG the fixture carries
constexpr uint16_t kMissingPicture = 701; // no such resource

using TreeNode = vkc::pui::TreeEntryData<void*>;
using ColumnNode = vkc::pui::TreeColumnEntryData;

// A text node with children (taken over).
inline TreeNode* node(const std::string& text, std::initializer_list<vkc::pui::BaseTreeEntryData*> children = {},
                      bool expanded = false) {
    auto* made = new TreeNode(text, text, nullptr, true, expanded);
    for (vkc::pui::BaseTreeEntryData* child : children)
        made->children.pushBack(child);
    return made;
}

// A node showing picture `id` in the light interface.
inline TreeNode* pictureNode(const std::string& id, uint16_t picture) {
    vkc::pui::EntryImageIDs ids{};
    ids[0] = picture;
    return new TreeNode(id, ids, nullptr, true, false);
}

inline ColumnNode* columnNode(const std::vector<std::string>& texts,
                              std::initializer_list<vkc::pui::BaseTreeColumnEntryData*> children = {},
                              std::vector<vkc::pui::EntryImageIDs> pictures = {}, bool expanded = false) {
    auto* made = new ColumnNode(texts.empty() ? "" : texts[0], texts, pictures, true, expanded);
    for (vkc::pui::BaseTreeColumnEntryData* child : children)
        made->children.pushBack(child);
    return made;
}

// The native tree's items under the names these tests use.
using tree::buttonPoint;
using tree::isExpanded;
using tree::itemAt;
using tree::labelPoint;
using tree::labelRect;

inline HTREEITEM nextItem(HWND hwnd, HTREEITEM item, UINT code) {
    return tree::next(hwnd, item, code);
}

inline std::wstring itemText(HWND hwnd, HTREEITEM item) {
    return tree::text(hwnd, item);
}

// Where the client area's (0, 0) is in the window's rendered picture.
inline POINT clientOrigin(HWND hwnd) {
    RECT window{};
    GetWindowRect(hwnd, &window);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    return POINT{origin.x - window.left, origin.y - window.top};
}

// Sends the tree's custom-draw notification for `stage` and `item` through its parent, as the control does; the
// answer the tree reflected.
inline LRESULT customDraw(HWND tree, DWORD stage, HTREEITEM item, HDC dc, const RECT& rc) {
    NMTVCUSTOMDRAW draw{};
    draw.nmcd.hdr.hwndFrom = tree;
    draw.nmcd.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(tree));
    draw.nmcd.hdr.code = NM_CUSTOMDRAW;
    draw.nmcd.dwDrawStage = stage;
    draw.nmcd.hdc = dc;
    draw.nmcd.rc = rc;
    draw.nmcd.dwItemSpec = reinterpret_cast<DWORD_PTR>(item);
    draw.clrText = RGB(0, 0, 0);
    draw.clrTextBk = RGB(255, 255, 255);
    return SendMessageW(GetParent(tree), WM_NOTIFY, draw.nmcd.hdr.idFrom, reinterpret_cast<LPARAM>(&draw));
}

// A tree control that runs `beforeDeleteAll` when it is told to delete all its items, before it does.
template <class Control, class Owner, class... Extra> class ProbeTree : public Control {
public:
    ProbeTree(Owner* owner, std::function<void(HWND)>& probe, Extra... extra)
        : Control(owner, extra...), probe_(probe) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == TVM_DELETEITEM && reinterpret_cast<HTREEITEM>(lParam) == TVI_ROOT && probe_)
            probe_(this->m_hWnd);
        return Control::WindowProc(message, wParam, lParam);
    }

private:
    std::function<void(HWND)>& probe_;
};

// The makers with probing tree controls.
class ProbeControls : public vkc::pui::__WinMfcNativeControls {
public:
    CWnd* createHierarchicalView(vkc::pui::HierarchicalView* owner, DWORD exStyle, DWORD style, const RECT& rect,
                                 CWnd* parent, UINT id) override {
        auto tree = std::make_unique<ProbeTree<vkc::pui::WinMfcHierarchicalView, vkc::pui::HierarchicalView>>(
            owner, beforeDeleteAll);
        return tree->CreateEx(exStyle, style, rect, parent, id) ? tree.release() : nullptr;
    }
    CWnd* createHierColumnView(vkc::pui::HierColumnView* owner, int headerHeight, DWORD exStyle, DWORD style,
                               const RECT& rect, CWnd* parent, UINT id) override {
        auto tree = std::make_unique<ProbeTree<vkc::pui::WinMfcHierColumnView, vkc::pui::HierColumnView, int>>(
            owner, beforeDeleteAll, headerHeight);
        return tree->CreateEx(exStyle, style, rect, parent, id) ? tree.release() : nullptr;
    }
    std::function<void(HWND)> beforeDeleteAll;
};

// Template 20 and the red picture as the plug-in's resources; the probing makers installed.
class TreeFixture : public ListControlFixture {
protected:
    TreeFixture() : red_(pngBytes(6, 6, [](int, int) -> uint32_t { return 0xFFFF0000; })) {
        entries_[0] = {kDialogType, 20, nullptr, 1033, kTemplate20, sizeof(kTemplate20)};
        entries_[1] = {kPngType, kRedPicture, nullptr, 1033, red_.data(), static_cast<uint32_t>(red_.size())};
        table_ = {2, entries_};
        resources = &table_;
    }

    void SetUp() override {
        ListControlFixture::SetUp();
        vkc::pui::__setNativeControls(&probes);
    }
    void TearDown() override {
        drainTooltips();
        makeWindow(windowType);
        vkc::pui::__setNativeControls(nativeControls());
        ListControlFixture::TearDown();
    }

    ProbeControls probes;

private:
    std::vector<uint8_t> red_;
    HostResourceEntry entries_[2]{};
    HostResourceTable table_{};
};

} // namespace vkctest
