// The arena HUD's own tooltips: a plain tooltip, the style tooltip panel and the ability
// tooltip, their hover hookups, the description markup and the placements in window pixels.
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QRegularExpression>
#include <algorithm>

#include "core/paths.h"
#include "ui/controls/box_container.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/controls/panel_container.h"
#include "ui/kit/image_cache.h"
#include "ui/paint/painting.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/hud_skin.h"
#include "ui/match_hud/vh_match_hud.h"

namespace {

// Smallest gap, in window pixels, that the placement code keeps between a tip and the window's
// edges.
constexpr double MARGIN = 8.0;
constexpr double PLAIN_MIN_TEXT = 230.0;
constexpr double STYLE_MIN_W = 372.0;
constexpr double ABILITY_MIN_W = 332.0;

StyleBox tip_box(const QColor& fill, const QColor& border, double shadow) {
    StyleBox box = HudSkin::surface(fill, border, 10);
    box.shadow_color = QColor(0, 0, 0, 150);
    box.shadow_size = shadow;
    box.shadow_offset = QPointF(0, 3);
    return box;
}

// The panel ignores the mouse because a tip that took the pointer when it opened under the cursor
// could end the anchor's hover, and the exit handlers hide the tips. It starts hidden and has no
// parent yet, so the caller must add it to the stage.
PanelContainer* tip_panel(const QString& name, const StyleBox& box) {
    auto* panel = new PanelContainer(Surface::from_style_box(box));
    panel->setObjectName(name);
    panel->set_mouse_filter(Control::MouseFilter::Ignore);
    panel->set_z_index(VhMatchHud::TIP_Z);
    panel->setVisible(false);
    return panel;
}

// A framed note of the ability tooltip: an optional gold title over wrapped text.
Control* note(const QString& title, const QString& text, const QColor& fill, const QColor& border,
              const QColor& text_colour) {
    StyleBox box = HudSkin::surface(fill, border, 7);
    auto* panel = new PanelContainer(Surface::from_style_box(box));
    panel->set_mouse_filter(Control::MouseFilter::Ignore);
    auto* column = new BoxContainer(Qt::Vertical, 3);
    column->set_mouse_filter(Control::MouseFilter::Ignore);
    panel->add_child(column);
    // Without a title no label is added, so a formula note starts directly with its text instead
    // of an empty first row.
    if (!title.isEmpty()) {
        Label* head = UiKit::label(title, 11, VhMatchHud::GOLD300);
        TextStyle style = head->style();
        style.weight = QFont::Bold;
        head->set_style(style);
        column->add_child(head);
    }
    // Texts are shown as they stand, never as markup.
    column->add_child(UiKit::label(text, 11, text_colour, 292));
    return panel;
}

}  // namespace

// Creates the three tip panels once, hidden, as direct children of stage_. The show and hide
// methods use these pointers without null checks, so this has to run before any hover can fire.
// Being children of the stage also matters to _move_tip, which sets positions in stage
// coordinates.
void VhMatchHud::_build_tips() {
    plain_tip_ = tip_panel("PlainTip", tip_box(QColor(0x0e, 0x10, 0x12, 245),
                                               QColor(0xe9, 0xb4, 0x44, 170), 10));
    auto* plain_box = new BoxContainer(Qt::Vertical, 4);
    plain_box->set_mouse_filter(MouseFilter::Ignore);
    plain_tip_->add_child(plain_box);
    tip_title_ = UiKit::label(QString(), 13, GOLD300);
    tip_text_ = UiKit::label(QString(), 12, INK300, PLAIN_MIN_TEXT);
    plain_box->add_child(tip_title_);
    plain_box->add_child(tip_text_);
    stage_->add_child(plain_tip_);

    style_tip_ = tip_panel("StyleTip", tip_box(QColor(0x0e, 0x10, 0x12, 245), HudSkin::EDGE, 10));
    // Only the width has a floor. The zero height lets the content decide, which is what _shrink
    // relies on when it falls back to the minimum size.
    style_tip_->set_custom_minimum_size(QSizeF(STYLE_MIN_W, 0));
    style_box_ = new BoxContainer(Qt::Vertical, 6);
    style_box_->set_mouse_filter(MouseFilter::Ignore);
    style_tip_->add_child(style_box_);
    stage_->add_child(style_tip_);

    ability_tip_ = tip_panel("AbilityTip", tip_box(QColor(0x07, 0x08, 0x0a, 250),
                                                   QColor(0x8f, 0xc6, 0xe0, 150), 16));
    ability_tip_->set_custom_minimum_size(QSizeF(ABILITY_MIN_W, 0));
    ability_box_ = new BoxContainer(Qt::Vertical, 8);
    ability_box_->set_mouse_filter(MouseFilter::Ignore);
    ability_tip_->add_child(ability_box_);
    stage_->add_child(ability_tip_);
}

