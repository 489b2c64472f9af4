#pragma once
// VhStatsPanel: the combat statistics panel of the arena HUD, the viewer's duel broken down by
// source in four tabs (damage dealt, damage taken, own healing, the enemy's healing), one row
// per source with its share, the round's total, and the fold to the header. The HUD feeds it
// the two sides of the viewer's duel; the rows are rebuilt only when the tab's entries (or
// the tab, or its hero) differ from what they were built from. Owned by VhMatchHud.

#include <QPointer>
#include <array>
#include <string>
#include <vector>

#include "core/dict.h"

class BoxContainer;
class Button;
class Control;
class Label;
class Tween;
class VhMatchHud;
class VhPanel;

class VhStatsPanel {
public:
    explicit VhStatsPanel(VhMatchHud& hud) : hud_(hud) {}

    void build(Control* layer);
    // The viewer's and the enemy's side of the duel (kept by the HUD, which outlives this).
    void show_sides(const Dict& viewer_side, const Dict& enemy_side);
    void toggle();
    void select_tab(int tab);

    VhPanel* panel() const { return panel_; }
    BoxContainer* rows() const { return rows_; }
    Label* total() const { return total_; }
    Button* tab(int index) const { return tabs_[size_t(index)]; }
    Button* fold_button() const { return fold_; }
    bool collapsed() const { return collapsed_; }
    int rebuilds() const { return rebuilds_; }

private:
    void _rebuild();
    void _apply_tab_look();

    VhMatchHud& hud_;
    VhPanel* panel_ = nullptr;
    Control* body_ = nullptr;
    std::vector<Control*> folding_;
    std::array<Button*, 4> tabs_{};
    Button* fold_ = nullptr;
    BoxContainer* rows_ = nullptr;
    Label* total_ = nullptr;
    int tab_ = 0;
    bool collapsed_ = false;
    // What the rows were last built from: the JSON text of [tab, hero, entries].
    std::string signature_;
    int rebuilds_ = 0;
    QPointer<Tween> fold_tween_;
    const Dict* viewer_side_ = nullptr;
    const Dict* enemy_side_ = nullptr;
};
