// Any bytes as a party packet: decoding must drop or accept it without harm, an accepted
// payload must come back the same through encode -> decode, and the inflater must keep to its
// limit. The bytes also go through compress -> inflate, which must give them back.

#include <cstdint>

#include "fuzz_support.h"
#include "net/party_envelope.h"

namespace {
constexpr uint64_t kLobby = 109775240917157441ULL;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::quiet_console();
    const PartyEnvelope::Bytes packet(data, data + size);

    if (const auto payload = PartyEnvelope::decode(packet, kLobby)) {
        if (!payload->is_object()) std::abort();
        const auto again = PartyEnvelope::decode(PartyEnvelope::encode(kLobby, *payload), kLobby);
        if (!again) std::abort();
        fuzz::require_same(*payload, *again, "payload and payload sent again");
    }

    constexpr std::size_t kLimit = 4096;
    if (const auto text = PartyEnvelope::inflate(packet, kLimit); text && text->size() > kLimit) std::abort();

    const auto restored = PartyEnvelope::inflate(PartyEnvelope::compress(fuzz::as_text(data, size)), size + 1);
    if ((!restored || *restored != fuzz::as_text(data, size))) std::abort();
    return 0;
}
