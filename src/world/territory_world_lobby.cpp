// TerritoryWorld: the lobby hub at the centre of the ring — the nexus, the floating "ЛОББИ"
// title and the local player's glowing figure — and the hero podium beside it, which only the
// hero showcase shows.

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "app_core/profile_store.h"
#include "data/gladiator_db.h"
#include "data/s11_batch_assets.h"
#include "world/archipelago_art.h"
#include "world/hero_model.h"
#include "world/render/billboard.h"
#include "world/render/color_space.h"
#include "world/render/mesh_instance.h"
#include "world/render/node_tween.h"
#include "world/render/primitive_mesh.h"
#include "world/render/standard_material.h"
#include "world/territory_world.h"

namespace {

constexpr double LOBBY_FIGURE_RADIUS = 10.0;
constexpr const char* LOBBY_TINT = "#ffd27a";
constexpr const char* PODIUM_TINT = "#6ea8ff";
const glm::vec3 PODIUM_CENTER{0.0f, 0.0f, 9.0f};
constexpr float PODIUM_LIFT = 0.5f;
constexpr float PODIUM_SCALE = 2.4f;
// The nexus's paving lies at height 0 under the podium: the plinth's top stands this little above
// it, so the two never share a plane and fight over the same pixels.
constexpr float PLINTH_TOP = 0.02f;

// Heroes whose models already stand on their own feet at the origin; every other one would
// sink into the plinth and is lifted.
constexpr std::array<std::string_view, 7> GROUNDED_HEROES{
    "viper", "ursa", "butcher", "zuus", "crystal_maiden", "s11_crystal_maiden", "nevermore"};

bool stands_unlifted(const std::string& hero_id) {
    return std::find(GROUNDED_HEROES.begin(), GROUNDED_HEROES.end(), hero_id) != GROUNDED_HEROES.end() ||
           S11BatchAssets::has(hero_id);
}

// Every mesh below `node` but the nameplate gets `material`.
void paint_meshes(Node& node, const std::shared_ptr<Material>& material, const Node* skip) {
    if (&node == skip) return;
    if (auto* mesh = dynamic_cast<MeshInstance*>(&node)) mesh->material_override = material;
    for (const auto& child : node.children()) paint_meshes(*child, material, skip);
}

// Up by `rise` and back down, each half over `half` seconds, for as long as the holder lives.
void bob(Node* holder, float rise, double half) {
    const glm::vec3 low = holder->position();
    NodeHandle<Node> handle = Node::handle_of(holder);
    NodeTween::create(holder)
        ->position(holder, low + glm::vec3(0.0f, rise, 0.0f), half, QEasingCurve::InOutSine)
        ->position(holder, low, half, QEasingCurve::InOutSine)
        ->callback([handle, rise, half] {
            if (Node* h = handle.get()) bob(h, rise, half);
        });
}

}  // namespace

void TerritoryWorld::_build_lobby_hub() {
    if (ArchipelagoArt* art = _archipelago.get()) art->build_nexus();
    _add_title("LobbyTitle", "ЛОББИ", 90, {0.0f, 8.2f, 0.0f});
    _lobby_root = Node::handle_of(stage_->create_child<Node>("LobbyGuests"));
    build_lobby_guests();
}

void TerritoryWorld::build_lobby_guests() {
    if (!_lobby_root) return;
    _lobby_root->set_visible(true);
    for (const auto& child : _lobby_root->children()) child->queue_free();
    const std::vector<std::string> ids = GladiatorDB::all_ids();
    const std::string hero = ids.empty() ? std::string("h_warden") : ids.front();
    _build_lobby_figure(0, QString::fromStdString(ProfileStore::display_name), hero, QColor(LOBBY_TINT));
}

