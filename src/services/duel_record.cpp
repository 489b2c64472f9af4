#include "services/duel_record.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>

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
    // A written key: its length is known, so the key is made without measuring it.
    template <size_t N, typename Value>
    ObjectBuilder& put(const char (&key)[N], Value&& value) {
        members().emplace_back(std::piecewise_construct, std::forward_as_tuple(key, N - 1),
                               std::forward_as_tuple(std::forward<Value>(value)));
        return *this;
    }
    Dict take() { return std::move(dict_); }

  private:
    Dict::object_t& members() { return dict_.get_ref<Dict::object_t&>(); }
    Dict dict_;
};

// The members of an object by position (the ordered map's own [] takes keys). The library's
// checked accessor is a call on every use, and the playback asks this for every block of
// every frame: an object is reached in place, anything else still goes through it (and
// throws).
using Members = std::vector<Dict::object_t::value_type>;
Members& members_of(Dict& object) {
    if (auto* members = object.get_ptr<Dict::object_t*>()) return *members;
    return object.get_ref<Dict::object_t&>();
}

// Whether `row` is an object of `keys` members, read in place (as members_of).
bool object_of(const Dict& row, size_t keys) {
    const auto* members = row.get_ptr<const Dict::object_t*>();
    return members && members->size() == keys;
}

// The items of `list` when it is an array of `n`, read in place (as members_of); else null.
Dict::array_t* items_of(Dict& list, size_t n) {
    auto* items = list.get_ptr<Dict::array_t*>();
    return items && items->size() == n ? items : nullptr;
}

// Whether a member's key is `name`: a comparison of known length, made in place (these
// checks run for every entry of every frame). The compiler calls the library for keys of
// more than a word, so those are compared as two overlapping words.
template <size_t N>
bool is_key(const std::string& key, const char (&name)[N]) {
    constexpr size_t n = N - 1;
    if (key.size() != n) return false;
    if constexpr (n > 8 && n <= 16) {
        uint64_t a = 0, b = 0, c = 0, d = 0;
        std::memcpy(&a, key.data(), 8);
        std::memcpy(&b, name, 8);
        std::memcpy(&c, key.data() + n - 8, 8);
        std::memcpy(&d, name + n - 8, 8);
        return a == b && c == d;
    } else {
        return std::memcmp(key.data(), name, n) == 0;
    }
}

// Keys the playback adds to a side (instantVitals) and to a state (the moment's four).
constexpr size_t kSideKeys = 35 + 1;
constexpr size_t kStateKeys = 4 + 4;

}  // namespace

const Dict& SharedStats::dict() const {
    if (!built_) built_ = std::make_unique<Dict>(_build());
    return *built_;
}

