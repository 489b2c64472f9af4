/*
 * Assembles a fixed scene node by node, always the same, so pictures taken of it can be compared.
 * build_showcase_scene() fills in the environment first, then hangs the camera, sun, primitives,
 * lamps and distant boxes under the scene's root, and ends by calling add_star_dome(). The dome
 * builder needs only a parent node, so it also serves other scenes. Nothing is drawn here; a
 * renderer must be given the finished scene.
 */
#include "showcase_scene.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "core/rng.h"
#include "world/render/camera.h"
#include "world/render/color_space.h"
#include "world/render/directional_light.h"
#include "world/render/mesh_instance.h"
#include "world/render/multi_mesh_instance.h"
#include "world/render/point_light.h"
#include "world/render/primitive_mesh.h"
#include "world/render/standard_material.h"

namespace {

// Each call makes a new material, so a caller may change the result, as the torus does with its
// emission, without touching any other object.
std::shared_ptr<StandardMaterial> material(const char* hex, float roughness = 0.7f, float metallic = 0.0f) {
    auto m = std::make_shared<StandardMaterial>(ColorSpace::from_hex(hex));
    m->roughness = roughness;
    m->metallic = metallic;
    return m;
}

// `euler` is in radians. `at` places the mesh's middle, so an object resting on the ground needs
// half its height as y: the 2.4 tall capsule stands at 1.2.
MeshInstance* place(Node* parent, const char* name, std::shared_ptr<Mesh> mesh,
                    std::shared_ptr<Material> mat, glm::vec3 at, glm::vec3 euler = glm::vec3(0.0f)) {
    auto* node = parent->create_child<MeshInstance>(name, std::move(mesh));
    node->material_override = std::move(mat);
    node->set_position(at);
    node->set_rotation_euler(euler);
    return node;
}

}  // namespace

MultiMeshInstance* add_star_dome(Node* parent, float radius, float star_scale) {
    auto* stars = parent->create_child<MultiMeshInstance>("Stars", PrimitiveMesh::sphere(0.7f, 6, 10));
    auto m = std::make_shared<StandardMaterial>(ColorSpace::from_hex("#cfe0ff"));
    m->unshaded = true;
    m->emission = glm::vec3(ColorSpace::from_hex("#cfe0ff"));
    m->emission_energy = 1.4f;
    m->casts_shadow = false;
    stars->material_override = m;
    stars->cast_shadows = false;
    // The fixed seed gives the same sky every run. Each star takes two draws, phi then c; adding a
    // draw or swapping the two moves the stars.
    GameRng rng(777);
    for (int i = 0; i < 240; ++i) {
        const double phi = rng.next_number(0.0, 2.0 * M_PI);
        // c is the height of a unit direction and s its horizontal length, so c = 0.6 gives s =
        // 0.8. Drawing the height evenly, rather than the angle, spreads the stars evenly over the
        // dome instead of crowding them at the top.
        const double c = rng.next_number(0.12, 1.0);
        const double s = std::sqrt(1.0 - c * c);
        const glm::vec3 dir(static_cast<float>(s * std::cos(phi)), static_cast<float>(c),
                            static_cast<float>(s * std::sin(phi)));
        // The scale applies to the sphere before the translation, so star_scale changes a star's
        // size but not its distance: 0.35 turns the 0.7 radius into 0.245.
        stars->instance_transforms.push_back(
            glm::scale(glm::translate(glm::mat4(1.0f), dir * radius), glm::vec3(star_scale)));
    }
    stars->mark_changed();
    return stars;
}

