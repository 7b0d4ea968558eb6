/*
 * Defines the drop source's destructor, which adds no cleanup of its own.
 */
#include "vkcpuiWinMfcDragDropSource.h"

namespace vkc::pui {

WinMfcDragDropSource::~WinMfcDragDropSource() = default;

} // namespace vkc::pui
