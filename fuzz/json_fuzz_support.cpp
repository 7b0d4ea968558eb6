// The JSON layer's number-to-text helpers live with the platform string utilities, which the fuzz build leaves
// out so that the target builds from the JSON sources alone. Only valueAsString calls them, and the harness never
// does: reaching one is a harness fault.
#include "vkcplatStringUtils.h"

#include <cstdlib>

namespace vkc::plat {

std::string doubleToString(double) {
    std::abort();
}

std::string int64ToString(int64_t) {
    std::abort();
}

} // namespace vkc::plat
