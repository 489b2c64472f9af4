#pragma once
// DuelRecord: the typed result of one duel as the simulator produces it. Every recorded
// state keeps its fighters' numbers by value and shares whatever did not change since the
// state before (statistics rows, style applications, identity and shown stats, the visual
// events by count), so recording a state costs a few dozen numbers instead of two deep
// records. What the states share lives in RecordStores the record keeps alive; a state
// points into them without counting references. The DuelResult records (snapshots, playback timeline, its entries) are built from
// it only when someone asks for them; the match engine plays a duel back from the typed
// record and builds an entry only for a frame that has a listener. Owned by whoever ran the
// duel; it needs nothing of the simulator once made.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/dict.h"
#include "services/chunk_store.h"
#include "services/combat_presentation.h"
#include "services/combatant.h"

// What a side shows that rarely or never changes within a duel.
struct SideConstants {
    std::string playerId, name, gladiatorId, gladiatorName;
    Dict hudStats, styleLevels, styleCounts;
    std::optional<double> hudAttackSpeed;  // the shown stats' attackSpeed when it is a number
};

// The record `built` holds, moved out and dropped, or made by `build` when none is.
template <typename Build>
Dict take_built(std::unique_ptr<Dict>& built, Build build) {
    if (!built) return build();
    Dict taken = std::move(*built);
    built.reset();
    return taken;
}

// The names of a block's rows, which never change once booked: shared until a row is added.
struct StatRowText {
    std::string key, name, icon, color, styleId;
};

// The figures of one row at a recorded moment.
struct StatRowFigures {
    const std::string* damageType = nullptr;  // one of its RecordStore's kinds once recorded
    int count = 0;
    double amount = 0.0;
};

// The statistics rows of one block at a recorded moment, in booking order.
struct SharedStats {
    // The names of the block's rows, shared by all its records: the first figures.size()
    // are this one's. Kept in the block's RecordStore.
    const std::vector<StatRowText>* texts = nullptr;
    std::span<const StatRowFigures> figures;  // kept in the block's RecordStore
    double total = 0.0;
    bool healing = false;
    int kindChanges = 0;  // the block's count of kind changes when recorded
    const Dict& dict() const;  // the CombatStatsBlock, built once
    // The same record for a caller that keeps it: built anew (and not kept here) unless
    // already built.
    Dict dict_copy() const { return built_ ? *built_ : _build(); }
    // The same record for its last user: the built one handed over (a later ask builds it
    // anew).
    Dict dict_taken() const { return take_built(built_, [this] { return _build(); }); }
    // Turns `block`, the record of `before` (an earlier state of the same block), into this
    // one's in place: rows keep their objects, only figures and order change. False when
    // `block` does not hold `before`; it must then be built anew.
    bool patch(Dict& block, const SharedStats& before) const;

  private:
    Dict _build() const;
    // Made only when asked for: most recorded blocks are never shown.
    mutable std::unique_ptr<Dict> built_;
};

// The names in a fighter's style applications, which never change once booked: shared
// until a style or a row is added.
struct StyleApplicationTexts {
    struct Style {
        std::string styleId;
        std::vector<std::pair<std::string, std::string>> rows;  // key and name
    };
    std::vector<Style> styles;
};

// The style applications of a fighter at a recorded moment: per style, per row, the count
// and amount.
struct SharedStyleApplications {
    using Figures = std::span<const std::pair<int, double>>;
    const StyleApplicationTexts* texts = nullptr;  // kept in the fighter's RecordStore
    std::span<const Figures> figures;  // per style; kept in the fighter's RecordStore
    const Dict& dict() const;
    Dict dict_copy() const { return built_ ? *built_ : _build(); }
    Dict dict_taken() const { return take_built(built_, [this] { return _build(); }); }
    // As SharedStats::patch.
    bool patch(Dict& block, const SharedStyleApplications& before) const;

  private:
    Dict _build() const;
    // Made only when asked for: most recorded blocks are never shown.
    mutable std::unique_ptr<Dict> built_;
};

// The memory behind the recorded statistics of one block, or behind one fighter's style
// applications and identity: every record a duel makes of them and their figures. The
// fighter holds it while it fights and the duel's record once made (recorded states point
// into it), so it goes with the last of them.
struct RecordStore {
    // The booked kind of damage, one copy of each text (a block books very few).
    const std::string* kind(const std::string& text) {
        for (const auto& known : kinds)
            if (*known == text) return known.get();
        return kinds.emplace_back(std::make_unique<const std::string>(text)).get();
    }

    std::vector<std::unique_ptr<const std::string>> kinds;
    std::vector<StatRowText> statTexts;  // a block's row names, in booking order
    std::vector<std::unique_ptr<const StyleApplicationTexts>> styleTexts;
    ChunkStore<SideConstants> constants;
    ChunkStore<SharedStats> stats;
    ChunkStore<StatRowFigures> statFigures;
    ChunkStore<SharedStyleApplications> styleApplications;
    ChunkStore<SharedStyleApplications::Figures> styleLists;
    ChunkStore<std::pair<int, double>> styleFigures;
};

