// The champion cards of the arena HUD (the viewer's bottom right, the enemy's bottom left
// during Combat) and the VS plate that introduces the viewer's duel.
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "data/gladiator_db.h"
#include "ui/controls/box_container.h"
#include "ui/controls/button.h"
#include "ui/controls/color_rect.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/controls/tween.h"
#include "ui/kit/ui_kit.h"
#include "ui/match_hud/hud_data.h"
#include "ui/kit/hud_skin.h"
#include "ui/match_hud/vh_match_hud.h"
#include "ui/kit/vh_panel.h"

namespace {

constexpr double CARD_W = 486.0;
constexpr double CARD_H = 178.0;
constexpr double CARD_EDGE = 24.0;
constexpr double FACE_W = 132.0;
constexpr double FACE_H = 158.0;
constexpr double STAT_W = 104.0;
constexpr double SLOT = 56.0;
constexpr double VS_W = 880.0;
constexpr double VS_H = 196.0;
constexpr double VS_TOP = 300.0;
constexpr double VS_AUTO_HIDE = 1.8;
const QColor ENEMY_RED{0xe5, 0x48, 0x4d};
const QColor NAVY = QColor::fromRgbF(0.031f, 0.059f, 0.118f);

const char* const STANCE_MELEE =
    "Атаки с вероятностью 25% дают 20 ярости и наносят физический урон: 25 + 20% собственной ярости.";
const char* const STANCE_NOTE =
    "\n\nНажмите на иконку между боями, чтобы сменить стойку. Fervor: каждая атака даёт +6 скорости "
    "атаки, до 7 стаков; максимальные стаки держатся 2 с.";

struct StatRow {
    const char* stat;  // the HUD image of its icon
    const char* title;
    const char* text;
};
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
    QImage image;
    double side = 1.0;  // +1 the viewer's card (inner edge left), -1 the enemy's

protected:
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
    QImage make_layer(const QRectF& box) const {
        const double w = box.width(), h = box.height();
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
        if (image.width() <= 1 || image.height() <= 1) {
            lp.drawImage(QPointF(0, 0), image);
        } else {
            const double scale = std::max(w / image.width(), h / image.height());
            const QSizeF size(image.width() * scale, image.height() * scale);
            const QPointF at(0.5 * w - 0.5 * size.width(), 0.08 * h - 0.08 * size.height());
            lp.drawImage(QRectF(at, size), image);
        }
        lp.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        const double inner = side > 0 ? 0.0 : w;
        const double reach = side > 0 ? 0.55 * w : 0.45 * w;
        QLinearGradient veil(QPointF(inner, 0), QPointF(reach, 0));
        QColor strong = NAVY, none = NAVY;
        strong.setAlphaF(0.85f);
        none.setAlphaF(0.0f);
        veil.setColorAt(0, strong);
        veil.setColorAt(1, none);
        lp.fillRect(box, veil);
        lp.end();
        return layer;
    }

    QImage layer_;
    qint64 layer_source_ = 0;
    QSizeF layer_box_;
    double layer_side_ = 0.0;
};

QString pill_tip(int index, const QString& value) {
    return QString::fromUtf8(STATS[index].text) + "\nСейчас: " + value;
}

}  // namespace

std::string VhMatchHud::_enemy_of(const Dict& state, const std::string& viewer_id) {
    for (const Dict& pairing : dict::get_array(state, "pairings")) {
        const std::string left = dict::get_string(pairing, "leftId");
        const std::string right = dict::get_string(pairing, "rightId");
        if (left == viewer_id) return right;
        if (right == viewer_id) return left;
    }
    return {};
}

// --- build -----------------------------------------------------------------------------------

void VhMatchHud::_build_cards() {
    _build_card(enemy_card_, false);
    _build_card(own_card_, true);
    enemy_card_.panel->setVisible(false);
}

