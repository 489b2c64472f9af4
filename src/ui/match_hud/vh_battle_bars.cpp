/*
 * Shows both fighters' health, mana and style stacks as eased bars and badges. build() creates the
 * controls and must run before update() gets a filled side, because set_badges() uses the badge
 * controls unchecked. update() turns a snapshot into targets, and process() moves the shown ratios
 * and numbers towards them frame by frame. Between snapshots the mana target also climbs by its
 * regeneration, until drip_deadline_ passes or the fight is over.
 */
#include "ui/match_hud/vh_battle_bars.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "data/game_config.h"
#include "ui/controls/box_container.h"
#include "ui/controls/center_container.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/kit/ui_kit.h"
#include "ui/match_hud/hud_data.h"
#include "ui/match_hud/vh_match_hud.h"
#include "ui/kit/vh_panel.h"

namespace {

constexpr double PANEL_W = 772.0;
constexpr double PANEL_H = 122.0;
constexpr double PANEL_BOTTOM = 96.0;
constexpr double BADGE = 34.0;
const QColor BADGE_DIM = QColor::fromRgbF(0.5f, 0.55f, 0.62f, 0.5f);

bool near(double a, double b, double eps) { return std::abs(a - b) <= eps; }

// A badge that reports the pointer entering and leaving.
class StyleBadge : public Control {
public:
    std::function<void()> on_enter;
    std::function<void()> on_leave;

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override {
        Control::hoverEnterEvent(event);
        if (on_enter) on_enter();
    }
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override {
        Control::hoverLeaveEvent(event);
        if (on_leave) on_leave();
    }
};

}  // namespace

VhBattleBars::VhBattleBars(MonotonicClock clock, QGraphicsItem* parent)
    : Control(parent), clock_(clock ? std::move(clock) : monotonic::system()) {
    setObjectName("BattleBars");
    set_mouse_filter(MouseFilter::Ignore);
}

// The result is in seconds, to be added to PLAYBACK_FRAME_SECONDS, so an injected clock has to
// count microseconds.
double VhBattleBars::now() const { return static_cast<double>(clock_()) / 1e6; }

// The share of the remaining gap to close in one step. Being exponential, it does not depend on
// the frame rate: two half steps leave the same gap as one whole step. If rate times delta is 0.5,
// about 39% of the gap closes. Steps longer than MAX_STEP count as MAX_STEP.
double VhBattleBars::ease_factor(double delta) {
    return 1.0 - std::exp(-EASE_RATE * std::min(delta, MAX_STEP));
}

// The panel becomes a child of parent, not of this object. It is centred across the base width,
// with its lower edge 96 above the base's bottom. The closing loop draws the bars' initial state,
// so they look right before the first update().
void VhBattleBars::build(Control* parent) {
    panel_ = new VhPanel();
    panel_->setObjectName("BattleBarsPanel");
    panel_->set_mouse_filter(MouseFilter::Ignore);
    panel_->configure(QColor(0x17, 0x1b, 0x1f, 238), QColor(0x08, 0x0a, 0x0c, 238),
                      QColor(0x8a, 0x94, 0x9a, 150), 12, true);
    panel_->set_position(QPointF((VhMatchHud::BASE_W - PANEL_W) / 2.0,
                                 VhMatchHud::BASE_H - PANEL_BOTTOM - PANEL_H));
    panel_->set_size(QSizeF(PANEL_W, PANEL_H));
    parent->add_child(panel_);

    auto* row = new BoxContainer(Qt::Horizontal, 10);
    row->set_mouse_filter(MouseFilter::Ignore);
    row->set_alignment(BoxContainer::Alignment::Center);
    row->set_full_rect(QMarginsF(12, 8, 12, 8));
    panel_->add_child(row);
    row->add_child(build_half(halves_[0]));
    auto* ornament = new ImageRect(VhMatchHud::_tex("ui/health_bar_center_png.png"));
    ornament->setObjectName("BarsOrnament");
    ornament->set_stretch(ImageRect::Stretch::KeepAspect);
    ornament->set_ignore_image_size(true);
    ornament->set_custom_minimum_size(QSizeF(52, 52));
    ornament->set_v_size_flags(Control::ShrinkCenter);
    ornament->set_mouse_filter(MouseFilter::Ignore);
    row->add_child(ornament);
    row->add_child(build_half(halves_[1]));
    for (Half& half : halves_) {
        redraw_fill(half.health);
        redraw_fill(half.mana);
        set_label(half.health);
        set_label(half.mana);
    }
}

