// The earlier lobby HUD's frame: stage fit, profile plate, friends, party strip, system
// buttons, news, play button, search panel, tooltip and the Steam notifications.
#include "ui/menu/vh_menu_hud.h"

#include <QEasingCurve>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app_core/game_audio.h"
#include "app_core/profile_store.h"
#include "core/paths.h"
#include "net/steam_api.h"
#include "net/steam_identity.h"
#include "ui/controls/button.h"
#include "ui/controls/color_rect.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/controls/scroll_container.h"
#include "ui/controls/tween.h"
#include "ui/controls/unhandled_keys.h"
#include "ui/kit/avatar_image.h"
#include "ui/kit/image_cache.h"
#include "ui/paint/style_box.h"
#include "ui/paint/surface.h"
#include "ui/paint/text_painter.h"
#include "ui/kit/vh_panel.h"
#include "ui/menu/vh_menu_hud_parts.h"
#include "ui_base/ui_fonts.h"
#include "world/render/node.h"

namespace {

using namespace vh_menu_hud;

// Default fill of hud_panel and of the profile plate. Both colours are translucent (alpha 199 and
// 230 of 255), so what lies behind the panels shows through.
constexpr QColor PANEL_A{0x10, 0x1c, 0x33, 199};
constexpr QColor PANEL_B{0x05, 0x08, 0x0e, 230};
// Distance of the outer panels from the stage edge, in stage units, so it shrinks and grows with
// the stage in _refit.
constexpr double MARGIN = 22.0;

QString qs(const std::string& s) { return QString::fromStdString(s); }

QImage hud_image(const QString& relative) {
    return ImageCache::load(QString::fromStdString(Paths::resource("assets/hud/" + relative.toStdString()).string()));
}

// With `cover` the image fills the whole rectangle and the overflow is clipped; without it the
// whole image is fitted inside. The image may be empty: the avatars start that way and get their
// picture later through the returned pointer.
ImageRect* picture(Control* parent, const QImage& image, const QRectF& rect, bool cover) {
    auto* p = new ImageRect(image);
    p->set_ignore_image_size(true);
    p->set_stretch(cover ? ImageRect::Stretch::KeepAspectCovered : ImageRect::Stretch::KeepAspect);
    p->set_clip_contents(cover);
    p->set_mouse_filter(Control::MouseFilter::Ignore);
    parent->add_child(p);
    p->set_rect(rect);
    return p;
}

// `corners` picks which corners are cut and `chamfer` says how deep; the tooltip passes 0 and no
// corners for a plain box. Callers that give no colours get the common dark fill with a faint gold
// border.
VhPanel* hud_panel(Control* parent, const QRectF& rect, double chamfer, std::array<bool, 4> corners,
               const QColor& from = PANEL_A, const QColor& to = PANEL_B, const QColor& border = with_alpha(GOLD, 0.32)) {
    auto* p = new VhPanel;
    p->cut_corners = corners;
    parent->add_child(p);
    p->set_rect(rect);
    p->configure(from, to, border, chamfer);
    return p;
}

// A flat button without a look of its own over whatever is drawn behind it.
Button* flat_button(Control* parent, const QRectF& rect) {
    auto* b = new Button;
    // One empty surface serves the four states and the focus look, so neither hover, press nor
    // focus paints over the art behind the button.
    const auto none = std::make_shared<const Surface>();
    for (auto state : {Button::State::Normal, Button::State::Hover, Button::State::Pressed, Button::State::Disabled})
        b->set_surface(state, none);
    b->set_focus_surface(none);
    // Without this flag the item can't take keyboard focus, so these buttons are worked with the
    // pointer.
    b->setFlag(QGraphicsItem::ItemIsFocusable, false);
    b->set_cursor_shape(Qt::PointingHandCursor);
    parent->add_child(b);
    b->set_rect(rect);
    b->set_custom_minimum_size(rect.size());
    return b;
}

// `order` is the sort rank in sort_friends, lowest first; `dot` and `text` are what the friend's
// row shows.
struct StatusRow {
    const char* status;
    int order;
    QColor dot;
    const char* text;
};
const StatusRow STATUSES[] = {
    {"ingame", 0, QColor("#4ade80"), "В игре"}, {"other", 1, QColor("#7eb6ff"), "В другой игре"},
    {"search", 2, QColor("#fbbf24"), "В поиске"}, {"online", 3, QColor("#4ade80"), "В сети"},
    {"away", 4, QColor("#fbbf24"), "Отошёл"},
};
// Kept out of the table because it is the fallback of status_row: an unknown or empty status ends
// up here, and its rank 5 sorts after the table's 0 to 4.
const StatusRow OFFLINE{"offline", 5, QColor("#64748b"), "Не в сети"};

const StatusRow& status_row(const std::string& status) {
    for (const StatusRow& row : STATUSES)
        if (status == row.status) return row;
    return OFFLINE;
}

struct NewsRow {
    const char* category;
    QColor colour;
    const char* title;
    const char* body;
    const char* age;
};
// Fixed texts, ages included. _build_news makes one card per row in this order, and `colour` tints
// the category line alone.
const NewsRow NEWS[] = {
    {"СЕЗОН", QColor("#b6c2bd"), "Сезон 1: Восхождение", "На арене открыт рейтинговый подбор: играй за место в лиге.", "сегодня"},
    {"БАЛАНС", QColor("#d2b27b"), "Правки стилей",
     "Яд стал слабее, щит и регенерация — сильнее. Все изменения ищи в WIKI.", "вчера"},
    {"СОБЫТИЕ", QColor("#64d9a8"), "Быстрый реролл", "За технические неполадки каждый игрок получил 100 очков реролла.",
     "2 дня назад"},
    {"ГАЙД", QColor("#ef4444"), "Как выжить против 7", "Стратегии для разных героев и стилей: от обороны до ставки на ульту.",
     "3 дня назад"},
};

// Friends panel rows light up under the pointer.
class FriendRow : public Control {
  public:
    using Control::Control;

  protected:
    void draw(QPainter& painter) override {
        if (!is_hovered()) return;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0x9c, 0xc4, 0xff, 150), 1));
        painter.setBrush(QColor(0x7e, 0xb6, 0xff, 36));
        // The half-pixel inset keeps the 1-wide outline inside the row: a 308 x 48 row gets its
        // line centred on 0.5 and 307.5, so nothing is cut off at the edge.
        painter.drawRoundedRect(local_rect().adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
};

