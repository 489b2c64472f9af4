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
    if (!has_built_) {
        built_ = _build();
        has_built_ = true;
    }
    return built_;
}

Dict SharedStats::_build() const {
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
    return ObjectBuilder(2).put("total", total).put("entries", std::move(entries)).take();
}

const Dict& SharedStyleApplications::dict() const {
    if (!has_built_) {
        built_ = _build();
        has_built_ = true;
    }
    return built_;
}

Dict SharedStyleApplications::_build() const {
    Dict built = Dict::object();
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
        built[style.styleId] = std::move(list);
    }
    return built;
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

namespace {

// Where SideState::to_dict puts what changes within a duel.
enum SideSlot : size_t {
    kStats = 2, kAttacksLanded, kAttacksPerSecond, kLevel, kHp, kMaxHp, kShield, kWardHp,
    kWardMaxHp, kMana, kMaxMana, kRegen, kManaRegen, kStun, kSilence, kDisarm, kLock,
    kVisualEvents = 23, kFrost, kPoison, kVulnerability, kChaos, kSouls, kFury,
    kStyleApplications, kUltCasts, kDamageStats, kDamageTakenStats, kHealingStats,
    kSideSlots
};

// The members of an object by position (the ordered map's own [] takes keys).
using Members = std::vector<Dict::object_t::value_type>;
Members& members_of(Dict& object) {
    return object.get_ref<Dict::object_t&>();
}

size_t shown_events(const SideState& side) {
    return side.visualEvents ? std::min(side.visualEventCount, side.visualEvents->size()) : 0;
}

// Turns `side`, the CombatSide of `before` (with or without the playback's instantVitals),
// into that of `now`. False when it cannot, and `side` must be built anew.
bool patch_side(Dict& side, const SideState& before, const SideState& now) {
    if (!side.is_object() || now.constants != before.constants) return false;
    Members& m = members_of(side);
    if (m.size() < kSideSlots || m[kVisualEvents].first != "visualEvents" ||
        m[kHealingStats].first != "healingStats" || !m[kStats].second.is_object())
        return false;
    Dict& events = m[kVisualEvents].second;
    const size_t had = shown_events(before), has = shown_events(now);
    if (now.visualEvents != before.visualEvents || has < had || !events.is_array() ||
        events.size() != had)
        return false;
    Dict& stats = m[kStats].second;
    stats["attackSpeedBase"] = now.attackSpeedBase;
    stats["attackSpeed"] = now.attackSpeed;
    m[kAttacksLanded].second = now.attacksLanded;
    m[kAttacksPerSecond].second = now.attacksPerSecond;
    m[kLevel].second = now.level;
    m[kHp].second = now.hp;
    m[kMaxHp].second = now.maxHp;
    m[kShield].second = now.shield;
    m[kWardHp].second = now.wardHp;
    m[kWardMaxHp].second = now.wardMaxHp;
    m[kMana].second = now.mana;
    m[kMaxMana].second = now.maxMana;
    m[kRegen].second = now.regenPerSecond;
    m[kManaRegen].second = now.manaRegenPerSecond;
    m[kStun].second = now.stunRemaining;
    m[kSilence].second = now.silenceRemaining;
    m[kDisarm].second = now.disarmRemaining;
    m[kLock].second = now.lockRemaining;
    events.get_ref<Dict::array_t&>().reserve(has);
    for (size_t i = had; i < has; ++i) events.push_back((*now.visualEvents)[i]);
    m[kFrost].second = now.frostStacks;
    m[kPoison].second = now.poisonStacks;
    m[kVulnerability].second = now.vulnerability;
    m[kChaos].second = now.chaosPoints;
    m[kSouls].second = now.souls;
    m[kFury].second = now.furyStacks;
    // A block that changed is rarely shown twice: built for this entry, not kept.
    if (now.styleApplications != before.styleApplications)
        m[kStyleApplications].second = now.styleApplications->dict_copy();
    m[kUltCasts].second = now.ultCasts;
    if (now.damageStats != before.damageStats)
        m[kDamageStats].second = now.damageStats->dict_copy();
    if (now.damageTakenStats != before.damageTakenStats)
        m[kDamageTakenStats].second = now.damageTakenStats->dict_copy();
    if (now.healingStats != before.healingStats)
        m[kHealingStats].second = now.healingStats->dict_copy();
    return true;
}

}  // namespace

Dict DuelRecord::next_entry_dict(Dict&& earlier, size_t earlier_moment, size_t moment) const {
    if (!earlier.is_object() || earlier.size() < 4 || earlier_moment >= timeline.size())
        return entry_dict(moment);
    Members& m = members_of(earlier);
    if (m[2].first != "left" || m[3].first != "right") return entry_dict(moment);
    const DuelState& before = entry_state(earlier_moment);
    const DuelState& now = entry_state(moment);
    Dict left = std::move(m[2].second), right = std::move(m[3].second);
    if (!patch_side(left, before.left, now.left)) left = now.left.to_dict();
    if (!patch_side(right, before.right, now.right)) right = now.right.to_dict();
    Dict entry = ObjectBuilder(kStateKeys)
                     .put("round", now.round)
                     .put("elapsed", now.elapsed)
                     .put("left", std::move(left))
                     .put("right", std::move(right))
                     .take();
    CombatPresentation::finish_entry(entry, timeline[moment], _attack_dicts());
    return entry;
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
