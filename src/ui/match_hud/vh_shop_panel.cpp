/*
 * Builds the arena HUD's shop: a bar with the card odds, the bag button and the wallet, and above
 * it a window, hidden at first, with the offers and four action buttons. build_bar and build_panel
 * have to run before apply, which writes into the labels, offer row and buttons they create. apply
 * rebuilds the offer cells from a shop payload unless it equals the last one shown. Clicks on
 * offers and actions change no shop data here: they leave as signals of the HUD, and the panel
 * changes when a later payload comes in.
 */
#include "ui/match_hud/vh_shop_panel.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "data/card_db.h"
#include "data/game_config.h"
#include "ui/controls/box_container.h"
#include "ui/controls/button.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/controls/panel_container.h"
#include "ui/kit/assets.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/hud_skin.h"
#include "ui/match_hud/vh_match_hud.h"
#include "ui/kit/vh_panel.h"

namespace {

// Sizes are in the HUD's base frame, and the BOTTOM values are distances from its lower edge. The
// bar's top lies 22 + 50 = 72 above that edge and the window's bottom 84, which leaves a gap of 12
// between them.
constexpr double BAR_W = 502.0;
constexpr double BAR_H = 50.0;
constexpr double BAR_BOTTOM = 22.0;
constexpr double BAG_W = 82.0;
constexpr double SEGMENT_H = 42.0;
constexpr double PANEL_W = 820.0;
constexpr double PANEL_H = 200.0;
constexpr double PANEL_BOTTOM = 84.0;
constexpr int PANEL_Z = 60;

const QColor STEEL{0x7c, 0x86, 0x8e};
const QColor LIGHT_BLUE{0x8f, 0xc6, 0xe0};
const QColor BRONZE{0xa8, 0x74, 0x3e};

// A chamfered panel that reports mouse presses.
class PressPanel : public VhPanel {
public:
    // Receives whichever button was pressed, so a handler has to filter for the left one itself.
    // An empty function is skipped.
    std::function<void(Qt::MouseButton)> on_press;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override {
        VhPanel::mousePressEvent(event);
        if (mouse_filter() != MouseFilter::Ignore && on_press) on_press(event->button());
    }
};

// One segment of the shop bar: dark, a bronze border left open on the bag button's side.
Control* bar_segment(bool open_right) {
    auto* segment = new Control();
    segment->set_mouse_filter(Control::MouseFilter::Ignore);
    segment->set_painter([open_right](QPainter& p, const Control& c) {
        // Half a pixel inwards on each side keeps the 1 px border stroke inside the control: a
        // segment 42 high is stroked between y 0.5 and 41.5.
        const QRectF r = c.local_rect().adjusted(0.5, 0.5, -0.5, -0.5);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient fill(0, 0, 0, r.height());
        fill.setColorAt(0, QColor(0x22, 0x1d, 0x17, 235));
        fill.setColorAt(1, QColor(0x0b, 0x0a, 0x09, 235));
        const double cut = 9.0;
        QPainterPath shape;
        // The cut corner is at the top of the bar's outer end: top left for the segment that opens
        // to the right, top right for the other.
        if (open_right) {
            shape.moveTo(r.left() + cut, r.top());
            shape.lineTo(r.right(), r.top());
            shape.lineTo(r.right(), r.bottom());
            shape.lineTo(r.left(), r.bottom());
            shape.lineTo(r.left(), r.top() + cut);
        } else {
            shape.moveTo(r.left(), r.top());
            shape.lineTo(r.right() - cut, r.top());
            shape.lineTo(r.right(), r.top() + cut);
            shape.lineTo(r.right(), r.bottom());
            shape.lineTo(r.left(), r.bottom());
        }
        shape.closeSubpath();
        p.fillPath(shape, fill);
        p.setPen(QPen(BRONZE, 1));
        // The fill needs a closed outline but the border an open one, so the border is a polyline
        // of its own through the same points, starting and ending on the bag's side. A change to
        // the shape has to be made in both.
        QPolygonF border;
        if (open_right) {
            border << QPointF(r.right(), r.top()) << QPointF(r.left() + cut, r.top())
                   << QPointF(r.left(), r.top() + cut) << QPointF(r.left(), r.bottom())
                   << QPointF(r.right(), r.bottom());
        } else {
            border << QPointF(r.left(), r.top()) << QPointF(r.right() - cut, r.top())
                   << QPointF(r.right(), r.top() + cut) << QPointF(r.right(), r.bottom())
                   << QPointF(r.left(), r.bottom());
        }
        p.drawPolyline(border);
    });
    return segment;
}

// The row inside a segment, clear of its edges.
BoxContainer* segment_row(Control* segment, double separation) {
    auto* row = new BoxContainer(Qt::Horizontal, separation);
    row->set_mouse_filter(Control::MouseFilter::Ignore);
    row->set_alignment(BoxContainer::Alignment::Center);
    row->set_full_rect(QMarginsF(10, 0, 10, 0));
    segment->add_child(row);
    return row;
}

// A dim cell that stands where an offer cannot be shown.
Control* dim_cell(const QString& text, int size) {
    auto* cell = new VhPanel();
    cell->setObjectName("OfferPlaceholder");
    cell->set_mouse_filter(Control::MouseFilter::Ignore);
    cell->cut_corners = {false, true, false, false};
    cell->configure(QColor(0x12, 0x15, 0x18, 170), QColor(0x0a, 0x0c, 0x0e, 170),
                    QColor(0x4a, 0x52, 0x58, 120), 8);
    // Expands as a real offer does, so placeholders and cards share the row's width by the same
    // rule.
    cell->set_h_expand(true);
    Label* label = UiKit::label(text, size, VhMatchHud::INK300);
    label->setObjectName("PlaceholderText");
    label->set_alignment(Qt::AlignCenter);
    label->set_full_rect();
    cell->add_child(label);
    return cell;
}

}  // namespace

