// CombatService, fighter-state layer: mana, statuses, derived rates, temporary buffs, trance
// and soul, the damage and healing pipeline, style stacks, statistics, visual events and the
// snapshot records that leave the duel.
#include "services/combat_service.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/console.h"
#include "data/game_config.h"
#include "services/classic_hero_mechanics.h"
#include "services/combat_catalog.h"
#include "services/combat_hooks.h"
#include "services/s11_batch_combat.h"
#include "services/viper_combat.h"

namespace {

// Every member is a view of a string literal, so the table below is built at compile time and owns
// no text. The rows are filled by position, so the order of these members has to match the order
// of the values in SOURCE_META.
struct SourceMetaRow {
    std::string_view key, name, icon, color, style;
};

// Display data of the fixed source keys.
constexpr std::array<SourceMetaRow, 24> SOURCE_META{{
    {"basic_attack", "Обычная атака", "⚔", "#da5846", "sect_attack"},
    {"shield_counter", "Shield Counter", "⬡", "#7096f0", "sect_shield"},
    {"crystal_nova", "Crystal Nova", "❄", "#6ed2ff", "sect_ice"},
    {"freezing_field", "Freezing Field", "✦", "#82d2ff", "sect_ice"},
    {"feast", "Feast", "+", "#be4e44", "sect_regen"},
    {"chaos", "Chaos", "☯", "#b06ee8", "sect_chaos"},
    {"vulnerability", "Уязвимость", "✦", "#aa63ef", "sect_injury"},
    {"poison", "Яд", "☠", "#45c96d", "sect_poison"},
    {"regen", "Регенерация", "+", "#4bd2a0", "sect_regen"},
    {"ward", "Страж", "◈", "#4bc4d2", "sect_wisp"},
    {"zuus_talent", "Arc Lightning", "⚡", "#7ec8ff", "sect_ulti"},
    {"zuus_ult", "Thundergod's Wrath", "⚡", "#d2ecff", "sect_ulti"},
    {"zuus_talent_4", "Static Field", "⚡", "#9fd4ff", "sect_ulti"},
    {"zuus_talent_5", "Nimbus", "⚡", "#c6e4ff", "sect_ulti"},
    {"zuus_shard", "Arc Lightning", "⚡", "#7ec8ff", "sect_ulti"},
    {"ursa_talent", "Fury Swipes", "✦", "#ff7a2a", "sect_injury"},
    {"ursa_ult", "Overpower", "✦", "#ffb15a", "sect_injury"},
    {"bristleback_ult", "Viscous Nasal Goo", "✦", "#d2a15a", "sect_injury"},
    {"bristleback_quill", "Quill Spray", "✦", "#e0c07a", "sect_attack"},
    {"bristleback_talent_2", "Quill Spray", "+", "#d2a15a", "sect_regen"},
    {"nevermore_ult", "Shadowraze", "☄", "#ff6a2a", "sect_ulti"},
    {"nevermore_talent", "Requiem of Souls", "☠", "#ff4a1a", "sect_ulti"},
    {"nevermore_talent_3", "Shadowraze", "☄", "#ff8a4a", "sect_ulti"},
    {"nevermore_talent_9", "Shadowraze", "☄", "#ffa060", "sect_ulti"},
}};

// A straight scan of the table that returns a pointer into static data, or null for a key that has
// no fixed row. _get_source_meta and _style_source_name both test for null and go on to other ways
// of naming the source.
const SourceMetaRow* fixed_source(std::string_view key) {
    for (const auto& row : SOURCE_META)
        if (row.key == key) return &row;
    return nullptr;
}

// One decay step: ceil(stacks x DECAY_RATE) + 1 stacks, not below 0.
double decayed(double stacks) {
    // With a rate of 0.1, for example, 25 stacks lose ceil(2.5) + 1 = 4 and become 21. At any
    // positive rate a positive count loses at least 2, so small counts reach exactly 0 instead of
    // shrinking forever.
    return std::max(0.0, stacks - (std::ceil(stacks * GameConfig::DECAY_RATE) + 1.0));
}

// Text equality with the length compared first: most keys differ in length.
bool same(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0;
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Turns a key into a display name: underscores become spaces, the first letter of each word is
// raised and the rest lowered, so "pudge_shard" gives "Pudge Shard". _style_source_name falls back
// on it when nothing else names the key.
std::string title_case(std::string_view key) {
    std::string out(key);
    bool word_start = true;
    for (char& ch : out) {
        if (ch == '_') ch = ' ';
        // std::toupper and std::tolower are undefined for negative values, which a plain char
        // holding a non-ASCII byte may have, hence the unsigned copy.
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == ' ') {
            word_start = true;
        } else {
            ch = static_cast<char>(word_start ? std::toupper(byte) : std::tolower(byte));
            word_start = false;
        }
    }
    return out;
}

}  // namespace

// A null catalog selects the standard one. The service keeps a bare pointer to the catalog it is
// given, so that catalog has to outlive the service. The three hook modules start as the standard
// instances and can be replaced with the setters below.
CombatService::CombatService(int64_t seed, const CombatCatalog* catalog)
    : _rng(seed),
      _catalog(catalog ? catalog : &CombatCatalog::standard()),
      _batch(&S11BatchCombat::instance()),
      _viper(&ViperCombat::standard()),
      _classic(&ClassicHeroMechanics::standard()) {}

void CombatService::set_catalog(const CombatCatalog* catalog) {
    _catalog = catalog ? catalog : &CombatCatalog::standard();
}

// Null brings the standard module back. The flag has to change together with the pointer:
// _apply_damage and _apply_direct_damage read it to skip the mitigate call for fighters without
// the Hits bit, and with a stale flag a replacement module would miss those hits.
void CombatService::set_batch_hooks(CombatHooks* hooks) {
    _batch = hooks ? hooks : &S11BatchCombat::instance();
    _batch_standard = _batch == &S11BatchCombat::instance();
}

// The flag comes from comparing pointers, not from the argument being null, so passing the
// standard module explicitly also counts as standard.
void CombatService::set_viper_hooks(CombatHooks* hooks) {
    _viper = hooks ? hooks : &ViperCombat::standard();
    _viper_standard = _viper == &ViperCombat::standard();
}

// _land_hit uses this flag to leave out the flesh heap and quill calls for fighters they cannot
// affect. A replacement module gets both calls for every hit that lands.
void CombatService::set_classic_hooks(ClassicHeroHooks* hooks) {
    _classic = hooks ? hooks : &ClassicHeroMechanics::standard();
    _classic_standard = _classic == &ClassicHeroMechanics::standard();
}

// --- mana, statuses, rates ---------------------------------------------------------------

void CombatService::_apply_control(Combatant& target, std::string_view kind, double duration,
                                   double elapsed) {
    // Controls of one kind overlap and do not add up: the later end wins. With a stun until 5.0, a
    // new one of 0.5 seconds at 4.0 would end at 4.5 and changes nothing, while one of 2 seconds
    // moves the end to 6.0. An unknown kind leaves the pointer null and is ignored.
    if (duration <= 0.0) return;
    double* until = nullptr;
    if (kind == "stun")
        until = &target.stunUntil;
    else if (kind == "silence")
        until = &target.silenceUntil;
    else if (kind == "disarm")
        until = &target.disarmUntil;
    else if (kind == "lock")
        until = &target.lockUntil;
    if (until) *until = std::max(*until, elapsed + duration);
}

bool CombatService::_is_stunned(const Combatant& unit, double elapsed) const {
    // The end itself is excluded: at exactly stunUntil the fighter is free again. Silence and
    // disarm below use the same rule.
    return elapsed < unit.stunUntil;
}

bool CombatService::_is_silenced(const Combatant& unit, double elapsed) const {
    return elapsed < unit.silenceUntil;
}

