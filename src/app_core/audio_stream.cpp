/*
 * Builds sound streams from generated samples, raw bytes or audio files, and makes reversed
 * copies. Raw 8- and 16-bit data goes through decode_raw, which derives the float frames from the
 * kept bytes, so both describe the same sound. Other files are read straight to floats and keep no
 * bytes, which is why they cannot be reversed. A failed read or reversal comes back as a null
 * pointer.
 */
#include "app_core/audio_stream.h"

#include <sndfile.h>

#include <algorithm>

namespace {

float pcm16_value(int16_t v) {
    return static_cast<float>(v) / 32768.0f;
}

// Rebuilds the float frames from the raw bytes of a Pcm8/Pcm16 stream.
void decode_raw(AudioStream& stream) {
    stream.samples.clear();
    if (stream.format == AudioStream::Format::Pcm8) {
        stream.samples.reserve(stream.data.size());
        for (uint8_t byte : stream.data)
            stream.samples.push_back(static_cast<int8_t>(byte) / 128.0f);
    } else {
        // An odd last byte is half a sample and is dropped: 5 bytes give 2 values.
        const size_t count = stream.data.size() / 2;
        stream.samples.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            const auto v = static_cast<int16_t>(stream.data[2 * i] | (stream.data[2 * i + 1] << 8));
            stream.samples.push_back(pcm16_value(v));
        }
    }
}

bool is_uncompressed(int format) {
    const int type = format & SF_FORMAT_TYPEMASK;
    // The container is tested first because a FLAC file also carries a PCM subtype such as PCM_16
    // and would pass the switch below.
    if (type == SF_FORMAT_MPEG || type == SF_FORMAT_OGG || type == SF_FORMAT_FLAC) return false;
    switch (format & SF_FORMAT_SUBMASK) {
        case SF_FORMAT_PCM_S8:
        case SF_FORMAT_PCM_U8:
        case SF_FORMAT_PCM_16:
        case SF_FORMAT_PCM_24:
        case SF_FORMAT_PCM_32:
        case SF_FORMAT_FLOAT:
        case SF_FORMAT_DOUBLE:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::shared_ptr<AudioStream> AudioStream::from_pcm16(const std::vector<int16_t>& pcm,
                                                     int sample_rate) {
    std::vector<uint8_t> bytes;
    bytes.reserve(pcm.size() * 2);
    for (int16_t v : pcm) {
        const auto u = static_cast<uint16_t>(v);
        bytes.push_back(static_cast<uint8_t>(u & 0xff));
        bytes.push_back(static_cast<uint8_t>(u >> 8));
    }
    return from_pcm_bytes(Format::Pcm16, std::move(bytes), sample_rate, 1);
}

std::shared_ptr<AudioStream> AudioStream::from_pcm_bytes(Format format, std::vector<uint8_t> bytes,
                                                         int sample_rate, int channels) {
    auto stream = std::make_shared<AudioStream>();
    // Any format but Pcm8 is taken as Pcm16, since decode_raw knows just these two layouts. A rate
    // or channel count below 1 becomes 1.
    stream->format = format == Format::Pcm8 ? Format::Pcm8 : Format::Pcm16;
    stream->sample_rate = std::max(1, sample_rate);
    stream->channels = std::max(1, channels);
    stream->data = std::move(bytes);
    decode_raw(*stream);
    return stream;
}

std::shared_ptr<AudioStream> AudioStream::load_file(const std::string& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) return nullptr;
    if (info.channels <= 0 || info.samplerate <= 0 || info.frames < 0) {
        sf_close(file);
        return nullptr;
    }
    auto stream = std::make_shared<AudioStream>();
    stream->sample_rate = info.samplerate;
    stream->channels = info.channels;
    const int subtype = info.format & SF_FORMAT_SUBMASK;
    const bool raw8 = subtype == SF_FORMAT_PCM_S8 || subtype == SF_FORMAT_PCM_U8;
    const bool raw16 = subtype == SF_FORMAT_PCM_16;
    const bool uncompressed = is_uncompressed(info.format);

    // Decoders may report frames they cannot deliver, so read in blocks until the end.
    constexpr sf_count_t block = 4096;
    std::vector<short> shorts(static_cast<size_t>(block) * info.channels);
    std::vector<float> floats(static_cast<size_t>(block) * info.channels);
    const bool keep_raw = uncompressed && (raw8 || raw16);
    for (;;) {
        sf_count_t got = 0;
        if (keep_raw) {
            got = sf_readf_short(file, shorts.data(), block);
            for (sf_count_t i = 0; i < got * info.channels; ++i) {
                const short v = shorts[static_cast<size_t>(i)];
                if (raw8) {
                    // libsndfile widens an 8-bit sample into the high byte of a short and removes
                    // the offset of unsigned ones. An unsigned 0x80 therefore reads as 0, and an
                    // unsigned 0x00 reads as -32768 and is stored as 0x80.
                    stream->data.push_back(static_cast<uint8_t>(static_cast<int8_t>(v >> 8)));
                } else {
                    const auto u = static_cast<uint16_t>(v);
                    stream->data.push_back(static_cast<uint8_t>(u & 0xff));
                    stream->data.push_back(static_cast<uint8_t>(u >> 8));
                }
            }
        } else {
            got = sf_readf_float(file, floats.data(), block);
            stream->samples.insert(stream->samples.end(), floats.begin(),
                                   floats.begin() + got * info.channels);
        }
        if (got < block) break;
    }
    // The error must be read while the handle is still open. A stream cut short by an error is
    // dropped whole, not returned in part.
    const int error = sf_error(file);
    sf_close(file);
    if (error != SF_ERR_NO_ERROR) return nullptr;

    if (keep_raw) {
        stream->format = raw8 ? Format::Pcm8 : Format::Pcm16;
        decode_raw(*stream);
    } else {
        stream->format = uncompressed ? Format::Other : Format::Compressed;
        // Float files and lossy decoders can go beyond full scale, so the values are cut to the
        // promised range.
        for (float& v : stream->samples) v = std::clamp(v, -1.0f, 1.0f);
    }
    return stream;
}

std::shared_ptr<AudioStream> AudioStream::reversed_pcm(const AudioStream& source) {
    if (!source.is_pcm() || source.data.empty()) return nullptr;
    const size_t frame_bytes = static_cast<size_t>(source.format == Format::Pcm8 ? 1 : 2) *
                               static_cast<size_t>(std::max(1, source.channels));
    const size_t n = source.data.size() / frame_bytes;  // whole frames only
    if (n == 0) return nullptr;
    std::vector<uint8_t> bytes;
    bytes.reserve(n * frame_bytes);
    // Copying whole frames keeps the bytes of a sample and the channels of a frame in order. Ten
    // bytes of 16-bit stereo make two 4-byte frames, written as bytes 4-7 and then 0-3; the last
    // two bytes are left out.
    for (size_t f = n; f-- > 0;) {
        const auto first = source.data.begin() + static_cast<std::ptrdiff_t>(f * frame_bytes);
        bytes.insert(bytes.end(), first, first + static_cast<std::ptrdiff_t>(frame_bytes));
    }
    return from_pcm_bytes(source.format, std::move(bytes), source.sample_rate, source.channels);
}
