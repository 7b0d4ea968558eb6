/*
 * Absorbs odd input before it can reach a cast or a library call. The roundings pick a whole
 * double with ceil or floor and pass it to one saturating conversion; the snapped trigonometry
 * first replaces NaN and infinity, then flattens small results to zero. Both clamps share one
 * template, and both random functions share one draw, which seeds rand() on its first call. Apart
 * from rand() itself, that seeding flag is the only state kept between calls.
 */
#include "vkcmath.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace vkc::math {

namespace {

// 2^63 is exact in double; everything from it upward is out of range.
constexpr double kTwo63 = 9223372036854775808.0;

int64_t toInt64(double integral) {
    if (std::isnan(integral)) {
        return 0;
    }
    if (integral >= kTwo63) {
        return INT64_MAX;
    }
    // Strictly less, because -2^63 is exactly INT64_MIN and converts as it is, while 2^63 is
    // already one above INT64_MAX.
    if (integral < -kTwo63) {
        return INT64_MIN;
    }
    return static_cast<int64_t>(integral);
}

// Counts bits up to the highest one set: 32767 gives 15, so the shift below is 0; 2147483647 gives
// 31, so it is 16.
constexpr int bitsOf(unsigned long long v) {
    int n = 0;
    while (v != 0) {
        ++n;
        v >>= 1;
    }
    return n;
}

// The divisor assumes a 15-bit generator; a wider rand() keeps only its top 15 bits.
constexpr int kRandShift = bitsOf(static_cast<unsigned long long>(RAND_MAX)) - 15;
static_assert(kRandShift >= 0, "rand() must give at least 15 bits");

bool randomSeeded = false;

int draw15() {
    if (!randomSeeded) {
        randomSeeded = true;
        std::srand(static_cast<unsigned>(std::time(nullptr)) + static_cast<unsigned>(getpid()) +
                   static_cast<unsigned>(std::clock()));
        (void)std::rand();
    }
    return std::rand() >> kRandShift;
}

double snap(double r, double eps) {
    const double e = std::fabs(eps);
    // A zero or NaN eps fails this test and keeps the result; so does a magnitude equal to eps.
    if (e > 0 && std::fabs(r) < e) {
        return 0.0;
    }
    return r;
}

double trigArgument(double x) {
    if (std::isnan(x)) {
        return 0.0;
    }
    if (std::isinf(x)) {
        return x > 0 ? DBL_MAX : -DBL_MAX;
    }
    return x;
}

// Either bound may be the larger.
template <class T> T clampBetween(T value, T bound1, T bound2) {
    const T lo = bound1 > bound2 ? bound2 : bound1;
    const T hi = bound1 > bound2 ? bound1 : bound2;
    // A NaN value fails both comparisons and comes back unchanged.
    if (value > hi) {
        value = hi;
    }
    if (value < lo) {
        value = lo;
    }
    return value;
}

} // namespace

// Halves go away from zero: 2.5 becomes floor(3.0) = 3 and -2.5 becomes ceil(-3.0) = -3.
int64_t roundToInt(double x) {
    return toInt64(x < 0 ? std::ceil(x - 0.5) : std::floor(x + 0.5));
}

int64_t truncateToInt(double x) {
    return toInt64(x < 0 ? std::ceil(x) : std::floor(x));
}

int64_t roundAwayFromZeroToInt(double x) {
    return toInt64(x < 0 ? std::floor(x) : std::ceil(x));
}

bool approxEqual(double a, double b, double tol) {
    const double t = std::fabs(tol);
    if (t > 0) {
        return std::fabs(b - a) < t;
    }
    return a == b;
}

double min(double a, double b) {
    return a > b ? b : a;
}

double max(double a, double b) {
    return b > a ? b : a;
}

double clamp(double value, double bound1, double bound2) {
    return clampBetween(value, bound1, bound2);
}

int32_t clampInt(int32_t value, int32_t bound1, int32_t bound2) {
    return clampBetween(value, bound1, bound2);
}

double replaceNaN(double x, double fallback) {
    return std::isnan(x) ? fallback : x;
}

double limitInfinity(double x, double limit) {
    if (std::isinf(x)) {
        return x > 0 ? limit : -limit;
    }
    return x;
}

double nonZeroOr(double x, double fallback) {
    return x == 0 ? fallback : x;
}

bool isDigit(char ch) {
    // A character below '0' wraps to a large value: '/' gives 255, so one comparison checks both
    // ends.
    return static_cast<unsigned char>(static_cast<unsigned char>(ch) - 48u) <= 9;
}

double cosSnapped(double x, double eps) {
    return snap(std::cos(trigArgument(x)), eps);
}

double sinSnapped(double x, double eps) {
    return snap(std::sin(trigArgument(x)), eps);
}

double tanSnapped(double x, double eps) {
    return snap(std::tan(trigArgument(x)), eps);
}

double random01() {
    return draw15() / 32767.0;
}

double randomBetween(double a, double b) {
    const double lo = a > b ? b : a;
    const double hi = a > b ? a : b;
    return draw15() / 32767.0 * ((hi - lo) + 1e-10) + lo;
}

namespace detail {

double maxOfList(double first, std::initializer_list<double> rest) {
    double best = first;
    for (double v : rest) {
        // Tested before the comparison, so later values never count: 5, 9, -DBL_MAX, 20 gives 9.
        if (approxEqual(v, -DBL_MAX, 1e-6)) {
            break;
        }
        if (v > best) {
            best = v;
        }
    }
    return best;
}

double minOfList(double first, std::initializer_list<double> rest) {
    double best = first;
    for (double v : rest) {
        // DBL_MAX could not win a minimum, but the values after it could, so the loop must stop
        // here.
        if (approxEqual(v, DBL_MAX, 1e-6)) {
            break;
        }
        if (v < best) {
            best = v;
        }
    }
    return best;
}

bool differsRelative(double a, double b) {
    // The threshold scales with the operands, so 0 and 1e-300 differ while two zeros do not.
    return std::fabs(a - b) > std::max(std::fabs(a), std::fabs(b)) * 2.220446049250313e-15;
}

} // namespace detail

} // namespace vkc::math
