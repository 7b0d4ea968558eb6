// Test control of module resources. Framework code never includes this header.
#pragma once

#include "HostResources.h"
#include "windows.h"

#include <string>
#include <vector>

namespace win32sim {

// The table FindResourceW reads for `module` (null: the program) instead of what the module exports; null forgets
// it. A program does not export its table to the dynamic linker, so tests that link one hand it over here. The
// table must outlive its use.
void setModuleResources(HMODULE module, const HostResourceTable* table);

// The dialog templates a CDialog asked its resource module for and did not find, each as the template's name ("#20"
// for a number), oldest first: the dialogs that could not be shown for it. Cleared by clearMissingDialogTemplates.
std::vector<std::string> missingDialogTemplates();
void clearMissingDialogTemplates();

} // namespace win32sim
