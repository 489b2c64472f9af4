/*
 * Builds two mirrored cards once and then rewrites their widgets from a state record and a combat
 * frame. build must run before update, which does nothing while the own panel is missing. update
 * resolves the records, cuts state and frame down to a slice and stops when that slice equals
 * input_. Otherwise _apply_card fills a card from its record, and _paint_live_speed then writes
 * the frame's attack speed over the record's, so the two must keep this order. The Card structs
 * hold the widget pointers and flags that building, refilling and the click handlers share.
 */
#include "ui/match_hud/vh_champion_cards.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "data/gladiator_db.h"
#include "ui/controls/box_container.h"
#include "ui/controls/button.h"
#include "ui/controls/color_rect.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/kit/hud_skin.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/vh_panel.h"
#include "ui/match_hud/hud_data.h"
#include "ui/match_hud/vh_match_hud.h"

namespace {

// The three columns and their gaps must add up to this width: 132 for the face, 104 for the stats
// and four gaps of 10 leave 210 for the body.
constexpr double CARD_W = 486.0;
constexpr double CARD_H = 178.0;
constexpr double CARD_EDGE = 24.0;
constexpr double FACE_W = 132.0;
// The card's height less 10 px above and below the portrait.
constexpr double FACE_H = 158.0;
constexpr double STAT_W = 104.0;
constexpr double SLOT = 56.0;
const QColor ENEMY_RED{0xe5, 0x48, 0x4d};
const QColor NAVY = QColor::fromRgbF(0.031f, 0.059f, 0.118f);

const char* const STANCE_MELEE =
    "Атаки с вероятностью 25% дают 20 ярости и наносят физический урон: 25 + 20% собственной ярости.";
// Starts with a blank line because _apply_card appends it to the passive's description, in either
// stance.
const char* const STANCE_NOTE =
    "\n\nНажмите на иконку между боями, чтобы сменить стойку. Fervor: каждая атака даёт +6 скорости "
    "атаки, до 7 стаков; максимальные стаки держатся 2 с.";

struct StatRow {
    const char* stat;  // the HUD image of its icon
    const char* title;
    const char* text;
};
// The order is shared by index with the values array in _apply_card, and _paint_live_speed relies
// on the attack speed standing at index 1. Moving a row means moving its value too.
constexpr StatRow STATS[] = {
    {"ui/stat_sword_png.png", "Урон с руки", "Урон одной обычной атаки без учёта крита"},
    {"ui/stat_speed_png.png", "Скорость атаки", "Количество обычных атак в секунду"},
    {"ui/stat_crit_png.png", "Шанс критического урона", "Удвоенный урон обычной атаки"},
    {"ui/stat_dodge_png.png", "Шанс уклонения", "Полное игнорирование урона атаки"},
};

// The card portrait: the face scaled to cover its box around the point at half the width
// and 8 % of the height, its inner edge cut on a diagonal and veiled towards the card.
class CardFace : public Control {
public:
    // Setting it does not repaint by itself; _apply_card calls update() on the control afterwards.
    QImage image;
    double side = 1.0;  // +1 the viewer's card (inner edge left), -1 the enemy's

protected:
    // Draws nothing without an image. The cached layer is keyed by the image's cacheKey, so
    // assigning another QImage that shares the same pixels costs no new layer, while a different
    // or altered image gives a new key and a rebuild.
    void draw(QPainter& p) override {
        if (image.isNull()) return;
        const QRectF box = local_rect();
        // The layer is kept while the face, the box and the side stay: a new image each frame
        // was a new texture for the GL paint engine, besides the raster work of making it.
        if (layer_.isNull() || layer_source_ != image.cacheKey() || layer_box_ != box.size() ||
            layer_side_ != side) {
            layer_ = make_layer(box);
            layer_source_ = image.cacheKey();
            layer_box_ = box.size();
            layer_side_ = side;
        }
        p.drawImage(QPointF(0, 0), layer_);
    }

private:
    // Composes the portrait in three steps that depend on their order: the clip path first, so
    // that the corner outside it stays transparent, then the scaled face, then the veil laid over
    // what the face has covered.
    QImage make_layer(const QRectF& box) const {
        const double w = box.width(), h = box.height();
        // Rounded up so that a box with a fractional size is still covered to its last pixel. The
        // premultiplied format is the one QPainter composes quickly.
        QImage layer(int(std::ceil(w)), int(std::ceil(h)), QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        QPainter lp(&layer);
        lp.setRenderHint(QPainter::SmoothPixmapTransform);
        lp.setRenderHint(QPainter::Antialiasing);
        QPainterPath cut;
        // 14 px wide at the top, nothing at the bottom, on the inner edge.
        if (side > 0) {
            cut.moveTo(14, 0);
            cut.lineTo(w, 0);
            cut.lineTo(w, h);
            cut.lineTo(0, h);
        } else {
            cut.moveTo(0, 0);
            cut.lineTo(w - 14, 0);
            cut.lineTo(w, h);
            cut.lineTo(0, h);
        }
        cut.closeSubpath();
        lp.setClipPath(cut);
        // An image one pixel wide or high is drawn as it is, since scaling it to cover the box
        // would smear that pixel over the whole portrait.
        if (image.width() <= 1 || image.height() <= 1) {
            lp.drawImage(QPointF(0, 0), image);
        } else {
            // The larger ratio makes the face cover the box in both directions. A 100 x 200 image
            // in the 132 x 158 box gets max(1.32, 0.79) = 1.32 and becomes 132 x 264.
            const double scale = std::max(w / image.width(), h / image.height());
            const QSizeF size(image.width() * scale, image.height() * scale);
            // Splits the overflow half and half across, but 8 % above and 92 % below, which keeps
            // the top of the picture in view. For the 132 x 264 example, 106 px are too many: y is
            // 12.64 - 21.12 = -8.48, so about 8 px are lost at the top and 98 at the bottom.
            const QPointF at(0.5 * w - 0.5 * size.width(), 0.08 * h - 0.08 * size.height());
            lp.drawImage(QRectF(at, size), image);
        }
        // SourceAtop keeps the alpha already in the layer, so the veil tints the face and leaves
        // the cut corner transparent.
        lp.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        const double inner = side > 0 ? 0.0 : w;
        // An x coordinate, not a length: both sides fade over 55 % of the width. With w = 132 the
        // viewer's veil runs from 0 to 72.6 and the enemy's from 132 back to 59.4. Past that point
        // the gradient stays at its last colour, which is fully transparent.
        const double reach = side > 0 ? 0.55 * w : 0.45 * w;
        QLinearGradient veil(QPointF(inner, 0), QPointF(reach, 0));
        QColor strong = NAVY, none = NAVY;
        strong.setAlphaF(0.85f);
        none.setAlphaF(0.0f);
        veil.setColorAt(0, strong);
        veil.setColorAt(1, none);
        lp.fillRect(box, veil);
        // The painter has to let go of the image before the image is handed back.
        lp.end();
        return layer;
    }

    // The last composed portrait and the three values it was made from; draw compares them all
    // before reusing it.
    QImage layer_;
    qint64 layer_source_ = 0;
    QSizeF layer_box_;
    double layer_side_ = 0.0;
};

// The fixed explanation plus the current value. index must be a valid row of STATS.
QString pill_tip(int index, const QString& value) {
    return QString::fromUtf8(STATS[index].text) + "\nСейчас: " + value;
}

// The state's own record, or for a ghost the copy that names it (kept in ghost); null for
// none.
const Dict* resolve(const Dict& state, const std::string& player_id, Dict& ghost) {
    // An id without the ghost suffix is looked up in the state, and an empty one gives null. The
    // returned pointer refers either to that record or to the caller's ghost, so both must outlive
    // its use; update keeps its two ghosts as locals for this reason.
    if (player_id.find(HudData::GHOST_SUFFIX) == std::string::npos)
        return player_id.empty() ? nullptr : HudData::find_player(state, player_id);
    ghost = HudData::player(state, player_id);
    return ghost.empty() ? nullptr : &ghost;
}

// The fields of a record a card reads, those present only: equal cuts show equal cards.
Dict card_fields(const Dict* player) {
    static constexpr std::array<const char*, 8> KEYS{
        "id", "playerId", "gladiatorId", "name", "stats", "level", "talents", "s11TrollMelee"};
    Dict out = Dict::object();
    if (!player) return out;
    for (const char* key : KEYS)
        if (const Dict* value = dict::find(*player, key)) out[key] = *value;
    return out;
}

// The stats of the first side of the frame that names the player, which is the one the
// attack speed pill reads; null when no side does.
Dict live_side(const Dict& frame, const std::string& player_id) {
    // Without this an empty id would match a side whose playerId is empty too.
    if (player_id.empty()) return Dict();
    for (const Dict& duel : dict::get_array(frame, "duels")) {
        for (const char* key : {"left", "right"}) {
            const Dict& side = dict::get_object(duel, key);
            if (dict::get_string(side, "playerId") != player_id) continue;
            const Dict& stats = dict::get_object(side, "stats");
            Dict out = Dict::object();
            for (const char* stat : {"attackSpeed", "attackSpeedBase"})
                if (const Dict* value = dict::find(stats, stat)) out[stat] = *value;
            return out;
        }
    }
    return Dict();
}

}  // namespace

// Call once, before the first update. The enemy's card starts hidden and appears when an update in
// Combat finds a record for it; the own card shows its placeholder texts until the first update.
void VhChampionCards::build(Control* layer) {
    _build_card(layer, enemy_, false);
    _build_card(layer, own_, true);
    enemy_.panel->setVisible(false);
}

// Creates the widgets of one card and stores in card those that are refilled later. Lambdas
// connected here keep this and the address of card, so the VhChampionCards object must stay where
// it is while the widgets live. own mirrors the layout and decides which clicks are connected.
void VhChampionCards::_build_card(Control* layer, Card& card, bool own) {
    card.own = own;
    const QColor accent = own ? VhMatchHud::GOLD500 : ENEMY_RED;
    auto* panel = new VhPanel();
    panel->setObjectName(own ? "OwnCard" : "EnemyCard");
    // The panel and its decoration ignore the mouse; the portrait frame, level badge, stat pills
    // and style icon take it themselves because they carry tips.
    panel->set_mouse_filter(Control::MouseFilter::Ignore);
    panel->configure(QColor(0x18, 0x1c, 0x20, 240), QColor(0x07, 0x09, 0x0b, 240), accent, 12, true);
    // Both cards sit 24 px above the bottom of the base area, the own one 24 px from the right
    // edge and the enemy's 24 px from the left.
    panel->set_rect(QRectF(own ? VhMatchHud::BASE_W - CARD_EDGE - CARD_W : CARD_EDGE, VhMatchHud::BASE_H - CARD_EDGE - CARD_H,
                           CARD_W, CARD_H));
    layer->add_child(panel);
    card.panel = panel;
    auto* accent_line = new ColorRect(accent);
    accent_line->set_mouse_filter(Control::MouseFilter::Ignore);
    accent_line->set_rect(QRectF(14, 1, CARD_W - 28, 2));
    panel->add_child(accent_line);

    // Columns: the portrait at the outer end, the stats at the other, the body between.
    const double face_x = own ? CARD_W - FACE_W - 10 : 10;
    const double stat_x = own ? 10 : CARD_W - STAT_W - 10;
    const double body_x = own ? stat_x + STAT_W + 10 : face_x + FACE_W + 10;
    const double body_w = CARD_W - FACE_W - STAT_W - 40;

    auto* frame = new Control();
    frame->setObjectName("PortraitFrame");
    frame->set_mouse_filter(Control::MouseFilter::Stop);
    frame->set_rect(QRectF(face_x, 10, FACE_W, FACE_H));
    frame->set_clip_contents(true);
    panel->add_child(frame);
    auto* face = new CardFace();
    face->setObjectName("Portrait");
    // Must agree with the column order above, since it puts the diagonal cut and the veil on the
    // edge that faces the body.
    face->side = own ? 1.0 : -1.0;
    face->set_mouse_filter(Control::MouseFilter::Ignore);
    face->set_full_rect();
    frame->add_child(face);
    // Kept as a plain Control; _apply_card casts it back to CardFace, so nothing else may be
    // stored here.
    card.portrait = face;
    hud_._set_tip(frame, "Герой", "Персонаж игрока —");

    auto* badge = new Control();
    badge->setObjectName("LevelBadge");
    badge->set_mouse_filter(Control::MouseFilter::Stop);
    // Sits 4 px from the card's outer side of the portrait: x is 132 - 34 = 98 on the own card and
    // 4 on the enemy's.
    badge->set_rect(QRectF(own ? FACE_W - 34 : 4, 4, 30, 30));
    badge->set_painter([](QPainter& p, const Control& c) {
        p.setRenderHint(QPainter::Antialiasing);
        QColor ink = HudSkin::INK;
        ink.setAlpha(230);
        p.setBrush(ink);
        p.setPen(QPen(VhMatchHud::GOLD500, 2));
        p.drawEllipse(c.local_rect().adjusted(1, 1, -1, -1));
    });
    frame->add_child(badge);
    card.level_badge = badge;
    card.level = HudSkin::text("1", 13, VhMatchHud::GOLD300);
    card.level->setObjectName("CardLevel");
    card.level->set_alignment(Qt::AlignCenter);
    card.level->set_full_rect();
    badge->add_child(card.level);
    hud_._set_tip(badge, "Уровень 1", "Растёт за повышение уровня стиля");

    // The stat column.
    auto* stats = new BoxContainer(Qt::Vertical, 4);
    stats->set_mouse_filter(Control::MouseFilter::Ignore);
    stats->set_rect(QRectF(stat_x, 12, STAT_W, CARD_H - 24));
    panel->add_child(stats);
    // Loaded once per card and captured by the four painters, so drawing a pill needs no lookup.
    const QImage pill_bg = VhMatchHud::_tex(own ? "ui/attribute_bg_reverse_png.png" : "ui/attribute_bg_png.png");
    for (int i = 0; i < 4; ++i) {
        auto* pill = new Control();
        pill->setObjectName(QString("StatPill%1").arg(i));
        pill->set_mouse_filter(Control::MouseFilter::Stop);
        // The pills share the column's height: 154 px less three gaps of 4 leaves 35.5 for each.
        pill->set_v_expand(true);
        pill->set_painter([pill_bg](QPainter& p, const Control& c) {
            if (!pill_bg.isNull()) p.drawImage(c.local_rect(), pill_bg);
        });
        auto* row = new BoxContainer(Qt::Horizontal, 6);
        row->set_mouse_filter(Control::MouseFilter::Ignore);
        row->set_full_rect(QMarginsF(8, 0, 8, 0));
        pill->add_child(row);
        row->add_child(UiKit::icon(VhMatchHud::_tex(STATS[i].stat), 18));
        Label* value = HudSkin::text("0", 14, VhMatchHud::WHITE);
        value->setObjectName("StatValue");
        value->set_v_size_flags(Control::ShrinkCenter);
        row->add_child(value);
        stats->add_child(pill);
        card.pills[size_t(i)] = pill;
        card.values[size_t(i)] = value;
        // A placeholder tip to match the "0" on the pill; _apply_card replaces both together.
        hud_._set_tip(pill, QString::fromUtf8(STATS[i].title), pill_tip(i, "0"));
    }

    // The body: name, talent button and style icon; the gold rule; the ability slots.
    auto* top = new BoxContainer(Qt::Horizontal, 6);
    top->set_mouse_filter(Control::MouseFilter::Ignore);
    top->set_rect(QRectF(body_x, 12, body_w, 32));
    panel->add_child(top);
    card.name = HudSkin::text("—", 16, VhMatchHud::WHITE);
    card.name->setObjectName("CardName");
    card.name->set_v_size_flags(Control::ShrinkCenter);
    HudSkin::ellipsis(card.name);
    card.talent = new Button();
    card.talent->setObjectName("TalentButton");
    card.talent->set_custom_minimum_size(QSizeF(30, 30));
    // Keeps a click on the button from taking the keyboard focus.
    card.talent->setFlag(QGraphicsItem::ItemIsFocusable, false);
    card.talent->set_v_size_flags(Control::ShrinkCenter);
    const QImage talent_icon = VhMatchHud::_tex("icon/s_talent_png.png");
    card.talent->set_painter([talent_icon](QPainter& p, const Control& c) {
        const QRectF r = c.local_rect();
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(0x3a, 0x2c, 0x12));
        p.setPen(QPen(VhMatchHud::GOLD500, 1.5));
        p.drawEllipse(r.adjusted(1, 1, -1, -1));
        if (!talent_icon.isNull()) p.drawImage(r.adjusted(7, 7, -7, -7), talent_icon);
    });
    auto* dot = new Control();
    dot->set_mouse_filter(Control::MouseFilter::Ignore);
    // Hangs 2 px over the lower right corner of the 30 px button, since 18 + 14 = 32.
    dot->set_rect(QRectF(18, 18, 14, 14));
    dot->set_painter([](QPainter& p, const Control& c) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(HudSkin::INK);
        p.setPen(QPen(VhMatchHud::GOLD500, 1));
        p.drawEllipse(c.local_rect().adjusted(0.5, 0.5, -0.5, -0.5));
    });
    card.talent->add_child(dot);
    card.talent_count = UiKit::label("0", 9, VhMatchHud::GOLD300);
    card.talent_count->setObjectName("TalentCount");
    card.talent_count->set_alignment(Qt::AlignCenter);
    card.talent_count->set_full_rect();
    dot->add_child(card.talent_count);
    // The enemy's talent button shows its count and tip, but its press is connected to nothing and
    // it keeps the arrow cursor.
    if (own) {
        card.talent->set_cursor_shape(Qt::PointingHandCursor);
        QObject::connect(card.talent, &Button::pressed, &hud_, [this] { emit hud_.talent_pressed(); });
    } else {
        card.talent->set_cursor_shape(Qt::ArrowCursor);
    }
    hud_._set_tip(card.talent, "Таланты", "Открыто 0.");
    auto* style = new ImageRect();
    style->setObjectName("CardStyle");
    style->set_stretch(ImageRect::Stretch::KeepAspect);
    style->set_ignore_image_size(true);
    style->set_custom_minimum_size(QSizeF(28, 28));
    style->set_v_size_flags(Control::ShrinkCenter);
    style->set_mouse_filter(Control::MouseFilter::Stop);
    card.style_icon = style;
    Card* held = &card;
    // Reads the style through the card at the moment of hovering, because _apply_card changes it
    // after this connection is made. Using hud_ as context ends the connection when the HUD goes.
    QObject::connect(style, &Control::mouse_entered, &hud_, [this, style, held] { hud_._show_style_tip(style, held->style); });
    QObject::connect(style, &Control::mouse_exited, &hud_, [this] { hud_._hide_tip(); });
    // The order of adding is the order from left to right, and it is mirrored so that the style
    // icon ends up beside the portrait on both cards.
    if (own) {
        top->add_child(card.name);
        top->add_child(card.talent);
        top->add_child(style);
    } else {
        top->add_child(style);
        top->add_child(card.talent);
        top->add_child(card.name);
        card.name->set_alignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    auto* rule = new Control();
    rule->set_mouse_filter(Control::MouseFilter::Ignore);
    rule->set_rect(QRectF(body_x, 50, body_w, 2));
    rule->set_painter([own](QPainter& p, const Control& c) {
        QLinearGradient g(0, 0, c.size().width(), 0);
        QColor strong = VhMatchHud::GOLD500, faint = VhMatchHud::GOLD500;
        faint.setAlphaF(0.1f);
        // Strongest at the portrait's side.
        g.setColorAt(own ? 1 : 0, strong);
        g.setColorAt(own ? 0 : 1, faint);
        p.fillRect(c.local_rect(), g);
    });
    panel->add_child(rule);

    card.passive = VhMatchHud::_ability_slot(SLOT, false);
    card.ultimate = VhMatchHud::_ability_slot(SLOT, true);
    const double slot_y = CARD_H - SLOT - 16;
    // The passive slot stands next to the portrait.
    const double near_x = own ? body_x + body_w - SLOT : body_x;
    const double far_x = own ? near_x - SLOT - 12 : near_x + SLOT + 12;
    card.passive->set_rect(QRectF(near_x, slot_y, SLOT, SLOT));
    card.ultimate->set_rect(QRectF(far_x, slot_y, SLOT, SLOT));
    panel->add_child(card.passive);
    panel->add_child(card.ultimate);
    hud_._bind_ability_hover(card.passive);
    hud_._bind_ability_hover(card.ultimate);
    card.stance = UiKit::label(QString(), 10, VhMatchHud::GOLD500);
    card.stance->setObjectName("StanceBadge");
    card.stance->set_alignment(Qt::AlignCenter);
    // Reaches 22 px past the passive slot on each side, which centres the text over it, and ends 2
    // px above it: 88 + 16 = 104 against a slot top of 106.
    card.stance->set_rect(QRectF(near_x - 22, slot_y - 18, SLOT + 44, 16));
    card.stance->setVisible(false);
    panel->add_child(card.stance);
    if (own) {
        QObject::connect(card.passive, &Button::pressed, &hud_, [this, held] {
            // Checked at the press, not when connecting, since the flag changes with the phase,
            // the hero and the watched player.
            if (held->switchable) emit hud_.stance_pressed();
        });
    }
}

