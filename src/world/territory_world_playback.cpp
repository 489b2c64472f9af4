// TerritoryWorld: the duels of a round played back from the engine's combat frames — swings
// started at their scheduled moment and landed at contact, hits, deaths and ultimate casts,
// floating combat texts, impact rings and sparks, and the heroes' sounds, which are heard only
// on the island the camera looks at or travels to. Every frame carries the whole state so far,
// so the stage remembers what it has shown and turns each new thing into one reaction.

#include <QPointer>
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/number_text.h"
#include "data/s11_batch_assets.h"
#include "world/combat_sound_sink.h"
#include "world/hero_model.h"
#include "world/render/camera.h"
#include "world/render/color_space.h"
#include "world/render/label_3d.h"
#include "world/render/mesh_instance.h"
#include "world/render/node_timer.h"
#include "world/render/node_tween.h"
#include "world/render/particles_node.h"
#include "world/render/primitive_mesh.h"
#include "world/render/standard_material.h"
#include "world/s11_battle_fx.h"
#include "world/territory_world.h"

namespace {

// A floating text holds its lane this long; later texts over the same hero take the next one.
constexpr double LANE_SECONDS = 0.9;
// A floating text rises this far over its life.
constexpr double TEXT_SECONDS = 1.0;
constexpr float TEXT_RISE = 1.5f;
// World units per font pixel of a floating text: its 110 px digits with their outline stand
// under half a unit tall, inside one row of the lanes (0.56, a little less as the camera looks
// down on it), and a number of four or five figures stays within its lane's width (1.7), so the
// numbers in neighbouring lanes never cover each other.
constexpr float TEXT_PIXEL_SIZE = 0.0045f;
// Lanes tried before a text settles for the last one (twenty rows above the hero).
constexpr int MAX_LANES = 60;

// Height risen by a text `t` seconds after it started (quadratic, easing out), as its tween does.
float risen(double t) {
    const float s = static_cast<float>(std::clamp(t / TEXT_SECONDS, 0.0, 1.0));
    return TEXT_RISE * (1.0f - (1.0f - s) * (1.0f - s));
}

QString q(const std::string& s) { return QString::fromStdString(s); }

glm::vec4 linear(const QColor& color) {
    return glm::vec4(ColorSpace::to_linear(glm::vec3(color.redF(), color.greenF(), color.blueF())), 1.0f);
}

bool is_batch(const std::string& hero) { return S11BatchAssets::has(hero); }

bool is_frost(const std::string& hero) { return hero == "crystal_maiden" || hero == "s11_crystal_maiden"; }

// The running total of one damage source of a side, when the side lists it.
std::optional<double> damage_total(const Dict& side, const std::string& key) {
    const Dict* stats = dict::find(side, "damageStats");
    if (!stats) return std::nullopt;
    const Dict& entries = stats->is_array() ? *stats : dict::get_array(*stats, "entries");
    for (const Dict& entry : entries) {
        if (dict::get_string(entry, "key") == key) return dict::get_float(entry, "amount");
    }
    return std::nullopt;
}

}  // namespace

S11BattleFx* TerritoryWorld::battle_fx() const { return dynamic_cast<S11BattleFx*>(_s11_fx.get()); }

void TerritoryWorld::_sound(const CombatSound& sound) {
    if (!sounds) sounds = std::make_shared<CombatSoundSink>();
    sounds->play(sound);
}

void TerritoryWorld::_forget_playback(bool whole_match) {
    _seen_attack_starts.clear();
    _seen_attack_impacts.clear();
    _prev_hp.clear();
    _prev_casts.clear();
    _death_done.clear();
    _floating_lanes.clear();
    _floating_boxes.clear();
    _pending_sfx.clear();
    if (whole_match) _prev_dealt.clear();
}

// --- a frame ---------------------------------------------------------------------------------