// --- window pixels -------------------------------------------------------------------------

QSizeF VhMatchHud::_window_size() const {
    // The first view's viewport defines the window. Without a view the size is in scene units, and
    // _window_rect and _window_to_stage skip the view transform under the same condition, so the
    // three must keep the same test for their results to be comparable.
    if (scene() && !scene()->views().isEmpty()) return scene()->views().first()->viewport()->size();
    return mapRectToScene(local_rect()).size();
}

// Maps local to scene to viewport, so the result includes the view's zoom: at a scale of 2, a
// control 300 scene units wide measures 600 here. Placement code has to take sizes from this
// rectangle, not from the control's own size.
QRectF VhMatchHud::_window_rect(const Control* control) const {
    QRectF rect = control->mapRectToScene(control->local_rect());
    if (scene() && !scene()->views().isEmpty())
        rect = scene()->views().first()->viewportTransform().mapRect(rect);
    return rect;
}

// The reverse of the mapping in _window_rect, ending in stage_ coordinates. With a view scaled by
// 2 and not scrolled, window point (600, 200) becomes scene point (300, 100) and is then mapped
// into the stage.
QPointF VhMatchHud::_window_to_stage(QPointF window_px) const {
    QPointF scene_pos = window_px;
    if (scene() && !scene()->views().isEmpty())
        scene_pos = scene()->views().first()->viewportTransform().inverted().map(window_px);
    return stage_->mapFromScene(scene_pos);
}

// An override, when set, wins over the real cursor. With neither an override nor a view the result
// is the point (0, 0).
QPointF VhMatchHud::_pointer() const {
    if (has_pointer_override_) return pointer_override_;
    if (scene() && !scene()->views().isEmpty()) {
        QGraphicsView* view = scene()->views().first();
        return view->viewport()->mapFromGlobal(QCursor::pos());
    }
    return {};
}

// Sets the panel to exactly what its present content needs, dropping extra size left by longer
// content. Call it after the content has changed and before measuring the panel for placement.
void VhMatchHud::_shrink(Control* panel) {
    panel->set_size(panel->minimum_size());
}

// Keeps the whole tip inside the window where it fits: with a window 1000 wide and a tip 400 wide,
// x is held to 8..592, so 700 becomes 592. The inner max keeps the upper bound from falling below
// the lower one, which std::clamp does not allow; a tip larger than the window is therefore pinned
// at MARGIN with its top left corner showing. The panel must already have its final size.
void VhMatchHud::_move_tip(Control* panel, QPointF window_px) {
    const QSizeF window = _window_size();
    const QSizeF size = _window_rect(panel).size();
    const double x = std::clamp(window_px.x(), MARGIN,
                                std::max(MARGIN, window.width() - size.width() - MARGIN));
    const double y = std::clamp(window_px.y(), MARGIN,
                                std::max(MARGIN, window.height() - size.height() - MARGIN));
    panel->set_position(_window_to_stage(QPointF(x, y)));
}