QString VhMatchHud::rate_text(const char* prefix, double chance) {
    // The finite test has to come before the clamp: NaN fails both comparisons of std::clamp and
    // would pass through it unchanged. NaN and both infinities are shown as 0.
    const double clamped = std::isfinite(chance) ? std::clamp(chance, -1e6, 1e6) : 0.0;
    return QString("%1: %2%").arg(QString::fromUtf8(prefix)).arg(num::round_shifted(clamped, 2));
}

Control* VhShopPanel::action(int index) const {
    // The sign is tested before the cast, which would turn -1 into a huge index. Before
    // build_panel the list is empty, so every index gives null.
    return index >= 0 && index < int(actions_.size()) ? actions_[size_t(index)] : nullptr;
}

// --- build -----------------------------------------------------------------------------------

void VhShopPanel::build_bar(Control* layer) {
    auto* bar = new Control();
    bar->setObjectName("ShopBar");
    bar->set_mouse_filter(Control::MouseFilter::Ignore);
    bar->set_rect(QRectF((VhMatchHud::BASE_W - BAR_W) / 2.0, VhMatchHud::BASE_H - BAR_BOTTOM - BAR_H, BAR_W, BAR_H));
    layer->add_child(bar);
    bar_ = bar;
    // The two segments share what the bag leaves: (502 - 82) / 2 = 210 each, with the bag between
    // x 210 and 292. Being 42 high in a bar of 50, they start 4 px down, so the bag stands out by
    // 4 px above and below.
    const double side_w = (BAR_W - BAG_W) / 2.0;
    const double segment_y = (BAR_H - SEGMENT_H) / 2.0;

    Control* rates = bar_segment(true);
    rates->setObjectName("ShopRates");
    rates->set_rect(QRectF(0, segment_y, side_w, SEGMENT_H));
    bar->add_child(rates);
    BoxContainer* rate_row = segment_row(rates, 14);
    // Shown until the first payload. The order is fixed, since apply writes the odds by index, and
    // the values match the defaults apply uses for missing chances.
    const std::array<std::pair<const char*, QColor>, 3> rate_rows{{
        {"N: 100%", QColor(0xa9, 0xb1, 0xb8)},
        {"R: 0%", QColor(0xc8, 0x87, 0x4a)},
        {"SR: 0%", QColor(0xff, 0xd7, 0x5e)},
    }};
    for (size_t i = 0; i < rate_rows.size(); ++i) {
        rates_[i] = UiKit::label(QString::fromUtf8(rate_rows[i].first), 14, rate_rows[i].second);
        rates_[i]->setObjectName(QString("Rate%1").arg(i));
        rates_[i]->set_v_size_flags(Control::ShrinkCenter);
        rate_row->add_child(rates_[i]);
    }

    bag_ = new Button();
    bag_->setObjectName("ShopBag");
    // One style box is altered from state to state, so the order of these calls counts: Pressed
    // sets only a new background and keeps the border colour chosen for Hover.
    StyleBox bag_box = HudSkin::surface(QColor(0x5a, 0x3a, 0x1f), QColor(0xc0, 0x8a, 0x4a), 4);
    bag_->set_surface(Button::State::Normal, std::make_shared<Surface>(Surface::from_style_box(bag_box)));
    bag_box.background = QColor(0x74, 0x4c, 0x28);
    bag_box.border_color = QColor(0xf0, 0xc0, 0x70);
    bag_->set_surface(Button::State::Hover, std::make_shared<Surface>(Surface::from_style_box(bag_box)));
    bag_box.background = QColor(0x3e, 0x28, 0x14);
    bag_->set_surface(Button::State::Pressed, std::make_shared<Surface>(Surface::from_style_box(bag_box)));
    bag_->set_icon(VhMatchHud::_tex("icon/b2_icon_bag_png.png"));
    bag_->set_icon_max_width(34);
    bag_->set_cursor_shape(Qt::PointingHandCursor);
    bag_->set_rect(QRectF(side_w, 0, BAG_W, BAR_H));
    bar->add_child(bag_);
    hud_._bind_tip(bag_, QString(), "Магазин способностей");
    // The HUD is the context object, so Qt drops the connection when the HUD is destroyed. The
    // lambda also uses this panel, which has to stay alive as long as the button can fire.
    QObject::connect(bag_, &Button::pressed, &hud_, [this] { hud_.toggle_shop(); });

    Control* wallet = bar_segment(false);
    wallet->setObjectName("ShopWallet");
    wallet->set_rect(QRectF(side_w + BAG_W, segment_y, side_w, SEGMENT_H));
    bar->add_child(wallet);
    BoxContainer* wallet_row = segment_row(wallet, 18);
    // Builds one wallet entry and returns its number label, the part that apply and set_wallet
    // overwrite later. The holder takes the mouse because the tip is bound to it, while the row
    // around it ignores the mouse.
    auto badge = [this, wallet_row](const QString& name, double alpha, const QString& title,
                                    const QString& text) {
        auto* holder = new BoxContainer(Qt::Horizontal, 6);
        holder->setObjectName(name);
        holder->set_mouse_filter(Control::MouseFilter::Stop);
        holder->set_v_size_flags(Control::ShrinkCenter);
        ImageRect* coin = UiKit::icon(VhMatchHud::_tex("icon/gold_icon_png.png"), 22);
        // Both entries use the same coin image; the fainter one marks the second currency.
        if (alpha < 1.0) coin->set_modulate(QColor::fromRgbF(1, 1, 1, float(alpha)));
        holder->add_child(coin);
        Label* value = UiKit::label("0", 15, VhMatchHud::GOLD300);
        value->set_v_size_flags(Control::ShrinkCenter);
        holder->add_child(value);
        wallet_row->add_child(holder);
        hud_._bind_tip(holder, title, text);
        return value;
    };
    wallet_gold_ = badge("WalletGold", 1.0, "Золото", "Начисляется за раунд, победы и серию побед");
    wallet_coins_ = badge("WalletCoins", 0.6, "Осколки", "Валюта для покупки редких предметов");
}