bool CombatService::_is_disarmed(const Combatant& unit, double elapsed) const {
    return elapsed < unit.disarmUntil;
}

bool CombatService::_can_cast(const Combatant& unit, double elapsed) const {
    // A stun blocks both casting and attacking, silence blocks only casts and disarm only attacks.
    // The lock timer is read by neither check.
    return !_is_stunned(unit, elapsed) && !_is_silenced(unit, elapsed);
}

bool CombatService::_can_attack(const Combatant& unit, double elapsed) const {
    return !_is_stunned(unit, elapsed) && !_is_disarmed(unit, elapsed);
}

double CombatService::_from_missing(const Combatant& source, double pct, double minimum) const {
    // A percentage of the health the source lacks, with a lower bound. At 400 of 1000 HP and 5
    // percent it gives 30; with a minimum of 50 it gives 50. Health above the maximum counts as
    // nothing missing.
    return std::max(minimum, std::max(0.0, source.maxHp - source.hp) * pct / 100.0);
}

// The two cuts work differently. Mana regeneration is scaled, so a cut of 30 leaves 70 percent of
// it, while ultimate power loses percentage points, so 120 with a cut of 30 becomes 90. Both
// overwrite the foe's values and stop at 0, so a second call would cut again.
void CombatService::_apply_opening_debuffs(Combatant& owner, Combatant& foe) {
    const double regen_cut = _passive_logic_total(owner, "enemy_mana_regen", "value");
    if (regen_cut > 0.0) foe.manaRegenPerSecond *= std::max(0.0, 1.0 - regen_cut / 100.0);
    const double power_cut = _passive_logic_total(owner, "enemy_ult_power", "value");
    if (power_cut > 0.0)
        foe.ultimatePowerPercent = std::max(0.0, foe.ultimatePowerPercent - power_cut);
}

// Sums the buffs still running and removes the ended ones in the same pass; remove_if applies the
// predicate exactly once to each element, so no amount is counted twice. The removal is permanent:
// asking with a later time also drops buffs for any earlier time asked afterwards.
double CombatService::_active_temp_attack(Combatant& unit, double elapsed) {
    double total = 0.0;
    auto& buffs = unit.tempAttacks;
    buffs.erase(std::remove_if(buffs.begin(), buffs.end(),
                               [&](const TempAttack& buff) {
                                   if (elapsed < buff.until) {
                                       total += buff.amount;
                                       return false;
                                   }
                                   return true;
                               }),
                buffs.end());
    return total;
}

void CombatService::_add_temp_attack(Combatant& unit, double amount, double duration, double cap,
                                     double elapsed) {
    // The cap limits the sum of the buffs active now, and the call drops ended ones first, so
    // their room is free again. With a cap of 50 and 40 active, an amount of 20 is stored as 10.
    // Each buff keeps its own end time.
    const double room = cap - _active_temp_attack(unit, elapsed);
    if (room <= 0.0 || amount <= 0.0) return;
    unit.tempAttacks.push_back({std::min(amount, room), elapsed + duration});
}

void CombatService::_add_capped_stack(Combatant&, KeyedList<int>& counts, double& total,
                                      std::string_view key, double amount, double maximum) {
    int& count = counts.at(key, 0);
    // The maximum limits the number of stacks of this key, not the total. With an amount of 5 and
    // a maximum of 3, the key adds 15 at most, while other keys add to the same total under counts
    // of their own.
    if (count >= maximum) return;
    count += 1;
    total += amount;
}

// Starts once per fighter, when health as a percentage of the maximum is at or below the
// threshold: 300 of 1000 HP starts it at a threshold of 30. _land_hit calls it after each hit, and
// tranceUsed keeps later hits from renewing it.
void CombatService::_try_trance(Combatant& target) {
    if (target.tranceThreshold <= 0.0 || target.tranceUsed) return;
    if (target.hp / std::max(1.0, target.maxHp) * 100.0 > target.tranceThreshold) return;
    target.tranceUsed = true;
    const double until = target.combatElapsed + target.tranceDuration;
    target.tranceLifestealUntil = until;
    target.bonusAttackSpeedPct += target.tranceAttackSpeed;
    // The added speed is remembered apart from the running bonus, so _expire_trance_speed can
    // subtract exactly this share and leave other changes to bonusAttackSpeedPct in place.
    target.tranceAsBonus = target.tranceAttackSpeed;
    target.tranceAsUntil = until;
}

// Brings a fighter at 0 HP back once for a limited time: with 2000 maximum HP and 30 percent he
// returns at 600. He is silenced for the whole time, or longer if an earlier silence ends later,
// and _expire_soul sets his health to 0 at the end.
void CombatService::_try_soul(Combatant& target) {
    if (target.hp > 0.0 || target.soulUsed || target.soulDuration <= 0.0) return;
    target.soulUsed = true;
    target.hp = target.maxHp * target.soulHpPct / 100.0;
    const double until = target.combatElapsed + target.soulDuration;
    target.soulUntil = until;
    target.silenceUntil = std::max(target.silenceUntil, until);
}

// Clearing tranceAsBonus marks the bonus as paid back, so this can be asked on every step and
// still subtracts it once.
void CombatService::_expire_trance_speed(Combatant& unit, double elapsed) {
    if (unit.tranceAsBonus > 0.0 && elapsed >= unit.tranceAsUntil) {
        unit.bonusAttackSpeedPct -= unit.tranceAsBonus;
        unit.tranceAsBonus = 0.0;
    }
}

// Ends the borrowed life by setting health directly, so this loss is not booked as damage and no
// hit effects run. soulUsed stays set, which stops _try_soul from reviving the fighter again.
void CombatService::_expire_soul(Combatant& unit, double elapsed) {
    if (unit.soulUsed && unit.soulUntil > 0.0 && elapsed >= unit.soulUntil && unit.hp > 0.0)
        unit.hp = 0.0;
}

// --- damage and healing ------------------------------------------------------------------

double CombatService::_apply_damage(Combatant& target, double amount, bool magical) {
    // The standard batch module hands a hit on a fighter who is none of its heroes back as it
    // came (nothing of one not above 0).
    const double a = _batch_standard && !(target.lookups.batchHooks & CombatHooks::Hits)
                         ? (amount <= 0.0 ? 0.0 : amount)
                         : _batch->mitigate(target, amount, magical ? "magic" : "physical", *this);
    // Both conditions are needed: only a hit that came in above 0 and was reduced to nothing ends
    // here. An amount that was already 0 or less goes on to _land_hit, where standing
    // vulnerability can still take health.
    if (amount > 0.0 && a <= 0.0) {
        // A hit the mitigation swallowed whole touches neither ward, shield nor vulnerability.
        target._lastVulnerabilityDamage = 0.0;
        return 0.0;
    }
    return _land_hit(target, a, magical, HitPath::ThroughShield);
}

double CombatService::_apply_direct_damage(Combatant& target, double amount, bool magical) {
    // Compared with _apply_damage, a hit that is not magical is announced to the module as "pure"
    // instead of "physical", and the path goes past shield and vulnerability. Magic resistance,
    // flesh heap and the ward still apply, since _land_hit handles them for both paths.
    const double a = _batch_standard && !(target.lookups.batchHooks & CombatHooks::Hits)
                         ? (amount <= 0.0 ? 0.0 : amount)
                         : _batch->mitigate(target, amount, magical ? "magic" : "pure", *this);
    return _land_hit(target, a, magical, HitPath::Direct);
}