// Does nothing for a hidden panel, so callers make it visible first. The tip goes 10 px above the
// anchor, or below it when there is no room: an anchor top at 100 and a height of 120 give -30,
// which is under MARGIN, so y becomes the anchor's bottom plus 10.
void VhMatchHud::_place_above(Control* panel, Control* anchor) {
    if (!panel || !anchor || !panel->isVisible()) return;
    _shrink(panel);
    const QRectF a = _window_rect(anchor);
    const double h = _window_rect(panel).height();
    double y = a.top() - h - 10;
    if (y < MARGIN) y = a.bottom() + 10;
    _move_tip(panel, QPointF(a.left(), y));
}

// Puts the panel beside the anchor, centred on it vertically, and changes side at most once. With
// the left preferred, an anchor at 200 and a panel 300 wide give 200 - 300 - 12 = -112, so the
// right side is taken. The second side is not tested again; the clamp in _move_tip handles what
// does not fit there.
void VhMatchHud::_place_floating(Control* panel, Control* anchor, bool prefer_left) {
    if (!panel || !anchor || !panel->isVisible()) return;
    _shrink(panel);
    const QRectF a = _window_rect(anchor);
    const QSizeF s = _window_rect(panel).size();
    const double window_w = _window_size().width();
    const double left = a.left() - s.width() - 12;
    const double right = a.right() + 12;
    double x = prefer_left ? left : right;
    if (prefer_left && x < MARGIN) x = right;
    if (!prefer_left && x + s.width() > window_w - MARGIN) x = left;
    _move_tip(panel, QPointF(x, a.center().y() - s.height() / 2));
}

// Each axis flips on its own when the tip would cross the margin. For a pointer at x 900, a tip
// 200 wide and a window 1000 wide, 918 + 200 exceeds 992, so x becomes 900 - 200 - 14 = 686.
// Unlike the other placements this one does not shrink the panel, but uses the size it has.
void VhMatchHud::_place_near_mouse(Control* panel) {
    if (!panel || !panel->isVisible()) return;
    const QPointF p = _pointer();
    const QSizeF s = _window_rect(panel).size();
    const QSizeF window = _window_size();
    double x = p.x() + 18;
    double y = p.y() + 20;
    if (x + s.width() > window.width() - MARGIN) x = p.x() - s.width() - 14;
    if (y + s.height() > window.height() - MARGIN) y = p.y() - s.height() - 14;
    _move_tip(panel, QPointF(x, y));
}

// Meant for deferred calls, by which time the tip may have been hidden again, hence the visibility
// test. It corrects the size only and does not compute a new position.
void VhMatchHud::_refresh_size(Control* panel) {
    if (panel && panel->isVisible()) _shrink(panel);
}

// --- plain tooltip -------------------------------------------------------------------------

void VhMatchHud::_show_tip(Control* anchor, const QString& title, const QString& text) {
    // Returns before anything is hidden, so a call with empty text leaves a tip that is already
    // open as it is.
    if (text.isEmpty() || !anchor) return;
    style_tip_->setVisible(false);
    ability_tip_->setVisible(false);
    tip_title_->set_text(title);
    tip_title_->setVisible(!title.isEmpty());
    tip_text_->set_text(text);
    plain_tip_->setVisible(true);
    // The texts have just changed, so the layout has to run before _shrink reads the minimum size;
    // the width used below for choosing a side depends on it.
    Control::run_layout_pass();
    _shrink(plain_tip_);
    const QRectF a = _window_rect(anchor);
    const double w = _window_rect(plain_tip_).width();
    double x = a.right() + 10;
    // Prefers the right of the anchor. With its right edge at 900, a tip 250 wide and a window
    // 1000 wide, 910 + 250 passes 992, so the tip goes 10 px left of the anchor.
    if (x + w > _window_size().width() - MARGIN) x = a.left() - w - 10;
    _move_tip(plain_tip_, QPointF(x, a.top()));
    // Shrinks once more later, in case the minimum size settles only after this call.
    FrameClock::defer(this, [this] { _refresh_size(plain_tip_); });
}

