// The draft screen's description tooltip and the picked-hero view.

#include <QPainter>
#include <QRegularExpression>
#include <algorithm>

#include "core/number_text.h"
#include "data/game_config.h"
#include "data/gladiator_db.h"
#include "data/s11_data.h"
#include "ui/controls/box_container.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/label.h"
#include "ui/draft/arena_draft_screen.h"
#include "ui/draft/draft_backdrop.h"
#include "ui/draft/draft_button.h"
#include "ui/draft/draft_dossier.h"
#include "ui/kit/assets.h"
#include "ui/kit/menu_skin.h"

namespace {

// Width in which the body text wraps. The title wraps in the same width, less the icon and the
// header gap when an icon is shown.
constexpr double TOOLTIP_TEXT_WIDTH = 273.0;
constexpr double TOOLTIP_ICON = 40.0;
// Least distance to the window edges in physical pixels, because _position_tooltip clamps before
// it divides by the UI scale.
constexpr double EDGE_MARGIN = 14.0;
constexpr double NEAR_TOP = 230.0;

QString q(const std::string& text) { return QString::fromStdString(text); }

// Whole numbers lose their trailing ".0", so 25.0 reads "25" while 0.5 keeps its fraction. Strings
// pass through unquoted, and other kinds fall back to their JSON dump.
QString value_text(const Dict& value) {
    if (value.is_number()) {
        QString text = q(num::float_text(value.get<double>()));
        if (text.endsWith(QLatin1String(".0"))) text.chop(2);
        return text;
    }
    if (value.is_string()) return q(value.get<std::string>());
    return q(value.dump());
}

// A min_width of 0 leaves the label without a set minimum. The wrapping labels pass a width, which
// gives their text a column to break in.
Label* tooltip_label(const QString& text, int px, const QColor& colour, bool wrap, double min_width = 0,
                     const QFont& face = MenuSkin::font_weight(500)) {
    auto* label = new Label(text);
    TextStyle style = MenuSkin::text_style(face, px, colour);
    style.wrap = wrap;
    label->set_style(style);
    if (min_width > 0) label->set_custom_minimum_size(QSizeF(min_width, 0));
    return label;
}

}  // namespace

// Replaces %key% tokens in the style's description with values from its "passive" record. With
// bonus holding [10, 15], "+%bonus%% damage" becomes "+10 / 15% damage": the token takes one
// percent sign on either side, and the second closing sign stays as text. An unknown style gives
// an empty string.
QString ArenaDraftScreen::style_description(const QString& style_id) {
    const Dict& style = S11Data::get_style(style_id.toStdString());
    QString text;
    Dict passive = Dict::object();
    if (style.is_object()) {
        if (const auto it = style.find("description"); it != style.end() && it->is_string())
            text = q(it->get<std::string>());
        if (const auto it = style.find("passive"); it != style.end() && it->is_object()) passive = *it;
    }
    static const QRegularExpression token(QStringLiteral("%([A-Za-z0-9_.]+)%"));
    QString out;
    qsizetype last = 0;
    for (auto match = token.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        out += text.mid(last, m.capturedStart() - last);
        // Marks where the copied text ends, so the next pass, or the tail after the loop, resumes
        // right behind this token.
        last = m.capturedEnd();
        const std::string key = m.captured(1).toStdString();
        auto entry = passive.find(key);
        // The fallback is one flat key containing a dot, not a lookup in a nested "value" object.
        if (entry == passive.end()) entry = passive.find(key + ".value");
        QStringList values;
        // Values are read from arrays. A missing key, an empty array or an entry of another kind
        // leaves the list empty and prints a dash, so the raw token does not reach the player.
        if (entry != passive.end() && entry->is_array())
            for (const Dict& value : *entry) values << value_text(value);
        out += values.isEmpty() ? QStringLiteral("—") : values.join(QStringLiteral(" / "));
    }
    out += text.mid(last);
    return out;
}

// --- the tooltip ---

