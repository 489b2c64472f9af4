#pragma once
// VhMatchHud: the visible head-up display of a match, drawn over the 3D world. Every panel
// lies on one logical stage of 1920x1080 that is scaled to the HUD's size and centred. The
// match screen creates it once, lets it fill the screen, feeds it each match state and each
// combat frame through the one intake apply_state() and relays its signals; the HUD never
// talks to the match engine. This class holds the shell of the HUD (stage, palette, shared
// tables, image lookups, control bar, match-info strip, roster frame, return note, timers,
// status keys), the round result banner, the tooltips and the ability tooltip texts; the
// panels that hang on the intake (roster rows, style rail, battle bars, statistics, champion
// cards, shop, hover hero card) are parts of their own that fill the sub-update hooks of
// apply_state. Owned by the match screen.

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <map>

#include "core/dict.h"
#include "ui/controls/control.h"
#include "ui/controls/tween.h"
#include "ui/match_hud/vh_champion_cards.h"
#include "ui/match_hud/vh_hover_card.h"
#include "ui/match_hud/vh_roster.h"
#include "ui/match_hud/vh_shop_panel.h"
#include "ui/match_hud/vh_stats_panel.h"
#include "ui/match_hud/vh_style_rail.h"

class BoxContainer;
class Button;
class ImageRect;
class Label;
class MarginContainer;
class PanelContainer;
class SteamApi;
class Tween;
class VhBattleBars;
class VhControlButton;
class VhFaceImage;
class VhLivesRing;
class VhPanel;

class VhMatchHud : public Control {
    Q_OBJECT
public:
    static constexpr double BASE_W = 1920.0;
    static constexpr double BASE_H = 1080.0;
    static constexpr double MIN_FACTOR = 0.1;
    // The tooltip panels lie above every panel of the stage.
    static constexpr int TIP_Z = 500;

    // The palette every HUD part names its colours by.
    static inline const QColor GOLD300{0xf7, 0xde, 0x9b};
    static inline const QColor GOLD500{0xe9, 0xb4, 0x44};
    static inline const QColor INK300{0xb9, 0xc2, 0xc7};
    static inline const QColor GRAY500{0x6b, 0x74, 0x84};
    static inline const QColor GREEN500{0x41, 0xd1, 0x70};
    static inline const QColor RED500{0xe5, 0x48, 0x4d};
    static inline const QColor BLUE500{0x4f, 0x8f, 0x9a};
    static inline const QColor STEEL200{0xd2, 0xd8, 0xdc};
    static inline const QColor STEEL400{0x8a, 0x94, 0x9a};
    static inline const QColor NAVY600{0x2a, 0x30, 0x34};
    static inline const QColor WHITE{0xff, 0xff, 0xff};
    // The colour of a palette key; white for an unknown key.
    static QColor palette(std::string_view key);

