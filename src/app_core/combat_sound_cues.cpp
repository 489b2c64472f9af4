/*
 * Picks, times and varies the hero sounds of a duel and hands them to GameAudio::_play. Impacts
 * enter through play_attack_impact, which branches by hero, while wind-ups have entry points of
 * their own. A butcher wind-up that is not due yet waits in the pending map until advance has
 * counted it down; its own impact, a cancel or reset_cues removes it earlier. The functions share
 * one process-wide State, and GameAudio::setup must have run before anything is heard.
 */
#include "app_core/combat_sound_cues.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "app_core/game_audio.h"
#include "core/rng.h"

namespace {

using ClipSet = std::vector<std::string>;

// Clip sets below assets/audio. A set and its fast set have the same size, so they share one
// shuffle bag.
ClipSet audio_files(std::initializer_list<const char*> names) {
    ClipSet out;
    for (const char* name : names) out.push_back(std::string("assets/audio/") + name);
    return out;
}

const ClipSet URSA_PRE = audio_files({"ursa/pre_01.wav", "ursa/pre_02.wav", "ursa/pre_03.wav"});
const ClipSet URSA_PRE_FAST =
    audio_files({"ursa/pre_fast_01.wav", "ursa/pre_fast_02.wav", "ursa/pre_fast_03.wav"});
const ClipSet URSA_ATTACKS =
    audio_files({"ursa_attack.wav", "ursa/attack_02.wav", "ursa/attack_03.wav"});
const ClipSet URSA_RIPS = audio_files({"ursa/rip_01.wav", "ursa/rip_02.wav", "ursa/rip_03.wav"});
const std::string URSA_ULT = "assets/audio/ursa_ult.wav";
const ClipSet BUTCHER_PRE = audio_files(
    {"butcher/pre_01.wav", "butcher/pre_02.wav", "butcher/pre_03.wav", "butcher/pre_04.wav"});
const ClipSet BUTCHER_PRE_FAST =
    audio_files({"butcher/pre_01_fast.wav", "butcher/pre_02_fast.wav", "butcher/pre_03_fast.wav",
                 "butcher/pre_04_fast.wav"});
const ClipSet BUTCHER_IMPACTS =
    audio_files({"butcher/impact_01.wav", "butcher/impact_02.wav", "butcher/impact_03.wav"});
const ClipSet BUTCHER_IMPACTS_FAST = audio_files(
    {"butcher/impact_01_fast.wav", "butcher/impact_02_fast.wav", "butcher/impact_03_fast.wav"});
const ClipSet BUTCHER_FOLLOWS =
    audio_files({"butcher/follow_01.wav", "butcher/follow_02.wav", "butcher/follow_03.wav"});
const ClipSet BUTCHER_FOLLOWS_FAST = audio_files(
    {"butcher/follow_01_fast.wav", "butcher/follow_02_fast.wav", "butcher/follow_03_fast.wav"});
const ClipSet BUTCHER_CHAINS = audio_files({"butcher/chain_01.wav", "butcher/chain_02.wav",
                                            "butcher/chain_03.wav", "butcher/chain_04.wav"});
const ClipSet BUTCHER_CHAINS_FAST =
    audio_files({"butcher/chain_01_fast.wav", "butcher/chain_02_fast.wav",
                 "butcher/chain_03_fast.wav", "butcher/chain_04_fast.wav"});
const std::string VIPER_FAST = "assets/audio/viper/attack_fast.wav";
const std::string VIPER_ULT = "assets/audio/viper/ultimate.wav";
const std::string MAIDEN_ULT = "assets/audio/maiden/freezing_field.wav";
const std::string ZUUS_ATTACK = "assets/audio/zuus_attack.wav";
const std::string ZUUS_ARC = "assets/audio/zuus_arc.wav";
const std::string ZUUS_ULT = "assets/audio/zuus_ult.wav";

// Wind-ups later than this before contact cannot be heard in time.
constexpr double MIN_WINDUP_SECONDS = 0.045;
// A butcher wind-up due this soon plays at once rather than on a timer.
constexpr double PLAY_NOW_SECONDS = 0.008;
// A batch wind-up with this little left is skipped.
constexpr double MIN_BATCH_LEAD_SECONDS = 0.002;
// Attacks quicker than these take the fast clips.
constexpr double URSA_FAST_WINDUP = 0.17;
constexpr double BUTCHER_FAST_WINDUP = 0.16;
// The butcher's impact turns fast at a longer attack time than the others: 0.38 s is fast for him
// but normal for viper or the maiden.
constexpr double BUTCHER_FAST_ATTACK = 0.4;
constexpr double FAST_ATTACK = 0.35;

// A butcher wind-up waiting for its start, with `left` in seconds. Clip, volume and pitch are
// fixed when it is queued, because the delay was worked out from that very clip and pitch;
// `audible` is asked only once the wait is over.
struct PendingWindUp {
    double left = 0.0;
    AudioStreamPtr clip;
    double volume = 0.0;
    double pitch = 1.0;
    std::function<bool()> audible;
};

// The maps have different keys: bags and last_picks go by clip family, turns by hero counter, and
// pending by the attack's cue id. The random source runs on seed 1 until reset_cues replaces it.
struct State {
    std::unique_ptr<GameRng> rng = std::make_unique<GameRng>(1);
    std::map<std::string, std::vector<int>> bags;
    std::map<std::string, int> last_picks;
    std::map<std::string, int> turns;
    std::map<std::string, PendingWindUp> pending;
    bool paused = false;
    CombatSoundCues::BatchHeroAudio batch;
};

State& state() {
    static State s;
    return s;
}

double u(double low, double high) {
    return state().rng->next_number(low, high);
}
// Turns a linear gain into decibels that can be added to a volume: 1.0 gives 0 and 0.5 about
// -6.02. The gain must be above zero.
double db(double linear) {
    return 20.0 * std::log10(linear);
}

bool is_batch_hero(const std::string& hero_id) {
    const auto& has = state().batch.has;
    // An empty std::function tests as false, so without a lookup the hero goes on to the built-in
    // branches; calling it empty would throw.
    return has && has(hero_id);
}

ClipSet batch_audio(const std::string& hero_id, const std::string& role) {
    const auto& audio = state().batch.audio;
    return audio ? audio(hero_id, role) : ClipSet{};
}

// The next clip of a hero whose impacts play in turn: the counter moves first, so the first
// impact of the process plays number 2.
int next_turn(const std::string& counter) {
    // A new counter starts at 0, so successive calls return 2, 3, 1 and then 2 again.
    int& turn = state().turns[counter];
    turn = (turn + 1) % 3;
    return turn + 1;
}

std::string numbered(const char* prefix, int n, const char* suffix) {
    return std::string("assets/audio/") + prefix + std::to_string(n) + suffix;
}

AudioStreamPtr clip_of(const ClipSet& set, int index) {
    // _ursa_pick answers -1 for an empty set; here that becomes a null clip, which
    // GameAudio::_play ignores.
    if (index < 0 || index >= static_cast<int>(set.size())) return nullptr;
    return GameAudio::_clip(set[static_cast<size_t>(index)]);
}

void play_butcher_layers(double attack_duration) {
    const bool fast = attack_duration < BUTCHER_FAST_ATTACK;
    struct Layer {
        const char* name;
        const ClipSet& normal;
        const ClipSet& quick;
        double low, high;
    };
    const Layer layers[] = {
        {"impact", BUTCHER_IMPACTS, BUTCHER_IMPACTS_FAST, 0.7, 1.0},
        {"follow", BUTCHER_FOLLOWS, BUTCHER_FOLLOWS_FAST, 0.5, 0.8},
        {"chain", BUTCHER_CHAINS, BUTCHER_CHAINS_FAST, 0.24, 0.65},
    };
    // The three layers sound together, each with its own bag, gain and pitch. The tag leaves out
    // the speed, so normal and fast attacks draw from the same bag and a change of speed does not
    // bring a clip back early.
    for (const Layer& layer : layers) {
        const std::string tag = std::string("butcher_") + layer.name;
        const double gain = u(layer.low, layer.high);
        const ClipSet& set = fast ? layer.quick : layer.normal;
        const int index = CombatSoundCues::_ursa_pick(tag, static_cast<int>(set.size()));
        const double pitch = u(0.98, 1.02);
        // The gain is added in decibels to the -5 base: an impact drawn at 0.7 plays at about -8.1
        // dB, one near 1.0 at about -5 dB.
        GameAudio::_play(clip_of(set, index), 0.0, -5.0 + db(gain), pitch, "Butcher", tag);
    }
}

void play_ursa_impact() {
    const int main_index =
        CombatSoundCues::_ursa_pick("main", static_cast<int>(URSA_ATTACKS.size()));
    const int rip_index = CombatSoundCues::_ursa_pick("rip", static_cast<int>(URSA_RIPS.size()));
    const AudioStreamPtr main_clip = clip_of(URSA_ATTACKS, main_index);
    const AudioStreamPtr rip_clip = clip_of(URSA_RIPS, rip_index);
    GameAudio::_play(main_clip, 0.0, -6.0, u(0.98, 1.02), "Ursa", "ursa_main");
    // The rip stays well under the main hit: gains from 0.25 to 0.4 put it between about -18 and
    // -14 dB.
    const double rip_volume = -6.0 + db(u(0.25, 0.4));
    GameAudio::_play(rip_clip, 0.0, rip_volume, u(0.97, 1.03), "Ursa", "ursa_rip");
}

void play_generic(const std::string& path, double volume, const std::string& role = "generic") {
    GameAudio::_play(GameAudio::_clip(path), 0.0, volume, 1.0, "SFX", role);
}

}  // namespace