void VhMatchHud::_build_card(ChampionCard& card, bool own) {
    card.own = own;
    const QColor accent = own ? GOLD500 : ENEMY_RED;
    auto* panel = new VhPanel();
    panel->setObjectName(own ? "OwnCard" : "EnemyCard");
    panel->set_mouse_filter(MouseFilter::Ignore);
    panel->configure(QColor(0x18, 0x1c, 0x20, 240), QColor(0x07, 0x09, 0x0b, 240), accent, 12, true);
    panel->set_rect(QRectF(own ? BASE_W - CARD_EDGE - CARD_W : CARD_EDGE, BASE_H - CARD_EDGE - CARD_H,
                           CARD_W, CARD_H));
    layer_->add_child(panel);
    card.panel = panel;
    auto* accent_line = new ColorRect(accent);
    accent_line->set_mouse_filter(MouseFilter::Ignore);
    accent_line->set_rect(QRectF(14, 1, CARD_W - 28, 2));
    panel->add_child(accent_line);

    // Columns: the portrait at the outer end, the stats at the other, the body between.
    const double face_x = own ? CARD_W - FACE_W - 10 : 10;
    const double stat_x = own ? 10 : CARD_W - STAT_W - 10;
    const double body_x = own ? stat_x + STAT_W + 10 : face_x + FACE_W + 10;
    const double body_w = CARD_W - FACE_W - STAT_W - 40;

    auto* frame = new Control();
    frame->setObjectName("PortraitFrame");
    frame->set_mouse_filter(MouseFilter::Stop);
    frame->set_rect(QRectF(face_x, 10, FACE_W, FACE_H));
    frame->set_clip_contents(true);
    panel->add_child(frame);
    auto* face = new CardFace();
    face->setObjectName("Portrait");
    face->side = own ? 1.0 : -1.0;
    face->set_mouse_filter(MouseFilter::Ignore);
    face->set_full_rect();
    frame->add_child(face);
    card.portrait = face;
    _set_tip(frame, "Герой", "Персонаж игрока —");

    auto* badge = new Control();
    badge->setObjectName("LevelBadge");
    badge->set_mouse_filter(MouseFilter::Stop);
    badge->set_rect(QRectF(own ? FACE_W - 34 : 4, 4, 30, 30));
    badge->set_painter([](QPainter& p, const Control& c) {
        p.setRenderHint(QPainter::Antialiasing);
        QColor ink = HudSkin::INK;
        ink.setAlpha(230);
        p.setBrush(ink);
        p.setPen(QPen(GOLD500, 2));
        p.drawEllipse(c.local_rect().adjusted(1, 1, -1, -1));
    });
    frame->add_child(badge);
    card.level_badge = badge;
    card.level = HudSkin::text("1", 13, GOLD300);
    card.level->setObjectName("CardLevel");
    card.level->set_alignment(Qt::AlignCenter);
    card.level->set_full_rect();
    badge->add_child(card.level);
    _set_tip(badge, "Уровень 1", "Растёт за повышение уровня стиля");

    // The stat column.
    auto* stats = new BoxContainer(Qt::Vertical, 4);
    stats->set_mouse_filter(MouseFilter::Ignore);
    stats->set_rect(QRectF(stat_x, 12, STAT_W, CARD_H - 24));
    panel->add_child(stats);
    const QImage pill_bg = _tex(own ? "ui/attribute_bg_reverse_png.png" : "ui/attribute_bg_png.png");
    for (int i = 0; i < 4; ++i) {
        auto* pill = new Control();
        pill->setObjectName(QString("StatPill%1").arg(i));
        pill->set_mouse_filter(MouseFilter::Stop);
        pill->set_v_expand(true);
        pill->set_painter([pill_bg](QPainter& p, const Control& c) {
            if (!pill_bg.isNull()) p.drawImage(c.local_rect(), pill_bg);
        });
        auto* row = new BoxContainer(Qt::Horizontal, 6);
        row->set_mouse_filter(MouseFilter::Ignore);
        row->set_full_rect(QMarginsF(8, 0, 8, 0));
        pill->add_child(row);
        row->add_child(UiKit::icon(_tex(STATS[i].stat), 18));
        Label* value = HudSkin::text("0", 14, WHITE);
        value->setObjectName("StatValue");
        value->set_v_size_flags(Control::ShrinkCenter);
        row->add_child(value);
        stats->add_child(pill);
        card.pills[size_t(i)] = pill;
        card.values[size_t(i)] = value;
        _set_tip(pill, QString::fromUtf8(STATS[i].title), pill_tip(i, "0"));
    }

    // The body: name, talent button and style icon; the gold rule; the ability slots.
    auto* top = new BoxContainer(Qt::Horizontal, 6);
    top->set_mouse_filter(MouseFilter::Ignore);
    top->set_rect(QRectF(body_x, 12, body_w, 32));
    panel->add_child(top);
    card.name = HudSkin::text("—", 16, WHITE);
    card.name->setObjectName("CardName");
    card.name->set_v_size_flags(Control::ShrinkCenter);
    HudSkin::ellipsis(card.name);
    card.talent = new Button();
    card.talent->setObjectName("TalentButton");
    card.talent->set_custom_minimum_size(QSizeF(30, 30));
    card.talent->setFlag(QGraphicsItem::ItemIsFocusable, false);
    card.talent->set_v_size_flags(Control::ShrinkCenter);
    const QImage talent_icon = _tex("icon/s_talent_png.png");
    card.talent->set_painter([talent_icon](QPainter& p, const Control& c) {
        const QRectF r = c.local_rect();
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(0x3a, 0x2c, 0x12));
        p.setPen(QPen(GOLD500, 1.5));
        p.drawEllipse(r.adjusted(1, 1, -1, -1));
        if (!talent_icon.isNull()) p.drawImage(r.adjusted(7, 7, -7, -7), talent_icon);
    });
    auto* dot = new Control();
    dot->set_mouse_filter(MouseFilter::Ignore);
    dot->set_rect(QRectF(18, 18, 14, 14));
    dot->set_painter([](QPainter& p, const Control& c) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(HudSkin::INK);
        p.setPen(QPen(GOLD500, 1));
        p.drawEllipse(c.local_rect().adjusted(0.5, 0.5, -0.5, -0.5));
    });
    card.talent->add_child(dot);
    card.talent_count = UiKit::label("0", 9, GOLD300);
    card.talent_count->setObjectName("TalentCount");
    card.talent_count->set_alignment(Qt::AlignCenter);
    card.talent_count->set_full_rect();
    dot->add_child(card.talent_count);
    if (own) {
        card.talent->set_cursor_shape(Qt::PointingHandCursor);
        connect(card.talent, &Button::pressed, this, [this] { emit talent_pressed(); });
    } else {
        card.talent->set_cursor_shape(Qt::ArrowCursor);
    }
    _set_tip(card.talent, "Таланты", "Открыто 0.");
    auto* style = new ImageRect();
    style->setObjectName("CardStyle");
    style->set_stretch(ImageRect::Stretch::KeepAspect);
    style->set_ignore_image_size(true);
    style->set_custom_minimum_size(QSizeF(28, 28));
    style->set_v_size_flags(Control::ShrinkCenter);
    style->set_mouse_filter(MouseFilter::Stop);
    card.style_icon = style;
    ChampionCard* held = &card;
    connect(style, &Control::mouse_entered, this, [this, style, held] { _show_style_tip(style, held->style); });
    connect(style, &Control::mouse_exited, this, [this] { _hide_tip(); });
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
    rule->set_mouse_filter(MouseFilter::Ignore);
    rule->set_rect(QRectF(body_x, 50, body_w, 2));
    rule->set_painter([own](QPainter& p, const Control& c) {
        QLinearGradient g(0, 0, c.size().width(), 0);
        QColor strong = GOLD500, faint = GOLD500;
        faint.setAlphaF(0.1f);
        // Strongest at the portrait's side.
        g.setColorAt(own ? 1 : 0, strong);
        g.setColorAt(own ? 0 : 1, faint);
        p.fillRect(c.local_rect(), g);
    });
    panel->add_child(rule);

    card.passive = _ability_slot(SLOT, false);
    card.ultimate = _ability_slot(SLOT, true);
    const double slot_y = CARD_H - SLOT - 16;
    // The passive slot stands next to the portrait.
    const double near_x = own ? body_x + body_w - SLOT : body_x;
    const double far_x = own ? near_x - SLOT - 12 : near_x + SLOT + 12;
    card.passive->set_rect(QRectF(near_x, slot_y, SLOT, SLOT));
    card.ultimate->set_rect(QRectF(far_x, slot_y, SLOT, SLOT));
    panel->add_child(card.passive);
    panel->add_child(card.ultimate);
    _bind_ability_hover(card.passive);
    _bind_ability_hover(card.ultimate);
    card.stance = UiKit::label(QString(), 10, GOLD500);
    card.stance->setObjectName("StanceBadge");
    card.stance->set_alignment(Qt::AlignCenter);
    card.stance->set_rect(QRectF(near_x - 22, slot_y - 18, SLOT + 44, 16));
    card.stance->setVisible(false);
    panel->add_child(card.stance);
    if (own) {
        connect(card.passive, &Button::pressed, this, [this, held] {
            if (held->switchable) emit stance_pressed();
        });
    }
}

