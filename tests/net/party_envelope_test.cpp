/*
 * Checks the party packet format from both ends: a JSON object with a game tag, the lobby id as a
 * string and a payload, packed as one zlib stream. decode takes the packet and the expected lobby
 * and gives back the payload or nothing. Refusals come in two kinds: a readable envelope that
 * belongs elsewhere or has the wrong shape is dropped without a warning, while a damaged or
 * oversized packet leaves one, which ConsoleCapture counts.
 */
#include "net/party_envelope.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>

#include "support/console_capture.h"

namespace {

using Bytes = PartyEnvelope::Bytes;

Bytes pack(const Dict& envelope) { return PartyEnvelope::compress(envelope.dump()); }

TEST(PartyEnvelope, RoundTripKeepsPayloadAndWritesTheEnvelope) {
    const Dict payload = {{"t", "state"}, {"session", "1700000000-42"}, {"state", {{"name", "Ёжик «Варн»"}, {"round", 3}}}};
    const Bytes packet = PartyEnvelope::encode(109775243012345678ULL, payload);

    // The exact text is checked too, since a round trip alone would miss a changed format. The
    // lobby is a string: 109775243012345678 is above 2^53, where a reader that keeps numbers as
    // doubles would round it.
    const auto inflated = PartyEnvelope::inflate(packet, PartyEnvelope::MAX_INFLATED_BYTES);
    ASSERT_TRUE(inflated);
    EXPECT_EQ(*inflated,
              R"({"game":"varnholt-party-v1","lobby":"109775243012345678","payload":)" + payload.dump() + "}");
    ASSERT_EQ(packet[0] & 0x0f, 8) << "a zlib stream opens with the deflate method";

    const auto decoded = PartyEnvelope::decode(packet, 109775243012345678ULL);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, payload);
}

TEST(PartyEnvelope, EnvelopesOfAnotherGameLobbyOrShapeAreDroppedQuietly) {
    const Dict ok_payload = {{"t", "hello"}};
    const struct {
        const char* what;
        Dict envelope;
    } cases[] = {
        {"other game", {{"game", "other-game"}, {"lobby", "5"}, {"payload", ok_payload}}},
        {"previous lobby", {{"game", PartyEnvelope::GAME_TAG}, {"lobby", "4"}, {"payload", ok_payload}}},
        {"lobby as number", {{"game", PartyEnvelope::GAME_TAG}, {"lobby", 5}, {"payload", ok_payload}}},
        {"payload array", {{"game", PartyEnvelope::GAME_TAG}, {"lobby", "5"}, {"payload", Dict::array({1, 2})}}},
        {"no payload", {{"game", PartyEnvelope::GAME_TAG}, {"lobby", "5"}}},
        {"not an object", Dict::array({PartyEnvelope::GAME_TAG, "5"})},
    };
    ConsoleCapture console;
    for (const auto& c : cases) EXPECT_FALSE(PartyEnvelope::decode(pack(c.envelope), 5)) << c.what;
    EXPECT_TRUE(console.warnings().empty());
    EXPECT_TRUE(PartyEnvelope::decode(pack({{"game", PartyEnvelope::GAME_TAG}, {"lobby", "5"}, {"payload", ok_payload}}), 5));
}

TEST(PartyEnvelope, DamagedPacketsAreDroppedWithAWarning) {
    const Bytes good = PartyEnvelope::encode(5, {{"t", "hello"}, {"session", "s"}});
    Bytes truncated(good.begin(), good.end() - 6);  // loses the checksum and the final block's end
    Bytes bad_checksum = good;
    // The last four bytes are the Adler-32 checksum, so this flips one checksum bit and leaves the
    // compressed data intact.
    bad_checksum.back() ^= 0x01;
    Bytes trailing = good;
    trailing.push_back(0);
    const Bytes raw_deflate(good.begin() + 2, good.end());  // deflate data without the zlib header
    const struct {
        const char* what;
        Bytes packet;
    } cases[] = {
        {"empty", {}},
        {"garbage", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"truncated", truncated},
        {"header only", Bytes(good.begin(), good.begin() + 2)},
        {"bad checksum", bad_checksum},
        {"stray byte after the stream", trailing},
        {"raw deflate", raw_deflate},
        {"not json", PartyEnvelope::compress("{\"game\": ")},
        // A few kilobytes that inflate to a payload nested a million deep.
        {"nested too deep", PartyEnvelope::compress(R"({"game":"varnholt-party-v1","lobby":"5","payload":{"a":)" +
                                                    std::string(1000000, '[') + std::string(1000000, ']') + "}}")},
    };
    for (const auto& c : cases) {
        ConsoleCapture console;
        EXPECT_FALSE(PartyEnvelope::decode(c.packet, 5)) << c.what;
        EXPECT_EQ(console.count_problems("Party packet dropped"), 1) << c.what;
    }
}

