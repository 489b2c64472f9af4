// The draft screen's build, fit, reset, modes and per-frame work.

#include "ui/draft/arena_draft_screen.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "data/game_config.h"
#include "ui/controls/box_container.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/label.h"
#include "ui/controls/panel_container.h"
#include "ui/controls/stage.h"
#include "ui/draft/draft_button.h"
#include "ui/draft/draft_client_chrome.h"
#include "ui/draft/draft_dossier.h"
#include "ui/draft/draft_offer_slot.h"
#include "ui/draft/null_draft_backdrop.h"
#include "ui/paint/style_box.h"
#include "ui/kit/menu_skin.h"

namespace {

// Builds the draft's control tree once, lays it out in physical pixels and switches it between
// ban, pick and picked. _build makes the controls, _refit gives them sizes from the window and the
// scene's stretch, and _apply_ban_mode shows the ones the current state needs. All three lean on
// inherited state such as _ban_mode, _offers and _is_locked(), and the overrides here call the
// base class for the rules. Each visible frame _process refits if the stretch has changed, drives
// the ban countdown and passes the hero rectangles to the backdrop. The controls must exist before
// the first _refit, which uses most of them unchecked.
constexpr QColor FILL{0x06, 0x0a, 0x0f};
constexpr QColor SHADE{0x04, 0x0a, 0x16};  // the vignette's dark blue

// One band of the vignette: clear at its inner border, rising smoothly to alpha at the edge.
void vignette_band(QPainter& painter, const QRectF& band, QPointF inner, QPointF edge, double alpha) {
    QLinearGradient gradient(inner, edge);
    // Nine stops sample the curve t*t*(3 - 2t), because the gradient blends in straight lines
    // between stops. At t = 0.25 the factor is 0.156, so a band with alpha 0.42 is at about 0.066
    // there; at t = 0.5 it is exactly half.
    for (int i = 0; i <= 8; ++i) {
        const double t = i / 8.0;
        const double smooth = t * t * (3.0 - 2.0 * t);
        QColor colour = SHADE;
        colour.setAlphaF(static_cast<float>(alpha * smooth));
        gradient.setColorAt(t, colour);
    }
    painter.fillRect(band, gradient);
}

// Bands are fractions of the control, so they follow any window size: at 1920 x 1080 the left one
// is 480 wide and the bottom one starts at y = 820.8. Corners are covered by two bands and come
// out darker than either alone.
void paint_vignette(QPainter& painter, const Control& self) {
    const double w = self.size().width(), h = self.size().height();
    // Stacked translucent bands: the bottom darkest, then the top, the right and the left.
    vignette_band(painter, QRectF(0, 0, w * 0.25, h), QPointF(w * 0.25, 0), QPointF(0, 0), 0.42);
    vignette_band(painter, QRectF(w * 0.75, 0, w * 0.25, h), QPointF(w * 0.75, 0), QPointF(w, 0),
                  0.55);
    vignette_band(painter, QRectF(0, 0, w, h * 0.28), QPointF(0, h * 0.28), QPointF(0, 0), 0.68);
    vignette_band(painter, QRectF(0, h * 0.76, w, h * 0.24), QPointF(0, h * 0.76), QPointF(0, h),
                  0.85);
}

// Tolerance is 1% of b, but at least 0.01: against 1920 a difference of 19.2 passes, against a
// scale of 0.8 only 0.01 does.
bool near(double a, double b) { return std::abs(a - b) <= 0.01 * std::max(1.0, std::abs(b)); }

}  // namespace

// The tree is built here and not in the base constructor because _build calls virtual methods, and
// those reach this class's overrides only once the base part is complete.
ArenaDraftScreen::ArenaDraftScreen(QGraphicsItem* parent) : HeroSelectScreen(parent) {
    setObjectName(QStringLiteral("ArenaDraftScreen"));
    _build();
}

ArenaDraftScreen::~ArenaDraftScreen() = default;

