#include "services/combat_presentation.h"

#include <algorithm>
#include <map>

#include "core/number_text.h"

namespace {

struct Moment {
    int state = -1;  // index of the state recorded at this moment, or -1
    std::vector<int> starts;
    std::vector<int> impacts;
};

}  // namespace

int64_t CombatPresentation::time_key(double seconds) {
    return num::to_int64(num::round_half_away(std::max(0.0, seconds) * 1000000.0));
}

Dict CombatPresentation::build(const std::vector<Dict>& states, const std::vector<Dict>& attacks) {
    return build(std::vector<Dict>(states), attacks);
}

Dict CombatPresentation::build(std::vector<Dict>&& states, const std::vector<Dict>& attacks) {
    Dict out = Dict::array();
    if (states.empty()) return out;
    std::map<int64_t, Moment> moments;
    for (size_t i = 0; i < states.size(); ++i)
        moments[time_key(dict::get_float(states[i], "elapsed"))].state = static_cast<int>(i);
    for (size_t i = 0; i < attacks.size(); ++i) {
        const double time = dict::get_float(attacks[i], "time");
        const double windup = dict::get_float(attacks[i], "windup");
        moments[time_key(time - windup)].starts.push_back(static_cast<int>(i));
        moments[time_key(time)].impacts.push_back(static_cast<int>(i));
    }
    // The state current at each moment: its own, else the one before.
    std::vector<int> current;
    current.reserve(moments.size());
    int state = 0;
    for (const auto& [key, moment] : moments) {
        if (moment.state >= 0) state = moment.state;
        current.push_back(state);
    }
    size_t index = 0;
    for (const auto& [key, moment] : moments) {
        const int own = current[index];
        const bool last_use = index + 1 == current.size() || current[index + 1] != own;
        ++index;
        Dict entry = last_use ? std::move(states[static_cast<size_t>(own)])
                              : states[static_cast<size_t>(own)];
        entry["presentationTime"] = static_cast<double>(key) / 1000000.0;
        entry["timedAttacks"] = true;
        Dict starts = Dict::array();
        for (int i : moment.starts) starts.push_back(attacks[static_cast<size_t>(i)]);
        Dict impacts = Dict::array();
        for (int i : moment.impacts) impacts.push_back(attacks[static_cast<size_t>(i)]);
        entry["attackStarts"] = std::move(starts);
        entry["attackImpacts"] = std::move(impacts);
        out.push_back(std::move(entry));
    }
    return out;
}