// The shared end of both damage paths. Reductions come first, then the ward, then shield and
// vulnerability or the plain strike, then the effects that react to the new health. The result is
// the health really lost, which callers pass on to _record_damage.
double CombatService::_land_hit(Combatant& target, double a, bool magical, HitPath path) {
    if (magical) a *= 1.0 - target.viperMagicResistancePct / 100.0;
    // The standard classic module's flesh heap and quills change nothing for a fighter
    // whose hero data names none of the classic logics.
    const bool classic_hits = !_classic_standard || !ClassicHeroMechanics::hits_inert(target);
    if (classic_hits) a = _classic->mitigate_flesh_heap(*this, target, a);
    // Only the shield path writes this again. Clearing it here keeps a direct hit from carrying
    // the vulnerability share of an earlier hit into its booking.
    target._lastVulnerabilityDamage = 0.0;
    if (target.wardHp > 0.0 && a > 0.0) {
        // The ward takes its share of the hit as long as it has health left. A hit of 150 with a
        // share of 50 percent would put 75 on the ward, but a ward with 60 left takes 60, so 90
        // goes on to the fighter.
        const double absorbed = std::min(a * target.wardShare / 100.0, target.wardHp);
        target.wardHp -= absorbed;
        // The ward's end is only noted here. _record_damage deals with the flag afterwards: it
        // clears it when neither fighter has the Hits bit and otherwise calls the batch module's
        // note_damage.
        if (target.wardHp <= 0.0) target.s11WardDeathPending = true;
        a -= absorbed;
    }
    const double dealt =
        path == HitPath::ThroughShield ? _strike_through_shield(target, a) : _strike(target, a);
    // Trance has to be checked before soul. A deadly hit is then judged at 0 HP and starts the
    // trance; after a revival the health could already be above the threshold.
    _try_trance(target);
    _try_soul(target);
    if (classic_hits) _classic->note_quill(*this, target, dealt);
    return dealt;
}

// Returns the health lost, not the size of the hit: 80 against 50 HP gives 30. Statistics built on
// it therefore hold no overkill.
double CombatService::_strike(Combatant& target, double a) {
    const double before = target.hp;
    if (a > 0.0) target.hp = std::max(0.0, target.hp - a);
    return std::max(0.0, before - target.hp);
}

// The shield is taken off first and vulnerability is added after it, so the shield never reduces
// the vulnerability part. A hit of 100 against shield 30, vulnerability 20 and permanent
// vulnerability 5 becomes 70, then 90, then 95, of which 25 count as vulnerability damage.
double CombatService::_strike_through_shield(Combatant& target, double remaining) {
    const double before = target.hp;
    if (target.shield > 0.0 && remaining > 0.0) {
        // The whole shield value is held against every hit; the shield only decays.
        remaining = std::max(0.0, remaining - target.shield);
        // The hit wears the shield down by one decay step whatever its size, but not below the
        // permanent part.
        target.shield = std::max(decayed(target.shield), target.s11PermanentShield);
    }
    double v = target.vulnerability;
    // A request to spare the stacks holds for one hit. It is cleared even when there is no
    // vulnerability to spare, so it cannot wait for a later hit. The kept stacks still add their
    // damage; only their decay is left out.
    const bool keep = target._keepVulnerability;
    target._keepVulnerability = false;
    if (v > 0.0) {
        remaining += v;
        if (!keep) {
            // The damage uses the stacks from before the decay, held in v. The module is told how
            // many were really removed, which is less than a full decay step when the count stops
            // at 0.
            target.vulnerability = decayed(v);
            _batch->note_removed(target, "vulnerability", v - target.vulnerability);
        }
    }
    const double p = target.permanentVulnerability;
    if (p > 0.0) {
        remaining += p;
        // Adding to v has to wait until the decay is done, because the permanent part never wears
        // off and must not enter the stored stacks. From here on v is the whole vulnerability
        // share of the hit.
        v += p;
    }
    if (remaining > 0.0) target.hp = std::max(0.0, target.hp - remaining);
    const double dealt = std::max(0.0, before - target.hp);
    // Vulnerability cannot be credited with more than was lost: with 10 HP left and a share of 25,
    // all 10 count as vulnerability. _record_damage uses this value to split the booking between
    // two rows.
    target._lastVulnerabilityDamage = std::min(dealt, v);
    return dealt;
}

void CombatService::_heal(Combatant& target, double amount, Combatant& opponent, double elapsed,
                          std::string_view key) {
    // A module that does not act on the fighter hands a positive amount back unchanged.
    if ((target.lookups.batchHooks & CombatHooks::HealingBonus) || !(amount > 0.0))
        amount = _batch->healing_bonus(target, opponent, amount);
    // The foe's passive can cancel the heal completely. The roll comes after the bonus and before
    // any health changes, so a denied heal leaves no booking and no event.
    if (_roll_percent(_passive_total(opponent, PassiveTotal::HealDenyChance))) return;
    const double before = target.hp;
    // Only the health actually gained counts: 80 at 950 of 1000 HP is booked as 50, and a heal at
    // full health ends without a booking or event.
    target.hp = std::min(target.maxHp, target.hp + amount);
    const double healed = std::max(0.0, target.hp - before);
    if (healed <= 0.0) return;
    const std::string_view booked = key.empty() ? std::string_view("regen") : key;
    _record_healing(target, booked, healed);
    // Plain regeneration is booked but raises no on_heal event. An empty key counts as "regen" and
    // is silent too.
    if (!same(booked, "regen"))
        _emit_card_event(target, opponent, DuelEvent::Heal, "on_heal", elapsed);
}

// --- stacks ------------------------------------------------------------------------------

void CombatService::_apply_poison(Combatant& source, Combatant& target, double stacks,
                                  double elapsed, std::string_view key) {
    const double gained = stacks + _style_bonus(source, StyleBonus::PoisonCount);
    const std::string_view booked = key.empty() ? std::string_view("poison") : key;
    // The total and the source's own count have to grow by the same amount, so the per-source
    // counts keep adding up with the total the ticks are shown with.
    target.poisonStacks += gained;
    target.poison_source(booked).stacks += gained;
    // The style bonus shortens the interval, and the lower bound of 0.1 seconds keeps it positive
    // however large the bonus gets. The shortest interval so far then stays on the target, so a
    // weaker source cannot slow it down again.
    const double tick =
        std::max(0.1, GameConfig::POISON_BASE_TICK_SECONDS -
                          _style_bonus(source, StyleBonus::PoisonInterval));
    target.poisonTickSeconds = std::min(target.poisonTickSeconds, tick);
    const double next = elapsed + target.poisonTickSeconds;
    // A new application can bring the next tick forward but never push it back. With a tick due at
    // 5.0, poison added at 4.8 with a 1 second interval keeps 5.0, so constant reapplying does not
    // hold the ticks off.
    target.nextPoisonTickAt =
        target.nextPoisonTickAt ? std::min(*target.nextPoisonTickAt, next) : next;
    _record_style_application(target, source, "sect_poison", booked, gained);
    _emit_card_event(source, target, DuelEvent::Poison, "on_poison", elapsed);
}

// The shield goes to source; target is the foe whose passive may deny it. False means that the
// roll denied it, and then nothing is added, booked or announced.
bool CombatService::_apply_shield(Combatant& source, Combatant& target, double amount,
                                  double elapsed, std::string_view key) {
    if (_roll_percent(_passive_total(target, PassiveTotal::ShieldDenyChance))) return false;
    // The style bonus is added before the module sees the amount, so whatever the module changes
    // covers the bonus as well. Its result is what is stored and booked.
    const double gained = _batch->shield_gain(
        source, amount + _style_bonus(source, StyleBonus::ShieldCount),
        elapsed);
    source.shield += gained;
    _record_style_application(source, source, "sect_shield", key, gained);
    _emit_card_event(source, target, DuelEvent::Shield, "on_shield", elapsed);
    return true;
}

