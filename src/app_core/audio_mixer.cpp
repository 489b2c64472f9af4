/*
 * Adds playing voices into one stereo buffer per bus, then folds the buses together until the
 * first one holds the output. Render does the work: it resamples each voice in mix_voice and
 * applies a bus's gain before its limiter. Voice positions and limiter gains carry over between
 * renders, so a sound continues across blocks of any size. A voice needs its stream before play,
 * which otherwise leaves it inactive.
 */
#include "app_core/audio_mixer.h"

#include <algorithm>
#include <cmath>

double AudioMixer::Voice::position_seconds() const {
    if (!stream || stream->sample_rate <= 0) return 0.0;
    return position / stream->sample_rate;
}

// The rate is a divisor in mix_voice and apply_limiter, hence the floor of 1. The bus pushed here
// takes index 0, where render reads its result.
AudioMixer::AudioMixer(int output_rate) : output_rate_(std::max(1, output_rate)) {
    Bus master;
    master.name = MASTER;
    buses_.push_back(master);
}

void AudioMixer::set_output_rate(int rate) {
    output_rate_ = std::max(1, rate);
}

// Amplitude scale: 0 dB gives 1, -20 dB gives 0.1 and 20 dB gives 10.
double AudioMixer::db_to_linear(double db) {
    return std::pow(10.0, db / 20.0);
}

