/*
 * Builds the visible side of the draft and hands the choices to the HeroSelectScreen base. The
 * constructor fills base members such as _stage, _board, _heading and _locked, so the base methods
 * called later work on these same items. Most overrides here run the base version and then bring
 * the chrome's phase, timer or texts into line with _ban_mode and the locked state. Layout has a
 * single path, _refit, which is reached from resizing, from a match reset and from a frame check
 * that notices a changed window scale.
 */
#include "ui/screens/arena_draft_screen.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/game_config.h"
#include "data/gladiator_db.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/menu/menu_button.h"
#include "ui/menu/menu_skin.h"
#include "ui/screens/draft_client_chrome.h"
#include "ui/stage.h"
#include "ui/surface.h"
#include "ui/ui_kit.h"

namespace {

constexpr double CARD_WIDTH = 300.0;
constexpr double CARD_HEIGHT = 380.0;
constexpr double CARD_GAP = 36.0;
constexpr double REROLL_HEIGHT = 40.0;

// Falls back to the id when the record has no "name", or when the name is not a string or is
// empty, so a card still carries some text.
QString hero_name(const QString& id) {
    const Dict& hero = GladiatorDB::get_gladiator(id.toStdString());
    const auto it = hero.find("name");
    if (it != hero.end() && it->is_string() && !it->get<std::string>().empty())
        return QString::fromStdString(it->get<std::string>());
    return id;
}

}  // namespace

ArenaDraftScreen::ArenaDraftScreen(QGraphicsItem* parent) : HeroSelectScreen(parent) {
    setObjectName(QStringLiteral("ArenaDraftScreen"));
    set_full_rect();
    set_mouse_filter(MouseFilter::Ignore);

    _stage = new Control;
    _stage->setObjectName(QStringLiteral("DraftStage"));
    _stage->set_mouse_filter(MouseFilter::Ignore);
    add_child(_stage);
    chrome_ = new DraftClientChrome;
    _stage->add_child(chrome_);
    connect(chrome_, &DraftClientChrome::menu_requested, this, &DraftScreenSeam::menu_requested);
    _coin_label = chrome_->coin_label;

    _heading = MenuSkin::label(_stage, QStringLiteral("ВЫБЕРИ ГЛАДИАТОРА"), QRectF(), 34, MenuSkin::TEXT, true);
    _heading->setObjectName(QStringLiteral("DraftHeading"));
    static_cast<Label*>(_heading.data())->set_alignment(Qt::AlignCenter);

    _board = new Control;
    _board->setObjectName(QStringLiteral("DraftBoard"));
    _board->set_mouse_filter(MouseFilter::Ignore);
    _stage->add_child(_board);

    _random_button = MenuSkin::button(_stage, QStringLiteral("СЛУЧАЙНЫЙ ГЕРОЙ"), QRectF(0, 0, 260, 46),
                                      [this] { _select_random(); });
    _random_button->setObjectName(QStringLiteral("RandomHero"));

    _ban_panel = _build_ban_strip();
    // The strip is detached from whatever parent it has before it joins the stage, because _refit
    // positions it in stage coordinates and it must scale with the cards.
    _ban_panel->setParentItem(nullptr);
    _stage->add_child(_ban_panel);

    locked_label_ = MenuSkin::label(_stage, QString(), QRectF(), 30, MenuSkin::GOLD, true);
    locked_label_->setObjectName(QStringLiteral("PickedHero"));
    locked_label_->set_alignment(Qt::AlignCenter);
    // Both pointers refer to one item: the base's _locked is used for showing and hiding, while
    // locked_label_ keeps the Label type that set_text needs.
    _locked = locked_label_;
    _locked->hide();

    connect(this, &Control::resized, this, [this] { _refit(); });
    _refit();
}

// Below the floor the stage stops shrinking and gets less room instead. A 1280x720 window has
// ratios of 0.667, so the scale is 0.78 and the stage extent becomes about 1641x923 units.
double ArenaDraftScreen::stage_scale(QSizeF physical) {
    return Stage::scale_for(physical, QSizeF(1920, 1080), STAGE_FLOOR);
}

// Turns the local size into window pixels through the horizontal scene scale. A scale near zero
// counts as 1, which keeps the result usable as a divisor's source in _refit.
QSizeF ArenaDraftScreen::physical_size() const {
    const double s = sceneTransform().m11();
    return size() * (s > 1e-6 ? s : 1.0);
}