void VhChampionCards::update(const Dict& state, const std::string& viewer, const Dict& frame,
                             const std::string& human) {
    if (!own_.panel) return;
    const std::string phase = dict::get_string(state, "phase");
    const bool combat = phase == "Combat";
    // Outside Combat the enemy id stays empty, so its record and its side of the frame enter the
    // comparison as empty values and cannot cause a refill.
    const std::string enemy = combat ? VhMatchHud::_enemy_of(state, viewer) : std::string();
    // Declared here so that a pointer from resolve into a ghost copy stays valid until both cards
    // are filled.
    Dict own_ghost, enemy_ghost;
    const Dict* own_player = resolve(state, viewer, own_ghost);
    const Dict* enemy_player = combat ? resolve(state, enemy, enemy_ghost) : nullptr;
    // Whatever decides the look of a card belongs in this list. A change elsewhere in the state or
    // frame, such as a fighter's health in a new combat frame, leaves it equal and costs no
    // refill.
    Dict input = Dict::array({viewer, human, phase, combat, enemy, card_fields(own_player),
                              card_fields(enemy_player), live_side(frame, viewer),
                              live_side(frame, enemy)});
    if (input == input_) return;
    // Stored before the cards are filled; input is not used again after the move.
    input_ = std::move(input);
    // A missing record is passed as an empty object, which makes _apply_card hide the card.
    _apply_card(own_, own_player ? *own_player : dict::empty_object(), phase, human);
    // Runs after _apply_card, which writes the record's speed in white and sets the visibility
    // tested here. The own card takes a live speed in whatever phase the frame names the viewer.
    _paint_live_speed(own_, frame, viewer);
    if (combat) {
        _apply_card(enemy_, enemy_player ? *enemy_player : dict::empty_object(), phase, human);
        _paint_live_speed(enemy_, frame, enemy);
    } else {
        enemy_.panel->setVisible(false);
    }
}

