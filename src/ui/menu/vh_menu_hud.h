#pragma once
// VhMenuHud: an earlier form of the lobby's menu, one full-window overlay on a fixed
// 1920 x 1080 stage: the profile plate, the Steam friends, a fixed party strip, four system
// buttons, a news column, the play button with the search panel that replaces it during a
// search, and the modal hero and artifact catalogue ("WIKI") with its turning 3D model. The
// lobby hosts the menu client instead; nothing creates this HUD, but it works on its own once a
// host adds it to the tree, with the menu client's names for the signals both have.

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "core/dict.h"
#include "ui/controls/control.h"
#include "ui/kit/vh_panel.h"

class Button;
class HeroModel;
class ImageRect;
class Label;
class Node;
class ScrollContainer;
class SteamApi;
class SubViewportControl;
class Tween;
class WorldRenderer;

class VhMenuHud : public Control {
    Q_OBJECT
  public:
    static constexpr double BASE_W = 1920.0;
    static constexpr double BASE_H = 1080.0;
    static constexpr double FRIENDS_WAIT = 0.4;
    static constexpr double DRAWER_FADE = 0.18;
    static constexpr double WIKI_STAGE_H = 518.0;
    static constexpr double TURN_RATE = 0.55;

    // A small line icon: "gear" (also any unknown kind), "clock", "book", "bell", "trophy",
    // drawn in a 24 x 20 box with a drop shadow.
    class ChromeIcon : public Control {
      public:
        explicit ChromeIcon(QGraphicsItem* parent = nullptr);
        QString kind = "gear";
        QColor tint{0xe7, 0xc4, 0x77};

      protected:
        void draw(QPainter& painter) override;
    };

    // The box behind the catalogue's middle column, with a blue glow and, for artifacts, a
    // gold floor glow.
    class WikiBackdrop : public Control {
      public:
        explicit WikiBackdrop(QGraphicsItem* parent = nullptr);
        bool show_floor = true;

      protected:
        void draw(QPainter& painter) override;
    };

    // One entry of the catalogue.
    struct WikiEntry {
        QString id, name, kind, portrait, model, lead;
        std::vector<std::pair<QString, QString>> stats;
        std::vector<std::pair<QString, QString>> blocks;
    };
    // "heroes" -> 9 entries, "artifacts" -> 3, in table order.
    static const std::map<QString, std::vector<WikiEntry>>& _wiki_catalog();

    // The renderer draws the catalogue's turning hero; without one its stand stays empty.
    explicit VhMenuHud(WorldRenderer* renderer = nullptr, QGraphicsItem* parent = nullptr);
    ~VhMenuHud() override;

    void refresh();
    void set_drawer_open(bool open);
    void set_searching(bool value, const QString& mode = {}, double seconds = 0.0, int players = 0,
                       double estimate = -1.0);
    void open_wiki();
    void close_wiki();

    // "%02d:%02d" of whole seconds, never below zero, minutes uncapped.
    static QString _fmt_time(double seconds);
    // The friends in list order: by status order, then by name without regard to case.
    static Dict sort_friends(const Dict& friends);
    // The rank icon of a tier, under assets/hud/.
    static QString rank_icon(const QString& tier);

    // Steam notifications (public for tests, which raise them directly).
    void _on_steam_persona();
    void _on_steam_avatar(std::int64_t user, int side, const std::vector<std::uint8_t>& bytes);
    void _fill_friends();

    // Catalogue behaviour.
    void _set_wiki_tab(const QString& tab);
    void _wiki_select(const QString& id);
    bool _on_cancel();

    // Read access for tests.
    Control* stage() const { return stage_; }
    Control* wiki() const { return wiki_; }
    bool wiki_open() const;
    QString _wiki_tab = "heroes";
    QString _wiki_id = "crystal_maiden";
    QString _wiki_shown_id;
    double turntable_angle() const { return turn_angle_; }
    const std::vector<QString>& built_heroes() const { return built_heroes_; }
    int friend_fills() const { return friend_fills_; }
    std::vector<QString> friend_names() const;
    const QImage& profile_avatar() const { return profile_avatar_; }
    QImage friend_avatar(std::int64_t id) const;
    Control* play_button() const { return play_; }
    Control* search_panel() const { return search_; }
    Label* search_label(const QString& key) const;
    double search_progress() const;
    const std::vector<Control*>& right_chrome() const { return _right_chrome; }
    ImageRect* wiki_image() const { return wiki_image_; }
    double wiki_model_base_y() const { return _wiki_model_base_y; }
    WikiBackdrop* wiki_backdrop() const { return backdrop_; }
    Control* wiki_view() const;

  signals:
    void play_pressed();
    void settings_pressed();
    void profile_pressed();
    void history_pressed();
    void search_cancel_pressed();
    void play_close_pressed();

  private:
    void _refit();
    void _build_profile();
    void _layout_profile();
    void _build_friends();
    void _build_system();
    void _build_news();
    void _build_party();
    void _build_play();
    void _build_search();
    void _build_tip();
    void _bind_tip(Control* node, const QString& title, const QString& text);
    void _hook_steam_friends();
    void _request_self_avatar();
    void _frame(double seconds);

    void _build_wiki();
    void _paint_wiki_tabs();
    void _rebuild_wiki_list();
    void _fill_wiki_detail();
    const WikiEntry* _wiki_current() const;
    void _show_wiki_hero(const QString& id);
    void _float_wiki_model();
    void _wiki_render(bool on);

    WorldRenderer* renderer_ = nullptr;
    Control* stage_ = nullptr;
    std::vector<Control*> _right_chrome;
    bool _drawer_open = false;
    QPointer<Tween> drawer_fade_;

    VhPanel* plate_ = nullptr;
    ImageRect* avatar_ = nullptr;
    QImage profile_avatar_;
    Label* name_ = nullptr;
    ImageRect* rank_icon_ = nullptr;
    Label* rank_line_ = nullptr;
    struct Stat {
        Label* cap = nullptr;
        Label* value = nullptr;
        QString title;
    };
    std::array<Stat, 3> _profile_stats;

    Label* friends_hint_ = nullptr;
    ScrollContainer* friends_scroll_ = nullptr;
    Control* friends_list_ = nullptr;
    std::map<std::int64_t, ImageRect*> _friend_avatars;
    bool _friends_dirty = false;
    double _friends_wait = 0.0;
    bool _steam_hooked = false;
    std::int64_t _self_steam_id = 0;
    SteamApi* hooked_binding_ = nullptr;
    int persona_connection_ = -1;
    int avatar_connection_ = -1;
    int friend_fills_ = 0;

    Control* play_ = nullptr;
    VhPanel* search_ = nullptr;
    std::map<QString, Label*> search_labels_;
    Control* search_fill_ = nullptr;
    VhPanel* tip_ = nullptr;
    Label* tip_title_ = nullptr;
    Label* tip_text_ = nullptr;

    // Catalogue.
    Control* wiki_ = nullptr;
    std::map<QString, Button*> _wiki_tabs;
    std::map<QString, Control*> _wiki_cards;
    Control* wiki_list_ = nullptr;
    Control* dossier_ = nullptr;
    WikiBackdrop* backdrop_ = nullptr;
    SubViewportControl* view_ = nullptr;
    Node* turntable_ = nullptr;
    HeroModel* hero_ = nullptr;
    ImageRect* wiki_image_ = nullptr;
    Label* model_caption_ = nullptr;
    QPointer<Tween> float_;
    double _wiki_model_base_y = 208.0;
    double turn_angle_ = 0.0;
    bool rendering_ = false;
    std::vector<QString> built_heroes_;
};