// Hides all three panels, so each exit handler can call it without knowing which kind of tip its
// control opened.
void VhMatchHud::_hide_tip() {
    plain_tip_->setVisible(false);
    style_tip_->setVisible(false);
    ability_tip_->setVisible(false);
}

// The texts are captured by value here and stay fixed for this connection. A second call on the
// same node adds a second pair of handlers, so use _set_tip for texts that change.
void VhMatchHud::_bind_tip(Control* node, const QString& title, const QString& text) {
    connect(node, &Control::mouse_entered, this, [this, node, title, text] { _show_tip(node, title, text); });
    connect(node, &Control::mouse_exited, this, [this] { _hide_tip(); });
}

// Can be called on every refresh: the handlers read the texts from the node's meta when the
// pointer enters, and tip_bound makes sure they are connected once. A tip already on screen keeps
// its old text until the next hover.
void VhMatchHud::_set_tip(Control* node, const QString& title, const QString& text) {
    node->set_meta("tip_title", title);
    node->set_meta("tip_body", text);
    node->set_tooltip_text(QString());
    if (node->meta("tip_bound").toBool()) return;
    node->set_meta("tip_bound", true);
    connect(node, &Control::mouse_entered, this, [this, node] {
        _show_tip(node, node->meta("tip_title").toString(), node->meta("tip_body").toString());
    });
    connect(node, &Control::mouse_exited, this, [this] { _hide_tip(); });
}

// --- ability tooltip -----------------------------------------------------------------------

void VhMatchHud::set_ability_info(Control* node, const Dict& info) {
    // The record is kept on the node as JSON text, which ability_info parses back at hover time.
    // It can be set before or after _bind_ability_hover, and setting it again replaces it without
    // a new connection.
    node->set_meta("ability_info", QString::fromStdString(info.dump()));
}

Dict VhMatchHud::ability_info(const Control* node) {
    const QString text = node->meta("ability_info").toString();
    if (text.isEmpty()) return Dict::object();
    // Parsing runs with exceptions off, so malformed text yields a discarded value. That is not an
    // object, and the is_object test in the hover handler then shows no tip.
    return Dict::parse(text.toStdString(), nullptr, false);
}

void VhMatchHud::_bind_ability_hover(Control* node) {
    if (!node || node->meta("ability_tip_bound").toBool()) return;
    node->set_meta("ability_tip_bound", true);
    node->set_tooltip_text(QString());
    connect(node, &Control::mouse_entered, this, [this, node] {
        const Dict info = ability_info(node);
        if (info.is_object() && !info.empty()) _show_ability_tip(node, info);
    });
    connect(node, &Control::mouse_exited, this, [this] { _hide_tip(); });
}