// A press anywhere on the profile plate asks for the profile.
using ProfilePlate = LeftPress<VhPanel>;

}  // namespace

// --- inner controls ---

VhMenuHud::ChromeIcon::ChromeIcon(QGraphicsItem* parent) : Control(parent) { set_mouse_filter(MouseFilter::Ignore); }

void VhMenuHud::ChromeIcon::draw(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r = local_rect();
    // The shapes below are drawn on a 24 x 20 grid, scaled evenly to fit. The system buttons' 24 x
    // 20 icons give 1; the 14 x 14 clock gives min(0.583, 0.7) = 0.583, so its width decides.
    const double s = std::min(r.width() / 24.0, r.height() / 20.0);
    auto strokes = [&](const QColor& colour, QPointF shift) {
        painter.save();
        // Puts the grid's middle (12, 10) on the control's centre. `shift` is applied before the
        // scaling, so the shadow's offset stays 1 unit however small the icon is.
        painter.translate(r.center() - QPointF(12 * s, 10 * s) + shift);
        painter.scale(s, s);
        // The pen is set after the scaling, so its 1.6 is in grid units and the line gets thinner
        // with the icon.
        painter.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        if (kind == "clock") {
            painter.drawEllipse(QPointF(12, 10), 8, 8);
            painter.drawLine(QPointF(12, 10), QPointF(12, 5));
            painter.drawLine(QPointF(12, 10), QPointF(15.5, 12));
        } else if (kind == "book") {
            painter.drawRect(QRectF(5, 2, 14, 16));
            painter.drawLine(QPointF(8, 2), QPointF(8, 18));
            painter.drawLine(QPointF(11, 7), QPointF(16, 7));
        } else if (kind == "bell") {
            QPainterPath dome;
            dome.moveTo(5, 15);
            dome.cubicTo(6, 13, 6, 4, 12, 4);
            dome.cubicTo(18, 4, 18, 13, 19, 15);
            painter.drawPath(dome);
            painter.drawLine(QPointF(4, 15), QPointF(20, 15));
            // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three
            // o'clock, so 0 with a span of 180 * 16 is the upper half of the circle.
            painter.drawArc(QRectF(10.5, 1.5, 3, 3), 0, 180 * 16);
            // Fills the small ellipse alone; the dome and its rim are already drawn, and the
            // restore at the end drops the brush again.
            painter.setBrush(colour);
            painter.drawEllipse(QPointF(12, 17.5), 1.4, 1.4);
        } else if (kind == "trophy") {
            QPainterPath cup;
            cup.moveTo(7, 3);
            cup.lineTo(17, 3);
            cup.cubicTo(17, 10, 15, 12, 12, 12);
            cup.cubicTo(9, 12, 7, 10, 7, 3);
            painter.drawPath(cup);
            // Starting at 90 degrees and turning counter-clockwise by 180 gives the left half of
            // the circle, the left handle; the next arc starts at -90 and gives the right one.
            painter.drawArc(QRectF(3, 4, 5, 5), 90 * 16, 180 * 16);
            painter.drawArc(QRectF(16, 4, 5, 5), -90 * 16, 180 * 16);
            painter.drawLine(QPointF(12, 12), QPointF(12, 16));
            painter.drawLine(QPointF(8, 17), QPointF(16, 17));
        } else {
            // Any kind not named above draws this wheel, "gear" included, so a misspelt kind shows
            // a gear and not an empty icon.
            painter.drawEllipse(QPointF(12, 10), 5.5, 5.5);
            painter.drawEllipse(QPointF(12, 10), 2, 2);
            for (int i = 0; i < 4; ++i) {
                const double a = i * M_PI / 2;
                // One spoke each at 0, 90, 180 and 270 degrees, from radius 5.5 to 8.5. For i = 1
                // that is the line from (12, 15.5) to (12, 18.5), below the hub.
                painter.drawLine(QPointF(12 + 5.5 * std::cos(a), 10 + 5.5 * std::sin(a)),
                                 QPointF(12 + 8.5 * std::cos(a), 10 + 8.5 * std::sin(a)));
            }
        }
        painter.restore();
    };
    // The dark copy goes first, one unit lower, so that the tinted strokes cover it and only its
    // lower rim shows as a shadow.
    strokes(QColor(0, 0, 0, 115), QPointF(0, 1));
    strokes(tint, QPointF(0, 0));
}

// --- building ---

VhMenuHud::VhMenuHud(WorldRenderer* renderer, QGraphicsItem* parent) : Control(parent), renderer_(renderer) {
    setObjectName("VhMenuHud");
    set_full_rect();
    set_mouse_filter(MouseFilter::Ignore);
    stage_ = new Control;
    stage_->setObjectName("VhMenuStage");
    stage_->set_mouse_filter(MouseFilter::Ignore);
    add_child(stage_);
    // The stage keeps this fixed size whatever the window does. The builders place everything in
    // its coordinates, and _refit alone adapts the result to the window.
    stage_->set_size(QSizeF(BASE_W, BASE_H));
    _build_profile();
    _build_friends();
    _build_system();
    _build_wiki();
    _build_news();
    _build_party();
    _build_play();
    _build_search();
    _build_tip();
    connect(this, &Control::resized, this, [this] { _refit(); });
    // The connection reports later size changes only, so the size the HUD already has is applied
    // here.
    _refit();
    // Must follow the builders: it writes into the labels and pictures of the profile plate, which
    // exist only after _build_profile.
    refresh();
    // Every button built so far clicks when pressed; the play button plays its own sound.
    std::vector<Control*> stack{stage_};
    // Walks the finished tree with an explicit stack instead of recursion. It runs once, so a
    // button created after this loop gets no click sound from it and needs its own connection.
    while (!stack.empty()) {
        Control* c = stack.back();
        stack.pop_back();
        if (c == play_) continue;  // the play button inside it whooshes instead
        for (Control* child : c->child_controls()) stack.push_back(child);
        if (auto* b = dynamic_cast<Button*>(c))
            connect(b, &Button::pressed, this, [] { GameAudio::play_menu_click(); });
    }
    FrameClock::on_frame(this, [this](double seconds) { _frame(seconds); });
    // The key is tested first, so _on_cancel runs for Escape alone; its result becomes the
    // handler's answer, and other keys answer false.
    UnhandledKeys::add(this, 90, [this](const QKeyEvent& event) {
        return event.key() == Qt::Key_Escape && _on_cancel();
    });
}

