#pragma once
// Saves the process-wide phase timings of GameConfig and puts them back when it goes out of
// scope, so a test can run a match on short phases without leaking them into the next test.

#include "data/game_config.h"

class PhaseTimersGuard {
public:
    PhaseTimersGuard()
        : hero_select_(GameConfig::HERO_SELECT_SECONDS),
          preparation_(GameConfig::PREPARATION_SECONDS),
          shop_(GameConfig::SHOP_SECONDS),
          round_result_(GameConfig::ROUND_RESULT_SECONDS),
          combat_max_(GameConfig::COMBAT_MAX_SECONDS),
          pre_fight_(GameConfig::PRE_FIGHT_SECONDS),
          post_combat_(GameConfig::POST_COMBAT_SECONDS),
          playback_frame_(GameConfig::PLAYBACK_FRAME_SECONDS) {}
    ~PhaseTimersGuard() {
        GameConfig::HERO_SELECT_SECONDS = hero_select_;
        GameConfig::PREPARATION_SECONDS = preparation_;
        GameConfig::SHOP_SECONDS = shop_;
        GameConfig::ROUND_RESULT_SECONDS = round_result_;
        GameConfig::COMBAT_MAX_SECONDS = combat_max_;
        GameConfig::PRE_FIGHT_SECONDS = pre_fight_;
        GameConfig::POST_COMBAT_SECONDS = post_combat_;
        GameConfig::PLAYBACK_FRAME_SECONDS = playback_frame_;
    }
    PhaseTimersGuard(const PhaseTimersGuard&) = delete;
    PhaseTimersGuard& operator=(const PhaseTimersGuard&) = delete;

    // Short phases for a whole match in a test: every wait under a few seconds of match time.
    static void shorten(double hero_select, double shop) {
        GameConfig::HERO_SELECT_SECONDS = hero_select;
        GameConfig::PREPARATION_SECONDS = 0.5;
        GameConfig::SHOP_SECONDS = shop;
        GameConfig::ROUND_RESULT_SECONDS = 0.5;
        GameConfig::PRE_FIGHT_SECONDS = 0.5;
        GameConfig::POST_COMBAT_SECONDS = 0.5;
    }

private:
    double hero_select_, preparation_, shop_, round_result_, combat_max_, pre_fight_,
        post_combat_, playback_frame_;
};
