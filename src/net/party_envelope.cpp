/*
 * Wraps a payload in a tagged JSON object, dumps it and deflates it, then undoes those steps in
 * reverse with a check at each stage. The cheap tests come first: packet size, inflation under a
 * limit, parsing under a depth limit, then tag, lobby and payload type. No state is kept between
 * calls, and a refused packet comes back as an empty optional.
 */
#include "net/party_envelope.h"

#include <zlib.h>

#include <array>

#include "core/console.h"

namespace {

constexpr std::size_t kChunk = 64 * 1024;

}  // namespace

PartyEnvelope::Bytes PartyEnvelope::encode(uint64_t lobby_id, const Dict& payload) {
    Dict envelope = Dict::object();
    envelope["game"] = GAME_TAG;
    // The id travels as decimal text and decode compares it as text, so a numeric lobby field is
    // refused.
    envelope["lobby"] = std::to_string(lobby_id);
    envelope["payload"] = payload;
    // Replacing invalid UTF-8 keeps a peer's odd name from making the whole message unsendable.
    return compress(envelope.dump(-1, ' ', false, Dict::error_handler_t::replace));
}

std::optional<Dict> PartyEnvelope::decode(const Bytes& packet, uint64_t lobby_id) {
    if (packet.size() > MAX_PACKET_BYTES) {
        console::warn("Party packet dropped: " + std::to_string(packet.size()) + " bytes is over the packet limit");
        return std::nullopt;
    }
    const std::optional<std::string> text = inflate(packet, MAX_INFLATED_BYTES);
    if (!text) {
        console::warn("Party packet dropped: it does not inflate within " + std::to_string(MAX_INFLATED_BYTES) +
                      " bytes");
        return std::nullopt;
    }
    Dict envelope = dict::parse_untrusted(*text, MAX_DEPTH);
    if (envelope.is_discarded()) {
        console::warn("Party packet dropped: its content is not JSON or nests too deep");
        return std::nullopt;
    }
    if (!envelope.is_object()) return std::nullopt;
    if (dict::get_string(envelope, "game") != GAME_TAG) return std::nullopt;
    const Dict* lobby = dict::find(envelope, "lobby");
    if (!lobby || !lobby->is_string() || lobby->get<std::string>() != std::to_string(lobby_id)) return std::nullopt;
    // The pointer is mutable so that the payload can be moved out at the end instead of copied
    // with all its nesting.
    Dict* payload = nullptr;
    if (auto it = envelope.find("payload"); it != envelope.end()) payload = &*it;
    if (!payload || !payload->is_object()) return std::nullopt;
    return std::move(*payload);
}

PartyEnvelope::Bytes PartyEnvelope::compress(std::string_view text) {
    // compressBound gives the worst-case length, so the buffer cannot be too small. compress2 then
    // overwrites size with the real length, which the resize below trims to.
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    Bytes out(size);
    const int rc = compress2(out.data(), &size, reinterpret_cast<const Bytef*>(text.data()),
                             static_cast<uLong>(text.size()), Z_DEFAULT_COMPRESSION);
    if (rc != Z_OK) {
        console::error("Party packet could not be compressed (zlib " + std::to_string(rc) + ")");
        return {};
    }
    out.resize(size);
    return out;
}

std::optional<std::string> PartyEnvelope::inflate(const Bytes& stream, std::size_t limit) {
    if (stream.empty()) return std::nullopt;
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return std::nullopt;
    zs.next_in = const_cast<Bytef*>(stream.data());
    zs.avail_in = static_cast<uInt>(stream.size());

    std::string out;
    std::array<Bytef, kChunk> chunk;
    int rc = Z_OK;
    // Failures leave the loop by break, not return, so that inflateEnd still frees the zlib state.
    // With a limit of 4194304, 64 full chunks of 65536 bytes pass and one more byte is refused.
    while (rc == Z_OK) {
        zs.next_out = chunk.data();
        zs.avail_out = static_cast<uInt>(chunk.size());
        rc = ::inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        const std::size_t produced = chunk.size() - zs.avail_out;
        // Checked per chunk, so a bomb costs at most one chunk beyond the limit.
        if (out.size() + produced > limit) {
            rc = Z_BUF_ERROR;
            break;
        }
        out.append(reinterpret_cast<const char*>(chunk.data()), produced);
        // No progress with input left means the stream wants input it will never get.
        if (rc == Z_OK && produced == 0 && zs.avail_in == 0) {
            rc = Z_BUF_ERROR;
            break;
        }
    }
    // Z_STREAM_END alone is not enough: input left over after the end of the stream also refuses
    // the packet.
    const bool whole = rc == Z_STREAM_END && zs.avail_in == 0;
    inflateEnd(&zs);
    if (!whole) return std::nullopt;
    return out;
}