void CombatSoundCues::_play_butcher_impact(double attack_duration, const std::string& cue_id) {
    // A wind-up still waiting never sounds after its own impact (one already sounding goes on).
    cancel_butcher_pre(cue_id);
    play_butcher_layers(attack_duration);
}

bool CombatSoundCues::_butcher_pre_audible(const std::function<bool()>& audible) {
    return !audible || audible();
}

void CombatSoundCues::set_batch_hero_audio(BatchHeroAudio lookup) {
    state().batch = std::move(lookup);
}

void CombatSoundCues::reset_cues(int64_t seed) {
    State& s = state();
    s.rng = std::make_unique<GameRng>(seed);
    s.bags.clear();
    s.last_picks.clear();
    s.pending.clear();
    s.paused = false;
}

void CombatSoundCues::advance(double seconds) {
    State& s = state();
    // The negated comparison refuses a NaN step as well, which would otherwise spread into every
    // waiting time.
    if (s.paused || s.pending.empty() || !(seconds > 0.0)) return;
    // Due entries are collected first and played afterwards, because the audible check is the
    // caller's code and may cancel or queue wind-ups, which could break a loop over the map.
    std::vector<std::pair<double, std::string>> due;
    for (auto& [id, wind_up] : s.pending) {
        wind_up.left -= seconds;
        if (wind_up.left <= 0.0) due.emplace_back(wind_up.left, id);
    }
    // With a step of 0.05 s, entries that had 0.02 and 0.04 s left stand at -0.03 and -0.01 and
    // play in that order; equal times go by id.
    std::sort(due.begin(), due.end());  // the one due first plays first
    for (const auto& [left, id] : due) {
        auto it = s.pending.find(id);
        // The check of an entry played earlier in this loop may have cancelled this one.
        if (it == s.pending.end()) continue;
        // The entry leaves the map before its check runs, so it is used up whether it sounds or
        // not, and the check may queue the same id again.
        PendingWindUp wind_up = std::move(it->second);
        s.pending.erase(it);
        if (_butcher_pre_audible(wind_up.audible)) {
            GameAudio::_play(wind_up.clip, 0.0, wind_up.volume, wind_up.pitch, "Butcher",
                             "butcher_pre");
        }
    }
}