void CombatService::_apply_frost(Combatant& source, Combatant& target, double stacks,
                                 double elapsed, std::string_view key) {
    if (_roll_percent(_passive_total(target, PassiveTotal::FrostDenyChance))) return;
    const double gained = stacks + _style_bonus(source, StyleBonus::IceCount);
    target.frostStacks += gained;
    // The module is called when the stacks are already on the target, but before the booking and
    // the card event, so it sees the new count.
    _batch->frost_applied(*this, source, target, gained, elapsed);
    _record_style_application(target, source, "sect_ice", key, gained);
    _emit_card_event(source, target, DuelEvent::Frost, "on_frost", elapsed);
}

void CombatService::_apply_vulnerability(Combatant& source, Combatant& target, double stacks,
                                         std::string_view key) {
    // The target's own passive decides here, before the style bonus is added. A denied application
    // leaves the stacks, the records and the events untouched.
    if (_roll_percent(_passive_total(target, PassiveTotal::VulnerabilityDenyChance))) return;
    const double gained = stacks + _style_bonus(source, StyleBonus::InjuryCount);
    target.vulnerability += gained;
    _record_style_application(target, source, "sect_injury", key, gained);
    _emit_card_event(source, target, DuelEvent::Vulnerability, "on_vulnerability",
                     source.combatElapsed);
}

void CombatService::_apply_fury(Combatant& source, double stacks, Combatant* target,
                                std::string_view key) {
    // For a fighter of the batch module an empty gain ends here. For others it goes on, and the
    // style and fury bonuses below can still give stacks. The deny roll needs a named target;
    // without one nothing can refuse the gain.
    if (stacks <= 0.0 && _batch->has(source)) return;
    if (target && _roll_percent(_passive_total(*target, PassiveTotal::FuryDenyChance))) return;
    const double gained = stacks + _style_bonus(source, StyleBonus::FuryCount) +
                          source.s11FuryGainBonus;
    source.furyStacks += gained;
    // Without a named foe the gain is reported against the fighter's own foe.
    Combatant& foe = target ? *target : (source.foe ? *source.foe : source);
    _batch->fury_gained(*this, source, foe, gained, source.combatElapsed);
    _record_style_application(source, source, "sect_fury", key, gained);
    _emit_card_event(source, foe, DuelEvent::Fury, "on_fury", source.combatElapsed);
}

// Points gather on the source, and each full threshold is turned into one strike while the rest
// stays. With a threshold of 100, for example, 250 points would strike twice and leave 50. Each
// strike is direct and magical, so it goes past shield and vulnerability but meets resistance and
// ward, and is booked under "chaos".
void CombatService::_add_chaos(Combatant& source, Combatant& target, double points,
                               std::string_view key) {
    source.chaosPoints += points;
    _record_style_application(source, source, "sect_chaos", key, points);
    while (source.chaosPoints >= GameConfig::CHAOS_THRESHOLD) {
        source.chaosPoints -= GameConfig::CHAOS_THRESHOLD;
        const double strike = GameConfig::CHAOS_BASE_DAMAGE +
                              _style_bonus(source, StyleBonus::ChaosDamage);
        const double dealt = _apply_direct_damage(target, strike, true);
        _record_damage(source, target, "chaos", dealt);
    }
}

// Only the temporary frost and fury counts decay here; the permanent parts that
// _capture_shown_side adds are separate fields. The module is told about removed frost, while fury
// fades without a call.
void CombatService::_decay_stacks(Combatant& unit) {
    if (unit.frostStacks > 0.0) {
        const double before = unit.frostStacks;
        unit.frostStacks = decayed(before);
        _batch->note_removed(unit, "frostStacks", before - unit.frostStacks);
    }
    if (unit.furyStacks > 0.0) unit.furyStacks = decayed(unit.furyStacks);
}

// --- tracks and lookups ------------------------------------------------------------------

double CombatService::_track_at(const Dict& values, std::string_view key, int tier) {
    // Tiers count from 1 and are held within the list: in a track of 4 values, tier 6 reads the
    // fourth and tier 0 the first. A missing or empty track gives 0.
    const Dict& track = dict::get_array(values, key);
    if (track.empty()) return 0.0;
    const int size = static_cast<int>(track.size());
    return dict::as_float(track[static_cast<size_t>(std::clamp(tier, 1, size) - 1)]);
}

int CombatService::_ability_tier(const Combatant& unit) {
    // Every six levels raise the tier by one: levels 1 to 6 give 1, level 7 gives 2, and from
    // level 25 it stays at 5. Levels below 1 give 1.
    const int level = unit.heroLevel;
    // floor((level - 1) / 6) for any level, negative ones included.
    const int steps = level >= 1 ? (level - 1) / 6 : -((6 - level) / 6);
    return std::clamp(1 + steps, 1, 5);
}

double CombatService::_get_style_bonus_value(const Combatant& c, std::string_view style_id,
                                             std::string_view field) const {
    const int level = c.style_level(style_id);
    if (level <= 0) return 0.0;
    return GameConfig::get_style_bonus_value(style_id, field, level);
}

double CombatService::_resolve_style_bonus(const Combatant& c, StyleBonus bonus) const {
    static constexpr std::array<std::pair<std::string_view, std::string_view>,
                                static_cast<size_t>(StyleBonus::Count_)>
        FIELDS{{{"sect_poison", "poison_count_extra"},
                {"sect_poison", "poison_interval_reduce"},
                {"sect_shield", "shield_count_bonus"},
                {"sect_ice", "ice_count_extra"},
                {"sect_injury", "injury_count_bonus"},
                {"sect_fury", "fury_count_extra"},
                {"sect_chaos", "chaos_damage"}}};
    // The enumerator's number picks the row, so FIELDS has to keep the order of StyleBonus. A row
    // out of place would silently return another style's bonus.
    const auto index = static_cast<size_t>(bonus);
    const double value = _get_style_bonus_value(c, FIELDS[index].first, FIELDS[index].second);
    DuelLookups& lookups = c.lookups;
    // The value is kept only while lookups are active. The bit is needed because 0 is a valid
    // result and could not be told from a slot never filled; index 3, for example, sets bit value
    // 8.
    if (lookups.active) {
        lookups.styleBonus[index] = value;
        lookups.styleBonusKnown |= 1u << index;
    }
    return value;
}

double CombatService::_ability_track(const Dict& ability, std::string_view logic_id,
                                     std::string_view track, int tier) {
    // The first entry with the wanted logic decides, even when it lacks the track, in which case
    // the result is 0. Further entries of the same logic are not added up.
    for (const Dict& entry : dict::get_array(ability, "logics")) {
        if (dict::text_view(entry, "logic") == logic_id)
            return _track_at(dict::get_object(entry, "values"), track, tier);
    }
    return 0.0;
}

// Outside a duel the ability data is read at every call. Within one, the logic ids are listed once
// and resolved values are kept per ability, tier, logic and track, so a changed ability would not
// be noticed while the lookups stay active.
double CombatService::_find_hero_track(const Combatant& unit, bool ultimate,
                                       std::string_view logic_id, std::string_view track,
                                       int tier) {
    const Dict& ability = ultimate ? unit.heroUltimate : unit.heroPassive;
    DuelLookups& lookups = unit.lookups;
    if (!lookups.active) return _ability_track(ability, logic_id, track, tier);
    if (!lookups.heroLogicsListed) {
        // A flag of its own, because an ability without logics leaves both lists empty and would
        // otherwise be listed again at every call.
        lookups.heroLogicsListed = true;
        for (const Dict& entry : dict::get_array(unit.heroPassive, "logics"))
            lookups.passiveLogicIds.emplace_back(dict::text_view(entry, "logic"));
        for (const Dict& entry : dict::get_array(unit.heroUltimate, "logics"))
            lookups.ultimateLogicIds.emplace_back(dict::text_view(entry, "logic"));
    }
    const auto& ids = ultimate ? lookups.ultimateLogicIds : lookups.passiveLogicIds;
    // Most of the work is avoided here: a logic the ability does not have gives 0 without a search
    // of the kept values or a new entry.
    if (std::find(ids.begin(), ids.end(), logic_id) == ids.end()) return 0.0;
    for (const AbilityTrack& known : lookups.heroTracks)
        if (known.ultimate == ultimate && known.tier == tier && known.logic == logic_id &&
            known.track == track)
            return known.value;
    const double value = _ability_track(ability, logic_id, track, tier);
    // The key texts are copied, since the views passed in may not live as long as the lookups. A
    // result of 0 is kept too, so a missing track is searched for once.
    lookups.heroTracks.push_back(
        {ultimate, tier, std::string(logic_id), std::string(track), value});
    return value;
}

