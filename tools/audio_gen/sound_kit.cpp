/*
 * Synthesises mono sounds as buffers of doubles and encodes them as WAV or MP3. The generators
 * size a fresh buffer through frames(), the filters return a new buffer as long as their source,
 * and the envelope, mixing and level functions change the caller's buffer in place. No state
 * survives a call: filter memory and phase start at zero, and noise draws from the generator
 * passed in. Layers summed with ring or add can exceed 1, so normalize comes after the mixing and
 * before writing.
 */
#include "sound_kit.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "app_core/synth_sounds.h"

namespace {
constexpr double TAU = 2.0 * std::numbers::pi;

// Returns false if the file can't be opened or takes fewer samples than given; a directory that
// can't be created throws instead.
bool write(const std::string& path, const SoundKit::Buffer& b, int format, bool mp3) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    SF_INFO info{};
    info.samplerate = SoundKit::RATE;
    info.channels = 1;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) return false;
    if (mp3) {
        // Constant bit rate keeps the size predictable; 0.55 gives about 64 kbit/s here.
        int mode = SF_BITRATE_MODE_CONSTANT;
        // Both encoder settings have to be made before the first samples are written.
        sf_command(file, SFC_SET_BITRATE_MODE, &mode, sizeof(mode));
        double level = 0.55;
        sf_command(file, SFC_SET_COMPRESSION_LEVEL, &level, sizeof(level));
    }
    std::vector<short> pcm(b.size());
    for (size_t i = 0; i < b.size(); ++i) pcm[i] = synth::to_pcm16(b[i]);
    const sf_count_t written =
        sf_write_short(file, pcm.data(), static_cast<sf_count_t>(pcm.size()));
    sf_close(file);
    return written == static_cast<sf_count_t>(pcm.size());
}
}  // namespace

int SoundKit::frames(double seconds) {
    // Rounds to the nearest frame, so a product just under a whole number doesn't lose one: 0.1 s
    // gives 2205.
    return static_cast<int>(std::lround(seconds * RATE));
}

SoundKit::Buffer SoundKit::noise(GameRng& rng, double seconds) {
    Buffer b(static_cast<size_t>(frames(seconds)));
    for (double& v : b) v = rng.next_number(-1.0, 1.0);
    return b;
}

SoundKit::Buffer SoundKit::band(const Buffer& source, const std::function<double(double)>& centre,
                                double q) {
    Buffer out(source.size());
    double low = 0.0, mid = 0.0;
    // A q below 0.1 counts as 0.1, which caps the damping at 10 and avoids a division by zero.
    const double damping = 1.0 / std::max(q, 0.1);
    for (size_t i = 0; i < source.size(); ++i) {
        // The centre is read anew for each sample, which allows sweeps. Clamping it to 20 .. 4410
        // Hz keeps f at or below about 1.18; this filter becomes unstable as f nears 2.
        const double fc = std::clamp(centre(time(static_cast<int>(i))), 20.0, RATE * 0.2);
        const double f = 2.0 * std::sin(std::numbers::pi * fc / RATE);
        // The order matters: low uses the previous mid, high the new low, and mid the new high.
        low += f * mid;
        const double high = source[i] - low - damping * mid;
        mid += f * high;
        out[i] = mid;
    }
    return out;
}

SoundKit::Buffer SoundKit::lowpass(const Buffer& source, double cutoff) {
    Buffer out(source.size());
    // One-pole smoothing: each output moves by the fraction a towards the input. A cutoff of 1000
    // Hz gives a of about 0.25.
    const double a = 1.0 - std::exp(-TAU * cutoff / RATE);
    double y = 0.0;
    for (size_t i = 0; i < source.size(); ++i) out[i] = y += a * (source[i] - y);
    return out;
}

