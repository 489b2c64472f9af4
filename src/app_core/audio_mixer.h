#pragma once
// AudioMixer: the game's software mixer. Named buses (send target, mute, volume in dB, an
// optional hard limiter with ceiling and release) and voices (bus, volume, pitch scale, start
// offset, pause, loop through their stream) are mixed into stereo float frames by `render`.
// Plain code without a device so tests can render exact frames; AudioOutput feeds a render of
// it to the sound card. GameAudio owns the one mixer of the program; main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "app_core/audio_stream.h"

class AudioMixer {
  public:
    struct Limiter {
        bool enabled = false;
        double ceiling_db = 0.0;
        double release_seconds = 0.1;
    };

    struct Bus {
        std::string name;
        std::string send;  // the bus this one feeds; "" for the main bus
        bool mute = false;
        double volume_db = 0.0;
        Limiter limiter;
        double limiter_gain = 1.0;  // running gain reduction of the limiter
    };

    struct Voice {
        std::string bus = "Master";
        double volume_db = 0.0;
        double pitch_scale = 1.0;
        AudioStreamPtr stream;
        std::string role = "generic";
        bool active = false;  // a sound in progress, playing or paused
        bool paused = false;
        double position = 0.0;  // in frames of the stream

        bool is_free() const { return !active; }
        bool is_playing() const { return active && !paused; }
        double position_seconds() const;
    };

    static constexpr const char* MASTER = "Master";

    explicit AudioMixer(int output_rate = 44100);

    int output_rate() const { return output_rate_; }
    void set_output_rate(int rate);

    // Buses: the main bus "Master" always exists at index 0.
    int bus_count() const { return static_cast<int>(buses_.size()); }
    int bus_index(const std::string& name) const;  // -1 when missing
    bool has_bus(const std::string& name) const { return bus_index(name) >= 0; }
    // Appends a bus at the end; an existing name is left as it is. Returns its index.
    int add_bus(const std::string& name, const std::string& send);
    Bus* bus(const std::string& name);
    const Bus* bus(const std::string& name) const;
    void set_bus_volume_db(const std::string& name, double db);
    void set_bus_mute(const std::string& name, bool mute);

    // Voices live as long as the mixer; ids are indices.
    int add_voice(const std::string& bus, double volume_db);
    Voice& voice(int id) { return voices_.at(static_cast<size_t>(id)); }
    const Voice& voice(int id) const { return voices_.at(static_cast<size_t>(id)); }
    // Starts the voice's stream from `from_seconds` in; unpaused.
    void play(int id, double from_seconds = 0.0);
    void stop(int id);
    void set_paused(int id, bool paused);

    // Mixes `frames` stereo frames into `out` (2 * frames floats, overwritten) and advances
    // every playing voice. Voices reaching the end of a stream without a loop become free.
    void render(float* out, int frames);

    static double db_to_linear(double db);

  private:
    void mix_voice(Voice& voice, float* bus_buffer, int frames);
    void apply_limiter(Bus& bus, float* buffer, int frames) const;

    int output_rate_;
    std::vector<Bus> buses_;
    std::vector<Voice> voices_;
    std::vector<std::vector<float>> scratch_;
};