namespace {

// Row indexes by amount, largest first; rows of equal amount keep their booking order. A
// short list without NaN is sorted in place by insertion, which orders exactly as the stable
// sort does and needs no buffer of its own.
template <typename Amount>
void rank_into(std::vector<size_t>& order, size_t rows, Amount amount) {
    order.clear();
    bool plain = rows <= 32;
    for (size_t i = 0; i < rows; ++i) {
        order.push_back(i);
        plain = plain && !std::isnan(amount(i));
    }
    const auto before = [&](size_t a, size_t b) { return amount(a) > amount(b); };
    if (!plain) {
        std::stable_sort(order.begin(), order.end(), before);
        return;
    }
    for (size_t i = 1; i < rows; ++i) {
        const size_t row = order[i];
        size_t j = i;
        for (; j > 0 && before(row, order[j - 1]); --j) order[j] = order[j - 1];
        order[j] = row;
    }
}

// The ranking of an earlier state's first `kept` rows, read off `now_order` (this state's
// ranking) where it holds: ranked by amount, largest first, ties in booking order, the order
// is the only one that satisfies that, so rows whose earlier amounts are in that order
// within `now_order` are ranked anew only when they are not.
template <typename Amount>
void rank_earlier_into(std::vector<size_t>& order, const std::vector<size_t>& now_order,
                       size_t kept, Amount amount) {
    order.clear();
    bool ordered = true;
    for (const size_t i : now_order) {
        if (i >= kept) continue;
        const double a = amount(i);
        if (std::isnan(a)) {
            ordered = false;
            break;
        }
        if (!order.empty()) {
            const size_t last = order.back();
            const double b = amount(last);
            if (!(b > a || (b == a && last < i))) {
                ordered = false;
                break;
            }
        }
        order.push_back(i);
    }
    if (!ordered || order.size() != kept) rank_into(order, kept, amount);
}

// rank_into for a list of at most kShortRows rows, into an array of the caller's: the same
// insertion, so the same order. False (and `order` not to be read) for a longer list or one
// holding NaN, which rank_into orders its own way.
constexpr size_t kShortRows = 8;
template <typename Amount>
bool rank_short(size_t (&order)[kShortRows], size_t rows, Amount amount) {
    if (rows > kShortRows) return false;
    for (size_t i = 0; i < rows; ++i) {
        const double a = amount(i);
        if (std::isnan(a)) return false;
        size_t j = i;
        for (; j > 0 && a > amount(order[j - 1]); --j) order[j] = order[j - 1];
        order[j] = i;
    }
    return true;
}

template <typename Amount>
std::vector<size_t> ranked(size_t rows, Amount amount) {
    std::vector<size_t> order;
    order.reserve(rows);
    rank_into(order, rows, amount);
    return order;
}

// Orders kept between patches, so that ranking rows allocates nothing (a playback runs on
// one thread).
struct RankBuffers {
    std::vector<size_t> before, now, place;
};
RankBuffers& rank_buffers() {
    thread_local RankBuffers buffers;
    return buffers;
}

// The member under `key` without building a key string, asking first where `hint` found it
// last time (the shown stats of every fighter have their keys in the same places); null when
// missing.
template <size_t N>
Dict* find_member(Dict& object, const char (&key)[N], size_t& hint) {
    Members& members = members_of(object);
    if (hint < members.size() && is_key(members[hint].first, key)) return &members[hint].second;
    for (size_t i = 0; i < members.size(); ++i) {
        if (!is_key(members[i].first, key)) continue;
        hint = i;
        return &members[i].second;
    }
    return nullptr;
}

// Writes a number over a member of the same kind without building a value for it.
void set_number(Dict& member, int value) {
    if (auto* number = member.get_ptr<Dict::number_integer_t*>())
        *number = value;
    else
        member = value;
}
void set_flag(Dict& member, bool value) {
    if (auto* flag = member.get_ptr<Dict::boolean_t*>())
        *flag = value;
    else
        member = value;
}
void set_number(Dict& member, double value) {
    if (auto* number = member.get_ptr<Dict::number_float_t*>())
        *number = value;
    else
        member = value;
}

std::string row_damage_type(const StatRowText& text, const StatRowFigures& row, bool healing) {
    return healing                  ? "healing"
           : row.damageType->empty() ? CombatService::_damage_type(text.key, text.styleId)
                                     : *row.damageType;
}

Dict stat_row(const StatRowText& text, const StatRowFigures& row, bool healing, double total) {
    return ObjectBuilder(9)
        .put("key", text.key)
        .put("name", text.name)
        .put("icon", text.icon)
        .put("color", text.color)
        .put("styleId", text.styleId)
        .put("damageType", row_damage_type(text, row, healing))
        .put("count", row.count)
        .put("amount", row.amount)
        .put("percent", total > 0.0 ? row.amount / total : 0.0)
        .take();
}

Dict style_row(const std::pair<std::string, std::string>& names, const std::pair<int, double>& row) {
    return ObjectBuilder(4)
        .put("key", names.first)
        .put("name", names.second)
        .put("count", row.first)
        .put("amount", row.second)
        .take();
}

// Rebuilds `list`, the rows of an earlier moment in that moment's order (`before_order`), as
// the rows `now_order` ranks: kept rows are moved to their new place and get their new
// figures from `refresh`, rows booked since are made by `make`. False when `list` does not
// hold the earlier rows.
template <typename Refresh, typename Make>
bool rerank(Dict& list, const std::vector<size_t>& before_order, const std::vector<size_t>& now_order,
            size_t row_keys, Refresh refresh, Make make) {
    Dict::array_t* items = items_of(list, before_order.size());
    if (!items) return false;
    auto& rows = *items;
    for (const Dict& row : rows)
        if (!object_of(row, row_keys)) return false;
    const size_t kept = before_order.size();
    bool same_order = now_order.size() >= kept;
    for (size_t p = 0; same_order && p < kept; ++p) same_order = now_order[p] == before_order[p];
    if (same_order) {
        for (size_t p = 0; p < kept; ++p) refresh(rows[p], now_order[p]);
        rows.reserve(now_order.size());
        for (size_t p = kept; p < now_order.size(); ++p) rows.push_back(make(now_order[p]));
        return true;
    }
    std::vector<size_t>& place = rank_buffers().place;
    place.assign(kept, 0);
    for (size_t p = 0; p < kept; ++p) place[before_order[p]] = p;
    Dict::array_t reordered;
    reordered.reserve(now_order.size());
    for (const size_t i : now_order) {
        if (i < kept) {
            reordered.push_back(std::move(rows[place[i]]));
            refresh(reordered.back(), i);
        } else {
            reordered.push_back(make(i));
        }
    }
    rows = std::move(reordered);
    return true;
}

}  // namespace

Dict SharedStats::_build() const {
    Dict entries = Dict::array();
    entries.get_ref<Dict::array_t&>().reserve(figures.size());
    for (const size_t i : ranked(figures.size(), [&](size_t r) { return figures[r].amount; }))
        entries.push_back(stat_row((*texts)[i], figures[i], healing, total));
    return ObjectBuilder(2).put("total", total).put("entries", std::move(entries)).take();
}