// Takes indexes from the back of the family's bag and refills it only when it is empty. Apart from
// the zero check, `count` matters only at a refill or its swap, so sets sharing a family must be
// equally long, or an index could lie past the end of the shorter one.
int CombatSoundCues::_ursa_pick(const std::string& family, int count) {
    State& s = state();
    if (count <= 0) return -1;
    std::vector<int>& bag = s.bags[family];
    if (bag.empty()) {
        for (int i = 0; i < count; ++i) bag.push_back(i);
        for (int i = count - 1; i >= 1; --i)
            std::swap(bag[static_cast<size_t>(i)],
                      bag[static_cast<size_t>(s.rng->next_integer(0, i))]);
        // A new bag could begin with the clip that ended the old one, so its two ends are swapped
        // in that case. If the last pick was 2 and the bag is {0, 1, 2}, it becomes {2, 1, 0}: 0
        // plays next and 2 last. A set of one clip has to repeat.
        auto last = s.last_picks.find(family);
        if (count > 1 && last != s.last_picks.end() && bag.back() == last->second)
            std::swap(bag.front(), bag.back());
    }
    const int index = bag.back();
    bag.pop_back();
    s.last_picks[family] = index;
    return index;
}

void CombatSoundCues::play_attack_impact(const std::string& hero_id, double attack_duration,
                                         const std::string& cue_id) {
    const bool fast = attack_duration < FAST_ATTACK;
    // Batch heroes are tested first, so a package takes precedence over a built-in branch with the
    // same id. The -1 means that no contact time applies.
    if (is_batch_hero(hero_id)) {
        play_s11_sound(hero_id, fast ? "impact_fast" : "impact", -1.0);
    } else if (hero_id == "viper") {
        // The turn moves on for fast attacks too, although they share a single clip, so a fast hit
        // shifts which numbered clip the next normal one plays.
        const int n = next_turn("viper");
        play_generic(fast ? VIPER_FAST : numbered("viper/attack_0", n, ".wav"), -8.0);
    } else if (hero_id == "butcher") {
        _play_butcher_impact(attack_duration, cue_id);
    } else if (hero_id == "nevermore") {
        play_generic(numbered("nevermore/attack_0", next_turn("nevermore"), ".wav"), -5.0);
    } else if (hero_id == "ursa") {
        play_ursa_impact();
    } else if (hero_id == "crystal_maiden" || hero_id == "s11_crystal_maiden") {
        const int n = next_turn("maiden");  // the twin ids share one turn
        play_generic(numbered("maiden/impact_", n, fast ? "_fast.wav" : ".wav"), -12.0,
                     "maiden_impact");
    } else if (hero_id == "zuus") {
        play_generic(ZUUS_ATTACK, -6.0);
    } else {
        GameAudio::_play(GameAudio::sfx_hit(), 0.0, -6.0, 1.0, "SFX", "generic");
    }
}

