#pragma once
// AudioStream: one sound the mixer can play, decoded once into float frames and shared by
// every voice that plays it. Streams come from a WAV or MP3 file (libsndfile), or from
// generated 16-bit PCM. Uncompressed 8- and 16-bit streams keep their raw sample bytes so a
// reversed copy can be made frame by frame. Immutable once built; owned through shared_ptr by
// the clip cache of GameAudio and by the voices.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AudioStream;
using AudioStreamPtr = std::shared_ptr<const AudioStream>;

class AudioStream {
  public:
    enum class Format {
        Pcm8,        // uncompressed, signed 8-bit samples
        Pcm16,       // uncompressed, signed 16-bit little-endian samples
        Compressed,  // decoded from a compressed file (MP3): no raw PCM
        Other,       // uncompressed but another sample format (24-bit, float, ...)
    };

    Format format = Format::Pcm16;
    int sample_rate = 22050;
    int channels = 1;
    // Raw sample bytes of Pcm8/Pcm16 streams, interleaved; empty for the other formats.
    std::vector<uint8_t> data;
    // Every stream, decoded: frames() * channels values in -1 .. 1, interleaved.
    std::vector<float> samples;

    // Forward looping between two frame positions; no loop when loop_end <= loop_begin.
    bool loop = false;
    int64_t loop_begin = 0;
    int64_t loop_end = 0;

    int64_t frames() const {
        return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0;
    }
    double length_seconds() const {
        return sample_rate > 0 ? static_cast<double>(frames()) / sample_rate : 0.0;
    }
    bool is_pcm() const { return format == Format::Pcm8 || format == Format::Pcm16; }

    // A mono 16-bit stream from generated samples.
    static std::shared_ptr<AudioStream> from_pcm16(const std::vector<int16_t>& pcm,
                                                   int sample_rate);
    // A stream from raw PCM bytes (8-bit signed or 16-bit little-endian signed, interleaved).
    static std::shared_ptr<AudioStream> from_pcm_bytes(Format format, std::vector<uint8_t> bytes,
                                                       int sample_rate, int channels);
    // Decodes a WAV or MP3 file; nullptr when it cannot be read (no message: callers warn).
    static std::shared_ptr<AudioStream> load_file(const std::string& path);

    // A copy of a Pcm8/Pcm16 stream with its whole frames in reverse order, same sample format,
    // rate and channel count, no loop. nullptr for any other format or an empty stream.
    static std::shared_ptr<AudioStream> reversed_pcm(const AudioStream& source);
};