TEST(PartyEnvelope, InflateLimitIsHardAndExact) {
    const std::string exact(PartyEnvelope::MAX_INFLATED_BYTES, 'a');
    const Bytes at_limit = PartyEnvelope::compress(exact);
    const auto inflated = PartyEnvelope::inflate(at_limit, PartyEnvelope::MAX_INFLATED_BYTES);
    ASSERT_TRUE(inflated);
    EXPECT_EQ(inflated->size(), PartyEnvelope::MAX_INFLATED_BYTES);
    // The limit is inclusive: text of exactly that size inflates, and a limit one byte smaller
    // gives nothing instead of a cut-off text.
    EXPECT_FALSE(PartyEnvelope::inflate(at_limit, PartyEnvelope::MAX_INFLATED_BYTES - 1));

    // A few kilobytes that would inflate to 64 MiB: a bomb, stopped at the limit.
    const Bytes bomb = PartyEnvelope::compress(std::string(64u << 20, ' '));
    ASSERT_LT(bomb.size(), 100000u);
    ConsoleCapture console;
    EXPECT_FALSE(PartyEnvelope::decode(bomb, 5));
    EXPECT_EQ(console.count_problems("does not inflate"), 1);
}

// A zlib stream of stored (uncompressed) blocks, so that its size is known to the byte.
Bytes stored_stream(const std::string& text) {
    Bytes out{0x78, 0x01};
    std::size_t at = 0;
    // Runs at least once, so empty text still gets a final block. The length field has 16 bits,
    // hence 65535 bytes a block at most.
    do {
        const std::size_t len = std::min<std::size_t>(65535, text.size() - at);
        const bool last = at + len == text.size();
        // Block head: a byte with the final-block flag (type bits 0 mean stored), then the length
        // and its bitwise complement, low byte first. For 5 bytes of text in the last block that
        // is 01 05 00 fa ff.
        out.push_back(last ? 1 : 0);
        out.push_back(len & 0xff);
        out.push_back(len >> 8);
        out.push_back(~len & 0xff);
        out.push_back((~len >> 8) & 0xff);
        out.insert(out.end(), text.begin() + at, text.begin() + at + len);
        at += len;
    } while (at < text.size());
    const uLong sum = adler32(1, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size()));
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back((sum >> shift) & 0xff);
    return out;
}

TEST(PartyEnvelope, PacketSizeLimitIsExact) {
    Dict envelope = {{"game", PartyEnvelope::GAME_TAG}, {"lobby", "5"}, {"payload", {{"pad", ""}}}};
    const std::size_t bare = envelope.dump().size();
    const std::size_t target = PartyEnvelope::MAX_PACKET_BYTES;
    std::size_t text_size = target;
    // The framing costs 6 bytes (2 of header, 4 of checksum) plus 5 for each block, and the number
    // of blocks depends on the size sought, so the sum is repeated until it settles. A target of
    // 100000 would need 2 blocks: 100000 - 6 - 10 = 99984, still 2 blocks.
    for (int i = 0; i < 4; ++i) text_size = target - 6 - 5 * ((text_size + 65534) / 65535);
    envelope["payload"]["pad"] = std::string(text_size - bare, 'x');
    const Bytes exact = stored_stream(envelope.dump());
    ASSERT_EQ(exact.size(), target);
    EXPECT_TRUE(PartyEnvelope::decode(exact, 5));

    Bytes over = exact;
    // The added byte is also stray data after the stream, yet the warning must name the packet
    // limit, so size has to be checked before inflating.
    over.push_back(0);
    ConsoleCapture console;
    EXPECT_FALSE(PartyEnvelope::decode(over, 5));
    EXPECT_EQ(console.count_problems("over the packet limit"), 1);
}

}  // namespace