void CombatSoundCues::play_s11_sound(const std::string& hero_id, const std::string& role,
                                     double seconds_until_contact) {
    ClipSet list = batch_audio(hero_id, role);
    const std::string fast_suffix = "_fast";
    // A role without fast clips falls back to its normal ones, "impact_fast" to "impact". The tag
    // below keeps the requested role, so the fallback draws from a bag of its own.
    if (list.empty() && role.size() > fast_suffix.size() && role.ends_with(fast_suffix)) {
        list = batch_audio(hero_id, role.substr(0, role.size() - fast_suffix.size()));
    }
    if (list.empty()) return;
    const std::string tag = "s11_" + hero_id + "_" + role;
    const int index = _ursa_pick(tag, static_cast<int>(list.size()));
    const AudioStreamPtr clip = clip_of(list, index);
    if (!clip) return;
    double start = 0.0;
    if (seconds_until_contact >= 0.0 && (role == "pre" || role == "pre_fast")) {
        // By now the bag has given up an index, so a skipped wind-up still uses one. Otherwise a
        // 0.5 s clip with 0.3 s to go starts at 0.2 s, while a clip shorter than the wait starts
        // at 0 and ends before contact.
        if (seconds_until_contact <= MIN_BATCH_LEAD_SECONDS) return;
        // Start part-way so the clip's end falls on the contact.
        start = std::max(0.0, clip->length_seconds() - seconds_until_contact);
    }
    const double volume = (role == "impact" || role == "impact_fast") ? -8.0 : -13.0;
    GameAudio::_play(clip, start, volume, 1.0, "S11Heroes", tag);
}

void CombatSoundCues::play_ursa_pre_attack(double windup) {
    if (windup < MIN_WINDUP_SECONDS) return;
    const int index = _ursa_pick("pre", static_cast<int>(URSA_PRE.size()));
    const bool fast = windup < URSA_FAST_WINDUP;
    const AudioStreamPtr clip = clip_of(fast ? URSA_PRE_FAST : URSA_PRE, index);
    // The random pitch is a lower bound for the fast case. A 0.165 s clip in a 0.15 s wind-up
    // needs 1.1 and gets it; a 0.18 s clip would need 1.2 and is held at 1.12. The minimum wind-up
    // above keeps the divisor away from zero.
    double pitch = u(0.97, 1.03);
    // A fast clip is sped up, within limits, so it fits into the wind-up.
    if (fast && clip) pitch = std::max(pitch, std::min(1.12, clip->length_seconds() / windup));
    const double volume = u(-7.9, -6.0);
    GameAudio::_play(clip, 0.0, volume, pitch, "Ursa", "ursa_pre");
}