bool SharedStats::patch(Dict& block, const SharedStats& before) const {
    if (before.healing != healing || !texts || !before.texts ||
        texts->size() < figures.size() || before.texts->size() < before.figures.size() ||
        before.figures.size() > figures.size() || !object_of(block, 2))
        return false;
    Members& members = members_of(block);
    if (!is_key(members[0].first, "total") || !is_key(members[1].first, "entries")) return false;
    // Records of one block share their list of names: only lists of their own are compared.
    for (size_t i = 0; texts != before.texts && i < before.figures.size(); ++i) {
        const StatRowText &a = (*before.texts)[i], &b = (*texts)[i];
        if (&a != &b && (a.key != b.key || a.name != b.name || a.icon != b.icon ||
                         a.color != b.color || a.styleId != b.styleId))
            return false;
    }
    // Inlined: it runs for every kept row of every patch, where a call costs about as much
    // as the refresh itself.
    const auto refresh = [&](Dict& row, size_t i) __attribute__((always_inline)) {
        Members& fields = members_of(row);
        const StatRowFigures& figure = figures[i];
        if (figure.damageType != before.figures[i].damageType &&
            *figure.damageType != *before.figures[i].damageType)
            fields[5].second = row_damage_type((*texts)[i], figure, healing);
        set_number(fields[6].second, figure.count);
        set_number(fields[7].second, figure.amount);
        set_number(fields[8].second, total > 0.0 ? figure.amount / total : 0.0);
    };
    // Most patches find the same few rows in the same order, only their figures moved: both
    // rankings are made on the stack and the rows refreshed where they stand.
    if (const size_t n = figures.size(); n == before.figures.size() && n <= kShortRows) {
        size_t now_rows[kShortRows], before_rows[kShortRows];
        if (rank_short(now_rows, n, [&](size_t r) { return figures[r].amount; }) &&
            rank_short(before_rows, n, [&](size_t r) { return before.figures[r].amount; }) &&
            std::equal(now_rows, now_rows + n, before_rows)) {
            Dict& list = members[1].second;
            Dict::array_t* items = items_of(list, n);
            if (!items) return false;
            auto& rows = *items;
            for (const Dict& row : rows)
                if (!object_of(row, 9)) return false;
            for (size_t p = 0; p < n; ++p) refresh(rows[p], now_rows[p]);
            set_number(members[0].second, total);
            return true;
        }
    }
    RankBuffers& buffers = rank_buffers();
    const std::vector<size_t>& before_order = buffers.before;
    const std::vector<size_t>& now_order = buffers.now;
    rank_into(buffers.now, figures.size(), [&](size_t r) { return figures[r].amount; });
    rank_earlier_into(buffers.before, buffers.now, before.figures.size(),
                      [&](size_t r) { return before.figures[r].amount; });
    const auto make = [&](size_t i) { return stat_row((*texts)[i], figures[i], healing, total); };
    if (!rerank(members[1].second, before_order, now_order, 9, refresh, make)) return false;
    set_number(members[0].second, total);
    return true;
}

const Dict& SharedStyleApplications::dict() const {
    if (!built_) built_ = std::make_unique<Dict>(_build());
    return *built_;
}

Dict SharedStyleApplications::_build() const {
    Dict built = Dict::object();
    built.get_ref<Dict::object_t&>().reserve(texts->styles.size());
    for (size_t s = 0; s < texts->styles.size(); ++s) {
        const auto& style = texts->styles[s];
        const auto& numbers = figures[s];
        Dict list = Dict::array();
        list.get_ref<Dict::array_t&>().reserve(numbers.size());
        for (const size_t i : ranked(numbers.size(), [&](size_t r) { return numbers[r].second; }))
            list.push_back(style_row(style.rows[i], numbers[i]));
        built[style.styleId] = std::move(list);
    }
    return built;
}