void VhShopPanel::build_panel(Control* layer) {
    auto* panel = new VhPanel();
    panel->setObjectName("ShopPanel");
    panel->configure(QColor(0x15, 0x19, 0x1d, 245), QColor(0x07, 0x09, 0x0b, 245),
                     QColor(0x8f, 0xc6, 0xe0, 190), 12, true);
    panel->set_z_index(PANEL_Z);
    panel->set_mouse_filter(Control::MouseFilter::Stop);
    panel->set_rect(QRectF((VhMatchHud::BASE_W - PANEL_W) / 2.0, VhMatchHud::BASE_H - PANEL_BOTTOM - PANEL_H, PANEL_W,
                             PANEL_H));
    layer->add_child(panel);
    panel_ = panel;

    auto* row = new BoxContainer(Qt::Horizontal, 10);
    row->set_mouse_filter(Control::MouseFilter::Ignore);
    row->set_full_rect(QMarginsF(14, 12, 14, 12));
    panel->add_child(row);
    offer_row_ = new BoxContainer(Qt::Horizontal, 10);
    offer_row_->setObjectName("OfferRow");
    offer_row_->set_mouse_filter(Control::MouseFilter::Ignore);
    offer_row_->set_h_expand(true);
    row->add_child(offer_row_);
    auto* actions = new BoxContainer(Qt::Vertical, 4);
    actions->setObjectName("ShopActions");
    actions->set_mouse_filter(Control::MouseFilter::Ignore);
    actions->set_custom_minimum_size(QSizeF(74, 0));
    row->add_child(actions);
    // The position is the button's identity: 0 reroll, 1 random, 2 lock, 3 ready. apply and
    // _sync_lock_border pick buttons by these numbers, so a new action cannot be put in between
    // without changing them.
    for (int i = 0; i < 4; ++i) {
        Control* action = _make_shop_action(i);
        actions->add_child(action);
        actions_.push_back(action);
    }
    // Fills the row until the first payload, when apply removes these cells.
    for (int i = 0; i < 3; ++i) offer_row_->add_child(dim_cell("Свободных карт нет", 12));

    panel->set_meta("ui_target", false);
    panel->setVisible(false);
}