// Adds up the track over every chosen talent of the hero, so two talents giving 10 each make 20.
// Within a duel, talentLogics has to name the logics of the chosen talents beforehand, since a
// logic not in it gives 0 at once.
double CombatService::_find_talent_track(const Combatant& unit, std::string_view logic_id,
                                         std::string_view track) const {
    if (unit.talentIds.empty()) return 0.0;
    DuelLookups& lookups = unit.lookups;
    if (lookups.active) {
        if (std::find(lookups.talentLogics.begin(), lookups.talentLogics.end(), logic_id) ==
            lookups.talentLogics.end())
            return 0.0;
        for (const LogicTotal& known : lookups.talents)
            if (known.logic == logic_id && known.track == track) return known.total;
    }
    const Dict& hero = _hero_of(unit);
    double total = 0.0;
    for (const Dict& talent : dict::get_array(hero, "talents")) {
        const std::string id = dict::get_string(talent, "id");
        // Entries of talentIds that are not text are passed over. Talents have no level here, so
        // their tracks are read at tier 1.
        const bool selected = std::any_of(unit.talentIds.begin(), unit.talentIds.end(),
                                          [&](const Dict& v) { return v.is_string() && v == id; });
        if (selected) total += _ability_track(talent, logic_id, track, 1);
    }
    if (lookups.active)
        lookups.talents.push_back({std::string(logic_id), std::string(track), total});
    return total;
}

// Gathers the values that the periodic effects ask for, so a step does not have to search the hero
// data. The reference returned points into the fighter's lookups and shows new values after the
// next resolve.
const TickValues& CombatService::_resolve_tick_values(const Combatant& unit) const {
    DuelLookups& lookups = unit.lookups;
    TickValues v;
    v.tempoAttackSpeed = _selected_talent_track(unit, "fury_tempo", "attack_speed");
    v.tempoStacks = _selected_talent_track(unit, "fury_tempo", "stacks");
    v.arcThreshold = _hero_track(unit, false, "arc_lightning", "threshold", _ability_tier(unit));
    v.arcThresholdTier1 = _hero_track(unit, false, "arc_lightning", "threshold", 1);
    v.nimbusInterval = _selected_talent_track(unit, "nimbus", "interval");
    v.requiemDamage = _hero_track(unit, false, "necromastery", "damage", _ability_tier(unit));
    v.arcOnAttackSpeed = _selected_talent_track(unit, "arc_on_attack", "attack_speed");
    v.soulAttackSpeed = _selected_talent_track(unit, "soul_attack_speed", "attack_speed_stack");
    v.pudgeShardLevel = dict::get_int(unit.shardLevels, "pudge_shard");
    // True when none of these timed effects can act. Tempo needs both its speed and its stacks, so
    // one of them at 0 is enough to rule it out, while the shard, the arc threshold, the nimbus
    // interval or the requiem damage alone each keep the timers running.
    v.classicTimersIdle = (v.tempoAttackSpeed <= 0.0 || v.tempoStacks <= 0.0) &&
                          v.pudgeShardLevel <= 0 &&
                          !(v.arcThreshold > 0.0 || !(v.nimbusInterval <= 0.0)) &&
                          v.requiemDamage <= 0.0;
    // Outside a duel the values are read afresh at every ask.
    lookups.tickValues = v;
    lookups.tickValuesKnown = lookups.active;
    return lookups.tickValues;
}

double CombatService::_shard_track(const Combatant& unit, std::string_view shard_id,
                                   std::string_view logic_id, std::string_view track) const {
    // A shard's level also serves as the tier of its tracks, so level 2 reads the second value.
    // Level 0 means that the fighter does not have it.
    const int level = dict::get_int(unit.shardLevels, shard_id);
    if (level <= 0) return 0.0;
    for (const Dict& shard : dict::get_array(_hero_of(unit), "shards"))
        if (dict::text_view(shard, "id") == shard_id)
            return _ability_track(shard, logic_id, track, level);
    return 0.0;
}

// --- statistics --------------------------------------------------------------------------

CombatService::SourceMeta CombatService::_get_source_meta(std::string_view key) {
    // The sources are asked in a fixed order: the table, the batch module, the card catalog. A key
    // in the table therefore keeps its display data even if a card has the same key.
    if (const SourceMetaRow* row = fixed_source(key))
        return {std::string(row->name), std::string(row->icon), std::string(row->color),
                std::string(row->style)};
    const Dict batch_row = _batch->source_meta(key);
    if (batch_row.is_object() && !batch_row.empty())
        return {dict::get_string(batch_row, "name"), dict::get_string(batch_row, "icon"),
                dict::get_string(batch_row, "color"), dict::get_string(batch_row, "styleId")};
    const Dict& card = _catalog->card(key);
    if (!card.empty()) {
        // For cards, certain words in the key decide the style before the card's own sect does, so
        // "venom" anywhere in a key shows the poison icon and color.
        const bool poison = contains(key, "toxin") || contains(key, "toxic") ||
                            contains(key, "venom") || contains(key, "poison");
        std::string style = poison ? "sect_poison" : dict::get_string(card, "sect");
        const StyleVisual& visual = GameConfig::style_visual(style);
        return {dict::get_string(card, "name"), std::string(visual.icon), std::string(visual.color),
                std::move(style)};
    }
    // An unknown key is shown under its own text with a neutral look and no style, so its amount
    // still appears in the statistics.
    return {std::string(key), "?", "#d2d2d2", ""};
}

std::string CombatService::_damage_type(std::string_view key, std::string_view style_id) {
    // The style is checked before the key, so a poison source stays "poison" whatever it is
    // called. Anything not listed counts as magical.
    if (style_id == "sect_poison") return "poison";
    if (style_id == "sect_injury") return "vulnerability";
    if (key == "basic_attack" || key == "shield_counter" || key == "axe_passive" ||
        key == "sniper_passive")
        return "physical";
    return "magical";
}

// Books one amount, adding a row at the first booking of a key. The pointer returned points into
// the block's vector, so it is good only until the next row is added there. An amount of 0 or less
// books nothing and gives null.
StatRow* CombatService::_record_stat(Combatant&, StatBlock& block, std::string_view key,
                                     double amount, std::string_view kind, const StatRow* like) {
    if (amount <= 0.0) return nullptr;
    StatRow* row = block.find(key);
    if (!row) {
        StatRow fresh;
        fresh.key = std::string(key);
        // A row of the same key from the other fighter's block already has the display data, so
        // copying it saves the search through table, module and catalog.
        if (like && like->key == key) {
            fresh.name = like->name;
            fresh.icon = like->icon;
            fresh.color = like->color;
            fresh.styleId = like->styleId;
        } else {
            SourceMeta meta = _get_source_meta(key);
            fresh.name = std::move(meta.name);
            fresh.icon = std::move(meta.icon);
            fresh.color = std::move(meta.color);
            fresh.styleId = std::move(meta.styleId);
        }
        block.rows.push_back(std::move(fresh));
        row = &block.rows.back();
    }
    // Marks the last shared record of the block as out of date, so the next capture makes new
    // figures. Every path that changes a row has to do this.
    block.serialized_fresh = false;
    row->count += 1;
    row->amount += amount;
    _set_row_kind(block, *row, kind);
    return row;
}