VhMenuHud::~VhMenuHud() {
    // The binding may have been replaced since; only the one hooked is told.
    if (_steam_hooked && hooked_binding_ && SteamIdentity::binding() == hooked_binding_) {
        // Both slots capture `this`, so they must be cut before the HUD is gone; a later signal
        // would otherwise run on a deleted object.
        hooked_binding_->persona_state_change.disconnect(persona_connection_);
        hooked_binding_->avatar_loaded.disconnect(avatar_connection_);
    }
}

void VhMenuHud::_refit() {
    const QSizeF s = size();
    // The smaller ratio wins, so the whole stage stays visible and undistorted. A window of base
    // height but twice the base width gives 1 and leaves half of BASE_W free on each side. The
    // floor of 0.1 keeps the scale from reaching zero, which could not be inverted when the
    // tooltip maps scene points back to the stage.
    const double f = std::max(std::min(s.width() / BASE_W, s.height() / BASE_H), 0.1);
    stage_->setScale(f);
    stage_->set_position(QPointF((s.width() - BASE_W * f) / 2, (s.height() - BASE_H * f) / 2));
}

void VhMenuHud::_frame(double seconds) {
    // Rebuilds the friends list once the wait has run out. As _on_steam_persona restarts the wait
    // at each change, a burst of changes ends in one rebuild and not in one per change.
    if (_friends_dirty) {
        _friends_wait -= seconds;
        if (_friends_wait <= 0) {
            _friends_dirty = false;
            _fill_friends();
        }
    }
    // The angle advances by elapsed time, not by frame, so the turning speed doesn't depend on the
    // frame rate; while the heroes tab is not showing, it stands still.
    if (wiki_open() && _wiki_tab == "heroes" && turntable_) {
        turn_angle_ += TURN_RATE * seconds;
        turntable_->set_rotation_euler({0.0f, static_cast<float>(turn_angle_), 0.0f});
    }
}

// --- profile plate ---

QString VhMenuHud::rank_icon(const QString& tier) {
    if (tier == "Бронза") return "icon/rank_bronze_tier_psd_png.png";
    if (tier == "Серебро") return "icon/rank_silver_tier_psd_png.png";
    if (tier == "Золото") return "icon/rank_gold_tier_psd_png.png";
    // Two tiers share one picture here.
    if (tier == "Платина" || tier == "Алмаз") return "icon/rank_platinum_tier_psd_png.png";
    // Reached by any tier name not listed above, an empty one too, so the plate has an icon path
    // for every rank.
    return "icon/rank_default_tier_psd_png.png";
}

// Builds the plate with provisional widths and empty texts. refresh() fills in the profile's
// values, and _layout_profile then sets the final widths from the measured text.
void VhMenuHud::_build_profile() {
    auto* plate = new ProfilePlate;
    plate->setObjectName("VhProfilePlate");
    plate->cut_corners = {true, false, true, false};
    // The plate shows no tile: a clear texture of its own replaces the default one.
    plate->texture = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    plate->texture.fill(Qt::transparent);
    plate->texture_alpha = 0.0;
    plate->set_cursor_shape(Qt::PointingHandCursor);
    plate->set_mouse_filter(MouseFilter::Stop);
    plate->on_press = [this] {
        GameAudio::play_ui();
        emit profile_pressed();
    };
    stage_->add_child(plate);
    plate->set_rect(QRectF(MARGIN, MARGIN, 300, 108));
    plate->configure(PANEL_A, PANEL_B, with_alpha(GOLD, 0.32), 12);
    plate_ = plate;
    // Starts empty; _request_self_avatar puts in the local picture or asks Steam for one, which
    // arrives in _on_steam_avatar.
    avatar_ = picture(plate, {}, QRectF(14, 14, 80, 80), true);
    avatar_->setObjectName("VhProfileAvatar");
    auto* badge = new ColorRect(GOLD);
    badge->set_mouse_filter(MouseFilter::Ignore);
    plate->add_child(badge);
    // The avatar covers 14 to 94 both ways and the badge 78 to 96, so it sits on the lower right
    // corner and sticks out by 2.
    badge->set_rect(QRectF(78, 78, 18, 18));
    Label* level = text(badge, "1", QRectF(0, 1, 18, 16), style(11, QColor(0x1a, 0x12, 0x04), true));
    level->set_alignment(Qt::AlignCenter);
    name_ = text(plate, "", QRectF(106, 14, 200, 24), style(18, TEXT, true));
    name_->setObjectName("VhProfileName");
    rank_icon_ = picture(plate, {}, QRectF(106, 40, 18, 18), false);
    rank_line_ = text(plate, "", QRectF(128, 41, 200, 18), style(13, INK));
    rank_line_->setObjectName("VhProfileRank");
    const char* caps[] = {"ПОБЕД", "ВИНРЕЙТ", "ТОП-1"};
    for (int i = 0; i < 3; ++i) {
        // Kept next to the label because _layout_profile measures the caption's text to get the
        // column width.
        _profile_stats[i].title = caps[i];
        TextStyle cap = style(10, INK, false, 1.0);
        cap.alignment = Qt::AlignHCenter | Qt::AlignTop;
        _profile_stats[i].cap = text(plate, caps[i], QRectF(106, 64, 60, 14), cap);
        TextStyle value = style(16, GOLD, true);
        value.alignment = Qt::AlignHCenter | Qt::AlignTop;
        _profile_stats[i].value = text(plate, "0", QRectF(106, 78, 60, 22), value);
        _profile_stats[i].value->setObjectName(QString("VhProfileStat_%1").arg(i));
    }
}

