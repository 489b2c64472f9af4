#pragma once
// MatchPayloads: canonical match payloads for screen, world and shell tests, built by hand in
// the shapes the match engine emits, so a test can show one exact moment of a match without
// running one. Every builder returns a fresh record; change it freely.
//
// The table: eight players in slots 1 to 8. The viewer is "player" ("Ты", h_warden), the
// others "bot_2" to "bot_8" with real roster heroes; "bot_8" is eliminated (0 lives), so a
// round pairs seven fighters and one of them meets a ghost.
//
//   hero_select()       HeroSelect, round 0, a 20 s deadline, nobody has picked.
//   preparation(r)      Preparation of round r (default 1), 3 s deadline.
//   shop_phase()        Shop of round 3: the viewer is level 5 with a pending level-5 talent
//                       offer (the h_warden talents of level 5) in "talentOffer".
//   shop()              The viewer's ShopState for shop_phase(): 250 gold, three offers;
//                       slot 0 affordable, slot 1 already bought, slot 2 too dear (300).
//   combat()            Combat of round 3: four pairings in engine order; the fourth is the
//                       ghost of bot_2 ("bot_2$clone") facing bot_7. bot_5 owns a ward
//                       (sect_wisp in its styles).
//   combat_frame()      One CombatFrame of combat(): four duels with health, mana, the ghost's
//                       side, bot_5's ward health, one attack starting and one landing.
//   round_result()      The RoundOutcome of combat(): the viewer won.
//   creep_round()       Combat of round 2 against creeps: every pairing is a creep form and the
//                       creeps' records follow the players (each "isCreep" true).
//   paused(state)       The state with "paused" true (a paused combat when given combat()).
//   summary(place)      A MatchSummary with the viewer at that placement (1 to 8) and
//                       "winner" the first player; place 0 leaves the viewer out entirely.
//
// All deadlines are given relative to `now` (seconds on the receiver's monotonic clock), so a
// countdown shows sensible numbers; 0 keeps the record without deadlines.

#include "core/dict.h"

namespace MatchPayloads {

inline constexpr const char* VIEWER = "player";

Dict players();
Dict hero_select(double now = 0.0);
Dict preparation(int round = 1, double now = 0.0);
Dict shop_phase(double now = 0.0);
Dict shop();
Dict combat(double now = 0.0);
Dict combat_frame();
Dict round_result();
Dict creep_round(double now = 0.0);
Dict paused(Dict state);
Dict summary(int viewer_place);

}  // namespace MatchPayloads