// An empty kind leaves the row as it is, and "magic" is stored as "magical" so the two spellings
// do not count as a change. The counter tells _remake_shared_stats whether kinds recorded earlier
// can be used again.
void CombatService::_set_row_kind(StatBlock& block, StatRow& row, std::string_view kind) {
    if (kind.empty()) return;
    // Assigned in place: the row's text keeps its room, and no text is made per booking.
    const std::string_view named = kind == "magic" ? std::string_view("magical") : kind;
    if (row.damageType == named) return;
    row.damageType.assign(named);
    block.kindChanges += 1;
}

// For the fixed keys the row's position is remembered, so later bookings need no search by text. A
// position is kept and not a pointer because adding rows can move the vector, while rows keep
// their places.
StatRow* CombatService::_record_stat(Combatant& c, StatBlock& block, std::string_view key,
                                     StatKey known, double amount, std::string_view kind,
                                     const StatRow* like) {
    if (known == StatKey::Count_) return _record_stat(c, block, key, amount, kind, like);
    if (amount <= 0.0) return nullptr;
    int& slot = block.keyRows[static_cast<size_t>(known)];
    if (slot < 0) {
        StatRow* row = _record_stat(c, block, key, amount, kind, like);
        // The first booking goes through the search, as the row may already exist under its text
        // key. Its distance from the start of the vector becomes the remembered position.
        slot = static_cast<int>(row - block.rows.data());
        return row;
    }
    StatRow& row = block.rows[static_cast<size_t>(slot)];
    block.serialized_fresh = false;
    row.count += 1;
    row.amount += amount;
    _set_row_kind(block, row, kind);
    return &row;
}

void CombatService::_record_damage(Combatant& source, Combatant& target, std::string_view key,
                                   double amount, std::string_view kind) {
    _record_damage(source, target, key, StatKey::Count_, amount, kind);
}

void CombatService::_record_damage(Combatant& source, Combatant& target, StatKey key,
                                   double amount) {
    _record_damage(source, target, duel_keys::stat_key_text(key), key, amount, "");
}

void CombatService::_record_damage(Combatant& source, Combatant& target, std::string_view key,
                                   StatKey known, double amount, std::string_view kind) {
    if (amount > 0.0) _mark_dirty();
    // Splits a hit between its source and vulnerability: 95 dealt with a share of 25 books 70
    // under the key and 25 under "vulnerability". Resetting the share afterwards means it is used
    // once, so a second booking without a new hit is not split.
    const double vulnerable = std::min(amount, target._lastVulnerabilityDamage);
    target._lastVulnerabilityDamage = 0.0;
    const double rest = std::max(0.0, amount - vulnerable);
    // A kept row of a known key is booked here; everything else as _record_stat books it.
    // The taken row of a key is made like its dealt row, booked just before: the rows of
    // one key show the same display data.
    const auto book = [&](Combatant& c, StatBlock& block, std::string_view k, StatKey row_key,
                          double value, std::string_view row_kind,
                          const StatRow* like) -> const StatRow* {
        if (row_key != StatKey::Count_ && value > 0.0) {
            if (const int slot = block.keyRows[static_cast<size_t>(row_key)]; slot >= 0) {
                StatRow& row = block.rows[static_cast<size_t>(slot)];
                block.serialized_fresh = false;
                row.count += 1;
                row.amount += value;
                if (!row_kind.empty()) _set_row_kind(block, row, row_kind);
                return &row;
            }
        }
        return _record_stat(c, block, k, row_key, value, row_kind, like);
    };
    // Each part is booked as dealt by the source and as taken by the target, so both sides show
    // the same amounts. A part of 0 adds no row on either side, which keeps a hit made up only of
    // vulnerability out of the key's own row.
    const StatRow* dealt = book(source, source.damageDealtStats, key, known, rest, kind, nullptr);
    book(target, target.damageTakenStats, key, known, rest, kind, dealt);
    constexpr StatKey vulnerability = StatKey::Vulnerability;
    const std::string_view vulnerability_key = duel_keys::stat_key_text(vulnerability);
    const StatRow* dealt_vulnerable = book(source, source.damageDealtStats, vulnerability_key,
                                           vulnerability, vulnerable, "", nullptr);
    book(target, target.damageTakenStats, vulnerability_key, vulnerability, vulnerable, "",
         dealt_vulnerable);
    // The module gets the whole amount, before the split. When neither fighter has the Hits bit,
    // nobody handles the end of a ward, so the pending flag is dropped here and does not stay for
    // a later hit.
    if ((source.lookups.batchHooks | target.lookups.batchHooks) & CombatHooks::Hits)
        _batch->note_damage(*this, source, target, key, amount, kind);
    else
        target.s11WardDeathPending = false;
    // The fighter's own lifesteal is asked first: it is 0 for nearly every fighter.
    if (source.viperSpellLifestealPct > 0.0 && key != "basic_attack" && key != "ward" &&
        amount > 0.0 && source.hp > 0.0)
        _heal(source, amount * source.viperSpellLifestealPct / 100.0, target, source.combatElapsed,
              "viper_shard");
}

void CombatService::_record_healing(Combatant& target, std::string_view key, double amount) {
    if (target.lookups.batchHooks & CombatHooks::NoteHeal) _batch->note_heal(target, amount);
    StatBlock& block = target.healingStats;
    // Healing from a named source marks the duel as changed, while plain regeneration does not,
    // though both are booked.
    if (!same(key, "regen")) {
        if (amount > 0.0) _mark_dirty();
        _record_stat(target, block, key, amount);
        return;
    }
    // Regeneration is booked on every tick: its row is kept once found (rows are only
    // appended).
    if (amount > 0.0 && block.regenRow >= 0) {
        StatRow& row = block.rows[static_cast<size_t>(block.regenRow)];
        block.serialized_fresh = false;
        row.count += 1;
        row.amount += amount;
        return;
    }
    if (const StatRow* row = _record_stat(target, block, key, amount))
        block.regenRow = static_cast<int>(row - block.rows.data());
}

// The holder is the fighter who carries the stacks and whose record shows them; the source gave
// them, and his hero supplies names for passive and ultimate keys. For shield, fury and chaos both
// are the same fighter.
void CombatService::_record_style_application(Combatant& holder, const Combatant& source,
                                              std::string_view style_id, std::string_view key,
                                              double amount) {
    if (amount <= 0.0) return;
    holder.styleApplicationsFresh = false;
    // Without a key the application is listed under the style itself, and a "sect_" key is then
    // named as a style bonus.
    const std::string_view k = key.empty() ? style_id : key;
    // A style and a row of it are added only when not found, so each is found once.
    StyleApplications* style = nullptr;
    for (auto& entry : holder.styleApplications) {
        if (entry.styleId != style_id) continue;
        style = &entry;
        break;
    }
    if (!style) {
        holder.styleApplications.push_back({std::string(style_id), {}});
        style = &holder.styleApplications.back();
    }
    StyleApplicationRow* row = nullptr;
    for (auto& entry : style->rows) {
        if (entry.key != k) continue;
        row = &entry;
        break;
    }
    if (!row) {
        // The name is resolved once, when the row is made. Later bookings only raise the count and
        // amount, which is why the name lists of earlier records can be shared.
        style->rows.push_back({std::string(k), _style_source_name(source, k), 0, 0.0});
        row = &style->rows.back();
    }
    row->count += 1;
    row->amount += amount;
}

