// The MFC wrappers of device contexts and GDI objects, and CRect's arithmetic.
#include "afxwin.h"

#include <algorithm>
#include <unordered_map>

// ---- CRect

void CRect::OffsetRect(int dx, int dy) {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
}

// Moves each side outwards by its own amount, and inwards for a negative one: {10, 10, 20, 20}
// with 2, 3, 4, 5 becomes {8, 7, 24, 25}.
void CRect::InflateRect(int l, int t, int r, int b) {
    left -= l;
    top -= t;
    right += r;
    bottom += b;
}

void CRect::NormalizeRect() {
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

// {0, 0, 10, 10} and {5, 5, 20, 20} give {5, 5, 10, 10}. Rectangles that only touch, such as {0,
// 0, 10, 10} and {10, 0, 20, 10}, have left equal to right and count as no overlap.
BOOL CRect::IntersectRect(LPCRECT a, LPCRECT b) {
    if (a == nullptr || b == nullptr) {
        SetRectEmpty();
        return FALSE;
    }
    // Built apart from this object, since a or b may point to it.
    const RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
                 std::min(a->bottom, b->bottom)};
    if (r.right <= r.left || r.bottom <= r.top) {
        SetRectEmpty();
        return FALSE;
    }
    *static_cast<RECT*>(this) = r;
    return TRUE;
}

// Gives the smallest rectangle around both: {0, 0, 10, 10} and {20, 20, 30, 30} give {0, 0, 30,
// 30}. An empty one is ignored and does not stretch the result to its position. The inputs are
// copied first, so either may be this object.
BOOL CRect::UnionRect(LPCRECT a, LPCRECT b) {
    const CRect ra(a);
    const CRect rb(b);
    if (ra.IsRectEmpty() && rb.IsRectEmpty()) {
        SetRectEmpty();
        return FALSE;
    }
    if (ra.IsRectEmpty() || rb.IsRectEmpty()) {
        *this = ra.IsRectEmpty() ? rb : ra;
        return TRUE;
    }
    SetRect(std::min(ra.left, rb.left), std::min(ra.top, rb.top), std::max(ra.right, rb.right),
            std::max(ra.bottom, rb.bottom));
    return TRUE;
}

// ---- GDI objects

template <class T> T* CGdiObject::Borrow(HGDIOBJ object) {
    if (object == nullptr)
        return nullptr;
    // One map per wrapper type and thread. The same handle gives the same wrapper again, and the
    // pointer stays good as the map grows because the map holds it through unique_ptr.
    thread_local std::unordered_map<HGDIOBJ, std::unique_ptr<T>> borrowed;
    auto& slot = borrowed[object];
    if (!slot) {
        slot = std::make_unique<T>();
        slot->m_hObject = object;
        // Keeps the destructor from deleting a handle the wrapper does not own.
        slot->m_borrowed = true;
    }
    return slot.get();
}

CGdiObject::~CGdiObject() {
    if (!m_borrowed)
        DeleteObject();
}

// A handle already held is not replaced; it has to be detached or deleted first.
BOOL CGdiObject::Attach(HGDIOBJ object) {
    if (object == nullptr || m_hObject != nullptr)
        return FALSE;
    m_hObject = object;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ object = m_hObject;
    m_hObject = nullptr;
    return object;
}

// Detach empties the member before the handle is deleted, so a second call, or the destructor,
// finds nothing to delete.
BOOL CGdiObject::DeleteObject() {
    if (m_hObject == nullptr)
        return FALSE;
    return ::DeleteObject(Detach());
}

// The stock handle is held like an owned one; GDI allows DeleteObject on stock objects without
// harm.
BOOL CGdiObject::CreateStockObject(int index) {
    return Attach(::GetStockObject(index));
}

CBrush* CBrush::FromHandle(HBRUSH brush) {
    return Borrow<CBrush>(brush);
}

CPen* CPen::FromHandle(HPEN pen) {
    return Borrow<CPen>(pen);
}

CFont* CFont::FromHandle(HFONT font) {
    return Borrow<CFont>(font);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
    return Attach(::CreateCompatibleBitmap(dc != nullptr ? dc->m_hDC : nullptr, width, height));
}

CBitmap* CBitmap::FromHandle(HBITMAP bitmap) {
    return Borrow<CBitmap>(bitmap);
}

// ---- Device contexts

namespace {

// Deriving from CGdiObject opens Borrow to the CDC methods that return an object of no particular
// type.
struct BorrowedGeneric : CGdiObject {
    static CGdiObject* of(HGDIOBJ object) { return Borrow<CGdiObject>(object); }
};

} // namespace

// Deletes only a context this object owns. The paint, client and window contexts below detach
// theirs in their own destructors, which run first, because those must not go to DeleteDC.
CDC::~CDC() {
    if (!m_borrowed && m_hDC != nullptr)
        ::DeleteDC(Detach());
}