void ArenaDraftScreen::_refit() {
    const QSizeF physical = physical_size();
    fitted_ = physical;
    const double s = sceneTransform().m11() > 1e-6 ? sceneTransform().m11() : 1.0;
    const double u = stage_scale(physical);
    // Dividing by s cancels the scale inherited from the ancestors, so the stage ends up at
    // exactly u on screen. The extent below is the same window measured in stage units.
    _stage->setScale(u / s);
    const QSizeF extent = physical / u;
    _stage->set_size(extent);
    chrome_->set_size(extent);
    chrome_->fit(extent);

    const double w = extent.width(), h = extent.height();
    // The tighter gap applies to windows up to 624 pixels high: there the floor of 0.78 is in
    // force, and 624 / 0.78 is 800.
    const double top = DraftClientChrome::HEADER_HEIGHT + (h <= 800 ? 24 : 60);
    _heading->set_rect(QRectF(0, top, w, 44));
    // Three cards and two gaps make 972 units, the width of the board; _rebuild_cards places its
    // cards from the board's left edge and relies on that.
    const double row = 3 * CARD_WIDTH + 2 * CARD_GAP;
    const double cards_top = top + 70;
    _board->set_rect(QRectF((w - row) / 2, cards_top, row, CARD_HEIGHT + REROLL_HEIGHT + 10));
    _random_button->set_rect(QRectF((w - 260) / 2, cards_top + CARD_HEIGHT + REROLL_HEIGHT + 34, 260, 46));
    _ban_panel->set_position(QPointF((w - _ban_panel->size().width()) / 2, cards_top));
    locked_label_->set_rect(QRectF(0, cards_top + CARD_HEIGHT / 2, w, 50));
}

// The style filters are emptied and their controls rebuilt before the base reset runs, so the new
// match does not start with the previous filters. An empty mode is labelled as "casual".
void ArenaDraftScreen::reset_for_match(const QString& mode) {
    mode_ = mode;
    _active_styles.clear();
    _blocked_styles.clear();
    _rebuild_styles();
    HeroSelectScreen::reset_for_match(mode);
    chrome_->mode_label->set_text(MenuSkin::mode_name(mode.isEmpty() ? QStringLiteral("casual") : mode));
    _update_phase();
    _refit();
}

void ArenaDraftScreen::_rebuild_cards() {
    // The old cards and reroll buttons go first, and the slot map is emptied with them so that
    // _refresh_reroll_button cannot reach a button of the previous set.
    MenuSkin::clear(_board);
    _reroll_buttons.clear();
    for (int slot = 0; slot < static_cast<int>(_offers.size()); ++slot) {
        const QString id = _offers[slot];
        // Slot 2 starts at 2 * 336 = 672 and ends at 972, the right edge of the board.
        const double x = slot * (CARD_WIDTH + CARD_GAP);
        auto* card = new Button;
        card->setObjectName(QStringLiteral("Offer%1").arg(slot));
        card->set_rect(QRectF(x, 0, CARD_WIDTH, CARD_HEIGHT));
        card->set_surface(Button::State::Normal, std::make_shared<const Surface>(
                              MenuSkin::box(QColor(0x0d, 0x1c, 0x26, 230), MenuSkin::EDGE)));
        card->set_surface(Button::State::Hover, std::make_shared<const Surface>(
                              MenuSkin::box(QColor(0x15, 0x26, 0x30, 240), MenuSkin::GOLD)));
        card->set_surface(Button::State::Pressed, card->surface(Button::State::Hover));
        card->set_cursor_shape(Qt::PointingHandCursor);
        _board->add_child(card);
        const QImage portrait = _hero_thumb(id);
        auto* art = new Control;
        art->set_mouse_filter(MouseFilter::Ignore);
        art->set_rect(QRectF(30, 24, CARD_WIDTH - 60, CARD_WIDTH - 60));
        // The image is captured by value, so the painter does not depend on this loop's variables.
        // A hero without a portrait leaves the area empty.
        art->set_painter([portrait](QPainter& painter, const Control& self) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            if (!portrait.isNull()) painter.drawImage(self.local_rect(), portrait);
        });
        card->add_child(art);
        Label* name = MenuSkin::label(card, hero_name(id), QRectF(0, CARD_WIDTH - 20, CARD_WIDTH, 40), 24,
                                      MenuSkin::TEXT);
        name->set_alignment(Qt::AlignCenter);
        connect(card, &Button::pressed, this, [this, id] { _on_select(id); });

        auto* reroll = MenuSkin::button(_board, QString(), QRectF(x, CARD_HEIGHT + 10, CARD_WIDTH, REROLL_HEIGHT),
                                        [this, slot] { _reroll_offer(slot); });
        reroll->setObjectName(QStringLiteral("Reroll%1").arg(slot));
        _reroll_buttons[slot] = reroll;
        _refresh_reroll_button(slot);
    }
}

