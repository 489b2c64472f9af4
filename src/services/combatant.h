#pragma once
// Combatant: the working record of one fighter for one duel. The combatant builder hands it
// over as a Dict; the duel simulator reads that once into this typed record, changes it in
// place tick by tick and writes Dicts again only at its boundary (sides, snapshots, results).
// Fields keep the names of the record's keys. Mechanics modules keep any field of their own
// in `ext`. Owned by the duel that built it and dropped with it.

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/dict.h"
#include "core/hero_combat_timing.h"
#include "services/duel_keys.h"
#include "services/mechanic_fields.h"
#include "services/shared_record.h"

struct SharedStats;
struct SharedStyleApplications;
struct SideConstants;
struct RecordStore;

// One source row of a statistics block.
struct StatRow {
    std::string key;
    std::string name;
    std::string icon;
    std::string color;
    std::string styleId;
    std::string damageType;  // the booked kind; empty until a booking names one
    int count = 0;
    double amount = 0.0;
};

// The rows of one statistic in order of first booking.
struct StatBlock {
    std::vector<StatRow> rows;
    StatRow* find(std::string_view key);
    std::size_t hint = 0;  // the row found last, asked first
    int regenRow = -1;     // the row of "regen", once booked: healing booked on every tick
    // The rows of the keys booked on nearly every hit, once booked (rows are only appended).
    std::array<int, static_cast<std::size_t>(StatKey::Count_)> keyRows{-1, -1, -1};
    // The rows as last recorded, kept until the next booking: most recorded states share it.
    // It lives in `store`, as do its forerunners.
    mutable const SharedStats* shared = nullptr;
    mutable bool serialized_fresh = false;
    mutable std::shared_ptr<RecordStore> store;
    // Counts the changes of a row's damageType (every writer bumps it), so a record knows the
    // kinds of the last one still hold without comparing texts.
    int kindChanges = 0;
};

struct StyleApplicationRow {
    std::string key;
    std::string name;
    int count = 0;
    double amount = 0.0;
};

struct StyleApplications {
    std::string styleId;
    std::vector<StyleApplicationRow> rows;
};

struct PoisonSource {
    std::string key;
    double stacks = 0.0;
};

struct TempAttack {
    double amount = 0.0;
    double until = 0.0;
};

// One running toxin of viper's poison attack.
struct ViperToxin {
    double until = 0.0;
    double nextAt = 0.0;
    double damage = 0.0;
};

struct HeroDot {
    double damage = 0.0;
    double interval = 0.05;
    double nextAt = 0.0;
    double until = 0.0;
    std::string key;
};

// The visual events of one fighter, in the order they happened: only ever appended to, so
// recorded states share the list and know their part by its length. The records of the
// events (the VisualEvent objects a side shows) are made when first asked for and kept, as
// most duels are never watched; a list and its records are read on one thread.
class VisualEventList {
  public:
    struct Event {
        int number = 0;  // the fighter's count of events, this one included
        std::string type;
        double elapsed = 0.0;
        std::string sourceId, targetId;
        Dict data;  // keys added to the record, over its own where they repeat one
    };
    void add(Event event) { events_.push_back(std::move(event)); }
    std::size_t size() const { return events_.size(); }
    bool empty() const { return events_.empty(); }
    // The records of all events so far: the array the side shows.
    const Dict& dict() const;
    const Dict& operator[](std::size_t i) const { return dict()[i]; }
    // The record of event `i` for a caller that keeps it: the built one handed over (dict()
    // makes it again if asked for later), else one made for the caller. A playback shows
    // each event once in the entry it carries forward.
    Dict take(std::size_t i) const;

  private:
    Dict _make(std::size_t e) const;
    std::vector<Event> events_;
    mutable Dict built_ = Dict::array();  // the records of the first events, as made so far
    mutable std::size_t taken_ = 0;       // built records handed over (left null) since
};

