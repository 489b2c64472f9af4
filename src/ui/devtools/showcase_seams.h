#pragma once
// What the hero animation showcase drives, as three small interfaces: the hero on the podium,
// the world around it and the game's sounds. `BatchShowcaseScene` owns a world and an audio
// object; the world hands out the podium's hero. The program's implementations sit on
// TerritoryWorld, HeroModel and GameAudio (showcase_stage.h); tests put recorders here.

#include <QObject>
#include <glm/vec3.hpp>
#include <string>

#include "core/dict.h"

class ShowcaseHero {
  public:
    virtual ~ShowcaseHero() = default;
    // Whether the model has an animation player (a procedural body has none).
    virtual bool has_player() const = 0;
    // The model's own per-frame work off and its player switched to manual stepping.
    virtual void take_manual_control() = 0;
    // Steps the animation player by `seconds`.
    virtual void advance(double seconds) = 0;
    virtual double clip_length(const std::string& clip) const = 0;
    virtual void play_clip(const std::string& clip) = 0;
    virtual void set_state(const std::string& state) = 0;
    virtual void reset() = 0;
    virtual void play_cast() = 0;
    virtual void play_hit() = 0;
    virtual void play_death() = 0;
    virtual void begin_timed_attack(const Dict& cue, double playback_rate, double now) = 0;
    virtual void sync_attack_impact(const Dict& cue) = 0;
    virtual glm::vec3 position() const = 0;
};

class ShowcaseWorld {
  public:
    virtual ~ShowcaseWorld() = default;
    // The whole world built, the podium shown and the world's own per-frame work stopped.
    virtual void build_podium_stage() = 0;
    // The podium rebuilt for the hero, its nameplate hidden; the podium's hero, or null.
    virtual ShowcaseHero* highlight(const std::string& hero_id) = 0;
    virtual void place_camera(const glm::vec3& eye, const glm::vec3& target, float fov_degrees) = 0;
    // The graphics quality of the settings in memory applied to every follower.
    virtual void apply_quality() = 0;
};

class ShowcaseAudio {
  public:
    virtual ~ShowcaseAudio() = default;
    virtual void setup(QObject* parent) = 0;
    virtual void play_s11_sound(const std::string& hero_id, const std::string& role,
                                double seconds_until_contact = -1.0) = 0;
    virtual void play_attack_impact(const std::string& hero_id, double attack_duration) = 0;
};
