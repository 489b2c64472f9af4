/*
 * Encodes and decodes match messages, parses typed host addresses and shifts deadlines between two
 * clocks. Malformed input to decode, split_address or stamp_of yields a neutral value (an empty
 * object, the default port, -1), so callers need no error path. The record that split_address
 * builds is what url turns back into a WebSocket address.
 */
#include "net/match_protocol.h"

#include <algorithm>
#include <cmath>

namespace {

std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r\n\f\v");
    return text.substr(first, last - first + 1);
}

bool strip_prefix(std::string& text, std::string_view prefix) {
    if (text.compare(0, prefix.size(), prefix) != 0) return false;
    text.erase(0, prefix.size());
    return true;
}

// A TCP port in decimal digits only; 0 when the text is none.
int read_port(const std::string& text) {
    // At most five digits keep std::stoi within int range, so it cannot throw; "99999" passes here
    // and becomes 0 at the 65535 limit.
    if (text.empty() || text.size() > 5) return 0;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    const int port = std::stoi(text);
    return port <= 65535 ? port : 0;
}

}  // namespace

std::string MatchProtocol::encode(const Dict& message) {
    return message.dump(-1, ' ', false, Dict::error_handler_t::replace);
}

Dict MatchProtocol::decode(std::string_view packet) {
    Dict parsed = dict::parse_untrusted(packet, MAX_DEPTH);
    if (parsed.is_discarded() || !parsed.is_object()) return Dict::object();
    return parsed;
}

Dict MatchProtocol::split_address(const std::string& raw) {
    std::string text = trim(raw);
    bool secure = false;
    strip_prefix(text, "ws://");
    if (strip_prefix(text, "wss://")) secure = true;
    std::string host = text;
    int port = DEFAULT_PORT;
    const auto colon = text.find(':');
    if (std::count(text.begin(), text.end(), ':') == 1 && colon != 0) {
        host = text.substr(0, colon);
        port = read_port(text.substr(colon + 1));
    }
    if (host.empty()) host = "127.0.0.1";
    if (port <= 0) port = DEFAULT_PORT;
    return Dict{{"host", host}, {"port", port}, {"secure", secure}};
}

std::string MatchProtocol::url(const Dict& address) {
    const bool secure = dict::get_bool(address, "secure");
    return std::string(secure ? "wss://" : "ws://") +
           dict::get_string(address, "host", "127.0.0.1") + ":" +
           std::to_string(dict::get_int(address, "port", DEFAULT_PORT));
}

Dict MatchProtocol::shift_deadlines(Dict state, double host_clock, double local_clock) {
    if (!state.is_object()) return state;
    // With a host clock of 100 and a local clock of 40 the offset is -60, so a deadline of 130
    // becomes 70: 30 seconds remain on either clock.
    const double offset = local_clock - host_clock;
    for (const char* key : {"endsAt", "hudEndsAt"}) {
        const Dict* value = dict::find(state, key);
        if (!value || !value->is_number()) continue;
        const double deadline = dict::as_float(*value);
        // Zero must stay zero; shifted, it would look like a real deadline.
        if (deadline != 0.0) state[key] = deadline + offset;
    }
    return state;
}

long long MatchProtocol::stamp_of(const Dict& message) {
    const Dict* stamp = dict::find(message, "stamp");
    if (!stamp || !stamp->is_number()) return -1;
    // Must come before the signed test, which also accepts unsigned values and would skip this
    // bound.
    if (stamp->is_number_unsigned()) {
        const auto value = stamp->get<unsigned long long>();
        return value > (1ULL << 53) ? -1 : static_cast<long long>(value);
    }
    if (stamp->is_number_integer()) return stamp->get<long long>();
    // Stamps stay far below 2^53, where reals still hold every whole number.
    const double value = dict::as_float(*stamp);
    // The range is tested before llround, whose result is unspecified for values that long long
    // cannot hold.
    if (!std::isfinite(value) || value < -1.0 || value > 9007199254740992.0) return -1;
    return static_cast<long long>(std::llround(value));
}