SoundKit::Buffer SoundKit::tone(double seconds, const std::function<double(double)>& hz,
                                const std::vector<double>& harmonics) {
    Buffer b(static_cast<size_t>(frames(seconds)));
    double phase = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
        double v = 0.0;
        for (size_t h = 0; h < harmonics.size(); ++h)
            v += harmonics[h] * std::sin(phase * static_cast<double>(h + 1));
        b[i] = v;
        // Summing phase steps, rather than taking hz(t) * t, keeps glides free of jumps. Wrapping
        // after 64 whole turns keeps the phase small and leaves every whole-numbered harmonic
        // where it was.
        phase = std::fmod(phase + TAU * hz(time(static_cast<int>(i))) / RATE, TAU * 64.0);
    }
    return b;
}

SoundKit::Buffer SoundKit::ring(double seconds, double base_hz, const std::vector<double>& ratios,
                                double decay) {
    Buffer b(static_cast<size_t>(frames(seconds)), 0.0);
    for (size_t r = 0; r < ratios.size(); ++r) {
        const double f = base_hz * ratios[r];
        // Partials from 9922.5 Hz up are dropped, short of the 11025 Hz limit above which they
        // would alias. The others keep their weight and decay, as r still counts the skipped ones.
        if (f >= RATE * 0.45) continue;
        const double k = decay * (1.0 + 0.6 * static_cast<double>(r));  // higher partials die first
        for (size_t i = 0; i < b.size(); ++i) {
            const double t = time(static_cast<int>(i));
            b[i] += std::sin(TAU * f * t) * std::exp(-k * t) / static_cast<double>(r + 1);
        }
    }
    return b;
}

void SoundKit::shape(Buffer& b, double attack, double decay) {
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = time(static_cast<int>(i));
        // Without an attack the ramp is skipped, which also avoids 0 / 0 at the first frame.
        const double rise = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
        // The decay clock starts only once the attack is over.
        b[i] *= rise * std::exp(-decay * std::max(0.0, t - attack));
    }
}

void SoundKit::swell(Buffer& b, double peak_at) {
    const double n = static_cast<double>(b.size());
    for (size_t i = 0; i < b.size(); ++i) {
        const double x = static_cast<double>(i) / n;
        // peak_at is a fraction of the length. At 0 only the falling branch runs and at 1 only the
        // rising one, so neither divides by zero.
        const double y = x < peak_at ? x / peak_at : (1.0 - x) / (1.0 - peak_at);
        b[i] *= std::sin(std::numbers::pi / 2.0 * y) * std::sin(std::numbers::pi / 2.0 * y);
    }
}

void SoundKit::add(Buffer& into, const Buffer& source, int offset, double gain, bool wrap) {
    const auto n = static_cast<int64_t>(into.size());
    if (n == 0) return;
    for (size_t i = 0; i < source.size(); ++i) {
        int64_t at = offset + static_cast<int64_t>(i);
        if (wrap) {
            // In C++ the remainder of a negative number is negative, hence the added n: with n =
            // 100, position -3 becomes 97.
            at = ((at % n) + n) % n;
        } else if (at < 0 || at >= n) {
            continue;
        }
        into[static_cast<size_t>(at)] += source[i] * gain;
    }
}

void SoundKit::normalize(Buffer& b, double peak) {
    double top = 0.0;
    for (double v : b) top = std::max(top, std::fabs(v));
    if (top <= 0.0) return;
    for (double& v : b) v *= peak / top;
}

void SoundKit::fade_out(Buffer& b, double seconds) {
    const int n = std::min(frames(seconds), static_cast<int>(b.size()));
    // Counts back from the last sample, which becomes 0; with n = 4 the final factors are 0.75,
    // 0.5, 0.25, 0.
    for (int i = 0; i < n; ++i)
        b[b.size() - 1 - static_cast<size_t>(i)] *= static_cast<double>(i) / n;
}

bool SoundKit::write_wav(const std::string& path, const Buffer& b) {
    return write(path, b, SF_FORMAT_WAV | SF_FORMAT_PCM_16, false);
}

bool SoundKit::write_mp3(const std::string& path, const Buffer& b) {
    return write(path, b, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, true);
}

int64_t SoundKit::seed_of(const std::string& name) {
    uint32_t h = 2166136261u;
    // Reading bytes as unsigned gives non-ASCII names the same seed whether or not plain char is
    // signed.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int64_t>(h);
}