bool SharedStyleApplications::patch(Dict& block, const SharedStyleApplications& before) const {
    if (!texts || !before.texts || !block.is_object()) return false;
    const auto& styles = texts->styles;
    const auto& had = before.texts->styles;
    if (styles.size() != figures.size() || had.size() > styles.size() ||
        before.figures.size() != had.size() || block.size() != had.size())
        return false;
    Members& members = members_of(block);
    // Records that share their names (most of a duel's) need no names compared but the
    // block's own keys.
    const bool same_texts = texts == before.texts;
    for (size_t s = 0; s < styles.size(); ++s) {
        if (styles[s].rows.size() != figures[s].size()) return false;
        if (s < had.size() && (members[s].first != styles[s].styleId ||
                               (!same_texts && (had[s].styleId != styles[s].styleId ||
                                                had[s].rows.size() > styles[s].rows.size())) ||
                               before.figures[s].size() != had[s].rows.size()))
            return false;
        // A style booked since under the name of an earlier one merges into it: built anew.
        for (size_t t = 0; t < s && s >= had.size(); ++t)
            if (styles[t].styleId == styles[s].styleId) return false;
    }
    for (size_t s = 0; s < had.size(); ++s) {
        if (!same_texts)
            for (size_t r = 0; r < had[s].rows.size(); ++r)
                if (had[s].rows[r] != styles[s].rows[r]) return false;
        const auto& numbers = figures[s];
        const auto& earlier = before.figures[s];
        // A style whose rows did not move shows what it showed.
        if ((numbers.data() == earlier.data() && numbers.size() == earlier.size()) ||
            std::equal(numbers.begin(), numbers.end(), earlier.begin(), earlier.end()))
            continue;
        const auto refresh = [&](Dict& row, size_t i) __attribute__((always_inline)) {
            Members& fields = members_of(row);
            set_number(fields[2].second, numbers[i].first);
            set_number(fields[3].second, numbers[i].second);
        };
        // Most changed styles keep their few rows in the same order (as SharedStats::patch).
        if (const size_t n = numbers.size(); n == earlier.size() && n <= kShortRows) {
            size_t now_rows[kShortRows], before_rows[kShortRows];
            if (rank_short(now_rows, n, [&](size_t r) { return numbers[r].second; }) &&
                rank_short(before_rows, n, [&](size_t r) { return earlier[r].second; }) &&
                std::equal(now_rows, now_rows + n, before_rows)) {
                Dict& list = members[s].second;
                Dict::array_t* items = items_of(list, n);
                if (!items) return false;
                auto& rows = *items;
                for (const Dict& row : rows)
                    if (!object_of(row, 4)) return false;
                for (size_t p = 0; p < n; ++p) refresh(rows[p], now_rows[p]);
                continue;
            }
        }
        RankBuffers& buffers = rank_buffers();
        const std::vector<size_t>& before_order = buffers.before;
        const std::vector<size_t>& now_order = buffers.now;
        rank_into(buffers.now, numbers.size(), [&](size_t r) { return numbers[r].second; });
        rank_earlier_into(buffers.before, buffers.now, earlier.size(),
                          [&](size_t r) { return earlier[r].second; });
        const auto make = [&](size_t i) { return style_row(styles[s].rows[i], numbers[i]); };
        if (!rerank(members[s].second, before_order, now_order, 4, refresh, make)) return false;
    }
    if (styles.size() > had.size()) {
        // Members of an ordered object are copied, not moved, when it outgrows its room: the
        // kept lists move into a new object with room for all.
        Dict grown = Dict::object();
        Members& room = members_of(grown);
        room.reserve(styles.size());
        for (auto& member : members) room.emplace_back(member.first, std::move(member.second));
        for (size_t s = had.size(); s < styles.size(); ++s) {
            const auto& numbers = figures[s];
            Dict list = Dict::array();
            list.get_ref<Dict::array_t&>().reserve(numbers.size());
            for (const size_t i :
                 ranked(numbers.size(), [&](size_t r) { return numbers[r].second; }))
                list.push_back(style_row(styles[s].rows[i], numbers[i]));
            room.emplace_back(styles[s].styleId, std::move(list));
        }
        block = std::move(grown);
    }
    return true;
}

namespace {

// How many more times each shared block (statistics, style applications) goes into the
// record being built: the last time takes the block's built record instead of copying it. A
// block not listed is made for this record alone and not kept (a playback's first entry:
// later entries patch it in place). Without a list, every block is built once and kept.
using BlockUses = std::unordered_map<const void*, int>;

template <typename Block>
Dict block_dict(const Block& block, BlockUses* uses) {
    if (!uses) return block.dict();
    const auto left = uses->find(&block);
    if (left == uses->end()) return block.dict_copy();
    if (--left->second > 0) return block.dict();
    return block.dict_taken();
}

Dict side_dict(const SideState& side, BlockUses* uses);

}  // namespace

Dict SideState::to_dict() const {
    return side_dict(*this, nullptr);
}

