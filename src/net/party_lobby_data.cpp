/*
 * Writers build a JSON array and dump it; readers parse without exceptions, check the shape and
 * copy a bounded number of rows. Ids are written as decimal text, which keeps all 64 bits exact,
 * and 0 stands for an unreadable id.
 */
#include "net/party_lobby_data.h"

#include <charconv>
#include <cmath>

SteamId PartyLobbyData::read_id(const Dict& value) {
    if (value.is_string()) return read_id_text(value.get<std::string>());
    // Unsigned is tested first because is_number_integer also holds for unsigned values, and an id
    // above INT64_MAX would turn negative in the signed branch.
    if (value.is_number_unsigned()) return value.get<SteamId>();
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        return v > 0 ? SteamId(v) : 0;
    }
    return 0;
}

SteamId PartyLobbyData::read_id_text(const std::string& text) {
    SteamId id = 0;
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, id);
    // The whole text must be consumed: "12a" stops at the letter and gives 0, as do empty text, a
    // sign, a leading space and a number beyond 64 bits.
    return ec == std::errc() && at == end ? id : 0;
}

std::string PartyLobbyData::removed_text(const std::set<SteamId>& removed) {
    Dict list = Dict::array();
    for (SteamId id : removed) list.push_back(std::to_string(id));
    return list.dump();
}

std::set<SteamId> PartyLobbyData::read_removed(const std::string& text) {
    std::set<SteamId> removed;
    const Dict list = Dict::parse(text, nullptr, false);
    if (list.is_discarded() || !list.is_array()) return removed;
    // The bound is on the position in the list, so skipped entries use up the allowance too.
    for (std::size_t i = 0; i < list.size() && i < MAX_REMOVED; ++i) {
        if (!list[i].is_string()) continue;
        if (const SteamId id = read_id_text(list[i].get<std::string>()); id > 0) removed.insert(id);
    }
    return removed;
}

std::string PartyLobbyData::pending_text(const std::vector<std::pair<SteamId, Dict>>& pending) {
    Dict list = Dict::array();
    for (const auto& [id, invite] : pending) {
        // The id goes into a copy, leaving the caller's invitation without that field;
        // read_pending erases it again.
        Dict row = invite;
        row["id"] = std::to_string(id);
        list.push_back(std::move(row));
    }
    return list.dump(-1, ' ', false, Dict::error_handler_t::replace);
}

std::vector<std::pair<SteamId, Dict>> PartyLobbyData::read_pending(const std::string& text) {
    std::vector<std::pair<SteamId, Dict>> pending;
    const Dict list = Dict::parse(text, nullptr, false);
    if (list.is_discarded() || !list.is_array()) return pending;
    for (std::size_t i = 0; i < list.size() && i < MAX_PENDING; ++i) {
        const Dict& row = list[i];
        if (!row.is_object()) continue;
        const Dict* id = dict::find(row, "id");
        const SteamId key = id ? read_id(*id) : 0;
        Dict invite = row;
        invite.erase("id");
        bool replaced = false;
        // A repeated id keeps its first position but takes the latest content: rows 5, 7, 5 give
        // the order 5, 7, with 5 holding the third row.
        for (auto& entry : pending) {
            if (entry.first == key) {
                entry.second = invite;
                replaced = true;
            }
        }
        if (!replaced) pending.emplace_back(key, std::move(invite));
    }
    return pending;
}

Dict PartyLobbyData::read_options(const std::string& text) {
    Dict options = Dict::parse(text, nullptr, false);
    if (options.is_discarded() || !options.is_object()) return Dict::object();
    return options;
}

std::string PartyLobbyData::make_session_token(double unix_seconds, std::uint32_t random) {
    // Fractions are dropped: 1700000000.9 with random 42 gives "1700000000-42".
    const auto seconds = static_cast<std::int64_t>(std::floor(unix_seconds));
    return std::to_string(seconds) + "-" + std::to_string(random);
}
