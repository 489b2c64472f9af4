#pragma once
// SoundKit: the few building blocks the asset generator makes its sounds from: a mono buffer
// of reals at one rate, seeded noise, a sweepable state-variable filter, tones with pitch
// glides, envelopes, mixing with wrap-around (for seamless loops) and file writing through
// libsndfile. Everything is deterministic: one seed, one file, every run.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/rng.h"

class SoundKit {
  public:
    static constexpr int RATE = 22050;
    using Buffer = std::vector<double>;

    static int frames(double seconds);
    static double time(int frame) { return static_cast<double>(frame) / RATE; }

    // White noise in -1 .. 1.
    static Buffer noise(GameRng& rng, double seconds);
    // A band of `source` around a centre frequency that may move over time (Hz at t seconds).
    static Buffer band(const Buffer& source, const std::function<double(double)>& centre, double q);
    static Buffer lowpass(const Buffer& source, double cutoff);
    // A sine whose frequency follows `hz(t)` (the phase integrates it), with `harmonics`
    // weights for partials 1, 2, 3, ...
    static Buffer tone(double seconds, const std::function<double(double)>& hz,
                       const std::vector<double>& harmonics = {1.0});
    // Inharmonic ringing partials (bells, metal), each with its own decay.
    static Buffer ring(double seconds, double base_hz, const std::vector<double>& ratios,
                       double decay);
    // Multiplies by an attack-then-exponential-decay envelope.
    static void shape(Buffer& b, double attack, double decay);
    // Multiplies by a smooth rise and fall over the whole buffer (0 at both ends).
    static void swell(Buffer& b, double peak_at);
    // Adds `source` into `into` from `offset`, scaled; with `wrap`, what runs past the end
    // continues at the start, so a loop has no seam.
    static void add(Buffer& into, const Buffer& source, int offset, double gain, bool wrap = false);
    // Scales the peak to `peak` (a silent buffer stays silent).
    static void normalize(Buffer& b, double peak);
    static void fade_out(Buffer& b, double seconds);

    static bool write_wav(const std::string& path, const Buffer& b);
    static bool write_mp3(const std::string& path, const Buffer& b);
    // A seed derived from a name, so each file has its own stable randomness.
    static int64_t seed_of(const std::string& name);
};