// Builds the action button at an index from 0 to 3, which is used unchecked in both tables below.
// Reroll and random carry a cost line; lock and ready have only a larger icon.
Control* VhShopPanel::_make_shop_action(int index) {
    struct Row {
        const char* icon;
        bool cost;
        const char* tip;
    };
    static constexpr Row rows[] = {
        {"btn/s_button_refresh_png.png", true, "Обновить предложения"},
        {"btn/s_button_random_png.png", true, "Случайное предложение"},
        {"btn/s_button_lock_01_png.png", false, "Заблокировать текущий набор до следующего раунда"},
        {"btn/s_button_check_png.png", false, "Готов — завершить подготовку"},
    };
    const Row& action = rows[index];
    const bool ready = index == 3;
    auto* button = new PressPanel();
    static const char* names[] = {"ShopReroll", "ShopRandom", "ShopLock", "ShopReady"};
    button->setObjectName(names[index]);
    button->cut_corners = {true, false, true, false};
    button->configure(ready ? QColor(0x1c, 0x3a, 0x26, 240) : QColor(0x1a, 0x1f, 0x23, 240),
                      ready ? QColor(0x0c, 0x1c, 0x12, 240) : QColor(0x0a, 0x0c, 0x0e, 240),
                      ready ? VhMatchHud::GREEN500 : STEEL, 8);
    button->set_v_expand(true);
    button->set_mouse_filter(Control::MouseFilter::Stop);
    button->set_cursor_shape(Qt::PointingHandCursor);

    auto* column = new BoxContainer(Qt::Vertical, 1);
    column->set_mouse_filter(Control::MouseFilter::Ignore);
    column->set_alignment(BoxContainer::Alignment::Center);
    column->set_full_rect(QMarginsF(4, 2, 4, 2));
    button->add_child(column);
    column->add_child(UiKit::icon(VhMatchHud::_tex(action.icon), action.cost ? 22 : 28));
    if (action.cost) {
        auto* cost_row = new BoxContainer(Qt::Horizontal, 3);
        cost_row->set_mouse_filter(Control::MouseFilter::Ignore);
        cost_row->set_alignment(BoxContainer::Alignment::Center);
        cost_row->add_child(UiKit::icon(VhMatchHud::_tex("icon/gold_icon_png.png"), 11));
        Label* cost = UiKit::label("0", 11, VhMatchHud::GOLD300);
        // apply looks the label up by this name, so the two strings have to stay equal.
        cost->setObjectName("Cost");
        cost_row->add_child(cost);
        column->add_child(cost_row);
    }
    // For the two buttons with a cost this tip lasts until the first payload, when apply writes
    // one that includes the price.
    hud_._set_tip(button, QString(), QString::fromUtf8(action.tip));

    // The ready button keeps its green border under the pointer, so it gets no hover handlers.
    if (!ready) {
        QObject::connect(button, &Control::mouse_entered, &hud_, [this, button, index] {
            // A locked button stays gold: entering leaves the border alone, and leaving writes
            // gold again instead of steel. locked_ is read through this at the time of the event,
            // so the handlers follow later payloads.
            if (index == 2 && locked_) return;
            button->border_color = LIGHT_BLUE;
            button->update();
        });
        QObject::connect(button, &Control::mouse_exited, &hud_, [this, button, index] {
            button->border_color = index == 2 && locked_ ? VhMatchHud::GOLD500 : STEEL;
            button->update();
        });
    }
    button->on_press = [this, button, index](Qt::MouseButton which) {
        if (which != Qt::LeftButton) return;
        // Read at the time of the press, so apply can switch the reroll button off and on without
        // building it again.
        if (button->meta("disabled").toBool()) return;
        if (index == 0) emit hud_.reroll_pressed();
        if (index == 1) emit hud_.buy_random_pressed();
        // Only asks for the change. locked_ and the gold border wait for the payload that reports
        // the new state.
        if (index == 2) emit hud_.toggle_lock_pressed();
        if (index == 3) emit hud_.ready_pressed();
    };
    return button;
}

