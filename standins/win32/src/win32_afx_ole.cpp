/*
 * Carries both ends of OLE drag and drop, with the data held in global memory blocks. A data
 * source keeps one block for each clipboard format and serves copies of it, while a drop source
 * decides when a drag starts, goes on and ends. On the receiving side, a registered drop target
 * turns the COM callbacks into overridable methods and lends them a COleDataObject to read from.
 * It remembers its last answer, so a drop uses the effect settled while hovering. OLE must be
 * initialized on the thread before a drag or a registration.
 */
#include "afxole.h"
#include "win32_modal.h"
#include "win32_ole.h"

#include <algorithm>
#include <cstring>

namespace {

// A copy of a block in a new moveable block of the same size; null when it cannot be read.
HGLOBAL copyBlock(HGLOBAL source) {
    const SIZE_T size = GlobalSize(source);
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
    // An empty source has nothing to lock or copy, so the new block is returned as it is.
    if (copy == nullptr || size == 0)
        return copy;
    const void* from = GlobalLock(source);
    void* to = GlobalLock(copy);
    // Either lock can fail alone, so only the one that succeeded is undone before the copy is
    // freed.
    if (from == nullptr || to == nullptr) {
        if (from != nullptr)
            GlobalUnlock(source);
        if (to != nullptr)
            GlobalUnlock(copy);
        GlobalFree(copy);
        return nullptr;
    }
    std::memcpy(to, from, size);
    GlobalUnlock(source);
    GlobalUnlock(copy);
    return copy;
}

// The format argument wins over the one in the description. Without a description the request is
// for the full content, in global memory, with -1 for the index as this aspect expects.
FORMATETC formatFor(CLIPFORMAT format, LPFORMATETC description) {
    if (description != nullptr) {
        FORMATETC f = *description;
        f.cfFormat = format;
        return f;
    }
    return FORMATETC{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

// Knows two identities, IUnknown and the object's own interface, and gives the same pointer for
// both. A successful answer carries a reference the caller must release; a refused one sets the
// pointer to null.
template <class T> HRESULT answerInterface(T* self, REFIID own, REFIID iid, void** object) {
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == own) {
        *object = self;
        self->AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

} // namespace

BOOL AfxOleInit() {
    // S_FALSE, returned when the thread is already initialized, also counts as success.
    return SUCCEEDED(OleInitialize(nullptr)) ? TRUE : FALSE;
}

// ---- COleDataSource

COleDataSource::COleDataSource() {
    win32impl::dataObjectMade();
}

COleDataSource::~COleDataSource() {
    Empty();
    win32impl::dataObjectGone();
}

// Takes ownership of the block: it is kept until replaced or emptied, or freed here when the
// description rules out global memory. Callers must not free it afterwards.
void COleDataSource::CacheGlobalData(CLIPFORMAT format, HGLOBAL block, LPFORMATETC description) {
    if (block == nullptr)
        return;
    if (description != nullptr && (description->tymed & TYMED_HGLOBAL) == 0) {
        GlobalFree(block);
        return;
    }
    for (Entry& e : m_entries) {
        if (e.format == format) {
            // Caching the same handle again must not free it, or the entry would point to a dead
            // block.
            if (e.block != block)
                GlobalFree(e.block);
            e.block = block;
            return;
        }
    }
    m_entries.push_back(Entry{format, block});
}

void COleDataSource::Empty() {
    for (Entry& e : m_entries)
        GlobalFree(e.block);
    m_entries.clear();
}

const COleDataSource::Entry* COleDataSource::find(CLIPFORMAT format) const {
    for (const Entry& e : m_entries)
        if (e.format == format)
            return &e;
    return nullptr;
}

// Lets the drop source decide whether the drag starts, then runs the OLE loop. Returns the effect
// only for a completed drop; a cancelled or failed drag gives DROPEFFECT_NONE. Without a
// dropSource a local one serves for the length of the call.
DROPEFFECT COleDataSource::DoDragDrop(DWORD effects, LPCRECT startRect, COleDropSource* dropSource) {
    COleDropSource fallback;
    COleDropSource* source = dropSource != nullptr ? dropSource : &fallback;
    if (startRect != nullptr)
        source->m_rectStartDrag = CRect(startRect);
    else
        source->m_rectStartDrag.SetRectEmpty();
    if (!source->OnBeginDrag(CWnd::GetCapture()))
        return DROPEFFECT_NONE;
    // Kept alive for the loop even if its maker lets go inside it.
    InternalAddRef();
    DWORD effect = DROPEFFECT_NONE;
    const HRESULT result = ::DoDragDrop(&m_xDataObject, source->GetDropSource(), effects, &effect);
    InternalRelease();
    return result == DRAGDROP_S_DROP ? effect : DROPEFFECT_NONE;
}

DWORD COleDataSource::InternalAddRef() {
    return ++m_dwRef;
}

// The last release deletes the object, so the count is returned from a local: from 2 it returns 1,
// from 1 it deletes and returns 0. A count already at 0 is left there and does not wrap round.
DWORD COleDataSource::InternalRelease() {
    if (m_dwRef == 0)
        return 0;
    const DWORD left = --m_dwRef;
    if (left == 0)
        delete this;
    return left;
}

// The pointer comes with a reference of its own, which the caller has to release.
LPDATAOBJECT COleDataSource::GetDataObject() {
    InternalAddRef();
    return &m_xDataObject;
}

HRESULT COleDataSource::XDataObject::QueryInterface(REFIID iid, void** object) {
    return answerInterface<IDataObject>(this, IID_IDataObject, iid, object);
}

// The inner object has no count of its own. A reference to it keeps the whole data source alive,
// since it is a member of it.
ULONG COleDataSource::XDataObject::AddRef() {
    return outer_.InternalAddRef();
}

ULONG COleDataSource::XDataObject::Release() {
    return outer_.InternalRelease();
}

HRESULT COleDataSource::XDataObject::GetData(FORMATETC* format, STGMEDIUM* medium) {
    if (medium == nullptr)
        return E_POINTER;
    // Checked first, so the find below cannot return null and format is known to be set.
    const HRESULT query = QueryGetData(format);
    if (query != S_OK)
        return query;
    // The receiver gets its own copy: the null release pointer in the medium makes it the one to
    // free the block, while the cached one stays here.
    HGLOBAL copy = copyBlock(outer_.find(format->cfFormat)->block);
    if (copy == nullptr)
        return E_OUTOFMEMORY;
    *medium = STGMEDIUM{TYMED_HGLOBAL, copy, nullptr};
    return S_OK;
}

// Compares the clipboard format and the medium only. An unknown format gives DV_E_FORMATETC, a
// known one asked for without global memory DV_E_TYMED.
HRESULT COleDataSource::XDataObject::QueryGetData(FORMATETC* format) {
    if (format == nullptr)
        return E_INVALIDARG;
    if (outer_.find(format->cfFormat) == nullptr)
        return DV_E_FORMATETC;
    return (format->tymed & TYMED_HGLOBAL) != 0 ? S_OK : DV_E_TYMED;
}

// ---- COleDropSource

COleDropSource::COleDropSource() = default;

// Returns TRUE when the drag should start. It does so at once if the start rectangle is empty or
// the cursor is already outside it; otherwise it waits in its own message loop until the cursor
// leaves the rectangle, or gives up.
BOOL COleDropSource::OnBeginDrag(CWnd* wnd) {
    (void)wnd;
    const std::pair<int, DWORD> buttons[] = {
        {VK_LBUTTON, MK_LBUTTON}, {VK_RBUTTON, MK_RBUTTON}, {VK_MBUTTON, MK_MBUTTON}};
    // GetKeyState is negative while a key is down. Left and right held together give MK_LBUTTON |
    // MK_RBUTTON.
    auto held = [&buttons] {
        DWORD bits = 0;
        for (const auto& [vk, bit] : buttons)
            if (GetKeyState(vk) < 0)
                bits |= bit;
        return bits;
    };
    m_dwButtonDrop = held();
    // With no button down the drag counts as a left-button one, so that QueryContinueDrag has a
    // bit to test.
    if (m_dwButtonDrop == 0)
        m_dwButtonDrop = MK_LBUTTON;
    if (m_rectStartDrag.IsRectEmpty())
        return TRUE;
    POINT p{};
    GetCursorPos(&p);
    if (!m_rectStartDrag.PtInRect(p))
        return TRUE;
    // Input is the drag's own until it starts or gives up.
    win32::Win32ModalLoop loop(wnd != nullptr ? wnd->m_hWnd : nullptr);
    MSG msg{};
    for (;;) {
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!loop.idle())
                return FALSE;
            continue;
        }
        if (msg.message == WM_QUIT) {
            // The quit message has been taken from the queue, so it is posted again for the outer
            // loop to see.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return FALSE;
        }
        const bool mouse = msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST;
        const bool key = msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST;
        // Painting, timers and the like go on as usual. Mouse and key messages are not dispatched,
        // so no window reacts to them during the wait.
        if (!mouse && !key) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
            continue;
        }
        if ((msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && msg.wParam == VK_ESCAPE)
            return FALSE;
        // Gives up once none of the starting buttons is down. If left and right began it, letting
        // go of one does not end it.
        if ((held() & m_dwButtonDrop) == 0)
            return FALSE;
        GetCursorPos(&p);
        if (!m_rectStartDrag.PtInRect(p))
            return TRUE;
    }
}

// Escape is tested first, so it cancels even when the button comes up at the same moment. The drop
// happens when all buttons recorded by OnBeginDrag are up.
SCODE COleDropSource::QueryContinueDrag(BOOL escapePressed, DWORD keyState) {
    if (escapePressed)
        return DRAGDROP_S_CANCEL;
    if ((keyState & m_dwButtonDrop) == 0)
        return DRAGDROP_S_DROP;
    return S_OK;
}

SCODE COleDropSource::GiveFeedback(DROPEFFECT) {
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

HRESULT COleDropSource::XDropSource::QueryInterface(REFIID iid, void** object) {
    return answerInterface<IDropSource>(this, IID_IDropSource, iid, object);
}

// ---- COleDataObject

COleDataObject::~COleDataObject() {
    Release();
}

// Lets go of the earlier object first. With autoRelease this object takes over the caller's
// reference and adds none; without it the pointer is only borrowed.
void COleDataObject::Attach(LPDATAOBJECT data, BOOL autoRelease) {
    Release();
    m_lpDataObject = data;
    m_bAutoRelease = autoRelease;
}

// The reference goes to the caller along with the pointer, so nothing is released here.
LPDATAOBJECT COleDataObject::Detach() {
    LPDATAOBJECT data = m_lpDataObject;
    m_lpDataObject = nullptr;
    return data;
}

void COleDataObject::Release() {
    if (m_lpDataObject != nullptr && m_bAutoRelease)
        m_lpDataObject->Release();
    m_lpDataObject = nullptr;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT format, LPFORMATETC description) {
    if (m_lpDataObject == nullptr)
        return FALSE;
    FORMATETC f = formatFor(format, description);
    return m_lpDataObject->QueryGetData(&f) == S_OK ? TRUE : FALSE;
}

// Returns a block the caller must free, or null when the format is not offered, is not in global
// memory or cannot be copied.
HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT format, LPFORMATETC description) {
    if (m_lpDataObject == nullptr)
        return nullptr;
    FORMATETC f = formatFor(format, description);
    STGMEDIUM medium{};
    if (m_lpDataObject->GetData(&f, &medium) != S_OK)
        return nullptr;
    if (medium.tymed != TYMED_HGLOBAL || medium.hGlobal == nullptr) {
        ReleaseStgMedium(&medium);
        return nullptr;
    }
    if (medium.pUnkForRelease == nullptr)
        return medium.hGlobal; // already the caller's
    // Shared with its maker: the caller gets a copy of its own.
    HGLOBAL copy = copyBlock(medium.hGlobal);
    // Must come after the copy, since the release may end the life of the shared block.
    ReleaseStgMedium(&medium);
    return copy;
}

// ---- COleDropTarget

COleDropTarget::COleDropTarget() = default;

COleDropTarget::~COleDropTarget() {
    *m_alive = false;
    // The life flag is cleared before this, so a callback still on the stack learns that the
    // target is gone. Revoking then stops OLE from calling a destroyed object.
    Revoke();
}

// Serves one window at a time. The handle is stored only after success, so Revoke has nothing to
// undo after a failure.
BOOL COleDropTarget::Register(CWnd* wnd) {
    if (wnd == nullptr || m_hWnd != nullptr)
        return FALSE;
    if (RegisterDragDrop(wnd->m_hWnd, &m_xDropTarget) != S_OK)
        return FALSE;
    m_hWnd = wnd->m_hWnd;
    return TRUE;
}

void COleDropTarget::Revoke() {
    if (m_hWnd == nullptr)
        return;
    RevokeDragDrop(m_hWnd);
    m_hWnd = nullptr;
    m_dataObject.Release();
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) {
    return DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) {
    return DROPEFFECT_NONE;
}

BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) {
    return FALSE;
}

