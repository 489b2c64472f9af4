/*
 * Fills a viewport's scene from a preset and fits models to a wanted height. Fitting walks the
 * node tree to gather one box in the model's own frame, then derives scale and position from it.
 * The model's meshes must therefore be in place before it is measured.
 */
#include "world/hero_preview_stage.h"

#include "world/hero_model.h"
#include "world/hero_rig_effect.h"
#include "world/render/camera.h"
#include "world/render/directional_light.h"
#include "world/render/mesh_instance.h"
#include "world/render/sub_viewport.h"

namespace {

// Carries the matrix from the current node to the measured model down the recursion. The first
// node's own transform is never applied, so the result does not depend on where the model stands.
void merge_box(const Node& node, const glm::mat4& to_model, bool with_rig_effects, Aabb& box) {
    if (const auto* mesh = dynamic_cast<const MeshInstance*>(&node); mesh && mesh->visible()) {
        const Aabb local = mesh->local_aabb();
        if (!local.empty) {
            const Aabb moved = local.transformed(to_model);
            // A box shrunk to a single point is left out, as it would stretch the result towards
            // that point.
            if (glm::length(moved.extent()) > 0.0f) box.merge(moved);
        }
    }
    for (const auto& child : node.children()) {
        // Skipping a child drops everything beneath it as well.
        if (!child->visible() || (!with_rig_effects && HeroRigEffect::is_rig_effect(*child))) continue;
        merge_box(*child, to_model * child->transform().matrix(), with_rig_effects, box);
    }
}

}  // namespace

void HeroPreviewStage::build(SubViewport& view, const Preset& preset) {
    viewport = &view;
    view.set_transparent_background(preset.transparent);
    // A copy, so later changes to the stage's environment leave the preset untouched.
    environment = std::make_shared<Environment>(preset.environment);
    view.scene().set_environment(environment);

    Node* root = view.scene().root();
    for (const Light& light : preset.lights) {
        auto* made = root->create_child<DirectionalLight>(light.name);
        if (light.euler_degrees) {
            made->set_rotation_euler(*light.euler_degrees * static_cast<float>(M_PI / 180.0));
        } else {
            made->set_position(light.from);
            made->look_at(light.at);
        }
        made->color = light.color;
        made->energy = light.energy;
        // Appended, not replaced: a second build would leave both sets of lights in the scene.
        lights.push_back(made);
    }

    const CameraFit& fit = preset.camera;
    camera = root->create_child<Camera>(fit.name);
    if (fit.orthographic)
        camera->set_orthographic(fit.fov_or_size, fit.near_plane, fit.far_plane);
    else
        camera->set_perspective(fit.fov_or_size, fit.near_plane, fit.far_plane);
    camera->set_position(fit.position);
    camera->look_at(fit.target);
    view.scene().set_camera(camera);
}

HeroModel* HeroPreviewStage::add_model(Node& parent, const std::string& name) const {
    auto model = std::make_unique<HeroModel>(name);
    model->showcase = true;
    // Before build there is no viewport yet and the model is given null.
    model->set_viewport(viewport ? &viewport->view() : nullptr);
    return parent.add_child(std::move(model));
}

Aabb HeroPreviewStage::measure(const Node& model, bool with_rig_effects) {
    Aabb box;
    merge_box(model, glm::mat4(1.0f), with_rig_effects, box);
    return box;
}

std::optional<glm::vec3> HeroPreviewStage::stand(Node& model, float height, float feet_y, bool with_rig_effects) {
    // This is the state a failed fit leaves behind; the measurement itself ignores it.
    model.set_scale(glm::vec3(1.0f));
    model.set_position(glm::vec3(0.0f));
    const Aabb box = measure(model, with_rig_effects);
    const glm::vec3 extent = box.empty ? glm::vec3(0.0f) : box.extent();
    if (extent.y <= 0.01f) return std::nullopt;
    const float factor = height / extent.y;
    const glm::vec3 centre = box.center();
    model.set_scale(glm::vec3(factor));
    // Position applies after scale, so the box offsets are scaled too. A box from -0.5 to 1.5
    // fitted to height 4 gets factor 2; with feet_y 0 the model moves up by 1 and its lowest point
    // lands on 0.
    model.set_position({-centre.x * factor, feet_y - box.min.y * factor, -centre.z * factor});
    return extent * factor;
}
