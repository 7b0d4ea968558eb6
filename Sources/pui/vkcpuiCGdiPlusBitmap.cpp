/*
 * Deletes the owned bitmap; an object holding null deletes nothing.
 */
#include "vkcpuiCGdiPlusBitmap.h"

CGdiPlusBitmap::~CGdiPlusBitmap() {
    delete m_pBitmap;
}