// --- updating --------------------------------------------------------------------------------

void VhMatchHud::_update_cards(const Dict& state, const QString& viewer_id, const Dict& frame) {
    if (!own_card_.panel) return;
    const std::string viewer = viewer_id.toStdString();
    _apply_card(own_card_, state, viewer);
    _paint_live_speed(own_card_, frame, viewer);
    if (dict::get_string(state, "phase") == "Combat") {
        const std::string enemy = _enemy_of(state, viewer);
        _apply_card(enemy_card_, state, enemy);
        _paint_live_speed(enemy_card_, frame, enemy);
    } else {
        enemy_card_.panel->setVisible(false);
    }
}

void VhMatchHud::_apply_card(ChampionCard& card, const Dict& state, const std::string& player_id) {
    // The state's own record, or for a ghost the copy that names it.
    Dict ghost;
    const Dict* found = nullptr;
    if (player_id.find(HudData::GHOST_SUFFIX) == std::string::npos) {
        found = player_id.empty() ? nullptr : HudData::find_player(state, player_id);
    } else {
        ghost = HudData::player(state, player_id);
        if (!ghost.empty()) found = &ghost;
    }
    const Dict& player = found ? *found : dict::empty_object();
    if (player.empty()) {
        card.panel->setVisible(false);
        return;
    }
    card.panel->setVisible(true);
    const std::string hero_id = dict::get_string(player, "gladiatorId");
    const Dict& hero = GladiatorDB::get_gladiator(hero_id);
    card.style = _primary_style(player);
    const QString name = QString::fromStdString(dict::get_string(player, "name", "—"));
    static_cast<CardFace*>(card.portrait)->image = _portrait(hero_id, card.style);
    card.portrait->update();
    card.name->set_text(name);
    static_cast<ImageRect*>(card.style_icon)->set_image(_skill_icon(card.style));

    const Dict& stats = dict::get_object(player, "stats");
    const QString values[4] = {
        QString::number(std::llround(dict::get_float(stats, "damage"))),
        QString::number(dict::get_float(stats, "attackSpeed"), 'f', 2),
        QString("%1%").arg(static_cast<long long>(std::trunc(dict::get_float(stats, "critChance")))),
        QString("%1%").arg(static_cast<long long>(std::trunc(dict::get_float(stats, "evasionChance")))),
    };
    for (int i = 0; i < 4; ++i) {
        card.values[size_t(i)]->set_text(values[i]);
        card.values[size_t(i)]->set_colour(WHITE);
        _set_tip(card.pills[size_t(i)], QString::fromUtf8(STATS[i].title), pill_tip(i, values[i]));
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
        set_ability_slot_icon(card.passive, _ability_art(hero_id, "passive"));
        set_ability_slot_icon(card.ultimate, _ability_art(hero_id, "ultimate"));
        Dict passive = _hero_ability_info(dict::get_object(hero, "passive"), hero_id, "passive");
        if (troll) {
            std::string description = melee ? STANCE_MELEE : dict::get_string(passive, "description");
            passive["description"] = description + STANCE_NOTE;
        }
        set_ability_info(card.passive, passive);
        set_ability_info(card.ultimate, _hero_ability_info(dict::get_object(hero, "ultimate"), hero_id, "ultimate"));
    }
    card.stance->setVisible(troll);
    card.stance->set_text(QString::fromUtf8(melee ? "ЯРОСТЬ ⇄" : "МОРОЗ ⇄"));
    const std::string id = dict::get_string(player, "id", dict::get_string(player, "playerId"));
    const std::string phase = dict::get_string(state, "phase");
    card.switchable = card.own && troll && id == human_id_.toStdString() &&
                      (phase == "Preparation" || phase == "Shop" || phase == "RoundResult");
    card.passive->set_cursor_shape(card.switchable ? Qt::PointingHandCursor : Qt::ArrowCursor);

    const QString hero_name = QString::fromStdString(dict::get_string(hero, "name"));
    _set_tip(dynamic_cast<Control*>(card.portrait->parentItem()),
             hero_name.isEmpty() ? QString::fromUtf8("Герой") : hero_name,
             QString::fromUtf8("Персонаж игрока %1").arg(name));
    _set_tip(card.level_badge, QString::fromUtf8("Уровень %1").arg(level), "Растёт за повышение уровня стиля");
    QString talent_text = QString::fromUtf8("Открыто %1.").arg(talents);
    if (card.own) talent_text += QString::fromUtf8(" Нажми, чтобы смотреть и выбирать.");
    _set_tip(card.talent, "Таланты", talent_text);
}

