/*
 * Steps a particle simulation each frame and mirrors its particles into per-instance transforms
 * and colours. The constructor fills those arrays too, so particles from pre-simulation are there
 * before the first frame.
 */
#include "world/render/particles_node.h"

#include <glm/gtc/matrix_transform.hpp>

#include "world/render/primitive_mesh.h"

ParticlesNode::ParticlesNode(std::string name, const ParticleSettings& settings, std::shared_ptr<Mesh> particle_mesh,
                             std::shared_ptr<RandomSource> random)
    : MultiMeshInstance(std::move(name), particle_mesh ? std::move(particle_mesh) : PrimitiveMesh::sphere(0.5f, 4, 8)),
      emitter_(settings, std::move(random)) {
    // Particles fly beyond the emission shape; shadows of rain and sparks are not worth a pass.
    cast_shadows = false;
    update_instances();
}

void ParticlesNode::update_instances() {
    const auto& particles = emitter_.particles();
    instance_transforms.resize(particles.size());
    instance_colors.resize(particles.size());
    for (std::size_t i = 0; i < particles.size(); ++i) {
        const Particle& p = particles[i];
        // This puts the scale on the whole diagonal, including the last element, so the next line
        // must replace the full fourth column to bring w back to 1.
        glm::mat4 m(p.scale);
        m[3] = glm::vec4(p.position, 1.0f);
        instance_transforms[i] = m;
        instance_colors[i] = p.color;
    }
    mark_changed();
}

void ParticlesNode::process(double delta) {
    MultiMeshInstance::process(delta);
    emitter_.step(static_cast<float>(delta));
    update_instances();
}