void TerritoryWorld::_build_lobby_figure(int column, const QString& name, const std::string& hero_id,
                                         const QColor& tint) {
    const double a = 2.0 * M_PI * column / 8.0;
    auto* holder = _lobby_root->create_child<Node>("Guest_" + std::to_string(column));
    holder->set_position({static_cast<float>(LOBBY_FIGURE_RADIUS * std::sin(a)), 0.0f,
                          static_cast<float>(LOBBY_FIGURE_RADIUS * std::cos(a))});
    const glm::vec4 linear = ColorSpace::from_hex(tint.name().toStdString());

    auto* model = holder->create_child<HeroModel>("Figure");
    model->set_viewport(viewport_);
    model->set_position({0.0f, 0.2f, 0.0f});
    model->build(hero_id, name.toStdString(), tint);
    model->set_scale(glm::vec3(1.3f));
    model->set_nameplate_scale(1.5f);
    // A statue glowing in the tint; the nameplate keeps its own look.
    auto statue = std::make_shared<StandardMaterial>(linear);
    statue->emission = glm::vec3(linear);
    statue->emission_energy = 0.9f;
    paint_meshes(*model, statue, model->nameplate_sprite());

    auto* plate = holder->create_child<MeshInstance>("BasePlate", PrimitiveMesh::cylinder(0.66f, 0.66f, 0.07f, 24));
    auto plate_material = _emissive(glm::vec4(glm::vec3(linear), 0.7f), 1.3f);
    plate_material->transparent = true;
    plate_material->depth_prepass = true;
    plate->material_override = plate_material;
    plate->set_position({0.0f, 0.05f, 0.0f});

    auto* ring = holder->create_child<MeshInstance>("Ring", PrimitiveMesh::torus(0.72f, 0.82f, 32, 8));
    ring->material_override = _emissive(linear, 1.5f);
    ring->set_position({0.0f, 0.08f, 0.0f});
    ring->set_rotation_euler({static_cast<float>(M_PI / 2.0), 0.0f, 0.0f});

    bob(holder, 0.14f, 1.6 + 0.2 * (column % 4));
}

void TerritoryWorld::_build_podium() {
    auto* root = stage_->create_child<Node>("HeroPodium");
    root->set_visible(false);
    auto* plinth = root->create_child<MeshInstance>("Plinth", PrimitiveMesh::cylinder(3.0f, 3.4f, 1.0f, 40));
    plinth->material_override = _mat(ColorSpace::from_hex("#22304c"));
    plinth->set_position(PODIUM_CENTER + glm::vec3(0.0f, PLINTH_TOP - 0.5f, 0.0f));
    auto* rim = root->create_child<MeshInstance>("Rim", PrimitiveMesh::torus(2.95f, 3.2f, 48, 8));
    rim->material_override = _emissive(ColorSpace::from_hex(PODIUM_TINT), 0.9f);
    rim->set_position(PODIUM_CENTER + glm::vec3(0.0f, 0.05f, 0.0f));
    auto* model = root->create_child<HeroModel>("PodiumModel");
    model->set_viewport(viewport_);
    model->set_position(PODIUM_CENTER + glm::vec3(0.0f, PODIUM_LIFT, 0.0f));
    model->set_scale(glm::vec3(PODIUM_SCALE));
    _podium_root = Node::handle_of(root);
    _podium_model = Node::handle_of(model);
}

void TerritoryWorld::highlight_podium(const QString& hero_id) {
    HeroModel* model = _podium_model.get();
    if (!model) return;
    const std::string id = hero_id.toStdString();
    const Dict& record = GladiatorDB::get_gladiator(id);
    if (!record.is_object() || record.empty()) return;
    model->build(id, dict::get_string(record, "name"), QColor(PODIUM_TINT));
    model->set_nameplate_visible(false);
    model->set_position(PODIUM_CENTER + glm::vec3(0.0f, stands_unlifted(id) ? 0.0f : PODIUM_LIFT, 0.0f));
    model->set_scale(glm::vec3(PODIUM_SCALE));
    model->transform().set_yaw(0.0f);
}

void TerritoryWorld::show_hero_podium() {
    if (!_podium_root) return;
    _podium_root->set_visible(true);
    for (auto& [id, model] : _models) {
        if (model) model->set_visible(false);
    }
    if (_lobby_root) _lobby_root->set_visible(false);
    _camera_travel({0.0f, 8.6f, 30.0f}, {0.0f, 2.8f, 9.0f});
}

void TerritoryWorld::hide_hero_podium() {
    if (!_podium_root) return;
    _podium_root->set_visible(false);
    for (auto& [id, model] : _models) {
        if (model) model->set_visible(true);
    }
}
