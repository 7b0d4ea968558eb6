// Test control of module resources. Framework code never includes this header.
#pragma once

#include "HostResources.h"
#include "windows.h"

namespace win32sim {

// The table FindResourceW reads for `module` (null: the program) instead of what the module exports; null forgets
// it. A program does not export its table to the dynamic linker, so tests that link one hand it over here. The
// table must outlive its use.
void setModuleResources(HMODULE module, const HostResourceTable* table);

} // namespace win32sim
