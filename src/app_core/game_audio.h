#pragma once
// GameAudio plays every sound of the program: it creates the mixer buses, keeps a pool of
// voices for one-shot sounds, plays the menu and match music beds, the interface click, the
// play drawer's whooshes and the four sounds it synthesizes (hit, cast, victory, round
// win), and carries the hero combat cues (CombatSoundCues) on the same pool. No instances:
// its state lives for the process. Every sound is fire-and-forget and silent until `setup`.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app_core/audio_mixer.h"
#include "app_core/audio_stream.h"
#include "app_core/synth_sounds.h"

class QObject;

// Linear gains of the three volume buses, as the settings store them.
struct AudioVolumes {
    double master = 0.9;
    double music = 0.7;
    double sfx = 0.85;
};

class GameAudio {
  public:
    static constexpr int RATE = synth::RATE;
    static constexpr double MENU_VOLUME_DB = -8.0;
    static constexpr double MATCH_VOLUME_DB = -10.0;
    static constexpr const char* MENU_TRACK = "assets/audio/the_watchers_gate.mp3";
    static constexpr const char* MATCH_TRACK = "assets/audio/harmonie_play.wav";
    static constexpr const char* PLAY_WHOOSH = "assets/audio/tiny_soft_play.wav";
    static constexpr int POOL_START = 16;
    static constexpr int POOL_MAX = 32;

    // Creates the missing buses "Music", "SFX", "S11Heroes", "Ursa", "Butcher"; any number of
    // calls. A bus that exists is left as it is.
    static void ensure_buses();
    // Sets "Master", "Music" and "SFX" from linear gains: a gain of 0.001 or less mutes its
    // bus, the volume is 20 * log10(max(gain, 0.0001)) dB. Buses that do not exist are skipped.
    static void apply_volumes(const AudioVolumes& volumes);

    // Creates the players and resets the cue state; once per process. With a parent, the
    // sound device is opened under it and a frame timer counts the scheduled cues down; with
    // none (tests, tools) nothing reaches a device and time moves only through `advance`.
    static void setup(QObject* parent);
    static bool is_set_up();
    // Moves the clock of scheduled cues on by `seconds`.
    static void advance(double seconds);

    // Plays a stream once on a pool voice; returns the voice id, or -1 when nothing plays
    // (no stream, before setup, every one of the 32 voices busy).
    static int _play(const AudioStreamPtr& stream, double from_position = 0.0, double volume = -6.0,
                     double pitch = 1.0, const std::string& bus_name = "SFX",
                     const std::string& role = "generic");
    // A file below the resource root, loaded once per process (nullptr, after one warning,
    // when it cannot be loaded).
    static AudioStreamPtr _clip(const std::string& path);

    // "menu" or "match" selects a bed; any other text silences the music.
    static void set_music_bed(const std::string& which);

    static void play_ui();
    static void play_hit();
    static void play_cast();
    static void play_victory();
    static void play_round_win();
    // The earlier lobby HUD's buttons: the menu click on a pool voice (the synthesized click,
    // as no menu click file ships).
    static void play_menu_click();
    // The play drawer opening: the whoosh forward on its own player, restarted.
    static void play_play_open();
    // The drawer closing: the whoosh reversed; while the opening whoosh still sounds, only the
    // part heard so far, reversed.
    static void play_play_close();

    static AudioStreamPtr sfx_click();
    static AudioStreamPtr sfx_hit();
    static AudioStreamPtr sfx_cast();
    static AudioStreamPtr sfx_victory();
    static AudioStreamPtr sfx_round_win();
    static AudioStreamPtr music_loop();

    // Hero combat cues (see CombatSoundCues).
    static void play_attack_impact(const std::string& hero_id, double attack_duration = 1.0,
                                   const std::string& cue_id = "");
    static void play_s11_sound(const std::string& hero_id, const std::string& role,
                               double seconds_until_contact = -1.0);
    static void play_ursa_pre_attack(double windup);
    static void play_butcher_pre_attack(double windup, const std::string& cue_id,
                                        std::function<bool()> audible = {});
    static void cancel_butcher_pre(const std::string& cue_id);
    static void cancel_butcher_pre_attacks();
    static void set_combat_audio_paused(bool value);
    static void play_viper_ult();
    static void play_maiden_ult();
    static void play_ursa_ult();
    static void play_zuus_ult();
    static void play_zuus_arc();

    // The mixer, its voice pool and the two dedicated players (-1 before setup).
    static AudioMixer& mixer();
    static const std::vector<int>& pool();
    static int music_player();
    static int whoosh_player();

    static void reset_for_tests();
};