// A small insertion-ordered map from text keys, for the per-source counters of a fighter.
template <typename T>
struct KeyedList {
    std::vector<std::pair<std::string, T>> items;
    T* find(std::string_view key) {
        for (auto& item : items)
            if (item.first == key) return &item.second;
        return nullptr;
    }
    T& at(std::string_view key, T start = T{}) {
        if (T* found = find(key)) return *found;
        items.emplace_back(std::string(key), start);
        return items.back().second;
    }
};

// One logic entry of a card, read once when the duel opens.
struct CardStep {
    CardLogic logic = CardLogic::Other;
    std::string name;              // the logic id as the card gives it
    const Dict* values = nullptr;  // the entry's "values", inside the card definition
    double amount = 0.0;           // its "value" track at the card's copies
    bool lichBonus = false;        // the lich's shard adds to this damage
};

// One logic entry of a hero ability (passive, ultimate, talent), read at its first use in a
// duel.
struct HeroStep {
    CardLogic logic = CardLogic::Other;
    std::string name;              // the logic id as the entry gives it
    const Dict* values = nullptr;  // the entry's "values", inside the fighter's hero record
    double amount = 0.0;           // its "value" track (else "damage") at `tier`
    int tier = 1;                  // the entry's own tier, else the fighter's ability tier
};

// The steps of one ability's "logics" list, which a duel never changes.
struct HeroSteps {
    const Dict* logics = nullptr;
    std::vector<HeroStep> steps;
};

// What a fired passive or talent reads besides its trigger: its chance, its booking key and
// its logics.
struct HeroFiring {
    double chance = 1.0;
    std::string key;
    const Dict* logics = nullptr;
};

// One card of a fighter as the duel sees it: its definition and the fields every event asks.
struct CardView {
    const Dict* card = nullptr;
    bool stats = false;      // mode "stats"
    bool triggered = false;  // mode "trigger", the default
    std::string trigger;
    DuelEvent event = DuelEvent::Other;  // of `trigger`
    int every = 0;                       // seconds between firings of a periodic card; 0: never
    int due = 0;                         // the second a periodic card fires next
    double chance = 1.0;                 // of a triggered card at its copies
    std::string key;                     // the definition's id, the booking key of the effects
    int copies = 0;                      // the fighter's copies of `key`
    std::vector<CardStep> steps;
};

// The trigger of a hero ability, read once when the duel opens.
struct AbilityTrigger {
    DuelEvent event = DuelEvent::Other;
    std::string trigger;
};

// A remembered total of a fighter's cards or talents for one logic and track.
struct LogicTotal {
    std::string logic, track;
    double total = 0.0;
};

// A remembered track of the fighter's hero passive or ultimate at one tier.
struct AbilityTrack {
    bool ultimate = false;
    int tier = 0;
    std::string logic, track;
    double value = 0.0;
};

// A parameter or talent value of the batch heroes' module, resolved against its parameter
// table: what stays fixed for the duel, leaving only the scaling by the current ultimate
// power to be applied at each read. The pointers lead into that process-wide table.
struct BatchTerm {
    double sign = 1.0;
    const Dict* entry = nullptr;  // none: the talent has no such value
    bool ulti = false;
    bool numeric = false;  // the entry is a number (or a flag), read once into `number`
    double number = 0.0;
};

struct BatchValue {
    std::string role, key;  // role: "passive", "ultimate", or the talent suffix for a talent
    bool talent = false;
    bool empty = false;            // a parameter without values; a talent not chosen
    const Dict* entry = nullptr;   // none: the fallback
    bool ulti = false;
    bool numeric = false;  // the entry is a number (or a flag), read once into `number`
    double number = 0.0;
    std::vector<BatchTerm> terms;  // the chosen talents' modifiers of a parameter, in order
    // Where the role and key texts of the first ask lay: the mechanics ask with the same
    // literals every time, so a lookup compares these before any text.
    const char* roleText = nullptr;
    const char* keyText = nullptr;
};

