#pragma once
// S11BattleFx: the glowing geometry of the extra batch heroes' fights — a short flash at the
// defender for each landed basic attack (a tracer for ranged heroes, a ring and spokes for the
// others) and a larger figure for each ultimate, in the hero's colour, fading with its age.
// The world stage makes one in `build` as its child "NewHeroBattleEffects"; the duel playback
// asks it for effects, a new battle clears it, and the combat pause switches its processing
// off (the effects then neither age nor fade). At most 32 effects live: a new one pushes the
// oldest out, so a long fight of fast attackers cannot pile up nodes.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "world/render/node.h"

class StandardMaterial;

class S11BattleFx : public Node {
public:
    static constexpr size_t MAX_EFFECTS = 32;
    static constexpr double IMPACT_LIFE = 0.19;
    static constexpr double ULTIMATE_LIFE = 0.72;
    static constexpr double DOME_LIFE = 2.0;
    // Hero id → effect colour (hex RGB); heroes outside it get no effects.
    static const std::map<std::string, std::string>& PALETTE();

    struct Effect {
        NodeHandle<Node> node;
        std::shared_ptr<StandardMaterial> material;
        std::shared_ptr<StandardMaterial> dome;  // the time dome's own, else null
        std::string color;
        double age = 0.0;
        double life = 1.0;
    };

    explicit S11BattleFx(std::string name = "NewHeroBattleEffects") : Node(std::move(name)) {}

    // The flash of one landed basic attack; start and target are the fighters' positions.
    void impact(const std::string& hero, const glm::vec3& start, const glm::vec3& target);
    // The figure of one ultimate cast at the caster, towards its opponent.
    void ultimate(const std::string& hero, const glm::vec3& origin, const glm::vec3& target);
    void clear();
    void process(double delta) override;

    const std::vector<Effect>& effects() const { return effects_; }
    // The opacity of an effect at a phase (age / life) of its life.
    static float opacity_at(double phase);

private:
    Effect& new_effect(const glm::vec3& origin, const std::string& color, double life);
    void line(Effect& e, const glm::vec3& from, const glm::vec3& to, float width);
    void ring(Effect& e, const glm::vec3& at, float radius, float width, bool vertical = false);
    void shard(Effect& e, const glm::vec3& at, float length, float angle);

    std::vector<Effect> effects_;
};