// Rewrites the whole card from one record, including the tips, so nothing of the previous player
// stays behind. An empty record hides the card and leaves its contents and ability_key alone; the
// same hero and stance can then return without composing the abilities again.
void VhChampionCards::_apply_card(Card& card, const Dict& player, const std::string& phase,
                                  const std::string& human) {
    if (player.empty()) {
        card.panel->setVisible(false);
        return;
    }
    card.panel->setVisible(true);
    const std::string hero_id = dict::get_string(player, "gladiatorId");
    const Dict& hero = GladiatorDB::get_gladiator(hero_id);
    card.style = VhMatchHud::_primary_style(player);
    const QString name = QString::fromStdString(dict::get_string(player, "name", "—"));
    static_cast<CardFace*>(card.portrait)->image = VhMatchHud::_portrait(hero_id, card.style);
    // The new image is a plain field, so the repaint has to be asked for.
    card.portrait->update();
    card.name->set_text(name);
    static_cast<ImageRect*>(card.style_icon)->set_image(VhMatchHud::_skill_icon(card.style));

    const Dict& stats = dict::get_object(player, "stats");
    // In the order of STATS. Damage is rounded to the nearest whole number, 52.5 giving 53, and
    // speed keeps two decimals, while the chances are cut down: 12.9 shows as 12%.
    const QString values[4] = {
        QString::number(std::llround(dict::get_float(stats, "damage"))),
        QString::number(dict::get_float(stats, "attackSpeed"), 'f', 2),
        QString("%1%").arg(static_cast<long long>(std::trunc(dict::get_float(stats, "critChance")))),
        QString("%1%").arg(static_cast<long long>(std::trunc(dict::get_float(stats, "evasionChance")))),
    };
    for (int i = 0; i < 4; ++i) {
        card.values[size_t(i)]->set_text(values[i]);
        // Takes back the gold that _paint_live_speed may have left on the speed pill.
        card.values[size_t(i)]->set_colour(VhMatchHud::WHITE);
        hud_._set_tip(card.pills[size_t(i)], QString::fromUtf8(STATS[i].title), pill_tip(i, values[i]));
    }
    const int level = dict::get_int(player, "level", 1);
    const int talents = int(dict::get_array(player, "talents").size());
    card.level->set_text(QString::number(level));
    card.talent_count->set_text(QString::number(talents));

    const bool troll = hero_id == "troll_warlord";
    const bool melee = dict::get_bool(player, "s11TrollMelee");
    // The infos depend only on the hero and the stance; the card refreshes with every combat
    // frame, so they are composed again only when one of these changes.
    const std::string ability_key = hero_id + (melee ? "|melee" : "|ranged");
    if (ability_key != card.ability_key) {
        card.ability_key = ability_key;
        VhMatchHud::set_ability_slot_icon(card.passive, VhMatchHud::_ability_art(hero_id, "passive"));
        VhMatchHud::set_ability_slot_icon(card.ultimate, VhMatchHud::_ability_art(hero_id, "ultimate"));
        Dict passive = VhMatchHud::_hero_ability_info(dict::get_object(hero, "passive"), hero_id, "passive");
        if (troll) {
            // In melee the fixed text replaces the hero's own description; in the ranged stance
            // that description stays. The note on switching follows in both cases.
            std::string description = melee ? STANCE_MELEE : dict::get_string(passive, "description");
            passive["description"] = description + STANCE_NOTE;
        }
        VhMatchHud::set_ability_info(card.passive, passive);
        VhMatchHud::set_ability_info(card.ultimate, VhMatchHud::_hero_ability_info(dict::get_object(hero, "ultimate"), hero_id, "ultimate"));
    }
    card.stance->setVisible(troll);
    // Set for every hero, but visible for the troll alone.
    card.stance->set_text(QString::fromUtf8(melee ? "ЯРОСТЬ ⇄" : "МОРОЗ ⇄"));
    // Falls back to playerId for records that carry no id.
    const std::string id = dict::get_string(player, "id", dict::get_string(player, "playerId"));
    // Needs all of these at once: the own card, the troll, a record that belongs to the human and
    // a phase between fights. While the viewer watches another player, id differs from human and
    // the click does nothing. On the enemy's card this is always false.
    card.switchable = card.own && troll && id == human &&
                      (phase == "Preparation" || phase == "Shop" || phase == "RoundResult");
    card.passive->set_cursor_shape(card.switchable ? Qt::PointingHandCursor : Qt::ArrowCursor);

    const QString hero_name = QString::fromStdString(dict::get_string(hero, "name"));
    // The tip belongs to the frame around the portrait, because the portrait itself ignores the
    // mouse. The cast is needed as parentItem returns a QGraphicsItem.
    hud_._set_tip(dynamic_cast<Control*>(card.portrait->parentItem()),
             hero_name.isEmpty() ? QString::fromUtf8("Герой") : hero_name,
             QString::fromUtf8("Персонаж игрока %1").arg(name));
    hud_._set_tip(card.level_badge, QString::fromUtf8("Уровень %1").arg(level), "Растёт за повышение уровня стиля");
    QString talent_text = QString::fromUtf8("Открыто %1.").arg(talents);
    if (card.own) talent_text += QString::fromUtf8(" Нажми, чтобы смотреть и выбирать.");
    hud_._set_tip(card.talent, "Таланты", talent_text);
}

