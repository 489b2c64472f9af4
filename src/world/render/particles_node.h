#pragma once
// ParticlesNode: a particle effect in the scene. It owns the simulation (ParticleEmitter) and
// draws every live particle as one copy of its mesh (a small sphere unless given another) in a
// single instanced draw, scaled by the particle's scale and tinted by its colour. It advances
// once a frame while it can process, so a paused model's sparks hang still.

#include <memory>

#include "world/render/multi_mesh_instance.h"
#include "world/render/particle_emitter.h"

class ParticlesNode : public MultiMeshInstance {
public:
    explicit ParticlesNode(std::string name = {}, const ParticleSettings& settings = {},
                           std::shared_ptr<Mesh> particle_mesh = nullptr,
                           std::shared_ptr<RandomSource> random = nullptr);

    ParticleEmitter& emitter() { return emitter_; }
    const ParticleEmitter& emitter() const { return emitter_; }

    // Copies the live particles into the instance arrays (done after every step).
    void update_instances();

    void process(double delta) override;

private:
    ParticleEmitter emitter_;
};
