/*
 * Copies encoded bytes into a global block and decodes a bitmap from a stream over it; release()
 * empties the object after a failure, before a reload and on destruction.
 */
#include "vkcpuiCGdiPlusBitmapResource.h"

#include <cstring>

CGdiPlusBitmapResource::~CGdiPlusBitmapResource() {
    release();
}

void CGdiPlusBitmapResource::release() {
    // The bitmap goes before the block, whose bytes it may still read.
    delete m_pBitmap;
    // Cleared because the base destructor deletes this pointer again.
    m_pBitmap = nullptr;
    if (m_hBuffer) {
        GlobalUnlock(m_hBuffer);
        GlobalFree(m_hBuffer);
        m_hBuffer = nullptr;
    }
}

bool CGdiPlusBitmapResource::load(const void* data, size_t size) {
    release();
    if (!data || size == 0)
        return false;

    m_hBuffer = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!m_hBuffer)
        return false;
    void* bytes = GlobalLock(m_hBuffer);
    if (!bytes) {
        release();
        return false;
    }
    std::memcpy(bytes, data, size);

    IStream* stream = nullptr;
    // FALSE keeps the block ours when the stream is released.
    if (CreateStreamOnHGlobal(m_hBuffer, FALSE, &stream) == S_OK) {
        Gdiplus::GpBitmap* bitmap = nullptr;
        Gdiplus::GdipCreateBitmapFromStream(stream, &bitmap);
        m_pBitmap = bitmap;
        stream->Release();
    }
    if (m_pBitmap && m_pBitmap->GetLastStatus() == Gdiplus::Ok)
        return true;
    release();
    return false;
}
