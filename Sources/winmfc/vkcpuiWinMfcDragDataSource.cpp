/*
 * Defines the drag data source's destructor, which adds no cleanup of its own.
 */
#include "vkcpuiWinMfcDragDataSource.h"

namespace vkc::pui {

WinMfcDragDataSource::~WinMfcDragDataSource() = default;

} // namespace vkc::pui