void TerritoryWorld::apply_frame(const Dict& frame) {
    if (!frame.is_object()) return;
    const double rate = dict::get_float(frame, "playbackRate", 1.0);
    const double r = std::max(rate, 0.001);
    for (const Dict& duel : dict::get_array(frame, "duels")) {
        if (!duel.is_object()) continue;
        const double now = dict::get_float(duel, "presentationTime");

        for (const Dict& cue : dict::get_array(duel, "attackStarts")) {
            const std::string id = dict::get_string(cue, "id");
            if (!_seen_attack_starts.insert(id).second) continue;
            HeroModel* attacker = get_model(q(dict::get_string(cue, "sourceId")));
            if (!attacker) continue;
            attacker->begin_timed_attack(cue, rate, now);
            if (!_sfx_here(attacker->global_position())) continue;
            const std::string hero = dict::get_string(cue, "heroId");
            const double remaining = std::max(0.0, dict::get_float(cue, "time") - now) / r;
            if (hero == "butcher") {
                CombatSound s{.op = "butcher_pre", .seconds = remaining, .cue_id = id};
                // Asked when the delayed sound is due: the model may be gone by then, or the
                // camera elsewhere.
                s.audible = [model = attacker->handle<Node>(), world = QPointer<TerritoryWorld>(this)] {
                    const Node* m = model.get();
                    return m && world && world->_sfx_here(m->global_position());
                };
                _sound(s);
            } else if (hero == "ursa") {
                _sound({.op = "ursa_pre", .seconds = remaining});
            } else if (is_batch(hero)) {
                const bool fast = dict::get_float(cue, "duration") / r < 0.35;
                _sound({.op = "s11", .hero = hero, .role = fast ? "pre_fast" : "pre", .seconds = remaining});
            }
        }

        std::vector<const Dict*> new_impacts;
        for (const Dict& cue : dict::get_array(duel, "attackImpacts")) {
            const std::string id = dict::get_string(cue, "id");
            if (!_seen_attack_impacts.insert(id).second) continue;
            new_impacts.push_back(&cue);
            HeroModel* attacker = get_model(q(dict::get_string(cue, "sourceId")));
            if (!attacker) continue;
            attacker->sync_attack_impact(cue, rate);
            const std::string hero = dict::get_string(cue, "heroId");
            HeroModel* defender = get_model(q(dict::get_string(cue, "targetId")));
            if (S11BattleFx* fx = battle_fx(); fx && defender && is_batch(hero) && dict::get_bool(cue, "landed", true))
                fx->impact(hero, attacker->global_position(), defender->global_position());
        }

        const Dict& left = dict::get_object(duel, "left");
        const Dict& right = dict::get_object(duel, "right");
        _react(left, right);
        _react(right, left);

        for (const Dict* cue : new_impacts) {
            HeroModel* attacker = get_model(q(dict::get_string(*cue, "sourceId")));
            if (!attacker || !_sfx_here(attacker->global_position())) continue;
            const std::string hero = dict::get_string(*cue, "heroId");
            const std::string id = dict::get_string(*cue, "id");
            const bool landed = dict::get_bool(*cue, "landed", true);
            double duration = dict::get_float(*cue, "duration", 1.0);
            if (hero == "butcher" || is_batch(hero)) duration /= r;
            if (hero == "butcher" && !landed) {
                _sound({.op = "cancel_butcher_pre", .cue_id = id});
                continue;
            }
            if (is_batch(hero) && !landed) continue;
            _sound({.op = "impact", .hero = hero, .seconds = duration, .cue_id = id});
        }

        _update_ward(left, right, false);
        _update_ward(right, left, true);
    }
}

void TerritoryWorld::_react(const Dict& side, const Dict& opponent) {
    const QString id = q(dict::get_string(side, "playerId"));
    HeroModel* model = get_model(id);
    HeroModel* other = get_model(q(dict::get_string(opponent, "playerId")));
    // A duel against a ghost copy has only one model: neither side reacts in 3D.
    if (!model || !other) return;
    const glm::vec3 at = model->global_position();
    const bool heard = _sfx_here(at);
    const bool batch = is_batch(model->hero_id);
    const std::string hero = dict::get_string(side, "gladiatorId");

    for (const CombatFeedbackEntry& entry : _hud_feedback.consume(side)) {
        if (HeroModel* target = get_model(q(entry.target)))
            spawn_floating_text(target->global_position(), q(entry.text), QColor(q(entry.color)));
    }

    const double hp = dict::get_float(side, "hp");
    auto seen = _prev_hp.find(id);
    const double previous = seen == _prev_hp.end() ? hp : seen->second;
    if (hp < previous - 0.01) {
        model->play_hit();
        if (batch && hp > 0.0 && heard) _sound({.op = "s11", .hero = model->hero_id, .role = "hit"});
        const bool frost = is_frost(dict::get_string(opponent, "gladiatorId"));
        spawn_impact(at, QColor(frost ? "#91e8ff" : "#ff6a4a"));
        spawn_hit_sparks(at, QColor(frost ? "#c7f5ff" : "#ff8a5a"));
    }
    _prev_hp[id] = hp;

    if (hp <= 0.0 && _death_done.insert(id).second) {
        model->play_death();
        if (batch && heard) _sound({.op = "s11", .hero = model->hero_id, .role = "death"});
        model->set_nameplate_outcome("lose");
        other->set_nameplate_outcome("win");
        _queue_sfx(_territory_at(at), "victory");
    }

    const int casts = dict::get_int(side, "ultCasts");
    auto counted = _prev_casts.find(id);
    const int before = counted == _prev_casts.end() ? 0 : counted->second;
    _prev_casts[id] = casts;
    if (casts > before) {
        model->play_cast();
        if (S11BattleFx* fx = battle_fx(); fx && batch) {
            fx->ultimate(model->hero_id, at, other->global_position());
        } else {
            spawn_impact(at, QColor(model->hero_id == "nevermore" ? "#ff4535" : "#b06ee8"));
        }
        if (heard) {
            if (hero == "viper") _sound({.op = "viper_ult"});
            else if (hero == "zuus") _sound({.op = "zuus_ult"});
            else if (is_frost(hero)) _sound({.op = "maiden_ult"});
            else if (hero == "ursa") _sound({.op = "ursa_ult"});
            else if (is_batch(hero)) _sound({.op = "s11", .hero = hero, .role = "cast"});
            else _sound({.op = "cast"});
        }
    }

    if (hero == "zuus") {
        if (const std::optional<double> amount = damage_total(side, "zuus_talent")) {
            double& remembered = _prev_dealt[id]["zuus_talent"];
            // A new battle's count restarts below the old total.
            const double start = *amount + 0.01 < remembered ? 0.0 : remembered;
            if (heard && *amount > start + 0.01) _sound({.op = "zuus_arc"});
            remembered = *amount;
        }
    }
}

