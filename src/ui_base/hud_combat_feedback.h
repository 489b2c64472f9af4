#pragma once
// HudCombatFeedback turns the stream of combat snapshots into floating texts: each snapshot
// carries a fighter's running damage and healing totals and every event of the duel so far,
// so this remembers what it has already reported and returns only what is new. The 3D world
// owns one for the whole run and resets it whenever a new set of duels begins.
// Deliberately free of Qt. It lives in ui_base, the library under both the world and the
// interface, so the world shows the combat texts without linking the interface.

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/dict.h"

// One floating text to show above a fighter's hero.
struct CombatFeedbackEntry {
    std::string target;  // player id of the fighter, possibly a ghost id
    std::string text;    // "−12", "+7", "УКЛОНЕНИЕ" or "БЛОК"
    std::string color;   // hex RGB of the HUD palette
    bool operator==(const CombatFeedbackEntry&) const = default;
};

class HudCombatFeedback {
public:
    // RED, GREEN and BLUE of HudSkin, kept here as text so the rules need no toolkit.
    static constexpr std::string_view DAMAGE_COLOR = "#ff8d89";
    static constexpr std::string_view HEALING_COLOR = "#75e3ad";
    static constexpr std::string_view AVOIDED_COLOR = "#7fb0a8";
    // Totals grow in fractions; a change below this shows nothing and is not carried over.
    static constexpr double MIN_SHOWN = 0.5;

    // The new texts of one combat side of the latest frame: damage, healing, then events.
    std::vector<CombatFeedbackEntry> consume(const Dict& side);
    // Forgets every total and every seen event id.
    void reset();

private:
    struct Totals {
        double damage = 0.0;
        double healing = 0.0;
    };
    std::unordered_map<std::string, Totals> last_;
    std::unordered_set<std::string> seen_events_;
};
