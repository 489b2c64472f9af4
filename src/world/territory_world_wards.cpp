// TerritoryWorld: the wards of players who fight with the guardian orb. Between duels a ward
// stands in front of its hero with the base health its owner's cards give; in a duel it stands
// beside its fighter, follows the ward health of the combat frames, and fires a glowing shot at
// the opponent each time its damage total grows.

#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "data/game_config.h"
#include "world/combat_sound_sink.h"
#include "world/hero_model.h"
#include "world/render/color_space.h"
#include "world/render/label_3d.h"
#include "world/render/mesh_instance.h"
#include "world/render/node_tween.h"
#include "world/render/primitive_mesh.h"
#include "world/render/standard_material.h"
#include "world/territory_world.h"
#include "world/ward_model.h"

namespace {

constexpr const char* WARD_STYLE = "sect_wisp";
constexpr float TAU = 6.28318530717959f;

QString q(const std::string& s) { return QString::fromStdString(s); }

// QColor holds display-encoded channels, while the materials here take linear ones. The colour's
// own alpha is dropped for 1.
glm::vec4 linear(const QColor& color) {
    return glm::vec4(ColorSpace::to_linear(glm::vec3(color.redF(), color.greenF(), color.blueF())), 1.0f);
}

// Beside the hero: in front of it outside a duel; in a duel also a step to the fighter's side,
// so both wards of a duel stand on one side of the line between the fighters.
glm::vec3 ward_spot(const Node& model, float side) {
    // The forward vector is flattened so that a tilted hero does not lift or sink its ward; a
    // vertical one falls back to +z. With f = (0, 0, 1) and side 1, the sideways step is -1.1 in
    // x. The opponent facing (0, 0, -1) with side -1 also gets -1.1, so both wards share a side.
    glm::vec3 f = model.transform().forward();
    f.y = 0.0f;
    f = glm::length(f) > 1e-6f ? glm::normalize(f) : glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 g(-f.z, 0.0f, f.x);
    return model.global_position() + 2.7f * f + side * 1.1f * g + glm::vec3(0.0f, 0.2f, 0.0f);
}

// Multiplying from the left turns about the parent's vertical axis, even for a tilted node. The
// angle adds to the current rotation, so the speed of the spin depends on how often the callers
// run.
void turn(Node& node, float radians) {
    node.transform().rotation = glm::angleAxis(radians, glm::vec3(0.0f, 1.0f, 0.0f)) * node.transform().rotation;
}

// Returns the running total, not the damage of one frame. The stats may be the list itself or an
// object with the list under "entries"; without a "ward" entry the total is 0.
double ward_damage(const Dict& side) {
    const Dict* stats = dict::find(side, "damageStats");
    if (!stats) return 0.0;
    const Dict& entries = stats->is_array() ? *stats : dict::get_array(*stats, "entries");
    for (const Dict& entry : entries) {
        if (dict::get_string(entry, "key") == "ward") return dict::get_float(entry, "amount");
    }
    return 0.0;
}

}  // namespace

// Null both for a player who never had a ward and for one whose node is gone, so callers must
// check.
WardModel* TerritoryWorld::ward_of(const QString& player_id) const {
    auto it = _ward_nodes.find(player_id);
    return it == _ward_nodes.end() ? nullptr : it->second.get();
}

// Reuses the living ward or builds a new one and replaces the stored handle. The tint is applied
// only when building; a later call with another tint does not recolour the ward.
WardModel* TerritoryWorld::_ensure_ward(const QString& player_id, const QColor& tint) {
    if (WardModel* ward = ward_of(player_id)) return ward;
    auto* ward = stage_->create_child<WardModel>("ward_" + player_id.toStdString());
    ward->setup(tint);
    auto* title = ward->create_child<Label3D>("Title", QStringLiteral("Страж"));
    title->set_font_size(32);
    title->set_pixel_size(0.007f);
    title->set_color(WardModel::lightened(tint, 0.35));
    title->set_outline(10, QColor::fromRgbF(0.0f, 0.0f, 0.0f, 0.8f));
    title->set_position({0.0f, 2.6f, 0.0f});
    // update_styles finds the title again through this stored name.
    ward->set_meta("label", title->name());
    _ward_nodes[player_id] = Node::handle_of(ward);
    return ward;
}