void ArenaDraftScreen::_show_skill(const QString& id, const QString& kind, Control* owner) {
    // The kind doubles as the key of the ability inside the hero's record. If that entry is
    // missing or not an object, the tooltip still opens, with an empty name and description.
    const Dict& hero = GladiatorDB::get_gladiator(id.toStdString());
    Dict ability = Dict::object();
    if (const auto it = hero.find(kind.toStdString()); it != hero.end() && it->is_object()) ability = *it;
    QString caption = QStringLiteral("ПАССИВНАЯ СПОСОБНОСТЬ");
    if (kind == QLatin1String("ultimate")) {
        // The cost shown when the ability has no numeric manaCost.
        int cost = 100;
        if (const auto it = ability.find("manaCost"); it != ability.end() && it->is_number())
            cost = num::to_int(it->get<double>());
        caption = QStringLiteral("УЛЬТИМЕЙТ · %1 МАНЫ").arg(cost);
    }
    auto field = [&](const char* key) {
        const auto it = ability.find(key);
        return it != ability.end() && it->is_string() ? q(it->get<std::string>()) : QString();
    };
    _show_description(caption, field("name"), field("description"), owner, _ability_art(id, kind));
}

// The blocked flag selects the caption and the icon variant. The title and description stay the
// same, so a blocked style can still be read.
void ArenaDraftScreen::_show_style(const QString& style_id, bool blocked, Control* owner) {
    const QString caption = blocked ? QStringLiteral("НЕДОСТУПЕН В ЭТОМ МАТЧЕ") : QStringLiteral("ДОСТУПЕН В ЭТОМ МАТЧЕ");
    const QString title = q(GameConfig::style_name(style_id.toStdString()));
    _show_description(caption, title, style_description(style_id), owner,
                      Assets::style_icon(style_id.toStdString(), blocked));
}

// Shared end of _show_skill and _show_style. It throws away the tooltip's old contents, builds a
// new column, sizes it, shows it and leaves placement to a deferred _position_tooltip.
void ArenaDraftScreen::_show_description(const QString& caption, const QString& title, const QString& text,
                                         Control* owner, const QImage& icon) {
    if (!_tooltip) return;
    MenuSkin::clear(_tooltip);
    // Stored for the deferred placement, which needs the owner's rectangle and gives up when the
    // owner has been cleared in the meantime.
    _tooltip_owner = owner;

    auto* column = new BoxContainer(Qt::Vertical, 8);
    column->setObjectName(QStringLiteral("TooltipColumn"));
    column->set_mouse_filter(MouseFilter::Ignore);
    auto* header = new BoxContainer(Qt::Horizontal, 10);
    header->set_mouse_filter(MouseFilter::Ignore);
    if (!icon.isNull()) {
        auto* image = new Control;
        image->setObjectName(QStringLiteral("TooltipIcon"));
        image->set_mouse_filter(MouseFilter::Ignore);
        image->set_custom_minimum_size(QSizeF(TOOLTIP_ICON, TOOLTIP_ICON));
        image->set_v_size_flags(Control::ShrinkCenter);
        // The icon is captured by value because the painter runs long after this call, when the
        // caller's image may be gone. QImage shares its pixels, so the copy is cheap.
        image->set_painter([icon](QPainter& painter, const Control& self) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(self.local_rect(), icon);
        });
        header->add_child(image);
    }
    auto* heading = new BoxContainer(Qt::Vertical, 2);
    heading->set_mouse_filter(MouseFilter::Ignore);
    heading->set_h_expand(true);
    Label* caption_label = tooltip_label(caption, 10, GOLD, false, 0, MenuSkin::font_weight(700, 1.0));
    caption_label->setObjectName(QStringLiteral("TooltipCaption"));
    heading->add_child(caption_label);
    // With an icon the title gets 273 - (40 + 10) = 223 units. The 10 must match the header's
    // spacing, or the header grows wider than the body text.
    const double title_width = TOOLTIP_TEXT_WIDTH - (icon.isNull() ? 0 : TOOLTIP_ICON + 10);
    Label* title_label = tooltip_label(title, 16, PAPER, true, title_width, MenuSkin::serif_bold());
    title_label->setObjectName(QStringLiteral("TooltipTitle"));
    heading->add_child(title_label);
    header->add_child(heading);
    column->add_child(header);
    Label* body = tooltip_label(text, 13, QColor(0xb9, 0xc4, 0xc6), true, TOOLTIP_TEXT_WIDTH);
    body->setObjectName(QStringLiteral("TooltipText"));
    column->add_child(body);
    _tooltip->add_child(column);

    _tooltip->set_size(_tooltip->minimum_size());
    _tooltip->show();
    // Placement is put off and measures the size again, so it works with the labels' settled
    // height and not just the size set above.
    FrameClock::defer(this, [this] { _position_tooltip(); });
}

