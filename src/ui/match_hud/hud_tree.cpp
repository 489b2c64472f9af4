/*
 * Builds a fixed shell once in the constructor and refills the field from scratch in rebuild().
 * set_hero_data() stores the hero, styles and copy counts and then calls rebuild(), which sends
 * one ray per style out from CENTRE and fills it with make_chip() results. set_level() touches the
 * level box alone. Dragging shifts field_ inside the clipped view_, so chip positions within the
 * field never change with it. Buttons only emit signals, and a catalogue given through
 * set_catalogue() shows at the next rebuild().
 */
#include "ui/match_hud/hud_tree.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "data/card_db.h"
#include "data/game_config.h"
#include "ui/controls/box_container.h"
#include "ui/controls/button.h"
#include "ui/controls/color_rect.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/controls/panel_container.h"
#include "ui/kit/assets.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/hud_skin.h"

namespace {

constexpr double CHIP = 46.0;
constexpr double LEVEL_BOX_H = 124.0;
const QPointF CENTRE(HudTree::FIELD_W / 2.0, HudTree::FIELD_H / 2.0);

QString q(const std::string& text) { return QString::fromStdString(text); }

Control* framed(const QColor& fill, const QColor& border) {
    auto* node = new PanelContainer(Surface::from_style_box(HudSkin::surface(fill, border, 3)));
    node->set_mouse_filter(Control::MouseFilter::Pass);
    return node;
}

}  // namespace

HudTree::HudTree(QGraphicsItem* parent) : Control(parent) {
    setObjectName("HudTree");
    set_mouse_filter(MouseFilter::Stop);
    auto* veil = new ColorRect(QColor(6, 8, 10, 240));
    veil->set_mouse_filter(MouseFilter::Ignore);
    veil->set_full_rect();
    add_child(veil);

    view_ = new Control();
    view_->setObjectName("TreeView");
    view_->set_mouse_filter(MouseFilter::Pass);
    view_->set_clip_contents(true);
    view_->set_full_rect();
    add_child(view_);
    field_ = new Control();
    field_->setObjectName("TreeField");
    field_->set_mouse_filter(MouseFilter::Pass);
    field_->set_size(QSizeF(FIELD_W, FIELD_H));
    view_->add_child(field_);
    lines_ = new HudTreeLines();
    lines_->setObjectName("TreeLines");
    lines_->set_size(QSizeF(FIELD_W, FIELD_H));
    field_->add_child(lines_);

    auto* titles = new BoxContainer(Qt::Vertical, 4);
    titles->set_mouse_filter(MouseFilter::Ignore);
    titles->set_position(QPointF(28, 22));
    titles->set_z_index(10);
    add_child(titles);
    titles->add_child(HudSkin::text("ДЕРЕВО ГЕРОЯ", 24, HudSkin::GOLD));
    titles->add_child(UiKit::label(
        "от каждой эмблемы: коммонки → редкие → легендарные   ·   поле таскается мышью", 12, HudSkin::MUTED));

    PanelContainer* box = HudSkin::panel(HudSkin::GOLD, 12);
    box->setObjectName("TreeLevelBox");
    box->set_z_index(10);
    // Right offsets count inwards from the right edge, bottom offsets upwards from the top.
    box->set_anchors(1, 0, 1, 0, QMarginsF(-360, 22, 28, -(22 + LEVEL_BOX_H)));
    add_child(box);
    auto* column = new BoxContainer(Qt::Vertical, 6);
    column->set_mouse_filter(MouseFilter::Pass);
    box->add_child(column);
    level_label_ = UiKit::label("УРОВЕНЬ 1", 14, HudSkin::GOLD);
    level_label_->setObjectName("TreeLevel");
    level_label_->set_alignment(Qt::AlignCenter);
    column->add_child(level_label_);
    bar_ = new Control();
    bar_->setObjectName("TreeBar");
    bar_->set_mouse_filter(MouseFilter::Ignore);
    bar_->set_custom_minimum_size(QSizeF(300, 10));
    // Ticks fall on sixths of the width, one per five levels: at 300 px they stand at 0, 50, 100
    // and so on to 250, with level 30 at the right edge.
    bar_->set_painter([](QPainter& p, const Control& c) {
        const QRectF r = c.local_rect();
        p.fillRect(r, QColor(0x1a, 0x1e, 0x22));
        p.setPen(QPen(QColor(0x6a, 0x6f, 0x75), 1));
        for (int i = 0; i < 6; ++i) {
            const double x = r.left() + r.width() * i / 6.0;
            p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
        }
    });
    column->add_child(bar_);
    bar_fill_ = new ColorRect(QColor(0xe9, 0xb4, 0x44));
    bar_fill_->setObjectName("TreeBarFill");
    bar_fill_->set_mouse_filter(MouseFilter::Ignore);
    bar_->add_child(bar_fill_);
    // The fill's width is computed from the bar's, so each resize has to apply the stored level
    // again; otherwise the fill would keep the width it had before layout.
    connect(bar_, &Control::resized, this, [this] { set_level(level_); });
    auto* marks = new BoxContainer(Qt::Horizontal, 0);
    marks->set_mouse_filter(MouseFilter::Ignore);
    marks->set_alignment(BoxContainer::Alignment::End);
    column->add_child(marks);
    for (int mark = 5; mark <= 30; mark += 5) {
        Label* label = UiKit::label(QString::number(mark), 10, HudSkin::MUTED);
        label->set_custom_minimum_size(QSizeF(50, 0));
        label->set_alignment(Qt::AlignRight | Qt::AlignVCenter);
        marks->add_child(label);
    }
    talent_ = HudSkin::button(QString(), HudSkin::GOLD, 30);
    talent_->setObjectName("TreeTalent");
    column->add_child(talent_);
    connect(talent_, &Button::pressed, this, [this] { emit talent_requested(); });

    Button* close = HudSkin::button("Закрыть  [I]", HudSkin::RED, 30);
    close->setObjectName("TreeClose");
    close->set_z_index(10);
    // Leaves 10 px under the level box: the button's top is 22 + 124 + 10 = 156 and its bottom
    // 186. Both use LEVEL_BOX_H, so a taller box moves the button down with it.
    const double close_top = 22 + LEVEL_BOX_H + 10;
    close->set_anchors(1, 0, 1, 0, QMarginsF(-200, close_top, 28, -(close_top + 30)));
    add_child(close);
    connect(close, &Button::pressed, this, [this] { emit tree_closed(); });

    refresh_talent();
    connect(this, &Control::resized, this, [this] { rebuild(); });
}