// Fits the plate to its text. With a name 100 wide and captions adding up to 145, the column is
// 145 + 24 = 169, the gap 12 and the plate 106 + 169 + 16 = 291. With a name 250 wide the column
// is 250, the gap (250 - 145) / 2 = 52.5 and the plate 372, so the three statistics spread out to
// the end of the name.
void VhMenuHud::_layout_profile() {
    auto width_of = [](const QString& s, int px, bool bold) {
        QFont font = UiFonts::font(px);
        font.setBold(bold);
        return QFontMetricsF(font).horizontalAdvance(s);
    };
    // The sizes and weights measured here have to match the styles chosen in _build_profile (18
    // bold for the name, 10 regular for the captions), or the texts no longer fit their
    // rectangles.
    const double name_w = width_of(name_->text(), 18, true) + 6;
    std::array<double, 3> caps{};
    double packed = 0;
    for (int i = 0; i < 3; ++i) {
        const QString t = _profile_stats[i].title;
        // The font metrics don't include the captions' letter spacing of 1, so it is added for
        // each gap between letters, plus 4 of slack: a caption of 5 letters gets 4 + 4 = 8 on top
        // of its measured width.
        caps[i] = width_of(t, 10, false) + (t.size() - 1) * 1.0 + 4;
        packed += caps[i];
    }
    const double column = std::max(name_w, packed + 12 * 2);
    const double gap = name_w <= packed + 24 ? 12 : (column - packed) / 2;
    plate_->set_size(QSizeF(106 + column + 16, 108));
    name_->set_rect(QRectF(106, 14, column, 24));
    rank_icon_->set_rect(QRectF(106, 40, 18, 18));
    // The line begins 22 to the right of the column, past the 18-wide icon and a gap of 4, so it
    // is narrower by the same 22; it never gets less than 40.
    rank_line_->set_rect(QRectF(128, 41, std::max(column - 22, 40.0), 18));
    double x = 106;
    for (int i = 0; i < 3; ++i) {
        _profile_stats[i].cap->set_rect(QRectF(x, 64, caps[i], 14));
        // Each number takes the width of its caption, so the two centred texts share one axis.
        _profile_stats[i].value->set_rect(QRectF(x, 78, caps[i], 22));
        x += caps[i] + gap;
    }
}

void VhMenuHud::refresh() {
    if (!plate_) return;
    const QString tier = qs(ProfileStore::rank_tier());
    name_->set_text(qs(ProfileStore::display_name));
    rank_line_->set_text(QString("%1 · %2").arg(tier).arg(ProfileStore::rating));
    rank_icon_->set_image(hud_image(rank_icon(tier)));
    _request_self_avatar();
    _profile_stats[0].value->set_text(QString::number(ProfileStore::matches_won));
    // The win rate is a fraction: 0.456 becomes 45.6 and is shown as 46%.
    _profile_stats[1].value->set_text(QString("%1%").arg(std::lround(ProfileStore::winrate() * 100)));
    _profile_stats[2].value->set_text(QString::number(ProfileStore::matches_won));
    // Comes last because it measures the name that was set above; run earlier, it would size the
    // plate for the previous name.
    _layout_profile();
}

void VhMenuHud::_request_self_avatar() {
    // The binding is asked for only when Steam could be brought up; in the other case the pointer
    // stays null and the local picture is used.
    SteamApi* steam = SteamIdentity::ensure() ? SteamIdentity::binding() : nullptr;
    if (!steam) {
        avatar_->set_image(hud_image("avatars/player.jpg"));
        return;
    }
    // The signals are connected before the request below, so that its answer can't be missed.
    _hook_steam_friends();
    // Steam ids are unsigned 64-bit numbers. Capping at INT64_MAX keeps a huge one from turning
    // negative in the signed field. The field is also set before the request, as _on_steam_avatar
    // compares against it.
    _self_steam_id = static_cast<std::int64_t>(std::min<SteamId>(steam->get_steam_id(), SteamId(INT64_MAX)));
    if (_self_steam_id <= 0) {
        avatar_->set_image(hud_image("avatars/player.jpg"));
        return;
    }
    SteamIdentity::request_avatar(_self_steam_id, SteamApi::AVATAR_LARGE);
}

// --- friends ---

void VhMenuHud::_build_friends() {
    // The profile plate ends at 22 + 108 = 130, so this panel starts 12 below it.
    VhPanel* p = hud_panel(stage_, QRectF(MARGIN, 142, 340, 292), 16, {false, true, false, true});
    p->setObjectName("VhFriendsPanel");
    text(p, "ДРУЗЬЯ", QRectF(16, 14, 200, 18), style(13, GOLD, true, 1.0));
    // The right edge of the 28-wide button keeps the panel's inner margin of 16.
    Button* add = flat_button(p, QRectF(340 - 16 - 28, 10, 28, 28));
    add->setObjectName("VhFriendsAdd");
    add->set_text("+");
    add->set_text_style(style(18, GOLD, true));
    add->set_tooltip_text("Добавить друга по нику");
    TextStyle hint = style(11, INK);
    hint.wrap = true;
    friends_hint_ = text(p, "", QRectF(16, 40, 312, 30), hint);
    friends_hint_->setObjectName("VhFriendsHint");
    const ScrollList friends = scroll_list(p, QRectF(10, 74, 320, 208));
    friends_scroll_ = friends.scroll;
    friends_list_ = friends.content;
    _fill_friends();
}

// Returns a sorted copy: first by status rank, then by name without regard to case. For example,
// "Вера" online, "Боря" away and "аня" online come out as "аня", "Вера", "Боря" (ranks 3, 3, 4).
// Entries equal in both keep their incoming order, since the sort is stable.
Dict VhMenuHud::sort_friends(const Dict& friends) {
    std::vector<Dict> rows;
    for (const Dict& f : friends) rows.push_back(f);
    std::stable_sort(rows.begin(), rows.end(), [](const Dict& a, const Dict& b) {
        // An entry that is no object is never asked for fields; it counts as rank 5 with an empty
        // name, which puts it ahead of the named offline friends. _fill_friends skips such
        // entries.
        const int oa = a.is_object() ? status_row(dict::get_string(a, "status")).order : 5;
        const int ob = b.is_object() ? status_row(dict::get_string(b, "status")).order : 5;
        if (oa != ob) return oa < ob;
        const QString na = a.is_object() ? qs(dict::get_string(a, "name")) : QString();
        const QString nb = b.is_object() ? qs(dict::get_string(b, "name")) : QString();
        return QString::compare(na, nb, Qt::CaseInsensitive) < 0;
    });
    // Created as an array, so that an empty input also gives back an array.
    Dict out = Dict::array();
    for (Dict& r : rows) out.push_back(std::move(r));
    return out;
}

