/*
 * Swaps the loaded meshes' materials by name, then hangs glows, mist, lights and motes as child
 * nodes and animates some of them. build() runs the material pass before any effect exists, and
 * the pass also skips this node, so effects keep the materials their builders gave them. The small
 * builders create one node each under a parent and place it in that parent's frame. Torch lights
 * and wisps are also remembered as handles in creation order, and process() drives each from its
 * index and the shared clock.
 */
#include "world/mire_temple_art.h"

#include <cmath>

#include "world/render/color_space.h"
#include "world/render/mesh_instance.h"
#include "world/render/particles_node.h"
#include "world/render/point_light.h"
#include "world/render/primitive_mesh.h"
#include "world/render/shader.h"
#include "world/render/shader_material.h"
#include "world/render/standard_material.h"

namespace {

glm::vec4 hex(const char* h) { return ColorSpace::from_hex(h); }

// The fallback gets the same settings as the plain default in _make_material: vertex colours and
// roughness 0.94.
std::shared_ptr<ShaderMaterial> shader_material(const std::string& shader) {
    auto m = std::make_shared<ShaderMaterial>(Shader::load(shader));
    m->fallback.vertex_color = true;
    m->fallback.roughness = 0.94f;
    return m;
}

std::shared_ptr<StandardMaterial> vertex_colored(float roughness, float metallic = 0.0f) {
    auto m = std::make_shared<StandardMaterial>();
    m->vertex_color = true;
    m->roughness = roughness;
    m->metallic = metallic;
    return m;
}

// Only the red, green and blue of the emission are kept, so its strength is set by energy alone.
std::shared_ptr<StandardMaterial> glowing(float roughness, const glm::vec4& emission, float energy) {
    auto m = vertex_colored(roughness);
    m->unshaded = true;
    m->emission = glm::vec3(emission);
    m->emission_energy = energy;
    return m;
}

}  // namespace

// A null mesh_root skips only the material pass; the effects are still built. Nothing here removes
// earlier effects, so call it once per node.
void MireTempleArt::build(Node* mesh_root) {
    if (mesh_root) _materials(*mesh_root);
    _build_atmosphere();
    _build_living_effects();
}

// Names must match exactly, and a name not listed gets the matte vertex-coloured default at the
// end. Each call makes a new object; sharing comes from the cache in _materials().
std::shared_ptr<Material> MireTempleArt::_make_material(const std::string& name) const {
    if (name == "MireStone" || name == "MireBark") return shader_material("mire_proposal_stone");
    if (name == "MirePaving") {
        auto m = shader_material("mire_proposal_stone");
        // The uniform is set on this object alone, so stone and bark, which use the same shader,
        // are not affected.
        m->set_uniform("moss_amount", 0.12f);
        return m;
    }
    if (name == "MireWater") {
        auto m = shader_material("mire_proposal_water");
        m->casts_shadow = false;
        return m;
    }
    if (name == "MirePlants") return shader_material("mire_proposal_plants");
    if (name == "MireBanner") {
        auto m = shader_material("mire_proposal_banner");
        // With culling off both faces are drawn, so the banner does not vanish when seen from
        // behind.
        m->cull = Material::Cull::Disabled;
        return m;
    }
    if (name == "MireGlow") return glowing(0.94f, hex("#29d5ae"), 0.85f);
    if (name == "MireAmber") return glowing(0.94f, hex("#ff993f"), 0.85f);
    if (name == "MireBronze") return vertex_colored(0.41f, 0.65f);
    return vertex_colored(0.94f);
}

// Goes depth first; a node without a mesh is passed over, but its children are still visited. The
// name comes from the mesh's own surface and the result is set as an override on the instance, so
// a second pass finds the same names.
void MireTempleArt::_materials(Node& node) {
    if (auto* mesh = dynamic_cast<MeshInstance*>(&node); mesh && mesh->mesh) {
        const auto& surfaces = mesh->mesh->surfaces();
        for (size_t i = 0; i < surfaces.size(); ++i) {
            if (!surfaces[i].material) continue;
            const std::string& name = surfaces[i].material->name;
            auto it = _mats.find(name);
            // The first surface of a name creates the material and later ones share it, so a
            // uniform changed on it shows on all surfaces of that name.
            if (it == _mats.end()) it = _mats.emplace(name, _make_material(name)).first;
            mesh->set_surface_override_material(i, it->second);
        }
    }
    for (const auto& child : node.children()) {
        // The art's own effects are ours already.
        if (child.get() != this) _materials(*child);
    }
}