void ArenaDraftScreen::_position_tooltip() {
    // The tooltip may have been hidden between the request and this deferred call, in which case
    // there is nothing to place.
    if (!_tooltip_owner || !_tooltip || !_tooltip->isVisible()) return;
    _tooltip->set_size(_tooltip->minimum_size());
    const double w = _tooltip->size().width(), h = _tooltip->size().height();
    // The tooltip draws one unit per physical pixel, and the layer's units are those pixels.
    const QRectF owner = layer_->mapRectFromItem(_tooltip_owner, _tooltip_owner->local_rect());
    // Near the top the tooltip goes below its owner, otherwise above. An owner with top 500 and a
    // tooltip 160 high give y = 500 - 160 - 12 = 328; an owner from 100 to 150 gives y = 160.
    double y = owner.top() < NEAR_TOP ? owner.bottom() + 10 : owner.top() - h - 12;
    // The inner max keeps the upper bound from dropping below the lower one, which std::clamp does
    // not allow. In a window too narrow for the tooltip, x stays at the left margin.
    const double x = std::clamp(owner.center().x() - w / 2, EDGE_MARGIN,
                                std::max(EDGE_MARGIN, _physical_size.width() - w - EDGE_MARGIN));
    y = std::clamp(y, EDGE_MARGIN, std::max(EDGE_MARGIN, _physical_size.height() - h - EDGE_MARGIN));
    // Everything above is in physical pixels, while the position is set in scaled units: x = 300
    // at a scale of 1.5 becomes 200.
    _tooltip->set_position(QPointF(x, y) / _ui_scale);
}

// Dropping the owner as well as hiding makes a placement that is still queued return early.
void ArenaDraftScreen::_hide_skill() {
    if (_tooltip) _tooltip->hide();
    _tooltip_owner = nullptr;
}

// --- the picked hero ---

void ArenaDraftScreen::_show_locked(const QString& id) {
    // Asking for the hero already rendered changes nothing, so repeated calls do not rebuild the
    // dossier or disturb the turned model. Another id rebuilds the whole view.
    if (!_locked || id == _chosen_rendered) return;
    _chosen_rendered = id;
    // Must come before the clear below, since the tooltip's owner may be a control of the old
    // dossier.
    _hide_skill();
    MenuSkin::clear(_locked);
    _actor_regions.clear();
    if (_backdrop) _backdrop->set_picked(id);

    auto* dossier = new DraftDossier;
    dossier->setObjectName(QStringLiteral("Dossier"));
    connect(dossier, &DraftDossier::skill_requested, this,
            [this](const QString& hero, const QString& kind, Control* owner) { _show_skill(hero, kind, owner); });
    connect(dossier, &DraftDossier::style_requested, this,
            [this](const QString& style, Control* owner) { _show_style(style, false, owner); });
    connect(dossier, &DraftDossier::tooltip_closed, this, [this] { _hide_skill(); });
    // The chosen sheet is kept on the screen object, so it outlives this dossier and is handed to
    // the next one through set_hero.
    connect(dossier, &DraftDossier::sheet_changed, this, [this](const QString& sheet) {
        _picked_sheet = sheet;
        _hide_skill();
    });
    _locked->add_child(dossier);
    _dossier = dossier;
    // Remembered so that _fit_picked can tell when a resize crosses the 800 pixel limit and fills
    // the dossier again just then.
    _last_dossier_short = _physical_size.height() <= 800;
    dossier->set_hero(id, _picked_sheet, _last_dossier_short);

    auto* input = new DraftButton;
    input->setObjectName(QStringLiteral("PickedModelInput"));
    input->set_cursor_shape(Qt::OpenHandCursor);
    // The actor is looked up when the event comes, not captured now, because the backdrop may have
    // replaced it since. Slot 0 holds the picked hero.
    input->gesture = [this](QEvent* event) {
        return _rotate_preview(event, _backdrop ? _backdrop->actor(0) : nullptr);
    };
    _locked->add_child(input);
    _model_input = input;

    auto* controls = new Control;
    controls->setObjectName(QStringLiteral("ModelControls"));
    controls->set_mouse_filter(MouseFilter::Ignore);
    auto* caption = new Control;
    caption->setObjectName(QStringLiteral("HeroCaption"));
    caption->set_mouse_filter(MouseFilter::Ignore);
    caption->set_size(QSizeF(270, 16));
    caption->set_painter([](QPainter& painter, const Control& self) {
        const QString text = QStringLiteral("ТВОЙ ГЛАДИАТОР");
        const QFont font = MenuSkin::at_px(MenuSkin::font_weight(700, 2.0), 11);
        painter.setFont(font);
        const double text_width = QFontMetricsF(font).horizontalAdvance(text);
        const double w = self.size().width(), mid = self.size().height() / 2;
        // The text is centred with a 32 unit rule on either side, 12 units away. In a width of 270
        // with text 150 wide, left is 60 and the rules run from 16 to 48 and from 222 to 254.
        const double left = (w - text_width) / 2;
        painter.fillRect(QRectF(left - 44, mid, 32, 1), GOLD);
        painter.fillRect(QRectF(left + text_width + 12, mid, 32, 1), GOLD);
        painter.setPen(GOLD);
        painter.drawText(self.local_rect(), Qt::AlignCenter, text);
    });
    controls->add_child(caption);
    _hero_caption = caption;
    auto* hint = new Label(QStringLiteral("Потяни, чтобы повернуть"));
    hint->setObjectName(QStringLiteral("TurnHint"));
    hint->set_style(MenuSkin::text_style(MenuSkin::font_weight(500), 12, MUTED));
    controls->add_child(hint);
    auto* reset = new DraftButton(QStringLiteral("↺"));
    reset->setObjectName(QStringLiteral("ResetTurn"));
    reset->make_quiet(QImage(), Qt::transparent, Qt::transparent, 16);
    connect(reset, &Button::pressed, this, [this] {
        if (_backdrop) _backdrop->reset_actor(0);
    });
    controls->add_child(reset);
    _locked->add_child(controls);
    _model_controls = controls;

    _locked->show();
    _fit_picked();
}

