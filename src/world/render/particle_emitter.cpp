/*
 * Simulates particles on a clock of cycles, each one lifetime long. step first moves and ages the
 * living particles, then works out which births fell inside the step and hands each to spawn with
 * the time it has already lived. cycle_time_ and spawned_in_cycle_ together mark the place in the
 * cycle, so they are reset together. settings_.amount is kept at 1 or more, because the spacing of
 * births divides by it.
 */
#include "world/render/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

namespace {

// Pre-simulation runs in steps this long: fine enough that gravity curves stay smooth.
constexpr float PREPROCESS_STEP = 1.0f / 30.0f;

// Expects a unit vector. Near the y axis it crosses with x instead, since nearly parallel vectors
// give a cross product too short to normalise well.
glm::vec3 any_perpendicular(const glm::vec3& v) {
    const glm::vec3 other = std::abs(v.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(v, other));
}

}  // namespace

ParticleEmitter::ParticleEmitter(const ParticleSettings& settings, std::shared_ptr<RandomSource> random)
    : settings_(settings), random_(random ? std::move(random) : std::make_shared<SeededRandom>()) {
    settings_.amount = std::max(settings_.amount, 1);
    restart();
}

void ParticleEmitter::set_settings(const ParticleSettings& settings) {
    const int amount = settings_.amount;
    settings_ = settings;
    settings_.amount = amount;
}

void ParticleEmitter::set_amount(int amount) {
    amount = std::max(amount, 1);
    settings_.amount = amount;
    if (static_cast<int>(particles_.size()) > amount) {
        // Youngest first, so that the resize below cuts off the oldest.
        std::sort(particles_.begin(), particles_.end(), [](const Particle& a, const Particle& b) { return a.age < b.age; });
        particles_.resize(static_cast<std::size_t>(amount));
    }
    // Lowering the amount from 20 to 8 after 12 births leaves the count at 8 of 8, so nothing more
    // is born in this cycle.
    spawned_in_cycle_ = std::min(spawned_in_cycle_, amount);
}

void ParticleEmitter::restart() {
    particles_.clear();
    particles_.reserve(static_cast<std::size_t>(settings_.amount));
    emitting_ = true;
    cycle_time_ = 0.0f;
    spawned_in_cycle_ = 0;
    for (float t = 0.0f; t < settings_.preprocess; t += PREPROCESS_STEP) {
        // The last step is cut to what is left: 0.05 s runs as one step of 1/30 s and one of about
        // 0.017 s.
        step(std::min(PREPROCESS_STEP, settings_.preprocess - t));
    }
}

void ParticleEmitter::step(float dt) {
    if (dt <= 0.0f) return;
    // Must come before the births: spawn already brings a new particle to the end of this step,
    // and simulating it afterwards would move it twice.
    simulate(dt);
    if (!emitting_) return;
    const float lifetime = std::max(settings_.lifetime, 0.001f);
    // With a lifetime of 2 s, explosiveness 0.5 and amount 4, the window is 1 s and births fall at
    // 0, 0.25, 0.5 and 0.75 s. At explosiveness 1 the window is 0 and all are due at once.
    const float window = lifetime * (1.0f - std::clamp(settings_.explosiveness, 0.0f, 1.0f));
    // Birth i of a cycle happens at i / amount of the emission window.
    const auto spawn_due = [&](float cycle_end, float extra_age) {
        while (spawned_in_cycle_ < settings_.amount) {
            const float birth = window * static_cast<float>(spawned_in_cycle_) / static_cast<float>(settings_.amount);
            if (birth > cycle_end) break;
            // A particle born inside this step has already lived the rest of it.
            spawn((cycle_end - birth) + extra_age);
            ++spawned_in_cycle_;
        }
    };
    float remaining = dt;
    while (remaining > 0.0f) {
        // Splits a step that crosses the end of a cycle. With lifetime 1, cycle_time_ 0.9 and dt
        // 0.3, the first pass advances 0.1 and passes the other 0.2 on as extra age; the second
        // pass advances 0.2 into the new cycle.
        const float advance = std::min(remaining, lifetime - cycle_time_);
        const float cycle_end = cycle_time_ + advance;
        remaining -= advance;
        spawn_due(cycle_end, remaining);
        cycle_time_ = cycle_end;
        if (cycle_time_ >= lifetime) {
            if (settings_.one_shot) {
                // Only births stop here; living particles still move and die, because step
                // simulates before it tests this flag.
                emitting_ = false;
                return;
            }
            cycle_time_ = 0.0f;
            spawned_in_cycle_ = 0;
            // The next cycle's first births are due the moment this one ends.
            spawn_due(0.0f, remaining);
        }
    }
}

