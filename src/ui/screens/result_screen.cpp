#include "ui/screens/result_screen.h"

#include <algorithm>
#include <cmath>

#include <QGraphicsScene>
#include <QGraphicsView>

#include "ui/controls/box_container.h"
#include "ui/controls/button.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/controls/margin_container.h"
#include "ui/controls/panel_container.h"
#include "ui/kit/assets.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/vh_panel.h"
#include "ui/kit/vh_window.h"

namespace {

constexpr double SIDE_MARGIN = 16.0;
constexpr double ICON_SIZE = 30.0;
const QSizeF BUTTON_SIZE{220, 52};

// A whole number from a value that may be a real or missing; fallback for anything else.
int whole(const Dict& record, const char* key, int fallback = 0) {
    const Dict* value = dict::find(record, key);
    if (!value || !value->is_number()) return fallback;
    const double number = value->get<double>();
    return std::isfinite(number) ? int(std::lround(number)) : fallback;
}

QString text_of(const Dict& record, const char* key) {
    return QString::fromStdString(dict::get_string(record, key));
}

// The id as text whether it came as a string or a number.
QString id_of(const Dict& record) {
    const Dict* value = dict::find(record, "id");
    if (!value) return {};
    if (value->is_string()) return QString::fromStdString(value->get<std::string>());
    if (value->is_number_integer()) return QString::number(value->get<long long>());
    if (value->is_number()) return QString::number(std::llround(value->get<double>()));
    return {};
}

Control* standings_row(const Dict& player, bool viewer) {
    const QColor border = viewer ? UiKit::BLUE : UiKit::BORDER;
    auto* row = new PanelContainer(Surface::from_style_box(
        UiKit::flat(QColor(0x14, 0x17, 0x1a, 220), 4, border, viewer ? 2 : 1)));
    row->setObjectName(viewer ? "result_row_viewer" : "result_row");
    BoxContainer* line = UiKit::hbox(10);
    row->add_child(line);
    Label* place = UiKit::label(QString("#%1").arg(whole(player, "placement")), 16, UiKit::GOLD);
    place->set_custom_minimum_size(QSizeF(34, 0));
    line->add_child(place);
    line->add_child(UiKit::icon(
        Assets::ability_icon(dict::get_string(player, "gladiatorId"), "ultimate"), ICON_SIZE));
    Label* name = UiKit::label(text_of(player, "name"), 15, UiKit::TEXT);
    UiKit::elide(name);
    name->set_h_expand(true);
    line->add_child(name);
    line->add_child(UiKit::label(text_of(player, "gladiatorName"), 14, UiKit::MUTED));
    line->add_child(UiKit::label(QString("Lives %1").arg(whole(player, "lives")), 14, UiKit::TEXT));
    line->add_child(UiKit::label(QString("Lvl %1").arg(whole(player, "level")), 14, UiKit::BLUE));
    for (Control* child : line->child_controls()) {
        if (child != name) child->set_v_size_flags(Control::ShrinkCenter);
    }
    name->set_v_size_flags(Control::ShrinkCenter);
    return row;
}

}  // namespace