// Children are added from back to front, as the order in layer_ is the order of painting: fill,
// backdrop, vignette, stage. set_backdrop relies on the backdrop being at index 1.
void ArenaDraftScreen::_build() {
    set_full_rect();
    set_mouse_filter(MouseFilter::Ignore);

    layer_ = new Control;
    layer_->setObjectName(QStringLiteral("PhysicalLayer"));
    layer_->set_mouse_filter(MouseFilter::Ignore);
    add_child(layer_);

    // Nothing behind the draft takes a click.
    fill_ = new Control;
    fill_->setObjectName(QStringLiteral("DraftFill"));
    fill_->set_mouse_filter(MouseFilter::Stop);
    fill_->set_painter([](QPainter& painter, const Control& self) {
        painter.fillRect(self.local_rect(), FILL);
    });
    layer_->add_child(fill_);

    // A null object holds the place until set_backdrop is called, so the _refit below has a
    // backdrop to size.
    _backdrop = new NullDraftBackdrop;
    layer_->add_child(_backdrop);

    vignette_ = new Control;
    vignette_->setObjectName(QStringLiteral("DraftVignette"));
    vignette_->set_mouse_filter(MouseFilter::Ignore);
    vignette_->set_painter(paint_vignette);
    layer_->add_child(vignette_);

    // Whatever sits on the stage is placed in stage units; _refit applies the one scale that turns
    // them into pixels.
    _stage = new Control;
    _stage->setObjectName(QStringLiteral("DraftStage"));
    _stage->set_mouse_filter(MouseFilter::Ignore);
    layer_->add_child(_stage);

    chrome_ = new DraftClientChrome;
    _stage->add_child(chrome_);
    connect(chrome_, &DraftClientChrome::menu_requested, this, &DraftScreenSeam::menu_requested);
    // Both fields are inherited, so code in the base class that uses them reaches labels living in
    // the chrome.
    _coin_label = chrome_->coin_label;
    _timer = chrome_->timer;

    // This text is a starting value: _apply_ban_mode, called at the end of _build, writes it again
    // from the number of players.
    auto* subtitle = new Label(QStringLiteral("НАЧАЛО МАТЧА · 8 ГЛАДИАТОРОВ"));
    subtitle->setObjectName(QStringLiteral("DraftSubtitle"));
    subtitle->set_style(MenuSkin::text_style(MenuSkin::font_weight(600, 1.5), 11, MUTED));
    _stage->add_child(subtitle);
    _subtitle = subtitle;

    auto* heading = new Label(QStringLiteral("Выбор гладиатора"));
    heading->setObjectName(QStringLiteral("DraftHeading"));
    heading->set_style(MenuSkin::text_style(MenuSkin::serif_bold(), 28, PAPER));
    _stage->add_child(heading);
    _heading = heading;

    auto* styles = new BoxContainer(Qt::Horizontal, 22);
    styles->setObjectName(QStringLiteral("MatchStyles"));
    styles->set_mouse_filter(MouseFilter::Ignore);
    _stage->add_child(styles);
    _styles_row = styles;

    _board = new Control;
    _board->setObjectName(QStringLiteral("DraftBoard"));
    _board->set_mouse_filter(MouseFilter::Ignore);
    _stage->add_child(_board);
    auto* cards = new BoxContainer(Qt::Horizontal, 15);
    cards->setObjectName(QStringLiteral("OfferRow"));
    cards->set_mouse_filter(MouseFilter::Ignore);
    _board->add_child(cards);
    _cards_row = cards;

    auto* random = new DraftButton(QStringLiteral("Случайный персонаж"));
    random->setObjectName(QStringLiteral("RandomHero"));
    random->make_quiet(DraftButton::line_icon(QStringLiteral("shuffle")), QColor(0x71, 0x81, 0x8c, 140),
                       GOLD, 13, QColor(0x06, 0x0c, 0x11, 190));
    connect(random, &Button::pressed, this, [this] { _select_random(); });
    _stage->add_child(random);
    _random_button = random;

    // Has to come before the _refit below, which sets the rectangle of _roster without a null
    // check.
    _build_roster();

    _locked = new Control;
    _locked->setObjectName(QStringLiteral("PickedView"));
    _locked->set_mouse_filter(MouseFilter::Ignore);
    _locked->hide();
    _stage->add_child(_locked);

    _ban_panel = _build_ban_strip();
    // Detached from any parent item it was built under, so that add_child places it on the stage
    // afresh.
    _ban_panel->setParentItem(nullptr);
    _stage->add_child(_ban_panel);

    StyleBox box;
    box.background = QColor(0x0a, 0x12, 0x19, 245);
    box.border_color = QColor(0x6a, 0x5a, 0x3c, 210);
    box.border_left = box.border_top = box.border_right = box.border_bottom = 1;
    box.radius_top_left = box.radius_top_right = box.radius_bottom_left = box.radius_bottom_right = 4;
    box.shadow_color = QColor(0, 0, 0, 120);
    box.shadow_size = 8;
    box.content_margins = QMarginsF(14, 12, 14, 14);
    auto* tooltip = new PanelContainer(Surface::from_style_box(box));
    tooltip->setObjectName(QStringLiteral("DraftTooltip"));
    tooltip->set_mouse_filter(MouseFilter::Ignore);
    // Raised above its siblings on the stage, and deaf to the mouse so that it does not compete
    // for the hover with the control it describes.
    tooltip->set_z_index(100);
    tooltip->hide();
    _stage->add_child(tooltip);
    _tooltip = tooltip;

    connect(this, &Control::resized, this, [this] { _refit(); });
    // The signal fires on showing as well as hiding, hence the check. Hiding drops the tooltip and
    // any half-finished drag, which would otherwise still be there when the screen is shown again.
    connect(this, &QGraphicsObject::visibleChanged, this, [this] {
        if (isVisible()) return;
        _hide_skill();
        _clear_drag();
    });

    _refit();
    _roll();
    _apply_ban_mode();
}

