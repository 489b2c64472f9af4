#pragma once
// MenuClient: the main menu, the whole visible lobby. A full-bleed menu stage holding the
// backdrop, the hero showcase area, the shades and drifting dust, the home view (rank plate
// and friends rail, updates column, caption of the gladiator on show), the four pages, the
// header with its tabs and tools, the footer with the party strip's place and the play
// button, the search panel and the quit confirmation. Built once by the lobby screen, which
// owns it and relays its signals; it shows one view at a time and only ever asks, through
// signals, for searches, screens and matches.
//
// The Steam party is the shell's: the shell creates the one party of the run and hands it in
// through set_party. The social side (friends list, party strip, invitations, avatars, the
// person records of the social surfaces and the server probe) lives in menu_social*.cpp.

#include <QPointer>
#include <QSizeF>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/dict.h"
#include "net/steam_api.h"
#include "ui/kit/menu_stage.h"

class ColorRect;
class ImageRect;
class Label;
class LineEditField;
class MenuNotifications;
class MenuSocialCard;
class ServerProbe;
class MenuAtmosphere;
class MenuButton;
class MenuHero;
class MenuLibrary;
class MenuPage;
class PlayPlate;
class RankPopover;
class SlantedTab;
class SteamParty;
class Tween;
class WorldRenderer;

class MenuClient : public MenuStage {
    Q_OBJECT
  public:
    static constexpr double HEADER_HEIGHT = 68.0;
    // The top of the footer's party block (the count beside "ГРУППА"), on the base stage.
    static constexpr double PARTY_TOP = 977.0;
    // A page that scrolls ends this far above the party block, so that the text it cuts at its
    // lower edge never runs into the strip.
    static constexpr double FOOTER_CLEARANCE = 24.0;
    static constexpr double TABS_LEFT = 182.0;
    static constexpr double FADE_SECONDS = 0.2;
    static constexpr double GLIDE_SECONDS = 0.2;
    static constexpr int QUIT_Z = 150;
    static constexpr int KEY_ORDER = 100;

    struct TabRow {
        const char* key;
        const char* caption;
        double width;
    };
    static const std::array<TabRow, 4>& tab_rows();

    // renderer: the window's, which draws the hero showcase; without one it stays dark.
    explicit MenuClient(QGraphicsItem* parent = nullptr, WorldRenderer* renderer = nullptr);
    ~MenuClient() override;

    QString current_view = "home";
    std::map<QString, MenuPage*> _pages;

    void show_view(const QString& view);
    void open_update(int index);
    void set_drawer_open(bool open);
    void set_searching(bool searching, const QString& mode = {}, double elapsed = 0.0, int players = 1,
                       const QString& estimate = {});
    // Rebuilds the rank plate, reloads the friends and refreshes the season page.
    void refresh();
    // The shell's party (may be none); the play button follows its leadership.
    void set_party(SteamParty* party);
    SteamParty* party() const { return party_; }
    // The play-button rule: disabled while the drawer is open or for a member who does not
    // lead; "ЖДЁМ ЛИДЕРА" and 55 % for such a member.
    void apply_play_rule();

    void open_quit_dialog();
    void close_quit_dialog();
    Control* quit_dialog() const { return quit_dialog_; }
    // The dialog form without "Выйти", whose second button reads "В меню"; nothing opens it.
    Control* _build_dialog(const QString& name, const QString& title, const QString& text, bool with_quit);
    // Esc as the dispatcher hands it: true when consumed.
    bool _on_cancel();
    // Ends the program; tests replace it.
    std::function<void()> quit_action;

    // Lays everything out for a logical stage size.
    void _layout(QSizeF stage_size);

    int page_refreshes() const { return page_refreshes_; }
    int fades_started() const { return fades_started_; }
    ColorRect* underline() const { return underline_; }
    Control* showcase() const;
    MenuHero* hero_showcase() const { return showcase_; }
    Control* home() const { return home_; }
    MenuButton* play_button() const { return play_; }
    Control* search_panel() const { return search_panel_; }
    Label* search_title() const { return search_title_; }
    Label* search_info() const { return search_info_; }
    // Where the party strip of the social side goes.
    Control* party_strip() const { return party_strip_; }
    Control* friends_list() const { return friends_list_; }
    MenuLibrary* _library() const;