// The -1 means not handled and makes Drop go on to OnDrop. An override that returns any other
// value has the final word.
DROPEFFECT COleDropTarget::OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint) {
    return static_cast<DROPEFFECT>(-1);
}

void COleDropTarget::OnDragLeave(CWnd*) {}

DROPEFFECT COleDropTarget::OnDragScroll(CWnd*, DWORD, CPoint) {
    return DROPEFFECT_NONE;
}

// OLE reports screen coordinates, while the handlers expect them relative to the registered
// window.
CPoint COleDropTarget::clientPoint(POINTL screen) const {
    POINT p{screen.x, screen.y};
    ScreenToClient(m_hWnd, &p);
    return CPoint(p);
}

HRESULT COleDropTarget::XDropTarget::QueryInterface(REFIID iid, void** object) {
    return answerInterface<IDropTarget>(this, IID_IDropTarget, iid, object);
}

// The effect comes in as what the source allows and goes out as the answer. The handler's reply is
// masked with it: if only copy (1) is allowed, copy or move (3) becomes 1 and move (2) becomes 0.
HRESULT COleDropTarget::XDropTarget::DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) {
    if (effect == nullptr)
        return E_INVALIDARG;
    COleDropTarget& t = outer_;
    CWnd* wnd = CWnd::FromHandle(t.m_hWnd);
    if (data != nullptr)
        data->AddRef();
    t.m_dataObject.Attach(data, TRUE);
    const DWORD allowed = *effect;
    // The handler may delete the target. This copy of the flag outlives it and is checked before
    // members are touched again.
    const std::shared_ptr<bool> alive = t.m_alive;
    const DROPEFFECT answer =
        wnd != nullptr ? t.OnDragEnter(wnd, &t.m_dataObject, keyState, t.clientPoint(point)) & allowed : 0;
    *effect = answer;
    if (*alive)
        t.m_lastEffect = answer;
    return S_OK;
}

