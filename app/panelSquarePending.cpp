// Stands in for the squaring command until its own source file joins the application; that file replaces this one.
#include "panelPlugin.h"

namespace panel {

void squareSelection(int32_t) {}

} // namespace panel
