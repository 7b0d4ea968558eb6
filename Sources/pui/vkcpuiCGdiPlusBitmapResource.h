// A bitmap decoded from encoded bytes (PNG, or anything GDI+ reads). GDI+ may read a stream's bytes again while the
// bitmap lives, so the bytes stay in a locked global block for as long as the bitmap does.
#pragma once

#include "vkcpuiCGdiPlusBitmap.h"

#include <cstddef>

class CGdiPlusBitmapResource : public CGdiPlusBitmap {
public:
    CGdiPlusBitmapResource() = default;
    // Takes the bitmap over; there are no encoded bytes to keep.
    explicit CGdiPlusBitmapResource(Gdiplus::Bitmap* bitmap) : CGdiPlusBitmap(bitmap) {}
    ~CGdiPlusBitmapResource() override;

    // Drops what the object held, then decodes the bytes. False, holding nothing, when there are no bytes or they
    // are not an image.
    bool load(const void* data, size_t size);

    HGLOBAL m_hBuffer = nullptr;

private:
    void release();
};
