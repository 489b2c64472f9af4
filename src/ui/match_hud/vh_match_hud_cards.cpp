// The VS plate that introduces the viewer's duel, and the champion cards' hooks on the HUD
// (the cards themselves are VhChampionCards').
#include <cmath>

#include "data/gladiator_db.h"
#include "ui/controls/box_container.h"
#include "ui/controls/color_rect.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/controls/tween.h"
#include "ui/kit/hud_skin.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/vh_panel.h"
#include "ui/match_hud/hud_data.h"
#include "ui/match_hud/vh_match_hud.h"

namespace {

// The plate is placed in the HUD's BASE_W layout space: 880 wide and centred, with its resting top
// edge at 300.
constexpr double VS_W = 880.0;
constexpr double VS_H = 196.0;
constexpr double VS_TOP = 300.0;
// Seconds counted from the start of show_vs, entrance included. The slowest entrance step ends at
// 0.14 + 0.3 + 0.2 = 0.64 s, so the finished plate stands still for about 1.16 s.
constexpr double VS_AUTO_HIDE = 1.8;

}  // namespace

// Scans the pairings in order and returns the opposite id of the first one that holds the viewer
// on either side. The result is empty when the viewer is in no pairing.
std::string VhMatchHud::_enemy_of(const Dict& state, const std::string& viewer_id) {
    for (const Dict& pairing : dict::get_array(state, "pairings")) {
        const std::string left = dict::get_string(pairing, "leftId");
        const std::string right = dict::get_string(pairing, "rightId");
        if (left == viewer_id) return right;
        if (right == viewer_id) return left;
    }
    return {};
}

void VhMatchHud::_update_cards(const Dict& state, const QString& viewer_id, const Dict& frame) {
    cards_.update(state, viewer_id.toStdString(), frame, human_id_.toStdString());
}

// --- VS plate --------------------------------------------------------------------------------