// Rebuilds the list from scratch. The early returns, for Steam not running and for no friends,
// leave it empty with a hint that tells why.
void VhMenuHud::_fill_friends() {
    ++friend_fills_;
    for (Control* row : friends_list_->child_controls()) delete row;
    // The map points to pictures inside the rows just deleted. It is emptied at once, so an avatar
    // arriving later can't be written to a picture that is gone.
    _friend_avatars.clear();
    friends_list_->set_size(QSizeF(308, 0));
    if (!SteamIdentity::ensure()) {
        friends_hint_->set_text("Запусти Steam, чтобы увидеть друзей.");
        return;
    }
    // Connected before the rows ask for avatars below. When Steam was not up while the HUD was
    // built, this is also a later chance to hook it.
    _hook_steam_friends();
    const Dict friends = SteamIdentity::list_friends();
    if (!friends.is_array() || friends.empty()) {
        friends_hint_->set_text("В Steam пока нет друзей.");
        return;
    }
    friends_hint_->set_text("Играйте совместно с друзьями.");
    double y = 0;
    for (const Dict& f : sort_friends(friends)) {
        if (!f.is_object()) continue;
        const StatusRow& status = status_row(dict::get_string(f, "status"));
        const std::int64_t id = dict::get_int64(f, "id");
        auto* row = new FriendRow;
        row->setObjectName("VhFriendRow");
        row->set_mouse_filter(MouseFilter::Pass);
        friends_list_->add_child(row);
        row->set_rect(QRectF(0, y, 308, 48));
        auto* plate = new ColorRect(QColor(0x0a, 0x12, 0x20));
        plate->set_mouse_filter(MouseFilter::Ignore);
        row->add_child(plate);
        plate->set_rect(QRectF(6, 6, 36, 36));
        // Still empty, so the dark square beneath it shows until the friend's avatar arrives.
        ImageRect* face = picture(row, {}, QRectF(6, 6, 36, 36), true);
        auto* dot = new Control;
        dot->set_mouse_filter(MouseFilter::Ignore);
        const QColor dot_colour = status.dot;
        dot->set_painter([dot_colour](QPainter& painter, const Control& c) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(QColor(0x05, 0x08, 0x0e), 2));
            painter.setBrush(dot_colour);
            painter.drawEllipse(c.local_rect().adjusted(1, 1, -1, -1));
        });
        row->add_child(dot);
        dot->set_rect(QRectF(34, 34, 12, 12));
        // Names are plain text, never markup.
        TextStyle name_style = style(14, TEXT, true);
        name_style.ellipsis = true;
        Label* name = text(row, qs(dict::get_string(f, "name")), QRectF(54, 15, 130, 20), name_style);
        name->setObjectName("VhFriendName");
        TextStyle status_style = style(11, INK);
        status_style.alignment = Qt::AlignRight | Qt::AlignTop;
        text(row, status.text, QRectF(190, 17, 110, 16), status_style);
        // Entered in the map before the request, so the answer finds its picture even if it comes
        // during the call. Should an id occur twice, the later row replaces the earlier one and
        // alone gets the image.
        _friend_avatars[id] = face;
        SteamIdentity::request_avatar(id);
        y += 48;
    }
    // The content is as tall as its rows, which is what there is to scroll: ten friends make 480,
    // while the 208-high view shows a little over four rows.
    friends_list_->set_custom_minimum_size(QSizeF(308, y));
    friends_list_->set_size(QSizeF(308, y));
}

std::vector<QString> VhMenuHud::friend_names() const {
    std::vector<QString> out;
    // Reads the names back from the rows, so the result is what the list shows, not what Steam
    // last reported.
    for (Control* row : friends_list_->child_controls())
        if (auto* name = row->find_as<Label>("VhFriendName")) out.push_back(name->text());
    return out;
}

QImage VhMenuHud::friend_avatar(std::int64_t id) const {
    auto it = _friend_avatars.find(id);
    // An unknown id gives a null image; a listed friend whose avatar has not arrived gives the
    // picture's still empty one.
    return it == _friend_avatars.end() ? QImage() : it->second->image();
}

void VhMenuHud::_hook_steam_friends() {
    // Both refresh() and the friends list call this each time they run; the flag keeps the signals
    // from being connected twice, which would handle each event twice.
    if (_steam_hooked) return;
    SteamApi* steam = SteamIdentity::binding();
    // The flag stays false here, so the next call tries again once there is a binding.
    if (!steam) return;
    // Remembered for the destructor, which has to disconnect from this very binding.
    hooked_binding_ = steam;
    persona_connection_ = steam->persona_state_change.connect([this](SteamId) { _on_steam_persona(); });
    avatar_connection_ = steam->avatar_loaded.connect([this](SteamId user, int side, const SteamBytes& bytes) {
        // Capped in the same way as _self_steam_id, so that both forms of the user's own id
        // compare equal.
        _on_steam_avatar(static_cast<std::int64_t>(std::min<SteamId>(user, SteamId(INT64_MAX))), side, bytes);
    });
    _steam_hooked = true;
}

void VhMenuHud::_on_steam_persona() {
    // Only marks the list as stale and restarts the wait; _frame does the rebuild. Changes that
    // keep coming faster than FRIENDS_WAIT therefore put it off until they pause.
    _friends_dirty = true;
    _friends_wait = FRIENDS_WAIT;
}

void VhMenuHud::_on_steam_avatar(std::int64_t user, int side, const std::vector<std::uint8_t>& bytes) {
    if (side <= 0 || bytes.empty()) return;
    // Only a buffer of exactly side x side x 4 bytes makes an image; anything else is ignored.
    const QImage image = AvatarImage::from_rgba(side, bytes);
    if (image.isNull()) return;
    // The friends map is searched in this case as well, so if the user's own id is in the list,
    // both pictures are updated.
    if (user == _self_steam_id) {
        profile_avatar_ = image;
        avatar_->set_image(image);
    }
    auto it = _friend_avatars.find(user);
    // An avatar for somebody who has left the list since the request finds no entry and is
    // dropped.
    if (it != _friend_avatars.end()) it->second->set_image(image);
}

// --- system buttons, news, party, play, search, tooltip ---