// Runs as DragEnter does, but brings no data: it relies on the object attached there.
HRESULT COleDropTarget::XDropTarget::DragOver(DWORD keyState, POINTL point, DWORD* effect) {
    if (effect == nullptr)
        return E_INVALIDARG;
    COleDropTarget& t = outer_;
    CWnd* wnd = CWnd::FromHandle(t.m_hWnd);
    const DWORD allowed = *effect;
    const std::shared_ptr<bool> alive = t.m_alive;
    const DROPEFFECT answer =
        wnd != nullptr ? t.OnDragOver(wnd, &t.m_dataObject, keyState, t.clientPoint(point)) & allowed : 0;
    *effect = answer;
    if (*alive)
        t.m_lastEffect = answer;
    return S_OK;
}

HRESULT COleDropTarget::XDropTarget::DragLeave() {
    COleDropTarget& t = outer_;
    const std::shared_ptr<bool> alive = t.m_alive;
    if (CWnd* wnd = CWnd::FromHandle(t.m_hWnd))
        t.OnDragLeave(wnd);
    // After a deletion in OnDragLeave, t refers to a dead object, whose destructor has already let
    // go of the data.
    if (!*alive)
        return S_OK;
    t.m_dataObject.Release();
    t.m_lastEffect = DROPEFFECT_NONE;
    return S_OK;
}

