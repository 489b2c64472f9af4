#pragma once
// Number rules shared by the whole game: the text of a real ("4.0" for whole values), rounding
// half away from zero, and conversions to integers that truncate toward zero after a clamp,
// so that no out-of-range or NaN double ever reaches an undefined conversion.

#include <cstdint>
#include <string>

namespace num {

// "4.0" for a whole value, otherwise the shortest text of up to 14 significant digits.
std::string float_text(double value);

// Rounds half away from zero (2.5 -> 3, -2.5 -> -3).
double round_half_away(double value);

// int(): truncation toward zero, clamped to the int range; NaN gives 0.
int to_int(double value);
int64_t to_int64(double value);

// Rounded half away from zero, then clamped like to_int.
int round_to_int(double value);

// value × 10^places rounded half away from zero on the value's decimal text (14 significant
// digits, as float_text writes it), not on the binary product: 0.565 × 100 is 56.4999… in
// binary, but the number written is 0.565, so 57. Clamped like to_int64; NaN gives 0.
int64_t round_shifted(double value, int places);

}  // namespace num
