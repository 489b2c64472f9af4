/*
 * Gives imported meshes their materials by name and adds mist, motes, torches and wisps in the
 * colours of the biome's profile. The build handles materials first and works without a mesh root,
 * in which case only the effects are made. Effects need a profile, while materials fall back to a
 * white accent without one. The weather quality thins the ambient motes and torch sparks but not
 * the small fixed emitters. Everything depends on the biome, so it must be set before the build.
 */
#include "world/island_sanctuary_art.h"

#include "app_core/graphics_quality.h"
#include "core/number_text.h"
#include "world/render/color_space.h"
#include "world/render/mesh_instance.h"
#include "world/render/particles_node.h"
#include "world/render/point_light.h"
#include "world/render/shader.h"
#include "world/render/shader_material.h"
#include "world/render/standard_material.h"

namespace {

glm::vec4 hex(const char* h) { return ColorSpace::from_hex(h); }

// Scales a particle count by quality but never below the floor: 90 at 0.5 gives 45, while 90 at
// 0.1 would give 9 and is raised to 16.
int scaled_count(int base, double factor, int floor) {
    return std::max(floor, static_cast<int>(num::round_half_away(base * factor)));
}

}  // namespace

// Biome 4 has no row, so from there on index and biome differ: index 4 holds biome 5. Look rows up
// through profile() and not by index.
const std::array<IslandSanctuaryArt::Profile, 7> IslandSanctuaryArt::PROFILES{{
    {0, "#b5ed70", "#61866b", "#294d4e", "#66836c", "#e2d78b", 0.025f, "#ffc067"},
    {1, "#7ae5ff", "#9bbfcf", "#426b91", "#a7c6d5", "#e5faff", -0.45f, "#67d9ff"},
    {2, "#ff9a42", "#785765", "#322d48", "#896756", "#ffab52", 0.22f, "#ff7428"},
    {3, "#ffd887", "#d2b282", "#637f9f", "#c1aa81", "#f4db9f", -0.03f, "#ffb64d"},
    {5, "#dba2ff", "#8e7caa", "#3a385f", "#8e80ad", "#efb7ff", 0.025f, "#bd85ff"},
    {6, "#77f4e7", "#7dadaa", "#375c83", "#84afa7", "#a2e7df", 0.035f, "#57e4d3"},
    {7, "#8cf3ee", "#8bbdc6", "#3c85a4", "#94bfc1", "#ddffff", 0.07f, "#ffc773"},
}};

std::optional<IslandSanctuaryArt::Profile> IslandSanctuaryArt::profile(int biome) {
    for (const Profile& p : PROFILES) {
        if (p.biome == biome) return p;
    }
    return std::nullopt;
}

// The names must match exactly. An unknown one reaches the last line and gets a plain matte
// material, so the result is never null.
std::shared_ptr<Material> IslandSanctuaryArt::_make_material(const std::string& name) const {
    const float moss = biome == 0 ? 0.45f : (biome == 6 ? 0.25f : 0.0f);
    // The accent points to a string literal, so it stays valid after the temporary optional is
    // gone.
    const glm::vec4 accent = hex(profile(biome) ? profile(biome)->accent : "#ffffff");
    auto shaded = [](const std::string& shader) {
        auto m = std::make_shared<ShaderMaterial>(Shader::load(shader));
        m->fallback.vertex_color = true;
        m->fallback.roughness = 0.85f;
        return m;
    };
    auto standard = [](float roughness, float metallic) {
        auto m = std::make_shared<StandardMaterial>();
        m->vertex_color = true;
        m->roughness = roughness;
        m->metallic = metallic;
        return m;
    };
    if (name == "RevStone" || name == "RevGround" || name == "RevBark" || name == "RevPaving") {
        auto m = shaded("sanctuary_surface");
        m->set_uniform("wood", name == "RevBark" ? 1.0f : 0.0f);
        // Paving gets a fifth of the moss: 0.09 on biome 0, where stone has 0.45.
        m->set_uniform("moss_amount", name == "RevPaving" ? moss * 0.2f : moss);
        m->set_uniform("accent", accent);
        return m;
    }
    if (name == "RevWater" || name == "RevLava" || name == "RevIce") {
        auto m = shaded(name == "RevWater" ? "sanctuary_water" : (name == "RevLava" ? "sanctuary_lava" : "sanctuary_ice"));
        m->set_uniform("accent", accent);
        // Ice keeps the default shadow setting; only water and lava are switched off.
        if (name != "RevIce") m->casts_shadow = false;
        return m;
    }
    if (name == "RevLeaves") return shaded("mire_proposal_plants");
    if (name == "RevBanner") {
        auto m = shaded("mire_proposal_banner");
        m->cull = Material::Cull::Disabled;
        return m;
    }
    if (name == "RevGlow" || name == "RevWarm") {
        auto m = standard(0.85f, 0.0f);
        m->unshaded = true;
        // RevGlow follows the biome's accent, whereas RevWarm has the same colour on every island.
        m->emission = glm::vec3(name == "RevGlow" ? accent : hex("#ffbd67"));
        m->emission_energy = 0.65f;
        return m;
    }
    if (name == "RevMetal") return standard(0.38f, 0.65f);
    if (name == "RevCrystal") {
        auto m = standard(0.22f, 0.22f);
        m->emission = glm::vec3(accent);
        m->emission_energy = 0.12f;
        return m;
    }
    return standard(0.85f, 0.0f);
}