std::string CombatService::_style_source_name(const Combatant& source, std::string_view key) const {
    const Dict& card = _catalog->card(key);
    if (!card.empty()) return dict::get_string(card, "name", std::string(key));
    if (key == "s11_passive") {
        const Dict& hero = _catalog->gladiator(source.gladiatorId);
        return dict::get_string(dict::get_object(hero, "passive"), "name", "Пассивка");
    }
    // This comes before the fixed table, so "zuus_ult" takes the name of the source hero's
    // ultimate and not the table's "Thundergod's Wrath". Only keys without "_ult" get as far as
    // the table.
    if (key == "s11_ultimate" || contains(key, "_ult")) {
        const Dict& hero = _catalog->gladiator(source.gladiatorId);
        return dict::get_string(dict::get_object(hero, "ultimate"), "name", "Ультимейт");
    }
    if (const SourceMetaRow* row = fixed_source(key)) return std::string(row->name);
    if (key.substr(0, 5) == "sect_") return GameConfig::style_name(key) + " — бонус стиля";
    return title_case(key);
}

// Makes a new record of the block and leaves earlier ones as they were, since recorded states may
// still point to them. Names are shared, figures are written anew, and the record becomes the
// block's current one.
const SharedStats* CombatService::_remake_shared_stats(const StatBlock& block, bool healing) {
    if (!block.store) block.store = std::make_shared<RecordStore>();
    RecordStore& store = *block.store;
    SharedStats& shared = store.stats.take_one();
    // Rows are only ever appended and keep their names, so one list of names, extended as
    // rows are added, serves every record of the block.
    const SharedStats* before = block.shared;
    const size_t rows = block.rows.size();
    std::vector<StatRowText>& texts = store.statTexts;
    // Only names of rows added since the last record are appended. The list can therefore hold
    // more names than an older record has figures, and the two match by position.
    for (size_t i = texts.size(); i < rows; ++i) {
        const StatRow& row = block.rows[i];
        texts.push_back({row.key, row.name, row.icon, row.color, row.styleId});
    }
    shared.texts = &texts;
    const std::span<StatRowFigures> figures = store.statFigures.take_for_overwrite(rows);
    // A row's kind rarely changes: the ones recorded last time serve while no kind changed.
    const size_t kept_rows =
        before && before->kindChanges == block.kindChanges ? std::min(before->figures.size(), rows)
                                                           : 0;
    const StatRow* const from = block.rows.data();
    StatRowFigures* const to = figures.data();
    // Summed in booking order from nothing, as the record has always summed it. Each row is
    // copied whole in one pass; only rows whose kind may have changed look it up.
    double total = 0.0;
    // The index runs on from the first loop into the second: rows known before take their kind
    // from the last record, and new ones look it up. Together the loops write every slot of the
    // run taken above.
    size_t i = 0;
    if (kept_rows > 0) {
        const StatRowFigures* const kept = before->figures.data();
        for (; i < kept_rows; ++i) {
            const StatRow& row = from[i];
            to[i] = {kept[i].damageType, row.count, row.amount};
            total += row.amount;
        }
    }
    for (; i < rows; ++i) {
        const StatRow& row = from[i];
        to[i] = {store.kind(row.damageType), row.count, row.amount};
        total += row.amount;
    }
    shared.figures = figures;
    shared.healing = healing;
    shared.kindChanges = block.kindChanges;
    shared.total = total;
    block.shared = &shared;
    block.serialized_fresh = true;
    return &shared;
}

// The short way for a block whose rows only gained counts and amounts. The row count and the kinds
// are taken from the record before, so it may only be used when no row was added and no kind
// changed since then; otherwise _remake_shared_stats is needed.
const SharedStats* CombatService::_refresh_shared_stats(const StatBlock& block,
                                                       const SharedStats& before, bool healing) {
    RecordStore& store = *block.store;
    SharedStats& shared = store.stats.take_one();
    const size_t rows = before.figures.size();
    StatRowFigures* const to = store.statFigures.take_for_overwrite(rows).data();
    const StatRowFigures* kept = before.figures.data();
    const StatRow* from = block.rows.data();
    // Summed in booking order from nothing, as every record of the block sums it.
    double total = 0.0;
    for (StatRowFigures* out = to; out != to + rows; ++out, ++kept, ++from) {
        *out = {kept->damageType, from->count, from->amount};
        total += from->amount;
    }
    shared.texts = before.texts;
    shared.figures = {to, rows};
    shared.healing = healing;
    shared.kindChanges = block.kindChanges;
    shared.total = total;
    block.shared = &shared;
    block.serialized_fresh = true;
    return &shared;
}

Dict CombatService::_serialize_stats(const StatBlock& block, bool healing) {
    return _shared_stats(block, healing)->dict();
}

RecordStore& CombatService::_record_store(const Combatant& holder) {
    if (!holder.recordStore) holder.recordStore = std::make_shared<RecordStore>();
    return *holder.recordStore;
}

// The records of a duel point into the fighters' stores. Sharing ownership of each store keeps
// those pointers valid after the fighters are gone; stores that were never made are passed over.
void CombatService::_keep_records(DuelRecord& record, const Combatant& fighter) {
    for (const auto* store : {&fighter.recordStore, &fighter.damageDealtStats.store,
                              &fighter.damageTakenStats.store, &fighter.healingStats.store})
        if (*store) record.kept.push_back(*store);
}

const SharedStyleApplications* CombatService::_remake_shared_style_applications(
    const Combatant& holder) {
    RecordStore& store = _record_store(holder);
    SharedStyleApplications& shared = store.styleApplications.take_one();
    // Styles and rows are only ever appended and keep their names.
    const SharedStyleApplications* before = holder.styleApplicationsShared;
    // Comparing the numbers of styles and rows is enough to see whether names are missing, because
    // nothing is removed or renamed. A single new row makes a whole new list, and older records
    // keep theirs.
    bool same_names = before && before->texts->styles.size() == holder.styleApplications.size();
    for (size_t s = 0; same_names && s < holder.styleApplications.size(); ++s)
        same_names =
            before->texts->styles[s].rows.size() == holder.styleApplications[s].rows.size();
    if (same_names) {
        shared.texts = before->texts;
    } else {
        // Made with room for every name: a new list is made each time a name is added.
        auto texts = std::make_unique<StyleApplicationTexts>();
        texts->styles.reserve(holder.styleApplications.size());
        for (const auto& style : holder.styleApplications) {
            StyleApplicationTexts::Style& names = texts->styles.emplace_back();
            names.styleId = style.styleId;
            names.rows.reserve(style.rows.size());
            for (const auto& row : style.rows) names.rows.emplace_back(row.key, row.name);
        }
        // Each list sits behind its own pointer, so its address stays the same when styleTexts
        // grows and records can keep referring to it.
        shared.texts = store.styleTexts.emplace_back(std::move(texts)).get();
    }
    // Every style's figures in one run.
    size_t all_rows = 0;
    for (const auto& style : holder.styleApplications) all_rows += style.rows.size();
    const auto lists = store.styleLists.take_for_overwrite(holder.styleApplications.size());
    const auto numbers = store.styleFigures.take(all_rows);
    size_t at = 0;
    for (size_t s = 0; s < holder.styleApplications.size(); ++s) {
        const auto& rows = holder.styleApplications[s].rows;
        for (size_t r = 0; r < rows.size(); ++r)
            numbers[at + r] = {rows[r].count, rows[r].amount};
        // Each style gets its part of the common run. Two styles with 2 and 3 rows take positions
        // 0 to 1 and 2 to 4, and the offset moves on by each style's row count.
        lists[s] = numbers.subspan(at, rows.size());
        at += rows.size();
    }
    shared.figures = lists;
    holder.styleApplicationsShared = &shared;
    holder.styleApplicationsFresh = true;
    return &shared;
}

