/*
 * Turns a sound record into one GameAudio call by comparing its op with the known names in turn
 * and passing on only the fields that cue uses.
 */
#include "world/combat_sound_sink.h"

#include "app_core/game_audio.h"

// An op that matches no name is dropped without a message. A new cue therefore needs a branch here
// as well as a caller; seconds goes through unchanged, including its default of -1.
void CombatSoundSink::play(const CombatSound& s) {
    const std::string& op = s.op;
    if (op == "butcher_pre") GameAudio::play_butcher_pre_attack(s.seconds, s.cue_id, s.audible);
    else if (op == "ursa_pre") GameAudio::play_ursa_pre_attack(s.seconds);
    else if (op == "s11") GameAudio::play_s11_sound(s.hero, s.role, s.seconds);
    else if (op == "impact") GameAudio::play_attack_impact(s.hero, s.seconds, s.cue_id);
    else if (op == "cancel_butcher_pre") GameAudio::cancel_butcher_pre(s.cue_id);
    else if (op == "cancel_butcher_pre_all") GameAudio::cancel_butcher_pre_attacks();
    else if (op == "paused") GameAudio::set_combat_audio_paused(s.flag);
    else if (op == "viper_ult") GameAudio::play_viper_ult();
    else if (op == "zuus_ult") GameAudio::play_zuus_ult();
    else if (op == "maiden_ult") GameAudio::play_maiden_ult();
    else if (op == "ursa_ult") GameAudio::play_ursa_ult();
    else if (op == "zuus_arc") GameAudio::play_zuus_arc();
    else if (op == "cast") GameAudio::play_cast();
    else if (op == "hit") GameAudio::play_hit();
    else if (op == "victory") GameAudio::play_victory();
}