void ArenaDraftScreen::_refresh_reroll_button(int slot) {
    // A slot may have no button yet, for example before the cards are built; in that case the base
    // refresh is skipped too.
    const auto it = _reroll_buttons.find(slot);
    if (it == _reroll_buttons.end() || !it->second) return;
    it->second->set_text(_reroll_is_free(slot) ? QStringLiteral("ОБНОВИТЬ · БЕСПЛАТНО")
                                               : QStringLiteral("ОБНОВИТЬ · 1"));
    HeroSelectScreen::_refresh_reroll_button(slot);
}

void ArenaDraftScreen::_on_select(const QString& id) {
    // Clicks on cards do nothing during a ban phase. Outside it the id must still be in the
    // current pool, which stops a card for a hero that has since left it.
    if (_ban_mode) return;
    const std::vector<QString> pool = _pool();
    if (std::find(pool.begin(), pool.end(), id) == pool.end()) return;
    HeroSelectScreen::_on_select(id);
}

void ArenaDraftScreen::_apply_ban_mode() {
    HeroSelectScreen::_apply_ban_mode();
    if (_heading) _heading->setVisible(!_is_locked());
    if (_heading)
        static_cast<Label*>(_heading.data())
            ->set_text(_ban_mode ? QStringLiteral("ЗАБЛОКИРУЙ ГЕРОЯ") : QStringLiteral("ВЫБЕРИ ГЛАДИАТОРА"));
    _update_phase();
}

void ArenaDraftScreen::_show_locked(const QString& id) {
    locked_label_->set_text(QStringLiteral("Твой гладиатор: ") + hero_name(id));
}

void ArenaDraftScreen::_start_pick_phase() {
    // The flag is read before the base call, which may clear it. Timer text received during the
    // ban was kept off the chrome, so it is replayed here once the ban ends.
    const bool was_ban = _ban_mode;
    HeroSelectScreen::_start_pick_phase();
    if (was_ban && !_engine_timer_text.isEmpty()) set_timer_text(_engine_timer_text);
}

void ArenaDraftScreen::set_timer_text(const QString& text) {
    HeroSelectScreen::set_timer_text(text);
    if (_ban_mode) return;
    // Text that is not a number converts to 0 and empties the timer. The divisor is at least 1;
    // with a limit of 30 seconds, "15" would give a fraction of 0.5.
    const double seconds = _engine_timer_text.toDouble();
    chrome_->set_timer(seconds, seconds / std::max(1.0, GameConfig::HERO_SELECT_SECONDS));
}

void ArenaDraftScreen::_process(double seconds) {
    // An ancestor's scale can change without this item's own size changing, and then no resized
    // signal arrives; comparing window pixels on each frame catches it.
    if (physical_size() != fitted_) _refit();
    if (_ban_mode && is_visible_in_tree()) {
        // The deadline is in milliseconds: 12000 ms ahead gives 12 seconds, and a passed deadline
        // stays at 0.
        const double remaining = std::max(0.0, (_ban_deadline - _now_ms()) / 1000.0);
        chrome_->set_timer(remaining, remaining / _ban_seconds);
    }
    HeroSelectScreen::_process(seconds);
}

void ArenaDraftScreen::_update_phase() {
    if (!chrome_) return;
    // A ban takes precedence over a locked pick, and the wallet is shown just in the pick phase.
    chrome_->set_phase(_ban_mode ? QStringLiteral("ban")
                       : _is_locked() ? QStringLiteral("waiting")
                                      : QStringLiteral("pick"));
    chrome_->wallet->setVisible(!_ban_mode && !_is_locked());
}
