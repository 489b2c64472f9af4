// Any JSON as a hero: the normaliser must build a record from it, that record must be its
// own normal form, and it must come back the same after being written the way heroes_v2.json
// is written and read back.

#include <cstdint>

#include "core/user_file_store.h"
#include "data/hero_db.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::quiet_console();
    const Dict input = fuzz::parse_json(fuzz::as_text(data, size));
    if (input.is_discarded()) return -1;

    const Dict hero = HeroDB::normalize_hero(input);
    fuzz::require_same(hero, HeroDB::normalize_hero(hero), "normalised hero and its normal form");

    const Dict reread = fuzz::parse_json(UserFileStore::pretty_json(hero));
    if (reread.is_discarded()) std::abort();
    fuzz::require_same(hero, HeroDB::normalize_hero(reread), "hero and hero read back from its file text");
    return 0;
}
