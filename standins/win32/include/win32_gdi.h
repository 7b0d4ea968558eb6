// GDI: device contexts, fonts over the machine's fontconfig list, font enumeration, brushes, pens, bitmaps and
// unantialiased drawing over Cairo, text over Pango.
#pragma once

#include "win32_types.h"

VKC_DECLARE_HANDLE(HFONT);
VKC_DECLARE_HANDLE(HPEN);
VKC_DECLARE_HANDLE(HBITMAP);
VKC_DECLARE_HANDLE(HPALETTE);
using HGDIOBJ = void*;

// 0x00BBGGRR, red in the low byte.
using COLORREF = DWORD;
#define RGB(r, g, b)                                                                                                   \
    (static_cast<COLORREF>(static_cast<BYTE>(r) | (static_cast<DWORD>(static_cast<BYTE>(g)) << 8) |                    \
                           (static_cast<DWORD>(static_cast<BYTE>(b)) << 16)))
#define GetRValue(c) (static_cast<BYTE>((c)&0xFF))
#define GetGValue(c) (static_cast<BYTE>(((c) >> 8) & 0xFF))
#define GetBValue(c) (static_cast<BYTE>(((c) >> 16) & 0xFF))
#define CLR_INVALID 0xFFFFFFFF

#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8

#define PS_SOLID 0
#define PS_NULL 5

#define TRANSPARENT 1
#define OPAQUE 2

#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_3DFACE COLOR_BTNFACE
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19

#define SRCCOPY 0x00CC0020
#define PATCOPY 0x00F00021
#define BLACKNESS 0x00000042
#define WHITENESS 0x00FF0062

#define PT_CLOSEFIGURE 0x01
#define PT_LINETO 0x02
#define PT_BEZIERTO 0x04
#define PT_MOVETO 0x06

#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_NOCLIP 0x00000100
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_EDITCONTROL 0x00002000
#define DT_END_ELLIPSIS 0x00008000

#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

#define BI_RGB 0
#define DIB_RGB_COLORS 0

#define NULLREGION 1
#define SIMPLEREGION 2
#define ERROR 0

#define LF_FACESIZE 32

#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define SHIFTJIS_CHARSET 128
#define HANGUL_CHARSET 129
#define GB2312_CHARSET 134
#define CHINESEBIG5_CHARSET 136
#define RUSSIAN_CHARSET 204

#define OUT_DEFAULT_PRECIS 0
#define OUT_TT_PRECIS 4
#define OUT_STROKE_PRECIS 3

#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0

#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0

#define FW_DONTCARE 0
#define FW_NORMAL 400
#define FW_BOLD 700

#define RASTER_FONTTYPE 0x0001
#define DEVICE_FONTTYPE 0x0002
#define TRUETYPE_FONTTYPE 0x0004

#define SYSTEM_FONT 13
#define DEFAULT_GUI_FONT 17

#define GDI_ERROR 0xFFFFFFFFL

struct LOGFONTW {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    WCHAR lfFaceName[LF_FACESIZE];
};
using LPLOGFONTW = LOGFONTW*;

struct TEXTMETRICW {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    WCHAR tmFirstChar;
    WCHAR tmLastChar;
    WCHAR tmDefaultChar;
    WCHAR tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight; // negative: top-down rows
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

struct DRAWTEXTPARAMS {
    UINT cbSize;
    int iTabLength;
    int iLeftMargin;
    int iRightMargin;
    UINT uiLengthDrawn;
};
using LPDRAWTEXTPARAMS = DRAWTEXTPARAMS*;

using FONTENUMPROCW = int(CALLBACK*)(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM);

extern "C" {
// A device context for any live window, message-only ones included, also outside WM_PAINT. It starts with the
// stock font selected; EndPaint releases it.
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);

// Stock objects are never deleted: the brushes and pens above, SYSTEM_FONT and DEFAULT_GUI_FONT.
HGDIOBJ GetStockObject(int object);
// Never refuses a description: a face name no family has is mapped to the machine's best match.
HFONT CreateFontIndirectW(const LOGFONTW* description);
// The fourteen values become a LOGFONTW (the face cut to 31 units, none for a null face) made as CreateFontIndirectW
// makes it.
HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCWSTR face);
// For a font, its LOGFONTW; for a bitmap, its BITMAP. Without a buffer the size it takes; otherwise the first
// min(size, that) bytes are copied and counted. 0 for anything else.
int GetObjectW(HGDIOBJ object, int size, LPVOID buffer);
// Answers the object of the same kind selected before, or null for a dead DC or object (and for a bitmap into a
// window DC or one already selected elsewhere).
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
// FALSE for a dead object and for an object still selected into a DC.
BOOL DeleteObject(HGDIOBJ object);

// One call per (family, character set); stops at a 0 answer and answers the procedure's last answer (1 when it was
// never called, 0 for bad arguments). A non-empty face name limits it to that family; a character set other than
// DEFAULT_CHARSET limits it to that set.
int EnumFontFamiliesExW(HDC hdc, LOGFONTW* description, FONTENUMPROCW proc, LPARAM param, DWORD flags);

// The table `tag` (its four bytes in memory order; 0 for the whole file) of the font selected into `hdc`. Without
// a buffer or with size 0: the table's size. Otherwise copies min(size, table size - offset) bytes and answers
// the count. GDI_ERROR for a stock font, a missing table, an offset beyond it, or a font that is not sfnt.
DWORD GetFontData(HDC hdc, DWORD tag, DWORD offset, LPVOID buffer, DWORD size);

HBRUSH CreateSolidBrush(COLORREF color);
// PS_SOLID and PS_NULL; other styles draw solid.
HPEN CreatePen(int style, int width, COLORREF color);
COLORREF GetSysColor(int index);

// Each answers the previous value; 0 (CLR_INVALID for colours) for a dead DC.
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);

// A memory DC holds a 1 x 1 stock bitmap until one is selected; a bitmap is selected into one memory DC at a time.
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
// 24- and 32-bit top-down (negative height) BI_RGB sections; anything else answers null.
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);
// The clip rectangle in logical coordinates: SIMPLEREGION, NULLREGION when empty, ERROR for a dead DC.
int GetClipBox(HDC hdc, LPRECT rect);
// Narrows the clip to its part inside the rectangle (logical coordinates, right and bottom exclusive); answers as
// GetClipBox does for the new clip.
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);

// Pixel-exact, unantialiased; right and bottom edges are exclusive. A DC with nothing to draw on answers failure.
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush);
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);
BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT previous);
BOOL LineTo(HDC hdc, int x, int y); // the end point is not drawn
BOOL PolyDraw(HDC hdc, const POINT* points, const BYTE* types, int count);
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
BOOL Polygon(HDC hdc, const POINT* points, int count);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC hdc, int x, int y);
BOOL BitBlt(HDC hdc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop);
BOOL DrawFocusRect(HDC hdc, const RECT* rect);

// Text through Pango with the selected font. A count of -1 means up to the terminating 0.
int DrawTextW(HDC hdc, LPCWSTR text, int count, LPRECT rect, UINT format);
int DrawTextExW(HDC hdc, LPWSTR text, int count, LPRECT rect, UINT format, LPDRAWTEXTPARAMS params);
BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const int* dx);
BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, SIZE* size);
BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* metrics);
}
