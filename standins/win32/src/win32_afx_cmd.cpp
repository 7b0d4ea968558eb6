// Command and notification dispatch through the message-map chain.
#include "afxwin.h"

namespace {

// Commands and notifications match on message, notification code (low word) and an identifier range; reflected
// ones carry no identifier.
const AFX_MSGMAP_ENTRY* findCommandEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id) {
    for (; map != nullptr; map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nSig != AfxSig_end || e->nMessage != 0; ++e) {
            if (e->nMessage == message && LOWORD(e->nCode) == code && id >= e->nID && id <= e->nLastID)
                return e;
        }
    }
    return nullptr;
}

} // namespace

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, void*) {
    UINT message = HIWORD(static_cast<DWORD>(nCode));
    if (message == 0)
        message = WM_COMMAND;
    const UINT code = LOWORD(static_cast<DWORD>(nCode));
    const AFX_MSGMAP_ENTRY* e = findCommandEntry(GetMessageMap(), message, code, nID);
    if (e == nullptr)
        return FALSE;
    // Nothing of this object is read once the handler has run: it may have deleted the object.
    auto* notify = static_cast<AFX_NOTIFY*>(pExtra);
    switch (e->nSig) {
    case AfxSigCmd_v:
        (this->*e->pfn)();
        return TRUE;
    case AfxSigCmd_b:
        return (this->*std::bit_cast<BOOL (CCmdTarget::*)()>(e->pfn))();
    case AfxSigNotify_v:
    case AfxSigNotify_b: {
        LRESULT ignored = 0;
        NMHDR* header = notify != nullptr ? notify->pNMHDR : nullptr;
        LRESULT* result = notify != nullptr && notify->pResult != nullptr ? notify->pResult : &ignored;
        if (e->nSig == AfxSigNotify_b)
            return (this->*std::bit_cast<BOOL (CCmdTarget::*)(NMHDR*, LRESULT*)>(e->pfn))(header, result);
        (this->*std::bit_cast<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(e->pfn))(header, result);
        return TRUE;
    }
    default:
        return FALSE;
    }
}