// Hero values the duel asks on every tick, all fixed for the duel (talents, passive tracks at
// the fighter's tier, shard levels): resolved together at the first ask.
struct TickValues {
    double tempoAttackSpeed = 0.0, tempoStacks = 0.0;  // the fury tempo talent
    double arcThreshold = 0.0;       // the arc lightning passive at the fighter's tier
    double arcThresholdTier1 = 0.0;  // the same at tier 1
    double nimbusInterval = 0.0;     // the nimbus talent
    double requiemDamage = 0.0;      // the necromastery passive
    double arcOnAttackSpeed = 0.0, soulAttackSpeed = 0.0;  // talents read by the attack speed
    int pudgeShardLevel = 0;
    // None of the classic heroes' timed mechanics (tempo, shard pulse, arcs, nimbus,
    // requiem) is carried: their per-tick ticker has only the fighter's running state to see.
    bool classicTimersIdle = false;
};

// The hero values the classic heroes' per-hit hooks read (flesh heap, quills, the fiend's
// razes, fury swipes, warpath), all fixed for the duel: resolved together at the first hit of
// a fighter whose hits are not inert. Sums of a passive and a talent track are kept summed.
struct ClassicHitValues {
    double fleshRate = 0.0, fleshCap = 0.0;  // flesh heap passive plus its bonus talent
    double fleshGuard = 0.0;                 // the flesh heap guard talent, per hundred
    double spellLifestealMin = 0.0, spellLifestealMax = 0.0, rotSustain = 0.0;
    double quillThreshold = 0.0, quillReduce = 0.0;  // the passive and the threshold talent
    double razeAttackStack = 0.0, razeEvery = 0.0;
    double swipeStacks = 0.0, swipeBonus = 0.0, swipePermanent = 0.0;
    double swipeDoubled = 0.0;  // the shard's count, unrounded
    double warpathAttack = 0.0, warpathBonus = 0.0;
};

// The style bonuses the stack and damage pipelines read at every application.
enum class StyleBonus : uint8_t {
    PoisonCount,
    PoisonInterval,
    ShieldCount,
    IceCount,
    InjuryCount,
    FuryCount,
    ChaosDamage,
    Count_
};

// What cannot change within a duel: the fighter's card definitions, its hero definition and
// the totals read from them, resolved once when the duel opens. A duel never changes a
// fighter's cards, talents, shards, hero abilities, shown stats or style records, so these
// stay valid to its end. Outside a duel (records made by hand) it stays inactive and every
// lookup asks the catalog.
struct DuelLookups {
    static constexpr std::array<int, 64> filled_hints() {
        std::array<int, 64> hints{};
        hints.fill(-1);
        return hints;
    }