    // The active styles wherever a state names none.
    static constexpr std::array<std::string_view, 8> STYLE_ORDER{
        "sect_fury", "sect_ice", "sect_poison", "sect_ulti",
        "sect_regen", "sect_shield", "sect_crit", "sect_injury"};
    // Style id -> the base name of its skill image (skills/skill_<name>.png).
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 13> STYLE_ASSET{{
        {"sect_attack", "swordsman"}, {"sect_evade", "wild"},   {"sect_crit", "assassin"},
        {"sect_health", "brawny"},    {"sect_regen", "healer"}, {"sect_ulti", "mage"},
        {"sect_ice", "ice"},          {"sect_shield", "warrior"}, {"sect_injury", "beast"},
        {"sect_wisp", "void"},        {"sect_fury", "fury"},    {"sect_chaos", "chaos"},
        {"sect_poison", "poisoner"},
    }};
    static constexpr std::string_view DEFAULT_STYLE_ASSET = "warrior";
    // Hero id -> portrait slug; a hero missing here is its own slug.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 12> HERO_FACE{{
        {"h_warden", "juggernaut"},       {"h_warlord", "legion_commander"},
        {"h_plague", "viper"},            {"h_arcanist", "zuus"},
        {"h_frost", "crystal_maiden"},    {"h_hunter", "drow_ranger"},
        {"h_bulwark", "axe"},             {"h_juggernaut", "juggernaut"},
        {"h_mender", "omniknight"},       {"ashenlord", "ashenlord"},
        {"h_assassin", "phantom_assassin"}, {"tidecaller", "tidecaller"},
    }};
    struct AbilityArt {
        std::string_view hero, passive, ultimate;
    };
    // The fallback art of a hero's passive and ultimate (abilities/<name>.png).
    static constexpr std::array<AbilityArt, 10> HERO_ABILITY_ART{{
        {"h_warden", "troll_warlord_fervor_active", "wasteland_guardian_ult"},
        {"h_frost", "jakiro_liquid_fire_ice", "wasteland_guardian_ult"},
        {"h_plague", "magnataur_blanching", "zen_ulti"},
        {"h_bulwark", "sect_shield_ulti", "holy_boom"},
        {"h_mender", "holy_boom", "zen_talent"},
        {"h_assassin", "treasure_ability", "sxy_ult"},
        {"h_warlord", "magnataur_pan_frying", "jianji_ulti"},
        {"h_arcanist", "leshrac_interact_active", "sxy_ult"},
        {"h_hunter", "troll_warlord_fervor_active", "mjollnir_png"},
        {"h_juggernaut", "wasteland_active", "dragon_knight_black_dragon"},
    }};
    // The images of the HUD live under this folder of the resources.
    static constexpr std::string_view HUD_ROOT = "assets/hud/";

    explicit VhMatchHud(QGraphicsItem* parent = nullptr);
    ~VhMatchHud() override;

    // --- what the match screen calls ---
    // The one intake: a match state and the newest combat frame (may be empty) as the viewer
    // (the watched player, or the human) sees them.
    void apply_state(const Dict& state, const Dict& frame, const QString& viewer_id);
    void apply_shop(const Dict& shop);
    void set_timer(double seconds);
    void set_match_time(const QString& text);
    void set_manual_next(bool visible);
    void set_spectating(const QString& player_id, const QString& human_id,
                        const QString& player_name);
    // Only "stats" has a lit look; any other kind does nothing.
    void set_control_active(const QString& kind, bool active);
    void show_vs(const QString& left_id, const QString& right_id);
    void hide_vs();
    void show_result(bool won);
    void toggle_shop();
    void set_shop_allowed(bool value);
    // Sends the shop panel towards visible exactly when open and allowed, the battle bars
    // towards visible exactly when the panel is not and the viewer has a duel.
    void show_shop(bool value);

    // The status key of a player: dead, offline, ready, notready, win, loss, fight, creep_won,
    // creep_not.
    static std::string status_key(const Dict& state, const Dict& p);
    // factor = max(min(w / 1920, h / 1080), 0.1).
    static double fit_factor(QSizeF size);

    // --- image lookups (a miss gives a null image) ---
    static QImage _tex(const std::string& path);
    static QImage _skill_icon(const std::string& style_id);
    static QImage _portrait(const std::string& hero_id, const std::string& style_id = {});
    static QImage _ability_art(const std::string& hero_id, const std::string& kind);
    QImage _self_face() const;
    static std::string skill_asset(std::string_view style_id);

    // --- card and ability tooltip texts (pure: catalogue lookups only) ---
    static std::string _card_text(const Dict& card, int copies);
    // hero_ability: the record's logic names come from the hero-logic catalogue.
    static std::string _logic_formula(const Dict& record, int copies, bool hero_ability = false);
    static Dict _term_blocks(const std::vector<std::string>& style_ids,
                             const std::string& description);
    static Dict _card_tip_info(const Dict& card, int copies);
    static Dict _hero_ability_info(const Dict& ability, const std::string& hero_id,
                                   const std::string& slot);
    static std::string _rarity_title(std::string_view rarity);
    static std::string _rarity_kind(std::string_view rarity);
    // A number in its short form: whole values without decimals.
    static std::string short_number(double value);
    // The description as markup: brackets escaped, effect words and numbers highlighted.
    static QString _ability_bbcode(const QString& text);
    static QString _term_icon_bb(const QString& term);

    // --- pieces shared by the roster, the cards and the hover card ---
    // The first style of the player's hero; sect_attack without a hero or styles.
    static std::string _primary_style(const Dict& player);
    // A square ability slot: the slot frame, a gold glowing border for an ultimate, a thin
    // violet one otherwise; its icon (set_ability_slot_icon) is inset and cropped to cover.
    static Button* _ability_slot(double size_px, bool ult);
    static void set_ability_slot_icon(Button* slot, const QImage& icon);

    // --- shop ---
    void _set_bars(bool shown);
    // The fade-and-scale show/hide of the shop panel and the battle bars.
    void _set_ui_visible(Control* panel, bool shown);
    // "N: 70%" and so on: the chance times 100, halves away from zero.
    static QString rate_text(const char* prefix, double chance);

    // --- roster ---
    struct RosterPlace {
        const Dict* player = nullptr;  // a record of the state given
        bool break_after = false;
    };
    // The listed players (creeps dropped) in roster order with the group breaks; the places
    // point into the state, which must outlive them.
    static std::vector<RosterPlace> _player_layout(const Dict& state);
    void _fill_status(Control* holder, const std::string& key, const Dict& player) {
        roster_.fill_status(holder, key, player);
    }
    void _sync_roster_links(Control*) { roster_.sync_links(); }
    static void _paint_hp_ring(VhLivesRing* ring, int lives, bool dead);
    // The inputs of the face crop: displayed box, slant at the bottom, vertical focus.
    struct FaceCrop {
        QSizeF box;
        double cut_px = 0.0;
        double focus_y = 0.5;
    };
    static FaceCrop _slant_face(QSizeF box, double cut_px, double focus_y);

    // --- styles ---
    struct StyleCardEntry {
        Dict card;
        std::string state;  // owned, available or locked
        int copies = 0;
        int cap = 1;
        std::string blurb;
        int rank = 0;
    };
    struct StyleCards {
        int remaining_pct = 100;
        std::vector<StyleCardEntry> shown;  // at most five, in rank order
    };
    // The style's cards against the cards the local player owns; the catalogue is the card
    // catalogue in its own order unless a list of card records is given.
    static StyleCards _style_card_entries(const std::string& style_id, int level, bool blocked,
                                          const Dict& owned_cards, const Dict* catalogue = nullptr);
    static std::string _style_bonus_text(const Dict& style);
    static std::string _effects_phrase(int count);
    static std::string _pretty_num(const Dict& value);
    // The counts of a player record: from its cards, else its styleCounts, else none.
    static Dict player_style_counts(const Dict& player);
    void _show_style_tip(Control* anchor, const std::string& style_id);
    void _show_effect_tip(Control* anchor, const std::string& style_id, const std::string& player_id);

    // --- champion cards and VS plate ---
    using ChampionCard = VhChampionCards::Card;
    // The viewer's opponent in the first pairing that holds the viewer; "" for none.
    static std::string _enemy_of(const Dict& state, const std::string& viewer_id);
    const ChampionCard& own_card() const { return cards_.own(); }
    const ChampionCard& enemy_card() const { return cards_.enemy(); }
    VhPanel* vs_plate() const { return vs_plate_; }
    bool vs_hiding() const { return vs_hiding_; }

    // --- combat statistics ---
    // Digits in groups of three with a plain space between groups: -4 200.
    static QString _grouped_int(long long value);
    // An entry's colour: "#rrggbb" text (or a colour name Qt knows); steel200 otherwise.
    static QColor entry_colour(const Dict& entry);
    struct StatFace {
        QString name;
        QImage icon;
        QColor tint;
    };
    // Name, icon and tint of a statistics row by its source key and the tab's hero.
    static StatFace stat_face(const Dict& entry, const std::string& hero_id);
    void toggle_stats_panel() { stats_.toggle(); }
    VhPanel* stats_panel() const { return stats_.panel(); }
    BoxContainer* stats_rows() const { return stats_.rows(); }
    Label* stats_total() const { return stats_.total(); }
    Button* stats_tab(int index) const { return stats_.tab(index); }
    Button* stats_fold_button() const { return stats_.fold_button(); }
    bool stats_collapsed() const { return stats_.collapsed(); }
    int stats_rebuilds() const { return stats_.rebuilds(); }

    // --- hover hero card (the roster's calls) ---
    void _show_hover(const QString& player_id) { hover_.show(player_id); }
    void _queue_hover_hide() { hover_.queue_hide(); }
    void _close_hover() { hover_.close(); }
    void _position_hover() { hover_.position(); }
    Control* hover_card() const { return hover_.card(); }
    Control* hover_pointer() const { return hover_.pointer(); }
    BoxContainer* hover_content() const { return hover_.content(); }
    int hover_builds() const { return hover_.builds(); }
    void advance_hover_generation() { hover_.advance_generation(); }
    const QString& hover_player() const { return hover_.player(); }

    // --- tooltips ---
    void _show_tip(Control* anchor, const QString& title, const QString& text);
    void _hide_tip();
    void _bind_tip(Control* node, const QString& title, const QString& text);
    void _set_tip(Control* node, const QString& title, const QString& text);
    void _show_ability_tip(Control* anchor, const Dict& info);
    void _bind_ability_hover(Control* node);
    Control* _icon_button_style(const std::string& style_id);
    void _place_above(Control* panel, Control* anchor);
    void _place_floating(Control* panel, Control* anchor, bool prefer_left);
    void _place_near_mouse(Control* panel);
    void _refresh_size(Control* panel);
    // A control's rectangle in window pixels, and the pointer's window pixel.
    QRectF _window_rect(const Control* control) const;
    QPointF _pointer() const;
    // An ability info kept on a node (metadata "ability_info") and read back.
    static void set_ability_info(Control* node, const Dict& info);
    static Dict ability_info(const Control* node);
    // The art an info's "icon" names: {"card", "sect"} or {"hero", "slot"}; null for none.
    static QImage _ability_icon(const Dict& icon);

    // --- read by the match screen and the tests ---
    Control* stage() const { return stage_; }
    Control* panel_layer() const { return layer_; }
    VhControlButton* control_button(const QString& kind) const;
    Control* stats_button() const;
    Control* inventory_button() const { return nullptr; }
    Label* clock_label() const { return clock_; }
    Label* round_label() const { return round_; }
    Label* timer_label() const { return timer_; }
    Label* phase_label() const { return phase_; }
    Button* return_note() const { return return_note_; }
    Button* next_round_button() const { return next_round_; }
    VhPanel* result_banner() const { return banner_; }
    Label* banner_title() const { return banner_title_; }
    const std::vector<Control*>& roster_slots() const { return roster_.row_slots(); }
    VhRosterLinks* duel_brackets() const { return roster_.brackets(); }
    PanelContainer* plain_tip() const { return plain_tip_; }
    PanelContainer* style_tip() const { return style_tip_; }
    PanelContainer* ability_tip() const { return ability_tip_; }
    Label* plain_tip_title() const { return tip_title_; }
    Label* plain_tip_text() const { return tip_text_; }
    BoxContainer* ability_tip_box() const { return ability_box_; }
    // The window pixel under the pointer, for tests that place tooltips without a mouse.
    void set_pointer_for_tests(QPointF window_px) { pointer_override_ = window_px; has_pointer_override_ = true; }

    const Dict& last_state() const { return last_state_; }
    const QString& human_id() const { return human_id_; }
    const QString& current_phase() const { return phase_name_; }
    bool shop_open() const { return shop_open_; }
    bool has_duel() const { return has_duel_; }
    const QImage& local_avatar() const { return avatar_; }
    std::uint64_t local_steam_id() const { return steam_id_; }
    const Dict& last_shop() const { return shop_.last_shop(); }
    VhPanel* shop_panel() const { return shop_.panel(); }
    BoxContainer* offer_row() const { return shop_.offer_row(); }
    Control* shop_action(int index) const { return shop_.action(index); }
    Button* bag_button() const { return shop_.bag_button(); }
    Label* rate_label(int index) const { return shop_.rate_label(index); }
    Label* wallet_gold() const { return shop_.wallet_gold(); }
    Label* wallet_coins() const { return shop_.wallet_coins(); }
    Control* battle_bars_panel() const;
    VhBattleBars* battle_bars() const { return bars_; }
    bool ui_target(const Control* panel) const;
    Tween* ui_transition(Control* panel) const;
    VhRosterRow* roster_row(int index) const { return roster_.row(index); }
    Control* style_rail() const { return styles_.rail(); }
    const std::vector<Control*>& rail_icons() const { return styles_.icons(); }
    Control* locked_strip() const { return styles_.locked_strip(); }
    BoxContainer* style_tip_box() const { return style_box_; }
    const Dict& viewer_side() const { return viewer_side_; }

    // Fits the stage to the HUD's size (also done on every resize).
    void _fit_stage();
    // One frame of the HUD's own work: the bars' easing and the tooltips following the pointer.
    void _process(double delta);
    // Takes a Steam avatar for the local user: the edge and the bytes must agree.
    void _on_avatar_loaded(std::uint64_t user, int edge, const std::vector<std::uint8_t>& rgba);

