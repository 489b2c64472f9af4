#include "services/combat_presentation.h"

#include <algorithm>
#include <cstdint>

#include "core/number_text.h"

int64_t CombatPresentation::time_key(double seconds) {
    const double micros = std::max(0.0, seconds) * 1000000.0;
    // Below 2^52 a time splits exactly into its whole microseconds and a fraction, so halves
    // round away from zero as round_half_away rounds them, without a library call per mark.
    if (micros < 4503599627370496.0) {
        const auto whole = static_cast<int64_t>(micros);
        return micros - static_cast<double>(whole) >= 0.5 ? whole + 1 : whole;
    }
    return num::to_int64(num::round_half_away(micros));
}

namespace {

// The moments when the states and the hits come in time order, as a duel records them: the
// swing starts sorted apart and the three lists merged, moment by moment. Gives what the
// sort of all marks below gives; nothing when an order does not hold, or when a mark keys as
// the largest key, which ends each list here.
bool merged_moments(const std::vector<double>& state_times,
                    const std::vector<CombatPresentation::CueTime>& attacks,
                    std::vector<PresentationMoment>& out) {
    constexpr int64_t END = INT64_MAX;
    const size_t n = attacks.size();
    std::vector<int64_t> states(state_times.size() + 1), starts(n + 1), impacts(n + 1);
    for (size_t i = 0; i < state_times.size(); ++i) {
        states[i] = CombatPresentation::time_key(state_times[i]);
        if (states[i] == END || (i > 0 && states[i] < states[i - 1])) return false;
    }
    for (size_t i = 0; i < n; ++i) {
        starts[i] = CombatPresentation::time_key(attacks[i].time - attacks[i].windup);
        impacts[i] = CombatPresentation::time_key(attacks[i].time);
        if (starts[i] == END || impacts[i] == END || (i > 0 && impacts[i] < impacts[i - 1]))
            return false;
    }
    states.back() = starts.back() = impacts.back() = END;
    // The swing starts by time, in attack order within one time.
    std::vector<int> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = static_cast<int>(i);
    if (!std::is_sorted(starts.begin(), starts.end() - 1)) {
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return starts[static_cast<size_t>(a)] < starts[static_cast<size_t>(b)];
        });
        std::vector<int64_t> sorted(n + 1, END);
        for (size_t i = 0; i < n; ++i) sorted[i] = starts[static_cast<size_t>(order[i])];
        starts = std::move(sorted);
    }
    size_t s = 0, b = 0, c = 0;
    int state = 0;
    while (true) {
        const int64_t key = std::min(states[s], std::min(starts[b], impacts[c]));
        if (key == END) break;
        // Made where it stays: a moment is filled in place, not moved there.
        PresentationMoment& moment = out.emplace_back();
        moment.key = key;
        for (; states[s] == key; ++s) state = static_cast<int>(s);
        for (; starts[b] == key; ++b) moment.starts.push_back(order[b]);
        for (; impacts[c] == key; ++c) moment.impacts.push_back(static_cast<int>(c));
        moment.state = state;
    }
    return true;
}

}  // namespace

std::vector<PresentationMoment> CombatPresentation::moments(const std::vector<double>& state_times,
                                                            const std::vector<CueTime>& attacks) {
    std::vector<PresentationMoment> out;
    if (state_times.empty()) return out;
    // Room for every moment there can be: a state, a swing start and a hit each apart.
    out.reserve(state_times.size() + 2 * attacks.size());
    if (merged_moments(state_times, attacks, out)) return out;
    out.clear();
    // Every state, swing start and hit as a mark on the time grid, in the order they were
    // recorded; a stable sort by key keeps that order within a moment, so a later state of
    // the same key replaces an earlier one and the cues keep the order of the attacks.
    enum Kind : int { State, Start, Impact };
    struct Mark {
        int64_t key;
        Kind kind;
        int index;
    };
    std::vector<Mark> marks;
    marks.reserve(state_times.size() + 2 * attacks.size());
    for (size_t i = 0; i < state_times.size(); ++i)
        marks.push_back({time_key(state_times[i]), State, static_cast<int>(i)});
    for (size_t i = 0; i < attacks.size(); ++i) {
        marks.push_back({time_key(attacks[i].time - attacks[i].windup), Start, static_cast<int>(i)});
        marks.push_back({time_key(attacks[i].time), Impact, static_cast<int>(i)});
    }
    std::stable_sort(marks.begin(), marks.end(),
                     [](const Mark& a, const Mark& b) { return a.key < b.key; });
    // The state current at each moment: its own, else the one before.
    int state = 0;
    for (size_t i = 0; i < marks.size();) {
        PresentationMoment& moment = out.emplace_back();
        moment.key = marks[i].key;
        for (; i < marks.size() && marks[i].key == moment.key; ++i) {
            if (marks[i].kind == State) state = marks[i].index;
            else if (marks[i].kind == Start) moment.starts.push_back(marks[i].index);
            else moment.impacts.push_back(marks[i].index);
        }
        moment.state = state;
    }
    return out;
}

void CombatPresentation::finish_entry(Dict& entry, const PresentationMoment& moment,
                                      const std::vector<Dict>& attacks) {
    entry["presentationTime"] = static_cast<double>(moment.key) / 1000000.0;
    entry["timedAttacks"] = true;
    Dict starts = Dict::array();
    for (int i : moment.starts) starts.push_back(attacks[static_cast<size_t>(i)]);
    Dict impacts = Dict::array();
    for (int i : moment.impacts) impacts.push_back(attacks[static_cast<size_t>(i)]);
    entry["attackStarts"] = std::move(starts);
    entry["attackImpacts"] = std::move(impacts);
}

Dict CombatPresentation::build(const std::vector<Dict>& states, const std::vector<Dict>& attacks) {
    return build(std::vector<Dict>(states), attacks);
}

Dict CombatPresentation::build(std::vector<Dict>&& states, const std::vector<Dict>& attacks) {
    Dict out = Dict::array();
    std::vector<double> times;
    times.reserve(states.size());
    for (const Dict& state : states) times.push_back(dict::get_float(state, "elapsed"));
    std::vector<CueTime> cues;
    cues.reserve(attacks.size());
    for (const Dict& cue : attacks)
        cues.push_back({dict::get_float(cue, "time"), dict::get_float(cue, "windup")});
    const std::vector<PresentationMoment> timeline = moments(times, cues);
    for (size_t index = 0; index < timeline.size(); ++index) {
        const auto own = static_cast<size_t>(timeline[index].state);
        const bool last_use =
            index + 1 == timeline.size() || timeline[index + 1].state != timeline[index].state;
        Dict entry = last_use ? std::move(states[own]) : states[own];
        finish_entry(entry, timeline[index], attacks);
        out.push_back(std::move(entry));
    }
    return out;
}
