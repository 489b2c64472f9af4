#pragma once
// VhShopPanel: the shop of the arena HUD, the bar at the bottom centre (rates, bag button,
// wallet) and the panel above it with the offer cards and the four actions. It is fed the
// shop payloads and the local player's wallet; it rebuilds its offers only when a payload
// differs from the last one, and turns every click into a signal of the HUD. Whether the
// panel shows is the HUD's call (it shares the fade with the battle bars). Owned by
// VhMatchHud.

#include <array>
#include <vector>

#include "core/dict.h"

class BoxContainer;
class Button;
class Control;
class Label;
class VhMatchHud;
class VhPanel;

class VhShopPanel {
public:
    explicit VhShopPanel(VhMatchHud& hud) : hud_(hud) {}

    void build_bar(Control* layer);
    void build_panel(Control* layer);
    void apply(const Dict& shop);
    // The wallet of the local player's record in a match state.
    void set_wallet(int gold, int coins);

    const Dict& last_shop() const { return last_shop_; }
    VhPanel* panel() const { return panel_; }
    Control* bar() const { return bar_; }
    BoxContainer* offer_row() const { return offer_row_; }
    Control* action(int index) const;
    Button* bag_button() const { return bag_; }
    Label* rate_label(int index) const { return rates_[size_t(index)]; }
    Label* wallet_gold() const { return wallet_gold_; }
    Label* wallet_coins() const { return wallet_coins_; }

private:
    Control* _make_offer(const Dict& offer, const Dict& shop);
    Control* _make_shop_action(int index);
    void _sync_lock_border(bool hovered);

    VhMatchHud& hud_;
    Control* bar_ = nullptr;
    Button* bag_ = nullptr;
    std::array<Label*, 3> rates_{};
    Label* wallet_gold_ = nullptr;
    Label* wallet_coins_ = nullptr;
    VhPanel* panel_ = nullptr;
    BoxContainer* offer_row_ = nullptr;
    std::vector<Control*> actions_;
    bool locked_ = false;
    // The payload the offers were built from; an equal payload leaves them as they are.
    Dict last_shop_ = Dict::object();
    bool shown_any_ = false;
};