// Rebuilds the whole content from info at each call, so nothing about the previous ability has to
// be reset by hand. The other two tips are hidden first to keep one tip on screen at a time.
void VhMatchHud::_show_ability_tip(Control* anchor, const Dict& info) {
    if (!anchor) return;
    plain_tip_->setVisible(false);
    style_tip_->setVisible(false);
    for (Control* child : ability_box_->child_controls()) child->queue_free();

    const bool ult = dict::get_bool(info, "ult");
    auto* head = new BoxContainer(Qt::Horizontal, 9);
    head->set_mouse_filter(MouseFilter::Ignore);
    ability_box_->add_child(head);

    // The ultimate's warm tint brightens the red past the image's own, which a colour
    // multiply (held to 1 per channel) cannot.
    // Made once per slot image: the tip is rebuilt on every hover.
    const QImage slot = _tex("ui/item_bg_png.png");
    static QImage warm_slot;
    static qint64 warm_source = -1;
    // The cached image and its key are function statics, shared by all HUD instances. An ordinary
    // ability neither reads nor changes them.
    if (ult && warm_source != slot.cacheKey()) {
        warm_slot = painting::multiplied(slot, 1.12, 1.0, 0.72);
        warm_source = slot.cacheKey();
    }
    auto* frame = new ImageRect(ult ? warm_slot : slot);
    frame->setObjectName("AbilityFrame");
    frame->set_stretch(ImageRect::Stretch::Scale);
    frame->set_ignore_image_size(true);
    frame->set_custom_minimum_size(QSizeF(44, 44));
    frame->set_v_size_flags(Control::ShrinkCenter);
    head->add_child(frame);
    const QImage art = _ability_icon(dict::get_object(info, "icon"));
    if (!art.isNull()) {
        auto* icon = new ImageRect(art);
        icon->setObjectName("AbilityIcon");
        icon->set_stretch(ImageRect::Stretch::KeepAspect);
        icon->set_ignore_image_size(true);
        // The 38 px art inset by 3 leaves an even rim inside the 44 px frame: 3 + 38 + 3. Change
        // these numbers together.
        icon->set_position(QPointF(3, 3));
        icon->set_size(QSizeF(38, 38));
        frame->add_internal_child(icon);
    }

    auto* column = new BoxContainer(Qt::Vertical, 3);
    column->set_mouse_filter(MouseFilter::Ignore);
    column->set_h_expand(true);
    head->add_child(column);
    Label* name = UiKit::label(QString::fromStdString(dict::get_string(info, "name", "Способность")),
                               14, WHITE);
    name->setObjectName("AbilityName");
    TextStyle bold = name->style();
    bold.weight = QFont::Bold;
    name->set_style(bold);
    name->set_custom_minimum_size(QSizeF(250, 0));
    HudSkin::ellipsis(name);
    column->add_child(name);

    StyleBox pill_box = HudSkin::surface(ult ? QColor(0x4a, 0x3a, 0x16) : QColor(0x24, 0x2e, 0x36),
                                         ult ? GOLD500 : QColor(0x5a, 0x6c, 0x7a), 0);
    pill_box.content_margins = QMarginsF(8, 2, 8, 2);
    auto* pill = new PanelContainer(Surface::from_style_box(pill_box));
    pill->setObjectName("AbilityKind");
    pill->set_mouse_filter(MouseFilter::Ignore);
    pill->set_h_size_flags(0);  // keeps its own width at the column's start
    pill->add_child(UiKit::label(QString::fromStdString(dict::get_string(info, "kind")), 10,
                                 ult ? GOLD300 : INK300));
    column->add_child(pill);

    Label* body = UiKit::label(QString(), 11, INK300, 308);
    body->setObjectName("AbilityBody");
    // The description is the one text here that goes through markup; name, kind, formula and terms
    // are set as plain text.
    body->set_markup(_ability_bbcode(QString::fromStdString(dict::get_string(info, "description"))));
    ability_box_->add_child(body);

    // Trimming comes first so that a formula made only of spaces adds no empty note.
    const QString formula = QString::fromStdString(dict::get_string(info, "formula")).trimmed();
    if (!formula.isEmpty()) {
        Control* formula_note = note(QString(), formula, QColor(0x1c, 0x20, 0x24),
                                     QColor(0x4a, 0x52, 0x58), INK300);
        formula_note->setObjectName("AbilityFormula");
        ability_box_->add_child(formula_note);
    }
    for (const Dict& term : dict::get_array(info, "terms")) {
        if (!term.is_object()) continue;
        Control* term_note = note(QString::fromStdString(dict::get_string(term, "title")),
                                  QString::fromStdString(dict::get_string(term, "text")),
                                  QColor(0x2a, 0x21, 0x0e), GOLD500, GOLD300);
        term_note->setObjectName("AbilityTerm");
        ability_box_->add_child(term_note);
    }

    // The order matters: _place_above ignores a hidden panel, and it needs the height that the
    // layout pass and the shrink produce.
    ability_tip_->setVisible(true);
    Control::run_layout_pass();
    _shrink(ability_tip_);
    _place_above(ability_tip_, anchor);
    FrameClock::defer(this, [this] { _refresh_size(ability_tip_); });
}

