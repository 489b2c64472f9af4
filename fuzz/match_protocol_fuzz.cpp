// Any bytes as one match message: decode must hand back an object (empty for junk), the
// readers of a decoded message must hold, and a decoded message must survive the trip
// encode -> decode unchanged. The same bytes are also read as a typed host address.

#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "net/match_protocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::quiet_console();
    const std::string_view packet = fuzz::as_text(data, size);

    const Dict message = MatchProtocol::decode(packet);
    if (!message.is_object()) std::abort();
    fuzz::require_same(message, MatchProtocol::decode(MatchProtocol::encode(message)),
                       "decode(encode(message)) and message");

    (void)MatchProtocol::stamp_of(message);
    (void)MatchProtocol::shift_deadlines(message, 1.0e6, 12.5);

    const Dict address = MatchProtocol::split_address(std::string(packet));
    const int port = dict::get_int(address, "port");
    if (port <= 0 || port > 65535) std::abort();
    (void)MatchProtocol::url(address);
    return 0;
}