    bool active = false;
    std::vector<CardView> cards;  // parallel to cardCounts
    std::vector<size_t> periodic;  // the cards that fire every few seconds, in card order
    int periodicDue = 0;           // the earliest second one of them fires next
    uint32_t cardEvents = 0;       // bits of the DuelEvent values some triggered card fires on
    uint32_t heroEvents = 0;       // the same of the hero passive and the talents
    // The triggered cards of each event, in card order, listed at the first event raised.
    bool eventCardsListed = false;
    std::array<std::vector<size_t>, static_cast<size_t>(DuelEvent::Count_)> eventCards;
    const Dict* hero = nullptr;
    double ultimateCost = 0.0;  // the hero definition's manaCost of its ultimate
    std::vector<LogicTotal> passive, talents;
    std::vector<AbilityTrack> heroTracks;  // heroPassive and heroUltimate tracks read so far
    // The logic ids of heroPassive and heroUltimate, once listed: any other reads 0.
    bool heroLogicsListed = false;
    std::vector<std::string> passiveLogicIds, ultimateLogicIds;
    int batchPassive = -1;  // whether the batch heroes' passive is carried; -1: not asked yet
    std::vector<BatchValue> batchValues;
    // The batch heroes' shard values read so far: none where the lookup gives the fallback.
    std::vector<std::pair<std::string, std::optional<double>>> batchShards;
    // Which talent suffixes 0..31 were asked (whether chosen) and which are chosen.
    uint32_t batchChosenKnown = 0, batchChosen = 0;
    // Places in batchValues picked by the place of the asking key text; -1: none.
    std::array<int, 64> batchHints = filled_hints();
    unsigned batchGeneration = 0;  // of the parameter table the batch values point into
    // Axe's attack-speed talent, asked on every tick, and the bits of the ultimate power it was
    // read with.
    bool batchSpeedKnown = false;
    uint64_t batchSpeedPower = 0;
    double batchSpeed = 0.0;
    // The logics that the stats cards and the selected talents name at all: any other
    // totals 0 without a search.
    std::vector<std::string> passiveLogics, talentLogics;
    bool passivePeriodic = false;         // heroPassive fires on a timer
    double passiveInterval = 0.0;         // its "interval"
    std::vector<size_t> periodicTalents;  // the talentLogics entries that fire on a timer
    std::vector<std::string> periodicTalentKeys;  // their booking keys, "talent:" and the id
    std::vector<double> periodicTalentIntervals;  // their "interval"
    std::vector<int> periodicTalentSlots;  // their place in periodicTalentDue; -1: no timer
    std::vector<double> periodicTalentDue;  // when each timer fires next
    bool tickValuesKnown = false;
    TickValues tickValues;
    AbilityTrigger passiveTrigger;               // of heroPassive
    std::vector<AbilityTrigger> talentTriggers;  // parallel to talentLogics
    // The stats cards' totals the hits ask, each read at its first ask.
    std::array<double, static_cast<size_t>(PassiveTotal::Count_)> totals{};
    uint32_t totalsKnown = 0;
    int batchHero = -2;  // index among the batch heroes' ids, -1 for none; -2: not asked yet
    // Viper's shard values per running toxin, read at the first ask.
    bool viperShardKnown = false;
    double viperShardResist = 0.0, viperShardLifesteal = 0.0;
    // Whether the classic heroes' per-hit hooks change nothing for the fighter: 1 yes, 0 no,
    // -1 not asked yet.
    int classicHitsInert = -1;
    // The steps of the hero abilities run so far, each found by its logics list.
    std::vector<HeroSteps> heroSteps;
    // The passive's and the talents' (parallel to talentLogics) firing values, read at the
    // first event that fires one.
    bool heroFiringsRead = false;
    HeroFiring passiveFiring;
    std::vector<HeroFiring> talentFirings;
    // The style bonuses read so far (the style levels stay as they are for the duel).
    std::array<double, static_cast<size_t>(StyleBonus::Count_)> styleBonus{};
    uint32_t styleBonusKnown = 0;
    // Read at the first hit hook that needs them (ClassicHeroMechanics::hit_values).
    bool classicHitValuesKnown = false;
    ClassicHitValues classicHitValues;
    // The swing timing of the fighter's basic attacks, read at its first attack.
    bool attackClipKnown = false;
    AttackClipTiming attackClip;
    // The batch heroes' module's hooks that act on this fighter (CombatHooks::acting_hooks),
    // asked when the duel opens; all of them outside a duel.
    unsigned batchHooks = ~0u;
};

struct Combatant {
    // Identity.
    std::string playerId, name, gladiatorId, gladiatorName;
    int slot = 0;

    // Health, shield, ward.
    double hp = 0.0, maxHp = 0.0, shield = 0.0;
    double wardHp = 0.0, wardMaxHp = 0.0, wardShare = 50.0, wardAttack = 0.0;
    double wardInterval = 1.5, wardNextAttackAt = 1.5;

    // Mana and regeneration.
    double mana = 0.0, maxMana = 100.0, manaRegenPerSecond = 0.0, regenPerSecond = 0.0;
    double healingPowerFlat = 0.0;

