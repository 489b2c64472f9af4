// The sound files shipped under assets/audio: every one the game asks for loads, so a normal
// start and a match print no audio warnings.
#include <gtest/gtest.h>

#include "app_core/combat_sound_cues.h"
#include "app_core/game_audio.h"
#include "support/console_capture.h"
#include "support/reset_services.h"

TEST(ShippedAudio, EveryBedAndClipTheGameAsksForLoads) {
    reset_services_for_tests();
    GameAudio::reset_for_tests();
    ConsoleCapture console;
    GameAudio::setup(nullptr);
    GameAudio::set_music_bed("menu");
    // Held by reference, so the checks after the next set_music_bed() see the new stream on the
    // same voice. The two beds also cover both stream formats, compressed and PCM.
    const AudioMixer::Voice& music = GameAudio::mixer().voice(GameAudio::music_player());
    EXPECT_EQ(music.stream->format, AudioStream::Format::Compressed);
    EXPECT_NEAR(music.stream->length_seconds(), 16.0, 0.05);
    GameAudio::set_music_bed("match");
    EXPECT_EQ(music.stream->format, AudioStream::Format::Pcm16);
    GameAudio::play_play_close();
    EXPECT_TRUE(GameAudio::mixer().voice(GameAudio::whoosh_player()).is_playing());

    for (int round = 0; round < 4; ++round) {
        for (const char* hero :
             {"ursa", "butcher", "viper", "nevermore", "crystal_maiden", "zuus"}) {
            for (double duration : {0.2, 1.0}) {
                GameAudio::play_attack_impact(hero, duration, "cue");
                // Stopping the pool after each cue frees its voices, so the next request does not
                // compete with sounds still playing.
                for (int id : GameAudio::pool()) GameAudio::mixer().stop(id);
            }
        }
        GameAudio::play_ursa_pre_attack(0.1);
        GameAudio::play_ursa_pre_attack(0.5);
        GameAudio::play_butcher_pre_attack(0.1, "fast");
        GameAudio::play_butcher_pre_attack(0.6, "slow");
        // One second is longer than the longest pre-attack time above, 0.6, and passes before the
        // pool is stopped.
        GameAudio::advance(1.0);
        for (int id : GameAudio::pool()) GameAudio::mixer().stop(id);
    }
    GameAudio::play_viper_ult();
    GameAudio::play_maiden_ult();
    GameAudio::play_ursa_ult();
    GameAudio::play_zuus_ult();
    GameAudio::play_zuus_arc();
    // The message is built only when the expectation fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(console.warnings().empty()) << console.warnings().front();
    GameAudio::reset_for_tests();
}
