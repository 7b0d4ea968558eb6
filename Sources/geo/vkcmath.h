// Framework-wide numeric helpers: rounding to integers, tolerant comparison, clamping, snapped trigonometry,
// list minimum and maximum, pseudo-random numbers. They never fail; odd input gives a defined result.
#pragma once

#include <cfloat>
#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace vkc::math {

// Integer results are 64 bits; NaN gives 0 and values beyond the 64-bit range saturate, so no conversion is
// undefined. Callers storing an int keep the low 32 bits.
int64_t roundToInt(double x);
int64_t truncateToInt(double x);
int64_t roundAwayFromZeroToInt(double x);

// The tolerance's sign is ignored; a zero or NaN tolerance means exact equality.
bool approxEqual(double a, double b, double tol);

double min(double a, double b);
double max(double a, double b);
// The bounds may be given either way round.
double clamp(double value, double bound1, double bound2);
int32_t clampInt(int32_t value, int32_t bound1, int32_t bound2);

double replaceNaN(double x, double fallback);
double limitInfinity(double x, double limit);
double nonZeroOr(double x, double fallback);
bool isDigit(char ch);

// Results whose magnitude is below abs(eps) become exactly 0.
double cosSnapped(double x, double eps);
double sinSnapped(double x, double eps);
double tanSnapped(double x, double eps);

// In [0, 1] in steps of 1/32767; the generator is seeded on first use.
double random01();
double randomBetween(double a, double b);

namespace detail {
double maxOfList(double first, std::initializer_list<double> rest);
double minOfList(double first, std::initializer_list<double> rest);
// The public points' and sizes' tolerance: ten double epsilons of the larger magnitude. NaN never differs.
bool differsRelative(double a, double b);
} // namespace detail

// Called as maxOfList(x, x + w, -DBL_MAX): the list ends at the first following value within 1e-6 of the marker
// -DBL_MAX, or after its last argument. Every argument is taken as a double.
template <class... Rest>
requires(std::is_arithmetic_v<Rest>&&...) double maxOfList(double first, Rest... rest) {
    return detail::maxOfList(first, {static_cast<double>(rest)...});
}

// The same with the marker +DBL_MAX.
template <class... Rest>
requires(std::is_arithmetic_v<Rest>&&...) double minOfList(double first, Rest... rest) {
    return detail::minOfList(first, {static_cast<double>(rest)...});
}

} // namespace vkc::math