Dict CombatService::_serialize_style_applications(const Combatant& holder) {
    return _shared_style_applications(holder)->dict();
}

// --- events and records that leave the duel ----------------------------------------------

void CombatService::_emit_visual_event(Combatant& source, const Combatant& target,
                                       std::string_view type, double elapsed, Dict data) {
    // Counted even when no presentation is kept, so the counter ends at the same number in both
    // modes. Only the stored event is left out.
    source.visualEventCounter += 1;
    if (!_keep_presentation) return;
    // Its record is made only when a side shows it.
    source.visualEvents.add({source.visualEventCounter, std::string(type), elapsed,
                             source.playerId, target.playerId,
                             std::move(data)});
}

SideState CombatService::_capture_side(const Combatant& c, double elapsed) {
    // Within a duel the names, the shown stats and the style records are frozen when it
    // begins (the fighter is the duel's own), so they are taken once; a record made by hand
    // is compared whole.
    const SideConstants* known = c.sideConstants;
    const SideConstants* constants = known && c.lookups.active ? known : _side_constants(c);
    if (!_keep_presentation) {
        // Summed in booking order, as the shared block sums it.
        double dealt = 0.0;
        // Floating-point sums depend on their order, so the rows are added in the same order as in
        // the shared record and both modes give the same total.
        for (const auto& row : c.damageDealtStats.rows) dealt += row.amount;
        return SideState{.constants = constants, .hp = c.hp, .damageDealt = dealt};
    }
    return _capture_shown_side(c, elapsed, constants);
}

// Returns the fighter's unchanging data and makes it at first use. Within a duel the kept record
// is trusted without comparing; outside one, any differing field leads to a new record.
const SideConstants* CombatService::_side_constants(const Combatant& c) {
    const SideConstants* known = c.sideConstants;
    // A bare record reads only the names of these, so there the three records, each a copy
    // for every fighter, are left null.
    const bool shown = _keep_presentation;
    if (!known ||
        (!c.lookups.active &&
         (known->playerId != c.playerId || known->name != c.name ||
          known->gladiatorId != c.gladiatorId || known->gladiatorName != c.gladiatorName ||
          known->hudStats != c.hudStats || known->styleLevels != c.styleLevels ||
          known->styleCounts != c.styleCounts))) {
        // Kept in the fighter's store (made there empty): states recorded before still point
        // to the one before.
        SideConstants& fresh = _record_store(c).constants.take_one();
        fresh.playerId = c.playerId;
        fresh.name = c.name;
        fresh.gladiatorId = c.gladiatorId;
        fresh.gladiatorName = c.gladiatorName;
        if (shown) {
            fresh.hudStats = c.hudStats.get();
            fresh.styleLevels = c.styleLevels.get();
            fresh.styleCounts = c.styleCounts.get();
            // The value stays unset when the shown stats have no numeric attack speed, and
            // _capture_shown_side then uses the fighter's own attack speed as its base.
            const Dict* speed = dict::find(c.hudStats, "attackSpeed");
            if (speed && (speed->is_number() || speed->is_boolean()))
                fresh.hudAttackSpeed = dict::as_float(*speed);
        }
        c.sideConstants = &fresh;
    }
    return c.sideConstants;
}

SideState CombatService::_capture_shown_side(const Combatant& c, double elapsed,
                                             const SideConstants* constants) {
    const SharedStyleApplications* applications = _shared_style_applications(c);
    const SharedStats* damage = _shared_stats(c.damageDealtStats, false);
    const SharedStats* taken = _shared_stats(c.damageTakenStats, false);
    const SharedStats* healing = _shared_stats(c.healingStats, true);
    const double speed = _effective_attack_speed(c, elapsed);
    const double base = constants->hudAttackSpeed.value_or(c.attackSpeed);
    // How far the effective speed is from the fighter's unmodified rate; the shown speed is scaled
    // by it. With a scale of 1, an attack speed of 1.0 and an effective 1.5 give 1.5, so a shown
    // base of 100 reads 150. The bound of 0.05 prevents a division by zero.
    const double factor = speed / (std::max(c.attackSpeed, 0.05) * GameConfig::ATTACK_SPEED_SCALE);
    const double mana_regen = _effective_mana_regen(c, elapsed);
    // End times are turned into time left, and an effect that is over shows 0 instead of a
    // negative value.
    const auto remaining = [&](double until) { return std::max(0.0, until - elapsed); };
    // Every field named, so the state is written once where it stands.
    return SideState{.constants = constants,
                     .styleApplications = applications,
                     .damageStats = damage,
                     .damageTakenStats = taken,
                     .healingStats = healing,
                     .visualEvents = nullptr,
                     .visualEventCount = c.visualEvents.size(),
                     .attackSpeedBase = base,
                     .attackSpeed = base * factor,
                     .attacksPerSecond = speed,
                     .hp = c.hp,
                     .maxHp = c.maxHp,
                     .shield = c.shield,
                     .wardHp = c.wardHp,
                     .wardMaxHp = c.wardMaxHp,
                     .mana = c.mana,
                     .maxMana = c.maxMana,
                     .regenPerSecond = c.regenPerSecond,
                     .manaRegenPerSecond = mana_regen,
                     .stunRemaining = remaining(c.stunUntil),
                     .silenceRemaining = remaining(c.silenceUntil),
                     .disarmRemaining = remaining(c.disarmUntil),
                     .lockRemaining = remaining(c.lockUntil),
                     .frostStacks = c.frostStacks + c.s11PermanentFrost,
                     .poisonStacks = c.poisonStacks,
                     .vulnerability = c.vulnerability,
                     .chaosPoints = c.chaosPoints,
                     .souls = c.souls,
                     .furyStacks = c.furyStacks + c.s11PermanentFury,
                     .attacksLanded = c.attacksLanded,
                     .level = c.hudLevel,
                     .ultCasts = c.ultCasts,
                     .damageDealt = damage->total};
}

void CombatService::_capture(std::vector<DuelState>& states, int round, double elapsed,
                             const Combatant& left, const Combatant& right) {
    // Each side is made in the new state's place, left first.
    states.emplace_back(round, elapsed, [&] { return _capture_side(left, elapsed); },
                        [&] { return _capture_side(right, elapsed); });
}

Dict CombatService::_make_side(const Combatant& c, double elapsed) {
    SideState side = _capture_side(c, elapsed);
    // A captured state holds only the number of events, so the list is attached here before the
    // conversion. The pointer refers to the fighter itself, which is still there because the
    // dictionary is made at once.
    side.visualEvents = &c.visualEvents;
    return side.to_dict();
}

Dict CombatService::_snapshot(int round, double elapsed, const Combatant& left,
                              const Combatant& right) {
    return {{"round", round},
            {"elapsed", elapsed},
            {"left", _make_side(left, elapsed)},
            {"right", _make_side(right, elapsed)}};
}

void CombatService::_card_debug_log(const Combatant& source, std::string_view label,
                                    std::string_view key, double amount) const {
    if (!GameConfig::CARD_DEBUG_LOGS) return;
    const std::string name = source.name.empty() ? "?" : source.name;
    char buffer[512];
    // The views need not end in a zero byte, which %s requires, so they are copied into strings
    // that live until the call is done. snprintf cuts a longer line to fit the buffer and still
    // terminates it.
    std::snprintf(buffer, sizeof(buffer), "[CARD] %s | карта=%s | игрок=%s | сила=%.1f",
                  std::string(label).c_str(), std::string(key).c_str(), name.c_str(), amount);
    console::info(buffer);
}