    // --- the social side ---
    // The record of a person as the social surfaces show it (friend, party row, tray person,
    // career record or an earlier record).
    Dict _social_player(const Dict& source) const;
    // "invite", "cancel" or "remove" on the party for the player's id; others are ignored.
    void profile_party_action(const QString& action, const Dict& player);
    // The last probe's latency to the match server while fresh, else -1.
    int server_latency_ms() const;
    // Opens the own profile or another player's.
    void _open_player(const Dict& record);
    void _reload_friends();
    void _rebuild_friends();
    void _rebuild_party_strip();
    void _on_party_changed(const Dict& rows);
    void _on_party_notice(const std::string& message);
    void _on_invitation(SteamId lobby, const std::string& inviter);
    void _on_avatar(SteamId id, int side, const SteamBytes& rgba);
    // The invite slot: home view, focus in the search, the online groups opened.
    void _invite_from_strip();
    bool group_expanded(const QString& group) const;
    void set_group_expanded(const QString& group, bool expanded);
    const Dict& friends() const { return friends_; }
    SteamId local_steam_id() const { return local_steam_id_; }
    Control* invitation_panel() const;
    SteamId invitation_lobby() const { return invitation_lobby_; }
    ServerProbe* probe() const { return probe_.get(); }
    // Replaces the probe (tests inject their clock and socket).
    void set_probe(std::unique_ptr<ServerProbe> probe);
    MenuSocialCard* social_card() const { return card_; }
    MenuNotifications* notifications() const { return tray_; }

  signals:
    void practice_requested(const QString& hero_id);
    void play_pressed();
    void settings_pressed();
    void profile_pressed();
    void player_profile_pressed(const Dict& player);
    void search_cancel_pressed();
    void play_close_pressed();

  private:
    WorldRenderer* renderer_ = nullptr;
    struct HeaderTab {
        QString key;
        double x = 0, width = 0;
        MenuButton* button = nullptr;
        SlantedTab* backdrop = nullptr;
    };
    struct Tool {
        MenuButton* button = nullptr;
        SlantedTab* backdrop = nullptr;
        ImageRect* glyph = nullptr;
        QColor colour;
    };

    void _build_scene();
    void _build_home();
    void _build_pages();
    void _build_header();
    void _build_footer();
    void _build_search();
    void _build_plate();
    void _style_tabs();
    void _place_underline(const HeaderTab& tab);
    void _close_social_overlays();
    void _refresh_season();
    void _frame(double seconds);
    void _hook_steam();
    void _unhook_party();
    void _build_social_overlays();
    void _set_badge(int count);
    void _toggle_tray();
    void _update_server_line();

    SteamParty* party_ = nullptr;
    QString last_view_;
    bool drawer_open_ = false;
    int page_refreshes_ = 0;
    int fades_started_ = 0;

    ColorRect* backdrop_ = nullptr;
    MenuHero* showcase_ = nullptr;
    Control* scene_shade_ = nullptr;
    MenuAtmosphere* atmosphere_ = nullptr;
    ColorRect* page_shade_ = nullptr;
    Control* home_ = nullptr;
    Control* rail_ = nullptr;
    Control* plate_ = nullptr;
    Control* friends_panel_ = nullptr;
    Control* friends_list_ = nullptr;
    Control* updates_ = nullptr;
    MenuButton* updates_all_ = nullptr;
    Control* caption_ = nullptr;
    Control* header_ = nullptr;
    ImageRect* header_fill_ = nullptr;
    ColorRect* header_rule_ = nullptr;
    SlantedTab* logo_tab_ = nullptr;
    std::array<HeaderTab, 4> tabs_;
    ColorRect* underline_ = nullptr;
    std::array<Tool, 3> tools_;
    Control* badge_disc_ = nullptr;
    Label* badge_ = nullptr;
    Control* footer_ = nullptr;
    Control* party_strip_ = nullptr;
    MenuButton* play_ = nullptr;
    PlayPlate* play_plate_ = nullptr;
    Label* play_caption_ = nullptr;
    Control* search_panel_ = nullptr;
    Label* search_title_ = nullptr;
    Label* search_info_ = nullptr;
    QPointer<Control> quit_dialog_;
    QPointer<RankPopover> rank_popover_;
    QPointer<Tween> glide_;
    QPointer<Tween> fade_;
    double glow_phase_ = 0.0;

    // The social side.
    std::vector<int> party_hooks_;
    SteamApi* steam_ = nullptr;
    int avatar_hook_ = 0, persona_hook_ = 0;
    SteamId local_steam_id_ = 0;
    Dict friends_ = Dict::array();
    QString friends_query_;
    std::map<QString, bool> expanded_;
    Dict snapshot_ = Dict::object();
    Label* friends_hint_ = nullptr;
    LineEditField* friends_search_ = nullptr;
    Control* party_count_ = nullptr;
    QPointer<Control> invitation_;
    SteamId invitation_lobby_ = 0;
    std::unique_ptr<ServerProbe> probe_;
    MenuSocialCard* card_ = nullptr;
    MenuNotifications* tray_ = nullptr;
    MenuButton* server_line_ = nullptr;
};