// Null and the current backdrop are ignored, so a repeated call neither frees the backdrop in use
// nor leaves the screen without one. Ownership of the new one passes to layer_.
void ArenaDraftScreen::set_backdrop(DraftBackdrop* backdrop) {
    if (!backdrop || backdrop == _backdrop) return;
    DraftBackdrop* old = _backdrop;
    _backdrop = backdrop;
    backdrop->setParentItem(nullptr);
    layer_->add_child(backdrop);
    // Between the opaque fill and the vignette.
    layer_->move_child(backdrop, 1);
    if (old) old->queue_free();
    // The new backdrop has heard none of the earlier calls, so the state is sent again. In the
    // pick it gets the offers, in a ban an empty list; once a hero is locked _apply_ban_mode sends
    // no offers and set_picked carries the choice. _refit then gives it its rectangle.
    _apply_ban_mode();
    if (_is_locked()) _backdrop->set_picked(_selected_id);
    _refit();
}

// At 1920 x 1080 the scale is 1. At 1280 x 720 the fit would be 0.667, so the floor of 0.78 wins
// and the stage measures about 1641 x 923 units.
double ArenaDraftScreen::stage_scale(QSizeF physical) {
    return Stage::scale_for(physical, QSizeF(1920, 1080), STAGE_FLOOR);
}

// An empty or unknown mode gets the caption of an ordinary game.
QString ArenaDraftScreen::mode_label(const QString& mode) {
    if (mode == QLatin1String("training") || mode == QLatin1String("bots"))
        return QStringLiteral("Тренировка");
    if (mode == QLatin1String("ranked")) return QStringLiteral("Рейтинговый режим");
    if (mode == QLatin1String("lobby")) return QStringLiteral("Лобби");
    return QStringLiteral("Обычная игра");
}

// Physical pixels per logical unit of the screen.
double ArenaDraftScreen::_stretch() const {
    const QTransform t = sceneTransform();
    // Length of the transformed horizontal unit vector, which stays right under rotation. A
    // collapsed transform gives 1, since _refit divides by this value.
    const double s = std::sqrt(t.m11() * t.m11() + t.m12() * t.m12());
    return s > 1e-6 ? s : 1.0;
}