void VhMenuHud::_build_system() {
    struct Row {
        const char* caption;
        const char* icon;
        const char* tip;
        const char* key;
    };
    const Row rows[] = {{"WIKI", "book", "Справочник героев и артефактов", "wiki"},
                        {"СИСТЕМА", "gear", "Настройки", "settings"},
                        {"СЕЗОН", "trophy", "Боевой пропуск", "season"},
                        {"ПОЧТА", "bell", "Титры", "mail"}};
    // Four buttons of 82 and three gaps of 10 take 358, so the last one ends exactly at the right
    // margin. The step of 92 in the loop is the same 82 + 10.
    double x = BASE_W - MARGIN - 4 * 82 - 3 * 10;
    for (const Row& row : rows) {
        const QString key = row.key;
        auto* holder = new Control;
        holder->setObjectName(QString("VhSystem_%1").arg(key));
        holder->set_mouse_filter(MouseFilter::Ignore);
        stage_->add_child(holder);
        holder->set_rect(QRectF(x, MARGIN, 82, 58));
        VhPanel* back = hud_panel(holder, QRectF(0, 0, 82, 58), 8, {true, false, true, false}, QColor(0x0c, 0x16, 0x2c, 217),
                              QColor(0x04, 0x07, 0x0c, 235), QColor(0xb0, 0x7a, 0x48, 102));
        back->border_width = 1.5;
        // The border width is a plain field, so the repaint has to be asked for here.
        back->update();
        auto* icon = new ChromeIcon;
        icon->kind = row.icon;
        holder->add_child(icon);
        icon->set_rect(QRectF(29, 9, 24, 20));
        TextStyle cap = style(9, QColor(0x8e, 0xa8, 0xc9), true, 1.0);
        cap.alignment = Qt::AlignHCenter | Qt::AlignTop;
        text(holder, row.caption, QRectF(0, 36, 82, 14), cap);
        // Added last, the clear button lies above the panel, icon and caption, and so gets the
        // pointer for the whole tile.
        Button* b = flat_button(holder, QRectF(0, 0, 82, 58));
        b->setObjectName(QString("VhSystemButton_%1").arg(key));
        b->set_meta("chrome", key);
        connect(b, &Control::mouse_entered, b, [back, icon] {
            // configure() takes the complete look, so the panel's own fill and cut are passed back
            // in and only the border changes.
            back->configure(back->fill_top, back->fill_bottom, with_alpha(GOLD, 0.9), back->cut);
            icon->tint = QColor(0xff, 0xf0, 0xb4);
            icon->update();
        });
        connect(b, &Control::mouse_exited, b, [back, icon] {
            // Has to repeat the border colour the panel was built with, or the tile would not
            // return to its first look after a hover.
            back->configure(back->fill_top, back->fill_bottom, QColor(0xb0, 0x7a, 0x48, 102), back->cut);
            icon->tint = QColor(0xe7, 0xc4, 0x77);
            icon->update();
        });
        connect(b, &Button::pressed, this, [this, key] {
            if (key == "wiki") {
                open_wiki();
            } else if (key == "settings") {
                // The wiki is told to close before the signal goes out, so its receiver doesn't
                // have to do so.
                close_wiki();
                emit settings_pressed();
            } else if (key == "mail") {
                close_wiki();
                emit history_pressed();
            }
        });
        _bind_tip(b, "", row.tip);
        // set_drawer_open fades and hides what is in this list: the four system tiles, the news
        // panel and the play button.
        _right_chrome.push_back(holder);
        x += 92;
    }
}

void VhMenuHud::_build_news() {
    VhPanel* p = hud_panel(stage_, QRectF(BASE_W - MARGIN - 420, 96, 420, 520), 16, {false, true, true, false});
    p->setObjectName("VhNews");
    p->set_clip_contents(true);
    picture(p, hud_image("btn/s_button_feedback_png.png"), QRectF(16, 14, 20, 20), false);
    text(p, "НОВОСТИ", QRectF(42, 15, 200, 18), style(13, GOLD, true, 1.0));
    TextStyle count = style(11, INK);
    count.alignment = Qt::AlignRight | Qt::AlignTop;
    text(p, "4 новых", QRectF(420 - 16 - 120, 17, 120, 16), count);
    Control* list = scroll_list(p, QRectF(16, 46, 396, 462)).content;
    double y = 0;
    int index = 0;
    for (const NewsRow& row : NEWS) {
        TextStyle body = style(12, INK);
        body.wrap = true;
        QFont body_font = UiFonts::font(12);
        // Measures the text wrapped at the same 368 the body label gets, with a height limit so
        // large that it never matters. The font size must stay equal to that of the body style, or
        // the card's height is off.
        const double body_h = QFontMetricsF(body_font).boundingRect(QRectF(0, 0, 368, 1e6), Qt::TextWordWrap, row.body).height();
        // Padding, line heights and gaps from top to bottom; the fixed parts come to 80. A body 30
        // high gives a card of 110, with the next one starting 118 further down. The steps of `ty`
        // below follow the same sums, so a change here needs one there.
        const double h = 12 + 14 + 3 + 19 + 3 + body_h + 3 + 14 + 12;
        auto* card = new Control;
        card->setObjectName(QString("VhNewsCard_%1").arg(index++));
        card->set_cursor_shape(Qt::PointingHandCursor);
        card->set_painter([](QPainter& painter, const Control& c) {
            painter.setRenderHint(QPainter::Antialiasing);
            const QRectF r = c.local_rect().adjusted(0.5, 0.5, -0.5, -0.5);
            if (c.is_hovered()) {
                for (int i = 3; i >= 1; --i) {
                    // Three outlines of width 4, 6 and 12 with alpha 54, 36 and 18 lie on top of
                    // each other, so the glow is strongest at the edge and fades outwards.
                    painter.setPen(QPen(QColor(0xf2, 0xc4, 0x6d, 18 * i), 12.0 / i));
                    painter.drawRoundedRect(r, 6, 6);
                }
            }
            painter.setPen(QPen(c.is_hovered() ? QColor(0xf2, 0xc4, 0x6d, 179) : QColor(0x8b, 0x9c, 0xb8, 50), 1));
            painter.setBrush(c.is_hovered() ? QColor(0x1c, 0x2c, 0x4a, 210) : QColor(0x10, 0x1a, 0x2e, 170));
            painter.drawRoundedRect(r, 6, 6);
        });
        list->add_child(card);
        card->set_rect(QRectF(0, y, 382, h));
        double ty = 12;
        text(card, row.category, QRectF(12, ty, 340, 14), style(10, row.colour, true, 1.0));
        ty += 17;
        text(card, row.title, QRectF(12, ty, 358, 19), style(14, TEXT, true));
        ty += 22;
        text(card, row.body, QRectF(12, ty, 368, body_h), body);
        ty += body_h + 3;
        text(card, row.age, QRectF(12, ty, 340, 14), style(10, with_alpha(QColor(0x9a, 0xa3, 0xaf), 0.7)));
        y += h + 8;
    }
    list->set_custom_minimum_size(QSizeF(382, y));
    list->set_size(QSizeF(382, y));
    _right_chrome.push_back(p);
}