// One fighter at a recorded moment. What it points to lives in the RecordStores (and the
// event lists) that its DuelRecord keeps, or, for a side recorded on its own, in the fighter.
struct SideState {
    const SideConstants* constants = nullptr;
    const SharedStyleApplications* styleApplications = nullptr;
    const SharedStats *damageStats = nullptr, *damageTakenStats = nullptr,
                      *healingStats = nullptr;
    // The fighter's visual events: the first `visualEventCount` of this list (it only grows).
    const VisualEventList* visualEvents = nullptr;
    size_t visualEventCount = 0;
    double attackSpeedBase = 0.0, attackSpeed = 0.0, attacksPerSecond = 0.0;
    double hp = 0.0, maxHp = 0.0, shield = 0.0, wardHp = 0.0, wardMaxHp = 0.0;
    double mana = 0.0, maxMana = 0.0, regenPerSecond = 0.0, manaRegenPerSecond = 0.0;
    double stunRemaining = 0.0, silenceRemaining = 0.0, disarmRemaining = 0.0,
           lockRemaining = 0.0;
    double frostStacks = 0.0, poisonStacks = 0.0, vulnerability = 0.0, chaosPoints = 0.0;
    double souls = 0.0, furyStacks = 0.0;
    int attacksLanded = 0, level = 1, ultCasts = 0;
    double damageDealt = 0.0;  // the damage statistics' total, kept in bare records too

    Dict to_dict() const;  // the CombatSide
};

// One basic attack for the playback: an AttackCue.
struct AttackCue {
    std::string clip;
    double duration = 0.0, contactPhase = 0.0, windup = 0.0;
    std::string id, sourceId, targetId, heroId;
    double time = 0.0;
    bool landed = false;

    Dict to_dict() const;
};

// One recorded state: a DuelSnapshot.
struct DuelState {
    DuelState() = default;
    // Each side made by its maker in place, left first.
    template <class MakeLeft, class MakeRight>
    DuelState(int round_, double elapsed_, MakeLeft&& make_left, MakeRight&& make_right)
        : round(round_), elapsed(elapsed_), left(make_left()), right(make_right()) {}

    int round = 0;
    double elapsed = 0.0;
    SideState left, right;

    Dict to_dict() const;
};

struct DuelRecord {
    DuelRecord() = default;
    DuelRecord(const DuelRecord&) = default;
    DuelRecord(DuelRecord&&) = default;
    DuelRecord& operator=(const DuelRecord&) = default;
    DuelRecord& operator=(DuelRecord&&) = default;
    // Gives the states' buffer to the next duel recorded on this thread (see state_buffer).
    ~DuelRecord();
    // An empty buffer for a duel's states, with room for a few hundred: one that a record
    // gave back when it went, or a new one. A buffer that size freed and made anew for
    // every duel costs the allocator a sweep of its small free blocks each time.
    static std::vector<DuelState> state_buffer();

    std::string leftId, rightId, winnerId, loserId;
    bool creep = false;  // a creep duel: the result says so
    // Made without its presentation: the states hold only their time, the fighters' ids,
    // health and damage dealt, and no record is built from it.
    bool bare = false;
    Dict s11Progress = Dict::object();
    std::vector<DuelState> states;   // presentation states in time order
    std::vector<size_t> snapshots;   // the cadence snapshots, then the final one (state indexes)
    std::vector<AttackCue> attacks;  // in attack order
    std::vector<PresentationMoment> timeline;
    // What the states point into: the fighters' RecordStores and final event lists.
    std::vector<std::shared_ptr<const void>> kept;

    // The PresentationEntry of one moment of the timeline.
    Dict entry_dict(size_t moment) const;
    // The same, made from the entry of an earlier moment of this duel (as entry_dict gave
    // it, or as the playback left it after a frame): what did not change since is kept,
    // the new visual events are appended, so a playback does not copy the whole record at
    // every frame.
    //
    // Entries made so lend the attack cues' records instead of copying them: hold_entry and
    // the next next_entry_dict give them back, so a playback builds each cue once.
    Dict next_entry_dict(Dict&& earlier, size_t earlier_moment, size_t moment) const;
    // entry_dict for a playback: the first entry of a chain of next_entry_dict.
    Dict lent_entry_dict(size_t moment) const;
    // The entry of `moment` as a playback repeats it while its duel does not move: no cues,
    // vitals not instant.
    void hold_entry(Dict& entry, size_t moment) const;
    // Marks whether the playback shows an entry's vitals at once (a hit) or eased.
    static void set_instant_vitals(Dict& entry, bool instant);
    double entry_time(size_t moment) const {
        return static_cast<double>(timeline[moment].key) / 1000000.0;
    }
    const DuelState& entry_state(size_t moment) const {
        return states[static_cast<size_t>(timeline[moment].state)];
    }
    // The whole DuelResult record.
    Dict to_dict() const;
    // Gives the cue records a playback built to the next playbacks on this thread, which
    // fill them for their own cues (past a few rounds' worth they are freed from their
    // leaves up, dict::release); this record's are built anew if asked for again.
    void release_cue_records();

  private:
    const std::vector<Dict>& _attack_dicts() const;
    // A cue's record: moved out of the kept ones when lent, copied otherwise; built anew
    // while none is kept (not made yet, or lent out).
    Dict _cue(int index, bool lend) const;
    // Puts the lent records of `cues` in `list` (an entry's cue list) back.
    void _take_back(Dict& list, const CueList& cues) const;
    // Adds the moment's time and cues to the record of its state.
    void _finish(Dict& entry, size_t moment, bool lend) const;
    mutable std::vector<Dict> _attack_records;
    mutable bool _attack_records_built = false;
};