ShowcaseScene build_showcase_scene() {
    ShowcaseScene out;
    Scene& scene = *out.scene;
    Node* root = scene.root();

    auto env = std::make_shared<Environment>();
    env->background = Environment::Background::Sky;
    env->sky_top_color = glm::vec3(ColorSpace::from_hex("#050a1a"));
    env->sky_horizon_color = glm::vec3(ColorSpace::from_hex("#d08a63"));
    env->ground_horizon_color = glm::vec3(ColorSpace::from_hex("#b98a73"));
    env->ground_bottom_color = glm::vec3(ColorSpace::from_hex("#6f6a58"));
    env->ambient_color = glm::vec3(ColorSpace::from_hex("#c8d8ec"));
    env->ambient_energy = 0.35f;
    env->fog_enabled = true;
    // The same colour as ground_horizon_color, so distant ground fades into the tone the sky has
    // there; change both together.
    env->fog_color = glm::vec3(ColorSpace::from_hex("#b98a73"));
    env->fog_density = 0.011f;
    env->fog_sky_affect = 0.0f;
    env->tonemap = Environment::Tonemap::Filmic;
    env->exposure = 1.05f;
    env->adjustments_enabled = true;
    env->saturation = 1.08f;
    env->contrast = 1.05f;
    env->glow_enabled = true;
    env->glow_intensity = 0.75f;
    env->glow_bloom = 0.12f;
    env->glow_strength = 1.02f;
    env->glow_threshold = 1.15f;
    env->glow_blend = Environment::GlowBlend::SoftLight;
    scene.set_environment(env);

    auto* camera = root->create_child<Camera>("Camera");
    camera->set_perspective(62.0f, 0.1f, 500.0f);
    camera->set_position({0.0f, 6.5f, 15.0f});
    camera->look_at({0.0f, 1.2f, -3.0f});

    auto* sun = root->create_child<DirectionalLight>("Sun");
    sun->set_rotation_euler({glm::radians(-38.0f), glm::radians(-35.0f), 0.0f});
    sun->color = glm::vec3(ColorSpace::from_hex("#ffe2c0"));
    sun->energy = 1.6f;
    sun->shadow_enabled = true;
    sun->shadow_cascades = 4;
    // Reaches past the far boxes, the most distant of which stands about 116 from the camera.
    sun->shadow_max_distance = 160.0f;
    sun->shadow_bias = 0.055f;
    sun->shadow_normal_bias = 0.9f;
    sun->shadow_blur = 1.35f;
    sun->shadow_opacity = 0.92f;

    // The edge lies 600 from the origin, beyond the camera's far plane of 500, so it never shows.
    place(root, "Ground", PrimitiveMesh::plane({1200.0f, 1200.0f}), material("#6f7d5a", 0.95f), {0, 0, 0});

    // A row of primitives in front and a second row behind.
    place(root, "Sphere", PrimitiveMesh::sphere(0.9f), material("#d9d2c4", 0.35f), {-6.0f, 0.9f, 0.0f});
    place(root, "Capsule", PrimitiveMesh::capsule(0.55f, 2.4f), material("#c0563c"), {-3.6f, 1.2f, 0.5f});
    place(root, "Cylinder", PrimitiveMesh::cylinder(0.7f, 0.7f, 1.6f), material("#3f7fb5"), {-1.2f, 0.8f, 1.0f});
    place(root, "Cone", PrimitiveMesh::cone(0.8f, 1.8f), material("#e0b441"), {1.2f, 0.9f, 1.0f});
    place(root, "Box", PrimitiveMesh::box({1.5f, 1.5f, 1.5f}), material("#8a6a4a"), {3.6f, 0.75f, 0.5f},
          {0.0f, 0.5f, 0.0f});
    place(root, "Prism", PrimitiveMesh::prism({1.6f, 1.4f, 1.4f}), material("#7a9a6a"), {6.0f, 0.7f, 0.0f},
          {0.0f, -0.4f, 0.0f});
    // Lifted by 0.02, since at height 0 it would share the ground's plane and flicker against it.
    place(root, "Disc", PrimitiveMesh::disc(1.3f), material("#cfc6b0", 0.5f), {-5.5f, 0.02f, 3.6f});
    auto* sign = place(root, "Quad", PrimitiveMesh::quad({2.2f, 1.4f}), material("#e8e2d4"), {0.0f, 2.4f, -7.0f});
    // A quad is a single flat face; without culling it shows from behind too. Its lower edge, 2.4
    // - 0.7 = 1.7, meets the top of the post.
    sign->material_override->cull = Material::Cull::Disabled;
    place(root, "Post", PrimitiveMesh::cylinder(0.08f, 0.08f, 1.7f), material("#5a4a3a"), {0.0f, 0.85f, -7.0f});
    auto* metal = place(root, "Metal", PrimitiveMesh::sphere(0.7f), material("#c9ccd2", 0.45f, 0.8f),
                        {4.5f, 0.7f, -4.0f});
    (void)metal;

    // The glowing torus, standing up.
    auto glow = material("#2a2440", 0.4f);
    glow->emission = glm::vec3(ColorSpace::from_hex("#6fe3ff"));
    // Lifts the blue channel to 4, well over the glow threshold of 1.15.
    glow->emission_energy = 4.0f;
    place(root, "GlowTorus", PrimitiveMesh::torus(0.9f, 1.4f), glow, {-1.0f, 1.6f, -4.5f},
          {glm::radians(90.0f), 0.2f, 0.0f});

    // Two coloured pools of light on the ground.
    auto* warm = root->create_child<PointLight>("WarmPool");
    warm->set_position({-4.5f, 1.2f, 6.0f});
    warm->color = glm::vec3(ColorSpace::from_hex("#ff7a2e"));
    warm->energy = 3.0f;
    // The lamps stand 9 apart, more than twice this range, so the two pools never mix.
    warm->range = 4.0f;
    warm->attenuation = 1.2f;
    auto* cold = root->create_child<PointLight>("ColdPool");
    cold->set_position({4.5f, 1.2f, 6.0f});
    cold->color = glm::vec3(ColorSpace::from_hex("#3f7dff"));
    cold->energy = 3.0f;
    cold->range = 4.0f;
    cold->attenuation = 1.2f;

    // Far scenery so the fog has something to swallow.
    for (int i = 0; i < 14; ++i) {
        const float x = -60.0f + static_cast<float>(i) * 9.5f;
        // The remainders scatter depth and height without random numbers: i = 3 gives z = -52 and
        // h = 9. The pair repeats only after 20 steps, so no two of the 14 boxes share both.
        const float z = -40.0f - static_cast<float>((i * 7) % 5) * 12.0f;
        const float h = 3.0f + static_cast<float>((i * 5) % 4) * 2.0f;
        place(root, "Far", PrimitiveMesh::box({4.0f, h, 4.0f}), material("#59606a"), {x, h * 0.5f, z},
              {0.0f, static_cast<float>(i) * 0.4f, 0.0f});
    }

    // A nearer dome than the stage's, so this dense evening fog leaves the stars showing.
    out.stars = add_star_dome(root, 70.0f, 0.35f);
    // Returning moves the scene's pointer, not the scene itself, so out.stars stays valid for as
    // long as the scene lives.
    return out;
}
