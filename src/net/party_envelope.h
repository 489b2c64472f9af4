#pragma once
// PartyEnvelope is the wire form of one party packet: a match message wrapped with the game tag
// and the sender's lobby id, written as compact JSON and compressed as a zlib stream. It has
// no state; SteamParty encodes every message it sends and decodes every packet it reads.
// Decoding trusts nothing: a packet that is too large, does not inflate, would inflate past
// the limit, does not parse or nests deeper than MAX_DEPTH is dropped with a console warning, and one of another game or
// another lobby is dropped silently (it is stale, not broken).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dict.h"

class PartyEnvelope {
public:
    using Bytes = std::vector<uint8_t>;

    static constexpr const char* GAME_TAG = "varnholt-party-v1";
    // The largest packet read at all, before any work is spent on it.
    static constexpr std::size_t MAX_PACKET_BYTES = 1048576;
    // The most a packet may inflate to: bounds what a small hostile packet can make us allocate.
    static constexpr std::size_t MAX_INFLATED_BYTES = 4194304;
    // The deepest nesting of the envelope: a match message (at most 64 levels) one level in.
    // A tiny packet can inflate to millions of brackets, which would exhaust the stack of
    // whoever copies the payload.
    static constexpr int MAX_DEPTH = 65;

    // The packet that carries payload from the party in lobby_id.
    static Bytes encode(uint64_t lobby_id, const Dict& payload);
    // The payload of a packet meant for lobby_id, or nothing when the packet is to be dropped.
    static std::optional<Dict> decode(const Bytes& packet, uint64_t lobby_id);

    // The zlib stream of the given bytes.
    static Bytes compress(std::string_view text);
    // The inflated content of one whole zlib stream, or nothing when the stream is damaged,
    // truncated, followed by stray bytes or longer than limit.
    static std::optional<std::string> inflate(const Bytes& stream, std::size_t limit);
};