// --- building blocks -------------------------------------------------------------------------

ParticlesNode* MireTempleArt::_particles(Node* parent, const glm::vec3& pos, const glm::vec3& box, int amount,
                                         const glm::vec4& color, float size, float rise) {
    // The parent must not be null. rise is a vertical acceleration: the torches' 0.18 lifts the
    // motes, while the wisps' -0.015 slowly pulls them back after their upward start.
    ParticleSettings s;
    s.amount = amount;
    s.lifetime = 4.8f;
    // Running one whole lifetime ahead fills the cloud before it is first seen.
    s.preprocess = 4.8f;
    s.shape = ParticleSettings::Shape::Box;
    s.box_extents = box;
    s.direction = {0.0f, 1.0f, 0.0f};
    s.spread_degrees = 35.0f;
    s.speed_min = 0.08f;
    s.speed_max = 0.3f;
    s.gravity = {0.0f, rise, 0.0f};
    s.scale_min = 0.4f;
    s.scale_max = 1.1f;
    // The ramp is white, so it changes only opacity and leaves the hue to the material. In a life
    // of 4.8 s a mote fades in over 0.86 s (0.18 x 4.8), dims to 0.7 by 3.36 s and reaches zero at
    // the end, so it does not pop in or out.
    s.color_ramp = {{0.0f, {1, 1, 1, 0}}, {0.18f, {1, 1, 1, 1}}, {0.7f, {1, 1, 1, 0.7f}}, {1.0f, {1, 1, 1, 0}}};
    auto material = std::make_shared<StandardMaterial>(color);
    material->unshaded = true;
    material->transparent = true;
    material->casts_shadow = false;
    auto* node = parent->create_child<ParticlesNode>("Motes", s, PrimitiveMesh::sphere(size, 4, 6));
    node->material_override = material;
    node->cast_shadows = false;
    node->set_position(pos);
    return node;
}

Node* MireTempleArt::_billboard(Node* parent, const glm::vec3& pos, const glm::vec2& size, const std::string& shader,
                                const glm::vec4& tint) {
    auto material = std::make_shared<ShaderMaterial>(Shader::load(shader));
    material->set_uniform("tint", tint);
    // The phase follows the local x: the gate's two glows at -1.43 and 1.43 get about -1.02 and
    // 1.02. A torch's flame and aura share an x and so a phase, and the wisps' auras, all at local
    // zero, get 0.
    material->set_uniform("phase", pos.x * 0.71f);
    material->transparent = true;
    // Added light sums to the same result in any draw order, and without depth writes one quad
    // cannot hide another behind it.
    material->blend = Material::Blend::Add;
    material->depth_write = false;
    material->casts_shadow = false;
    material->cull = Material::Cull::Disabled;
    // Flames stand upright and turn about the vertical; auras face the eye.
    material->billboard = shader == "mire_proposal_flame" ? Material::Billboard::FixedY : Material::Billboard::Enabled;
    material->fallback = StandardMaterial(tint);
    material->fallback.unshaded = true;
    auto* quad = parent->create_child<MeshInstance>("Glow", PrimitiveMesh::quad(size));
    quad->material_override = material;
    quad->cast_shadows = false;
    quad->set_position(pos);
    return quad;
}

Node* MireTempleArt::_mist(const glm::vec3& center, const glm::vec2& size, const glm::vec4& tint, float opacity) {
    auto material = std::make_shared<ShaderMaterial>(Shader::load("mire_proposal_mist"));
    material->set_uniform("mist_tint", tint);
    material->set_uniform("opacity", opacity);
    material->transparent = true;
    material->depth_write = false;
    material->casts_shadow = false;
    material->cull = Material::Cull::Disabled;
    // The tint's own alpha is replaced by opacity, the same value the shader gets as a uniform.
    material->fallback = StandardMaterial(glm::vec4(glm::vec3(tint), opacity));
    material->fallback.transparent = true;
    auto* plane = _atmosphere->create_child<MeshInstance>("Mist", PrimitiveMesh::plane(size));
    plane->material_override = material;
    plane->cast_shadows = false;
    plane->set_position(center);
    return plane;
}