QColor HudTree::tier_color(std::string_view rarity) {
    if (rarity == "Rare") return RARE_COLOR;
    if (rarity == "Legendary") return LEGENDARY_COLOR;
    return COMMON_COLOR;
}

// owned_cards holds one id per copy, so [a, a, b] counts two of a and one of b. The order of
// active_styles sets the order of the rays. Entries that are not strings are skipped.
void HudTree::set_hero_data(const Dict& active_styles, const std::string& hero_id, const Dict& owned_cards,
                            bool unspent_talent) {
    styles_.clear();
    for (const Dict& s : active_styles)
        if (s.is_string()) styles_.push_back(s.get<std::string>());
    hero_ = hero_id;
    copies_.clear();
    for (const Dict& id : owned_cards)
        if (id.is_string()) ++copies_[id.get<std::string>()];
    unspent_ = unspent_talent;
    rebuild();
}

// Levels below 1 become 1; higher ones have no cap in level_, but the progress stops at 30. Level
// 12 gives a share of 0.4, or 120 px of a 300 px bar; level 35 still reads 35, with 30 of 30 and a
// full bar.
void HudTree::set_level(int level) {
    level_ = std::max(1, level);
    level_label_->set_text(QString::fromUtf8("УРОВЕНЬ %1 · %2 из 30").arg(level_).arg(std::min(level_, 30)));
    const double share = std::clamp(level_ / 30.0, 0.0, 1.0);
    bar_fill_->set_rect(QRectF(0, 0, bar_->size().width() * share, bar_->size().height()));
    bar_fill_->set_meta("share", share);
    refresh_talent();
}

void HudTree::refresh_talent() {
    talent_->set_text(unspent_ ? QString::fromUtf8("Достигнут уровень — выберите талант")
                               : QString::fromUtf8("Очко таланта ещё не накоплено"));
    talent_->set_disabled(!unspent_);
}

// Moves the field so that CENTRE lands in the middle of the view: 1600 by 900 gives (800 - 1200,
// 450 - 800) = (-400, -350). This discards any drag, whereas rebuild() keeps the field where it
// is.
void HudTree::center_view() {
    field_->set_position(QPointF(view_->size().width() / 2.0 - CENTRE.x(), view_->size().height() / 2.0 - CENTRE.y()));
}

