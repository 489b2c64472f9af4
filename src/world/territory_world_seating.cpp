// TerritoryWorld: the players of a match in the world — their figures around the lobby hub,
// their heroes on their home islands, the round's duels staged on the islands, the round's
// outcome on the nameplates and the match winner's celebration.

#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <set>

#include "world/combat_sound_sink.h"
#include "world/hero_model.h"
#include "world/render/color_space.h"
#include "world/render/environment.h"
#include "world/render/label_3d.h"
#include "world/s11_battle_fx.h"
#include "world/territory_world.h"

namespace {

// The radius of the ring the seated figures stand on around the lobby hub.
constexpr double LOBBY_SPOT_RADIUS = 6.0;
// Each fighter stands this far from its island's centre, across it from the other.
constexpr float DUEL_HALF_SPAN = 6.5f;
constexpr const char* CREEP_COLOR = "#e5484d";
// Time between two victory casts; the first also comes this long after focus_winner, not at once.
constexpr double CELEBRATION_CAST_SECONDS = 1.2;

// A spawned creep has to carry an id with this prefix: _free_creeps finds the models to remove by
// it alone.
bool is_creep_id(const QString& id) { return id.startsWith("creep_"); }

// Gives the player a copied side was made from: "p3$clone" loses its six-character suffix and
// becomes "p3", other ids pass unchanged.
QString without_clone(const QString& id) {
    return id.endsWith("$clone") ? id.left(id.size() - 6) : id;
}

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// Null both when the id has no model and when its node is not a HeroModel, so callers test the
// result before using it.
HeroModel* TerritoryWorld::get_model(const QString& player_id) const {
    return dynamic_cast<HeroModel*>(_model_of(player_id));
}

// An id without a seat falls back to island 0, so the result does not tell an unknown player from
// the first one.
int TerritoryWorld::_home_of(const QString& id) const {
    auto it = _territory_index.find(id);
    return it == _territory_index.end() ? 0 : it->second;
}

glm::vec3 TerritoryWorld::_center_of(int index) const {
    auto it = _territory_center.find(index);
    return it == _territory_center.end() ? glm::vec3(0.0f) : it->second;
}

// The fallback is a unit vector rather than zero, so callers can still derive a yaw from it:
// atan2(0, 1) gives 0.
glm::vec3 TerritoryWorld::_dir_of(int index) const {
    auto it = _territory_dir.find(index);
    return it == _territory_dir.end() ? glm::vec3(0.0f, 0.0f, 1.0f) : it->second;
}

void TerritoryWorld::_place(Node* model, const glm::vec3& at, float yaw) {
    model->set_position(at);
    model->transform().set_yaw(yaw);
    model->set_scale(glm::vec3(static_cast<float>(MODEL_SCALE)));
}

// Resets the model before placing it, then turns it along its island's direction: a direction of
// (1, 0, 0) gives atan2(1, 0), a quarter turn.
void TerritoryWorld::_send_home(HeroModel* model, const QString& id) {
    model->reset();
    const int home = _home_of(id);
    const glm::vec3 dir = _dir_of(home);
    _place(model, _center_of(home), std::atan2(dir.x, dir.z));
}

void TerritoryWorld::_free_creeps() {
    // The entry goes in the same pass that queues its node for freeing, so get_model no longer
    // finds the creep. An entry whose node is already gone is dropped too.
    std::erase_if(_models, [](auto& entry) {
        if (!is_creep_id(entry.first)) return false;
        if (Node* node = entry.second.get()) node->queue_free();
        return true;
    });
}

void TerritoryWorld::_forget_battle_memory() {
    _hud_feedback.reset();
    _sound({.op = "cancel_butcher_pre_all"});
    // False keeps the running damage totals across battles. _react sees a restart by the total
    // falling: with 300 remembered, a first reading of 40 counts from 0.
    _forget_playback(false);
    _clear_wards();
    if (S11BattleFx* fx = battle_fx()) fx->clear();
}

// --- seating -------------------------------------------------------------------------------

void TerritoryWorld::_reset_match() {
    // Nodes are queued for freeing while their handles are still listed; clearing the list first
    // would lose the way to reach them.
    for (auto& [id, model] : _models) {
        if (Node* node = model.get()) node->queue_free();
    }
    _models.clear();
    _territory_index.clear();
    _lobby_spots.clear();
    _battlefield.clear();
    _forget_battle_memory();
    // The call above has kept the damage totals; a new match needs those gone as well, since the
    // same ids may come back.
    _forget_playback(true);
    _celebrate_id.clear();
    _celebrate_time = 0.0;
}

void TerritoryWorld::setup_players(const Dict& players, const QString& human_id) {
    // Stored and reset before the check below, so input that is not an object still ends the old
    // match and leaves no one seated.
    _players = players;
    _human_id = human_id;
    _reset_match();
    if (!players.is_object()) return;
    // Holds pointers into `players` instead of copies, so `players` must stay unchanged until the
    // loop below is done.
    std::vector<std::pair<int, const Dict*>> order;
    for (const auto& [id, state] : players.items()) {
        if (state.is_object()) order.emplace_back(dict::get_int(state, "slot"), &state);
    }
    // Stable, so players sharing a slot keep the order in which they were read.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const int n = static_cast<int>(order.size());
    for (int i = 0; i < n; ++i) {
        const Dict& state = *order[i].second;
        const QString id = q(dict::get_string(state, "id"));
        // The island is the rank after sorting, not the slot itself: slots 0, 2 and 5 get islands
        // 0, 1 and 2.
        _territory_index[id] = i;
        // Spreads the figures evenly over the circle, starting at +Z. With four players, i = 1
        // gives a quarter turn and the spot (6, 0, 0).
        const double a = 2.0 * M_PI * i / std::max(n, 1);
        const glm::vec3 spot(static_cast<float>(LOBBY_SPOT_RADIUS * std::sin(a)), 0.0f,
                             static_cast<float>(LOBBY_SPOT_RADIUS * std::cos(a)));
        _lobby_spots[id] = spot;
        auto* model = stage_->create_child<HeroModel>("Hero_" + id.toStdString());
        model->set_viewport(viewport_);
        // Colours and biome names repeat after eight, so a ninth player would share the first
        // one's.
        model->build(dict::get_string(state, "gladiatorId"), dict::get_string(state, "name"),
                     QColor(PLAYER_COLORS[i % 8]));
        model->set_highlight(id == human_id);
        _place(model, spot, 0.0f);
        _models.emplace_back(id, Node::handle_of<Node>(model));
        if (auto* label = stage_->find_as<Label3D>("Label_" + std::to_string(i), false)) {
            label->set_text(QString("Территория %1 · %2").arg(i + 1).arg(BIOME_NAMES[i % 8]));
        }
    }
}

void TerritoryWorld::assign_territories() {
    _daylight_locked = false;
    for (auto& [id, handle] : _models) {
        auto* model = dynamic_cast<HeroModel*>(handle.get());
        if (!model) continue;
        model->set_visible(true);
        _send_home(model, id);
    }
    // With these forgotten, the next frame's health becomes the baseline and causes no hit
    // reaction. Seen attack ids and finished deaths stay remembered here; start_battle clears
    // those.
    _hud_feedback.reset();
    _prev_hp.clear();
    _prev_casts.clear();
    _floating_lanes.clear();
    _floating_boxes.clear();
}

void TerritoryWorld::set_hero(const QString& player_id, const QString& hero_id) {
    HeroModel* model = get_model(player_id);
    if (!model) return;
    // The place and facing are saved around build, so the new hero stands where the old one did.
    // The scale is then set afresh and does not come from the saved transform.
    const Transform kept = model->transform();
    model->build(hero_id.toStdString(), model->display_name, QColor(PLAYER_COLORS[_home_of(player_id) % 8]));
    model->set_transform(kept);
    model->set_scale(glm::vec3(static_cast<float>(MODEL_SCALE)));
}

// --- a round's duels -------------------------------------------------------------------------

int TerritoryWorld::_pick_battlefield(const QString& left, const QString& right, const std::set<int>& used) {
    // A copy counts as its original here, so a duel against one can be fought on the original's
    // island.
    int candidates[2] = {_home_of(without_clone(left)), _home_of(without_clone(right))};
    // battlefield_coin, when set, replaces the random draw and makes the choice repeatable; true
    // puts the right side's home first.
    const bool swap = battlefield_coin ? battlefield_coin() : QRandomGenerator::global()->bounded(2) == 1;
    if (swap) std::swap(candidates[0], candidates[1]);
    // The coin only sets the preference: with homes 2 and 5 and island 2 taken, the duel goes to 5
    // either way.
    for (int c : candidates) {
        if (!used.count(c)) return c;
    }
    for (int i = 0; i < TERRITORY_COUNT; ++i) {
        if (!used.count(i)) return i;
    }
    // Reached only with every island taken; the duel then shares the left side's home with
    // another.
    return _home_of(without_clone(left));
}

void TerritoryWorld::start_battle(const Dict& pairings, const QString& viewer) {
    _human_id = viewer;
    hide_hero_podium();
    _battlefield.clear();
    _forget_battle_memory();
    for (auto& [id, handle] : _models) {
        if (auto* model = dynamic_cast<HeroModel*>(handle.get())) model->set_nameplate_outcome("default");
    }
    // Has to come before the pairings are read: a leftover creep with the same id would be found
    // by get_model and reused without being built for this round.
    _free_creeps();

    std::set<int> used;
    if (pairings.is_array()) {
        for (const Dict& pairing : pairings) {
            if (!pairing.is_object()) continue;
            const QString left = q(dict::get_string(pairing, "leftId"));
            const QString right = q(dict::get_string(pairing, "rightId"));
            const int field = _pick_battlefield(left, right, used);
            used.insert(field);
            // The focus search below splits this key at its first bar, so the left id must not
            // contain one.
            _battlefield.emplace_back(left + "|" + right, field);

            const glm::vec3 c = _center_of(field);
            const glm::vec3 d = _dir_of(field);
            // The island's direction turned a quarter about the vertical. For d = (0, 0, 1) it is
            // (1, 0, 0), which puts left 6.5 units to the -X side of the centre and right 6.5 to
            // the +X side.
            const glm::vec3 t(d.z, 0.0f, -d.x);
            const glm::vec3 spots[2] = {c - DUEL_HALF_SPAN * t, c + DUEL_HALF_SPAN * t};
            const QString sides[2] = {left, right};
            const bool creep = dict::get_bool(pairing, "creep", false);
            for (int s = 0; s < 2; ++s) {
                HeroModel* model = get_model(sides[s]);
                // Only a creep pairing may create a missing model. Any other side without one
                // leaves its spot empty, while its opponent still takes its place.
                if (!model && creep && !sides[s].isEmpty()) {
                    model = stage_->create_child<HeroModel>("Hero_" + sides[s].toStdString());
                    model->set_viewport(viewport_);
                    model->build(dict::get_string(pairing, "creepGladiator", "creep"),
                                 dict::get_string(pairing, "creepName", "Крип"), QColor(CREEP_COLOR));
                    _models.emplace_back(sides[s], Node::handle_of<Node>(model));
                }
                if (!model) continue;
                model->set_visible(true);
                model->reset();
                // Points from this fighter to the other one, so the two face each other: in the
                // example above left gets a yaw of +90 degrees and right -90.
                const glm::vec3 f = spots[1 - s] - spots[s];
                _place(model, spots[s], std::atan2(f.x, f.z));
            }
        }
    }

    if (_battlefield.empty()) {
        const CameraView view = _island_camera_position(-1, 28.0, 17.0);
        _camera_travel(view.position, view.look);
        return;
    }
    // The first duel is shown unless the viewer fights in another. Ids are compared whole, so a
    // copy of the viewer does not draw the camera.
    int focus = _battlefield.front().second;
    for (const auto& [key, island] : _battlefield) {
        const qsizetype bar = key.indexOf('|');
        if (key.left(bar) == viewer || key.mid(bar + 1) == viewer) {
            focus = island;
            break;
        }
    }
    const CameraView view = _island_camera_position(focus, 28.0, 17.0);
    _camera_travel(view.position, view.look);
}

void TerritoryWorld::end_battle() {
    // Creeps go first, or the loop below would send them to island 0, the fallback for ids without
    // a seat.
    _free_creeps();
    _clear_wards();
    for (auto& [id, handle] : _models) {
        if (auto* model = dynamic_cast<HeroModel*>(handle.get())) _send_home(model, id);
    }
    _battlefield.clear();
    focus_player(_human_id);
}

void TerritoryWorld::set_round_outcome(const Dict& result) {
    if (!result.is_object()) return;
    // A draw is shown as a loss for each player listed. The lists apply in this order, so an id
    // found in two of them keeps the later outcome.
    const std::pair<const char*, const char*> lists[] = {{"winners", "win"}, {"losers", "lose"}, {"draws", "lose"}};
    for (const auto& [key, outcome] : lists) {
        for (const Dict& id : dict::get_array(result, key)) {
            if (!id.is_string()) continue;
            if (HeroModel* model = get_model(q(id.get<std::string>()))) model->set_nameplate_outcome(outcome);
        }
    }
}

// --- the match's end -------------------------------------------------------------------------

void TerritoryWorld::focus_winner(const QString& player_id) {
    if (HeroModel* model = get_model(player_id)) {
        model->set_nameplate_outcome("win");
        _send_home(model, player_id);
    }
    // Remembered even when the player has no model; _celebration_step looks the model up again at
    // each cast and skips a missing one.
    _celebrate_id = player_id;
    _celebrate_time = 0.0;
    _winner_view(_home_of(player_id));
}

void TerritoryWorld::_celebration_step(double delta) {
    // An empty id means no celebration is running; _reset_match ends one by clearing it.
    if (_celebrate_id.isEmpty()) return;
    _celebrate_time += delta;
    if (_celebrate_time >= CELEBRATION_CAST_SECONDS) {
        // Restarts from zero and drops the overshoot, so the spacing depends on the step: steps of
        // 0.5 cast every 1.5 seconds.
        _celebrate_time = 0.0;
        if (HeroModel* model = get_model(_celebrate_id)) model->play_cast();
    }
}

void TerritoryWorld::_seat_in_lobby() {
    for (auto& [id, handle] : _models) {
        auto* model = dynamic_cast<HeroModel*>(handle.get());
        if (!model) continue;
        model->reset();
        auto spot = _lobby_spots.find(id);
        // A model without a lobby spot, such as a creep, is put at the origin.
        _place(model, spot == _lobby_spots.end() ? glm::vec3(0.0f) : spot->second, 0.0f);
    }
}