Control* VhBattleBars::build_half(Half& half) {
    auto* column = new BoxContainer(Qt::Vertical, 4);
    column->set_mouse_filter(MouseFilter::Ignore);
    column->set_v_size_flags(Control::ShrinkCenter);
    half.name = UiKit::label("—", 14, VhMatchHud::INK300);
    half.name->set_alignment(Qt::AlignHCenter | Qt::AlignTop);
    half.name->setObjectName("FighterName");
    column->add_child(half.name);
    column->add_child(build_bar(half.health, 24, HEALTH, 13));
    column->add_child(build_bar(half.mana, 12, MANA, 9));
    half.health.frame->setObjectName("HealthBar");
    half.mana.frame->setObjectName("ManaBar");

    auto* badges = new BoxContainer(Qt::Horizontal, 6);
    badges->set_mouse_filter(MouseFilter::Ignore);
    badges->set_alignment(BoxContainer::Alignment::Center);
    column->add_child(badges);
    // badges[i] belongs to STYLE_ORDER[i]; set_badges() relies on the same pairing when it fills
    // in the counts.
    for (size_t i = 0; i < STYLE_ORDER.size(); ++i) {
        const QString style = QString::fromUtf8(STYLE_ORDER[i].data(), int(STYLE_ORDER[i].size()));
        Badge& badge = half.badges[i];
        auto* node = new StyleBadge();
        node->setObjectName("Badge_" + style);
        node->set_custom_minimum_size(QSizeF(BADGE, BADGE));
        node->set_mouse_filter(MouseFilter::Stop);
        node->set_cursor_shape(Qt::PointingHandCursor);
        node->set_meta("style_id", style);
        // Empty until set_badges() writes the real id. The hover callback reads it when the
        // pointer enters, so the signal carries the id of the latest snapshot. Capturing node is
        // fine because node itself holds the callback.
        node->set_meta("player_id", QString());
        node->on_enter = [this, node, style] {
            emit style_hovered(node, style, node->meta("player_id").toString());
        };
        node->on_leave = [this] { emit style_unhovered(); };
        badge.node = node;
        badge.image = new ImageRect(VhMatchHud::_skill_icon(std::string(STYLE_ORDER[i])));
        badge.image->set_stretch(ImageRect::Stretch::Scale);
        badge.image->set_ignore_image_size(true);
        badge.image->set_mouse_filter(MouseFilter::Ignore);
        badge.image->set_full_rect();
        badge.image->set_self_modulate(BADGE_DIM);
        node->add_child(badge.image);
        badge.chip = new Control();
        badge.chip->set_mouse_filter(MouseFilter::Ignore);
        badge.chip->set_rect(QRectF(BADGE - 20, BADGE - 14, 20, 14));
        badge.chip->set_painter([](QPainter& p, const Control& c) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(8, 10, 12, 215));
            p.drawRoundedRect(c.local_rect(), 4, 4);
        });
        badge.chip->setVisible(false);
        node->add_child(badge.chip);
        badge.count = UiKit::label(QString(), 10, VhMatchHud::INK300);
        badge.count->set_alignment(Qt::AlignCenter);
        badge.count->set_full_rect();
        badge.chip->add_child(badge.count);
        badges->add_child(node);
    }
    return column;
}