namespace {

Dict side_dict(const SideState& side, BlockUses* uses) {
    const Dict& hud = side.constants->hudStats;
    ObjectBuilder shown(hud.is_object() ? hud.size() + 2 : 2);
    // The shown stats with the two speeds set in place, or appended when they are missing.
    bool has_base = false, has_speed = false;
    if (hud.is_object()) {
        for (const auto& [key, value] : hud.get_ref<const Dict::object_t&>()) {
            if (is_key(key, "attackSpeedBase")) {
                shown.put(key, side.attackSpeedBase);
                has_base = true;
            } else if (is_key(key, "attackSpeed")) {
                shown.put(key, side.attackSpeed);
                has_speed = true;
            } else {
                shown.put(key, value);
            }
        }
    }
    if (!has_base) shown.put("attackSpeedBase", side.attackSpeedBase);
    if (!has_speed) shown.put("attackSpeed", side.attackSpeed);
    Dict events = Dict::array();
    if (side.visualEvents) {
        const auto& all = side.visualEvents->dict().get_ref<const Dict::array_t&>();
        const size_t count = std::min(side.visualEventCount, all.size());
        events.get_ref<Dict::array_t&>().assign(all.begin(),
                                                all.begin() + static_cast<std::ptrdiff_t>(count));
    }
    return ObjectBuilder(kSideKeys)
        .put("playerId", side.constants->playerId)
        .put("name", side.constants->name)
        .put("stats", shown.take())
        .put("attacksLanded", side.attacksLanded)
        .put("attacksPerSecond", side.attacksPerSecond)
        .put("level", side.level)
        .put("hp", side.hp)
        .put("maxHp", side.maxHp)
        .put("shield", side.shield)
        .put("wardHp", side.wardHp)
        .put("wardMaxHp", side.wardMaxHp)
        .put("mana", side.mana)
        .put("maxMana", side.maxMana)
        .put("regenPerSecond", side.regenPerSecond)
        .put("manaRegenPerSecond", side.manaRegenPerSecond)
        .put("stunRemaining", side.stunRemaining)
        .put("silenceRemaining", side.silenceRemaining)
        .put("disarmRemaining", side.disarmRemaining)
        .put("lockRemaining", side.lockRemaining)
        .put("gladiatorId", side.constants->gladiatorId)
        .put("gladiatorName", side.constants->gladiatorName)
        .put("styleLevels", side.constants->styleLevels)
        .put("styleCounts", side.constants->styleCounts)
        .put("visualEvents", std::move(events))
        .put("frostStacks", side.frostStacks)
        .put("poisonStacks", side.poisonStacks)
        .put("vulnerability", side.vulnerability)
        .put("chaosPoints", side.chaosPoints)
        .put("souls", side.souls)
        .put("furyStacks", side.furyStacks)
        .put("styleApplications", block_dict(*side.styleApplications, uses))
        .put("ultCasts", side.ultCasts)
        .put("damageStats", block_dict(*side.damageStats, uses))
        .put("damageTakenStats", block_dict(*side.damageTakenStats, uses))
        .put("healingStats", block_dict(*side.healingStats, uses))
        .take();
}

Dict state_dict(const DuelState& state, BlockUses* uses) {
    return ObjectBuilder(kStateKeys)
        .put("round", state.round)
        .put("elapsed", state.elapsed)
        .put("left", side_dict(state.left, uses))
        .put("right", side_dict(state.right, uses))
        .take();
}

}  // namespace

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
    // Each cue's record is made when first lent (a playback skips the cues of the moments
    // it passes between two frames) and kept once given back: a slot holds null until then.
    if (!_attack_records_built) {
        _attack_records.assign(attacks.size(), Dict());
        _attack_records_built = true;
    }
    return _attack_records;
}

