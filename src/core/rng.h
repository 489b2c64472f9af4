#pragma once
// GameRng: the only source of randomness of the match rules. A seeded 32-bit generator whose
// whole sequence follows from the seed; every random rule of a match draws from one of the
// engine's three explicitly owned streams, in a fixed order. Instances are never copied.

#include <cstdint>

class GameRng {
public:
    explicit GameRng(int64_t seed = 0);
    GameRng(const GameRng&) = delete;
    GameRng& operator=(const GameRng&) = delete;

    // One step: min + u * (max - min) with 0 <= u < 1.
    double next_number(double min_value = 0.0, double max_value = 1.0);
    // One step: an integer in [min, max], both bounds included.
    int next_integer(int min_value, int max_value);

    uint32_t state() const { return state_; }

private:
    double next_unit();
    uint32_t state_;
};
