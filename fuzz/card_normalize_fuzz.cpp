// Any JSON as a card: the normaliser must build a record from it, that record must be its
// own normal form, and it must come back the same after being written the way cards.json is
// written and read back.

#include <cstdint>

#include "core/user_file_store.h"
#include "data/card_db.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::quiet_console();
    const Dict input = fuzz::parse_json(fuzz::as_text(data, size));
    if (input.is_discarded()) return -1;

    const Dict card = CardDB::normalize_custom_card(input);
    fuzz::require_same(card, CardDB::normalize_custom_card(card), "normalised card and its normal form");

    const Dict reread = fuzz::parse_json(UserFileStore::pretty_json(card));
    if (reread.is_discarded()) std::abort();
    fuzz::require_same(card, CardDB::normalize_custom_card(reread), "card and card read back from its file text");
    return 0;
}
