#pragma once
// VhStyleRail: the rail of active styles at the right edge with the viewed player's counts,
// and the strip of blocked styles at the upper right. Fed the slice of each match state they
// show (the active and blocked styles, the viewed player's cards), each returns at once when
// that slice equals the one it last showed. Their icons open the HUD's style tooltip. Owned
// by VhMatchHud.

#include <string>
#include <vector>

#include "core/dict.h"

class BoxContainer;
class Control;
class VhMatchHud;

class VhStyleRail {
public:
    explicit VhStyleRail(VhMatchHud& hud) : hud_(hud) {}

    void build_rail(Control* parent);
    void build_locked(Control* parent);
    // The viewed player's record (null when the state has none) and the state's active styles
    // (null for the default order).
    void update_rail(const Dict* viewed, const Dict* active_styles);
    void update_locked(const Dict& blocked_styles);

    Control* rail() const { return rail_; }
    const std::vector<Control*>& icons() const { return icons_; }
    Control* locked_strip() const { return locked_; }

private:
    VhMatchHud& hud_;
    Control* rail_ = nullptr;
    std::vector<Control*> icons_;
    Control* locked_ = nullptr;
    BoxContainer* locked_row_ = nullptr;
    // The blocked list the strip shows, as JSON text; a match draws it once.
    std::string locked_signature_ = "-";
    // [viewed player's cards, its styleCounts, the active styles] the rail last showed.
    Dict rail_input_;
};
