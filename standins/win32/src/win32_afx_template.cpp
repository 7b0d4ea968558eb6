// Dialogs made from the dialog templates of the resource module.
#include "afxwin.h"

#include "win32_resource.h"

BOOL CDialog::Create(LPCWSTR templateName, CWnd* parent)
{
    if (templateName == nullptr)
        return FALSE;
    HINSTANCE module = AfxGetResourceHandle();
    HRSRC found = ::FindResourceW(module, templateName, RT_DIALOG);
    HGLOBAL loaded = found != nullptr ? ::LoadResource(module, found) : nullptr;
    const void* data = loaded != nullptr ? ::LockResource(loaded) : nullptr;
    if (data == nullptr)
        return FALSE;
    return CreateIndirect(data, ::SizeofResource(module, found), parent, module);
}