// Places the wards outside a duel. A player without ward cards, or eliminated, has the ward hidden
// rather than freed, so it can return without being rebuilt. Players missing from the list are
// left as they are.
void TerritoryWorld::update_styles(const Dict& players) {
    if (!stage_ || !players.is_array()) return;
    for (const Dict& player : players) {
        if (!player.is_object() || !player.contains("id")) continue;
        const QString id = q(dict::get_string(player, "id"));
        const int count = dict::get_int(dict::get_object(player, "styleCounts"), WARD_STYLE);
        if (count <= 0 || dict::get_bool(player, "eliminated")) {
            if (WardModel* ward = ward_of(id)) ward->set_visible(false);
            continue;
        }
        HeroModel* model = get_model(id);
        if (!model) continue;
        WardModel* ward = _ensure_ward(id, model->team_color);
        ward->set_visible(true);
        ward->set_position(ward_spot(*model, 0.0f));
        turn(*ward, 0.02f);
        const int level = dict::get_int(dict::get_object(player, "styleLevels"), WARD_STYLE);
        const double bonus = GameConfig::get_style_bonus_value(WARD_STYLE, "health_bonus_pct", level);
        // The first card gives the base health and each further one adds a fixed share; the
        // level's percentage then raises the whole sum. Three cards with a 20% bonus give (base +
        // 2 shares) * 1.2.
        const double hp = (GameConfig::WARD_BASE_HEALTH + std::max(0, count - 1) * GameConfig::WARD_HP_PER_COPY) *
                          (1.0 + bonus / 100.0);
        ward->set_hp(hp, hp);
        if (auto* title = ward->find_as<Label3D>(dict::get_string(ward->meta("label"), ""), false))
            title->set_text(QStringLiteral("Страж"));
    }
}

// Applies one side of a combat frame to its ward. Called with the opponent's side too, because
// growth of the ward's damage total is the only sign here that it has fired.
void TerritoryWorld::_update_ward(const Dict& side, const Dict& opponent, bool mirrored) {
    if (!side.is_object()) return;
    const QString id = q(dict::get_string(side, "playerId"));
    const double health = dict::get_float(side, "wardHp");
    // A fallen ward hides and returns before the damage bookkeeping, so the last recorded total
    // stays.
    if (health <= 0.0) {
        if (WardModel* ward = ward_of(id)) ward->set_visible(false);
        return;
    }
    HeroModel* model = get_model(id);
    if (!model) return;
    WardModel* ward = _ensure_ward(id, model->team_color);
    ward->set_visible(true);
    ward->set_position(ward_spot(*model, mirrored ? -1.0f : 1.0f));
    turn(*ward, 0.05f);
    // Without a maximum in the frame the current health serves as one, and the floor of 1 keeps
    // the maximum above zero.
    ward->set_hp(health, std::max(dict::get_float(side, "wardMaxHp", health), 1.0));

    const double total = ward_damage(side);
    auto seen = _prev_ward_damage.find(id);
    const double before = seen == _prev_ward_damage.end() ? 0.0 : seen->second;
    // Stored even when the total falls. After 120, a frame with 0 lowers the mark, and a following
    // 5 counts as a new shot instead of waiting to pass 120.
    _prev_ward_damage[id] = total;
    // The margin keeps rounding noise from firing: 10 to 10.005 is no shot, 10 to 12 is one.
    if (total > before + 0.01) {
        ward->flash();
        if (HeroModel* target = get_model(q(dict::get_string(opponent, "playerId")))) {
            _fire_ward(ward, target, model->team_color);
            if (_sfx_here(target->global_position())) _sound({.op = "hit"});
        }
    }
}

// Purely a visual: the damage is already in the frame. The end point is fixed at launch, so the
// orb flies to where the target stood, even if it moves.
void TerritoryWorld::_fire_ward(WardModel* ward, HeroModel* target, const QColor& tint) {
    if (!ward || !target) return;
    const glm::vec3 start = ward->global_position() + glm::vec3(0.0f, 1.05f, 0.0f);
    const glm::vec3 end = target->global_position() + glm::vec3(0.0f, 1.2f, 0.0f);
    auto* orb = stage_->create_child<MeshInstance>("WardProjectile", PrimitiveMesh::sphere(0.14f));
    orb->material_override = _emissive(linear(WardModel::lightened(tint, 0.4)), 3.2f);
    orb->cast_shadows = false;
    orb->set_position(start);
    // As a child of the orb, the tail travels with it and needs no cleanup of its own.
    auto* tail = orb->create_child<MeshInstance>("Tail", PrimitiveMesh::torus(0.1f, 0.17f, 18, 5));
    tail->material_override = _emissive(linear(tint), 1.6f);
    tail->cast_shadows = false;
    tail->set_scale({1.0f, 1.6f, 1.0f});
    QRandomGenerator* random = QRandomGenerator::global();
    const glm::vec3 spin(static_cast<float>(random->generateDouble()) * TAU,
                         static_cast<float>(random->generateDouble()) * TAU, 0.0f);
    // The callback holds a handle instead of the raw pointer, so it can check that the orb still
    // exists before freeing it.
    NodeHandle<MeshInstance> h = orb->handle<MeshInstance>();
    NodeTween* tween = NodeTween::create(orb);
    tween->euler(tail, spin, 0.3);
    tween->parallel()->position(orb, end, 0.26, QEasingCurve::InQuad);
    tween->callback([this, h, end, tint] {
        spawn_impact(end, tint);
        if (MeshInstance* o = h.get()) o->queue_free();
    });
}

void TerritoryWorld::_clear_wards() {
    for (auto& [id, ward] : _ward_nodes) {
        if (WardModel* node = ward.get()) node->queue_free();
    }
    _ward_nodes.clear();
    // Forgetting the totals makes the next ward of the same player count from 0 again.
    _prev_ward_damage.clear();
}
