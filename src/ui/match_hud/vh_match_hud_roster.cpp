// The roster's pure pieces the HUD shares: the order of the listed players with the group
// breaks of the round's duels, the lives ring's inputs and the face crop. The rows and the
// brackets are VhRoster's.
#include <algorithm>
#include <set>

#include "ui/match_hud/vh_lives_ring.h"
#include "ui/match_hud/vh_match_hud.h"

namespace {

constexpr double FULL_LIVES = 50.0;

}  // namespace

// --- layout ----------------------------------------------------------------------------------

std::vector<VhMatchHud::RosterPlace> VhMatchHud::_player_layout(const Dict& state) {
    // The order of sorted_players (standing, then lives, then slot) over the records in place:
    // the roster runs with every combat frame, so nothing is copied.
    std::vector<const Dict*> sorted;
    for (const Dict& p : dict::get_array(state, "players"))
        if (p.is_object() && !dict::get_bool(p, "isCreep")) sorted.push_back(&p);
    std::stable_sort(sorted.begin(), sorted.end(), [](const Dict* a, const Dict* b) {
        const bool out_a = dict::get_bool(*a, "eliminated"), out_b = dict::get_bool(*b, "eliminated");
        if (out_a != out_b) return !out_a;
        const int lives_a = dict::get_int(*a, "lives"), lives_b = dict::get_int(*b, "lives");
        if (lives_a != lives_b) return lives_a > lives_b;
        return dict::get_int(*a, "slot") < dict::get_int(*b, "slot");
    });

    std::vector<RosterPlace> out;
    if (dict::get_string(state, "phase", "Preparation") != "Combat") {
        for (const Dict* p : sorted) out.push_back({p, false});
        return out;
    }
    std::vector<std::vector<const Dict*>> groups;
    std::set<std::string> placed;
    auto take = [&](const std::string& id, std::vector<const Dict*>& group) {
        if (id.empty() || placed.count(id)) return;
        for (const Dict* p : sorted) {
            if (dict::text_view(*p, "id") != id) continue;
            placed.insert(id);
            group.push_back(p);
            return;
        }
    };
    for (const Dict& pairing : dict::get_array(state, "pairings")) {
        std::vector<const Dict*> group;
        take(dict::get_string(pairing, "leftId"), group);
        take(dict::get_string(pairing, "rightId"), group);
        if (!group.empty()) groups.push_back(std::move(group));
    }
    std::vector<const Dict*> rest;
    for (const Dict* p : sorted)
        if (!placed.count(dict::get_string(*p, "id"))) rest.push_back(p);
    if (!rest.empty()) groups.push_back(std::move(rest));
    for (size_t g = 0; g < groups.size(); ++g) {
        for (size_t i = 0; i < groups[g].size(); ++i) {
            const bool last_of_group = i + 1 == groups[g].size();
            out.push_back({groups[g][i], last_of_group && g + 1 < groups.size()});
        }
    }
    return out;
}

void VhMatchHud::_paint_hp_ring(VhLivesRing* ring, int lives, bool dead) {
    if (!ring) return;
    ring->set_inputs(std::clamp(lives / FULL_LIVES, 0.0, 1.0), dead || lives <= 0);
}

VhMatchHud::FaceCrop VhMatchHud::_slant_face(QSizeF box, double cut_px, double focus_y) {
    return FaceCrop{box, cut_px, focus_y};
}

void VhMatchHud::_update_players(const Dict& state) {
    roster_.update(state, human_id_.toStdString(), _self_face());
}
