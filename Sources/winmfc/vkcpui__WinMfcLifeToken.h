// A control's life token (CWnd::GetLifeToken): false once the control is destroyed. The window procedure up the
// stack holds a copy as well, so the token outlives the control and only its value tells. A handler that calls out
// (an owner's callback may delete the control) takes the token first and asks it afterwards.
#pragma once

#include <memory>

namespace vkc::pui {

using __LifeToken = std::shared_ptr<const bool>;

// Whether the control outlived the call just made.
inline bool __alive(const __LifeToken& token) {
    return token && *token;
}

} // namespace vkc::pui
