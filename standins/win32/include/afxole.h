// MFC's OLE drag and drop: the data offered (COleDataSource), the loop's dragging side (COleDropSource), a window's
// receiving side (COleDropTarget) and the receiver's view of the data (COleDataObject).
#pragma once

#include "afxwin.h"
#include "ole2.h"

#include <memory>
#include <vector>

// Always TRUE: the stand-in's threads can always do OLE.
BOOL AfxOleInit();

class COleDropSource;

// Text and other data in global memory, offered under clipboard formats. Reference counted: it is made with one
// reference, and the last InternalRelease deletes it (so it is made with new).
class COleDataSource : public CCmdTarget {
public:
    COleDataSource();
    ~COleDataSource() override;
    COleDataSource(const COleDataSource&) = delete;
    COleDataSource& operator=(const COleDataSource&) = delete;

    // Takes over the block (GlobalFree'd with the source or when the format is cached again); only global memory is
    // carried, so a description asking for another medium is refused and the block freed at once.
    void CacheGlobalData(CLIPFORMAT format, HGLOBAL block, LPFORMATETC description = nullptr);
    // Frees every cached block.
    void Empty();

    // Runs a drag of this data (DoDragDrop of ole2.h). With `startRect` (screen coordinates) the drag starts only
    // once the pointer leaves it, and not at all when the button is released or Escape pressed first. Without
    // `dropSource` a default COleDropSource serves. Answers the effect the drop took, DROPEFFECT_NONE when nothing
    // was dropped.
    DROPEFFECT DoDragDrop(DWORD effects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                          LPCRECT startRect = nullptr, COleDropSource* dropSource = nullptr);

    DWORD InternalAddRef();
    DWORD InternalRelease();
    // The data object others read; referenced for the caller.
    LPDATAOBJECT GetDataObject();

    DWORD m_dwRef = 1;

private:
    struct Entry {
        CLIPFORMAT format;
        HGLOBAL block;
    };
    class XDataObject : public IDataObject {
    public:
        explicit XDataObject(COleDataSource& outer) : outer_(outer) {}
        HRESULT QueryInterface(REFIID iid, void** object) override;
        ULONG AddRef() override;
        ULONG Release() override;
        HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) override;
        HRESULT QueryGetData(FORMATETC* format) override;

    private:
        COleDataSource& outer_;
    };
    const Entry* find(CLIPFORMAT format) const;

    std::vector<Entry> m_entries;
    XDataObject m_xDataObject{*this};
};

// The dragging side. The default ends the drag with a drop when the buttons that started it are all released and
// cancels it on Escape.
class COleDropSource : public CCmdTarget {
public:
    COleDropSource();
    ~COleDropSource() override = default;
    COleDropSource(const COleDropSource&) = delete;
    COleDropSource& operator=(const COleDropSource&) = delete;

    // Waits, in a loop of its own, until the pointer leaves m_rectStartDrag (TRUE at once when that is empty); FALSE
    // when the button is released or Escape pressed first. Notes the buttons held as m_dwButtonDrop.
    virtual BOOL OnBeginDrag(CWnd* wnd);
    virtual SCODE QueryContinueDrag(BOOL escapePressed, DWORD keyState);
    virtual SCODE GiveFeedback(DROPEFFECT effect);

    LPDROPSOURCE GetDropSource() { return &m_xDropSource; }

    CRect m_rectStartDrag;
    DWORD m_dwButtonDrop = MK_LBUTTON;

private:
    class XDropSource : public IDropSource {
    public:
        explicit XDropSource(COleDropSource& outer) : outer_(outer) {}
        HRESULT QueryInterface(REFIID iid, void** object) override;
        ULONG AddRef() override { return 1; }
        ULONG Release() override { return 1; }
        HRESULT QueryContinueDrag(BOOL escapePressed, DWORD keyState) override {
            return outer_.QueryContinueDrag(escapePressed, keyState);
        }
        HRESULT GiveFeedback(DWORD effect) override { return outer_.GiveFeedback(effect); }

    private:
        COleDropSource& outer_;
    };
    XDropSource m_xDropSource{*this};
};

// What a drop target is given: a view of the dragged data object, referenced while attached.
class COleDataObject {
public:
    COleDataObject() = default;
    ~COleDataObject();
    COleDataObject(const COleDataObject&) = delete;
    COleDataObject& operator=(const COleDataObject&) = delete;

    // With `autoRelease` the object's reference is released by Release or the destructor.
    void Attach(LPDATAOBJECT data, BOOL autoRelease = TRUE);
    LPDATAOBJECT Detach();
    void Release();

    // FALSE when nothing is attached.
    BOOL IsDataAvailable(CLIPFORMAT format, LPFORMATETC description = nullptr);
    // A copy of the data in a block of the caller's, who frees it (GlobalFree); null when the format is not offered.
    HGLOBAL GetGlobalData(CLIPFORMAT format, LPFORMATETC description = nullptr);

    LPDATAOBJECT m_lpDataObject = nullptr;
    BOOL m_bAutoRelease = TRUE;
};

// The receiving side of one window. Register connects it with the window (one target per window, one window per
// target); the destructor revokes it. The handlers get the window, the data and client coordinates of the window;
// the defaults refuse everything.
class COleDropTarget : public CCmdTarget {
public:
    COleDropTarget();
    ~COleDropTarget() override;
    COleDropTarget(const COleDropTarget&) = delete;
    COleDropTarget& operator=(const COleDropTarget&) = delete;

    // FALSE for a null or dead window, a window that has a target, or a target already registered.
    BOOL Register(CWnd* wnd);
    virtual void Revoke();

    virtual DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point);
    virtual BOOL OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, CPoint point);
    // (DROPEFFECT)-1 lets OnDrop decide: its TRUE keeps the effect last answered, FALSE makes it DROPEFFECT_NONE.
    virtual DROPEFFECT OnDropEx(CWnd* wnd, COleDataObject* data, DROPEFFECT defaultEffect, DROPEFFECT allowedEffects,
                                CPoint point);
    virtual void OnDragLeave(CWnd* wnd);
    virtual DROPEFFECT OnDragScroll(CWnd* wnd, DWORD keyState, CPoint point);

    HWND m_hWnd = nullptr; // the registered window

private:
    class XDropTarget : public IDropTarget {
    public:
        explicit XDropTarget(COleDropTarget& outer) : outer_(outer) {}
        HRESULT QueryInterface(REFIID iid, void** object) override;
        ULONG AddRef() override { return 1; }
        ULONG Release() override { return 1; }
        HRESULT DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;
        HRESULT DragOver(DWORD keyState, POINTL point, DWORD* effect) override;
        HRESULT DragLeave() override;
        HRESULT Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;

    private:
        COleDropTarget& outer_;
    };
    CPoint clientPoint(POINTL screen) const;

    // Cleared by the destructor: a handler may delete its own target (its window destroyed in a callback).
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    XDropTarget m_xDropTarget{*this};
    COleDataObject m_dataObject; // the data of the drag in progress
    DROPEFFECT m_lastEffect = DROPEFFECT_NONE;
};
