/*
 * Each draw advances a 32-bit state by a fixed step, scrambles a copy into a fraction and scales
 * that to the range.
 */
#include "core/rng.h"

#include <cmath>

#include "core/number_text.h"

GameRng::GameRng(int64_t seed) : state_(static_cast<uint32_t>(static_cast<uint64_t>(seed))) {
    if (state_ == 0) state_ = 2654435769u;
}

double GameRng::next_unit() {
    state_ += 1831565813u;
    uint32_t t = state_;
    t ^= t >> 15;
    t = t * (t | 1u);
    t ^= t + t * (t | 61u);
    const uint32_t w = t ^ (t >> 14);
    return static_cast<double>(w) / 4294967296.0;
}

double GameRng::next_number(double min_value, double max_value) {
    return min_value + next_unit() * (max_value - min_value);
}

int GameRng::next_integer(int min_value, int max_value) {
    // For 1 to 6 this draws from [1, 7), and flooring gives each integer an equal share.
    const double value = next_number(min_value, static_cast<double>(max_value) + 1.0);
    return num::to_int(std::floor(value));
}
