#pragma once
// CombatSoundCues: the heroes' own sounds in a duel, played through GameAudio's voice pool:
// wind-ups timed to end at contact, impacts, ultimates and the lightning arc. Variety comes
// from shuffle bags, clips in turn and random volume and pitch; quick attacks take shorter
// "fast" clips. A butcher wind-up that must wait is kept under its attack's id on the audio
// clock (GameAudio::advance), so the attack's miss, a battle start or a match reset cancels
// it; the whole set pauses with the combat. Process-wide state, reset by GameAudio::setup.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CombatSoundCues {
  public:
    // Answers of the content batch's hero packages: whether a hero id is a batch hero, and
    // the audio files of its package for a role. The shell connects them to the catalogue;
    // until then no hero is a batch hero.
    struct BatchHeroAudio {
        std::function<bool(const std::string&)> has;
        std::function<std::vector<std::string>(const std::string& hero_id, const std::string& role)>
            audio;
    };
    static void set_batch_hero_audio(BatchHeroAudio lookup);

    // New random seed, empty bags, no pending wind-up, pause off; the turns stay.
    static void reset_cues(int64_t seed);
    // Counts pending wind-ups down (not while paused) and plays those that come due.
    static void advance(double seconds);

    static void play_attack_impact(const std::string& hero_id, double attack_duration,
                                   const std::string& cue_id);
    static void play_s11_sound(const std::string& hero_id, const std::string& role,
                               double seconds_until_contact);
    static void play_ursa_pre_attack(double windup);
    static void play_butcher_pre_attack(double windup, const std::string& cue_id,
                                        std::function<bool()> audible);
    static void cancel_butcher_pre(const std::string& cue_id);
    static void cancel_butcher_pre_attacks();
    static void set_combat_audio_paused(bool value);
    static bool combat_audio_paused();
    static void play_viper_ult();
    static void play_maiden_ult();
    static void play_ursa_ult();
    static void play_zuus_ult();
    static void play_zuus_arc();

    // Whether a voice with this bus and role tag stops while the combat is paused.
    static bool pauses_with_combat(const std::string& bus, const std::string& role);
    // The shuffle bag: every index of a set once per filling, never the same twice in a row.
    static int _ursa_pick(const std::string& family, int count);
    static int pending_wind_ups();
    static double pending_wind_up_left(const std::string& cue_id);  // -1 when none

    static void reset_for_tests();

  private:
    static void _play_butcher_impact(double attack_duration, const std::string& cue_id);
    // True without a check; otherwise what the check answers when the sound is due.
    static bool _butcher_pre_audible(const std::function<bool()>& audible);
};