// Returns a chip without parent or position; rebuild() places it and adds it to the field.
// Ownership is read from copies_, so set_hero_data() has to fill that first.
Control* HudTree::make_chip(const Dict& card) {
    const std::string id = dict::get_string(card, "id");
    const std::string rarity = dict::get_string(card, "rarity", "Common");
    const int copies = copies_.count(id) ? copies_[id] : 0;
    const int cap = GameConfig::max_copies_for_rarity(rarity);
    const bool owned = copies > 0;
    QColor ink = HudSkin::INK;
    ink.setAlpha(240);
    Control* chip = framed(owned ? QColor(0x1c, 0x21, 0x25, 240) : ink, tier_color(rarity));
    chip->setObjectName("TreeChip");
    chip->set_meta("card_id", q(id));
    chip->set_size(QSizeF(CHIP, CHIP));
    chip->set_tooltip_text(QString("[%1] %2\n%3")
                               .arg(q(dict::get_string(card, "rarity")), q(dict::get_string(card, "name")),
                                    q(dict::get_string(card, "description"))));
    if (!owned) chip->set_modulate(QColor::fromRgbF(1, 1, 1, 0.55f));
    auto* art = new ImageRect(Assets::card_icon(id, dict::get_string(card, "sect", "sect_attack")));
    art->set_stretch(ImageRect::Stretch::KeepAspect);
    art->set_ignore_image_size(true);
    art->set_mouse_filter(MouseFilter::Ignore);
    art->set_rect(QRectF(5, 3, CHIP - 10, CHIP - 14));
    chip->add_internal_child(art);
    // Filled stars for copies held, hollow ones up to the cap: 2 of 3 gives two and one, 5 of 3
    // gives three and none. The cap must not be negative, since std::clamp needs its low bound not
    // above its high one.
    const QString stars = QString(std::clamp(copies, 0, cap), QChar(0x2605)) +
                          QString(std::clamp(cap - copies, 0, cap), QChar(0x2606));
    Label* label = UiKit::label(stars, 9, HudSkin::GOLD);
    label->setObjectName("TreeStars");
    label->set_alignment(Qt::AlignCenter);
    label->set_rect(QRectF(0, CHIP - 12, CHIP, 11));
    chip->add_internal_child(label);
    Button* buy = HudSkin::button("⚡", HudSkin::GREEN, 14, 0);
    buy->setObjectName("TreeBuy");
    buy->set_rect(QRectF(CHIP - 16, 1, 15, 15));
    buy->set_tooltip_text(owned ? QString::fromUtf8("Автопокупка · заглушка")
                                : QString::fromUtf8("Автопокупка новой карты · заглушка"));
    buy->set_disabled(copies >= cap);
    chip->add_internal_child(buy);
    const QString card_id = q(id);
    connect(buy, &Button::pressed, this, [this, card_id] { emit autobuy_requested(card_id); });
    return chip;
}