void VhMenuHud::_build_party() {
    VhPanel* p = hud_panel(stage_, QRectF(MARGIN, BASE_H - MARGIN - 84, 340, 84), 16, {false, true, false, true});
    p->setObjectName("VhParty");
    text(p, "ПАТИ", QRectF(16, 10, 100, 16), style(12, GOLD, true, 1.0));
    TextStyle count = style(11, INK);
    count.alignment = Qt::AlignRight | Qt::AlignTop;
    text(p, "1 / 8", QRectF(340 - 16 - 80, 11, 80, 16), count);
    // Slots are 36 wide and start every 40, so the eighth ends at 16 + 280 + 36 = 332, within the
    // panel's 340. The first is the player's own, with a brighter frame and a picture; the others
    // show a plus sign.
    for (int i = 0; i < 8; ++i) {
        auto* slot = new Control;
        slot->set_mouse_filter(MouseFilter::Ignore);
        const bool self = i == 0;
        slot->set_painter([self](QPainter& painter, const Control& c) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(self ? GOLD : QColor(0x3a, 0x48, 0x60), 1));
            painter.setBrush(self ? QColor(0x1e, 0x3c, 0x6e) : QColor(0x0a, 0x10, 0x1c, 200));
            painter.drawRoundedRect(c.local_rect().adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
        });
        p->add_child(slot);
        slot->set_rect(QRectF(16 + i * 40.0, 36, 36, 36));
        if (self) {
            picture(slot, hud_image("avatars/player.jpg"), QRectF(2, 2, 32, 32), true);
        } else {
            Label* plus = text(slot, "+", QRectF(0, 6, 36, 24), style(18, with_alpha(GOLD, 0.7), true));
            plus->set_alignment(Qt::AlignCenter);
        }
    }
}

void VhMenuHud::_build_play() {
    auto* holder = new Control;
    holder->setObjectName("VhPlay");
    holder->set_mouse_filter(MouseFilter::Ignore);
    stage_->add_child(holder);
    holder->set_rect(QRectF(BASE_W - MARGIN - 420, BASE_H - MARGIN - 60, 420, 60));
    hud_panel(holder, QRectF(0, 0, 420, 60), 8, {true, true, true, true}, QColor(0x2f, 0x8a, 0x4e), QColor(0x14, 0x4a, 0x2a),
          QColor(0x8d, 0xe0, 0xa8, 200));
    Button* b = flat_button(holder, QRectF(0, 0, 420, 60));
    b->setObjectName("VhPlayButton");
    b->set_text("ИГРАТЬ");
    TextStyle caption = style(22, Qt::white, true, 2.0);
    caption.alignment = Qt::AlignCenter;
    b->set_text_style(caption);
    // Plays its own sound because the constructor's walk leaves this button out.
    connect(b, &Button::pressed, this, [this] {
        GameAudio::play_play_open();
        emit play_pressed();
    });
    // Keeps the holder, not the button, so that set_searching hides the plate and the button
    // together and the click-sound walk skips both.
    play_ = holder;
    _right_chrome.push_back(holder);
}

void VhMenuHud::_build_search() {
    // Shares the right and bottom edges of the play button, whose place it takes while a search
    // runs; being 104 high and not 60, it reaches further up.
    search_ = hud_panel(stage_, QRectF(BASE_W - MARGIN - 420, BASE_H - MARGIN - 104, 420, 104), 12, {true, true, true, true},
                    QColor(0x0c, 0x18, 0x30, 235), QColor(0x05, 0x0a, 0x16, 240), with_alpha(GOLD, 0.72));
    search_->setObjectName("VhSearch");
    search_->setVisible(false);
    // set_searching looks the labels up by these keys without checking that they exist, so a key
    // renamed here has to be renamed there.
    search_labels_["mode"] = text(search_, "ОБЫЧНЫЙ", QRectF(16, 12, 250, 14), style(10, GOLD, false, 1.0));
    search_labels_["title"] = text(search_, "ИДЁТ ПОДБОР МАТЧА", QRectF(16, 28, 280, 20), style(15, TEXT, true, 1.0));
    auto* clock = new ChromeIcon;
    clock->kind = "clock";
    clock->tint = INK;
    search_->add_child(clock);
    clock->set_rect(QRectF(16, 54, 14, 14));
    text(search_, "ПРИМЕРНОЕ ВРЕМЯ", QRectF(34, 54, 120, 16), style(11, INK));
    search_labels_["estimate"] = text(search_, "~00:08", QRectF(150, 54, 80, 16), style(11, GOLD));
    search_labels_["players"] = text(search_, "игроков в поиске: 0 / 8", QRectF(16, 72, 250, 14), style(10, TEXT));
    TextStyle elapsed = style(26, TEXT, true);
    elapsed.alignment = Qt::AlignRight | Qt::AlignTop;
    search_labels_["elapsed"] = text(search_, "00:00", QRectF(260, 12, 144, 32), elapsed);
    auto* track = new ColorRect(QColor(0x1a, 0x26, 0x3c));
    track->set_mouse_filter(MouseFilter::Ignore);
    search_->add_child(track);
    track->set_rect(QRectF(16, 92, 388, 3));
    // Added after the track, so it is drawn over it. It starts with no width, and set_searching
    // stretches it to at most the track's 388.
    search_fill_ = new ColorRect(GOLD);
    search_fill_->set_mouse_filter(MouseFilter::Ignore);
    search_->add_child(search_fill_);
    search_fill_->set_rect(QRectF(16, 92, 0, 3));
    auto* cancel = new Button("ОТМЕНА");
    cancel->setObjectName("VhSearchCancel");
    cancel->set_text_style([] {
        TextStyle s = style(11, TEXT, true);
        s.alignment = Qt::AlignCenter;
        return s;
    }());
    auto box = [](const QColor& fill, const QColor& border) {
        StyleBox b;
        b.background = fill;
        b.border_color = border;
        b.set_border_width(1);
        b.set_radius(4);
        return std::make_shared<const Surface>(Surface::from_style_box(b));
    };
    cancel->set_surface(Button::State::Normal, box(QColor(0x4a, 0x12, 0x14), QColor(0xc0, 0x3a, 0x3a)));
    cancel->set_surface(Button::State::Hover, box(QColor(0x6a, 0x1a, 0x1c), QColor(0xe0, 0x50, 0x50)));
    cancel->set_surface(Button::State::Pressed, box(QColor(0x7a, 0x20, 0x22), QColor(0xf0, 0x60, 0x60)));
    search_->add_child(cancel);
    cancel->set_rect(QRectF(290, 56, 114, 28));
    cancel->set_custom_minimum_size(QSizeF(114, 28));
    connect(cancel, &Button::pressed, this, [this] { emit search_cancel_pressed(); });
}

