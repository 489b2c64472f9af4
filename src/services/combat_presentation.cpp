#include "services/combat_presentation.h"

#include <algorithm>
#include <map>

#include "core/number_text.h"

int64_t CombatPresentation::time_key(double seconds) {
    return num::to_int64(num::round_half_away(std::max(0.0, seconds) * 1000000.0));
}

std::vector<PresentationMoment> CombatPresentation::moments(const std::vector<double>& state_times,
                                                            const std::vector<CueTime>& attacks) {
    std::vector<PresentationMoment> out;
    if (state_times.empty()) return out;
    struct Slot {
        int state = -1;  // index of the state recorded at this moment, or -1
        std::vector<int> starts, impacts;
    };
    std::map<int64_t, Slot> slots;
    for (size_t i = 0; i < state_times.size(); ++i)
        slots[time_key(state_times[i])].state = static_cast<int>(i);
    for (size_t i = 0; i < attacks.size(); ++i) {
        const double time = attacks[i].time;
        const double windup = attacks[i].windup;
        slots[time_key(time - windup)].starts.push_back(static_cast<int>(i));
        slots[time_key(time)].impacts.push_back(static_cast<int>(i));
    }
    // The state current at each moment: its own, else the one before.
    out.reserve(slots.size());
    int state = 0;
    for (auto& [key, slot] : slots) {
        if (slot.state >= 0) state = slot.state;
        out.push_back({key, state, std::move(slot.starts), std::move(slot.impacts)});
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