// Returns the tag without a parent, so the caller has to add it to a container. It stops the mouse
// so that it receives the hover itself, and the style id is captured by value for the handler.
Control* VhMatchHud::_icon_button_style(const std::string& style_id) {
    auto* tag = new ImageRect(_skill_icon(style_id));
    tag->setObjectName("StyleTag");
    tag->set_stretch(ImageRect::Stretch::KeepAspect);
    tag->set_ignore_image_size(true);
    tag->set_custom_minimum_size(QSizeF(26, 26));
    tag->set_mouse_filter(MouseFilter::Stop);
    tag->set_cursor_shape(Qt::WhatsThisCursor);
    tag->set_meta("style_id", QString::fromStdString(style_id));
    connect(tag, &Control::mouse_entered, this, [this, tag, style_id] { _show_style_tip(tag, style_id); });
    connect(tag, &Control::mouse_exited, this, [this] { _hide_tip(); });
    return tag;
}

// --- description markup ----------------------------------------------------------------------

QString VhMatchHud::_term_icon_bb(const QString& term) {
    // Stems are compared as prefixes of the lowered term, so one entry covers the inflected forms:
    // both "Ярость" and "ярости" start with "ярост" and give sect_fury.
    const QString lower = term.toLower();
    static const std::array<std::pair<const char*, const char*>, 7> stems{{
        {"ярост", "sect_fury"}, {"яд", "sect_poison"}, {"щит", "sect_shield"},
        {"уязвим", "sect_injury"}, {"мороз", "sect_ice"}, {"замороз", "sect_ice"},
        {"хаос", "sect_chaos"},
    }};
    for (const auto& [stem, style] : stems) {
        if (!lower.startsWith(QString::fromUtf8(stem))) continue;
        const std::string relative =
            std::string(HUD_ROOT) + "skills/skill_" + skill_asset(style) + ".png";
        const QString path = QString::fromStdString(Paths::resource(relative).string());
        // A term whose icon cannot be loaded yields an empty string, and the caller then adds
        // neither a tag nor a space.
        if (ImageCache::load(path).isNull()) return {};
        return QString("[img=16x16]%1[/img]").arg(path);
    }
    return {};
}

QString VhMatchHud::_ability_bbcode(const QString& text) {
    QString out = text;
    // Escapes the description's own brackets so that they cannot open a tag. It has to come before
    // the tags are inserted, or those would be escaped as well.
    out.replace("[", "[lb]");
    // A number is taken as one token with its fraction and percent sign, so "12,5%" is coloured
    // whole, while the full stop in "15." stays outside.
    static const QRegularExpression pattern(
        QString::fromUtf8("ярост[ьи]|яда?|щита?|уязвимост[ьи]|мороза?|заморозк[аеи]?|хаоса?|"
                          "\\d+(?:[.,]\\d+)?%?"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    struct Hit {
        qsizetype at, length;
        QString text;
    };
    // All matches are collected before any edit. Searching the edited text would also find the
    // digits inside the inserted colour codes.
    std::vector<Hit> hits;
    for (auto it = pattern.globalMatch(out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        hits.push_back({m.capturedStart(), m.capturedLength(), m.captured()});
    }
    // Goes from the last match to the first because the offsets belong to the unedited text. In
    // "щит 20%" the hits are at 0 and 4; replacing the one at 4 first leaves offset 0 valid,
    // whereas the other order would shift the number.
    for (auto hit = hits.rbegin(); hit != hits.rend(); ++hit) {
        QString replacement;
        if (hit->text.front().isDigit()) {
            replacement = QString("[color=#ff6b57][b]%1[/b][/color]").arg(hit->text);
        } else {
            replacement = QString("[color=#f3c56b][b]%1[/b][/color]").arg(hit->text);
            const QString icon = _term_icon_bb(hit->text);
            if (!icon.isEmpty()) replacement += " " + icon;
        }
        out.replace(hit->at, hit->length, replacement);
    }
    return out;
}
