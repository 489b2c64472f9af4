#pragma once
// SynthSounds: the sounds the game computes instead of loading: the interface click, the hit,
// the cast, the victory fanfare, the round win and the fallback music loop. Each is 16-bit
// signed mono PCM at RATE samples per second, every sample computed as a real, clamped to
// -1 .. 1 and stored as the integer part of value * 32767. Pure functions: GameAudio caches
// their streams, the asset generator under tools/ reuses the same building blocks.

#include <cstdint>
#include <vector>

namespace synth {

constexpr int RATE = 22050;

// Number of samples of `seconds`, rounded down.
int sample_count(double seconds);
// The stored 16-bit value of a computed sample.
int16_t to_pcm16(double value);

std::vector<int16_t> click();
// Low-passed noise from a generator seeded with 20240501 plus a 150 Hz thump: the same
// samples in every run.
std::vector<int16_t> hit();
std::vector<int16_t> cast();
std::vector<int16_t> round_win();
std::vector<int16_t> victory();
// Four soft chords of 1.6 s each, meant to loop: the stand-in for a missing music bed.
std::vector<int16_t> music_loop();

}  // namespace synth