void IslandSanctuaryArt::build(Node* mesh_root) {
    if (mesh_root) _materials(*mesh_root);
    // Only biomes with a profile are sanctuaries; the temple island has its own art.
    if (const auto p = profile(biome)) _build_sanctuary_effects(*p, GraphicsQuality::profile().weather);
}

void IslandSanctuaryArt::_build_sanctuary_effects(const Profile& p, double q) {
    const glm::vec4 accent = hex(p.accent);
    const glm::vec4 flame = hex(p.flame);
    // Biomes 3 and 7 get thinner mist than the rest.
    const float mist_opacity = (biome == 3 || biome == 7) ? 0.13f : 0.2f;
    _mist({-19.0f, 0.25f, 0.0f}, {15.0f, 35.0f}, hex(p.fog), mist_opacity);
    _mist({19.0f, 0.25f, 0.0f}, {15.0f, 35.0f}, hex(p.fog), mist_opacity);

    // Biome 1 starts its motes at 5.5 instead of 2.8, which gives them height to fall through
    // under their negative rise of -0.45.
    _particles(_atmosphere, {0.0f, biome == 1 ? 5.5f : 2.8f, -2.0f}, {23.0f, 2.0f, 21.0f}, scaled_count(90, q, 16),
               hex(p.particle), 0.033f, p.rise);

    const float torch_y = biome == 5 ? 3.1f : 2.2f;
    for (const glm::vec3& at : {glm::vec3(-12.6f, torch_y, 10.4f), glm::vec3(12.6f, torch_y, 10.4f),
                                glm::vec3(-12.6f, torch_y, -12.0f), glm::vec3(12.6f, torch_y, -12.0f)}) {
        if (biome == 5) {
            // The rift's crystals glow instead of burning: no flame, no light.
            _billboard(_atmosphere, at, {2.6f, 2.6f}, "mire_proposal_aura", accent);
            _particles(_atmosphere, at, glm::vec3(0.4f), 10, accent, 0.026f, 0.03f);
            // Skips the light as well, so biome 5 adds nothing to _torch_lights.
            continue;
        }
        _billboard(_atmosphere, at, {1.2f, 1.65f}, "mire_proposal_flame", flame);
        _billboard(_atmosphere, at, {2.8f, 2.8f}, "mire_proposal_aura", flame);
        // Kept as a handle, so the list does not own the light.
        _torch_lights.push_back(Node::handle_of(_light(_atmosphere, at, flame, 1.6f, 7.0f)));
        // At quality 0.25 this is 3.5, rounded to 4 and raised to the floor of 5, so a torch
        // always has some sparks.
        _particles(_atmosphere, at, {0.2f, 0.15f, 0.2f}, scaled_count(14, q, 5), flame, 0.025f, 0.2f);
    }

    if (biome == 0 || biome == 5 || biome == 6) {
        for (const glm::vec3& at : {glm::vec3(-18, 2, 6), glm::vec3(18, 2.2f, 9), glm::vec3(0, 5, -17)}) {
            Node* wisp = _wisp(at);
            // Aura and motes are children at the wisp's origin, so they go wherever the wisp is
            // moved.
            _billboard(wisp, glm::vec3(0.0f), {2.3f, 2.3f}, "mire_proposal_aura", accent);
            _particles(wisp, glm::vec3(0.0f), glm::vec3(0.3f), 10, accent, 0.03f, 0.01f);
        }
    }
    if (biome == 2) {
        for (float x : {-8.0f, 8.0f}) _particles(_atmosphere, {x, 13.0f, -20.0f}, {1.0f, 0.2f, 1.0f}, 26, hex("#ffac50"), 0.055f, 0.45f);
    }
    if (biome == 7) {
        for (float x : {-24.0f, 24.0f}) _particles(_atmosphere, {x, 0.2f, 4.0f}, {1.0f, 0.1f, 8.0f}, 20, hex("#b8ebeb"), 0.03f, 0.06f);
    }
    // Must come after the emitters above are made, since it changes those already under
    // _atmosphere.
    if (biome == 3) {
        // The sun temple's warm air carries its motes sideways, away from the gate.
        for (const auto& child : _atmosphere->children()) {
            auto* emitter = dynamic_cast<ParticlesNode*>(child.get());
            // The height tells the emitters apart: the ambient motes sit at 2.8 and pass, the
            // torch sparks at 2.2 keep their own pull.
            if (!emitter || emitter->position().y <= 2.5f) continue;
            // Works on a copy of the settings, so the new gravity counts only once it is handed
            // back. It replaces the pull that came from the profile's rise.
            ParticleSettings s = emitter->emitter().settings();
            s.gravity = {0.12f, -0.025f, 0.035f};
            emitter->emitter().set_settings(s);
        }
    }
}
