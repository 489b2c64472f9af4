/*
 * Runs the audio service without a device and checks buses, the voice pool, music beds, clip
 * loading and the play button's whoosh. Sounds are started through GameAudio; render then moves
 * the mix on by an exact time, and the tests read position, stream and volume straight from the
 * mixer's voices. Equal stream pointers mean that a sound was loaded once and shared. Order
 * matters: playing is silent until setup, and clips are written before the setup that should find
 * them.
 */
#include "app_core/game_audio.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include "audio_test_files.h"
#include "support/console_capture.h"

namespace {

// The reference stays tied to the voice, so tests hold it and watch the fields change.
const AudioMixer::Voice& voice(int id) {
    return GameAudio::mixer().voice(id);
}

// One second long, so that a pool voice stays taken until a test stops it.
AudioStreamPtr long_sound() {
    return AudioStream::from_pcm16(std::vector<int16_t>(22050, 1000), 22050);
}

}  // namespace

using GameAudioTest = AudioTest;

TEST_F(GameAudioTest, BusesAreCreatedOnceInOrderWithHeroLimiters) {
    GameAudio::ensure_buses();
    AudioMixer& m = GameAudio::mixer();
    // The changed level is a marker: a second ensure_buses that rebuilt the bus would put it back.
    m.set_bus_volume_db("Ursa", -3.0);
    GameAudio::ensure_buses();
    const char* names[] = {"Master", "Music", "SFX", "S11Heroes", "Ursa", "Butcher"};
    ASSERT_EQ(m.bus_count(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(m.bus_index(names[i]), i);
    EXPECT_EQ(m.bus("Ursa")->volume_db, -3.0);  // an existing bus is left alone
    EXPECT_EQ(m.bus("Music")->send, "Master");
    EXPECT_FALSE(m.bus("SFX")->limiter.enabled);
    EXPECT_EQ(m.bus("Butcher")->send, "SFX");
    EXPECT_TRUE(m.bus("Butcher")->limiter.enabled);
    EXPECT_DOUBLE_EQ(m.bus("Butcher")->limiter.release_seconds, 0.07);
    EXPECT_DOUBLE_EQ(m.bus("S11Heroes")->limiter.ceiling_db, -1.0);

    // The order is master, music, SFX. Music at 0.001 is muted, while SFX at 0.002 still plays at
    // 20 * log10(0.002) = -53.98 dB.
    GameAudio::apply_volumes({1.0, 0.001, 0.002});
    EXPECT_FALSE(m.bus("Master")->mute);
    EXPECT_NEAR(m.bus("Master")->volume_db, 0.0, 1e-9);
    EXPECT_TRUE(m.bus("Music")->mute);
    EXPECT_FALSE(m.bus("SFX")->mute);
    EXPECT_NEAR(m.bus("SFX")->volume_db, -53.98, 0.01);
    // Zero maps to a floor of -80 dB instead of minus infinity, and 2.0 is let through as about
    // +6.02 dB, so the limit of 0 to 1 has to be kept by the caller.
    GameAudio::apply_volumes({0.0, 2.0, 0.5});
    EXPECT_NEAR(m.bus("Master")->volume_db, -80.0, 1e-9);
    EXPECT_GT(m.bus("Music")->volume_db, 6.0);
}

TEST_F(GameAudioTest, NothingPlaysBeforeSetup) {
    ConsoleCapture console;
    GameAudio::play_ui();
    GameAudio::set_music_bed("menu");
    GameAudio::play_attack_impact("spinyback");
    EXPECT_EQ(GameAudio::_play(long_sound()), -1);
    EXPECT_TRUE(GameAudio::pool().empty());
    EXPECT_EQ(GameAudio::music_player(), -1);
    EXPECT_TRUE(console.warnings().empty());
}

TEST_F(GameAudioTest, VoicePoolReusesGrowsToThirtyTwoAndNeverTakesAPausedVoice) {
    GameAudio::setup(nullptr);
    ASSERT_EQ(GameAudio::pool().size(), 16u);
    for (int id : GameAudio::pool()) {
        EXPECT_EQ(voice(id).bus, "SFX");
        EXPECT_EQ(voice(id).volume_db, -6.0);
    }
    // A finished voice is taken again: the first free one in pool order.
    GameAudio::play_ui();
    const int first = GameAudio::pool()[0];
    EXPECT_TRUE(voice(first).is_playing());
    render(0.1);
    EXPECT_TRUE(voice(first).is_free());
    // Reuse replaces everything left from the click: start offset, level, pitch, bus and role all
    // come from the new call.
    EXPECT_EQ(GameAudio::_play(long_sound(), 0.25, -3.0, 1.5, "Ursa", "ursa_main"), first);
    EXPECT_EQ(voice(first).bus, "Ursa");
    EXPECT_EQ(voice(first).role, "ursa_main");
    EXPECT_DOUBLE_EQ(voice(first).pitch_scale, 1.5);
    EXPECT_NEAR(voice(first).position_seconds(), 0.25, 1e-9);

    // A paused hero voice keeps its place while every other sound ends.
    GameAudio::set_combat_audio_paused(true);
    EXPECT_TRUE(voice(first).paused);
    // A paused voice is silent but not free. The click goes to the second voice, and once that has
    // ended the next click takes it again rather than the paused first one.
    const int second = GameAudio::_play(GameAudio::sfx_click());
    EXPECT_EQ(second, GameAudio::pool()[1]);
    render(0.2);
    EXPECT_EQ(GameAudio::_play(GameAudio::sfx_click()), second);
    GameAudio::set_combat_audio_paused(false);
    // Stopping the held voice and letting the last click run out empties the pool, so the loop
    // below counts from zero.
    GameAudio::mixer().stop(first);
    render(0.1);

    // Nothing is rendered between the plays, so no voice ends; the first 16 fill the pool and the
    // rest make it grow to its limit of 32.
    for (int i = 0; i < 32; ++i) ASSERT_GE(GameAudio::_play(long_sound()), 0) << i;
    EXPECT_EQ(GameAudio::pool().size(), 32u);
    EXPECT_EQ(GameAudio::_play(long_sound()), -1);  // the 33rd is dropped
    EXPECT_EQ(GameAudio::pool().size(), 32u);
    const int freed = GameAudio::pool()[20];
    GameAudio::mixer().stop(freed);
    EXPECT_EQ(GameAudio::_play(long_sound()), freed);
    EXPECT_EQ(GameAudio::_play(nullptr), -1);
}

TEST_F(GameAudioTest, MusicBedsContinueSwitchAndRestart) {
    clip("assets/audio/harmonie_play.wav", 2.0);
    clip("assets/audio/the_watchers_gate.mp3", 2.0, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III);
    ConsoleCapture console;
    GameAudio::setup(nullptr);
    const AudioMixer::Voice& music = voice(GameAudio::music_player());
    EXPECT_EQ(music.bus, "Music");
    EXPECT_FALSE(music.active);  // silent until a bed is set

    GameAudio::set_music_bed("menu");
    const AudioStreamPtr menu = music.stream;
    EXPECT_EQ(menu->format, AudioStream::Format::Compressed);
    EXPECT_TRUE(menu->loop);
    EXPECT_DOUBLE_EQ(music.volume_db, GameAudio::MENU_VOLUME_DB);
    render(0.5);
    GameAudio::set_music_bed("menu");  // the same bed goes on
    EXPECT_EQ(music.stream, menu);
    EXPECT_NEAR(music.position_seconds(), 0.5, 0.01);

    GameAudio::set_music_bed("match");
    EXPECT_NE(music.stream, menu);
    EXPECT_EQ(music.stream->format, AudioStream::Format::Pcm16);
    // 2 s at 22050 Hz puts the loop end at frame 44100, the end of the clip.
    EXPECT_EQ(music.stream->loop_end, 44100);
    EXPECT_DOUBLE_EQ(music.volume_db, GameAudio::MATCH_VOLUME_DB);
    EXPECT_DOUBLE_EQ(music.position, 0.0);
    render(3.0);  // loops past its end
    EXPECT_TRUE(music.is_playing());

    GameAudio::set_music_bed("menu");
    EXPECT_EQ(music.stream, menu);  // loaded once, shared
    EXPECT_DOUBLE_EQ(music.position, 0.0);
    GameAudio::set_music_bed("");
    EXPECT_FALSE(music.active);
    // Stopping forgets the current bed, so asking for the same one starts it again instead of
    // being ignored as a repeat.
    GameAudio::set_music_bed("menu");
    EXPECT_DOUBLE_EQ(music.position, 0.0);
    EXPECT_TRUE(music.is_playing());
    EXPECT_TRUE(console.warnings().empty());
}

TEST_F(GameAudioTest, MissingBedFilesFallBackToTheSynthesizedLoopOnEveryRequest) {
    ConsoleCapture console;
    GameAudio::setup(nullptr);
    // Setup may warn about this file itself, so the later count is taken relative to it: two
    // requests add two warnings, because a failed bed is reported again on each.
    const int setup_warnings = console.count_problems("the_watchers_gate.mp3, играет синтез.");
    const AudioMixer::Voice& music = voice(GameAudio::music_player());
    GameAudio::set_music_bed("menu");
    const AudioStreamPtr loop = music.stream;
    EXPECT_EQ(loop, GameAudio::music_loop());
    EXPECT_TRUE(loop->loop);
    render(1.0);
    GameAudio::set_music_bed("menu");
    EXPECT_EQ(
        console.count_problems(
            "GameAudio: не удалось загрузить assets/audio/the_watchers_gate.mp3, играет синтез."),
        setup_warnings + 2);
    // Both beds are the same loop: the switch keeps it running at the volume first set.
    GameAudio::set_music_bed("match");
    EXPECT_EQ(console.count_problems("harmonie_play.wav, играет синтез."), 1);
    EXPECT_EQ(music.stream, loop);
    // One second has been rendered since the loop began, and neither the repeated request nor the
    // switch to match moved it back.
    EXPECT_NEAR(music.position_seconds(), 1.0, 0.01);
    EXPECT_DOUBLE_EQ(music.volume_db, GameAudio::MENU_VOLUME_DB);
}

TEST_F(GameAudioTest, MissingClipWarnsOncePerFile) {
    ConsoleCapture console;
    GameAudio::setup(nullptr);
    // Three attempts at the same file, one direct and two by playing, give one warning, unlike the
    // beds, which warn on each request.
    EXPECT_FALSE(GameAudio::_clip("assets/audio/zuus_arc.wav"));
    GameAudio::play_zuus_arc();
    GameAudio::play_zuus_arc();
    EXPECT_EQ(console.count_problems("GameAudio: не удалось загрузить assets/audio/zuus_arc.wav."),
              1);
    for (int id : GameAudio::pool()) EXPECT_TRUE(voice(id).is_free());
}

TEST_F(GameAudioTest, PlayCloseRestartsTheReversedWhoosh) {
    GameAudio::setup(nullptr);
    GameAudio::play_play_close();  // missing: silent, one warning
    EXPECT_FALSE(voice(GameAudio::whoosh_player()).active);

    GameAudio::reset_for_tests();
    clip(GameAudio::PLAY_WHOOSH, 0.5);
    GameAudio::setup(nullptr);
    GameAudio::play_play_close();
    const AudioMixer::Voice& whoosh = voice(GameAudio::whoosh_player());
    ASSERT_TRUE(whoosh.is_playing());
    const AudioStreamPtr original = GameAudio::_clip(GameAudio::PLAY_WHOOSH);
    ASSERT_TRUE(original);
    EXPECT_EQ(whoosh.stream->data, AudioStream::reversed_pcm(*original)->data);
    EXPECT_EQ(whoosh.volume_db, 0.0);
    render(0.2);
    // No forward whoosh is sounding here, only the reversed one, so the close starts from the
    // beginning rather than partway.
    GameAudio::play_play_close();
    EXPECT_DOUBLE_EQ(whoosh.position, 0.0);
}

// The play button's whoosh runs forward, and a close while it sounds reverses only what was
// heard: the reversed copy starts where the frames heard so far begin, backwards.
TEST_F(GameAudioTest, PlayOpenPlaysForwardAndCloseTakesBackWhatWasHeard) {
    GameAudio::setup(nullptr);
    GameAudio::play_play_open();  // missing: silent
    EXPECT_FALSE(voice(GameAudio::whoosh_player()).active);

    GameAudio::reset_for_tests();
    clip(GameAudio::PLAY_WHOOSH, 0.5);
    GameAudio::play_play_open();  // before setup: no player
    GameAudio::setup(nullptr);
    GameAudio::play_play_open();
    const AudioMixer::Voice& whoosh = voice(GameAudio::whoosh_player());
    const AudioStreamPtr original = GameAudio::_clip(GameAudio::PLAY_WHOOSH);
    ASSERT_TRUE(whoosh.is_playing());
    EXPECT_EQ(whoosh.stream->data, original->data);
    EXPECT_DOUBLE_EQ(whoosh.position, 0.0);
    // The whoosh has a player of its own and takes no voice from the pool.
    for (int id : GameAudio::pool()) EXPECT_TRUE(voice(id).is_free());

    render(0.2);
    const double heard = whoosh.position;
    ASSERT_NEAR(heard / 22050.0, 0.2, 0.01);
    GameAudio::play_play_close();
    EXPECT_EQ(whoosh.stream->data, AudioStream::reversed_pcm(*original)->data);
    // Of 11025 frames about 4410 were heard, so the reversed copy starts near frame 6615 and plays
    // the last 4410; the tolerance is one frame.
    EXPECT_NEAR(whoosh.position, static_cast<double>(original->frames()) - heard, 1.0);

    // Once the forward whoosh has ended, a close plays the whole reversed whoosh.
    GameAudio::play_play_open();
    // 0.6 s outlasts the 0.5 s clip, so no forward whoosh is left to take back.
    render(0.6);
    ASSERT_FALSE(whoosh.active);
    GameAudio::play_play_close();
    EXPECT_DOUBLE_EQ(whoosh.position, 0.0);
    // A second open restarts the forward whoosh from its beginning.
    GameAudio::play_play_open();
    EXPECT_EQ(whoosh.stream->data, original->data);
    EXPECT_DOUBLE_EQ(whoosh.position, 0.0);
}

// The menu click plays the synthesized click on a pool voice, silent before setup.
TEST_F(GameAudioTest, MenuClickPlaysOnAPoolVoice) {
    GameAudio::play_menu_click();
    EXPECT_TRUE(GameAudio::pool().empty());
    GameAudio::setup(nullptr);
    GameAudio::play_menu_click();
    const AudioMixer::Voice& first = voice(GameAudio::pool().front());
    ASSERT_TRUE(first.is_playing());
    EXPECT_EQ(first.stream, GameAudio::sfx_click());
    EXPECT_EQ(first.bus, "SFX");
    EXPECT_EQ(first.volume_db, -6.0);
}
