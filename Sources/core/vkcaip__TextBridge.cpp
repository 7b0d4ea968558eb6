/*
 * Holds the installed table's address without owning it, so the table must outlive its
 * installation.
 */
#include "vkcaip__TextBridge.h"

namespace vkc::aip {

namespace {
const __TextBridge* installed = nullptr;
}

const __TextBridge* __textBridge() {
    return installed;
}

void __setTextBridge(const __TextBridge* bridge) {
    installed = bridge;
}

} // namespace vkc::aip