Control* VhBattleBars::build_bar(Bar& bar, double height, const QColor& colour, int font_size) {
    auto* frame = new Control();
    frame->set_mouse_filter(MouseFilter::Ignore);
    frame->set_custom_minimum_size(QSizeF(BAR_WIDTH, height));
    frame->set_painter([](QPainter& p, const Control& c) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0x5a, 0x62, 0x68, 200), 1));
        p.setBrush(QColor(0x06, 0x08, 0x0a, 230));
        p.drawRoundedRect(c.local_rect().adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    });
    auto* fill = new Control();
    fill->setObjectName("Fill");
    fill->set_mouse_filter(MouseFilter::Ignore);
    fill->set_clip_contents(true);
    fill->set_painter([colour](QPainter& p, const Control& c) {
        // The gloss is laid over the bar's whole width and clipped by the fill's own width.
        const Control* owner = dynamic_cast<const Control*>(c.parentItem());
        const double full = owner ? owner->size().width() - 2 : c.size().width();
        const QRectF area(0, 0, std::max(full, 1.0), c.size().height());
        QLinearGradient gloss(0, 0, 0, area.height());
        gloss.setColorAt(0.0, colour.lighter(150));
        gloss.setColorAt(0.45, colour);
        gloss.setColorAt(1.0, colour.darker(170));
        p.setClipRect(c.local_rect());
        p.fillRect(area, gloss);
        p.fillRect(QRectF(0, 0, area.width(), 1), QColor(255, 255, 255, 70));
    });
    frame->add_child(fill);
    auto* label = UiKit::label("0 / 1", font_size, VhMatchHud::WHITE);
    label->set_alignment(Qt::AlignCenter);
    TextStyle style = label->style();
    style.outline_width = 2;
    style.outline_color = QColor(0, 0, 0, 200);
    label->set_style(style);
    label->set_full_rect();
    frame->add_child(label);
    bar.frame = frame;
    bar.fill = fill;
    bar.label = label;
    // The lambda keeps a reference to the Bar inside halves_, so the halves must stay at the same
    // address for as long as the frame can resize.
    connect(frame, &Control::resized, this, [&bar] { redraw_fill(bar); });
    return frame;
}

// The fill lies 1 px inside the frame on each side: a frame 302 wide at ratio 0.5 gets a fill from
// x = 1, 150 wide. A frame not laid out yet has no width, so BAR_WIDTH stands in for it.
void VhBattleBars::redraw_fill(Bar& bar) {
    if (!bar.fill || !bar.frame) return;
    const double width = bar.frame->size().width() > 0 ? bar.frame->size().width() : BAR_WIDTH;
    const double height = std::max(bar.frame->size().height(), bar.frame->custom_minimum_size().height());
    const double inner = std::max(0.0, width - 2);
    bar.fill->set_rect(QRectF(1, 1, inner * std::clamp(bar.shown_ratio, 0.0, 1.0),
                              std::max(0.0, height - 2)));
    bar.fill->update();
}

void VhBattleBars::set_label(Bar& bar) {
    if (!bar.label) return;
    bar.label->set_text(QString("%1 / %2")
                            .arg(static_cast<long long>(std::llround(bar.shown_value)))
                            .arg(static_cast<long long>(std::llround(bar.max_value))));
}

// fight_over_ has to be set before fill_half() reads it, and one fighter at zero health ends the
// fight for both. The deadline lets mana climb for one playback frame only, so it stops by itself
// if the next snapshot is late.
void VhBattleBars::update(const Dict& left, const Dict& right, bool) {
    fight_over_ = dict::get_float(left, "hp") <= 0.0 || dict::get_float(right, "hp") <= 0.0;
    drip_deadline_ = fight_over_ ? 0.0 : now() + GameConfig::PLAYBACK_FRAME_SECONDS;
    fill_half(halves_[0], left);
    fill_half(halves_[1], right);
}

void VhBattleBars::fill_half(Half& half, const Dict& side) {
    // An empty side leaves this half showing its previous fighter and targets.
    if (!side.is_object() || side.empty()) return;
    if (half.name) half.name->set_text(QString::fromStdString(dict::get_string(side, "name", "—")));
    const double hp = dict::get_float(side, "hp");
    // A maximum of at least 1 keeps the ratios below from dividing by zero.
    const double hp_max = std::max(1.0, dict::get_float(side, "maxHp", 1.0));
    const double mana = dict::get_float(side, "mana");
    const double mana_max = std::max(1.0, dict::get_float(side, "maxMana", 1.0));

    // A changed maximum health counts as a new start: the bars and numbers then jump to their
    // targets instead of easing over from the old ones.
    const bool fresh = hp_max != half.health.max_seen;
    half.health.max_seen = hp_max;
    half.health.target_ratio = std::clamp(hp / hp_max, 0.0, 1.0);
    half.health.target_value = hp;
    half.health.max_value = hp_max;

    const double regen =
        fight_over_ ? 0.0 : std::max(0.0, dict::get_float(side, "manaRegenPerSecond"));
    // The old target includes what process() has added since the last snapshot. If the two differ
    // by at most 1, the higher one stays, so the bar does not twitch back: 42.6 against a reported
    // 42 stays 42.6. Against a reported 40 the gap is 2.6, so mana was really spent and 40 is
    // taken. A fresh half or a finished fight takes the snapshot's value, up to the maximum.
    const double poured = half.mana.target_value;
    const bool agree = !fight_over_ && !fresh && std::abs(mana - poured) <= 1.0;
    const double mana_now = std::min(agree ? std::max(mana, poured) : mana, mana_max);
    half.mana.target_value = mana_now;
    half.mana.max_value = mana_max;
    half.mana.target_ratio = std::clamp(mana_now / mana_max, 0.0, 1.0);
    half.mana.regen = regen;

    if (fresh) {
        half.health.shown_ratio = half.health.target_ratio;
        half.mana.shown_ratio = half.mana.target_ratio;
        half.health.shown_value = hp;
        half.mana.shown_value = mana;
        redraw_fill(half.health);
        redraw_fill(half.mana);
    }
    set_label(half.health);
    set_label(half.mana);
    set_badges(half, side);
}