void HudTree::rebuild() {
    refresh_talent();
    // The child list is copied first, so freeing controls cannot disturb the loop. emblems_ is
    // cleared too because it points at controls being freed; pointers taken from emblems() do not
    // survive a rebuild.
    for (QGraphicsItem* item : std::vector<QGraphicsItem*>(field_->children()))
        if (item != lines_)
            if (auto* control = dynamic_cast<Control*>(item)) control->queue_free();
    emblems_.clear();
    std::vector<HudTreeSegment> segments;
    // Without styles there are no rays, and the portrait is left out as well. The old lines must
    // be cleared here, because the segments are otherwise replaced only at the end.
    if (styles_.empty()) {
        lines_->set_segments({});
        return;
    }
    Control* root = framed(QColor(0x12, 0x15, 0x18), HudSkin::GOLD);
    root->setObjectName("HeroRoot");
    root->set_rect(QRectF(CENTRE - QPointF(42, 42), QSizeF(84, 84)));
    auto* face = new ImageRect(Assets::portrait(hero_));
    face->set_stretch(ImageRect::Stretch::KeepAspectCovered);
    face->set_ignore_image_size(true);
    face->set_mouse_filter(MouseFilter::Ignore);
    face->set_clip_contents(true);
    face->set_rect(QRectF(3, 3, 78, 78));
    root->add_internal_child(face);
    field_->add_child(root);

    std::vector<const Dict*> cards;
    if (catalogue_) {
        for (const Dict& card : *catalogue_) cards.push_back(&card);
    } else {
        for (const std::string& id : CardDB::all_ids()) cards.push_back(&CardDB::get_card(id));
    }
    const int n = int(styles_.size());
    for (int i = 0; i < n; ++i) {
        const std::string& style = styles_[size_t(i)];
        // The first ray points straight up and the rest follow clockwise, since y grows downwards:
        // four styles give up, right, down, left. p is d turned by a quarter, so it runs across
        // the ray; for the upward ray d is (0, -1) and p is (1, 0).
        const double angle = (-90.0 + i * 360.0 / n) * std::numbers::pi / 180.0;
        const QPointF d(std::cos(angle), std::sin(angle));
        const QPointF p(-d.y(), d.x());
        Button* emblem = HudSkin::button(QString(), HudSkin::GOLD, 40, 2);
        emblem->setObjectName("TreeEmblem");
        emblem->set_meta("style_id", q(style));
        emblem->set_icon(Assets::style_icon(style));
        emblem->set_icon_max_width(34);
        const QPointF at = CENTRE + d * EMBLEM_RADIUS;
        emblem->set_rect(QRectF(at - QPointF(20, 20), QSizeF(40, 40)));
        emblem->set_tooltip_text(q(GameConfig::style_name(style)) + QString::fromUtf8("\nкоммонки → редкие → легендарные"));
        field_->add_child(emblem);
        emblems_[style] = emblem;

        std::map<std::string, std::vector<const Dict*>> buckets;
        for (const Dict* card : cards) {
            if (!card->is_object() || card->empty()) continue;
            // A card matching by its main or a secondary sect joins this ray once, and can appear
            // on several rays.
            bool belongs = dict::get_string(*card, "sect") == style;
            for (const Dict& extra : dict::get_array(*card, "secondarySects"))
                if (extra.is_string() && extra.get<std::string>() == style) belongs = true;
            // A rarity outside TIER_ORDER gets a bucket that the layout loop never reads, so such
            // a card has no chip.
            if (belongs) buckets[dict::get_string(*card, "rarity", "Common")].push_back(card);
        }
        // Each line starts where the previous one ended, so one chain runs from the emblem through
        // the chips, across rows and tiers.
        QPointF last = at;
        double r = CARD_START_RADIUS;
        for (std::string_view tier : TIER_ORDER) {
            const auto& bucket = buckets[std::string(tier)];
            if (bucket.empty()) continue;
            // Two chips to a row, a lone last one centred on the ray: offsets are -29 and 29 for a
            // pair, 0 for a single. Five commons take radii 148, 212 and 276, and the next tier
            // starts at 276 + 64 + 34 = 374.
            for (size_t row = 0; row * 2 < bucket.size(); ++row) {
                const size_t k = std::min<size_t>(2, bucket.size() - row * 2);
                for (size_t c = 0; c < k; ++c) {
                    const QPointF centre = CENTRE + d * r + p * ((double(c) - (double(k) - 1) / 2.0) * CHIP_GAP);
                    Control* chip = make_chip(*bucket[row * 2 + c]);
                    chip->set_position(centre - QPointF(CHIP / 2, CHIP / 2));
                    // Smaller radii get higher values (326 at 148, 294 at 212), so where chips
                    // crowd, the inner one lies on top.
                    chip->set_z_index(400 - int(std::floor(r / 2)));
                    chip->set_meta("radius", r);
                    field_->add_child(chip);
                    segments.push_back({last, centre, tier_color(tier)});
                    last = centre;
                }
                r += ROW_STEP;
            }
            r += TIER_STEP;
        }
    }
    lines_->set_segments(std::move(segments));
}

void HudTree::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    Control::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    dragging_ = true;
    drag_from_ = event->scenePos();
}

void HudTree::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    if (!dragging_) return;
    // Both points go through the same mapping, so its offset cancels and the scale remains: in an
    // overlay scaled by 2, 10 scene units move the field by 5. drag_from_ then advances, so each
    // delta covers just the latest move.
    const QPointF delta = mapFromScene(event->scenePos()) - mapFromScene(drag_from_);
    drag_from_ = event->scenePos();
    field_->set_position(field_->position() + delta);
    event->accept();
}

void HudTree::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragging_ = false;
    Control::mouseReleaseEvent(event);
}