// The light is not recorded here; one that should flicker must be added to _torch_lights by the
// caller.
PointLight* MireTempleArt::_light(Node* parent, const glm::vec3& pos, const glm::vec4& color, float energy,
                                  float range, float attenuation) {
    auto* light = parent->create_child<PointLight>("Light");
    light->color = glm::vec3(color);
    light->energy = energy;
    light->range = range;
    light->attenuation = attenuation;
    light->set_position(pos);
    return light;
}

// Makes only an empty holder; the caller hangs glow, core and motes on it, so moving the holder
// moves them all.
Node* MireTempleArt::_wisp(const glm::vec3& origin) {
    auto* holder = _atmosphere->create_child<Node>("Wisp");
    holder->set_position(origin);
    // process() overwrites the position every frame, so the starting point is kept here, in the x,
    // y, z order in which it is read back.
    holder->set_meta("origin", Dict::array({origin.x, origin.y, origin.z}));
    _wisps.push_back(Node::handle_of(holder));
    return holder;
}

// Lights whose node is gone are left out, so a place in this list can differ from the index
// process() uses.
std::vector<PointLight*> MireTempleArt::torch_lights() const {
    std::vector<PointLight*> out;
    for (const auto& h : _torch_lights) {
        if (PointLight* l = h.get()) out.push_back(l);
    }
    return out;
}

std::vector<Node*> MireTempleArt::wisps() const {
    std::vector<Node*> out;
    for (const auto& h : _wisps) {
        if (Node* n = h.get()) out.push_back(n);
    }
    return out;
}

// --- the temple ------------------------------------------------------------------------------

void MireTempleArt::_build_atmosphere() {
    const glm::vec4 mist = hex("#9fc8b8");
    const struct {
        glm::vec3 at;
        glm::vec2 size;
    } planes[] = {{{-17, 0.3f, 3}, {15, 27}}, {{17, 0.4f, -5}, {17, 30}}, {{0, 0.2f, 18}, {37, 11}}, {{0, 1.1f, -22}, {43, 13}}};
    for (const auto& p : planes) _mist(p.at, p.size, mist, 0.24f);
    for (const glm::vec3& at : {glm::vec3(-10, 5, -14), glm::vec3(10, 4, -13), glm::vec3(0, 6, -17)}) {
        // These lamps do not join _torch_lights, so process() leaves their energy at 0.8.
        _light(_atmosphere, at, hex("#8bd6ad"), 0.8f, 11.0f);
    }
    ParticleSettings s;
    s.amount = 32;
    s.lifetime = 8.0f;
    s.preprocess = 8.0f;
    s.shape = ParticleSettings::Shape::Box;
    s.box_extents = {20.0f, 2.0f, 16.0f};
    // Without gravity a firefly keeps its starting velocity: at 0.18 units per second for 8 s it
    // strays about 1.44 units at most.
    s.gravity = glm::vec3(0.0f);
    s.direction = {1.0f, 0.0f, 0.0f};
    s.spread_degrees = 45.0f;
    s.speed_min = 0.05f;
    s.speed_max = 0.18f;
    auto material = std::make_shared<StandardMaterial>(hex("#c7e5a5"));
    material->unshaded = true;
    material->casts_shadow = false;
    auto* flies = _atmosphere->create_child<ParticlesNode>("Fireflies", s, PrimitiveMesh::sphere(0.036f, 4, 6));
    flies->material_override = material;
    flies->cast_shadows = false;
    flies->set_position({0.0f, 2.3f, -6.0f});
}

