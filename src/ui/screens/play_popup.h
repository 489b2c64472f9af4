#pragma once
// PlayPopup: the play drawer, the shell's screen "mode". A full-bleed menu stage with a dark
// shade and a 450-unit panel that slides in from the right edge over the lobby: an art strip,
// the title, an accordion of four categories ("Лобби", "Тренировка", "Рейтинг", "Обычная")
// with the details of the open one, a server line and one launch button. It emits a mode for
// a search or a record of local-match options and never starts anything itself. It also keeps
// the player's custom lobby (format, gold, styles, rules, bots, name, access), edited in a
// settings overlay, and shows that lobby's room with the Steam party's people in a room
// overlay. Built once by the shell and kept for the whole run; its choices live in memory.

#include <QPointer>
#include <QSizeF>
#include <QString>

#include "ui/kit/screen_seams.h"

class ColorRect;
class ComboField;
class CheckField;
class LineEditField;
class MenuButton;
class MenuStage;
class SpinField;
class Tween;

class PlayPopup : public PlayPopupSeam {
    Q_OBJECT
  public:
    static constexpr double PANEL_W = 450.0;
    static constexpr double ACCORDION_W = 418.0;
    static constexpr double ROW_H = 49.0;
    static constexpr double ROW_GAP = 8.0;
    static constexpr double OPEN_SECONDS = 0.28;
    static constexpr double CLOSE_SECONDS = 0.22;
    static constexpr double DETAILS_SECONDS = 0.22;
    static constexpr double DETAILS_FADE_SECONDS = 0.18;
    static constexpr int Z_ORDER = 20;

    explicit PlayPopup(QGraphicsItem* parent = nullptr);

    // --- the drawer's choices, kept for the run ---
    QString format = "casual";       // "casual" or "turbo"
    int starting_gold = 300;         // 0..9999
    bool manual_rounds = false;
    QString difficulty = "normal";   // "easy", "normal" or "hard"
    bool fill_bots = true;
    bool all_styles = false;         // false: eight random styles
    bool free_reroll = false;
    bool infinite_gold = false;
    QString lobby_name;
    int access = 0;                  // 0 friends only, 1 by invitation
    SteamParty* party = nullptr;

    void set_party(SteamParty* value) override;
    void refresh_party() override;
    void _select(const QString& category) override;
    QString category() const { return category_; }
    bool closing() const { return closing_; }

    void request_close();
    void _launch_pressed();
    void _open_lobby_settings();
    void _save_lobby();
    void _show_room();
    void _layout_full_bleed(QSizeF logical_size);

    // The options the room's start button sends, a fresh record every time.
    Dict _options() const;
    // The options of a match against seven bots of a difficulty.
    static Dict bots_options(const QString& difficulty);

    // The launch text of a category ("НАЙТИ ИГРУ" for one not in the table).
    static QString launch_text(const QString& category);

    Control* panel() const { return panel_; }
    Control* shade() const { return shade_; }
    Control* lobby_settings() const { return settings_; }
    Control* room() const { return room_; }

  signals:
    // Declared for the room screen; the drawer has no way there.
    void room_requested();

  protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

  private:
    void _build();
    void _build_accordion(bool animate);
    // Lays the accordion out with the open details `share` (0..1) of their height.
    void _place_accordion(double share);
    void _build_details(Control* into, const QString& category);
    void _build_casual(Control* into);
    void _build_ranked(Control* into);
    void _build_bots(Control* into);
    void _build_lobby(Control* into);
    void _open();
    void _close_settings();
    void _close_room();
    void _drop_overlays();
    Control* _overlay(const QString& name, const QColor& tone, QSizeF panel_size, Control** panel);
    QString _default_lobby_name() const;

    MenuStage* stage_ = nullptr;
    Control* shade_ = nullptr;
    Control* panel_ = nullptr;
    Control* accordion_ = nullptr;
    Control* details_ = nullptr;
    Control* server_panel_ = nullptr;
    MenuButton* server_ = nullptr;
    MenuButton* launch_ = nullptr;
    std::vector<MenuButton*> rows_;
    int open_row_ = -1;
    double details_height_ = 0.0;
    double details_share_ = 1.0;
    QString category_ = "Обычная";
    bool built_ = false;
    bool closing_ = false;
    QSizeF logical_{1920.0, 1080.0};

    Control* settings_ = nullptr;
    Control* settings_panel_ = nullptr;
    Control* room_ = nullptr;
    Control* room_panel_ = nullptr;
    // The settings overlay's controls, read by _save_lobby.
    LineEditField* name_field_ = nullptr;
    ComboField* format_field_ = nullptr;
    ComboField* access_field_ = nullptr;
    SpinField* gold_field_ = nullptr;
    ComboField* styles_field_ = nullptr;
    CheckField* manual_field_ = nullptr;
    CheckField* reroll_field_ = nullptr;
    CheckField* infinite_field_ = nullptr;
    CheckField* bots_field_ = nullptr;
    ComboField* difficulty_field_ = nullptr;

    QPointer<Tween> slide_;
    QPointer<Tween> details_tween_;
};
