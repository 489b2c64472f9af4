/*
 * Each scene is added as a child of this node, and one walk over its tree swaps materials by name
 * and records the moving parts. process then turns or lifts the recorded nodes and, once a sight
 * line has been given, tests them against it in their new places. Replacement materials are cached
 * by category, so scenes share them, with still water as the one biome exception. Material and
 * node names decide what happens to a part, so renaming one in a scene file changes its look or
 * stops its motion.
 */
#include "world/archipelago_art.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <glm/glm.hpp>

#include "core/console.h"
#include "core/paths.h"
#include "world/island_sanctuary_art.h"
#include "world/mire_temple_art.h"
#include "world/render/color_space.h"
#include "world/render/geometry_instance.h"
#include "world/render/imported_scene_builder.h"
#include "world/render/mesh_instance.h"
#include "world/render/particles_node.h"
#include "world/render/primitive_mesh.h"
#include "world/render/shader.h"
#include "world/render/shader_material.h"
#include "world/render/standard_material.h"

namespace {

constexpr int TEMPLE_ISLAND = 4;
constexpr int FROZEN_ISLAND = 1;

// rfind with position 0 can match only at the very start, so it does not search the rest of a long
// name.
bool starts_with(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

// The drifting motes of an earlier island version: colour (sRGB fractions), rise, spread, size.
struct LegacyMotes {
    glm::vec3 color;
    // Becomes the vertical gravity of the particles. Its sign also picks the starting height in
    // _add_motes, so a negative value makes motes that sink from above.
    float rise;
    float spread;
    float size;
};
constexpr std::array<LegacyMotes, 8> LEGACY_MOTES{{
    {{0.62f, 0.89f, 0.48f}, 0.55f, 5.0f, 0.05f},
    {{0.81f, 0.9f, 1.0f}, -0.22f, 6.0f, 0.045f},
    {{1.0f, 0.54f, 0.23f}, 0.9f, 4.5f, 0.05f},
    {{1.0f, 0.85f, 0.54f}, 0.35f, 7.0f, 0.04f},
    {{0.56f, 0.83f, 0.58f}, 0.5f, 6.5f, 0.06f},
    {{0.78f, 0.56f, 0.91f}, 0.4f, 5.0f, 0.045f},
    {{0.48f, 0.87f, 0.91f}, 0.3f, 5.5f, 0.04f},
    {{1.0f, 0.6f, 0.82f}, 0.5f, 6.0f, 0.05f},
}};

}  // namespace

const std::array<const char*, 8> ArchipelagoArt::ISLAND_SCENES{
    "assets/archipelago/reworked/island_0_emerald.glb",  "assets/archipelago/reworked/island_1_frost.glb",
    "assets/archipelago/reworked/island_2_ember.glb",    "assets/archipelago/reworked/island_3_sun.glb",
    "assets/archipelago/proposals/mire_sunken_temple.glb", "assets/archipelago/reworked/island_5_amethyst.glb",
    "assets/archipelago/reworked/island_6_archive.glb",  "assets/archipelago/reworked/island_7_coral.glb"};

const std::array<const char*, 8> ArchipelagoArt::LEGACY_SCENES{
    "assets/archipelago/island_0_emerald.glb",  "assets/archipelago/island_1_frost.glb",
    "assets/archipelago/island_2_ember.glb",    "assets/archipelago/island_3_sun.glb",
    "assets/archipelago/island_4_mire.glb",     "assets/archipelago/island_5_amethyst.glb",
    "assets/archipelago/island_6_archive.glb",  "assets/archipelago/island_7_coral.glb"};

const std::array<const char*, 7> ArchipelagoArt::CATEGORIES{"Ground", "Cliff",  "Foliage", "Waterfall",
                                                           "Water",  "Glow",   "Lava"};

// The underscore keeps categories with a common beginning apart: "Water_Pond" gives "Water", while
// "Waterfall_Main" cannot match "Water" because the character after it is "f". A name such as
// "Groundwork" belongs to none.
std::optional<std::string> ArchipelagoArt::category_of(const std::string& name) {
    for (const char* c : CATEGORIES) {
        const std::string category(c);
        if (name == category || starts_with(name, category + "_")) return category;
    }
    return std::nullopt;
}

// Radians per second, with the sign giving the direction. At the default 0.045 a full turn takes
// about 140 seconds; "OrbitInner" nodes go the other way in about 190.
float ArchipelagoArt::orbit_speed(const std::string& name) {
    if (starts_with(name, "OrbitInner")) return -0.033f;
    if (starts_with(name, "OrbitFragments")) return 0.016f;
    return 0.045f;
}

std::shared_ptr<Material> ArchipelagoArt::replacement(const std::string& material_name, int biome) {
    const std::optional<std::string> category = category_of(material_name);
    if (!category) return nullptr;
    // Only plain water on the frozen island differs by biome. It needs a cache key of its own,
    // "Water_frozen", because the motion speed is stored in the shared material; under one key,
    // whichever island loaded first would decide for all of them. A waterfall there still uses the
    // common moving material.
    const bool frozen = *category == "Water" && biome == FROZEN_ISLAND;
    const std::string key = frozen ? *category + "_frozen" : *category;
    if (auto it = _materials.find(key); it != _materials.end()) return it->second;

    std::string shader;
    std::vector<std::pair<std::string, float>> parameters;
    if (*category == "Ground" || *category == "Cliff") {
        shader = "archipelago_ground";
        parameters = {{"is_cliff", *category == "Cliff" ? 1.0f : 0.0f}};
    } else if (*category == "Foliage") {
        shader = "archipelago_foliage";
    } else if (*category == "Water") {
        shader = "archipelago_water";
        parameters = {{"motion_speed", frozen ? 0.0f : 1.0f}};
    } else if (*category == "Waterfall") {
        shader = "archipelago_falls";
    } else {
        // Glow and Lava are what remains here, since category_of returns nothing outside
        // CATEGORIES. A new category added to that list without its own branch would be drawn with
        // the glow shader.
        shader = "archipelago_glow";
        parameters = {{"molten", *category == "Lava" ? 1.0f : 0.0f}};
    }
    auto material = std::make_shared<ShaderMaterial>(Shader::load(shader));
    material->name = "Archipelago_" + key;
    for (const auto& [uniform, value] : parameters) material->set_uniform(uniform, value);
    material->fallback.vertex_color = true;
    material->fallback.roughness = 0.9f;
    if (*category == "Waterfall") {
        material->transparent = true;
        material->depth_write = false;
        material->cull = Material::Cull::Disabled;
        material->casts_shadow = false;
    }
    if (*category == "Water") material->casts_shadow = false;
    _materials[key] = material;
    return material;
}

// Returns null without adding a child when the file is missing or yields no root. On success this
// node owns the scene, and the returned pointer is only borrowed. The biome steers the water
// material and the drifters' phase.
Node* ArchipelagoArt::_load(const std::string& path, int biome) {
    const std::filesystem::path file = Paths::resource(path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        console::error("Environment scene missing: " + path +
                       " (no such file under the resource folder; this island is left out)");
        return nullptr;
    }
    std::unique_ptr<Node> root = ImportedSceneBuilder::load(file.string());
    if (!root) {
        console::error("Environment scene has no 3D root: " + path);
        return nullptr;
    }
    Node* placed = add_child(std::move(root));
    _prepare(*placed, biome);
    return placed;
}

// Runs on the names the scene file brought, before build_island or build_nexus renames the root.
// Surfaces without a material, or with one outside the categories, keep what they have. The
// culling margin is added to the existing one, so preparing the same tree twice would widen it
// twice.
void ArchipelagoArt::_prepare(Node& node, int biome) {
    if (auto* mesh = dynamic_cast<MeshInstance*>(&node); mesh && mesh->mesh) {
        const auto& surfaces = mesh->mesh->surfaces();
        for (size_t i = 0; i < surfaces.size(); ++i) {
            if (!surfaces[i].material) continue;
            if (auto material = replacement(surfaces[i].material->name, biome)) {
                mesh->set_surface_override_material(i, material);
            }
        }
        mesh->cull_margin += 0.5f;
    }
    if (starts_with(node.name(), "Orbit")) {
        _orbits.push_back({Node::handle_of(&node), orbit_speed(node.name())});
    } else if (starts_with(node.name(), "DriftingRelics")) {
        // The local position at load time is kept as the centre of the bobbing. The phase offset
        // sets the islands out of step: island 1 starts at 0.83 radians, island 2 at 1.66.
        _drifters.push_back({Node::handle_of(&node), node.position(), static_cast<float>(biome) * 0.83f});
    }
    for (const auto& child : node.children()) _prepare(*child, biome);
}

Node* ArchipelagoArt::build_island(int index, const glm::vec3& center, bool legacy) {
    // The check comes first because the index goes straight into the scene tables, and into
    // LEGACY_MOTES for an earlier island.
    if (index < 0 || index >= ISLAND_COUNT) return nullptr;
    Node* root = _load(legacy ? LEGACY_SCENES[index] : ISLAND_SCENES[index], index);
    if (!root) return nullptr;
    root->set_name("Island_" + std::to_string(index));
    root->set_position(center);
    // Each island is turned by a further eighth of a circle: index 2 gives 2π · 2 / 8, a quarter
    // turn.
    root->transform().set_yaw(static_cast<float>(2.0 * M_PI * index / ISLAND_COUNT));
    if (legacy) {
        _add_motes(root, index);
    } else if (index == TEMPLE_ISLAND) {
        root->create_child<MireTempleArt>("MireTempleEffects")->build(root);
    } else {
        auto* art = root->create_child<IslandSanctuaryArt>("SanctuaryEffects");
        // build receives only the root, so the biome is handed over before the call.
        art->biome = index;
        art->build(root);
    }
    return root;
}

Node* ArchipelagoArt::build_nexus() {
    // The nexus borrows biome 6, which gives it moving water and a drifter phase of 4.98. It is
    // not positioned here, so it stays where its scene file puts it.
    Node* root = _load(NEXUS_SCENE, 6);
    if (root) root->set_name("AstralObservatory");
    return root;
}

void ArchipelagoArt::_add_motes(Node* island, int index) {
    const LegacyMotes& row = LEGACY_MOTES[index];
    ParticleSettings s;
    s.amount = 42;
    s.lifetime = 6.5f;
    s.preprocess = 6.5f;
    s.shape = ParticleSettings::Shape::Box;
    s.box_extents = {row.spread, 5.0f, row.spread};
    s.direction = {0.0f, 1.0f, 0.0f};
    s.spread_degrees = 25.0f;
    s.speed_min = 0.15f;
    s.speed_max = 0.5f;
    s.gravity = {0.0f, row.rise, 0.0f};
    s.scale_min = 0.7f;
    s.scale_max = 1.4f;
    // The table holds sRGB fractions, so the colour is converted before it serves as both albedo
    // and emission.
    const glm::vec3 color = ColorSpace::to_linear(row.color);
    auto material = std::make_shared<StandardMaterial>(glm::vec4(color, 0.85f));
    material->unshaded = true;
    material->transparent = true;
    material->billboard = Material::Billboard::Enabled;
    material->emission = color;
    material->emission_energy = 1.6f;
    material->casts_shadow = false;
    auto* motes = island->create_child<ParticlesNode>("BiomeMotes", s, PrimitiveMesh::sphere(row.size, 5, 8));
    motes->material_override = material;
    motes->cast_shadows = false;
    // Rising motes start around height 5.5 and sinking ones around 13. Of the table's rows only
    // the second, with a rise of -0.22, takes the higher start.
    motes->set_position({0.0f, row.rise >= 0.0f ? 5.5f : 13.0f, 0.0f});
}

void ArchipelagoArt::process(double delta) {
    _elapsed += delta;
    for (const Orbit& orbit : _orbits) {
        if (Node* node = orbit.node.get()) {
            Transform& t = node->transform();
            // The small turn is multiplied on the left, so it goes about the parent's vertical
            // axis even when the node itself is tilted. It adds to the current rotation, which
            // keeps the pose the scene file gave.
            t.rotation = glm::angleAxis(static_cast<float>(delta) * orbit.speed, glm::vec3(0.0f, 1.0f, 0.0f)) * t.rotation;
        }
    }
    for (const Drifter& d : _drifters) {
        if (Node* node = d.node.get()) {
            // The height is computed afresh from the stored origin, so errors do not build up. It
            // swings 0.32 to either side, with a period of 2π / 0.43, about 14.6 seconds. Any
            // other code that moves a drifter is overruled on the next frame.
            node->set_position(d.origin +
                               glm::vec3(0.0f, static_cast<float>(0.32 * std::sin(0.43 * _elapsed + d.phase)), 0.0f));
        }
    }
    _clear_sight_line();
}

// The line stays in force until another call replaces it. Testing at once keeps a blocking part
// from showing until the next process call.
void ArchipelagoArt::keep_view_clear(const glm::vec3& eye, const glm::vec3& target, float radius) {
    _sight = SightLine{eye, target, radius};
    _clear_sight_line();
}

// Each mesh is treated as a sphere around its world box. With a radius of 2 and a half diagonal of
// 1, it is hidden while its centre is within 3 of the segment. The test also sets visibility back
// to true, so hiding one of these meshes by other means does not last while a line is set.
void ArchipelagoArt::_clear_sight_line() {
    if (!_sight) return;
    const SightLine& s = *_sight;
    const glm::vec3 line = s.target - s.eye;
    // The floor avoids a division by zero when eye and target coincide; t is then 0 and the
    // distance is measured from the eye.
    const float length2 = std::max(glm::dot(line, line), 1e-6f);
    std::function<void(Node&)> visit = [&](Node& node) {
        if (auto* geometry = dynamic_cast<GeometryInstance*>(&node)) {
            const Aabb box = geometry->world_aabb();
            const glm::vec3 centre = (box.min + box.max) * 0.5f;
            const float reach = glm::length(box.max - box.min) * 0.5f;
            const float t = std::clamp(glm::dot(centre - s.eye, line) / length2, 0.0f, 1.0f);
            node.set_visible(glm::distance(centre, s.eye + line * t) > s.radius + reach);
        }
        for (const auto& child : node.children()) visit(*child);
    };
    for (const Orbit& orbit : _orbits) {
        if (Node* node = orbit.node.get()) visit(*node);
    }
    for (const Drifter& d : _drifters) {
        if (Node* node = d.node.get()) visit(*node);
    }
}