// Replaces the record's attack speed with the one from the first side of the frame that names the
// player. If no side does, the pill keeps what _apply_card wrote.
void VhChampionCards::_paint_live_speed(Card& card, const Dict& frame, const std::string& player_id) {
    if (!card.panel->isVisible() || player_id.empty()) return;
    for (const Dict& duel : dict::get_array(frame, "duels")) {
        for (const char* key : {"left", "right"}) {
            const Dict& side = dict::get_object(duel, key);
            if (dict::get_string(side, "playerId") != player_id) continue;
            const Dict& stats = dict::get_object(side, "stats");
            // A side that carries no live value leaves the record's value on the pill.
            if (!dict::has(stats, "attackSpeed")) return;
            const double live = dict::get_float(stats, "attackSpeed");
            // Without a base the live value stands in for it, so the pill stays white.
            const double base = dict::get_float(stats, "attackSpeedBase", live);
            const QString text = QString::number(live, 'f', 2);
            card.values[1]->set_text(text);
            // Gold marks a speed raised above its base by more than 0.05, so tiny differences do
            // not colour it: with a base of 1.10, a live 1.20 is gold and 1.12 stays white.
            card.values[1]->set_colour(live > base + 0.05 ? VhMatchHud::GOLD500 : VhMatchHud::WHITE);
            // The tip repeats the value, so it has to change together with the pill.
            hud_._set_tip(card.pills[1], QString::fromUtf8(STATS[1].title), pill_tip(1, text));
            return;
        }
    }
}

