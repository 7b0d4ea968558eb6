// Installs what the art model and the events floor call of the text classes (vkcaip__TextBridge.h). The plug-in
// object does it when it is made.
#pragma once

namespace vkc::aip {

void installTextBridge();

} // namespace vkc::aip