void ParticleEmitter::simulate(float dt) {
    for (auto& p : particles_) {
        p.velocity += settings_.gravity * dt;
        p.position += p.velocity * dt;
        p.age += dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    for (auto& p : particles_) p.color = settings_.color * ramp_color(p.age / p.lifetime);
}

void ParticleEmitter::spawn(float age) {
    // A full emitter makes room by retiring its oldest particle, which is about to die anyway.
    if (static_cast<int>(particles_.size()) >= settings_.amount && !particles_.empty()) {
        const auto oldest = std::max_element(particles_.begin(), particles_.end(),
                                             [](const Particle& a, const Particle& b) { return a.age < b.age; });
        *oldest = particles_.back();
        // Filling the gap with the last particle avoids shifting the rest, but it changes their
        // order.
        particles_.pop_back();
    }
    RandomSource& r = *random_;
    Particle p;
    switch (settings_.shape) {
        case ParticleSettings::Shape::Point: break;
        case ParticleSettings::Shape::Box:
            p.position = glm::vec3(r.range(-1, 1), r.range(-1, 1), r.range(-1, 1)) * settings_.box_extents;
            break;
        case ParticleSettings::Shape::Sphere: {
            const float z = r.range(-1, 1);
            const float phi = r.range(0, glm::two_pi<float>());
            const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
            // The cube root spreads points evenly through the volume instead of crowding the
            // centre: a draw of 0.5 lands at about 0.79 of the radius.
            const float radius = settings_.sphere_radius * std::cbrt(r.next());
            p.position = glm::vec3(ring * std::cos(phi), z, ring * std::sin(phi)) * radius;
            break;
        }
    }
    // A zero direction cannot be normalised, so it falls back to the x axis.
    const glm::vec3 axis = glm::length(settings_.direction) > 0.0f ? glm::normalize(settings_.direction) : glm::vec3(1, 0, 0);
    const float theta = glm::radians(std::clamp(settings_.spread_degrees, 0.0f, 180.0f)) * r.next();
    const float phi = r.range(0, glm::two_pi<float>());
    const glm::vec3 u = any_perpendicular(axis);
    const glm::vec3 v = glm::cross(axis, u);
    // Tilts the axis by theta towards a direction phi around it. u and v are unit vectors at right
    // angles to the axis and to each other, so dir has length 1 and the speed alone sets the
    // velocity's size.
    const glm::vec3 dir = axis * std::cos(theta) + (u * std::cos(phi) + v * std::sin(phi)) * std::sin(theta);
    p.velocity = dir * r.range(settings_.speed_min, settings_.speed_max);
    p.scale = r.range(settings_.scale_min, settings_.scale_max);
    p.lifetime = std::max(settings_.lifetime, 0.001f);
    particles_.push_back(p);
    if (age > 0.0f) {
        Particle& born = particles_.back();
        // Catches up in a single step, velocity before position as in simulate.
        born.velocity += settings_.gravity * age;
        born.position += born.velocity * age;
        born.age = age;
        // A step longer than the lifetime can produce a particle that is already over; it is
        // dropped but still counts as born in its cycle.
        if (born.age >= born.lifetime) {
            particles_.pop_back();
            return;
        }
    }
    particles_.back().color = settings_.color * ramp_color(particles_.back().age / particles_.back().lifetime);
}

// Blends between the two stops around f, and holds the first or last colour outside them. With
// stops at 0.2 and 0.6, f = 0.3 gives w = 0.25, a quarter of the way to the second colour.
glm::vec4 ParticleEmitter::ramp_color(float f) const {
    const auto& ramp = settings_.color_ramp;
    if (ramp.empty()) return glm::vec4(1.0f);
    if (f <= ramp.front().offset) return ramp.front().color;
    for (std::size_t i = 1; i < ramp.size(); ++i) {
        if (f <= ramp[i].offset) {
            const float span = ramp[i].offset - ramp[i - 1].offset;
            const float w = span > 0.0f ? (f - ramp[i - 1].offset) / span : 1.0f;
            return ramp[i - 1].color + (ramp[i].color - ramp[i - 1].color) * w;
        }
    }
    return ramp.back().color;
}
