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
    int current = 0;
    for (const auto& [key, moment] : moments) {
        if (moment.state >= 0) current = moment.state;
        Dict entry = states[static_cast<size_t>(current)];
        entry["presentationTime"] = static_cast<double>(key) / 1000000.0;
        entry["timedAttacks"] = true;
        Dict starts = Dict::array();
        for (int index : moment.starts) starts.push_back(attacks[static_cast<size_t>(index)]);
        Dict impacts = Dict::array();
        for (int index : moment.impacts) impacts.push_back(attacks[static_cast<size_t>(index)]);
        entry["attackStarts"] = std::move(starts);
        entry["attackImpacts"] = std::move(impacts);
        out.push_back(std::move(entry));
    }
    return out;
}