    // Attack.
    double damage = 0.0, attackSpeed = 1.0, attackIntervalReduce = 0.0;
    double critChance = 0.0, bonusCritChance = 0.0, critMultiplier = 150.0;
    double evasionChance = 0.0, bonusEvasion = 0.0, evasionDamageReduction = 60.0;
    double lifestealPct = 0.0, attackDamagePct = 0.0;
    double bonusAttackSpeedPct = 0.0, ultimateAttackSpeedPct = 0.0, ursaTempoPct = 0.0;
    double slowPct = 0.0, slowUntil = 0.0;
    double manaRegenDebuffPct = 0.0, manaRegenDebuffUntil = 0.0;
    double damageReducePct = 0.0, damageReduceUntil = 0.0;
    int ultimateAttacksLeft = 0;
    double ultActiveUntil = 0.0;
    bool ursaKeepVulnerability = false;
    double ursaBonusDamage = 0.0;
    bool bonusSwing = false;
    double counterReadyAt = 0.0;
    std::vector<TempAttack> tempAttacks;
    KeyedList<int> adStackCounts, asStackCounts;

    // Control statuses.
    double stunUntil = 0.0, silenceUntil = 0.0, disarmUntil = 0.0, lockUntil = 0.0;

    // Stacks.
    double frostStacks = 0.0, furyStacks = 0.0, poisonStacks = 0.0;
    double vulnerability = 0.0, permanentVulnerability = 0.0, chaosPoints = 0.0;
    std::vector<PoisonSource> poisonSourcesOrder;
    double poisonTickSeconds = 1.0;
    std::optional<double> nextPoisonTickAt;

    // Trance and soul.
    double tranceThreshold = 0.0, tranceLifesteal = 0.0, tranceAttackSpeed = 0.0;
    double tranceDuration = 0.0;
    bool tranceUsed = false;
    double tranceLifestealUntil = 0.0, tranceAsBonus = 0.0, tranceAsUntil = 0.0;
    double soulDuration = 0.0, soulHpPct = 0.0;
    bool soulUsed = false;
    double soulUntil = 0.0;

    // Hero and styles.
    int heroLevel = 1;
    std::array<int, 13> styleLevelByIndex{};  // styleLevels in the fixed style order
    SharedRecord styleLevels = Dict::object();
    SharedRecord styleCounts = Dict::object();
    SharedRecord styleXp = Dict::object();
    double ultimatePowerPercent = 0.0, souls = 0.0;
    double combatElapsed = 0.0;

    // Hero abilities.
    SharedRecord heroPassive = Dict::object();
    SharedRecord heroUltimate = Dict::object();
    Dict talentLogics = Dict::array();
    SharedRecord talentIds = Dict::array();
    SharedRecord shardLevels = Dict::object();
    std::optional<double> nextPassiveAt;  // none: one interval into the fight
    KeyedList<double> talentNextAt;
    std::vector<HeroDot> heroDots;

    // Cards.
    KeyedList<int> cardCounts;
    KeyedList<int> abilityNextSecond;
    bool _triggering = false;
    uint32_t eventBits = 0;               // the "_evt_" flags of the events the duel knows
    std::vector<std::string> eventFlags;  // the "_evt_" flags of any other event that are set

    // Rot (read by the butcher's mechanics).
    double rotInterval = 0.0, rotPct = 0.0, rotUntil = 0.0, rotNextAt = 0.0;
    std::string rotKey;

    // Hand-over between the damage pipeline and the booking.
    double _lastVulnerabilityDamage = 0.0;
    bool _keepVulnerability = false;

    // Fields shared with the mechanics modules.
    double s11PermanentShield = 0.0, s11PermanentFrost = 0.0, s11PermanentFury = 0.0;
    double s11FuryGainBonus = 0.0, s11LastCastTime = 0.0;
    bool s11WardDeathPending = false;
    bool s11TrollMelee = false;
    Dict s11Progress = Dict::object();
    double viperMagicResistancePct = 0.0, viperSpellLifestealPct = 0.0;
    double viperStrikeUntil = 0.0, viperAttackSlow = 0.0, viperBaseManaCut = 0.0;
    // The toxins in the order they landed; `viperToxinsOpen` once the first one landed.
    std::vector<ViperToxin> viperVenomMarks;
    bool viperToxinsOpen = false;
    // Kept by ViperCombat with the toxins, so a tick with nothing due skips them: the earliest
    // hit time of a toxin that still hits, the earliest end of any, and the running toxins
    // the shard bonuses were last worked out from.
    double viperNextHitAt = std::numeric_limits<double>::infinity();
    double viperFirstEnd = std::numeric_limits<double>::infinity();
    size_t viperShardToxins = SIZE_MAX;
    Combatant* foe = nullptr;  // spinyFoe and s11Foe

