// The data of a text drag started from a control: one CF_UNICODETEXT block, released after the drag.
#pragma once

#include <afxole.h>

namespace vkc::pui {

class WinMfcDragDataSource : public COleDataSource {
public:
    WinMfcDragDataSource() = default;
    ~WinMfcDragDataSource() override;
};

} // namespace vkc::pui
