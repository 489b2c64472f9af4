/*
 * Sprays short-lived flecks from the jaw bone. splash() creates them with fixed velocities, and
 * process() starts a stronger splash when a cast begins, then moves, shrinks and removes the
 * flecks by age.
 */
#include "world/viper_volume_fx.h"

#include <cmath>

#include "world/hero_model.h"
#include "world/render/color_space.h"
#include "world/render/mesh_instance.h"
#include "world/render/primitive_mesh.h"
#include "world/render/standard_material.h"

void ViperVolumeFx::setup(HeroModel& hero, SkeletonNode& skeleton) {
    bind(hero, skeleton);
    // A hero already casting at setup therefore splashes on the next process().
    last_cast_ = false;
}

void ViperVolumeFx::splash(float strength) {
    const glm::vec3 jaw = bone_origin("Jaw");
    for (int i = 0; i < FLECKS_PER_SPLASH; ++i) {
        const float fi = static_cast<float>(i);
        const float radius = 0.018f * strength;
        auto* fleck = create_child<MeshInstance>("Fleck", PrimitiveMesh::sphere(radius, 4, 8));
        auto material = std::make_shared<StandardMaterial>(ColorSpace::from_hex(i % 2 == 0 ? "#baff38" : "#37d675"));
        material->unshaded = true;
        material->casts_shadow = false;
        fleck->material_override = material;
        fleck->cast_shadows = false;
        fleck->set_position(jaw);
        // The index alone sets the spread, so every splash has the same pattern. Strength scales
        // speed and size: fleck 0 leaves at (0, 0.4, 1.7), or (0, 0.72, 3.06) for a cast.
        flecks_.push_back({fleck->handle<MeshInstance>(), 0.0,
                           glm::vec3(0.7f * std::sin(2.4f * fi), 0.4f * std::cos(1.7f * fi), 1.7f) * strength, radius});
    }
}

void ViperVolumeFx::process(double delta) {
    HeroRigEffect::process(delta);
    const HeroModel* h = hero();
    if (!h) return;
    const bool casting = h->state() == "cast";
    // Only the change into the cast state fires, not every frame of it.
    if (casting && !last_cast_) splash(CAST_SPLASH);
    last_cast_ = casting;
    // Runs backwards so that erasing an entry does not skip the next one.
    for (size_t i = flecks_.size(); i-- > 0;) {
        Fleck& fleck = flecks_[i];
        fleck.age += delta;
        MeshInstance* node = fleck.node.get();
        if (!node || h->dead() || fleck.age > FLECK_LIFE) {
            if (node) node->queue_free();
            flecks_.erase(flecks_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        node->set_position(node->position() + fleck.velocity * static_cast<float>(delta));
        node->set_scale(glm::vec3(static_cast<float>(1.0 - fleck.age / FLECK_LIFE)));
    }
}
