#include "services/duel_record.h"

#include <algorithm>

#include "services/combat_service.h"

namespace {

// An object with room for `keys` members, filled in the order given. An ordered object that
// outgrows its room copies every member it holds (its keys are const, so nothing moves), so
// the records below are made with room for all their keys, those added later included.
class ObjectBuilder {
  public:
    explicit ObjectBuilder(size_t keys) : dict_(Dict::object()) {
        members().reserve(keys);
    }
    template <typename Key, typename Value>
    ObjectBuilder& put(Key&& key, Value&& value) {
        members().emplace_back(std::forward<Key>(key), std::forward<Value>(value));
        return *this;
    }
    Dict take() { return std::move(dict_); }

  private:
    Dict::object_t& members() { return dict_.get_ref<Dict::object_t&>(); }
    Dict dict_;
};

// Keys the playback adds to a side (instantVitals) and to a state (the moment's four).
constexpr size_t kSideKeys = 35 + 1;
constexpr size_t kStateKeys = 4 + 4;

}  // namespace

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
        entries.push_back(ObjectBuilder(9)
                              .put("key", text.key)
                              .put("name", text.name)
                              .put("icon", text.icon)
                              .put("color", text.color)
                              .put("styleId", text.styleId)
                              .put("damageType", std::move(type))
                              .put("count", row.count)
                              .put("amount", row.amount)
                              .put("percent", total > 0.0 ? row.amount / total : 0.0)
                              .take());
    }
    built_ = ObjectBuilder(2).put("total", total).put("entries", std::move(entries)).take();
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
            list.push_back(ObjectBuilder(4)
                               .put("key", style.rows[i].first)
                               .put("name", style.rows[i].second)
                               .put("count", numbers[i].first)
                               .put("amount", numbers[i].second)
                               .take());
        built_[style.styleId] = std::move(list);
    }
    has_built_ = true;
    return built_;
}

Dict SideState::to_dict() const {
    const Dict& hud = constants->hudStats;
    ObjectBuilder shown(hud.is_object() ? hud.size() + 2 : 2);
    // The shown stats with the two speeds set in place, or appended when they are missing.
    if (hud.is_object()) {
        for (auto it = hud.begin(); it != hud.end(); ++it) {
            const std::string& key = it.key();
            if (key == "attackSpeedBase")
                shown.put(key, attackSpeedBase);
            else if (key == "attackSpeed")
                shown.put(key, attackSpeed);
            else
                shown.put(key, it.value());
        }
    }
    Dict stats = shown.take();
    if (!stats.contains("attackSpeedBase")) stats["attackSpeedBase"] = attackSpeedBase;
    if (!stats.contains("attackSpeed")) stats["attackSpeed"] = attackSpeed;
    Dict events = Dict::array();
    if (visualEvents) {
        const size_t count = std::min(visualEventCount, visualEvents->size());
        events.get_ref<Dict::array_t&>().reserve(count);
        for (size_t i = 0; i < count; ++i) events.push_back((*visualEvents)[i]);
    }
    return ObjectBuilder(kSideKeys)
        .put("playerId", constants->playerId)
        .put("name", constants->name)
        .put("stats", std::move(stats))
        .put("attacksLanded", attacksLanded)
        .put("attacksPerSecond", attacksPerSecond)
        .put("level", level)
        .put("hp", hp)
        .put("maxHp", maxHp)
        .put("shield", shield)
        .put("wardHp", wardHp)
        .put("wardMaxHp", wardMaxHp)
        .put("mana", mana)
        .put("maxMana", maxMana)
        .put("regenPerSecond", regenPerSecond)
        .put("manaRegenPerSecond", manaRegenPerSecond)
        .put("stunRemaining", stunRemaining)
        .put("silenceRemaining", silenceRemaining)
        .put("disarmRemaining", disarmRemaining)
        .put("lockRemaining", lockRemaining)
        .put("gladiatorId", constants->gladiatorId)
        .put("gladiatorName", constants->gladiatorName)
        .put("styleLevels", constants->styleLevels)
        .put("styleCounts", constants->styleCounts)
        .put("visualEvents", std::move(events))
        .put("frostStacks", frostStacks)
        .put("poisonStacks", poisonStacks)
        .put("vulnerability", vulnerability)
        .put("chaosPoints", chaosPoints)
        .put("souls", souls)
        .put("furyStacks", furyStacks)
        .put("styleApplications", styleApplications->dict())
        .put("ultCasts", ultCasts)
        .put("damageStats", damageStats->dict())
        .put("damageTakenStats", damageTakenStats->dict())
        .put("healingStats", healingStats->dict())
        .take();
}

Dict AttackCue::to_dict() const {
    return ObjectBuilder(10)
        .put("clip", clip)
        .put("duration", duration)
        .put("contactPhase", contactPhase)
        .put("windup", windup)
        .put("id", id)
        .put("sourceId", sourceId)
        .put("targetId", targetId)
        .put("heroId", heroId)
        .put("time", time)
        .put("landed", landed)
        .take();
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
    return ObjectBuilder(kStateKeys)
        .put("round", round)
        .put("elapsed", elapsed)
        .put("left", left.to_dict())
        .put("right", right.to_dict())
        .take();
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
    // Every record is built afresh with room for its keys: a copy would have none left.
    Dict snapshot_list = Dict::array();
    snapshot_list.get_ref<Dict::array_t&>().reserve(snapshots.size());
    for (size_t index : snapshots) snapshot_list.push_back(states[index].to_dict());
    Dict presentation = Dict::array();
    presentation.get_ref<Dict::array_t&>().reserve(timeline.size());
    for (size_t m = 0; m < timeline.size(); ++m) presentation.push_back(entry_dict(m));
    ObjectBuilder out(9);
    out.put("leftId", leftId)
        .put("rightId", rightId)
        .put("winnerId", winnerId)
        .put("loserId", loserId)
        .put("draw", false)
        .put("s11Progress", s11Progress)
        .put("snapshots", std::move(snapshot_list))
        .put("presentation", std::move(presentation));
    if (creep) out.put("creep", true);
    return out.take();
}