void VhMatchHud::_build_vs_plate() {
    auto* plate = new VhPanel();
    plate->setObjectName("VsPlate");
    // The plate and its children ignore the mouse, since it is a display laid over the HUD and has
    // nothing to click.
    plate->set_mouse_filter(MouseFilter::Ignore);
    plate->configure(QColor(0x1a, 0x1e, 0x22, 245), QColor(0x06, 0x08, 0x0a, 245),
                     QColor(0x8a, 0x94, 0x9a, 150), 16, true);
    plate->set_rect(QRectF((BASE_W - VS_W) / 2.0, VS_TOP, VS_W, VS_H));
    layer_->add_child(plate);
    vs_plate_ = plate;
    // Two gold hairlines, inset 20 at both ends. They sit at y = 2 and y = 193; being 1 high, the
    // lower one ends at 194 and leaves the same margin of 2 as the upper one.
    for (double y : {2.0, VS_H - 3.0}) {
        auto* line = new ColorRect(QColor(0xe9, 0xb4, 0x44, 170));
        line->set_mouse_filter(MouseFilter::Ignore);
        line->set_rect(QRectF(20, y, VS_W - 40, 1));
        plate->add_child(line);
    }
    auto* row = new BoxContainer(Qt::Horizontal, 18);
    row->set_mouse_filter(MouseFilter::Ignore);
    row->set_alignment(BoxContainer::Alignment::Center);
    row->set_full_rect(QMarginsF(24, 14, 24, 14));
    plate->add_child(row);
    // Side 0 is the left duelist and side 1 the right. The same index addresses vs_names_,
    // vs_heroes_, vs_faces_ and vs_sides_, and _fill_vs_side relies on it.
    for (int side = 0; side < 2; ++side) {
        auto* box = new BoxContainer(Qt::Horizontal, 14);
        box->setObjectName(side == 0 ? "VsLeft" : "VsRight");
        box->set_mouse_filter(MouseFilter::Ignore);
        box->set_h_expand(true);
        auto* texts = new BoxContainer(Qt::Vertical, 4);
        texts->set_mouse_filter(MouseFilter::Ignore);
        texts->set_h_expand(true);
        texts->set_v_size_flags(Control::ShrinkCenter);
        vs_names_[size_t(side)] = HudSkin::text("—", 22, WHITE);
        vs_heroes_[size_t(side)] = UiKit::label(QString(), 13, INK300);
        for (Label* label : {vs_names_[size_t(side)], vs_heroes_[size_t(side)]}) {
            // Texts hug the outer edge of the plate on both sides, so the halves mirror each
            // other. Long names are shortened instead of pushing the portrait.
            label->set_alignment((side == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
            HudSkin::ellipsis(label);
            texts->add_child(label);
        }
        auto* face = new ImageRect();
        face->setObjectName("VsFace");
        face->set_stretch(ImageRect::Stretch::KeepAspectCovered);
        face->set_ignore_image_size(true);
        // The row keeps 196 - 2 * 14 = 168 of height, so a portrait of 164 fits. The image covers
        // this box and the overhang is clipped.
        face->set_custom_minimum_size(QSizeF(140, 164));
        face->set_clip_contents(true);
        face->set_mouse_filter(MouseFilter::Ignore);
        vs_faces_[size_t(side)] = face;
        // The portrait stands next to the emblem, the texts on the outer part.
        if (side == 0) {
            box->add_child(texts);
            box->add_child(face);
        } else {
            box->add_child(face);
            box->add_child(texts);
        }
        vs_sides_[size_t(side)] = box;
        // The row lays children out in the order they are added. Adding the emblem just before the
        // right box puts it between the two sides.
        if (side == 1) {
            auto* emblem = new ImageRect(_tex("ui/s11_vs_png.png"));
            emblem->setObjectName("VsEmblem");
            emblem->set_stretch(ImageRect::Stretch::KeepAspect);
            emblem->set_ignore_image_size(true);
            emblem->set_custom_minimum_size(QSizeF(120, 120));
            emblem->set_v_size_flags(Control::ShrinkCenter);
            emblem->set_mouse_filter(MouseFilter::Ignore);
            row->add_child(emblem);
            vs_emblem_ = emblem;
        }
        row->add_child(box);
    }
    plate->setVisible(false);
}

// Writes one duelist into the widgets made by _build_vs_plate. An empty record returns early and
// leaves that side's widgets untouched.
void VhMatchHud::_fill_vs_side(int side, const Dict& player) {
    if (player.empty()) return;
    const std::string hero_id = dict::get_string(player, "gladiatorId");
    const Dict& hero = GladiatorDB::get_gladiator(hero_id);
    // The cast holds because _build_vs_plate puts nothing but ImageRect objects into vs_faces_.
    static_cast<ImageRect*>(vs_faces_[size_t(side)])->set_image(_portrait(hero_id, _primary_style(player)));
    vs_names_[size_t(side)]->set_text(QString::fromStdString(dict::get_string(player, "name", "—")));
    vs_heroes_[size_t(side)]->set_text(QString::fromUtf8("%1 · Ур. %2")
                                           .arg(QString::fromStdString(dict::get_string(hero, "name")))
                                           .arg(dict::get_int(player, "level", 1)));
}

// Needs a built plate and a received state, because both players are looked up in last_state_;
// otherwise the call does nothing. The start values are set first, then separate tweens bring in
// the plate, the sides and the emblem.
void VhMatchHud::show_vs(const QString& left_id, const QString& right_id) {
    if (!vs_plate_ || last_state_.empty()) return;
    _fill_vs_side(0, HudData::player(last_state_, left_id.toStdString()));
    _fill_vs_side(1, HudData::player(last_state_, right_id.toStdString()));
    // Earlier tweens, a running hide among them, must stop before new ones animate the same
    // properties. The list holds QPointers, so a tween that has already been destroyed reads as
    // null and is skipped.
    for (const QPointer<Tween>& tween : vs_tweens_)
        if (tween) tween->kill();
    vs_tweens_.clear();
    vs_plate_->setVisible(true);
    // A killed hide does not get to the callback that clears this flag. Left set, it would make
    // hide_vs return early and the plate would stay up.
    vs_hiding_ = false;
    // Scaling works around the pivot, so the centre (440, 98) makes the plate grow evenly in all
    // directions.
    vs_plate_->set_pivot(QPointF(VS_W / 2.0, VS_H / 2.0));
    vs_plate_->setOpacity(0.0);
    vs_plate_->setScale(0.9);
    const double x = (BASE_W - VS_W) / 2.0;
    // Starts 36 above the resting place, at y = 264, and drops to 300.
    vs_plate_->set_position(QPointF(x, VS_TOP - 36));
    const QEasingCurve back(QEasingCurve::OutBack);

    Tween* plate = FrameClock::create_tween(vs_plate_);
    // Opacity, scale and position run together. The plate is opaque after 0.18 s while the
    // movement goes on until 0.4 s, with OutBack overshooting a little before it settles.
    plate->set_parallel(true);
    plate->property(vs_plate_, "opacity", 1.0, 0.18);
    plate->property(vs_plate_, "scale", 1.0, 0.4, back);
    plate->property(vs_plate_, "position", QPointF(x, VS_TOP), 0.4, back);
    vs_tweens_.push_back(plate);
    for (Control* side : vs_sides_) {
        side->setOpacity(0.0);
        Tween* fade = FrameClock::create_tween(side);
        // The steps of this tween run one after another, so the interval acts as a delay: the
        // sides begin to appear at 0.12 s and are opaque at 0.42 s.
        fade->interval(0.12);
        fade->property(side, "opacity", 1.0, 0.3);
        vs_tweens_.push_back(fade);
    }
    // Half of the emblem's 120 x 120 minimum size, so it grows and turns around its own centre.
    vs_emblem_->set_pivot(QPointF(60, 60));
    vs_emblem_->setScale(0.6);
    // setRotation takes degrees: -0.25 radians is about -14.3.
    vs_emblem_->setRotation(-0.25 * 180.0 / M_PI);
    // Growth and rotation overlap but have different lengths, hence two tweens. The scale reaches
    // 1.15 at 0.44 s and returns to 1.0 at 0.64 s; the turn ends at 0.49 s.
    Tween* grow = FrameClock::create_tween(vs_emblem_);
    grow->interval(0.14);
    grow->property(vs_emblem_, "scale", 1.15, 0.3, back);
    grow->property(vs_emblem_, "scale", 1.0, 0.2);
    vs_tweens_.push_back(grow);
    Tween* turn = FrameClock::create_tween(vs_emblem_);
    turn->interval(0.14);
    turn->property(vs_emblem_, "rotation", 0.0, 0.35, back);
    vs_tweens_.push_back(turn);

    // By the time this fires the plate may have been dropped by the shop or may be fading already,
    // so both are checked.
    FrameClock::after(VS_AUTO_HIDE, this, [this] {
        if (vs_plate_->isVisible() && !vs_hiding_) hide_vs();
    });
}

// Takes the plate away at once, with no fade; show_shop uses it when the shop panel opens.
// Opacity, scale and rotation return to their resting values, and the hiding flag is cleared here
// because the killed fade cannot do it.
void VhMatchHud::_drop_vs() {
    if (!vs_plate_) return;
    for (const QPointer<Tween>& tween : vs_tweens_)
        if (tween) tween->kill();
    vs_tweens_.clear();
    vs_plate_->setVisible(false);
    vs_plate_->setOpacity(1.0);
    vs_plate_->setScale(1.0);
    vs_emblem_->setRotation(0);
    vs_hiding_ = false;
}

// Fades the plate out. Calls on a hidden plate or during a running fade do nothing, so the fade is
// not restarted.
void VhMatchHud::hide_vs() {
    if (!vs_plate_ || !vs_plate_->isVisible() || vs_hiding_) return;
    vs_hiding_ = true;
    for (const QPointer<Tween>& tween : vs_tweens_)
        if (tween) tween->kill();
    vs_tweens_.clear();
    const QEasingCurve sine(QEasingCurve::InOutSine);
    Tween* out = FrameClock::create_tween(vs_plate_);
    out->set_parallel(true);
    out->property(vs_plate_, "opacity", 0.0, 0.36);
    out->property(vs_plate_, "scale", 0.88, 0.36, sine);
    // The plate leaves upwards: x is kept and y goes from the resting 300 to 232.
    out->property(vs_plate_, "position", QPointF(vs_plate_->position().x(), 232.0), 0.36, sine);
    // Back to sequential mode, so that the callback waits for all three parallel steps. Otherwise
    // the plate would vanish before its fade was seen.
    out->set_parallel(false);
    out->callback([this] {
        vs_plate_->setVisible(false);
        vs_plate_->setRotation(0);
        vs_emblem_->setRotation(0);
        vs_hiding_ = false;
    });
    vs_tweens_.push_back(out);
}