ResultScreen::ResultScreen(QGraphicsItem* parent) : ResultScreenSeam(parent) {
    setObjectName("result");
    set_size(QSizeF(1920, 1080));
    set_full_rect();
    set_mouse_filter(MouseFilter::Ignore);
    VhWindow::backdrop(this);

    card_ = new VhPanel;
    card_->setObjectName("result_card");
    card_->configure(VhWindow::C("panel_a"), VhWindow::C("panel_b"), VhWindow::C("border"), 24, true);
    add_child(card_);

    BoxContainer* content = UiKit::vbox(10);
    content->setObjectName("result_content");
    card_->add_child(content);
    title_ = UiKit::label("ИТОГ МАТЧА", 34, VhWindow::C("text"));
    title_->setObjectName("result_title");
    winner_ = UiKit::label("", 16, UiKit::MUTED);
    UiKit::elide(winner_);
    winner_->setObjectName("result_winner");
    training_ = UiKit::label("Тренировка — наград нет", 15, UiKit::GOLD);
    training_->setObjectName("result_training");
    training_->setVisible(false);
    rating_ = UiKit::label("", 18, UiKit::GREEN);
    rating_->setObjectName("result_rating");
    rating_->setVisible(false);
    standings_ = UiKit::vbox(6);
    standings_->setObjectName("result_standings");
    for (Control* child : std::initializer_list<Control*>{title_, winner_, training_, rating_, standings_})
        content->add_child(child);

    BoxContainer* buttons = UiKit::hbox(12);
    content->add_child(buttons);
    again_ = UiKit::button("Играть снова", true);
    again_->setObjectName("result_again");
    lobby_ = UiKit::button("В лобби");
    lobby_->setObjectName("result_lobby");
    for (Button* button : {again_, lobby_}) {
        button->set_custom_minimum_size(BUTTON_SIZE);
        buttons->add_child(button);
    }
    connect(again_, &Button::pressed, this, &ResultScreen::again_pressed);
    connect(lobby_, &Button::pressed, this, &ResultScreen::lobby_pressed);

    VhWindow::fit(card_, content, QSizeF(560, 0));
    connect(card_, &Control::resized, this, [this] { queue_layout(); });
}

void ResultScreen::set_result(const Dict& payload, const QString& human_id, int rating_delta,
                              bool training) {
    // A training match earns nothing: whatever change a caller passes, its result shows the
    // training note alone, never a rating line beside it.
    const bool rated = rating_delta != 0 && !training;
    rating_->setVisible(rated);
    if (rated) {
        rating_->set_text(QString::asprintf("Рейтинг %+d", rating_delta));
        rating_->set_colour(rating_delta > 0 ? UiKit::GREEN : UiKit::RED);
    }
    training_->setVisible(training);

    standings_->clear();
    const Dict& players = dict::get_array(payload, "players");
    const int count = int(players.size());
    const Dict* viewer = nullptr;
    for (const Dict& player : players) {
        if (player.is_object() && id_of(player) == human_id) {
            viewer = &player;
            break;
        }
    }
    place_ = count;
    if (viewer) {
        const Dict* placement = dict::find(*viewer, "placement");
        if (placement && placement->is_number()) place_ = whole(*viewer, "placement", count);
    }
    title_->set_text(place_ == 1 ? QString("ПОБЕДА!") : QString("МЕСТО #%1").arg(place_));
    winner_->set_text("Победитель: " + text_of(dict::get_object(payload, "winner"), "name"));
    for (const Dict& player : players) {
        if (!player.is_object()) continue;
        standings_->add_child(standings_row(player, &player == viewer));
    }
}

void ResultScreen::layout_children() {
    ResultScreenSeam::layout_children();
    const QSizeF area = size();
    const QSizeF card = card_->size();
    const double half = area.width() / 2.0;
    const double x = std::max(SIDE_MARGIN, SIDE_MARGIN + (half - SIDE_MARGIN - card.width()) / 2.0);
    const double y = std::max(0.0, (area.height() - card.height()) / 2.0);
    card_->set_position(QPointF(x, y));
    // Where the standings sit inside the card is known once this pass has laid the card out.
    FrameClock::defer(this, [this, spot = QPointF(x, y)] {
        card_->set_position(_standings_on_whole_pixels(spot));
    });
}

QPointF ResultScreen::_standings_on_whole_pixels(QPointF card_position) const {
    // The rows' one-unit borders land between window pixels wherever the standings start at
    // a fraction of one (an odd card height, a scaled stage), and then one edge of every row
    // shows faint or not at all. The rows themselves are a whole number of pixels tall and
    // apart at 1280x720 and 1920x1080, so a whole-pixel start keeps all their edges crisp.
    if (!scene() || scene()->views().isEmpty()) return card_position;
    const QTransform to_window = sceneTransform() * scene()->views().first()->viewportTransform();
    bool invertible = false;
    const QTransform from_window = to_window.inverted(&invertible);
    if (!invertible) return card_position;
    const QPointF offset = standings_->mapToItem(card_, QPointF(0, 0));
    const QPointF start = to_window.map(card_position + offset);
    return from_window.map(QPointF(std::round(start.x()), std::round(start.y()))) - offset;
}