void VhBattleBars::set_badges(Half& half, const Dict& side) {
    const QString player = QString::fromStdString(dict::get_string(side, "playerId"));
    for (size_t i = 0; i < STYLE_ORDER.size(); ++i) {
        Badge& badge = half.badges[i];
        badge.node->set_meta("player_id", player);
        const double raw = HudData::stack(side, STYLE_ORDER[i]);
        // Fractions are cut towards zero, so 2.9 counts as 2 and 0.5 hides the chip. The clamp
        // comes before the cast because converting a double beyond the integer's range is
        // undefined, and infinities and NaN become 0.
        const long long count = std::isfinite(raw) ? static_cast<long long>(std::trunc(
                                                         std::clamp(raw, -1e12, 1e12)))
                                                   : 0;
        badge.chip->setVisible(count != 0);
        badge.count->set_text(QString::number(count < 0 ? -count : count));
        const bool debuff = GameConfig::style_is_debuff(STYLE_ORDER[i]);
        // The text drops the sign, so -3 reads 3. A debuff is red at any non-zero count and other
        // styles are green above zero; a negative count of those keeps the neutral colour.
        QColor colour = VhMatchHud::INK300;
        if (count != 0 && debuff) colour = VhMatchHud::RED500;
        else if (count > 0) colour = VhMatchHud::GREEN500;
        badge.count->set_colour(colour);
        badge.image->set_self_modulate(count != 0 ? QColor(255, 255, 255) : BADGE_DIM);
    }
}

void VhBattleBars::process(double delta, bool live) {
    if (!panel_) return;
    // Decided once for both halves, so they start and stop climbing in the same frame. Health is
    // passed false below, as only mana regenerates between snapshots.
    const bool drip = live && !fight_over_ && now() < drip_deadline_;
    for (Half& half : halves_) {
        step_bar(half.health, delta, false);
        step_bar(half.mana, delta, drip);
    }
}

void VhBattleBars::step_bar(Bar& bar, double delta, bool drip) {
    // Limited here as well as in ease_factor(), so that after a long stall the regeneration does
    // not leap ahead either. With 4 per second and a step of 0.05, a target of 50 becomes 50.2.
    delta = std::min(delta, MAX_STEP);
    if (drip && bar.regen > 0 && bar.max_value > 0 && bar.target_value < bar.max_value) {
        bar.target_value = std::min(bar.max_value, bar.target_value + bar.regen * delta);
        bar.target_ratio = std::clamp(bar.target_value / bar.max_value, 0.0, 1.0);
    }
    // The target has moved already, so the bar follows it in this same frame. Ratio and number
    // ease with the same factor and thus stay in step. Within the tolerance the easing stops,
    // which spares redrawing a fill that no longer visibly moves.
    const double k = ease_factor(delta);
    if (!near(bar.shown_ratio, bar.target_ratio, 1e-5)) {
        bar.shown_ratio += (bar.target_ratio - bar.shown_ratio) * k;
        redraw_fill(bar);
    }
    if (!near(bar.shown_value, bar.target_value, 1e-3))
        bar.shown_value += (bar.target_value - bar.shown_value) * k;
    set_label(bar);
}