    // Statistics, style applications, visual events.
    StatBlock damageDealtStats, damageTakenStats, healingStats;
    std::vector<StyleApplications> styleApplications;
    // The style applications and the identity as last recorded, and their forerunners, live
    // in `recordStore`.
    mutable const SharedStyleApplications* styleApplicationsShared = nullptr;
    mutable bool styleApplicationsFresh = false;
    mutable std::shared_ptr<RecordStore> recordStore;
    int visualEventCounter = 0;
    // Only ever appended to: recorded states share it and know their part by its length.
    VisualEventList visualEvents;
    // Identity and shown stats as last recorded.
    mutable const SideConstants* sideConstants = nullptr;

    // Shown stats, counters.
    SharedRecord hudStats = Dict::object();
    int hudLevel = 1;
    int attacksLanded = 0, ultCasts = 0;

    // Working fields of the hero mechanics, typed.
    MechanicFields fields;
    // Every other key of the record, as it came.
    Dict ext = Dict::object();

    mutable DuelLookups lookups;

    Combatant() = default;
    Combatant(const Combatant&) = default;
    Combatant(Combatant&&) = default;
    Combatant& operator=(const Combatant&) = default;
    Combatant& operator=(Combatant&&) = default;
    // Frees the records from their leaves up (dict::release): two fighters go with every duel.
    ~Combatant();
    // For the record readers, which assign every record-valued member of the hero, its
    // styles, abilities and shown stats themselves: those start null instead of as fresh
    // records that are dropped at once.
    struct Unfilled {};
    explicit Combatant(Unfilled);

    // Reads a combatant record as the builder makes it; missing keys keep the defaults.
    static Combatant from_dict(const Dict& record);
    // The same from a record of the caller's own, whose values are taken over, not copied.
    static Combatant from_dict(Dict&& record);

    bool has_health() const { return hp > 0.0; }
    // Reads styleLevelByIndex from styleLevels, as a record reader does.
    void index_style_levels();
    int style_level(std::string_view style_id) const;
    bool event_flag(std::string_view event) const;
    void set_event_flag(std::string_view event, bool on);
    // The same for an event already resolved; `name` is read only for DuelEvent::Other.
    bool event_flag(DuelEvent event, std::string_view name) const {
        if (event != DuelEvent::Other) return (eventBits >> static_cast<unsigned>(event)) & 1u;
        return _named_event_flag(name);
    }
    void set_event_flag(DuelEvent event, std::string_view name, bool on) {
        if (event != DuelEvent::Other) {
            const uint32_t bit = 1u << static_cast<unsigned>(event);
            eventBits = on ? eventBits | bit : eventBits & ~bit;
            return;
        }
        _set_named_event_flag(name, on);
    }
    // The two above for an event of its own name (DuelEvent::Other).
    bool _named_event_flag(std::string_view name) const;
    void _set_named_event_flag(std::string_view name, bool on);
    // The poison record of a source key, created at its first use.
    PoisonSource& poison_source(std::string_view key);
};

// Reads a combatant record handed over key by key, as Combatant::from_dict reads the whole
// record (values taken over): the combatant builder fills a fighter this way without making
// the record first. Each key at most once; finish once, last.
class CombatantReader {
  public:
    static constexpr std::size_t kTypedKeys = 87;  // the keys read into typed fields

    CombatantReader();
    void put(std::string_view key, Dict&& value);
    Combatant finish();

  private:
    Combatant c_{Combatant::Unfilled{}};
    std::array<Dict, kTypedKeys> values_;
    std::array<const Dict*, kTypedKeys> found_;
    std::size_t next_ = 0;  // the position of the next key handed over
};
