#pragma once
// HeroSelectScreen: the rules of the hero draft, the screen of a match's HeroSelect phase: the
// ranked ban phase with its bot bans, the three offered heroes, the per-slot rerolls (one free,
// then one refresh coin each), the pick once per match and the intake of the match state. It
// never talks to the match: it emits signals the shell turns into commands and learns the
// match's side (blocked styles, the coin balance, picks) only from the states it is handed.
//
// It draws nothing of its own beyond the ban strip. The draft screen the shell creates derives
// from it, supplies the view elements (every one optional: the rules skip what is missing) and
// replaces or extends the overridable operations; the rules stay here. The shell owns the
// screen through its interface root for the whole run.
//
// Draws come from a process-wide generator seeded unpredictably at start (each machine draws
// its own offers and bans; only the pick reaches the match); tests seed it. The ban deadline
// reads an injected monotonic clock and is counted only while the screen is visible.

#include <QImage>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "core/dict.h"
#include "ui/kit/screen_seams.h"

class Button;
class Label;
class BoxContainer;

class HeroSelectScreen : public DraftScreenSeam {
    Q_OBJECT
  public:
    static constexpr int OFFER_COUNT = 3;
    // Milliseconds on a monotonic clock.
    using Clock = std::function<double()>;

    explicit HeroSelectScreen(QGraphicsItem* parent = nullptr);

    void reset_for_match(const QString& mode = {}) override;
    void update_match_state(const Dict& state) override;
    void set_timer_text(const QString& text) override;
    void set_refresh_coins(int value);

    // An empty clock restores the monotonic one.
    void set_clock(Clock clock);
    // Seeds the draft's process-wide generator (tests only; the program never seeds it).
    static void seed_draws_for_tests(uint32_t seed);

    // The style id -> icon name of the skill images, shared with the HUD and the battle bars.
    static QString style_asset(const QString& style_id);
    // Ban-strip caption and the counter's format.
    static QString ban_caption() { return QStringLiteral("ЗАБЛОКИРОВАТЬ ГЕРОЯ · 1 на игрока"); }
    static QString ban_counter_text(int count);
    // Bot bans for a roster of n heroes: two from seven, one with six, none with five or fewer.
    static int bot_ban_count(int roster_size);

    // Art lookups (images under assets/hud, each step falling back to the next).
    static QImage _skill_icon(const QString& style_id);
    static QImage _portrait(const QString& hero_id, const QString& style_id);
    static QImage _hero_thumb(const QString& hero_id);
    static QImage _ability_art(const QString& hero_id, const QString& kind);

  signals:
    // Emitted with the new hero after a reroll and with the pick just before gladiator_selected.
    void gladiator_hovered(const QString& id);

  protected:
    // --- overridable operations (the draft screen in use replaces or extends them) ---
    virtual void _refit() {}
    // After every roll and reroll: redraw the offers and refill _reroll_buttons.
    virtual void _rebuild_cards();
    virtual void _refresh_reroll_button(int slot);
    virtual void _on_select(const QString& id);
    virtual void _select_random();
    virtual void _hide_pop() {}
    virtual void _show_locked(const QString& /*id*/) {}
    virtual void _apply_ban_mode();
    virtual void _start_pick_phase();
    // Every frame: the ban countdown.
    virtual void _process(double seconds);
    virtual void _rebuild_styles() {}
    virtual void _rebuild_players() {}

    // --- the rules ---
    void _roll();
    std::vector<QString> _pool() const;
    std::vector<QString> _replacements() const;
    void _reroll_offer(int slot);
    void _ban_hero(const QString& id);
    void _seed_bot_bans();
    // Whether slot's next reroll is free, and whether its control is enabled.
    bool _reroll_is_free(int slot) const;
    bool _reroll_enabled(int slot) const;
    bool _is_locked() const { return !_selected_id.isEmpty(); }
    // A uniform index below n from the draft's generator (n > 0).
    static int _draw(int n);
    double _now_ms() const;

    // The ban strip panel: built once by _build_ban_strip, refilled by _rebuild_ban_strip.
    Control* _build_ban_strip();
    void _rebuild_ban_strip();

    // --- state of one draft ---
    std::vector<QString> _offers;
    std::map<int, bool> _slot_rerolled;
    std::map<int, QPointer<Button>> _reroll_buttons;
    int _coins = 0;
    std::vector<QString> _banned;
    bool _ban_used = false;
    bool _bans_enabled = false;
    bool _ban_mode = true;
    double _ban_deadline = 0.0;
    const double _ban_seconds = 6.0;
    QString _selected_id;
    Dict _players = Dict::array();
    QString _human_id;
    std::vector<QString> _active_styles, _blocked_styles;
    QString _engine_timer_text;

    // --- view elements (optional; the rules write only the first five) ---
    QPointer<Label> _timer;
    QPointer<Label> _coin_label;
    QPointer<Button> _random_button;
    QPointer<BoxContainer> _ban_strip;
    QPointer<Label> _ban_label;
    QPointer<Control> _stage, _styles_row, _heading, _subtitle, _board, _cards_row, _locked;
    QPointer<Control> _ban_panel;

  private:
    void _lock_selection();
    Clock clock_;
};
