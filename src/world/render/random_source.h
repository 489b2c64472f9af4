#pragma once
// RandomSource: where visual effects draw their randomness (particle spawn places, directions,
// speeds). Effects never touch the match's generators; each owns a source, seeded by default
// and replaceable, so a test can give an emitter a fixed sequence.

#include <cstdint>

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A number in [0, 1).
    virtual float next() = 0;
    float range(float low, float high) { return low + (high - low) * next(); }
};

// A small xorshift generator: cheap enough for thousands of particles a frame.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(uint32_t seed = 0x9e3779b9u) : state_(seed == 0 ? 0x9e3779b9u : seed) {}
    float next() override {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
    }

private:
    uint32_t state_;
};