int AudioMixer::bus_index(const std::string& name) const {
    for (size_t i = 0; i < buses_.size(); ++i) {
        if (buses_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AudioMixer::add_bus(const std::string& name, const std::string& send) {
    const int existing = bus_index(name);
    if (existing >= 0) return existing;
    Bus bus;
    bus.name = name;
    bus.send = send;
    buses_.push_back(bus);
    return static_cast<int>(buses_.size()) - 1;
}

// Points into buses_, so a later add_bus can move the storage and leave the pointer dangling.
AudioMixer::Bus* AudioMixer::bus(const std::string& name) {
    const int i = bus_index(name);
    return i >= 0 ? &buses_[static_cast<size_t>(i)] : nullptr;
}

const AudioMixer::Bus* AudioMixer::bus(const std::string& name) const {
    const int i = bus_index(name);
    return i >= 0 ? &buses_[static_cast<size_t>(i)] : nullptr;
}

void AudioMixer::set_bus_volume_db(const std::string& name, double db) {
    if (Bus* b = bus(name)) b->volume_db = db;
}

void AudioMixer::set_bus_mute(const std::string& name, bool mute) {
    if (Bus* b = bus(name)) b->mute = mute;
}

int AudioMixer::add_voice(const std::string& bus_name, double volume_db) {
    Voice v;
    v.bus = bus_name;
    v.volume_db = volume_db;
    voices_.push_back(v);
    return static_cast<int>(voices_.size()) - 1;
}

// Seconds become frames at the stream's own rate: 0.5 s into a 22050 Hz stream is frame 11025. A
// start past the end is accepted here; the next render wraps it when looping or frees the voice.
void AudioMixer::play(int id, double from_seconds) {
    Voice& v = voice(id);
    v.active = v.stream != nullptr;
    v.paused = false;
    const double rate = v.stream ? v.stream->sample_rate : 1.0;
    v.position = std::max(0.0, from_seconds) * rate;
}

void AudioMixer::stop(int id) {
    Voice& v = voice(id);
    v.active = false;
    v.paused = false;
    v.position = 0.0;
}

void AudioMixer::set_paused(int id, bool paused) {
    Voice& v = voice(id);
    v.paused = v.active && paused;
}

void AudioMixer::mix_voice(Voice& v, float* buffer, int frames) {
    const AudioStream& s = *v.stream;
    const int64_t total = s.frames();
    const int channels = s.channels;
    if (total <= 0 || channels <= 0) {
        v.active = false;
        return;
    }
    // A loop range that is empty or runs past the stream is ignored, and the voice plays once to
    // its end.
    const bool looping = s.loop && s.loop_end > s.loop_begin && s.loop_end <= total;
    const double loop_length = static_cast<double>(s.loop_end - s.loop_begin);
    const double gain = db_to_linear(v.volume_db);
    // A non-positive pitch would never advance; such a voice plays at the slowest usable rate.
    const double step = std::max(v.pitch_scale, 0.01) * s.sample_rate / output_rate_;
    const float* data = s.samples.data();
    const int right = channels > 1 ? 1 : 0;

    for (int f = 0; f < frames; ++f) {
        if (looping && v.position >= static_cast<double>(s.loop_end)) {
            // fmod keeps the fraction and copes with a position several loops ahead: with a loop
            // from 100 to 300, position 750.5 becomes 150.5.
            v.position = s.loop_begin + std::fmod(v.position - s.loop_begin, loop_length);
        }
        if (v.position >= static_cast<double>(total)) {
            v.active = false;
            v.paused = false;
            v.position = 0.0;
            return;
        }
        // Linear interpolation: position 10.25 takes 75% of frame 10 and 25% of frame 11.
        const auto i = static_cast<int64_t>(v.position);
        const double frac = v.position - static_cast<double>(i);
        int64_t next = i + 1;
        // The last frame has no successor: a loop blends it into loop_begin to stay continuous, a
        // one-shot blends it with itself.
        if (next >= total || (looping && next >= s.loop_end)) next = looping ? s.loop_begin : i;
        const float* a = data + i * channels;
        const float* b = data + next * channels;
        buffer[2 * f] += static_cast<float>((a[0] + (b[0] - a[0]) * frac) * gain);
        buffer[2 * f + 1] += static_cast<float>((a[right] + (b[right] - a[right]) * frac) * gain);
        v.position += step;
    }
}

void AudioMixer::apply_limiter(Bus& b, float* buffer, int frames) const {
    const double ceiling = db_to_linear(b.limiter.ceiling_db);
    const double release = std::max(b.limiter.release_seconds, 1e-4);
    // Share of the gap to the target closed per frame, so about 37% of it is left after the
    // release time; 0.1 s at 44100 Hz gives roughly 0.000227.
    const double recover = 1.0 - std::exp(-1.0 / (release * output_rate_));
    double gain = b.limiter_gain;
    for (int f = 0; f < frames; ++f) {
        // Both sides share one gain taken from the louder, which keeps the stereo balance. With a
        // ceiling of 0.5, a peak of 2.0 asks for a gain of 0.25.
        const double peak = std::max(std::fabs(buffer[2 * f]), std::fabs(buffer[2 * f + 1]));
        const double target = peak > ceiling ? ceiling / peak : 1.0;
        // Instant attack, smooth release: the gain never rises above what this frame allows,
        // so no output frame exceeds the ceiling.
        if (target < gain) {
            gain = target;
        } else {
            gain += (target - gain) * recover;
        }
        float left = static_cast<float>(buffer[2 * f] * gain);
        float right = static_cast<float>(buffer[2 * f + 1] * gain);
        // Float rounding of the product may land a hair above the ceiling.
        const auto c = static_cast<float>(ceiling);
        buffer[2 * f] = std::clamp(left, -c, c);
        buffer[2 * f + 1] = std::clamp(right, -c, c);
    }
    b.limiter_gain = gain;
}

void AudioMixer::render(float* out, int frames) {
    if (frames <= 0) return;
    const size_t n = static_cast<size_t>(frames) * 2;
    // Buses may have been added since the last call. The buffers start at zero because voices and
    // sends add into them.
    scratch_.resize(buses_.size());
    for (auto& buffer : scratch_) buffer.assign(n, 0.0f);

    for (Voice& v : voices_) {
        if (!v.is_playing() || !v.stream) continue;
        const int target = std::max(0, bus_index(v.bus));  // an unknown bus plays on the main bus
        mix_voice(v, scratch_[static_cast<size_t>(target)].data(), frames);
    }

    // Buses feed buses before them in the list, so one pass from the last down to the main
    // bus sums every chain; a send to a missing or later bus goes to the main bus.
    for (size_t i = buses_.size(); i-- > 0;) {
        Bus& b = buses_[i];
        float* buffer = scratch_[i].data();
        double gain = b.mute ? 0.0 : db_to_linear(b.volume_db);
        if (!std::isfinite(gain)) gain = 0.0;  // a volume read from a broken settings value
        for (size_t k = 0; k < n; ++k) buffer[k] = static_cast<float>(buffer[k] * gain);
        if (b.limiter.enabled) apply_limiter(b, buffer, frames);
        if (i == 0) break;
        int send = bus_index(b.send);
        if (send < 0 || static_cast<size_t>(send) >= i) send = 0;
        float* into = scratch_[static_cast<size_t>(send)].data();
        for (size_t k = 0; k < n; ++k) into[k] += buffer[k];
    }
    std::copy(scratch_[0].begin(), scratch_[0].end(), out);
}
