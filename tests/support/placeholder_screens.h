#pragma once
// Stand-ins for the screens that are not built yet: each implements its screen's seam, draws
// the screen's name and a plain-text summary of the last record it was handed, and records
// the calls it gets, so the shell can be wired, launched and photographed before the real
// screen exists. Owned by the shell's interface root like the real screens.

#include <QStringList>

#include "ui/kit/screen_seams.h"

namespace placeholder {

// A one-screen summary of a record: its plain top-level values, then the names of its
// players. Texts from peers are shown as plain text.
QStringList describe(const Dict& record);
// One line per pairing of a match state, in its order: "1. left — right" by player names; a
// ghost's right side is the copied player with "(призрак)", a creep's its creep name.
QStringList describe_pairings(const Dict& state);

// The common drawing: a dark full-window panel with the name on top and the lines under it.
void paint(QPainter& painter, const Control& screen, const QString& name,
           const QStringList& lines);

}  // namespace placeholder

class PlaceholderLoadingScreen : public LoadingScreenSeam {
    Q_OBJECT
  public:
    explicit PlaceholderLoadingScreen(QGraphicsItem* parent = nullptr);
    void set_progress(double value) override;
    void set_stage(int index) override;
    void set_status(const QString& text) override;
    FrameTask finish() override;
    void show_failure(const QString& text) override;

    double progress() const { return progress_; }
    int stage() const { return stage_; }
    QString status() const { return status_; }
    QString failure() const { return failure_; }
    // Counts the resets a becoming-visible made (none while _suppress_show was set).
    int resets() const { return resets_; }
    // For tests: the retry button.
    void press_retry();

  protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

  private:
    void reset();
    double progress_ = 0.0;
    int stage_ = 0;
    bool stage_set_ = false;
    QString status_, failure_;
    int resets_ = 0;
};

class PlaceholderLobbyScreen : public LobbyScreenSeam {
    Q_OBJECT
  public:
    explicit PlaceholderLobbyScreen(QGraphicsItem* parent = nullptr);
    void set_play_open(bool open) override;
    void set_searching(bool value, const QString& mode, double seconds, int players) override;
    void refresh_profile_header() override;
    void set_party(SteamParty* party) override { party_ = party; }
    void profile_party_action(const QString& action, const Dict& player) override;
    Dict social_player(const Dict& source) override { return source; }
    int server_latency_ms() const override { return -1; }

    SteamParty* party() const { return party_; }
    bool play_open() const { return play_open_; }
    bool searching() const { return searching_; }
    int header_refreshes() const { return header_refreshes_; }

  private:
    SteamParty* party_ = nullptr;
    bool play_open_ = false, searching_ = false;
    QString search_mode_;
    double search_seconds_ = 0.0;
    int search_players_ = 0;
    int header_refreshes_ = 0;
};

class PlaceholderPlayPopup : public PlayPopupSeam {
    Q_OBJECT
  public:
    explicit PlaceholderPlayPopup(QGraphicsItem* parent = nullptr);
    void set_party(SteamParty* party) override { party_ = party; }
    void refresh_party() override { ++party_refreshes_; }
    void _select(const QString& category) override { selected_ = category; }
    SteamParty* party() const { return party_; }
    QString selected() const { return selected_; }
    int party_refreshes() const { return party_refreshes_; }

  private:
    SteamParty* party_ = nullptr;
    QString selected_;
    int party_refreshes_ = 0;
};

class PlaceholderQueueScreen : public QueueScreenSeam {
    Q_OBJECT
  public:
    explicit PlaceholderQueueScreen(QGraphicsItem* parent = nullptr);
    void set_state(State value, const QString& mode) override;
    void set_ban(double seconds_left) override;
    State state() const { return state_; }
    double ban() const { return ban_; }

  private:
    State state_ = State::Searching;
    QString mode_;
    double ban_ = 0.0;
};

class PlaceholderTrainingScreen : public TrainingScreenSeam {
    Q_OBJECT
  public:
    explicit PlaceholderTrainingScreen(QGraphicsItem* parent = nullptr);
};

class PlaceholderDraftScreen : public DraftScreenSeam {
    Q_OBJECT
  public:
    explicit PlaceholderDraftScreen(QGraphicsItem* parent = nullptr);
    void reset_for_match(const QString& mode) override;
    void update_match_state(const Dict& state) override;
    void set_timer_text(const QString& text) override;
    QString mode() const { return mode_; }
    int resets() const { return resets_; }
    QString timer_text() const { return timer_; }

  private:
    QString mode_, timer_;
    Dict state_ = Dict::object();
    int resets_ = 0;
};

class PlaceholderMatchScreen : public MatchScreenSeam {
    Q_OBJECT
  public:
    explicit PlaceholderMatchScreen(QGraphicsItem* parent = nullptr);
    void set_human_id(const QString& id) override;
    void show_shop(bool value) override { shop_shown_ = value; }
    void set_training(bool value, bool manual_next) override;
    void reset_for_match() override;
    void set_active_styles(const Dict& active, const Dict& blocked) override;
    void update_match_state(const Dict& state) override;
    void clear_spectate() override { spectating_.clear(); }
    void update_shop(const Dict& shop) override;
    void update_frame(const Dict& frame) override;
    void flash_result(const Dict& result) override;
    void set_match_time(double seconds) override { match_time_ = seconds; }
    void update_timer(double seconds_left) override { timer_ = seconds_left; }
    void focus_spectate(const QString& player_id) override;

    QString human_id() const { return human_id_; }
    bool shop_shown() const { return shop_shown_; }
    bool training() const { return training_; }
    bool manual_next() const { return manual_next_; }
    int resets() const { return resets_; }
    const Dict& last_state() const { return state_; }
    const Dict& last_shop() const { return shop_; }
    int frames() const { return frames_; }
    double match_time() const { return match_time_; }
    double timer() const { return timer_; }
    QString spectating() const { return spectating_; }
    // The text the placeholder draws.
    QStringList text_lines() const;

  private:
    QString human_id_, spectating_;
    bool shop_shown_ = false, training_ = false, manual_next_ = false;
    int resets_ = 0, frames_ = 0;
    double match_time_ = 0.0, timer_ = 0.0;
    Dict state_ = Dict::object(), shop_ = Dict::object();
};

class PlaceholderResultScreen : public ResultScreenSeam {
    Q_OBJECT
  public:
    explicit PlaceholderResultScreen(QGraphicsItem* parent = nullptr);
    void set_result(const Dict& payload, const QString& human_id, int rating_delta,
                    bool training) override;
    int placement() const { return placement_; }
    int rating_delta() const { return rating_delta_; }
    bool training() const { return training_; }

  private:
    int placement_ = 0, rating_delta_ = 0;
    bool training_ = false;
};

class PlaceholderSettingsScreen : public SettingsScreenSeam {
    Q_OBJECT
  public:
    explicit PlaceholderSettingsScreen(QGraphicsItem* parent = nullptr);
    void set_in_match(bool in_match) override;
    bool in_match() const { return in_match_; }

  private:
    bool in_match_ = false;
};

class PlaceholderEditorScreen : public EditorScreenSeam {
    Q_OBJECT
  public:
    PlaceholderEditorScreen(const QString& name, QGraphicsItem* parent = nullptr);
};

class PlaceholderRoomScreen : public RoomScreenSeam {
    Q_OBJECT
  public:
    explicit PlaceholderRoomScreen(QGraphicsItem* parent = nullptr);
    void set_status(const QString&) override {}
    void set_address(const QString&) override {}
    void set_hosting(const QString&) override {}
    void set_joined() override {}
    void set_roster(const Dict&) override {}
};
