#pragma once
// The screens as the shell sees them: one abstract control per screen with exactly the
// operations and signals the shell uses. They sit in the kit, under every screen folder, because
// the screens that derive from them live in several folders (ui/screens, the draft's in
// ui/draft, the editors in ui/devtools) that may not include one another. The shell builds
// the real screen for each seam unless its parts hand in another; the shell's tests hand in the
// stand-ins of tests/support/placeholder_screens.h, which record the calls. Every screen lives
// for the whole run, owned by the shell's interface root.

#include <QImage>
#include <QString>
#include <functional>

#include "core/dict.h"
#include "core/frame_task.h"
#include "ui/controls/control.h"

class SteamParty;

// The loading screen: stages, a smoothly rising bar, a status line and a failure view.
class LoadingScreenSeam : public Control {
    Q_OBJECT
  public:
    using Control::Control;
    virtual void set_progress(double value) = 0;
    virtual void set_stage(int index) = 0;
    virtual void set_status(const QString& text) = 0;
    // Completes the bar, waits while visible until it shows 100 %, fades out over 0.9 s.
    virtual FrameTask finish() = 0;
    virtual void show_failure(const QString& text) = 0;
    // Set before showing it above another screen: becoming visible then neither resets nor
    // fades it in (the flag is cleared instead).
    bool _suppress_show = false;
  signals:
    void retry_requested();
    void quit_requested();
};

class LobbyScreenSeam : public Control {
    Q_OBJECT
  public:
    using Control::Control;
    virtual void set_play_open(bool open) = 0;
    virtual void set_searching(bool value, const QString& mode = {}, double seconds = 0.0,
                               int players = 0) = 0;
    virtual void refresh_profile_header() = 0;
    // The Steam party of the menu client, shared with the play drawer; owned by the shell.
    virtual void set_party(SteamParty* party) = 0;
    // "invite", "cancel" or "remove" for a player, through the party.
    virtual void profile_party_action(const QString& action, const Dict& player) = 0;
    // The full social record of a friend, party member or profile row.
    virtual Dict social_player(const Dict& source) = 0;
    // The menu's last connect time to the match server in ms, or −1.
    virtual int server_latency_ms() const = 0;
  signals:
    void play_pressed();
    void profile_pressed();
    void player_profile_pressed(const Dict& player);
    void search_cancel_pressed();
    void settings_pressed();
    void practice_requested(const QString& hero_id);
    // The season page's button for the ranked arena.
    void ranked_requested();
};

// The play drawer.
class PlayPopupSeam : public Control {
    Q_OBJECT
  public:
    using Control::Control;
    virtual void set_party(SteamParty* party) = 0;
    virtual void refresh_party() = 0;
    virtual void _select(const QString& category) = 0;
  signals:
    void mode_chosen(const QString& mode);
    void local_match_requested(const Dict& options);
    void back_pressed();
};

class QueueScreenSeam : public Control {
    Q_OBJECT
  public:
    enum class State { Searching, Found, Banned };
    using Control::Control;
    virtual void set_state(State value, const QString& mode) = 0;
    virtual void set_ban(double seconds_left) = 0;
  signals:
    void cancel_requested();
    void leave_requested();
};

// The training options form.
class TrainingScreenSeam : public Control {
    Q_OBJECT
  public:
    using Control::Control;
  signals:
    void start_requested(const Dict& options);
    void back_pressed();
};

class ProfileScreenSeam : public Control {
    Q_OBJECT
  public:
    using Control::Control;
    virtual void show_self() = 0;
    virtual void set_player(const Dict& player) = 0;
    virtual void refresh_player(const Dict& player) = 0;
    // The shown record; its "self" flag marks the own profile (missing counts as own).
    virtual Dict shown_player() const = 0;
  signals:
    void back_pressed();
    void party_action_requested(const QString& action, const Dict& player);
};

// The hero draft.
class DraftScreenSeam : public Control {
    Q_OBJECT
  public:
    using Control::Control;
    virtual void reset_for_match(const QString& mode = {}) = 0;
    virtual void update_match_state(const Dict& state) = 0;
    virtual void set_timer_text(const QString& text) = 0;
  signals:
    void gladiator_selected(const QString& id);
    void refresh_coin_spent(int amount);
    void menu_requested();
};

class MatchScreenSeam : public Control {
    Q_OBJECT
  public:
    using Control::Control;
    virtual void set_human_id(const QString& id) = 0;
    virtual void show_shop(bool value) = 0;
    virtual void set_training(bool value, bool manual_next) = 0;
    virtual void reset_for_match() = 0;
    virtual void set_active_styles(const Dict& active, const Dict& blocked) = 0;
    virtual void update_match_state(const Dict& state) = 0;
    virtual void clear_spectate() = 0;
    virtual void update_shop(const Dict& shop) = 0;
    virtual void update_frame(const Dict& frame) = 0;
    virtual void flash_result(const Dict& result) = 0;
    virtual void set_match_time(double seconds) = 0;
    virtual void update_timer(double seconds_left) = 0;
    virtual void focus_spectate(const QString& player_id) = 0;
  signals:
    void buy_card(int slot);
    void buy_random_pressed();
    void reroll_pressed();
    void toggle_lock_pressed();
    void ready_pressed();
    void pause_toggled(bool paused);
    void pause_vote_requested();
    void next_round_pressed();
    void talent_chosen(const QString& talent_id);
    void stance_pressed();
    void settings_pressed();
    void leave_pressed();
    void spectate_requested(const QString& player_id);
    void world_clicked(QPointF screen_pos);
    void world_scrolled(int direction);
    void buy_shard(const QString& id);
};

class ResultScreenSeam : public Control {
    Q_OBJECT
  public:
    using Control::Control;
    virtual void set_result(const Dict& payload, const QString& human_id, int rating_delta = 0,
                            bool training = false) = 0;
  signals:
    void again_pressed();
    void lobby_pressed();
};

class SettingsScreenSeam : public Control {
    Q_OBJECT
  public:
    using Control::Control;
    virtual void set_in_match(bool in_match) = 0;
    // Where the screen reads the frame it stands over (the window's last picture); an empty
    // image means there is no display to read.
    virtual void set_backdrop_source(std::function<QImage()> source) { (void)source; }
  signals:
    void closed();
    void leave_match_requested();
    void editor_requested();
    void hero_editor_requested();
};

// The card and the hero editor.
class EditorScreenSeam : public Control {
    Q_OBJECT
  public:
    using Control::Control;
  signals:
    void closed();
};

// The card for joining a match host with friends: the shell owns the connection and reports
// its progress back through these calls.
class RoomScreenSeam : public Control {
    Q_OBJECT
  public:
    using Control::Control;
    virtual void set_status(const QString& text) = 0;
    virtual void set_address(const QString& address) = 0;
    virtual void set_hosting(const QString& address) = 0;
    virtual void set_joined() = 0;
    // The host's player list: one line per record.
    virtual void set_roster(const Dict& players) = 0;
  signals:
    void create_pressed();
    // The address field's text without surrounding white space, possibly empty.
    void join_pressed(const QString& address);
    void start_pressed();
    void leave_pressed();
};