void CombatSoundCues::play_butcher_pre_attack(double windup, const std::string& cue_id,
                                              std::function<bool()> audible) {
    State& s = state();
    // A repeated request for an attack that is already waiting is ignored, so it neither restarts
    // the wait nor changes the clip.
    if (windup < MIN_WINDUP_SECONDS || !GameAudio::is_set_up() || s.pending.count(cue_id) > 0)
        return;
    const int index = _ursa_pick("butcher_pre", static_cast<int>(BUTCHER_PRE.size()));
    const bool fast = windup < BUTCHER_FAST_WINDUP;
    const AudioStreamPtr clip = clip_of(fast ? BUTCHER_PRE_FAST : BUTCHER_PRE, index);
    if (!clip) return;
    double pitch = u(0.97, 1.03);
    // A 0.5 s wind-up with a 0.3 s clip at pitch 1.0 waits 0.2 s. A 0.15 s wind-up with a 0.18 s
    // clip would need pitch 1.2 but gets 1.1; the clip then lasts about 0.164 s, so the delay is 0
    // and it plays at once, ending just after contact.
    if (fast) pitch = std::max(pitch, std::min(1.1, clip->length_seconds() / windup));
    const double volume = -7.0 + db(u(0.7, 1.0));
    // Wait so that the clip, at this pitch, ends at contact.
    const double delay = std::max(0.0, windup - clip->length_seconds() / pitch);
    if (delay < PLAY_NOW_SECONDS) {
        if (_butcher_pre_audible(audible))
            GameAudio::_play(clip, 0.0, volume, pitch, "Butcher", "butcher_pre");
        return;
    }
    s.pending[cue_id] = PendingWindUp{delay, clip, volume, pitch, std::move(audible)};
}

void CombatSoundCues::cancel_butcher_pre(const std::string& cue_id) {
    state().pending.erase(cue_id);
}

void CombatSoundCues::cancel_butcher_pre_attacks() {
    state().pending.clear();
}

bool CombatSoundCues::pauses_with_combat(const std::string& bus, const std::string& role) {
    // The maiden's own sounds play on the shared "SFX" bus, so they are recognised by their role;
    // other sounds there, such as "generic" ones, go on during the pause.
    return bus == "Ursa" || bus == "Butcher" || bus == "S11Heroes" || role.starts_with("maiden_");
}

void CombatSoundCues::set_combat_audio_paused(bool value) {
    // The flag is needed besides pausing the voices, because GameAudio::_play reads it to start
    // new combat sounds paused. The loop covers the pool only, so the music and the drawer's
    // whoosh play on.
    state().paused = value;
    AudioMixer& mixer = GameAudio::mixer();
    for (int id : GameAudio::pool()) {
        const AudioMixer::Voice& v = mixer.voice(id);
        if (v.active && pauses_with_combat(v.bus, v.role)) mixer.set_paused(id, value);
    }
    // Pending wind-ups simply stop counting down while the flag is on (see advance).
}

bool CombatSoundCues::combat_audio_paused() {
    return state().paused;
}

void CombatSoundCues::play_viper_ult() {
    play_generic(VIPER_ULT, -10.0);
}
void CombatSoundCues::play_maiden_ult() {
    play_generic(MAIDEN_ULT, -12.0, "maiden_cast");
}
void CombatSoundCues::play_ursa_ult() {
    GameAudio::_play(GameAudio::_clip(URSA_ULT), 0.0, -6.0, 1.0, "Ursa", "ursa_ultimate");
}
void CombatSoundCues::play_zuus_ult() {
    play_generic(ZUUS_ULT, -6.0);
}
void CombatSoundCues::play_zuus_arc() {
    play_generic(ZUUS_ARC, -6.0);
}

int CombatSoundCues::pending_wind_ups() {
    return static_cast<int>(state().pending.size());
}

double CombatSoundCues::pending_wind_up_left(const std::string& cue_id) {
    auto it = state().pending.find(cue_id);
    return it == state().pending.end() ? -1.0 : it->second.left;
}

void CombatSoundCues::reset_for_tests() {
    State& s = state();
    // reset_cues keeps the turns and the batch lookup, so both are cleared separately. Seed 1 is
    // also what a fresh State starts with, which makes the picks repeatable.
    reset_cues(1);
    s.turns.clear();
    s.batch = {};
}
