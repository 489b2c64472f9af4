/*
 * Shows the matchmaking queue as a card of three labels and two buttons, and holds little more
 * than the current state and the elapsed time. The owner drives it through the set_ methods, which
 * write straight into the labels; several share the status and count labels, so the latest call
 * decides what is read there. The buttons only play a sound and emit a signal, leaving the state
 * change to the listener.
 */
#include "ui/screens/queue_screen.h"

#include <cmath>

#include "app_core/game_audio.h"
#include "ui/controls/box_container.h"
#include "ui/controls/button.h"
#include "ui/controls/label.h"
#include "ui/kit/ui_kit.h"
#include "ui/screens/screen_card.h"

namespace {

// Any mode other than these two, an empty one included, is shown as CASUAL.
QString mode_title(const QString& mode) {
    if (mode == "ranked") return "RANKED";
    if (mode == "turbo") return "TURBO";
    return "CASUAL";
}

}  // namespace

QueueScreen::QueueScreen(QGraphicsItem* parent) : QueueScreenSeam(parent) {
    setObjectName("queue");
    set_size(QSizeF(1920, 1080));
    set_full_rect();
    set_mouse_filter(MouseFilter::Ignore);

    BoxContainer* column = ScreenCard::centred(this, "queue", 0.35f, MouseFilter::Ignore, QSizeF(420, 260));

    title_ = UiKit::label("ПОИСК · CASUAL", 26, UiKit::TEXT);
    status_ = UiKit::label("Идёт подбор игроков...", 15, UiKit::MUTED);
    count_ = UiKit::label("0 / 8", 18, UiKit::GOLD);
    for (Label* label : {title_, status_, count_}) {
        label->set_alignment(Qt::AlignHCenter | Qt::AlignTop);
        column->add_child(label);
    }
    title_->setObjectName("queue_title");
    status_->setObjectName("queue_status");
    count_->setObjectName("queue_count");
    // Sits between labels and buttons, so that spare height in the card collects there.
    column->add_child(UiKit::v_spacer());
    cancel_ = UiKit::button("Отменить поиск", true);
    cancel_->setObjectName("queue_cancel");
    leave_ = UiKit::button("В меню");
    leave_->setObjectName("queue_leave");
    column->add_child(cancel_);
    column->add_child(leave_);
    connect(cancel_, &Button::pressed, this, [this] {
        GameAudio::play_ui();
        emit cancel_requested();
    });
    connect(leave_, &Button::pressed, this, [this] {
        GameAudio::play_ui();
        emit leave_requested();
    });
}

// The title follows the mode in every state. Found returns early to keep its green; the other
// states go back to the muted colour, and only Searching sets a text. For Banned the text comes
// from set_ban.
void QueueScreen::set_state(State value, const QString& mode) {
    state_ = value;
    title_->set_text("ПОИСК · " + mode_title(mode));
    if (value == State::Found) {
        status_->set_text("Матч найден");
        status_->set_colour(UiKit::GREEN);
        return;
    }
    status_->set_colour(UiKit::MUTED);
    if (value == State::Searching) status_->set_text("Идёт подбор игроков...");
}

void QueueScreen::set_ban(double seconds_left) {
    state_ = State::Banned;
    status_->set_text("Отмена найденного матча — бан поиска");
    // The count label shows the seconds here, rounded to a whole number: 29.6 reads as "30 сек".
    count_->set_text(QString::asprintf("%.0f сек", seconds_left));
}

void QueueScreen::set_progress(int count, bool priority) {
    count_->set_text(QString("%1 / 8%2").arg(count).arg(priority ? " · приоритет" : ""));
}

// Takes the time since the last call, not a total. The sum grows in every state, but the text is
// written only while searching, so a found or ban message is not overwritten. A sum of 12.3 plus
// 0.4 shows as 13.
void QueueScreen::set_elapsed(double delta) {
    elapsed_ += delta;
    if (state_ == State::Searching)
        status_->set_text(QString::asprintf("Идёт подбор... %.0f с", elapsed_));
}