void ArenaDraftScreen::_fit_picked() {
    // The parts are created together in _show_locked, so a call before the first pick ends here.
    if (!_locked || !_dossier || !_model_input || !_model_controls) return;
    const double W = _locked->size().width(), H = _locked->size().height();
    const bool compact = _physical_size.height() <= 800;
    // A view left hidden by a reset keeps its hero until the next pick redraws it.
    if (compact != _last_dossier_short && _is_locked()) {
        _last_dossier_short = compact;
        _dossier->set_hero(_selected_id, _picked_sheet, compact);
    }
    _dossier->fit(H);
    // The dossier's column takes the first 378 units and the model gets the rest, but at least 80.
    // With W = 1100 the model is 722 wide and the 270 wide controls start at 378 + 226 = 604.
    const double model_width = std::max(80.0, W - 378);
    _model_input->set_rect(QRectF(378, 0, model_width, H));
    _model_controls->set_rect(QRectF(378 + (model_width - 270) / 2, H - 80, 270, 80));
    // The offset inside the controls shrinks as the view grows: 32 at H = 600 and 22 at H = 800.
    const double caption_y = 62 - H * 0.05;
    if (_hero_caption) _hero_caption->set_position(QPointF(0, caption_y));
    if (auto* hint = _model_controls->find(QStringLiteral("TurnHint"))) {
        hint->set_size(hint->minimum_size());
        // The 30 units leave room for the reset button, so hint and button are centred roughly as
        // one group. A hint 150 wide starts at 45.
        hint->set_position(QPointF((270 - hint->size().width() - 30) / 2, caption_y + 22));
    }
    if (auto* reset = _model_controls->find(QStringLiteral("ResetTurn"))) {
        reset->set_size(QSizeF(26, 22));
        // Reads the hint's width, so the hint must be sized first. For a width of 150 its right
        // edge is (270 + 150 - 30) / 2 = 195, and the button starts at 201.
        const double hint_right = (270 + _model_controls->find(QStringLiteral("TurnHint"))->size().width() - 30) / 2;
        reset->set_position(QPointF(hint_right + 6, caption_y + 18));
    }
    // The actors' rectangles follow from the sizes set here, so they are synced in a deferred
    // call, after this pass is done.
    FrameClock::defer(this, [this] { _sync_actor_rects(); });
}