QString VhMenuHud::_fmt_time(double seconds) {
    // Infinite, undefined and negative times become 0, and the cap of 1e12 keeps the conversion to
    // an integer within range. The fraction is cut, not rounded.
    const long long whole = std::isfinite(seconds) ? std::max(0LL, static_cast<long long>(std::trunc(std::min(seconds, 1e12)))) : 0;
    // 75.9 seconds give "01:15". Two digits are a minimum, so 6000 seconds give "100:00".
    return QString("%1:%2").arg(whole / 60, 2, 10, QChar('0')).arg(whole % 60, 2, 10, QChar('0'));
}

void VhMenuHud::set_searching(bool value, const QString& mode, double seconds, int players, double estimate) {
    if (!play_ || !search_) return;
    // The play button and the search panel share a corner, so exactly one of them is made visible
    // here.
    play_->setVisible(!value);
    search_->setVisible(value);
    if (!value) return;
    search_labels_["mode"]->set_text(mode.isEmpty() ? QString("ОБЫЧНЫЙ") : mode.toUpper());
    search_labels_["elapsed"]->set_text(_fmt_time(seconds));
    double total = estimate;
    // Without a usable estimate (zero, negative or not a number, all caught by the negated test)
    // each empty place adds 1.6 s to the elapsed time. After 10 s with 3 players that is 10 + 5 *
    // 1.6 = 18, shown as "~00:18". More than 8 players add nothing.
    if (!(total > 0)) total = seconds + std::max(0, 8 - players) * 1.6;
    search_labels_["estimate"]->set_text("~" + _fmt_time(total));
    search_labels_["players"]->set_text(QString("игроков в поиске: %1 / 8").arg(players));
    // The bar shows elapsed against total: 10 of 18 s fill about 216 of 388. A search that
    // outlasts its estimate stays at the full width, and a total of 0 gives an empty bar instead
    // of a division by zero.
    const double fill = total > 0 ? 388 * std::clamp(seconds / total, 0.0, 1.0) : 0.0;
    search_fill_->set_size(QSizeF(fill, 3));
}

Label* VhMenuHud::search_label(const QString& key) const {
    auto it = search_labels_.find(key);
    return it == search_labels_.end() ? nullptr : it->second;
}

// The width of the bar in stage units, 0 to 388, and not a fraction.
double VhMenuHud::search_progress() const { return search_fill_ ? search_fill_->size().width() : 0.0; }

void VhMenuHud::set_drawer_open(bool open) {
    _drawer_open = open;
    // A fade still running is stopped first; it would go on changing the opacity that is set
    // below.
    if (drawer_fade_) drawer_fade_->kill();
    if (!open) {
        // Closing the drawer has no fade: everything is visible and opaque again at once, however
        // far the fade had come.
        for (Control* c : _right_chrome) {
            c->setVisible(true);
            c->set_modulate(QColor(255, 255, 255, 255));
        }
        return;
    }
    drawer_fade_ = FrameClock::create_tween(this);
    drawer_fade_->set_parallel(true);
    for (Control* c : _right_chrome)
        drawer_fade_->property(c, "modulate", QColor(255, 255, 255, 0), DRAWER_FADE, QEasingCurve::OutCubic);
    // Leaving the parallel mode puts the callback after the fades, which run side by side; it
    // would otherwise hide the controls at the start.
    drawer_fade_->set_parallel(false)->callback([this] {
        // Checks the state again at the end of the fade, so controls brought back by a closed
        // drawer are not hidden.
        if (!_drawer_open) return;
        // Transparent controls would still take presses; hidden ones don't.
        for (Control* c : _right_chrome) c->setVisible(false);
    });
}

void VhMenuHud::_build_tip() {
    tip_ = hud_panel(stage_, QRectF(0, 0, 300, 40), 0, {false, false, false, false}, QColor(0x04, 0x07, 0x0c, 245),
                 QColor(0x04, 0x07, 0x0c, 245), with_alpha(GOLD, 0.6));
    tip_->setObjectName("VhTooltip");
    tip_->set_z_index(60);
    // The tip must not take the pointer away from the control it describes.
    tip_->set_mouse_filter(MouseFilter::Ignore);
    tip_->setVisible(false);
    tip_title_ = text(tip_, "", QRectF(10, 8, 280, 18), style(13, TEXT, true));
    TextStyle body = style(11, INK);
    body.wrap = true;
    tip_text_ = text(tip_, "", QRectF(10, 8, 280, 30), body);
}

void VhMenuHud::_bind_tip(Control* node, const QString& title, const QString& body) {
    // All bound controls share the one tip, so its text, size and place are set anew at each
    // entry. The strings are captured by copy because the handler outlives this call.
    connect(node, &Control::mouse_entered, this, [this, node, title, body] {
        tip_title_->set_text(title);
        tip_title_->setVisible(!title.isEmpty());
        tip_text_->set_text(body);
        // Without a title the text moves up to the top padding of 8; with one it starts at 28,
        // just below the title's 8 + 18.
        const double y0 = title.isEmpty() ? 8 : 28;
        const double h = QFontMetricsF(UiFonts::font(11)).boundingRect(QRectF(0, 0, 280, 1e6), Qt::TextWordWrap, body).height();
        tip_text_->set_rect(QRectF(10, y0, 280, h));
        const double width = std::min(300.0, QFontMetricsF(UiFonts::font(11)).horizontalAdvance(body) + 24);
        tip_->set_size(QSizeF(width, y0 + h + 10));
        // 10 window pixels right of the control, level with its top, in window terms.
        const QPointF corner = node->mapToScene(QPointF(node->size().width(), 0));
        // The offset is added before mapping to the stage, so it stays 10 on screen at any stage
        // scale; at a scale of 0.5 it becomes 20 stage units.
        tip_->set_position(stage_->mapFromScene(corner + QPointF(10, 0)));
        tip_->setVisible(true);
    });
    connect(node, &Control::mouse_exited, this, [this] { tip_->setVisible(false); });
}
