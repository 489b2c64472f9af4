/*
 * Runs the game's audio on a machine with no output device and checks that voices still count as
 * playing while exactly one warning is logged.
 */
#include "app_core/audio_output.h"

#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QMediaDevices>
#include <QObject>

#include "app_core/game_audio.h"
#include "support/console_capture.h"
#include "support/reset_services.h"

TEST(AudioOutput, WithoutADeviceTheGameRunsSilentlyAfterOneWarning) {
    if (!QMediaDevices::defaultAudioOutput().isNull())
        GTEST_SKIP() << "this machine has a sound device";
    reset_services_for_tests();
    GameAudio::reset_for_tests();
    ConsoleCapture console;
    {
        QObject shell;
        GameAudio::setup(&shell);
        GameAudio::set_music_bed("menu");
        GameAudio::play_ui();
        EXPECT_TRUE(GameAudio::mixer().voice(GameAudio::music_player()).is_playing());
        EXPECT_TRUE(GameAudio::mixer().voice(GameAudio::pool()[0]).is_playing());
        // Reset while shell is still alive, since setup was given a pointer to it.
        GameAudio::reset_for_tests();
    }
    // ASSERT stops the test here, so the index below cannot read an empty list.
    ASSERT_EQ(console.warnings().size(), 1u);
    EXPECT_EQ(console.warnings()[0], "GameAudio: нет устройства вывода звука, звук выключен.");
    EXPECT_TRUE(console.errors().empty());
}