Dict DuelState::to_dict() const {
    return state_dict(*this, nullptr);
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

size_t shown_events(const SideState& side) {
    return side.visualEvents ? std::min(side.visualEventCount, side.visualEvents->size()) : 0;
}

void patch_stats(Dict& block, const SharedStats* before, const SharedStats* now) {
    if (now == before) return;
    if (!before || !now->patch(block, *before)) block = now->dict_copy();
}

// Turns `side`, the CombatSide of `before` (with or without the playback's instantVitals),
// into that of `now`. False when it cannot, and `side` must be built anew.
bool patch_side(Dict& side, const SideState& before, const SideState& now) {
    if (!side.is_object() || now.constants != before.constants) return false;
    Members& m = members_of(side);
    if (m.size() < kSideSlots || !is_key(m[kVisualEvents].first, "visualEvents") ||
        !is_key(m[kHealingStats].first, "healingStats") ||
        !m[kStats].second.is_object())
        return false;
    Dict& events = m[kVisualEvents].second;
    const size_t had = shown_events(before), has = shown_events(now);
    if (now.visualEvents != before.visualEvents || has < had || !events.is_array() ||
        events.size() != had)
        return false;
    Dict& stats = m[kStats].second;
    // One playback runs on one thread.
    thread_local size_t base_hint = 0, speed_hint = 0;
    if (Dict* base = find_member(stats, "attackSpeedBase", base_hint))
        set_number(*base, now.attackSpeedBase);
    else
        stats["attackSpeedBase"] = now.attackSpeedBase;
    if (Dict* speed = find_member(stats, "attackSpeed", speed_hint))
        set_number(*speed, now.attackSpeed);
    else
        stats["attackSpeed"] = now.attackSpeed;
    set_number(m[kAttacksLanded].second, now.attacksLanded);
    set_number(m[kAttacksPerSecond].second, now.attacksPerSecond);
    set_number(m[kLevel].second, now.level);
    set_number(m[kHp].second, now.hp);
    set_number(m[kMaxHp].second, now.maxHp);
    set_number(m[kShield].second, now.shield);
    set_number(m[kWardHp].second, now.wardHp);
    set_number(m[kWardMaxHp].second, now.wardMaxHp);
    set_number(m[kMana].second, now.mana);
    set_number(m[kMaxMana].second, now.maxMana);
    set_number(m[kRegen].second, now.regenPerSecond);
    set_number(m[kManaRegen].second, now.manaRegenPerSecond);
    set_number(m[kStun].second, now.stunRemaining);
    set_number(m[kSilence].second, now.silenceRemaining);
    set_number(m[kDisarm].second, now.disarmRemaining);
    set_number(m[kLock].second, now.lockRemaining);
    // The entry is carried forward and shows each event once: the records are taken over.
    // Room grows by doubling (a room of exactly the new count moved every event at each
    // new one).
    auto& shown = events.get_ref<Dict::array_t&>();
    if (has > shown.capacity()) shown.reserve(std::max(has, 2 * shown.capacity()));
    for (size_t i = had; i < has; ++i) shown.push_back(now.visualEvents->take(i));
    set_number(m[kFrost].second, now.frostStacks);
    set_number(m[kPoison].second, now.poisonStacks);
    set_number(m[kVulnerability].second, now.vulnerability);
    set_number(m[kChaos].second, now.chaosPoints);
    set_number(m[kSouls].second, now.souls);
    set_number(m[kFury].second, now.furyStacks);
    // A block that changed is patched where it stands, else built for this entry and not
    // kept (a changed block is rarely shown twice).
    if (now.styleApplications != before.styleApplications &&
        !(before.styleApplications &&
          now.styleApplications->patch(m[kStyleApplications].second, *before.styleApplications)))
        m[kStyleApplications].second = now.styleApplications->dict_copy();
    set_number(m[kUltCasts].second, now.ultCasts);
    patch_stats(m[kDamageStats].second, before.damageStats, now.damageStats);
    patch_stats(m[kDamageTakenStats].second, before.damageTakenStats, now.damageTakenStats);
    patch_stats(m[kHealingStats].second, before.healingStats, now.healingStats);
    return true;
}

// The keys of a whole PresentationEntry, in order: the state's four, then the moment's.
constexpr std::string_view kEntryKeys[kStateKeys] = {
    "round", "elapsed", "left", "right", "presentationTime", "timedAttacks", "attackStarts",
    "attackImpacts"};

// Whether the first four members are the state's keys, in order.
bool state_keys(const Members& m) {
    return is_key(m[0].first, "round") && is_key(m[1].first, "elapsed") &&
           is_key(m[2].first, "left") && is_key(m[3].first, "right");
}

bool whole_entry(Dict& entry) {
    if (!entry.is_object() || entry.size() != kStateKeys) return false;
    const Members& m = members_of(entry);
    return state_keys(m) && is_key(m[4].first, "presentationTime") &&
           is_key(m[5].first, "timedAttacks") && is_key(m[6].first, "attackStarts") &&
           is_key(m[7].first, "attackImpacts") && m[6].second.is_array() &&
           m[7].second.is_array();
}

// Whether an entry's sides stand where a whole entry has them, and its cue lists too when
// `cues`: all the playback's marks touch after the entry was made whole (its full check
// runs again wherever every member is written).
bool entry_sides(Dict& entry, bool cues) {
    if (!entry.is_object() || entry.size() != kStateKeys) return false;
    const Members& m = members_of(entry);
    return is_key(m[2].first, "left") && is_key(m[3].first, "right") &&
           (!cues || (is_key(m[6].first, "attackStarts") && is_key(m[7].first, "attackImpacts") &&
                      m[6].second.is_array() && m[7].second.is_array()));
}

// The side's instantVitals, set in place or added in its room.
void set_side_instant(Dict& side, bool instant) {
    if (!side.is_object()) {
        side["instantVitals"] = instant;
        return;
    }
    Members& m = members_of(side);
    if (m.size() == kSideSlots + 1 && is_key(m[kSideSlots].first, "instantVitals"))
        set_flag(m[kSideSlots].second, instant);
    else if (m.size() == kSideSlots && m.capacity() > kSideSlots &&
             is_key(m[kHealingStats].first, "healingStats"))
        m.emplace_back("instantVitals", instant);
    else
        side["instantVitals"] = instant;
}

}  // namespace

namespace {

// A thread's spare parts, kept for the next records on that thread. At exit a thread's own
// objects are destroyed before the program's statics, so a record that a static owner (a host
// kept for the whole run) frees afterwards finds no pool and frees its parts itself rather
// than handing them to a destroyed vector.
template <typename T>
class ThreadSpares {
  public:
    static std::vector<T>* pool() {
        if (gone) return nullptr;
        thread_local ThreadSpares spares;
        return &spares._items;
    }

  private:
    ~ThreadSpares() { gone = true; }
    std::vector<T> _items;
    static inline thread_local bool gone = false;
};

}  // namespace

