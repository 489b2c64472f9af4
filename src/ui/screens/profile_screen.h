#pragma once
// ProfileScreen: the shell's screen "profile", the career of one player over the main menu:
// the own profile or that of a friend or party member opened from the menu's social places.
// Medal, picture, name and presence, the band of figures, then the match history under its
// mode filter or the hero table, and for another player the one party button that fits.
// Built once by the shell and kept for the run; a full-bleed menu stage over a shade that
// keeps clicks from the lobby beneath. Every build replaces the panel whole.

#include <QImage>
#include <QPointer>
#include <QString>

#include "core/dict.h"
#include "net/steam_api.h"
#include "ui/kit/screen_seams.h"

class MenuStage;
class Tween;

class ProfileScreen : public ProfileScreenSeam {
    Q_OBJECT
  public:
    static constexpr double OWN_BASE = 310.0;
    static constexpr double OTHER_BASE = 388.0;
    static constexpr double ROW_HEIGHT = 51.0;
    static constexpr double MAX_HEIGHT = 820.0;
    static constexpr double TWEEN_SECONDS = 0.2;
    static constexpr int KEY_ORDER = 160;

    explicit ProfileScreen(QGraphicsItem* parent = nullptr);
    ~ProfileScreen() override;

    void show_self() override;
    void set_player(const Dict& player) override;
    void refresh_player(const Dict& player) override;
    Dict shown_player() const override { return _player; }
    void refresh();
    void refresh_view(bool focus_close = false);

    // The shown record, the tab ("history" or "heroes") and the history filter.
    Dict _player = Dict::object();
    QString tab = "history";
    QString _mode = "all";

    void select_tab(const QString& next);
    void set_mode(const QString& mode);
    Control* panel() const { return panel_; }
    const QImage& local_picture() const { return local_picture_; }
    // The own profile's picture: the Steam avatar of the local player when it arrives.
    void _on_avatar(SteamId id, int side, const SteamBytes& rgba);

    // The panel's height for an own or another player's profile with that many rows.
    static double panel_height(bool own, int rows);
    // The presence line's text and colour for a record.
    static QString presence_text(const Dict& player);
    static QColor presence_colour(const QString& text);
    // The party button for a record: caption, action, gold look and whether it is enabled.
    struct PartyButton {
        QString caption, action;
        bool gold = false;
        bool enabled = false;
    };
    static PartyButton party_button(const Dict& player);

  signals:
    void view_requested(const QString& view);
    void play_requested();

  private:
    void _remember_picture(const Dict& player);
    bool _is_own(const Dict& player) const;

    MenuStage* stage_ = nullptr;
    Control* panel_ = nullptr;
    QPointer<Tween> tween_;
    QImage local_picture_;
    SteamApi* steam_ = nullptr;
    int avatar_hook_ = 0;
    SteamId local_id_ = 0;
    int last_tab_index_ = 0;
    double last_height_ = 0.0;
    bool after_tab_press_ = false;
    bool built_ = false;
    QString pending_focus_;
    bool pending_forced_ = false;
};
