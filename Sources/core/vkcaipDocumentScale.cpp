#include "vkcaipDocumentScale.h"

namespace vkc::aip {

double documentScale() {
    return 1.0;
}

} // namespace vkc::aip
