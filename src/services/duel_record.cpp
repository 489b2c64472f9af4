#include "services/duel_record.h"

#include <algorithm>

#include "services/combat_service.h"

const Dict& SharedStats::dict() const {
    if (has_built_) return built_;
    std::vector<size_t> sorted;
    sorted.reserve(figures.size());
    for (size_t i = 0; i < figures.size(); ++i) sorted.push_back(i);
    std::stable_sort(sorted.begin(), sorted.end(), [&](size_t a, size_t b) {
        return figures[a].amount > figures[b].amount;
    });
    Dict entries = Dict::array();
    for (const size_t i : sorted) {
        const StatRowText& text = (*texts)[i];
        const StatRowFigures& row = figures[i];
        std::string type = healing                  ? "healing"
                           : row.damageType.empty() ? CombatService::_damage_type(text.key, text.styleId)
                                                    : row.damageType;
        entries.push_back({{"key", text.key},
                           {"name", text.name},
                           {"icon", text.icon},
                           {"color", text.color},
                           {"styleId", text.styleId},
                           {"damageType", std::move(type)},
                           {"count", row.count},
                           {"amount", row.amount},
                           {"percent", total > 0.0 ? row.amount / total : 0.0}});
    }
    built_ = {{"total", total}, {"entries", std::move(entries)}};
    has_built_ = true;
    return built_;
}

const Dict& SharedStyleApplications::dict() const {
    if (has_built_) return built_;
    built_ = Dict::object();
    for (size_t s = 0; s < texts->styles.size(); ++s) {
        const auto& style = texts->styles[s];
        const auto& numbers = figures[s];
        std::vector<size_t> rows;
        rows.reserve(numbers.size());
        for (size_t i = 0; i < numbers.size(); ++i) rows.push_back(i);
        std::stable_sort(rows.begin(), rows.end(),
                         [&](size_t a, size_t b) { return numbers[a].second > numbers[b].second; });
        Dict list = Dict::array();
        for (const size_t i : rows)
            list.push_back({{"key", style.rows[i].first},
                            {"name", style.rows[i].second},
                            {"count", numbers[i].first},
                            {"amount", numbers[i].second}});
        built_[style.styleId] = std::move(list);
    }
    has_built_ = true;
    return built_;
}

Dict SideState::to_dict() const {
    Dict stats = constants->hudStats.is_object() ? constants->hudStats : Dict::object();
    stats["attackSpeedBase"] = attackSpeedBase;
    stats["attackSpeed"] = attackSpeed;
    Dict events = Dict::array();
    if (visualEvents) {
        const size_t count = std::min(visualEventCount, visualEvents->size());
        events.get_ref<Dict::array_t&>().reserve(count);
        for (size_t i = 0; i < count; ++i) events.push_back((*visualEvents)[i]);
    }
    return {{"playerId", constants->playerId},
            {"name", constants->name},
            {"stats", std::move(stats)},
            {"attacksLanded", attacksLanded},
            {"attacksPerSecond", attacksPerSecond},
            {"level", level},
            {"hp", hp},
            {"maxHp", maxHp},
            {"shield", shield},
            {"wardHp", wardHp},
            {"wardMaxHp", wardMaxHp},
            {"mana", mana},
            {"maxMana", maxMana},
            {"regenPerSecond", regenPerSecond},
            {"manaRegenPerSecond", manaRegenPerSecond},
            {"stunRemaining", stunRemaining},
            {"silenceRemaining", silenceRemaining},
            {"disarmRemaining", disarmRemaining},
            {"lockRemaining", lockRemaining},
            {"gladiatorId", constants->gladiatorId},
            {"gladiatorName", constants->gladiatorName},
            {"styleLevels", constants->styleLevels},
            {"styleCounts", constants->styleCounts},
            {"visualEvents", std::move(events)},
            {"frostStacks", frostStacks},
            {"poisonStacks", poisonStacks},
            {"vulnerability", vulnerability},
            {"chaosPoints", chaosPoints},
            {"souls", souls},
            {"furyStacks", furyStacks},
            {"styleApplications", styleApplications->dict()},
            {"ultCasts", ultCasts},
            {"damageStats", damageStats->dict()},
            {"damageTakenStats", damageTakenStats->dict()},
            {"healingStats", healingStats->dict()}};
}

Dict AttackCue::to_dict() const {
    return {{"clip", clip},     {"duration", duration}, {"contactPhase", contactPhase},
            {"windup", windup}, {"id", id},             {"sourceId", sourceId},
            {"targetId", targetId}, {"heroId", heroId}, {"time", time},
            {"landed", landed}};
}

const std::vector<Dict>& DuelRecord::_attack_dicts() const {
    if (!_attack_records_built) {
        _attack_records.clear();
        _attack_records.reserve(attacks.size());
        for (const AttackCue& cue : attacks) _attack_records.push_back(cue.to_dict());
        _attack_records_built = true;
    }
    return _attack_records;
}

Dict DuelState::to_dict() const {
    return {{"round", round}, {"elapsed", elapsed}, {"left", left.to_dict()}, {"right", right.to_dict()}};
}

double DuelRecord::entry_time(size_t moment) const {
    return static_cast<double>(timeline[moment].key) / 1000000.0;
}

Dict DuelRecord::entry_dict(size_t moment) const {
    Dict entry = entry_state(moment).to_dict();
    CombatPresentation::finish_entry(entry, timeline[moment], _attack_dicts());
    return entry;
}

Dict DuelRecord::to_dict() const {
    // Every state is built once: the snapshots take copies, the timeline moves each into the
    // last entry that shows it.
    std::vector<Dict> built(states.size());
    std::vector<size_t> uses(states.size(), 0);
    for (const PresentationMoment& moment : timeline) ++uses[static_cast<size_t>(moment.state)];
    const auto state_dict = [&](size_t index) -> Dict& {
        if (built[index].is_null()) built[index] = states[index].to_dict();
        return built[index];
    };
    Dict snapshot_list = Dict::array();
    for (size_t index : snapshots) {
        if (uses[index] == 0) {
            snapshot_list.push_back(states[index].to_dict());
            continue;
        }
        snapshot_list.push_back(state_dict(index));
    }
    Dict presentation = Dict::array();
    for (size_t m = 0; m < timeline.size(); ++m) {
        const auto own = static_cast<size_t>(timeline[m].state);
        Dict entry = --uses[own] == 0 ? std::move(state_dict(own)) : state_dict(own);
        CombatPresentation::finish_entry(entry, timeline[m], _attack_dicts());
        presentation.push_back(std::move(entry));
    }
    Dict out = {{"leftId", leftId},
                {"rightId", rightId},
                {"winnerId", winnerId},
                {"loserId", loserId},
                {"draw", false},
                {"s11Progress", s11Progress},
                {"snapshots", std::move(snapshot_list)},
                {"presentation", std::move(presentation)}};
    if (creep) out["creep"] = true;
    return out;
}
