// OLE drag and drop: data objects, drop sources and drop targets, and the drag loop that joins them. Drags run
// inside one process: the stand-in has no other applications (tests play one through win32sim::dragInto).
#pragma once

#include "win32_com.h"
#include "windows.h"

#ifndef DRAGDROP_S_DROP
#define DRAGDROP_S_DROP static_cast<HRESULT>(0x00040100)
#define DRAGDROP_S_CANCEL static_cast<HRESULT>(0x00040101)
#define DRAGDROP_S_USEDEFAULTCURSORS static_cast<HRESULT>(0x00040102)
#define DRAGDROP_E_NOTREGISTERED static_cast<HRESULT>(0x80040100u)
#define DRAGDROP_E_ALREADYREGISTERED static_cast<HRESULT>(0x80040101u)
#define DRAGDROP_E_INVALIDHWND static_cast<HRESULT>(0x80040102u)
#define DV_E_FORMATETC static_cast<HRESULT>(0x80040064u)
#define DV_E_TYMED static_cast<HRESULT>(0x80040069u)
#endif

// Standard clipboard formats.
#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_OEMTEXT 7
#define CF_DIB 8
#define CF_UNICODETEXT 13
#define CF_HDROP 15
#define CF_LOCALE 16
#define CF_DIBV5 17

using CLIPFORMAT = WORD;
using SCODE = LONG;
using DROPEFFECT = DWORD;

#define DROPEFFECT_NONE 0
#define DROPEFFECT_COPY 1
#define DROPEFFECT_MOVE 2
#define DROPEFFECT_LINK 4
#define DROPEFFECT_SCROLL 0x80000000u

// Key state bits of the drag calls beyond the mouse message's MK_ bits.
#ifndef MK_ALT
#define MK_ALT 0x0020
#endif

enum TYMED : DWORD { TYMED_NULL = 0, TYMED_HGLOBAL = 1 };

struct POINTL {
    LONG x;
    LONG y;
};

struct FORMATETC {
    CLIPFORMAT cfFormat;
    DVTARGETDEVICE* ptd;
    DWORD dwAspect;
    LONG lindex;
    DWORD tymed;
};
using LPFORMATETC = FORMATETC*;

// Only global memory is carried.
struct STGMEDIUM {
    DWORD tymed;
    HGLOBAL hGlobal;
    IUnknown* pUnkForRelease;
};
using LPSTGMEDIUM = STGMEDIUM*;

inline constexpr IID IID_IDataObject{0x0000010e, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_IDropSource{0x00000121, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_IDropTarget{0x00000122, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// The data a drag carries. GetData hands the caller a medium of its own (ReleaseStgMedium frees it).
struct IDataObject : IUnknown {
    virtual HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) = 0;
    // S_OK when the format is offered in global memory, else DV_E_FORMATETC (DV_E_TYMED for another medium).
    virtual HRESULT QueryGetData(FORMATETC* format) = 0;

protected:
    ~IDataObject() = default;
};
using LPDATAOBJECT = IDataObject*;

// The dragging side: asked after every input of the drag whether to go on (S_OK), drop (DRAGDROP_S_DROP) or cancel
// (DRAGDROP_S_CANCEL), and told the effect the target under the pointer answered.
struct IDropSource : IUnknown {
    virtual HRESULT QueryContinueDrag(BOOL escapePressed, DWORD keyState) = 0;
    virtual HRESULT GiveFeedback(DWORD effect) = 0;

protected:
    ~IDropSource() = default;
};
using LPDROPSOURCE = IDropSource*;

// The receiving side of one window. Points are screen coordinates; `effect` comes in as the effects the source
// allows and goes out as the one the target would take (DROPEFFECT_NONE to refuse).
struct IDropTarget : IUnknown {
    virtual HRESULT DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) = 0;
    virtual HRESULT DragOver(DWORD keyState, POINTL point, DWORD* effect) = 0;
    virtual HRESULT DragLeave() = 0;
    virtual HRESULT Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) = 0;

protected:
    ~IDropTarget() = default;
};
using LPDROPTARGET = IDropTarget*;

extern "C" {
// Always succeeds: S_OK the first time on the thread, S_FALSE again; calls nest with OleUninitialize.
HRESULT OleInitialize(LPVOID reserved);
void OleUninitialize();

// One target per window, referenced while registered. E_INVALIDARG for a null target, DRAGDROP_E_INVALIDHWND for a
// dead window, DRAGDROP_E_ALREADYREGISTERED when the window has one.
HRESULT RegisterDragDrop(HWND hwnd, IDropTarget* target);
// Releases the window's target; DRAGDROP_E_NOTREGISTERED when it has none (a dead window's entry is still found).
HRESULT RevokeDragDrop(HWND hwnd);

// The drag loop. It takes the mouse capture and pumps the thread's messages until the source ends the drag; mouse
// and keyboard input is the drag's own and reaches no window. At the start and at every pointer move the window
// under the pointer (or its nearest ancestor with a target) is found: a new target gets DragEnter (the one before
// it DragLeave), the same one DragOver. Each answer is kept to the allowed effects. On DRAGDROP_S_DROP the current
// target gets Drop when its last answer was not DROPEFFECT_NONE (else DragLeave); on DRAGDROP_S_CANCEL it gets
// DragLeave. When the queue is empty the loop takes an idle turn of the nested-loop responder (win32sim::onModal,
// whose steps are offered the drag's own hidden window); a responder that gives up, or WM_QUIT (posted again),
// cancels the drag. The capture is released when the drag ends.
// Answers DRAGDROP_S_DROP when Drop was called (*effect its answer, kept to the allowed effects), else
// DRAGDROP_S_CANCEL with *effect DROPEFFECT_NONE; E_INVALIDARG for a null argument.
HRESULT DoDragDrop(IDataObject* data, IDropSource* source, DWORD allowedEffects, DWORD* effect);

// Frees the block of a medium GetData handed out (or releases its pUnkForRelease instead) and empties it.
void ReleaseStgMedium(STGMEDIUM* medium);
}
