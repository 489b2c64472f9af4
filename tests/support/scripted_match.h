#pragma once
// ScriptedMatch: a match source that raises the engine's five signals on command, for tests
// that show a scripted match through the normal routes. It is a MatchRemote, so the shell
// takes it like a party member's bridge (Shell::_join_remote_match): its first live state
// seats the world, commands come back here instead of reaching an engine, and it reports
// itself active until closed. A screen test can connect the signals itself instead.
//
//   auto scripted = std::make_unique<ScriptedMatch>();
//   ScriptedMatch* match = scripted.get();
//   shell._join_remote_match(std::move(scripted));
//   match->state(MatchPayloads::combat());
//   match->frame(MatchPayloads::combat_frame());
//
// The test owns nothing once it has handed the object over; the shell frees it a frame
// after its teardown, so keep the raw pointer only while the match lasts.

#include <vector>

#include "core/dict.h"
#include "net/match_remote.h"

class ScriptedMatch : public MatchRemote {
  public:
    // The viewer's id (the ids of MatchPayloads by default) and the match mode.
    explicit ScriptedMatch(std::string viewer = "player", std::string mode = "training");

    void state(const Dict& match_state);
    void shop(const Dict& shop_state);
    void frame(const Dict& combat);
    void round(const Dict& outcome);
    void finish(const Dict& summary);
    // Raises a list of payloads in order; each is told apart by its shape ("phase" a state,
    // "playerId" a shop, "duels" a frame, "winners" a round result, "winner" a summary).
    void play(const std::vector<Dict>& payloads);

    void send_command(const Dict& cmd) override { commands.push_back(cmd); }
    void close() override;
    void step(double) override {}

    std::vector<Dict> commands;  // every command the shell sent, in order
    bool closed = false;
};