signals:
    void settings_pressed();
    void pause_pressed();
    void stats_pressed();
    void spectate_requested(const QString& player_id);
    void buy_card(int slot);
    void buy_shard(const QString& shard_id);
    void stance_pressed();
    void reroll_pressed();
    void buy_random_pressed();
    void toggle_lock_pressed();
    void ready_pressed();
    void next_round_pressed();
    void leave_pressed();
    void world_clicked(QPointF screen_pos);
    void world_scrolled(int direction);
    void tree_pressed();
    void talent_pressed();
    void inventory_pressed();

private:
    void _build();
    void _build_control_bar();
    void _build_info_strip();
    void _build_banner();
    void _build_return_note();
    void _build_next_round();
    void _build_tips();
    void _build_combat_bars(Control* parent);
    void _build_vs_plate();
    void _fill_vs_side(int side, const Dict& player);
    // Hides the plate at once, without its animation.
    void _drop_vs();
    void _request_avatar();
    // The style tooltip panel restyled in the style's tint, emptied and shown.
    void _begin_style_panel(const std::string& style_id, const Dict& style);
    void _finish_style_panel(Control* anchor);

    // The sub-updates of apply_state, in its order; each panel's part fills its own.
    void _update_players(const Dict& state);
    void _update_locked(const Dict& state);
    void _update_rails(const Dict& state, const QString& viewer_id);
    void _update_combat(const Dict& frame, const QString& viewer_id);
    void _update_cards(const Dict& state, const QString& viewer_id, const Dict& frame);
    void _sync_bar_wallet(const Dict& state);

    // Window pixels <-> stage units.
    QPointF _window_to_stage(QPointF window_px) const;
    QSizeF _window_size() const;
    void _move_tip(Control* panel, QPointF window_px);
    void _shrink(Control* panel);

    Control* stage_ = nullptr;
    Control* scene_input_ = nullptr;
    Control* layer_ = nullptr;
    std::vector<VhControlButton*> control_buttons_;
    Label* clock_ = nullptr;
    Label* round_ = nullptr;
    Label* timer_ = nullptr;
    Label* phase_ = nullptr;
    VhRoster roster_{*this};
    Button* next_round_ = nullptr;
    VhPanel* banner_ = nullptr;
    Label* banner_title_ = nullptr;
    Label* banner_subtitle_ = nullptr;
    QPointer<Tween> banner_tween_;
    Button* return_note_ = nullptr;
    PanelContainer* plain_tip_ = nullptr;
    Label* tip_title_ = nullptr;
    Label* tip_text_ = nullptr;
    PanelContainer* style_tip_ = nullptr;
    BoxContainer* style_box_ = nullptr;
    PanelContainer* ability_tip_ = nullptr;
    BoxContainer* ability_box_ = nullptr;

    VhShopPanel shop_{*this};
    std::map<Control*, QPointer<Tween>> ui_tweens_;

    VhBattleBars* bars_ = nullptr;
    Dict viewer_side_ = Dict::object();
    Dict enemy_side_ = Dict::object();
    bool self_on_left_ = true;

    VhChampionCards cards_{*this};
    VhPanel* vs_plate_ = nullptr;
    std::array<Control*, 2> vs_sides_{};
    std::array<Control*, 2> vs_faces_{};
    std::array<Label*, 2> vs_names_{};
    std::array<Label*, 2> vs_heroes_{};
    Control* vs_emblem_ = nullptr;
    bool vs_hiding_ = false;
    std::vector<QPointer<Tween>> vs_tweens_;

    VhStatsPanel stats_{*this};

    VhStyleRail styles_{*this};

    VhHoverCard hover_{*this};

    Dict last_state_ = Dict::object();
    QString human_id_;
    QString phase_name_;
    QString last_phase_;
    bool shop_open_ = false;
    bool shop_allowed_ = true;
    bool has_duel_ = false;

    std::uint64_t steam_id_ = 0;
    QImage avatar_;
    SteamApi* avatar_binding_ = nullptr;
    int avatar_connection_ = 0;
    bool avatar_subscribed_ = false;

    QPointF pointer_override_;
    bool has_pointer_override_ = false;
};
