#pragma once
// VhRoster: the player roster of the arena HUD, eight rows (level, face, name, gold, damage,
// lives ring, status badge) ordered by standing or grouped by the round's duels, and the duel
// brackets joining the pairs that still fight. The rows are built once and refilled in place;
// a refill returns at once when the slice of the state the rows show (see update) equals the
// one they last showed. Hovering, focusing and pressing a row go to the HUD's hover card and
// its spectate signal. Owned by VhMatchHud.

#include <string>
#include <vector>

#include "core/dict.h"

class Control;
class QImage;
class VhMatchHud;
class VhRosterLinks;
class VhRosterRow;

class VhRoster {
public:
    explicit VhRoster(VhMatchHud& hud) : hud_(hud) {}

    void build(Control* layer);
    // The rows for a state as the human sees it, the human's face being self_face.
    void update(const Dict& state, const std::string& human_id, const QImage& self_face);
    void fill_status(Control* holder, const std::string& key, const Dict& player);
    // The brackets over the rows now visible, for the HUD's last state.
    void sync_links();

    Control* list() const { return list_; }
    const std::vector<Control*>& row_slots() const { return slots_; }
    VhRosterLinks* brackets() const { return brackets_; }
    VhRosterRow* row(int index) const;

private:
    Control* _make_row();

    VhMatchHud& hud_;
    Control* list_ = nullptr;
    std::vector<Control*> slots_;
    VhRosterLinks* brackets_ = nullptr;
    bool links_queued_ = false;
    // What the rows last showed: the human, the face's image key, the state's phase, pairings,
    // creep flag, ready / fight-status / next-damage maps, and of every player record the
    // fields a row, the order or a bracket reads.
    Dict input_;
};