// Goes from logical size to physical pixels P, then to stage units E = P / u. At 1920 x 1080 with
// stretch 1: u = 1, T = 103, H = 845 and W = 1520. The content then spans x 30 to 1550 and the
// roster 1580 to 1890, leaving margins of 30.
void ArenaDraftScreen::_refit() {
    if (!_stage || !chrome_) return;
    const double s = _stretch();
    const QSizeF P = size() * s;
    _physical_size = P;
    // Cancels the scene's stretch, so that one unit inside the layer is one physical pixel.
    layer_->setScale(1.0 / s);
    layer_->set_rect(QRectF(QPointF(0, 0), P));
    fill_->set_rect(QRectF(QPointF(0, 0), P));
    vignette_->set_rect(QRectF(QPointF(0, 0), P));

    const double u = stage_scale(P);
    _ui_scale = u;
    _stage->setScale(u);
    _stage->set_position(QPointF(0, 0));
    const QSizeF E = P / u;
    _stage->set_size(E);

    // The threshold is compared in physical pixels, while T itself is in stage units.
    const double T = P.height() <= 800 ? 93.0 : 103.0;
    _content_top = T;
    const double H = std::max(160.0, E.height() - 132 - T);
    const double W = std::max(500.0, E.width() - 400);

    chrome_->set_size(E);
    chrome_->fit(E);

    // The backdrop lies in the layer, not on the stage, so the header's height is converted to
    // pixels before it is subtracted.
    const double header = DraftClientChrome::HEADER_HEIGHT * u;
    _backdrop->set_rect(QRectF(0, header, P.width(), std::max(1.0, P.height() - header)));

    _subtitle->set_rect(QRectF(30, T, W - 230, 14));
    _heading->set_rect(QRectF(30, T + 14, W - 230, 32));
    _styles_row->set_rect(QRectF(30, T + 53, W, 19));
    _random_button->set_rect(QRectF(30 + (W - 188) / 2, T + 82, 188, 33));
    const QSizeF board(W, std::max(90.0, H - 72));
    _board->set_rect(QRectF(QPointF(30, T + 72), board));
    // Clears the custom minimum first, so that it cannot hold the row wider than the board when
    // the window shrinks.
    _cards_row->set_custom_minimum_size(QSizeF(0, 0));
    _cards_row->set_rect(QRectF(QPointF(0, 0), board));
    _roster->set_rect(QRectF(E.width() - 340, T, ROSTER_WIDTH, H));
    _locked->set_rect(QRectF(30, T, W, H));
    _ban_panel->set_position(QPointF(30, T + 110));
    // Width alone is fitted, up to 920; the panel keeps the height it already has.
    _ban_panel->set_size(QSizeF(std::min(W, 920.0), _ban_panel->size().height()));

    _fit_roster();
    // The row lays its slots out in the layout pass; sizes known now fit at once.
    for (Control* child : _cards_row->child_controls())
        if (auto* slot = dynamic_cast<OfferSlot*>(child)) slot->fit();
    if (_dossier) _fit_picked();

    // Cancels the stage's scale, so the tooltip's own units are physical pixels whatever u is.
    _tooltip->setScale(1.0 / u);
    if (_tooltip->isVisible()) FrameClock::defer(this, [this] { _position_tooltip(); });
    FrameClock::defer(this, [this] { _sync_actor_rects(); });
}

// This class's state is cleared before the base reset runs, so nothing from the previous match is
// left for overrides called from it. The final _refit lays out whatever the reset has rebuilt.
void ArenaDraftScreen::reset_for_match(const QString& mode) {
    _mode = mode;
    _clear_drag();
    _chosen_rendered.clear();
    _picked_sheet = QStringLiteral("abilities");
    _active_styles.clear();
    _blocked_styles.clear();
    _rebuild_styles();
    chrome_->mode_label->set_text(mode_label(mode));
    HeroSelectScreen::reset_for_match(mode);
    _rebuild_players();
    _refit();
}

// _rotation_dragged matters most here: while it is set, the next press on a hero is taken as the
// end of a turn and does not pick.
void ArenaDraftScreen::_clear_drag() {
    _dragging = false;
    _rotation_dragged = false;
    _drag_distance = 0.0;
}

// Refuses any pick during the ban and any id outside the current pool; the roster is rebuilt after
// the base has handled the choice.
void ArenaDraftScreen::_on_select(const QString& id) {
    if (_ban_mode) return;
    const std::vector<QString> pool = _pool();
    if (std::find(pool.begin(), pool.end(), id) == pool.end()) return;
    HeroSelectScreen::_on_select(id);
    _rebuild_players();
}

// The check for empty offers must come before the draw, which needs at least one entry to index.
// The result goes through _on_select and so passes the same pool check as a click.
void ArenaDraftScreen::_select_random() {
    if (_is_locked() || _ban_mode || _offers.empty()) return;
    _on_select(_offers[_draw(static_cast<int>(_offers.size()))]);
}

void ArenaDraftScreen::_hide_pop() { _hide_skill(); }

// --- modes and the countdown ---

