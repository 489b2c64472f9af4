#include "ui/screens/queue_screen.h"

#include <cmath>

#include "core/game_audio.h"
#include "ui/box_container.h"
#include "ui/button.h"
#include "ui/center_container.h"
#include "ui/color_rect.h"
#include "ui/label.h"
#include "ui/margin_container.h"
#include "ui/panel_container.h"
#include "ui/ui_kit.h"

namespace {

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

    auto* dim = UiKit::colorrect(QColor::fromRgbF(0, 0, 0, 0.35f));
    dim->setObjectName("queue_dim");
    dim->set_full_rect();
    add_child(dim);

    auto* centre = new CenterContainer;
    centre->set_full_rect();
    centre->set_mouse_filter(MouseFilter::Ignore);
    add_child(centre);

    PanelContainer* card = UiKit::panel();
    card->setObjectName("queue_card");
    card->set_custom_minimum_size(QSizeF(420, 260));
    centre->add_child(card);
    MarginContainer* margin = UiKit::margin(28, 24, 28, 24);
    card->add_child(margin);
    BoxContainer* column = UiKit::vbox(10);
    margin->add_child(column);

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
    count_->set_text(QString::asprintf("%.0f сек", seconds_left));
}

void QueueScreen::set_progress(int count, bool priority) {
    count_->set_text(QString("%1 / 8%2").arg(count).arg(priority ? " · приоритет" : ""));
}

void QueueScreen::set_elapsed(double delta) {
    elapsed_ += delta;
    if (state_ == State::Searching)
        status_->set_text(QString::asprintf("Идёт подбор... %.0f с", elapsed_));
}
