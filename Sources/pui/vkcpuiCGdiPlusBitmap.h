// A GDI+ bitmap owned by the framework: what the painters draw. Null means the object holds no image.
#pragma once

#include <windows.h>

#include <gdiplus.h>

class CGdiPlusBitmap {
public:
    CGdiPlusBitmap() = default;
    // Takes the bitmap over.
    explicit CGdiPlusBitmap(Gdiplus::Bitmap* bitmap) : m_pBitmap(bitmap) {}
    CGdiPlusBitmap(const CGdiPlusBitmap&) = delete;
    CGdiPlusBitmap& operator=(const CGdiPlusBitmap&) = delete;
    virtual ~CGdiPlusBitmap();

    Gdiplus::Bitmap* m_pBitmap = nullptr;
};