void ArenaDraftScreen::_apply_ban_mode() {
    // Exactly one of picked, ban and pick is true. A locked hero wins over _ban_mode, so the
    // picked view stays up even if the flag is still set.
    const bool picked = _is_locked();
    const bool ban = _ban_mode && !picked;
    const bool pick = !_ban_mode && !picked;
    if (_board) _board->setVisible(pick);
    if (_random_button) {
        _random_button->setVisible(pick);
        _random_button->set_disabled(!pick);
    }
    if (_ban_panel) _ban_panel->setVisible(ban);
    if (_locked) _locked->setVisible(picked);
    if (chrome_) chrome_->wallet->setVisible(pick);
    if (auto* heading = static_cast<Label*>(_heading.data())) {
        heading->setVisible(!picked);
        heading->set_text(ban ? QStringLiteral("Бан гладиаторов") : QStringLiteral("Выбор гладиатора"));
    }
    if (auto* subtitle = static_cast<Label*>(_subtitle.data())) {
        subtitle->setVisible(!picked);
        const int players = std::max(1, static_cast<int>(_players.size()));
        subtitle->set_text(ban ? QStringLiteral("РЕЙТИНГОВЫЙ ДРАФТ")
                               : QStringLiteral("НАЧАЛО МАТЧА · %1 ГЛАДИАТОРОВ").arg(players));
    }
    // Same condition as in _rebuild_styles, so the row's visibility does not depend on which of
    // the two ran last.
    if (_styles_row)
        _styles_row->setVisible(!picked && (!_active_styles.empty() || !_blocked_styles.empty()));
    if (chrome_) {
        chrome_->set_phase(ban ? QStringLiteral("ban") : pick ? QStringLiteral("pick") : QStringLiteral("waiting"));
        chrome_->timer_caption->set_text(ban ? QStringLiteral("ДО КОНЦА БАНА") : QStringLiteral("ДО КОНЦА ВЫБОРА"));
    }
    // The ban empties the backdrop and the pick fills it; in the picked state neither line runs
    // and its offers stay as they are.
    if (_backdrop && ban) _backdrop->set_offers({});
    if (_backdrop && pick) _backdrop->set_offers(_offers);
}

void ArenaDraftScreen::set_timer_text(const QString& text) {
    HeroSelectScreen::set_timer_text(text);
    if (_ban_mode) return;
    bool ok = false;
    double seconds = _engine_timer_text.toDouble(&ok);
    if (!ok || !std::isfinite(seconds)) seconds = 0.0;
    const double length = std::max(1.0, GameConfig::HERO_SELECT_SECONDS);
    chrome_->set_timer(std::max(0.0, seconds), std::clamp(seconds / length, 0.0, 1.0));
}

void ArenaDraftScreen::_start_pick_phase() {
    HeroSelectScreen::_start_pick_phase();
    // set_timer_text leaves the chrome alone while _ban_mode is set, so the last engine text is
    // replayed instead of waiting for the next one.
    set_timer_text(_engine_timer_text);
}

void ArenaDraftScreen::_process(double seconds) {
    HeroSelectScreen::_process(seconds);
    if (!is_visible_in_tree()) return;
    // A change of the window's content scaling leaves the screen's own size as it was.
    const double s = _stretch();
    // With a logical size of 1280 x 720, a stretch going from 1 to 1.5 expects 1920 x 1080 and
    // triggers a refit. The tolerance in near keeps rounding from doing so every frame.
    const QSizeF expected = size() * s;
    if (!near(layer_->size().width(), expected.width()) ||
        !near(layer_->size().height(), expected.height()) || !near(layer_->scale(), 1.0 / s))
        _refit();
    if (_ban_mode && !_is_locked()) {
        // The deadline is in milliseconds: 12000 ms left of a 30 second ban gives 12 and a share
        // of 0.4. A passed deadline stays at 0.
        const double remaining = std::max(0.0, (_ban_deadline - _now_ms()) / 1000.0);
        chrome_->set_timer(remaining, remaining / std::max(1.0, _ban_seconds));
    }
    _sync_actor_rects();
}

// Rectangles are in scene coordinates. A locked hero gives the one of _model_input, the pick gives
// those of the offer regions that still exist, and the ban gives an empty list.
void ArenaDraftScreen::_sync_actor_rects() {
    if (!_backdrop) return;
    std::vector<QRectF> rects;
    const bool picked = _is_locked();
    if (picked && _model_input) {
        rects.push_back(_model_input->mapRectToScene(_model_input->local_rect()));
    } else if (!_ban_mode) {
        for (const QPointer<Control>& region : _actor_regions)
            if (region) rects.push_back(region->mapRectToScene(region->local_rect()));
    }
    _backdrop->set_actor_rects(rects, picked);
}
