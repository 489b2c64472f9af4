#pragma once
// MatchScreen: the screen "match" of the shell, the one object through which the shell feeds
// a running match to the in-match HUD and hears the player's requests. It creates and owns
// the arena HUD (VhMatchHud), hands it every state and combat frame through its one intake,
// relays its requests as the screen's own signals, handles the match hotkeys and keeps track
// of which player the viewer watches. It never changes a record and never calls the match
// engine: every request leaves as a signal that the shell turns into a command. Built once by
// the shell at start-up and kept for the whole run.
//
// Layers, bottom to top, in drawing and in mouse order: 10 the arena HUD, 20 the 1280x720
// canvas widened to fill, 30 the popup's backdrop, 40 the popup, then the canvas's overlays:
// the hero tree (40 on the canvas) and the talent choice (90 on the canvas). Qt stacks a child
// within its parent, so the overlays live on a twin of the canvas (same scale and size) that
// lies above the popup and its backdrop.

#include <QString>

#include "core/dict.h"
#include "ui/kit/screen_seams.h"

class BoxContainer;
class HudPopup;
class HudTree;
class Label;
class PanelContainer;
class QKeyEvent;
class VhMatchHud;

class MatchScreen : public MatchScreenSeam {
    Q_OBJECT
public:
    static constexpr double CANVAS_W = 1280.0;
    static constexpr double CANVAS_H = 720.0;
    static constexpr int HUD_LAYER = 10;
    static constexpr int CANVAS_LAYER = 20;
    static constexpr int BACKDROP_LAYER = 30;
    static constexpr int POPUP_LAYER = 40;
    static constexpr int OVERLAY_LAYER = POPUP_LAYER + 1;
    // Order among the unhandled-key handlers: below the popups' own.
    static constexpr int KEY_ORDER = 10;
    static constexpr int DEFAULT_REROLL_COST = 20;

    explicit MatchScreen(QGraphicsItem* parent = nullptr);

    void set_human_id(const QString& id) override;
    void show_shop(bool value) override;
    void set_training(bool value, bool manual_next) override;
    void reset_for_match() override;
    void set_active_styles(const Dict& active, const Dict& blocked) override;
    void update_match_state(const Dict& state) override;
    void clear_spectate() override;
    void update_shop(const Dict& shop) override;
    void update_frame(const Dict& frame) override;
    void flash_result(const Dict& result) override;
    void set_match_time(double seconds) override;
    void update_timer(double seconds_left) override;
    void focus_spectate(const QString& player_id) override;

    // The match clock text: two-digit minutes (not wrapped) and seconds.
    static QString match_time_text(double seconds);

    // A key press that no control took: true when the screen used it.
    bool _on_key(const QKeyEvent& event);

    // --- read by tests ---
    PanelContainer* talent_panel() const { return talent_panel_; }
    HudTree* tree() const { return tree_; }
    Label* talent_title() const { return talent_title_; }
    BoxContainer* talent_list() const { return talent_list_; }
    VhMatchHud* hud() const { return hud_; }
    Control* canvas() const { return canvas_; }
    Control* overlays() const { return overlays_; }
    HudPopup* popup() const { return popup_; }
    QString viewer() const { return spectated_id_.isEmpty() ? human_id_ : spectated_id_; }
    const QString& human_id() const { return human_id_; }
    const Dict& last_state() const { return last_state_; }
    const Dict& last_frame() const { return last_frame_; }
    const Dict& last_shop() const { return last_shop_; }
    const QString& current_phase() const { return current_phase_; }
    const QString& duel_enemy_id() const { return duel_enemy_id_; }
    bool paused() const { return paused_; }
    double timer_seconds() const { return timer_seconds_; }
    const QString& match_time() const { return match_time_; }
    bool training() const { return training_; }
    bool shop_hotkeys() const { return shop_hotkeys_; }
    const Dict& active_styles() const { return active_styles_; }

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void _build();
    void _connect_hud();
    void _layout_canvas();
    void _spectate(const QString& target);
    // The first duel of the frame with the player on one side, or nullptr.
    static const Dict* _duel_of(const Dict& frame, const QString& player_id);
    QString _name_of(const QString& player_id) const;
    void _close_popup();
    // The popups and the talent choice (match_screen_popups.cpp).
    void _build_talent();
    void _place_talent();
    void _hide_talent();
    // True when the talent choice may open: Shop, an offer, and no owned talent of its level.
    bool _talent_may_open() const;
    void _open_talent();
    void _toggle_pinned(const QString& kind, Control* source);
    Control* _match_stats_body();
    Control* _leave_body();
    void _toggle_stats();
    void _toggle_inventory();
    void _build_tree();
    // A chip's buy button: the offer of that card in the last shop payload, if not bought.
    void _autobuy(const QString& card_id);
    // The hero tree overlay has no control that opens it.
    void _toggle_tree() {}

    VhMatchHud* hud_ = nullptr;
    Control* canvas_ = nullptr;
    Control* overlays_ = nullptr;
    HudPopup* popup_ = nullptr;
    HudTree* tree_ = nullptr;
    PanelContainer* talent_panel_ = nullptr;
    Label* talent_title_ = nullptr;
    BoxContainer* talent_list_ = nullptr;

    QString human_id_;
    QString spectated_id_;
    bool free_camera_ = false;
    Dict last_state_ = Dict::object();
    Dict last_frame_ = Dict::object();
    Dict last_shop_ = Dict::object();
    QString current_phase_;
    QString duel_enemy_id_;
    int talent_offer_level_ = 0;
    bool paused_ = false;
    double pause_remaining_ = 0.0;
    double timer_seconds_ = 0.0;
    QString match_time_ = "00:00";
    bool training_ = false;
    bool shop_allowed_ = false;
    bool shop_hidden_by_user_ = false;
    bool shop_hotkeys_ = false;
    bool reroll_available_ = false;
    Dict active_styles_ = Dict::array();
    Dict blocked_styles_ = Dict::array();
};
