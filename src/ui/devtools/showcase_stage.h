#pragma once
// The showcase's seams on the real game: the territory world and its podium hero, and the
// game's audio service. `varnholt-scene showcase` hands these to `BatchShowcaseScene`; the
// world itself belongs to the program's main.

#include <memory>

#include "ui/devtools/showcase_seams.h"

class HeroModel;
class TerritoryWorld;

class TerritoryShowcaseWorld : public ShowcaseWorld {
  public:
    explicit TerritoryShowcaseWorld(TerritoryWorld& world);
    ~TerritoryShowcaseWorld() override;
    void build_podium_stage() override;
    ShowcaseHero* highlight(const std::string& hero_id) override;
    void place_camera(const glm::vec3& eye, const glm::vec3& target, float fov_degrees) override;
    void apply_quality() override;

  private:
    TerritoryWorld& world_;
    std::unique_ptr<ShowcaseHero> hero_;
};

class GameShowcaseAudio : public ShowcaseAudio {
  public:
    void setup(QObject* parent) override;
    void play_s11_sound(const std::string& hero_id, const std::string& role,
                        double seconds_until_contact) override;
    void play_attack_impact(const std::string& hero_id, double attack_duration) override;
};
