#pragma once
// ParticleEmitter: the simulation of one particle effect on the CPU, as plain C++ (weather,
// torch embers, drifting motes, one-shot hit sparks). Particles are born from a point, a box
// or a sphere around the emitter's origin, fly in a cone about a direction with a random
// speed, fall with gravity and die after their lifetime; each has a random scale and a colour
// that follows a ramp over its life. `amount` particles are born per lifetime, spread over it
// (explosiveness 0) or all at its start (1); a one-shot emitter stops after one such cycle.
// Positions are in the emitter's space. The particles node owns one and draws its particles
// as an instanced mesh.

#include <memory>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "world/render/random_source.h"

struct ColorRampStop {
    float offset = 0.0f;  // 0 at birth … 1 at death
    glm::vec4 color{1.0f};
};

struct ParticleSettings {
    enum class Shape { Point, Box, Sphere };

    int amount = 8;
    float lifetime = 1.0f;
    bool one_shot = false;
    float explosiveness = 0.0f;
    float preprocess = 0.0f;  // seconds simulated at (re)start, so the effect starts full
    Shape shape = Shape::Point;
    glm::vec3 box_extents{1.0f};  // half extents
    float sphere_radius = 1.0f;
    glm::vec3 direction{1.0f, 0.0f, 0.0f};
    float spread_degrees = 45.0f;  // half-angle of the cone about direction
    glm::vec3 gravity{0.0f, -9.8f, 0.0f};
    float speed_min = 0.0f, speed_max = 0.0f;
    float scale_min = 1.0f, scale_max = 1.0f;
    glm::vec4 color{1.0f};
    std::vector<ColorRampStop> color_ramp;  // ascending offsets; empty: the colour throughout
};

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float scale = 1.0f;
    glm::vec4 color{1.0f};
};

class ParticleEmitter {
public:
    explicit ParticleEmitter(const ParticleSettings& settings = {},
                             std::shared_ptr<RandomSource> random = nullptr);

    const ParticleSettings& settings() const { return settings_; }
    // New settings apply to particles born from now on; the amount is set_amount's.
    void set_settings(const ParticleSettings& settings);

    // Changes the particle count while running: fewer drops the oldest at once, more are born
    // over the coming cycle. At least 1.
    void set_amount(int amount);
    int amount() const { return settings_.amount; }

    // Starts again from no particles (then pre-simulates), emitting.
    void restart();
    // A one-shot emitter whose cycle is over and whose particles have all died.
    bool finished() const { return !emitting_ && particles_.empty(); }

    void step(float dt);

    int live_count() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    glm::vec4 ramp_color(float life_fraction) const;

private:
    void spawn(float age);
    void simulate(float dt);

    ParticleSettings settings_;
    std::shared_ptr<RandomSource> random_;
    std::vector<Particle> particles_;
    bool emitting_ = true;
    float cycle_time_ = 0.0f;
    int spawned_in_cycle_ = 0;
};
