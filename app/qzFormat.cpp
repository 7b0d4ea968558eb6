#include "qzFormat.h"

#include <algorithm>
#include <iomanip>
#include <locale>
#include <sstream>

namespace qz {

namespace {

constexpr int kMaxDigits = 8;

} // namespace

std::string formatNumber(double value, int16_t precision) {
    std::ostringstream out;
    // Recorded angles and version numbers are read back by other programs: never a decimal comma.
    out.imbue(std::locale::classic());
    if (precision >= 0)
        out << std::fixed << std::setprecision(std::min<int>(precision, kMaxDigits));
    out << value;
    return out.str();
}

} // namespace qz