namespace {

// Cue records given back by finished playbacks, for the next ones to fill: the members,
// their keys and their text buffers are reused as they stand, where building a record costs
// a dozen allocations and freeing it as many. A playback runs on one thread.
constexpr size_t kSpareCues = 1024;
std::vector<Dict>* spare_cues() { return ThreadSpares<Dict>::pool(); }

void set_text(Dict& member, const std::string& value) {
    if (auto* text = member.get_ptr<Dict::string_t*>())
        *text = value;
    else
        member = value;
}

// Writes `cue` over `record`, a record AttackCue::to_dict made for another cue; false (and
// `record` left as it is) when it is not one.
bool refill_cue(Dict& record, const AttackCue& cue) {
    if (!record.is_object() || record.size() != 10) return false;
    Members& m = members_of(record);
    if (!is_key(m[0].first, "clip") || !is_key(m[1].first, "duration") ||
        !is_key(m[2].first, "contactPhase") || !is_key(m[3].first, "windup") ||
        !is_key(m[4].first, "id") || !is_key(m[5].first, "sourceId") ||
        !is_key(m[6].first, "targetId") || !is_key(m[7].first, "heroId") ||
        !is_key(m[8].first, "time") || !is_key(m[9].first, "landed"))
        return false;
    set_text(m[0].second, cue.clip);
    set_number(m[1].second, cue.duration);
    set_number(m[2].second, cue.contactPhase);
    set_number(m[3].second, cue.windup);
    set_text(m[4].second, cue.id);
    set_text(m[5].second, cue.sourceId);
    set_text(m[6].second, cue.targetId);
    set_text(m[7].second, cue.heroId);
    set_number(m[8].second, cue.time);
    set_flag(m[9].second, cue.landed);
    return true;
}

Dict cue_record(const AttackCue& cue) {
    std::vector<Dict>* spare = spare_cues();
    while (spare && !spare->empty()) {
        Dict record = std::move(spare->back());
        spare->pop_back();
        if (refill_cue(record, cue)) return record;
        dict::release(record);
    }
    return cue.to_dict();
}

}  // namespace

Dict DuelRecord::_cue(int index, bool lend) const {
    _attack_dicts();
    Dict& kept = _attack_records[static_cast<size_t>(index)];
    if (!kept.is_object()) return cue_record(attacks[static_cast<size_t>(index)]);
    return lend ? std::move(kept) : Dict(kept);
}

void DuelRecord::_take_back(Dict& list, const CueList& cues) const {
    if (!list.is_array() || list.size() != cues.size() || !_attack_records_built) return;
    for (size_t k = 0; k < cues.size(); ++k) {
        Dict& kept = _attack_records[static_cast<size_t>(cues[k])];
        Dict& lent = list[k];
        if (!kept.is_object() && lent.is_object() && lent.size() == 10) kept = std::move(lent);
    }
}

void DuelRecord::_finish(Dict& entry, size_t moment, bool lend) const {
    const PresentationMoment& at = timeline[moment];
    Dict starts = Dict::array(), impacts = Dict::array();
    starts.get_ref<Dict::array_t&>().reserve(at.starts.size());
    impacts.get_ref<Dict::array_t&>().reserve(at.impacts.size());
    for (const int i : at.starts) starts.push_back(_cue(i, lend));
    for (const int i : at.impacts) impacts.push_back(_cue(i, lend));
    const double time = static_cast<double>(at.key) / 1000000.0;
    Members& m = members_of(entry);
    const bool fresh = m.size() == 4 && m.capacity() >= kStateKeys && state_keys(m);
    if (!fresh) {
        // Not an entry of ours: the moment's keys go where the state's record has them.
        entry["presentationTime"] = time;
        entry["timedAttacks"] = true;
        entry["attackStarts"] = std::move(starts);
        entry["attackImpacts"] = std::move(impacts);
        return;
    }
    m.emplace_back(std::string(kEntryKeys[4]), time);
    m.emplace_back(std::string(kEntryKeys[5]), true);
    m.emplace_back(std::string(kEntryKeys[6]), std::move(starts));
    m.emplace_back(std::string(kEntryKeys[7]), std::move(impacts));
}

Dict DuelRecord::next_entry_dict(Dict&& earlier, size_t earlier_moment, size_t moment) const {
    if (earlier_moment >= timeline.size() || !whole_entry(earlier)) return entry_dict(moment);
    Members& m = members_of(earlier);
    if (!m[2].second.is_object() || !m[3].second.is_object()) return entry_dict(moment);
    const PresentationMoment& was = timeline[earlier_moment];
    _take_back(m[6].second, was.starts);
    _take_back(m[7].second, was.impacts);
    const DuelState& before = entry_state(earlier_moment);
    const DuelState& now = entry_state(moment);
    // A moment of the same state (a duel held while it does not move) keeps its sides.
    if (&before != &now) {
        if (!patch_side(m[2].second, before.left, now.left)) m[2].second = now.left.to_dict();
        if (!patch_side(m[3].second, before.right, now.right))
            m[3].second = now.right.to_dict();
        set_number(m[0].second, now.round);
        set_number(m[1].second, now.elapsed);
    }
    // The moment's own part, written over the earlier one's in place.
    const PresentationMoment& at = timeline[moment];
    set_number(m[4].second, static_cast<double>(at.key) / 1000000.0);
    set_flag(m[5].second, true);
    auto& starts = m[6].second.get_ref<Dict::array_t&>();
    auto& impacts = m[7].second.get_ref<Dict::array_t&>();
    starts.clear();
    impacts.clear();
    starts.reserve(at.starts.size());
    impacts.reserve(at.impacts.size());
    for (const int i : at.starts) starts.push_back(_cue(i, true));
    for (const int i : at.impacts) impacts.push_back(_cue(i, true));
    return std::move(earlier);
}