// Same scheme as CGdiObject::Borrow: one non-owning wrapper for each handle and thread, made on
// first use.
CDC* CDC::FromHandle(HDC hdc) {
    if (hdc == nullptr)
        return nullptr;
    thread_local std::unordered_map<HDC, std::unique_ptr<CDC>> borrowed;
    auto& slot = borrowed[hdc];
    if (!slot) {
        slot = std::make_unique<CDC>();
        slot->m_hDC = slot->m_hAttribDC = hdc;
        slot->m_borrowed = true;
    }
    return slot.get();
}

// Sets both handles together, as Detach clears them together. Refuses null and refuses to replace
// a held context.
BOOL CDC::Attach(HDC hdc) {
    if (hdc == nullptr || m_hDC != nullptr)
        return FALSE;
    m_hDC = m_hAttribDC = hdc;
    return TRUE;
}

HDC CDC::Detach() {
    HDC hdc = m_hDC;
    m_hDC = m_hAttribDC = nullptr;
    return hdc;
}

BOOL CDC::CreateCompatibleDC(CDC* dc) {
    return Attach(::CreateCompatibleDC(dc != nullptr ? dc->m_hDC : nullptr));
}

BOOL CDC::DeleteDC() {
    if (m_hDC == nullptr)
        return FALSE;
    return ::DeleteDC(Detach());
}

// Returns the object that was selected before, in a borrowed wrapper, so the caller can select it
// back. A null argument leaves the context unchanged. The typed overloads below work the same way.
CGdiObject* CDC::SelectObject(CGdiObject* object) {
    if (object == nullptr)
        return nullptr;
    return BorrowedGeneric::of(::SelectObject(m_hDC, object->m_hObject));
}

CBrush* CDC::SelectObject(CBrush* brush) {
    if (brush == nullptr)
        return nullptr;
    return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, brush->m_hObject)));
}

CPen* CDC::SelectObject(CPen* pen) {
    if (pen == nullptr)
        return nullptr;
    return CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, pen->m_hObject)));
}

CFont* CDC::SelectObject(CFont* font) {
    if (font == nullptr)
        return nullptr;
    return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, font->m_hObject)));
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    if (bitmap == nullptr)
        return nullptr;
    return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, bitmap->m_hObject)));
}

CGdiObject* CDC::SelectStockObject(int index) {
    HGDIOBJ stock = ::GetStockObject(index);
    return stock != nullptr ? BorrowedGeneric::of(::SelectObject(m_hDC, stock)) : nullptr;
}

// The brush lives for this one call and is never selected into the context, so it can be deleted
// straight away.
void CDC::FillSolidRect(LPCRECT rect, COLORREF color) {
    HBRUSH brush = ::CreateSolidBrush(color);
    ::FillRect(m_hDC, rect, brush);
    ::DeleteObject(brush);
}

// Returns the old position, or (0, 0) if the call does not fill it in.
CPoint CDC::MoveTo(int x, int y) {
    POINT previous{0, 0};
    ::MoveToEx(m_hDC, x, y, &previous);
    return CPoint(previous);
}

BOOL CDC::TextOut(int x, int y, const CString& text) {
    return ::ExtTextOutW(m_hDC, x, y, 0, nullptr, text.GetString(), static_cast<UINT>(text.GetLength()), nullptr);
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, const int* dx) {
    return ::ExtTextOutW(m_hDC, x, y, options, rect, text.GetString(), static_cast<UINT>(text.GetLength()), dx);
}

CSize CDC::GetTextExtent(const CString& text) const {
    SIZE size{0, 0};
    ::GetTextExtentPoint32W(m_hDC, text.GetString(), text.GetLength(), &size);
    return CSize(size);
}

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd != nullptr ? wnd->m_hWnd : nullptr) {
    // BeginPaint fills m_ps, which must stay unchanged until EndPaint takes it back in the
    // destructor.
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

// EndPaint gives the context back; Detach then leaves the base destructor nothing to delete.
CPaintDC::~CPaintDC() {
    if (m_hDC != nullptr)
        ::EndPaint(m_hWnd, &m_ps);
    Detach();
}

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd != nullptr ? wnd->m_hWnd : nullptr) {
    // GetDC(nullptr) would return the context of the whole screen, so without a window this object
    // stays empty.
    if (m_hWnd != nullptr)
        Attach(::GetDC(m_hWnd));
}

// Detach hands over the handle and clears it in one step, so it goes to ReleaseDC and not also to
// DeleteDC.
CClientDC::~CClientDC() {
    if (m_hDC != nullptr)
        ::ReleaseDC(m_hWnd, Detach());
}

// Unlike CClientDC, covers the whole window with its frame and caption.
CWindowDC::CWindowDC(CWnd* wnd) : m_hWnd(wnd != nullptr ? wnd->m_hWnd : nullptr) {
    if (m_hWnd != nullptr)
        Attach(::GetWindowDC(m_hWnd));
}

CWindowDC::~CWindowDC() {
    if (m_hDC != nullptr)
        ::ReleaseDC(m_hWnd, Detach());
}
