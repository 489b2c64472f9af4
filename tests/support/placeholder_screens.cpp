/*
 * Draws each screen as a page of text, so the flow between screens can be followed without their
 * real looks. Setters keep what the page shows in members and call `update`; the painters turn
 * those members into lines only when they run, and `placeholder::paint` draws the result. Some
 * calls are merely counted, stored or ignored, and these ask for no repaint. The loading screen
 * does more: it fades out in `finish` and clears itself when shown.
 */
#include "support/placeholder_screens.h"

#include <QPainter>
#include <algorithm>
#include <map>

#include "ui/controls/frame_clock.h"
#include "ui/paint/text_painter.h"

namespace {

// Every placeholder fills the interface root's stage.
constexpr QSizeF SCREEN_SIZE{1920.0, 1080.0};
// Length of the fade in `finish`, measured on FrameClock's time.
constexpr double FADE_SECONDS = 0.9;

// Strings are taken out directly because `dump` would put quotes around them; a number or bool
// reads the same as in JSON, such as 40 or true.
QString scalar_text(const Dict& value) {
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

// Each placeholder keeps its name and its lines beside it and draws them.
void install(Control* screen, const QString& name, const QStringList* lines) {
    screen->setObjectName(name);
    screen->set_size(SCREEN_SIZE);
    // The name is copied into the painter, but the lines are held by pointer and read at each
    // paint, so the list must outlive the screen.
    screen->set_painter([name, lines](QPainter& painter, const Control& control) {
        placeholder::paint(painter, control, name, *lines);
    });
}

}  // namespace

// Lists the scalar fields at the top level, then all players in a single line. Other nested
// objects and arrays are left out, and a null field is printed as "null".
QStringList placeholder::describe(const Dict& record) {
    QStringList lines;
    // The loop below asks for keys, which only an object has.
    if (!record.is_object()) return lines;
    for (auto it = record.begin(); it != record.end(); ++it) {
        if (it->is_primitive()) lines << QString::fromStdString(it.key()) + ": " + scalar_text(*it);
    }
    const Dict& players = dict::get_array(record, "players");
    QStringList names;
    for (const Dict& p : players) {
        if (!p.is_object()) continue;
        QString line = QString::fromStdString(dict::get_string(p, "name"));
        // A player at place 3 with 40 lives reads "Урса #3 ♥40"; a missing or null placement drops
        // the # part.
        if (p.contains("placement") && !p["placement"].is_null()) line += " #" + scalar_text(p["placement"]);
        if (p.contains("lives")) line += " ♥" + scalar_text(p["lives"]);
        names << line;
    }
    if (!names.isEmpty()) lines << "players: " + names.join(", ");
    return lines;
}

// Works in two passes: it first maps player ids to names, then writes one numbered line for each
// pairing. The fourth pairing of `MatchPayloads::combat` becomes "4. Иглоспин — Гадюка (призрак)".
QStringList placeholder::describe_pairings(const Dict& state) {
    std::map<std::string, QString> names;
    for (const Dict& p : dict::get_array(state, "players")) {
        if (p.is_object()) names[dict::get_string(p, "id")] = QString::fromStdString(dict::get_string(p, "name"));
    }
    // An unknown id or an empty name falls back to the id, so a line still says who is meant.
    auto name_of = [&](const std::string& id) {
        const auto it = names.find(id);
        return it != names.end() && !it->second.isEmpty() ? it->second : QString::fromStdString(id);
    };
    QStringList lines;
    for (const Dict& pairing : dict::get_array(state, "pairings")) {
        if (!pairing.is_object()) continue;
        QString right;
        // A creep's name comes from the pairing itself, so no player record is needed. A ghost is
        // looked up by its display id, since its "rightId", such as "bot_2$clone", is not a
        // player's id.
        if (dict::get_bool(pairing, "creep")) {
            right = QString::fromStdString(dict::get_string(pairing, "creepName", "creep"));
        } else if (dict::get_bool(pairing, "ghost")) {
            right = name_of(dict::get_string(pairing, "rightDisplayId")) + " (призрак)";
        } else {
            right = name_of(dict::get_string(pairing, "rightId"));
        }
        // Counting the lines already written keeps the numbers without gaps when an entry was
        // skipped. Both names go into one `arg` call, so a percent sign with a digit inside the
        // first name is not taken for a place marker.
        lines << QString("%1. %2 — %3").arg(lines.size() + 1).arg(name_of(dict::get_string(pairing, "leftId")), right);
    }
    return lines;
}

void placeholder::paint(QPainter& painter, const Control& screen, const QString& name,
                        const QStringList& lines) {
    // The layout follows the control's own rectangle. At 1920 × 1080 the body text gets x 160 to
    // 1760 and y 240 to 1020, below the title's band from 120 to 210.
    const QRectF area = screen.local_rect();
    painter.fillRect(area, QColor(12, 16, 24, 215));
    painter.setPen(QPen(QColor(230, 190, 72, 160), 2));
    painter.drawRect(area.adjusted(24, 24, -24, -24));
    TextStyle title;
    title.pixel_size = 64;
    title.weight = QFont::Bold;
    title.color = QColor("#e6be48");
    title.alignment = Qt::AlignHCenter | Qt::AlignTop;
    TextPainter::draw(painter, QRectF(0, 120, area.width(), 90), name, title);
    TextStyle body;
    body.pixel_size = 26;
    body.color = QColor("#d8dde8");
    body.wrap = true;
    body.ellipsis = true;
    body.max_lines = 28;
    body.alignment = Qt::AlignHCenter | Qt::AlignTop;
    TextPainter::draw(painter, QRectF(160, 240, area.width() - 320, area.height() - 300),
                      lines.join('\n'), body);
}

// --- loading ---------------------------------------------------------------------------

namespace {
// Shared by the screens that show only their name. `install` keeps its address, so it needs static
// lifetime, and a line added here would appear on all of them.
QStringList no_lines;
}

PlaceholderLoadingScreen::PlaceholderLoadingScreen(QGraphicsItem* parent)
    : LoadingScreenSeam(parent) {
    setObjectName("loading");
    set_size(SCREEN_SIZE);
    set_painter([this](QPainter& painter, const Control& control) {
        // Adding 0.5 rounds to the nearest percent: 0.336 shows as 34, where plain truncation
        // would give 33.
        QStringList lines{QString("stage %1, %2 %").arg(stage_).arg(int(progress_ * 100 + 0.5)),
                          status_};
        if (!failure_.isEmpty()) lines << "" << failure_;
        placeholder::paint(painter, control, "loading", lines);
    });
}

// Values outside 0 to 1 are clamped. While the bar picks the stage, 0.5 gives stage 3; 1.0 would
// give 6, which the minimum brings back to the last stage, 5.
void PlaceholderLoadingScreen::set_progress(double value) {
    progress_ = std::clamp(value, 0.0, 1.0);
    // Without an explicit stage the bar picks it: six stages over the bar.
    if (!stage_set_) stage_ = std::min(5, int(progress_ * 6.0));
    update();
}

// From here on `set_progress` leaves the stage alone, until `reset` hands it back to the bar.
void PlaceholderLoadingScreen::set_stage(int index) {
    stage_ = std::clamp(index, 0, 5);
    stage_set_ = true;
    update();
}

void PlaceholderLoadingScreen::set_status(const QString& text) {
    status_ = text;
    update();
}

void PlaceholderLoadingScreen::show_failure(const QString& text) {
    failure_ = text;
    update();
}

// The reset comes before the signal, because a directly connected slot runs inside the emit and
// whatever it sets would otherwise be wiped.
void PlaceholderLoadingScreen::press_retry() {
    reset();
    emit retry_requested();
}

// A coroutine that uses `this` between its waits, so the screen must stay alive while the task
// runs. It does not hide the screen.
FrameTask PlaceholderLoadingScreen::finish() {
    // Overrides a stage set earlier, which the full bar alone would not move.
    set_stage(5);
    set_progress(1.0);
    co_await FrameClock::frames(1);
    double left = FADE_SECONDS;
    while (left > 0.0) {
        // Subtracts the time that really passed, so the fade does not depend on the frame rate:
        // after one frame of 0.3 s, 0.6 of 0.9 is left and the opacity is about 0.67. The last
        // step can overshoot below zero, hence the lower bound on the opacity.
        const double before = FrameClock::time();
        co_await FrameClock::frames(1);
        left -= FrameClock::time() - before;
        setOpacity(std::max(0.0, left / FADE_SECONDS));
    }
    // Leaves the item opaque, so it does not stay invisible the next time it is needed.
    setOpacity(1.0);
}

// Does not touch the opacity. The counter rises for a retry as well as for a normal show.
void PlaceholderLoadingScreen::reset() {
    progress_ = 0.0;
    stage_ = 0;
    stage_set_ = false;
    status_.clear();
    failure_.clear();
    ++resets_;
    update();
}

QVariant PlaceholderLoadingScreen::itemChange(GraphicsItemChange change, const QVariant& value) {
    // Reacts to becoming visible, not to hiding. Progress, status or failure text set before the
    // show is cleared by this reset, so it has to be set afterwards.
    if (change == ItemVisibleHasChanged && value.toBool()) {
        // The flag works once: it lets a single show keep the current contents, and the next one
        // resets again.
        if (_suppress_show) {
            _suppress_show = false;
        } else {
            reset();
            setOpacity(1.0);
        }
    }
    return LoadingScreenSeam::itemChange(change, value);
}

// --- lobby -----------------------------------------------------------------------------

PlaceholderLobbyScreen::PlaceholderLobbyScreen(QGraphicsItem* parent) : LobbyScreenSeam(parent) {
    setObjectName("lobby");
    set_size(SCREEN_SIZE);
    set_painter([this](QPainter& painter, const Control& control) {
        QStringList lines;
        // The search values remain stored when the search ends but are drawn only during one.
        // Seconds are cut, so 12.9 shows as 12.
        if (searching_) {
            lines << QString("search %1: %2 / 8, %3 s")
                         .arg(search_mode_)
                         .arg(search_players_)
                         .arg(int(search_seconds_));
        }
        if (play_open_) lines << "play drawer open";
        placeholder::paint(painter, control, "lobby", lines);
    });
}

void PlaceholderLobbyScreen::set_play_open(bool open) {
    play_open_ = open;
    update();
}

void PlaceholderLobbyScreen::set_searching(bool value, const QString& mode, double seconds,
                                           int players) {
    searching_ = value;
    search_mode_ = mode;
    search_seconds_ = seconds;
    search_players_ = players;
    update();
}

// Only counts the calls; nothing drawn depends on it.
void PlaceholderLobbyScreen::refresh_profile_header() { ++header_refreshes_; }

void PlaceholderLobbyScreen::profile_party_action(const QString&, const Dict&) {}

// --- the simple ones -------------------------------------------------------------------

PlaceholderPlayPopup::PlaceholderPlayPopup(QGraphicsItem* parent) : PlayPopupSeam(parent) {
    install(this, "mode", &no_lines);
}

PlaceholderQueueScreen::PlaceholderQueueScreen(QGraphicsItem* parent) : QueueScreenSeam(parent) {
    setObjectName("queue");
    set_size(SCREEN_SIZE);
    set_painter([this](QPainter& painter, const Control& control) {
        QStringList lines;
        // A ban time may be set in any state but shows only in Banned; `set_ban` does not switch
        // to it. Unlike the lobby's seconds this value is rounded, so 12.6 reads 13.
        if (state_ == State::Banned) lines << QString("ban: %1 сек").arg(ban_, 0, 'f', 0);
        placeholder::paint(painter, control, "queue", lines);
    });
}

void PlaceholderQueueScreen::set_state(State value, const QString& mode) {
    state_ = value;
    mode_ = mode;
    update();
}

void PlaceholderQueueScreen::set_ban(double seconds_left) {
    ban_ = seconds_left;
    update();
}

PlaceholderTrainingScreen::PlaceholderTrainingScreen(QGraphicsItem* parent)
    : TrainingScreenSeam(parent) {
    install(this, "training", &no_lines);
}

// --- draft -----------------------------------------------------------------------------

PlaceholderDraftScreen::PlaceholderDraftScreen(QGraphicsItem* parent) : DraftScreenSeam(parent) {
    setObjectName("hero");
    set_size(SCREEN_SIZE);
    set_painter([this](QPainter& painter, const Control& control) {
        QStringList lines = placeholder::describe(state_);
        // Prepending the timer first and the mode second puts the mode on top, then the timer,
        // then the record's lines.
        if (!timer_.isEmpty()) lines.prepend(timer_);
        if (!mode_.isEmpty()) lines.prepend("mode: " + mode_);
        placeholder::paint(painter, control, "hero", lines);
    });
}

// Swaps in an empty object so that no line of the previous match is drawn before the next state
// arrives.
void PlaceholderDraftScreen::reset_for_match(const QString& mode) {
    mode_ = mode;
    state_ = Dict::object();
    timer_.clear();
    ++resets_;
    update();
}

// Replaces the whole record without merging, so a field missing from the new state disappears from
// the page.
void PlaceholderDraftScreen::update_match_state(const Dict& state) {
    state_ = state;
    update();
}

void PlaceholderDraftScreen::set_timer_text(const QString& text) {
    timer_ = text;
    update();
}

// --- match -----------------------------------------------------------------------------

PlaceholderMatchScreen::PlaceholderMatchScreen(QGraphicsItem* parent) : MatchScreenSeam(parent) {
    setObjectName("match");
    set_size(SCREEN_SIZE);
    set_painter([this](QPainter& painter, const Control& control) {
        placeholder::paint(painter, control, "match", text_lines());
    });
}

// Rebuilt from the stored state at each paint. The human line is there even with an empty id,
// while the pairings heading appears only when at least one pairing follows.
QStringList PlaceholderMatchScreen::text_lines() const {
    QStringList lines = placeholder::describe(state_);
    lines.prepend("human: " + human_id_);
    const QStringList pairings = placeholder::describe_pairings(state_);
    if (!pairings.isEmpty()) lines << "pairings:" << pairings;
    return lines;
}

void PlaceholderMatchScreen::set_human_id(const QString& id) {
    human_id_ = id;
    update();
}

// Neither flag is drawn, so no repaint is requested.
void PlaceholderMatchScreen::set_training(bool value, bool manual_next) {
    training_ = value;
    manual_next_ = manual_next;
}

// The human id and the training flags survive this reset; only the data of the match itself is
// dropped.
void PlaceholderMatchScreen::reset_for_match() {
    state_ = Dict::object();
    shop_ = Dict::object();
    frames_ = 0;
    spectating_.clear();
    ++resets_;
    update();
}

void PlaceholderMatchScreen::set_active_styles(const Dict&, const Dict&) {}

void PlaceholderMatchScreen::update_match_state(const Dict& state) {
    state_ = state;
    update();
}

// Kept without a repaint, as `text_lines` does not read the shop.
void PlaceholderMatchScreen::update_shop(const Dict& shop) { shop_ = shop; }

// The phase is read from the last state received, so a frame counts only after
// `update_match_state` has delivered a Combat state. The frame's contents are ignored.
void PlaceholderMatchScreen::update_frame(const Dict&) {
    if (dict::get_string(state_, "phase") == "Combat") ++frames_;
}

void PlaceholderMatchScreen::flash_result(const Dict&) {}

// An empty id ends spectating without a signal. The member is set first, so a slot already sees
// the new id.
void PlaceholderMatchScreen::focus_spectate(const QString& player_id) {
    spectating_ = player_id;
    if (!player_id.isEmpty()) emit spectate_requested(player_id);
}

// --- result and the rest ----------------------------------------------------------------

PlaceholderResultScreen::PlaceholderResultScreen(QGraphicsItem* parent)
    : ResultScreenSeam(parent) {
    setObjectName("result");
    set_size(SCREEN_SIZE);
    set_painter([this](QPainter& painter, const Control& control) {
        QStringList lines{QString("placement %1").arg(placement_)};
        // A positive number prints without a sign, so the plus is added by hand: 25 gives "+25",
        // −10 gives "-10", and 0 gives no line.
        if (rating_delta_ != 0) lines << QString("%1%2").arg(rating_delta_ > 0 ? "+" : "").arg(rating_delta_);
        if (training_) lines << "training";
        placeholder::paint(painter, control, "result", lines);
    });
}

void PlaceholderResultScreen::set_result(const Dict& payload, const QString& human_id,
                                         int rating_delta, bool training) {
    // Set anew on each call so an earlier result cannot linger. It stays 8 when the human is not
    // among the players, as with `MatchPayloads::summary(0)`, or has no placement.
    placement_ = 8;
    for (const Dict& p : dict::get_array(payload, "players")) {
        if (dict::get_string(p, "id") == human_id.toStdString())
            placement_ = dict::get_int(p, "placement", 8);
    }
    rating_delta_ = rating_delta;
    training_ = training;
    update();
}

PlaceholderSettingsScreen::PlaceholderSettingsScreen(QGraphicsItem* parent)
    : SettingsScreenSeam(parent) {
    setObjectName("settings");
    set_size(SCREEN_SIZE);
    set_painter([this](QPainter& painter, const Control& control) {
        placeholder::paint(painter, control, "settings",
                           in_match_ ? QStringList{"in a match"} : QStringList{});
    });
}

void PlaceholderSettingsScreen::set_in_match(bool in_match) {
    in_match_ = in_match;
    update();
}

PlaceholderEditorScreen::PlaceholderEditorScreen(const QString& name, QGraphicsItem* parent)
    : EditorScreenSeam(parent) {
    // The caller's name becomes both the object name and the title, so one class can serve several
    // editor screens.
    install(this, name, &no_lines);
}

PlaceholderRoomScreen::PlaceholderRoomScreen(QGraphicsItem* parent) : RoomScreenSeam(parent) {
    install(this, "room", &no_lines);
}