Dict DuelRecord::entry_dict(size_t moment) const {
    Dict entry = entry_state(moment).to_dict();
    _finish(entry, moment, false);
    return entry;
}

Dict DuelRecord::lent_entry_dict(size_t moment) const {
    BlockUses none;
    Dict entry = state_dict(entry_state(moment), &none);
    _finish(entry, moment, true);
    return entry;
}

void DuelRecord::hold_entry(Dict& entry, size_t moment) const {
    if (moment < timeline.size() && entry_sides(entry, true)) {
        Members& m = members_of(entry);
        _take_back(m[6].second, timeline[moment].starts);
        _take_back(m[7].second, timeline[moment].impacts);
        m[6].second.get_ref<Dict::array_t&>().clear();
        m[7].second.get_ref<Dict::array_t&>().clear();
        set_side_instant(m[2].second, false);
        set_side_instant(m[3].second, false);
        return;
    }
    entry["attackStarts"] = Dict::array();
    entry["attackImpacts"] = Dict::array();
    for (const char* side : {"left", "right"}) entry[side]["instantVitals"] = false;
}

void DuelRecord::set_instant_vitals(Dict& entry, bool instant) {
    if (entry_sides(entry, false)) {
        Members& m = members_of(entry);
        set_side_instant(m[2].second, instant);
        set_side_instant(m[3].second, instant);
        return;
    }
    for (const char* side : {"left", "right"}) entry[side]["instantVitals"] = instant;
}

namespace {

// State buffers of finished records, for the next duels on this thread: a round's duels go
// together, so a few are kept.
constexpr size_t kSpareStateBuffers = 8;
constexpr size_t kStateRoom = 256;
std::vector<std::vector<DuelState>>* spare_state_buffers() {
    return ThreadSpares<std::vector<DuelState>>::pool();
}

}  // namespace

DuelRecord::~DuelRecord() {
    if (states.capacity() < kStateRoom) return;
    std::vector<std::vector<DuelState>>* spare = spare_state_buffers();
    if (!spare || spare->size() >= kSpareStateBuffers) return;
    states.clear();
    spare->push_back(std::move(states));
}

std::vector<DuelState> DuelRecord::state_buffer() {
    std::vector<std::vector<DuelState>>* spare = spare_state_buffers();
    if (!spare || spare->empty()) {
        std::vector<DuelState> fresh;
        fresh.reserve(kStateRoom);
        return fresh;
    }
    std::vector<DuelState> taken = std::move(spare->back());
    spare->pop_back();
    return taken;
}

void DuelRecord::release_cue_records() {
    std::vector<Dict>* spare = spare_cues();
    for (Dict& cue : _attack_records) {
        if (spare && cue.is_object() && spare->size() < kSpareCues)
            spare->push_back(std::move(cue));
        else
            dict::release(cue);
        cue = Dict();
    }
}

Dict DuelRecord::to_dict() const {
    // Every record is built afresh with room for its keys: a copy would have none left. A
    // shared block is copied from its built record but for its last use, which takes it.
    BlockUses uses;
    uses.reserve(4 * (snapshots.size() + timeline.size()));
    const auto count = [&](const DuelState& state) {
        for (const SideState* side : {&state.left, &state.right})
            for (const void* block : {static_cast<const void*>(side->styleApplications),
                                      static_cast<const void*>(side->damageStats),
                                      static_cast<const void*>(side->damageTakenStats),
                                      static_cast<const void*>(side->healingStats)})
                ++uses[block];
    };
    for (size_t index : snapshots) count(states[index]);
    for (size_t m = 0; m < timeline.size(); ++m) count(entry_state(m));
    Dict snapshot_list = Dict::array();
    snapshot_list.get_ref<Dict::array_t&>().reserve(snapshots.size());
    for (size_t index : snapshots) snapshot_list.push_back(state_dict(states[index], &uses));
    Dict presentation = Dict::array();
    presentation.get_ref<Dict::array_t&>().reserve(timeline.size());
    for (size_t m = 0; m < timeline.size(); ++m) {
        Dict entry = state_dict(entry_state(m), &uses);
        _finish(entry, m, false);
        presentation.push_back(std::move(entry));
    }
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
