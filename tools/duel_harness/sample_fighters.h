#pragma once
// Ready-made fighters for seeded duels outside a match: the golden-result tests, the
// cross-build determinism check and the roster duel tests all fight the same kind of bot on a
// roster hero with some built-in cards, and the same plain creep.

#include <cstddef>
#include <string>

#include "core/dict.h"

namespace sample_fighters {

// Bot number `index` on the hero, with `count` cards of the catalogue taken every `stride`
// ids from position `shift` (wrapping).
Dict carded_bot(const std::string& hero_id, int index, std::size_t shift, std::size_t count,
                std::size_t stride);

// A creep of the round's health that hits back with 30 damage.
Dict plain_creep(int round);

}  // namespace sample_fighters
