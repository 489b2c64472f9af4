/*
 * Builds streams from raw bytes, from 16-bit samples and from sound files, and checks what
 * AudioStream makes of them. The first test needs no disk: it reverses streams held in memory and
 * compares bytes and samples. The second writes tones into a temporary folder with write_tone,
 * loads them back and checks format and length. A null result stands for input that cannot be
 * used.
 */
#include "app_core/audio_stream.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include "audio_test_files.h"
#include "support/temp_dir.h"

TEST(AudioStream, ReversesWholePcmFramesKeepingTheirBytes) {
    // 16-bit stereo: frames of four bytes; a trailing partial frame is left out.
    auto stereo = AudioStream::from_pcm_bytes(AudioStream::Format::Pcm16,
                                              {1, 2, 3, 4, 5, 6, 7, 8, 9}, 44100, 2);
    // Whole frames change places while the bytes inside each keep their order; reversing single
    // bytes would swap the channels and the halves of the 16-bit samples.
    auto reversed = AudioStream::reversed_pcm(*stereo);
    ASSERT_TRUE(reversed);
    EXPECT_EQ(reversed->data, (std::vector<uint8_t>{5, 6, 7, 8, 1, 2, 3, 4}));
    EXPECT_EQ(reversed->sample_rate, 44100);
    EXPECT_EQ(reversed->channels, 2);
    EXPECT_EQ(reversed->format, AudioStream::Format::Pcm16);
    EXPECT_FALSE(reversed->loop);

    auto mono8 = AudioStream::from_pcm_bytes(AudioStream::Format::Pcm8, {10, 20, 0xF0}, 8000, 1);
    auto back8 = AudioStream::reversed_pcm(*mono8);
    ASSERT_TRUE(back8);
    EXPECT_EQ(back8->data, (std::vector<uint8_t>{0xF0, 20, 10}));
    // Eight-bit data is signed, so the byte 0xF0 is -16 and its sample is -0.125.
    EXPECT_FLOAT_EQ(back8->samples[0], -16.0f / 128.0f);

    const auto pcm = AudioStream::from_pcm16({100, -200, 300}, 22050);
    EXPECT_EQ(AudioStream::reversed_pcm(*pcm)->samples,
              AudioStream::from_pcm16({300, -200, 100}, 22050)->samples);

    // Decoded samples alone are not enough to reverse: the format has to be PCM, and an empty
    // stream gives null too.
    AudioStream compressed;
    compressed.format = AudioStream::Format::Compressed;
    compressed.samples = {0.1f, 0.2f};
    EXPECT_FALSE(AudioStream::reversed_pcm(compressed));
    EXPECT_FALSE(AudioStream::reversed_pcm(AudioStream()));
}

TEST(AudioStream, DecodesWavAndMp3Files) {
    TempDir dir;
    ASSERT_TRUE(write_tone(dir.file("a.wav"), 0.5));
    auto wav = AudioStream::load_file(dir.file("a.wav").string());
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->format, AudioStream::Format::Pcm16);
    EXPECT_EQ(wav->frames(), 11025);
    EXPECT_EQ(wav->data.size(), 22050u);

    ASSERT_TRUE(write_tone(dir.file("b.wav"), 0.1, SF_FORMAT_WAV | SF_FORMAT_PCM_U8));
    auto wav8 = AudioStream::load_file(dir.file("b.wav").string());
    ASSERT_TRUE(wav8);
    EXPECT_EQ(wav8->format, AudioStream::Format::Pcm8);

    ASSERT_TRUE(write_tone(dir.file("c.wav"), 0.1, SF_FORMAT_WAV | SF_FORMAT_FLOAT));
    EXPECT_EQ(AudioStream::load_file(dir.file("c.wav").string())->format,
              AudioStream::Format::Other);

    ASSERT_TRUE(write_tone(dir.file("d.mp3"), 1.0, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III));
    auto mp3 = AudioStream::load_file(dir.file("d.mp3").string());
    ASSERT_TRUE(mp3);
    EXPECT_EQ(mp3->format, AudioStream::Format::Compressed);
    // MP3 coding works in fixed blocks and pads the ends, so the length is only close to one
    // second.
    EXPECT_NEAR(mp3->length_seconds(), 1.0, 0.1);

    dir.write("broken.wav", "RIFF not really");
    EXPECT_FALSE(AudioStream::load_file(dir.file("broken.wav").string()));
    EXPECT_FALSE(AudioStream::load_file(dir.file("missing.wav").string()));
}
