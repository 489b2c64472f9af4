#pragma once
// PartyLobbyData holds the keys of a party's Steam lobby data and turns the party's records
// into the text values stored there and back. Only the leader writes the values; every member
// reads them on each change, so every reader here treats its text as untrusted: text that
// does not parse or has the wrong shape reads as empty, rows that are no records are skipped,
// and lists are cut to the lengths a party can hold. Stateless; SteamParty is its one user.

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/dict.h"
#include "net/steam_api.h"

class PartyLobbyData {
public:
    static constexpr const char* KEY_GAME = "vh_game";
    static constexpr const char* KEY_NAME = "name";
    static constexpr const char* KEY_REMOVED = "vh_removed";
    static constexpr const char* KEY_PENDING = "vh_pending";
    static constexpr const char* KEY_OPTIONS = "vh_options";
    static constexpr const char* KEY_MODE = "vh_mode";
    static constexpr const char* KEY_SESSION = "vh_session";

    // How many entries of each list a reader takes: more than a party of eight can need,
    // so that a hostile lobby cannot make every member walk an endless list.
    static constexpr std::size_t MAX_REMOVED = 512;
    static constexpr std::size_t MAX_PENDING = 7;

    // A Steam id from decimal text or a whole JSON number; 0 for anything else.
    static SteamId read_id(const Dict& value);
    static SteamId read_id_text(const std::string& text);

    // The removed set as a JSON array of decimal texts, and back (ids above 0 only).
    static std::string removed_text(const std::set<SteamId>& removed);
    static std::set<SteamId> read_removed(const std::string& text);

    // The leader's invitations as a JSON array of rows, each with "id" added as decimal text;
    // and a member's copy of them, keyed by id, in the leader's order.
    static std::string pending_text(const std::vector<std::pair<SteamId, Dict>>& pending);
    static std::vector<std::pair<SteamId, Dict>> read_pending(const std::string& text);

    // The options of the next party match; an empty record for anything but a JSON object.
    static Dict read_options(const std::string& text);

    // A new session token: the Unix time in whole seconds, "-", and a random 32-bit number.
    static std::string make_session_token(double unix_seconds, std::uint32_t random);
};
