/*
 * Computes each sound by formula, sample by sample. A generator sizes its buffer with
 * sample_count, turns each index into seconds, shapes sines or filtered noise with an envelope and
 * stores the result through to_pcm16. Nothing is kept between calls, so they can be made in any
 * order.
 */
#include "app_core/synth_sounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/rng.h"

namespace synth {
namespace {

constexpr double TAU = 2.0 * std::numbers::pi;
constexpr int64_t HIT_NOISE_SEED = 20240501;

double time_of(int index) {
    // The cast comes first because RATE is an int: index / RATE in integers would be 0 for the
    // whole first second.
    return static_cast<double>(index) / RATE;
}

}  // namespace

int sample_count(double seconds) {
    return static_cast<int>(std::floor(RATE * seconds));
}

int16_t to_pcm16(double value) {
    const double clamped = std::clamp(value, -1.0, 1.0);
    // trunc cuts toward zero, so both signs behave alike: 0.5 gives 16383 and -0.5 gives -16383.
    return static_cast<int16_t>(std::trunc(clamped * 32767.0));
}

std::vector<int16_t> click() {
    const int n = sample_count(0.07);
    std::vector<int16_t> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double t = time_of(i);
        out[static_cast<size_t>(i)] =
            to_pcm16(std::sin(TAU * 1200.0 * t) * std::exp(-38.0 * t) * 0.35);
    }
    return out;
}

std::vector<int16_t> hit() {
    const int n = sample_count(0.16);
    std::vector<int16_t> out(static_cast<size_t>(n));
    GameRng noise(HIT_NOISE_SEED);
    double low = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = time_of(i);
        // A one-pole low-pass: the weights add up to 1, so low stays within the range of the
        // noise. One draw is made per sample; an extra draw would change every sample after it.
        low = 0.62 * low + 0.38 * noise.next_number(-1.0, 1.0);
        const double body = 0.7 * low + 0.5 * std::sin(TAU * 150.0 * t);
        out[static_cast<size_t>(i)] = to_pcm16(body * std::exp(-22.0 * t) * 0.5);
    }
    return out;
}

std::vector<int16_t> cast() {
    const int n = sample_count(0.45);
    std::vector<int16_t> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double t = time_of(i);
        // The phase is f(t) * t rather than the integral of f: that doubles the sweep, which
        // is the rising sound wanted.
        const double f = 320.0 + (980.0 - 320.0) * t / 0.45;
        // The pitch heard at the end is 320 + 2 * 660 = 1640 Hz, although f itself only reaches
        // 980.
        out[static_cast<size_t>(i)] = to_pcm16(std::sin(TAU * f * t) * std::exp(-3.5 * t) * 0.32);
    }
    return out;
}

std::vector<int16_t> round_win() {
    const int n = sample_count(0.45);
    std::vector<int16_t> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double t = time_of(i);
        double sum = 0.0;
        for (double f : {659.25, 830.61, 987.77}) {
            // The ramp min(1, 260 * t) softens the first 3.8 ms or so, about 85 samples. Three
            // tones at 0.1 stay within 0.3, clear of the clamp.
            sum += std::sin(TAU * f * t) * std::exp(-6.0 * t) * std::min(1.0, 260.0 * t) * 0.1;
        }
        out[static_cast<size_t>(i)] = to_pcm16(sum);
    }
    return out;
}

std::vector<int16_t> victory() {
    const int note = sample_count(0.14);
    const int chord = sample_count(0.95);
    const int tail = sample_count(0.75);
    const int n = 4 * note + chord + tail;
    std::vector<int16_t> out(static_cast<size_t>(n));
    const double lead[4] = {523.25, 659.25, 783.99, 1046.5};
    for (int i = 0; i < n; ++i) {
        double value = 0.0;
        if (i < 4 * note) {
            const int k = i / note;
            const double f = lead[k];
            // Time restarts with each note, so its phase, ramp and decay begin afresh.
            const double tau = static_cast<double>(i - k * note) / RATE;
            value = (std::sin(TAU * f * tau) + 0.35 * std::sin(TAU * 2.0 * f * tau) +
                     0.12 * std::sin(TAU * 3.0 * f * tau)) *
                    std::exp(-7.0 * tau) * std::min(1.0, 220.0 * tau) * 0.26;
        } else if (i < 4 * note + chord) {
            const double c = time_of(i) - static_cast<double>(4 * note) / RATE;
            // The factor scales the whole phase, so the pitch swing widens as c grows: near c =
            // 0.9 it is about 0.004 * TAU * 5.5 * 0.9, or 12 percent of f.
            const double vibrato = 1.0 + 0.004 * std::sin(TAU * 5.5 * c);
            for (double f : {523.25, 622.25, 783.99, 987.77}) {
                value += std::sin(TAU * f * vibrato * c) * std::exp(-2.1 * c) *
                         std::min(1.0, 180.0 * c) * 0.085;
            }
        } else {
            const double tau = time_of(i) - static_cast<double>(4 * note + chord) / RATE;
            value = (std::sin(TAU * 2093.0 * tau) + 0.6 * std::sin(TAU * 2637.0 * tau)) *
                    std::exp(-5.0 * tau) * 0.05;
        }
        out[static_cast<size_t>(i)] = to_pcm16(value);
    }
    return out;
}

std::vector<int16_t> music_loop() {
    const int n = sample_count(1.6);
    const double chords[4][3] = {{130.81, 164.81, 196.0},
                                 {146.83, 174.61, 220.0},
                                 {123.47, 155.56, 185.0},
                                 {130.81, 164.81, 196.0}};
    std::vector<int16_t> out;
    out.reserve(static_cast<size_t>(4 * n));
    for (const auto& freqs : chords) {
        for (int j = 0; j < n; ++j) {
            const double tau = time_of(j);
            double sum = 0.0;
            for (double f : freqs)
                sum += std::sin(TAU * f * tau) + 0.3 * std::sin(TAU * f / 2.0 * tau);
            // The half sine is 0 at j = 0 and almost 0 at j = n - 1, so chords join, and the loop
            // closes, without a jump although tau restarts.
            out.push_back(to_pcm16(sum * std::sin(std::numbers::pi * j / n) * 0.045));
        }
    }
    return out;
}

}  // namespace synth
