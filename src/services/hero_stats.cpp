#include "services/hero_stats.h"

#include <vector>

namespace {

struct KeyInfo {
    std::string_view name;
    double fallback;
};

constexpr std::array<KeyInfo, HeroStats::KeyCount> KEYS{{
    {"maxHp", 1000.0},
    {"damage", 20.0},
    {"attackSpeed", 1.0},
    {"critChance", 0.0},
    {"regenPerSecond", 0.0},
    {"shield", 0.0},
    {"mana", 0.0},
    {"maxMana", 100.0},
    {"manaRegenPerSecond", 0.0},
    {"critMultiplier", 150.0},
    {"evasionChance", 0.0},
    {"evasionDamageReduction", 60.0},
    {"physicalResistance", 0.0},
    {"magicalResistance", 0.0},
    {"outgoingDamagePercent", 0.0},
    {"incomingDamagePercent", 0.0},
    {"healingPowerFlat", 0.0},
    {"ultimatePowerPercent", 0.0},
    {"wardHpBonus", 0.0},
    {"wardHpPct", 0.0},
    {"maxHpPct", 0.0},
    {"attackPct", 0.0},
    {"attackIntervalReduce", 0.0},
    {"lifestealPct", 0.0},
    {"tranceThreshold", 0.0},
    {"tranceLifesteal", 0.0},
    {"tranceAttackSpeed", 0.0},
    {"tranceDuration", 0.0},
    {"soulDuration", 0.0},
    {"soulHpPct", 0.0},
}};

}  // namespace

HeroStats::HeroStats() {
    for (int k = 0; k < BaseKeyCount; ++k) {
        values_[k] = KEYS[k].fallback;
        present_[k] = true;
    }
}

HeroStats HeroStats::clone(const Dict& hero_stats) {
    HeroStats stats;
    for (int k = 0; k < BaseKeyCount; ++k) {
        stats.values_[k] = dict::get_float(hero_stats, KEYS[k].name, KEYS[k].fallback);
    }
    // The hero store keeps the critical chance as a percent (0..100), so it is taken as it
    // stands: a hero with 1 % critical chance plays with 1 %, not with 100 %.
    return stats;
}

std::string_view HeroStats::key_name(Key key) {
    return KEYS[key].name;
}

double& HeroStats::at(Key key) {
    if (!present_[key]) {
        present_[key] = true;
        values_[key] = 0.0;
        extra_order_[extra_count_++] = key;
    }
    return values_[key];
}

HeroStats::Found HeroStats::locate(const Dict& stats) {
    Found found{};
    if (!stats.is_object()) return found;
    // The members as the vector they are (the map hides its subscript).
    const std::vector<Dict::object_t::value_type>& members = stats.get_ref<const Dict::object_t&>();
    for (std::size_t i = 0; i < members.size(); ++i) {
        const std::string& name = members[i].first;
        // Records this program writes list the keys in the table's order: the member at a
        // key's own place is compared first, and only a key out of place is searched for.
        int key = -1;
        if (i < KEYS.size() && name == KEYS[i].name) {
            key = static_cast<int>(i);
        } else {
            for (std::size_t k = 0; k < KEYS.size() && key < 0; ++k)
                if (name == KEYS[k].name) key = static_cast<int>(k);
        }
        if (key >= 0 && !found[static_cast<std::size_t>(key)])
            found[static_cast<std::size_t>(key)] = &members[i].second;
    }
    return found;
}

Dict HeroStats::to_dict() const {
    // Each key occurs once (an extra key is never a base key), so each is appended.
    Dict block = Dict::object();
    Dict::object_t& fields = block.get_ref<Dict::object_t&>();
    fields.reserve(static_cast<std::size_t>(BaseKeyCount + extra_count_));
    for (int k = 0; k < BaseKeyCount; ++k) {
        fields.emplace_back(std::string(KEYS[k].name), values_[k]);
    }
    for (int i = 0; i < extra_count_; ++i) {
        fields.emplace_back(std::string(KEYS[extra_order_[i]].name), values_[extra_order_[i]]);
    }
    return block;
}

void HeroStats::write_to(Dict& slot) const {
    const std::size_t count = static_cast<std::size_t>(BaseKeyCount + extra_count_);
    auto key_at = [this](std::size_t i) {
        return i < BaseKeyCount ? static_cast<Key>(i) : extra_order_[i - BaseKeyCount];
    };
    if (slot.is_object()) {
        Dict::object_t& fields = slot.get_ref<Dict::object_t&>();
        bool same = fields.size() == count;
        for (std::size_t i = 0; same && i < count; ++i)
            same = dict::member_at(fields, i).first == KEYS[key_at(i)].name;
        if (same) {
            for (std::size_t i = 0; i < count; ++i) {
                Dict& member = dict::member_at(fields, i).second;
                const double value = values_[key_at(i)];
                if (auto* number = member.get_ptr<Dict::number_float_t*>())
                    *number = value;
                else
                    member = value;
            }
            return;
        }
    }
    slot = to_dict();
}
