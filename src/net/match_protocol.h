#pragma once
// MatchProtocol is the codec of the match messages that a host and its clients exchange: one
// JSON object per message, its kind under "t", written as compact JSON text (one WebSocket
// text frame each). It also parses a host address typed by the player and moves the host's
// deadlines onto the receiver's clock. Static, without state; used by MatchHost, MatchRemote
// and the party relay.

#include <string>
#include <string_view>

#include "core/dict.h"

class MatchProtocol {
  public:
    static constexpr int DEFAULT_PORT = 7777;
    // The deepest nesting of arrays and objects a message may have; no message of the game
    // comes near it, and a deeper one from a hostile peer could exhaust the stack of whoever
    // copies or writes it.
    static constexpr int MAX_DEPTH = 64;
    // The extra key of "welcome" that carries a seat's resume token, sent back under the same
    // key in the client's next "hello" to prove that it holds the seat.
    static constexpr const char* RESUME_KEY = "resume";

    // Compact JSON text; text that is no valid UTF-8 is replaced rather than thrown on.
    static std::string encode(const Dict& message);
    // The JSON object the bytes hold; an empty record for anything else (nested deeper than
    // MAX_DEPTH included).
    static Dict decode(std::string_view packet);

    // {"host", "port", "secure"}: "secure" is true when the address asked for "wss://".
    static Dict split_address(const std::string& raw);
    // "ws://host:port", or "wss://host:port" for a secure address: never a downgrade.
    static std::string url(const Dict& address);

    // The state with its non-zero "endsAt" and "hudEndsAt" moved from the host's clock
    // (host_clock, seconds) onto the local one (local_clock, seconds).
    static Dict shift_deadlines(Dict state, double host_clock, double local_clock);

    // The "stamp" of a ping or pong as a whole number, -1 when missing or not a number.
    static long long stamp_of(const Dict& message);
};
