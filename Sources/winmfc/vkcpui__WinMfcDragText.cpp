/*
 * Copies the text into a movable global block, hands that to an OLE data source and runs the drag
 * synchronously.
 */
#include "vkcpui__WinMfcDragText.h"
#include "vkcplatStringUtils.h"
#include "vkcpuiWinMfcDragDataSource.h"
#include "vkcpuiWinMfcDragDropSource.h"

#include <cstring>

namespace vkc::pui {

DROPEFFECT __dragText(const std::string& text) {
    const std::wstring wide = plat::utf8ToWString(text);
    // The terminating zero is counted, since CF_UNICODETEXT data ends with one.
    const SIZE_T bytes = (wide.size() + 1) * sizeof(WCHAR);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (block == nullptr)
        return DROPEFFECT_NONE;
    void* memory = GlobalLock(block);
    if (memory == nullptr) {
        GlobalFree(block);
        return DROPEFFECT_NONE;
    }
    std::memcpy(memory, wide.c_str(), bytes);
    GlobalUnlock(block);

    auto* source = new WinMfcDragDataSource;
    // From here the data source owns the block, so it is not freed below.
    source->CacheGlobalData(CF_UNICODETEXT, block);
    WinMfcDragDropSource dropSource;
    const DROPEFFECT effect = source->DoDragDrop(DROPEFFECT_COPY, nullptr, &dropSource);
    // Gives up the reference that came with new.
    source->InternalRelease();
    return effect;
}

} // namespace vkc::pui