void VhMatchHud::_paint_live_speed(ChampionCard& card, const Dict& frame, const std::string& player_id) {
    if (!card.panel->isVisible() || player_id.empty()) return;
    for (const Dict& duel : dict::get_array(frame, "duels")) {
        for (const char* key : {"left", "right"}) {
            const Dict& side = dict::get_object(duel, key);
            if (dict::get_string(side, "playerId") != player_id) continue;
            const Dict& stats = dict::get_object(side, "stats");
            // A side that carries no live value leaves the record's value on the pill.
            if (!dict::has(stats, "attackSpeed")) return;
            const double live = dict::get_float(stats, "attackSpeed");
            const double base = dict::get_float(stats, "attackSpeedBase", live);
            const QString text = QString::number(live, 'f', 2);
            card.values[1]->set_text(text);
            card.values[1]->set_colour(live > base + 0.05 ? GOLD500 : WHITE);
            _set_tip(card.pills[1], QString::fromUtf8(STATS[1].title), pill_tip(1, text));
            return;
        }
    }
}

// --- VS plate --------------------------------------------------------------------------------

void VhMatchHud::_build_vs_plate() {
    auto* plate = new VhPanel();
    plate->setObjectName("VsPlate");
    plate->set_mouse_filter(MouseFilter::Ignore);
    plate->configure(QColor(0x1a, 0x1e, 0x22, 245), QColor(0x06, 0x08, 0x0a, 245),
                     QColor(0x8a, 0x94, 0x9a, 150), 16, true);
    plate->set_rect(QRectF((BASE_W - VS_W) / 2.0, VS_TOP, VS_W, VS_H));
    layer_->add_child(plate);
    vs_plate_ = plate;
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
            label->set_alignment((side == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
            HudSkin::ellipsis(label);
            texts->add_child(label);
        }
        auto* face = new ImageRect();
        face->setObjectName("VsFace");
        face->set_stretch(ImageRect::Stretch::KeepAspectCovered);
        face->set_ignore_image_size(true);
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

void VhMatchHud::_fill_vs_side(int side, const Dict& player) {
    if (player.empty()) return;
    const std::string hero_id = dict::get_string(player, "gladiatorId");
    const Dict& hero = GladiatorDB::get_gladiator(hero_id);
    static_cast<ImageRect*>(vs_faces_[size_t(side)])->set_image(_portrait(hero_id, _primary_style(player)));
    vs_names_[size_t(side)]->set_text(QString::fromStdString(dict::get_string(player, "name", "—")));
    vs_heroes_[size_t(side)]->set_text(QString::fromUtf8("%1 · Ур. %2")
                                           .arg(QString::fromStdString(dict::get_string(hero, "name")))
                                           .arg(dict::get_int(player, "level", 1)));
}

void VhMatchHud::show_vs(const QString& left_id, const QString& right_id) {
    if (!vs_plate_ || last_state_.empty()) return;
    _fill_vs_side(0, HudData::player(last_state_, left_id.toStdString()));
    _fill_vs_side(1, HudData::player(last_state_, right_id.toStdString()));
    for (const QPointer<Tween>& tween : vs_tweens_)
        if (tween) tween->kill();
    vs_tweens_.clear();
    vs_plate_->setVisible(true);
    vs_hiding_ = false;
    vs_plate_->set_pivot(QPointF(VS_W / 2.0, VS_H / 2.0));
    vs_plate_->setOpacity(0.0);
    vs_plate_->setScale(0.9);
    const double x = (BASE_W - VS_W) / 2.0;
    vs_plate_->set_position(QPointF(x, VS_TOP - 36));
    const QEasingCurve back(QEasingCurve::OutBack);

    Tween* plate = FrameClock::create_tween(vs_plate_);
    plate->set_parallel(true);
    plate->property(vs_plate_, "opacity", 1.0, 0.18);
    plate->property(vs_plate_, "scale", 1.0, 0.4, back);
    plate->property(vs_plate_, "position", QPointF(x, VS_TOP), 0.4, back);
    vs_tweens_.push_back(plate);
    for (Control* side : vs_sides_) {
        side->setOpacity(0.0);
        Tween* fade = FrameClock::create_tween(side);
        fade->interval(0.12);
        fade->property(side, "opacity", 1.0, 0.3);
        vs_tweens_.push_back(fade);
    }
    vs_emblem_->set_pivot(QPointF(60, 60));
    vs_emblem_->setScale(0.6);
    vs_emblem_->setRotation(-0.25 * 180.0 / M_PI);
    Tween* grow = FrameClock::create_tween(vs_emblem_);
    grow->interval(0.14);
    grow->property(vs_emblem_, "scale", 1.15, 0.3, back);
    grow->property(vs_emblem_, "scale", 1.0, 0.2);
    vs_tweens_.push_back(grow);
    Tween* turn = FrameClock::create_tween(vs_emblem_);
    turn->interval(0.14);
    turn->property(vs_emblem_, "rotation", 0.0, 0.35, back);
    vs_tweens_.push_back(turn);

    FrameClock::after(VS_AUTO_HIDE, this, [this] {
        if (vs_plate_->isVisible() && !vs_hiding_) hide_vs();
    });
}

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
    out->property(vs_plate_, "position", QPointF(vs_plate_->position().x(), 232.0), 0.36, sine);
    out->set_parallel(false);
    out->callback([this] {
        vs_plate_->setVisible(false);
        vs_plate_->setRotation(0);
        vs_emblem_->setRotation(0);
        vs_hiding_ = false;
    });
    vs_tweens_.push_back(out);
}