// Offers the drop to OnDropEx and, if that declines with -1, to OnDrop, which is given the last
// hover effect. If the last effect was copy and OnDrop returns TRUE, the source is told copy; on
// FALSE it is told none.
HRESULT COleDropTarget::XDropTarget::Drop(IDataObject* data, DWORD, POINTL point, DWORD* effect) {
    if (effect == nullptr)
        return E_INVALIDARG;
    COleDropTarget& t = outer_;
    CWnd* wnd = CWnd::FromHandle(t.m_hWnd);
    const DWORD allowed = *effect;
    DROPEFFECT result = DROPEFFECT_NONE;
    const std::shared_ptr<bool> alive = t.m_alive;
    if (wnd != nullptr) {
        // The reference is added before Attach, which first releases the object from DragEnter;
        // that is often this same one.
        if (data != nullptr)
            data->AddRef();
        t.m_dataObject.Attach(data, TRUE);
        const CPoint p = t.clientPoint(point);
        const DROPEFFECT last = t.m_lastEffect;
        result = t.OnDropEx(wnd, &t.m_dataObject, last, allowed, p);
        if (*alive && result == static_cast<DROPEFFECT>(-1))
            result = t.OnDrop(wnd, &t.m_dataObject, last, p) ? last : DROPEFFECT_NONE;
        // Still -1 when OnDropEx declined but deleted the target, so OnDrop was not asked; the
        // source must not see that marker as an effect.
        if (result == static_cast<DROPEFFECT>(-1))
            result = DROPEFFECT_NONE;
    }
    *effect = result;
    if (!*alive)
        return S_OK;
    // The drag is over: the data goes back and the next one starts with no remembered effect.
    t.m_dataObject.Release();
    t.m_lastEffect = DROPEFFECT_NONE;
    return S_OK;
}