void MireTempleArt::_build_living_effects() {
    for (const glm::vec3& at : {glm::vec3(-12.4f, 2.35f, 10.5f), glm::vec3(12.4f, 2.35f, 10.5f),
                                glm::vec3(-11.8f, 2.35f, -13.3f), glm::vec3(11.8f, 2.35f, -13.3f)}) {
        _billboard(_atmosphere, at, {1.4f, 1.9f}, "mire_proposal_flame", hex("#ff862c"));
        _billboard(_atmosphere, at + glm::vec3(0.0f, 0.15f, 0.0f), {3.3f, 3.3f}, "mire_proposal_aura",
                   {1.0f, 0.26f, 0.035f, 0.5f});
        // The energy of 2.0 holds only until the first process() call writes the flicker.
        PointLight* light = _light(_atmosphere, at + glm::vec3(0.0f, 0.5f, 0.0f), hex("#ff9c46"), 2.0f, 8.5f, 1.4f);
        _torch_lights.push_back(Node::handle_of(light));
        _particles(_atmosphere, at, {0.25f, 0.15f, 0.25f}, 22, hex("#ffc075"), 0.035f, 0.18f);
    }
    for (const glm::vec3& at : {glm::vec3(-18, 1.25f, 8), glm::vec3(18, 1.55f, 9), glm::vec3(0, 4.3f, -16)}) {
        Node* wisp = _wisp(at);
        _billboard(wisp, glm::vec3(0.0f), {2.6f, 2.6f}, "mire_proposal_aura", hex("#36ffd0"));
        auto core = std::make_shared<StandardMaterial>(hex("#abffe0"));
        core->unshaded = true;
        core->casts_shadow = false;
        auto* ball = wisp->create_child<MeshInstance>("Core", PrimitiveMesh::sphere(0.105f, 6, 10));
        ball->material_override = core;
        ball->cast_shadows = false;
        _particles(wisp, glm::vec3(0.0f), {0.5f, 0.15f, 0.5f}, 18, hex("#3ce8ae"), 0.025f, -0.015f);
    }
    for (const glm::vec3& at : {glm::vec3(-19, 1, 4), glm::vec3(18, 1, 10), glm::vec3(-13, 1.1f, 19), glm::vec3(19, 1, -12)}) {
        _particles(_atmosphere, at, {3.0f, 1.2f, 3.0f}, 24, hex("#68d8b3"), 0.035f, 0.01f);
    }
    for (const glm::vec3& at : {glm::vec3(-1.43f, 7.35f, -17.25f), glm::vec3(1.43f, 7.35f, -17.25f)}) {
        _billboard(_atmosphere, at, {2.3f, 1.1f}, "mire_proposal_aura", hex("#5bffb1"));
    }
}

// --- per frame -------------------------------------------------------------------------------

void MireTempleArt::process(double delta) {
    _elapsed += delta;
    const double t = _elapsed;
    for (size_t i = 0; i < _torch_lights.size(); ++i) {
        if (PointLight* light = _torch_lights[i].get()) {
            // Energy stays between 1.59 and 2.11. The index shifts the slower wave, so the torches
            // differ, while the faster wave is common to all. At t = 0 the second torch gets 1.85
            // + 0.17 x sin(1.7), about 2.02.
            light->energy = static_cast<float>(1.85 + 0.17 * std::sin(6.4 * t + 1.7 * static_cast<double>(i)) +
                                               0.09 * std::sin(11.1 * t));
        }
    }
    for (size_t i = 0; i < _wisps.size(); ++i) {
        Node* wisp = _wisps[i].get();
        if (!wisp) continue;
        const Dict origin = wisp->meta("origin");
        const glm::vec3 home(origin[0].get<float>(), origin[1].get<float>(), origin[2].get<float>());
        // One round takes about 10.1 s (2 pi / 0.62), and 2.1 per index is close to a third of a
        // turn, which spreads three wisps around their rounds.
        const double phi = 0.62 * t + 2.1 * static_cast<double>(i);
        // The offset is added to the fixed home and not to the current position, so no error
        // builds up and the wisp stays within 0.65, 0.3 and 0.45 of home on x, y and z.
        wisp->set_position(home + glm::vec3(static_cast<float>(0.65 * std::sin(phi)),
                                            static_cast<float>(0.3 * std::sin(1.7 * phi)),
                                            static_cast<float>(0.45 * std::cos(phi))));
    }
}
