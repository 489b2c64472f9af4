/*
 * Writes doubles as text and turns them into integers, with NaN and out-of-range values settled
 * before any cast. The rounding functions finish in the clamping conversions, except that
 * round_shifted normally works on printed decimal digits and uses the binary product only for huge
 * values.
 */
#include "core/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace num {

std::string float_text(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.1f", value);
        return buf;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14g", value);
    std::string text = buf;
    // A fraction lost at 14 digits can print as a bare "2", which becomes "2.0"; 1e15 prints as
    // "1e+15" and stays so.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

double round_half_away(double value) { return std::round(value); }

int to_int(double value) {
    if (std::isnan(value)) return 0;
    constexpr double lo = static_cast<double>(std::numeric_limits<int>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<int>::max());
    if (value <= lo) return std::numeric_limits<int>::min();
    if (value >= hi) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

int64_t to_int64(double value) {
    if (std::isnan(value)) return 0;
    // 2^63 is exactly representable; anything at or beyond it would overflow.
    constexpr double limit = 9223372036854775808.0;
    if (value <= -limit) return std::numeric_limits<int64_t>::min();
    if (value >= limit) return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(value);
}

int round_to_int(double value) { return to_int(round_half_away(value)); }

int64_t round_shifted(double value, int places) {
    if (std::isnan(value)) return 0;
    const double product = value * std::pow(10.0, places);
    // Far beyond the digits a double holds, the binary product is as exact as the text.
    if (!std::isfinite(product) || std::fabs(product) >= 1e15)
        return to_int64(round_half_away(product));
    // "d.ddddddddddddde±x": 14 significant digits and the power of ten of the first.
    char buf[64];
    // For 0.565 and places 2 the text is 5.6500000000000e-01: exponent -1 gives whole = 2, the
    // digits taken are 56, and the next digit 5 rounds up to 57.
    std::snprintf(buf, sizeof buf, "%.13e", std::fabs(value));
    std::string digits;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    // The count of digits left of the point once shifted.
    const int whole = exponent + 1 + places;
    int64_t result = 0;
    // Places past the printed digits are filled with zeros.
    for (int i = 0; i < whole; ++i)
        result = result * 10 +
                 (i < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(i)] - '0' : 0);
    // With whole = 0 the first digit alone decides, so 0.5 at places 0 gives 1; a negative whole
    // always gives 0.
    const int next = whole >= 0 && whole < static_cast<int>(digits.size())
                         ? digits[static_cast<size_t>(whole)] - '0'
                         : 0;
    if (next >= 5) ++result;
    // The digits came from the absolute value, so adding one moved away from zero and the sign
    // returns here.
    return value < 0 ? -result : result;
}

}  // namespace num