// Chooses the lock button's border with the lock ahead of the hover: gold when locked, otherwise
// light blue under the pointer and steel away from it.
void VhShopPanel::_sync_lock_border(bool hovered) {
    // Before build_panel action(2) is null, and a dynamic_cast of null is null again, so the one
    // test below covers both a missing button and one of another type.
    auto* lock = dynamic_cast<VhPanel*>(action(2));
    if (!lock) return;
    lock->border_color = locked_ ? VhMatchHud::GOLD500 : (hovered ? LIGHT_BLUE : STEEL);
    lock->update();
}

// --- payloads --------------------------------------------------------------------------------

void VhShopPanel::apply(const Dict& shop) {
    // The wallet label is shared with the match states, so the payload's gold is written
    // again even when nothing else of the payload changed.
    const int gold = dict::get_int(shop, "gold");
    wallet_gold_->set_text(QString::number(gold));
    // The flag lets the first payload through even if it equals the initial last_shop_, as an
    // empty one may. Comparison alone would then skip the first fill.
    if (shown_any_ && shop == last_shop_) return;
    shown_any_ = true;
    last_shop_ = shop;

    const Dict& chances = dict::get_object(shop, "rarityChances");
    // Missing chances fall back to 100% for N and 0% for the others. The SR label shows the share
    // of Legendary cards.
    rates_[0]->set_text(VhMatchHud::rate_text("N", dict::get_float(chances, "Common", 1.0)));
    rates_[1]->set_text(VhMatchHud::rate_text("R", dict::get_float(chances, "Rare", 0.0)));
    rates_[2]->set_text(VhMatchHud::rate_text("SR", dict::get_float(chances, "Legendary", 0.0)));

    // A cell's handlers hold its slot and blocked state as captured copies, so a new payload
    // replaces the cells whole instead of refilling them.
    for (Control* child : offer_row_->child_controls()) child->queue_free();
    const Dict& offers = dict::get_array(shop, "offers");
    if (offers.empty()) {
        for (int i = 0; i < 3; ++i) offer_row_->add_child(dim_cell("Свободных карт нет", 12));
    } else {
        // Offers past the third are not shown. One or two offers give one or two cells, with no
        // placeholders added to make up three.
        for (size_t i = 0; i < offers.size() && i < 3; ++i)
            offer_row_->add_child(_make_offer(offers[i], shop));
    }
    // A payload often answers a click (a purchase, a reroll) and so arrives between frame
    // ticks: the new cards are placed now, or the window would draw them at the row's corner
    // with no size until the next tick's layout pass.
    Control::run_layout_pass();

    const int reroll = dict::get_int(shop, "rerollCost");
    const int random = dict::get_int(shop, "randomAbilityCost");
    // In the order of the first two action buttons, because the loop uses one index for both
    // lists.
    const std::array<std::pair<int, const char*>, 2> costs{{
        {reroll, "Обновить предложения — %1 золота"},
        {random, "Случайное предложение — %1 золота"},
    }};
    for (size_t i = 0; i < costs.size(); ++i) {
        Control* action = actions_[i];
        if (auto* cost = dynamic_cast<Label*>(action->find("Cost")))
            cost->set_text(QString::number(costs[i].first));
        hud_._set_tip(action, QString(), QString::fromUtf8(costs[i].second).arg(costs[i].first));
    }
    Control* reroll_action = actions_[0];
    // An empty offer list leaves nothing to reroll: the button is dimmed, loses the hand cursor
    // and is marked for the press handler to refuse. All three are written in both cases, so a
    // later payload with offers restores the button.
    reroll_action->set_meta("disabled", offers.empty());
    reroll_action->set_modulate(QColor::fromRgbF(1, 1, 1, offers.empty() ? 0.45f : 1.0f));
    reroll_action->set_cursor_shape(offers.empty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    locked_ = dict::get_bool(shop, "locked");
    actions_[2]->set_meta("locked", locked_);
    // Has to follow the assignment of locked_, which it reads. Passing the real hover state
    // matters after a click that unlocks: the pointer still rests on the button, so the border
    // turns light blue, not steel.
    _sync_lock_border(actions_[2]->is_hovered());
}

void VhShopPanel::set_wallet(int gold, int coins) {
    // One test covers both labels, since build_bar creates them together. Values that come earlier
    // are dropped. The gold label is also written by apply, so it shows whichever call came last.
    if (!wallet_gold_) return;
    wallet_gold_->set_text(QString::number(gold));
    wallet_coins_->set_text(QString::number(coins));
}

// Turns one offer into a cell, drawing on three sources: the offer for the slot and the purchased
// flag, the card record for name, text and cost, and the shop for gold and copies owned. Whether
// the cell can be bought is settled here once and does not change during its life.
Control* VhShopPanel::_make_offer(const Dict& offer, const Dict& shop) {
    const std::string card_id = dict::get_string(offer, "cardId");
    const Dict& card = CardDB::get_card(card_id);
    // A card id with no record still takes a place in the row, as a placeholder that cannot be
    // pressed.
    if (card.empty()) return dim_cell("Предложение недоступно", 11);

    const int owned = dict::get_int(dict::get_object(shop, "cardCopies"), card_id);
    const std::string rarity = dict::get_string(card, "rarity", "Common");
    const int cap = GameConfig::max_copies_for_rarity(rarity);
    const bool purchased = dict::get_bool(offer, "purchased");
    const bool maxed = owned >= cap;
    const int cost = dict::get_int(card, "cost");
    // Gold equal to the cost is enough, and unlimitedGold skips the comparison.
    const bool affordable = dict::get_bool(shop, "unlimitedGold") || dict::get_int(shop, "gold") >= cost;
    const bool blocked = purchased || maxed || !affordable;
    // The tier this purchase would reach, held at the cap: with a cap of 3, owning 1 copy shows
    // tier 2, and owning 3 shows tier 3, not 4.
    const int tier = std::min(owned + 1, cap);
    const int slot = dict::get_int(offer, "slot");

    auto* cell = new PressPanel();
    cell->setObjectName("Offer");
    cell->set_meta("slot", slot);
    cell->set_meta("tier", tier);
    cell->set_meta("blocked", blocked);
    cell->cut_corners = {false, true, false, false};
    cell->configure(QColor(0x1b, 0x20, 0x24, 250), QColor(0x0b, 0x0d, 0x0f, 250), STEEL, 8);
    cell->set_h_expand(true);
    cell->set_mouse_filter(Control::MouseFilter::Stop);
    cell->set_cursor_shape(blocked ? Qt::ForbiddenCursor : Qt::PointingHandCursor);
    if (blocked) cell->set_modulate(QColor::fromRgbF(1, 1, 1, 0.5f));

    auto* column = new BoxContainer(Qt::Vertical, 6);
    column->set_mouse_filter(Control::MouseFilter::Ignore);
    column->set_full_rect(QMarginsF(10, 9, 10, 8));
    cell->add_child(column);

    auto* top = new BoxContainer(Qt::Horizontal, 8);
    top->set_mouse_filter(Control::MouseFilter::Ignore);
    column->add_child(top);
    auto* frame = new ImageRect(VhMatchHud::_tex("ui/item_bg_png.png"));
    frame->set_stretch(ImageRect::Stretch::Scale);
    frame->set_ignore_image_size(true);
    frame->set_custom_minimum_size(QSizeF(44, 44));
    frame->set_mouse_filter(Control::MouseFilter::Ignore);
    top->add_child(frame);
    auto* art = new ImageRect(Assets::card_icon(card_id, dict::get_string(card, "sect")));
    art->setObjectName("OfferArt");
    art->set_stretch(ImageRect::Stretch::KeepAspectCovered);
    art->set_ignore_image_size(true);
    // Centred in the 44 px frame: 4 + 36 + 4, which leaves a rim of 4 px all round.
    art->set_rect(QRectF(4, 4, 36, 36));
    art->set_mouse_filter(Control::MouseFilter::Ignore);
    // Covering the square at a kept aspect ratio lets an image that is not square run past it, so
    // the excess is clipped.
    art->set_clip_contents(true);
    frame->add_internal_child(art);
    auto* names = new BoxContainer(Qt::Vertical, 2);
    names->set_mouse_filter(Control::MouseFilter::Ignore);
    names->set_h_expand(true);
    names->set_v_size_flags(Control::ShrinkCenter);
    top->add_child(names);
    Label* name = UiKit::label(QString::fromStdString(dict::get_string(card, "name", "—")), 14, VhMatchHud::WHITE);
    name->setObjectName("OfferName");
    HudSkin::ellipsis(name);
    names->add_child(name);
    Label* kind = UiKit::label(QString::fromStdString(VhMatchHud::_rarity_kind(rarity)), 10, VhMatchHud::GOLD300);
    kind->setObjectName("OfferKind");
    names->add_child(kind);

    Label* text = UiKit::label(QString::fromStdString(VhMatchHud::_card_text(card, tier)), 11, VhMatchHud::INK300);
    text->setObjectName("OfferText");
    // This is a copy, so the edits take effect only through set_style. The text stops with an
    // ellipsis after three lines and takes the spare height of the column, which keeps the footer
    // at the bottom.
    TextStyle style = text->style();
    style.wrap = true;
    style.ellipsis = true;
    style.max_lines = 3;
    text->set_style(style);
    text->set_v_expand(true);
    column->add_child(text);

    auto* footer = new BoxContainer(Qt::Horizontal, 4);
    footer->set_mouse_filter(Control::MouseFilter::Ignore);
    column->add_child(footer);
    footer->add_child(hud_._icon_button_style(dict::get_string(card, "sect", "sect_attack")));
    // An entry that is not a string is passed over before the typed read.
    for (const Dict& extra : dict::get_array(card, "secondarySects"))
        if (extra.is_string()) footer->add_child(hud_._icon_button_style(extra.get<std::string>()));
    footer->add_child(UiKit::h_spacer());
    StyleBox pill_box = HudSkin::surface(QColor(0x3a, 0x2c, 0x12, 235), QColor(0x8a, 0x6a, 0x2a), 0);
    pill_box.set_radius(10);
    pill_box.content_margins = QMarginsF(7, 2, 9, 2);
    auto* pill = new PanelContainer(Surface::from_style_box(pill_box));
    pill->setObjectName("PricePill");
    pill->set_mouse_filter(Control::MouseFilter::Ignore);
    pill->set_v_size_flags(Control::ShrinkCenter);
    footer->add_child(pill);
    auto* pill_row = new BoxContainer(Qt::Horizontal, 4);
    pill_row->set_mouse_filter(Control::MouseFilter::Ignore);
    pill->add_child(pill_row);
    pill_row->add_child(UiKit::icon(VhMatchHud::_tex("icon/gold_icon_png.png"), 14));
    // Being out of reach outranks being purchased: a bought card that costs 3 turns red once the
    // gold falls to 2. A card held at its cap but still affordable keeps the gold colour, and only
    // the dimming shows that it is blocked.
    const QColor price_colour = !affordable ? VhMatchHud::RED500 : (purchased ? VhMatchHud::GREEN500 : VhMatchHud::GOLD300);
    Label* price = UiKit::label(QString::number(cost), 13, price_colour);
    price->setObjectName("Price");
    pill_row->add_child(price);

    // Set for blocked offers too, and with the same tier as the text in the cell, so the two
    // describe the same purchase.
    VhMatchHud::set_ability_info(cell, VhMatchHud::_card_tip_info(card, tier));
    hud_._bind_ability_hover(cell);
    if (!blocked) {
        // The lambdas capture only the cell, which is also the sender, so Qt ends the connections
        // when the cell is destroyed. Blocked cells get neither the lift nor the border change.
        QObject::connect(cell, &Control::mouse_entered, &hud_, [cell] {
            // The lift is a transform, not a move, so the position set by the layout stays
            // untouched and leaving only has to restore the identity.
            cell->setTransform(QTransform::fromTranslate(0, -2));
            cell->border_color = LIGHT_BLUE;
            cell->update();
        });
        QObject::connect(cell, &Control::mouse_exited, &hud_, [cell] {
            cell->setTransform(QTransform());
            cell->border_color = STEEL;
            cell->update();
        });
    }
    // Sends the slot number from the payload, not the cell's place in the row: if the offers carry
    // slots 4 and 7, the second cell asks for 7. A blocked cell ignores the press although it
    // still receives it.
    cell->on_press = [this, blocked, slot](Qt::MouseButton which) {
        if (which != Qt::LeftButton || blocked) return;
        emit hud_.buy_card(slot);
    };
    return cell;
}

