/*
 * Checks the mixer by rendering blocks from generated streams and comparing single samples with
 * values worked out by hand. The tests cover bus routing, voice playback and the limiter, and need
 * no sound device because render writes into a plain buffer.
 */
#include "app_core/audio_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The default rate equals that of the mixers in the first two tests, so at pitch 1 one stream
// frame gives one output frame.
std::shared_ptr<AudioStream> constant(float value, int frames, int rate = 1000) {
    auto s = std::make_shared<AudioStream>();
    s->format = AudioStream::Format::Other;
    s->sample_rate = rate;
    s->samples.assign(static_cast<size_t>(frames), value);
    return s;
}

// Output is interleaved stereo: frame f has its left sample at 2f and its right one at 2f + 1.
std::vector<float> render(AudioMixer& mixer, int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    mixer.render(out.data(), frames);
    return out;
}

}  // namespace

TEST(AudioMixer, RoutesBusesThroughSendsWithVolumeAndMute) {
    AudioMixer mixer(1000);
    mixer.add_bus("SFX", "Master");
    mixer.add_bus("Hero", "SFX");
    mixer.set_bus_volume_db("SFX", -6.0);
    const int v = mixer.add_voice("Hero", 0.0);
    mixer.voice(v).stream = constant(0.5f, 100);
    mixer.play(v);
    auto out = render(mixer, 10);
    // Only SFX changes the level on the way from Hero to Master: 0.5 * 10^(-6/20) is about 0.251.
    EXPECT_NEAR(out[0], 0.5 * AudioMixer::db_to_linear(-6.0), 1e-6);
    EXPECT_FLOAT_EQ(out[0], out[1]);

    mixer.set_bus_mute("SFX", true);
    EXPECT_FLOAT_EQ(render(mixer, 10)[4], 0.0f);
    mixer.set_bus_mute("SFX", false);
    // A volume that is not a number (a broken settings value) silences the bus, never the mix.
    mixer.set_bus_volume_db("SFX", std::nan(""));
    EXPECT_FLOAT_EQ(render(mixer, 10)[4], 0.0f);
    mixer.set_bus_volume_db("SFX", -6.0);
    // A voice on a bus that does not exist plays on the main bus.
    mixer.voice(v).bus = "Nowhere";
    // The full 0.5 shows that the voice no longer passes through SFX, which is still at -6 dB.
    EXPECT_NEAR(render(mixer, 10)[0], 0.5, 1e-6);
    // Adding a name again returns the existing index, 1 after Master, and leaves its send as it
    // was.
    EXPECT_EQ(mixer.add_bus("SFX", "Elsewhere"), 1);
    EXPECT_EQ(mixer.bus("SFX")->send, "Master");
}

TEST(AudioMixer, VoicesHonourStartOffsetPitchPauseAndLoop) {
    AudioMixer mixer(1000);
    auto ramp = std::make_shared<AudioStream>();
    ramp->format = AudioStream::Format::Other;
    ramp->sample_rate = 1000;
    for (int i = 0; i < 100; ++i) ramp->samples.push_back(i / 100.0f);
    const int v = mixer.add_voice("Master", 0.0);
    mixer.voice(v).stream = ramp;
    mixer.voice(v).pitch_scale = 2.0;
    mixer.play(v, 0.01);  // 10 frames in
    auto out = render(mixer, 3);
    // Pitch 2 reads every second frame of the ramp: 10, 12 and 14, whose values are 0.10, 0.12 and
    // 0.14.
    EXPECT_NEAR(out[0], 0.10, 1e-6);
    EXPECT_NEAR(out[2], 0.12, 1e-6);
    EXPECT_NEAR(out[4], 0.14, 1e-6);

    mixer.set_paused(v, true);
    EXPECT_FLOAT_EQ(render(mixer, 5)[0], 0.0f);
    // A paused voice is silent but still taken, so it must not be handed out as free.
    EXPECT_FALSE(mixer.voice(v).is_free());
    mixer.set_paused(v, false);
    EXPECT_NEAR(render(mixer, 1)[0], 0.16, 1e-6);  // resumed where it stopped

    // The voice stands at frame 18, so 100 more frames at double pitch run past the ramp's 100
    // samples.
    render(mixer, 100);
    EXPECT_TRUE(mixer.voice(v).is_free());  // ended without a loop

    auto loop = constant(0.25f, 10);
    loop->loop = true;
    loop->loop_end = 10;
    mixer.voice(v).stream = loop;
    mixer.voice(v).pitch_scale = 1.0;
    mixer.play(v);
    // 1000 frames go through the 10-frame loop 100 times; the check below reads the last of them.
    auto looped = render(mixer, 1000);
    EXPECT_FALSE(mixer.voice(v).is_free());
    EXPECT_NEAR(looped[2 * 999], 0.25, 1e-6);
}

TEST(AudioMixer, HardLimiterNeverExceedsItsCeilingAndReleases) {
    AudioMixer mixer(22050);
    mixer.add_bus("SFX", "Master");
    mixer.add_bus("Ursa", "SFX");
    AudioMixer::Bus* ursa = mixer.bus("Ursa");
    ursa->limiter = {true, -1.0, 0.06};
    const double ceiling = AudioMixer::db_to_linear(-1.0);

    // Twenty full-scale voices, +6 dB each, with alternating signs and a 2 ms burst pattern.
    auto loud = std::make_shared<AudioStream>();
    loud->format = AudioStream::Format::Other;
    loud->sample_rate = 22050;
    // The sign flips every 44 samples, about 2 ms at this rate, and every seventh sample is
    // quieter.
    for (int i = 0; i < 22050; ++i)
        loud->samples.push_back(((i / 44) % 2 ? 1.0f : -1.0f) * (i % 7 == 0 ? 0.3f : 1.0f));
    for (int k = 0; k < 20; ++k) {
        const int v = mixer.add_voice("Ursa", 6.0);
        mixer.voice(v).stream = loud;
        // Pitches from 1.00 to 1.19 make the voices drift apart, so their sum keeps changing.
        mixer.voice(v).pitch_scale = 1.0 + 0.01 * k;
        mixer.play(v);
    }
    float peak = 0.0f;
    for (int block = 0; block < 30; ++block) {
        for (float s : render(mixer, 1024)) peak = std::max(peak, std::fabs(s));
    }
    EXPECT_LE(peak, ceiling + 1e-6);
    // The lower bound catches a limiter that meets its ceiling merely by turning everything down
    // too far.
    EXPECT_GT(peak, 0.95 * ceiling);

    // Once the loud voices are gone, a quiet one passes nearly unchanged after the release.
    const int quiet = mixer.add_voice("Ursa", 0.0);
    mixer.voice(quiet).stream = constant(0.1f, 22050, 22050);
    mixer.play(quiet);
    // Relies on voice numbers being given out from 0 in order, so 0 to 19 are the loud ones.
    for (int k = 0; k < 20; ++k) mixer.stop(k);
    // Half a second, leaving the one-second quiet stream still playing for the check.
    render(mixer, 11025);
    EXPECT_NEAR(render(mixer, 1)[0], 0.1, 0.002);
}
