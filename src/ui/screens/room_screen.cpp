#include "ui/screens/room_screen.h"

#include "app_core/game_audio.h"
#include "ui/controls/box_container.h"
#include "ui/controls/button.h"
#include "ui/controls/label.h"
#include "ui/controls/line_edit_field.h"
#include "ui/kit/ui_kit.h"
#include "ui/screens/screen_card.h"
#include "ui_base/ui_fonts.h"

RoomScreen::RoomScreen(QGraphicsItem* parent) : RoomScreenSeam(parent) {
    setObjectName("room");
    set_size(QSizeF(1920, 1080));
    set_full_rect();
    set_mouse_filter(MouseFilter::Ignore);

    BoxContainer* column = ScreenCard::centred(this, "room", 0.72f, MouseFilter::Stop, QSizeF(480, 460));

    Label* title = UiKit::label("КОМНАТА С ДРУЗЬЯМИ", 24, UiKit::TEXT);
    title->set_alignment(Qt::AlignHCenter | Qt::AlignTop);
    column->add_child(title);
    status_ = UiKit::label("Вход через Steam, если клиент запущен. Иначе — локальное имя.", 14, UiKit::MUTED, 424);
    status_->setObjectName("room_status");
    status_->set_alignment(Qt::AlignHCenter | Qt::AlignTop);
    column->add_child(status_);

    create_ = UiKit::button("Войти на сервер", true);
    create_->setObjectName("room_create");
    column->add_child(create_);
    address_ = new LineEditField;
    address_->setObjectName("room_address");
    address_->set_placeholder("адрес друга, например 192.168.1.20:7777");
    address_->line_edit()->setFont(UiFonts::font(15));
    address_->set_style_sheet(QString("QLineEdit { background: %1; border: 1px solid %2; border-radius: 6px; "
                                      "color: %3; padding: 2px 10px; }")
                                  .arg(UiKit::PANEL2.name(), UiKit::BORDER.name(), UiKit::TEXT.name()));
    address_->set_custom_minimum_size(QSizeF(0, 40));
    column->add_child(address_);
    join_ = UiKit::button("Войти по адресу", true);
    join_->setObjectName("room_join");
    column->add_child(join_);

    roster_ = UiKit::vbox(4);
    roster_->setObjectName("room_roster");
    roster_->set_mouse_filter(MouseFilter::Ignore);
    roster_->set_custom_minimum_size(QSizeF(0, 160));
    column->add_child(roster_);

    start_ = UiKit::button("Начать матч", true);
    start_->setObjectName("room_start");
    start_->setVisible(false);
    column->add_child(start_);
    back_ = UiKit::button("Назад");
    back_->setObjectName("room_back");
    column->add_child(back_);

    const auto click_then = [this](auto emit_it) {
        return [this, emit_it] {
            GameAudio::play_ui();
            emit_it();
        };
    };
    connect(create_, &Button::pressed, this, click_then([this] { emit create_pressed(); }));
    connect(join_, &Button::pressed, this, click_then([this] { emit join_pressed(address_->text().trimmed()); }));
    connect(start_, &Button::pressed, this, click_then([this] { emit start_pressed(); }));
    connect(back_, &Button::pressed, this, click_then([this] { emit leave_pressed(); }));
}

void RoomScreen::set_status(const QString& text) { status_->set_text(text); }

void RoomScreen::set_address(const QString& address) { address_->set_text(address); }

void RoomScreen::_show_start() {
    create_->setVisible(false);
    start_->setVisible(true);
}

void RoomScreen::set_hosting(const QString& address) {
    set_status("Скинь адрес друзьям. Пустые слоты закроют боты.");
    set_address(address);
    _show_start();
}

void RoomScreen::set_joined() {
    set_status("Ты на сервере. Когда друзья зайдут, нажми «Начать матч». Пустые слоты закроют боты.");
    _show_start();
}

void RoomScreen::set_roster(const Dict& players) {
    roster_->clear();
    const auto line = [this](const QString& text) {
        Label* label = UiKit::label(text, 15, UiKit::TEXT);
        UiKit::elide(label);
        roster_->add_child(label);
    };
    if (!players.is_array() || players.empty()) {
        line("Пока никого");
        return;
    }
    for (const Dict& player : players) {
        const std::string name = player.is_object() ? dict::get_string(player, "name") : std::string();
        line(name.empty() ? QString("Игрок") : QString::fromStdString(name));
    }
}

QStringList RoomScreen::roster_lines() const {
    QStringList lines;
    for (Control* child : roster_->child_controls())
        if (auto* label = dynamic_cast<Label*>(child)) lines << label->text();
    return lines;
}
