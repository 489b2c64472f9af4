#include "ui_base/hud_combat_feedback.h"

#include "core/number_text.h"

namespace {

// Passive regeneration counts as healing in the totals but never makes a text.
double healing_without_regen(const Dict& side) {
    const Dict& stats = dict::get_object(side, "healingStats");
    double total = dict::get_float(stats, "total");
    for (const Dict& entry : dict::get_array(stats, "entries")) {
        if (dict::text_view(entry, "key") == "regen") total -= dict::get_float(entry, "amount");
    }
    return total;
}

// The sign, then the rise rounded half away from zero. Appended rather than concatenated:
// g++ 12 warns falsely about `"−" + std::to_string(...)`.
std::string amount_text(std::string_view sign, double rise) {
    std::string text(sign);
    text += std::to_string(num::round_to_int(rise));
    return text;
}

}  // namespace

std::vector<CombatFeedbackEntry> HudCombatFeedback::consume(const Dict& side) {
    std::vector<CombatFeedbackEntry> out;
    const std::string player_id = dict::get_string(side, "playerId");
    if (player_id.empty()) return out;
    Totals& last = last_[player_id];

    const double damage = dict::get_float(dict::get_object(side, "damageTakenStats"), "total");
    const double damage_rise = damage - last.damage;
    last.damage = damage;
    if (damage_rise >= MIN_SHOWN) {
        out.push_back({player_id, amount_text("−", damage_rise),
                       std::string(DAMAGE_COLOR)});
    }

    const double healing = healing_without_regen(side);
    const double healing_rise = healing - last.healing;
    last.healing = healing;
    if (healing_rise >= MIN_SHOWN) {
        out.push_back({player_id, amount_text("+", healing_rise),
                       std::string(HEALING_COLOR)});
    }

    for (const Dict& event : dict::get_array(side, "visualEvents")) {
        const std::string id = dict::get_string(event, "id");
        if (id.empty() || !seen_events_.insert(id).second) continue;
        const std::string_view type = dict::text_view(event, "type");
        const char* text = type == "Evade" ? "УКЛОНЕНИЕ" : type == "Blocked" ? "БЛОК" : nullptr;
        if (text == nullptr) continue;
        // The attacker's snapshot records the avoided attack; the text floats over the defender.
        std::string target = dict::get_string(event, "targetId", player_id);
        out.push_back({std::move(target), text, std::string(AVOIDED_COLOR)});
    }
    return out;
}

void HudCombatFeedback::reset() {
    last_.clear();
    seen_events_.clear();
}