// --- the sound gate ----------------------------------------------------------------------------

int TerritoryWorld::_active_territory() const { return _territory_at(_cam_look); }

bool TerritoryWorld::_sfx_here(const glm::vec3& pos) const {
    const int index = _territory_at(pos);
    return index != -1 && index == _active_territory();
}

void TerritoryWorld::_queue_sfx(int index, const QString& name, double ttl) {
    if (index < 0) return;
    _pending_sfx[index].push_back({name, ttl});
}

void TerritoryWorld::_queued_sounds_step(double delta) {
    if (_pending_sfx.empty()) return;
    const int active = _active_territory();
    for (auto it = _pending_sfx.begin(); it != _pending_sfx.end();) {
        std::vector<QueuedSound>& list = it->second;
        for (size_t i = list.size(); i-- > 0;) {
            list[i].ttl -= delta;
            if (list[i].ttl <= 0.0) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            } else if (it->first == active) {
                if (list[i].name == "victory") _sound({.op = "victory"});
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        it = list.empty() ? _pending_sfx.erase(it) : std::next(it);
    }
}

void TerritoryWorld::_nameplates_step() {
    const Camera* camera = _camera.get();
    if (!camera) return;
    const glm::vec3 eye = camera->global_position();
    for (auto& [id, handle] : _models) {
        if (auto* model = dynamic_cast<HeroModel*>(handle.get())) model->update_nameplate(eye);
    }
}

// --- pause -------------------------------------------------------------------------------------

void TerritoryWorld::set_combat_paused(bool value) {
    _combat_paused = value;
    _sound({.op = "paused", .flag = value});
    const Node::ProcessMode mode = value ? Node::ProcessMode::Disabled : Node::ProcessMode::Inherit;
    if (Node* fx = _s11_fx.get()) fx->set_process_mode(mode);
    for (auto& [id, handle] : _models) {
        if (Node* model = handle.get()) model->set_process_mode(mode);
    }
}

// --- transient effects -------------------------------------------------------------------------

void TerritoryWorld::spawn_floating_text(const glm::vec3& pos, const QString& text, const QColor& color) {
    Node* root = _effects_root.get();
    if (!root) return;
    const QString cell = QString("%1:%2")
                             .arg(static_cast<long long>(num::round_half_away(pos.x)))
                             .arg(static_cast<long long>(num::round_half_away(pos.z)));
    std::map<int, double>& lanes = _floating_lanes[cell];

    glm::vec3 across(1.0f, 0.0f, 0.0f);
    glm::vec3 up(0.0f, 1.0f, 0.0f);
    if (const Camera* camera = _camera.get()) {
        const glm::vec3 x(camera->global_matrix()[0]);
        const glm::vec3 y(camera->global_matrix()[1]);
        if (glm::length(x) > 1e-6f) across = glm::normalize(x);
        if (glm::length(y) > 1e-6f) up = glm::normalize(y);
    }
    const auto offset_of = [&](int lane) {
        return across * (static_cast<float>(lane % 3 - 1) * 1.7f) +
               glm::vec3(0.0f, static_cast<float>(lane / 3) * 0.56f, 0.0f);
    };

    auto* label = root->create_child<Label3D>("FloatingText", text);
    label->set_font_size(110);
    label->set_outline(20, QColor(0, 0, 0));
    label->set_color(color);
    label->set_no_depth_test(true);
    label->set_pixel_size(TEXT_PIXEL_SIZE);
    const glm::vec2 half = label->ink_size() * 0.5f;

    // The lowest lane that is free and where the text, all the way up, crosses no other text in
    // the air (a long word reaches into the next lane; the opponent's texts stand close by).
    std::erase_if(_floating_boxes, [&](const FloatingBox& box) { return box.born + TEXT_SECONDS <= _clock; });
    int lane = 0;
    while (lane < MAX_LANES &&
           ((lanes.count(lane) && lanes[lane] > _clock) ||
            _floating_text_crosses(pos + glm::vec3(0.0f, 2.7f, 0.0f) + offset_of(lane), half, across, up))) {
        ++lane;
    }
    lanes[lane] = _clock + LANE_SECONDS;
    const glm::vec3 offset = offset_of(lane);
    const glm::vec3 from = pos + glm::vec3(0.0f, 2.7f, 0.0f) + offset;
    _floating_boxes.push_back({from, half, _clock});
    label->set_position(from);
    NodeHandle<Label3D> h = label->handle<Label3D>();
    NodeTween* tween = NodeTween::create(label);
    tween->position(label, from + glm::vec3(0.0f, TEXT_RISE, 0.0f), TEXT_SECONDS, QEasingCurve::OutQuad);
    tween->parallel()->tween_value(
        [h](float a) {
            if (Label3D* l = h.get()) l->set_modulate({1.0f, 1.0f, 1.0f, a});
        },
        1.0f, 0.0f, TEXT_SECONDS);
    tween->callback([h] {
        if (Label3D* l = h.get()) l->queue_free();
    });
}

bool TerritoryWorld::_floating_text_crosses(const glm::vec3& start, const glm::vec2& half, const glm::vec3& right,
                                            const glm::vec3& up) const {
    for (const FloatingBox& box : _floating_boxes) {
        // Both rise from now until the older one is gone; a few moments of that span are enough,
        // since each moves smoothly and by less than its own height between two of them.
        const double end = box.born + TEXT_SECONDS;
        for (int k = 0; k <= 8; ++k) {
            const double t = _clock + (end - _clock) * k / 8.0;
            const glm::vec3 d = (start + glm::vec3(0.0f, risen(t - _clock), 0.0f)) -
                                (box.start + glm::vec3(0.0f, risen(t - box.born), 0.0f));
            if (std::abs(glm::dot(d, right)) < half.x + box.half.x && std::abs(glm::dot(d, up)) < half.y + box.half.y) {
                return true;
            }
        }
    }
    return false;
}

void TerritoryWorld::spawn_impact(const glm::vec3& pos, const QColor& color) {
    Node* root = _effects_root.get();
    if (!root) return;
    auto* ring = root->create_child<MeshInstance>("ImpactRing", PrimitiveMesh::torus(0.4f, 0.58f, 24, 6));
    ring->material_override = _emissive(linear(color), 2.2f);
    ring->cast_shadows = false;
    ring->set_position(pos + glm::vec3(0.0f, 1.0f, 0.0f));
    ring->set_scale(glm::vec3(0.3f));
    NodeHandle<MeshInstance> h = ring->handle<MeshInstance>();
    NodeTween* tween = NodeTween::create(ring);
    tween->scale(ring, glm::vec3(1.7f), 0.3, QEasingCurve::OutQuad);
    tween->callback([h] {
        if (MeshInstance* r = h.get()) r->queue_free();
    });
}

void TerritoryWorld::spawn_hit_sparks(const glm::vec3& pos, const QColor& color) {
    Node* root = _effects_root.get();
    if (!root) return;
    ParticleSettings burst;
    burst.amount = 10;
    burst.lifetime = 0.38f;
    burst.one_shot = true;
    burst.explosiveness = 1.0f;
    burst.shape = ParticleSettings::Shape::Sphere;
    burst.sphere_radius = 0.25f;
    burst.direction = {0.0f, 1.0f, 0.0f};
    burst.spread_degrees = 55.0f;
    burst.gravity = {0.0f, -9.0f, 0.0f};
    burst.speed_min = 2.4f;
    burst.speed_max = 4.6f;
    burst.scale_min = 0.25f;
    burst.scale_max = 0.6f;
    auto* sparks = root->create_child<ParticlesNode>("HitSparks", burst, PrimitiveMesh::sphere(0.045f, 3, 6));
    sparks->material_override = _emissive(linear(color), 2.8f);
    sparks->cast_shadows = false;
    sparks->set_position(pos + glm::vec3(0.0f, 1.15f, 0.0f));
    NodeHandle<ParticlesNode> h = sparks->handle<ParticlesNode>();
    NodeTimer::after(sparks, 0.9, [h] {
        if (ParticlesNode* s = h.get()) s->queue_free();
    });
}
