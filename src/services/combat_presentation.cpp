#include "services/combat_presentation.h"

#include <algorithm>

#include "core/number_text.h"

int64_t CombatPresentation::time_key(double seconds) {
    return num::to_int64(num::round_half_away(std::max(0.0, seconds) * 1000000.0));
}

std::vector<PresentationMoment> CombatPresentation::moments(const std::vector<double>& state_times,
                                                            const std::vector<CueTime>& attacks) {
    std::vector<PresentationMoment> out;
    if (state_times.empty()) return out;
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
        PresentationMoment moment;
        moment.key = marks[i].key;
        for (; i < marks.size() && marks[i].key == moment.key; ++i) {
            if (marks[i].kind == State) state = marks[i].index;
            else if (marks[i].kind == Start) moment.starts.push_back(marks[i].index);
            else moment.impacts.push_back(marks[i].index);
        }
        moment.state = state;
        out.push_back(std::move(moment));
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
