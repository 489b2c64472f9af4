/*
 * Builds the match roster afresh on each request by joining the fixed ids with the batch ids and
 * dropping those without a hero record. The default hero, the lookup by index and the match filter
 * all start from that list, while records come straight from the hero store. References handed out
 * point into the store or at the shared empty object, so they outlive the local lists but not the
 * deletion of their hero.
 */
#include "data/gladiator_db.h"

#include <algorithm>

#include "data/hero_db.h"
#include "data/s11_batch_assets.h"

const Dict& GladiatorDB::get_gladiator(const std::string& id) { return HeroDB::get_hero(id); }

std::vector<std::string> GladiatorDB::all_ids() {
    std::vector<std::string> candidates(ROSTER.begin(), ROSTER.end());
    for (auto& id : S11BatchAssets::ids()) candidates.push_back(std::move(id));
    std::vector<std::string> roster;
    for (auto& id : candidates) {
        // An empty record means deleted or retired, so either kind drops out here while the rest
        // keep their order.
        if (!HeroDB::get_hero(id).empty()) roster.push_back(std::move(id));
    }
    return roster;
}

const Dict& GladiatorDB::get_default() {
    const auto roster = all_ids();
    return roster.empty() ? dict::empty_object() : get_gladiator(roster.front());
}

const Dict& GladiatorDB::get_by_index(int index) {
    const auto roster = all_ids();
    if (roster.empty()) return dict::empty_object();
    // Signed 64-bit keeps index - 1 from overflowing at the smallest int and lets the remainder go
    // negative before n is added.
    const long long n = static_cast<long long>(roster.size());
    // The non-negative remainder: index 0 gives the last hero, n + 1 the first again.
    const long long position = ((static_cast<long long>(index) - 1) % n + n) % n;
    return get_gladiator(roster[static_cast<std::size_t>(position)]);
}

bool GladiatorDB::uses_blocked_style(const std::string& hero_id,
                                     const std::vector<std::string>& blocked) {
    if (blocked.empty()) return false;
    for (const Dict& style : dict::get_array(get_gladiator(hero_id), "styles")) {
        if (!style.is_string()) continue;
        if (std::find(blocked.begin(), blocked.end(), style.get<std::string>()) != blocked.end()) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> GladiatorDB::ids_for_match(const std::vector<std::string>& blocked) {
    const auto roster = all_ids();
    std::vector<std::string> kept;
    for (const auto& id : roster) {
        // With nothing blocked this keeps every id.
        if (!uses_blocked_style(id, blocked)) kept.push_back(id);
    }
    // Blocked styles never leave a match without heroes; an empty roster stays empty.
    return kept.empty() ? roster : kept;
}
