// Test control of the headless HTML engine behind CHtmlView. Framework code never includes this header.
#pragma once

#include <cstddef>

namespace win32sim {

// Documents drawn by IViewObject::Draw so far in the process (successful draws only).
size_t htmlRenderCount();

// While off, navigation completions are dropped when they arrive: the view stays busy and OnDocumentComplete never
// runs. On by default.
void setHtmlCompletions(bool on);
bool htmlCompletions();

} // namespace win32sim
