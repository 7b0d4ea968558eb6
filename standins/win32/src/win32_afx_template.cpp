// Dialogs made from the dialog templates of the resource module.
#include "afxwin.h"
#include "win32_afx_state.h"

#include "win32_resource.h"
#include "win32sim_resource.h"

#include <cstdint>
#include <mutex>

namespace {

// Makes a dialog from a template resource and keeps a list of the template names that were not
// found. CDialog::Create looks the name up in the resource module, notes a miss, and hands the
// bytes of a found template to CreateIndirect. The list is shared by all threads, so each access
// holds missingMutex, and a reader gets a copy that later misses cannot change.
std::mutex missingMutex;
std::vector<std::string>& missing() {
    static std::vector<std::string> names;
    return names;
}

// A numbered name is "#" and its number, a text name its text (as UTF-8).
void noteMissingTemplate(LPCWSTR name) {
    std::string text;
    if (IS_INTRESOURCE(name)) {
        text = "#" + std::to_string(reinterpret_cast<uintptr_t>(name));
    } else {
        for (; *name != 0; ++name)
            text += *name < 0x80 ? static_cast<char>(*name) : '?';
    }
    std::lock_guard<std::mutex> lock(missingMutex);
    missing().push_back(text);
}

} // namespace

namespace win32sim {

std::vector<std::string> missingDialogTemplates() {
    std::lock_guard<std::mutex> lock(missingMutex);
    return missing();
}

void clearMissingDialogTemplates() {
    std::lock_guard<std::mutex> lock(missingMutex);
    missing().clear();
}

} // namespace win32sim

BOOL CDialog::Create(LPCWSTR templateName, CWnd* parent) {
    // Set before AfxGetResourceHandle is asked, so that the lookup goes to the resources of the
    // module that called Create.
    win32impl::AfxCallScope served(__builtin_return_address(0));
    if (templateName == nullptr)
        return FALSE;
    HINSTANCE module = AfxGetResourceHandle();
    HRSRC found = ::FindResourceW(module, templateName, RT_DIALOG);
    if (found == nullptr)
        noteMissingTemplate(templateName);
    HGLOBAL loaded = found != nullptr ? ::LoadResource(module, found) : nullptr;
    const void* data = loaded != nullptr ? ::LockResource(loaded) : nullptr;
    if (data == nullptr)
        return FALSE;
    return CreateIndirect(data, ::SizeofResource(module, found), parent, module);
}
