#pragma once
// CombatSoundSink: where the world's duel playback sends its sounds. Each sound is one record
// naming a cue of GameAudio with its arguments; the default sink plays it there. The world owns
// one (`TerritoryWorld::sounds`); tests put a recording sink in its place to see which cues a
// frame asked for without a sound device.

#include <functional>
#include <string>

struct CombatSound {
    // "butcher_pre", "ursa_pre", "s11", "impact", "cancel_butcher_pre", "cancel_butcher_pre_all",
    // "paused", "viper_ult", "zuus_ult", "maiden_ult", "ursa_ult", "zuus_arc", "cast", "hit",
    // "victory".
    std::string op{};
    std::string hero{};
    std::string role{};
    // Seconds until contact (wind-ups, batch sounds) or the attack's duration (impacts).
    double seconds = -1.0;
    std::string cue_id{};
    // The butcher wind-up's check, asked when its delayed sound is due.
    std::function<bool()> audible{};
    // "paused": the pause flag.
    bool flag = false;
};

class CombatSoundSink {
public:
    virtual ~CombatSoundSink() = default;
    // Plays the sound through GameAudio.
    virtual void play(const CombatSound& sound);
};
