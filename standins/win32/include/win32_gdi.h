// GDI: device contexts, fonts over the machine's fontconfig list, and font enumeration.
#pragma once

#include "win32_types.h"

VKC_DECLARE_HANDLE(HFONT);
using HGDIOBJ = void*;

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

using FONTENUMPROCW = int(CALLBACK*)(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM);

extern "C" {
// A device context for any live window, message-only ones included, also outside WM_PAINT. It starts with the
// stock font selected; EndPaint releases it.
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);

// Stock objects are never deleted; SYSTEM_FONT and DEFAULT_GUI_FONT are served.
HGDIOBJ GetStockObject(int object);
// Never refuses a description: a face name no family has is mapped to the machine's best match.
HFONT CreateFontIndirectW(const LOGFONTW* description);
// The fourteen values become a LOGFONTW (the face cut to 31 units, none for a null face) made as CreateFontIndirectW
// makes it.
HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCWSTR face);
// For a font, its LOGFONTW: without a buffer the size it takes; otherwise the first min(size, that) bytes are
// copied and counted. 0 for anything else.
int GetObjectW(HGDIOBJ object, int size, LPVOID buffer);
// Answers the object selected before, or null for a dead DC or object.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
// FALSE for a dead object and for a font still selected into a DC.
BOOL DeleteObject(HGDIOBJ object);

// One call per (family, character set); stops at a 0 answer and answers the procedure's last answer (1 when it was
// never called, 0 for bad arguments). A non-empty face name limits it to that family; a character set other than
// DEFAULT_CHARSET limits it to that set.
int EnumFontFamiliesExW(HDC hdc, LOGFONTW* description, FONTENUMPROCW proc, LPARAM param, DWORD flags);

// The table `tag` (its four bytes in memory order; 0 for the whole file) of the font selected into `hdc`. Without
// a buffer or with size 0: the table's size. Otherwise copies min(size, table size - offset) bytes and answers
// the count. GDI_ERROR for a stock font, a missing table, an offset beyond it, or a font that is not sfnt.
DWORD GetFontData(HDC hdc, DWORD tag, DWORD offset, LPVOID buffer, DWORD size);
}
