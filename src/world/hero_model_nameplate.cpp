// HeroModel: the nameplate over the hero — its fitted name, its colours and its size on screen.
// The plate is painted with QPainter into a canvas shown on a billboard; it is painted again
// only when its name, outcome or highlight change, so a still plate costs no upload.
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "ui_base/ui_fonts.h"
#include "world/hero_model.h"
#include "world/render/billboard.h"
#include "world/render/canvas_texture.h"

namespace {

// Fits a hero's name into a limited width, sizes a canvas to it and hangs that canvas over the
// model as a billboard. Text, icon and colours are cached in members when the plate is built, and
// the painter callback reads only those, so a change shows only once the cached value is altered
// and the billboard refreshed. Outcome and highlight both end in one colour choice, which asks for
// the repaint. Scaling by camera distance is separate and paints nothing. The icon source is
// shared by all models and must be installed before a plate is built to appear on it.
HeroModel::IconSource& icon_source() {
    static HeroModel::IconSource source;
    return source;
}

const QColor PANEL_BG = QColor::fromRgbF(0.05f, 0.07f, 0.11f, 0.82f);
const QColor OUTLINE = QColor::fromRgbF(0.02f, 0.03f, 0.05f, 0.95f);
constexpr int ICON_SIZE = 64;
constexpr int ICON_GAP = 12;
constexpr int RADIUS = 16;

// Measuring and painting both take their font from here; with two different fonts the fitted width
// would no longer match the drawn text.
QFont name_font() { return UiFonts::font(HeroModel::NAME_FONT_SIZE); }

}  // namespace

// Plates already built keep the icon they fetched; a new source reaches only later builds.
void HeroModel::set_icon_source(IconSource source) { icon_source() = std::move(source); }

// Measures the text exactly as given, without the upper-casing or shortening of _fitted_name.
int HeroModel::name_width(const std::string& text) {
    const QFontMetrics metrics(name_font());
    return metrics.horizontalAdvance(QString::fromStdString(text));
}

// Upper-cases before measuring, since capitals change the width. A name that is too wide loses
// characters from its end until it fits together with the dots. At least one character is tried,
// so the loop ends even if that still exceeds the limit.
std::string HeroModel::_fitted_name(const std::string& raw) {
    QString name = QString::fromStdString(raw).toUpper();
    const QFontMetrics metrics(name_font());
    if (metrics.horizontalAdvance(name) <= NAME_MAX_WIDTH) return name.toStdString();
    while (name.size() > 1 && metrics.horizontalAdvance(name + "...") > NAME_MAX_WIDTH) {
        // Spaces left at the cut go too, so "IRON KING" cut after "IRON " gives "IRON..." and not
        // "IRON ...".
        name.chop(1);
        while (!name.isEmpty() && name.back().isSpace()) name.chop(1);
    }
    return (name + "...").toStdString();
}

// Takes the raw name and fits it itself, so the width belongs to the text that is really painted.
int HeroModel::plate_width_for(const std::string& name) {
    const int w = name_width(_fitted_name(name));
    return std::clamp(static_cast<int>(std::ceil(w + PLATE_PADDING)), PLATE_MIN_WIDTH, PLATE_MAX_WIDTH);
}

void HeroModel::_build_nameplate() {
    plate_text_ = _fitted_name(display_name);
    plate_icon_ = icon_source() ? icon_source()(hero_id) : QImage();
    // The same pair as the default branch of apply_outcome_colors, so a first default outcome
    // without highlight finds nothing changed and skips the repaint.
    plate_name_color_ = QColor(0xe7, 0xed, 0xf5);
    plate_border_color_ = QColor(0x2a, 0x36, 0x46);
    nameplate_ = std::make_shared<CanvasTexture>(QSize(plate_width_for(display_name), PLATE_HEIGHT));
    nameplate_->set_redraw_every_frame(false);
    // The canvas is shared with the billboard and may outlive the model, so the painter holds a
    // handle and paints nothing once the model is gone.
    NodeHandle<HeroModel> self = handle<HeroModel>();
    nameplate_->set_painter([self](QPainter& painter, const QSize& size) {
        if (HeroModel* m = self.get()) m->paint_plate(painter, size);
    });
    auto* sprite = create_child<Billboard>("Nameplate");
    sprite->set_pixel_size(NAMEPLATE_PIXEL_SIZE);
    sprite->set_no_depth_test(true);
    sprite->set_position({0.0f, 2.7f, 0.0f});
    sprite->set_canvas(nameplate_);
    nameplate_sprite_ = sprite->handle<Billboard>();
}

void HeroModel::paint_plate(QPainter& painter, const QSize& size) const {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The 2 pixel inset leaves room for the border pen, whose outer half would otherwise be cut
    // off at the canvas edge.
    const QRectF panel = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(2, 2, -2, -2);
    painter.setPen(QPen(plate_border_color_, 2.0));
    painter.setBrush(PANEL_BG);
    painter.drawRoundedRect(panel, RADIUS, RADIUS);

    const QFont font = name_font();
    const QFontMetrics metrics(font);
    const QString text = QString::fromStdString(plate_text_);
    const int w = metrics.horizontalAdvance(text);
    // Icon and name are centred as one row. With a text width of 200 on a 400 wide plate the row
    // is 276, so the icon spans 62 to 126 and the text starts at 138. The icon's space is kept
    // even when there is no icon.
    const double row = ICON_SIZE + ICON_GAP + w;
    const double left = (size.width() - row) / 2.0;
    const QRectF icon(left, (size.height() - ICON_SIZE) / 2.0, ICON_SIZE, ICON_SIZE);
    if (!plate_icon_.isNull()) painter.drawImage(icon, plate_icon_);

    if (text.isEmpty()) return;
    QPainterPath path;
    // Centres the font's full height, not the baseline: at height 100, ascent 40 and descent 10
    // the baseline is 65, and the text fills 25 to 75.
    const double baseline = size.height() / 2.0 + (metrics.ascent() - metrics.descent()) / 2.0;
    path.addText(QPointF(icon.right() + ICON_GAP, baseline), font, text);
    QColor outline = plate_border_color_;
    outline.setRgbF(outline.redF() * 0.55f, outline.greenF() * 0.55f, outline.blueF() * 0.55f, OUTLINE.alphaF());
    painter.setBrush(Qt::NoBrush);
    // The stroke is centred on the glyph edge, so 4 of its 8 pixels show outside. The fill has to
    // come second to cover the inner half.
    painter.setPen(QPen(outline, 8.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    painter.setPen(Qt::NoPen);
    painter.setBrush(plate_name_color_);
    painter.drawPath(path);
}

// A win or loss outranks the highlight, which shows only while the outcome is neither.
void HeroModel::apply_outcome_colors() {
    const QColor name_before = plate_name_color_;
    const QColor border_before = plate_border_color_;
    if (outcome_ == "win") {
        plate_name_color_ = QColor(0xff, 0xd7, 0x5a);
        plate_border_color_ = QColor(0xe6, 0xbe, 0x48);
    } else if (outcome_ == "lose") {
        plate_name_color_ = QColor(0xff, 0x6a, 0x4a);
        plate_border_color_ = QColor(0xc8, 0x40, 0x2f);
    } else if (highlighted_) {
        plate_name_color_ = QColor(0x9f, 0xc0, 0xff);
        plate_border_color_ = QColor(0x4a, 0x76, 0xc4);
    } else {
        plate_name_color_ = QColor(0xe7, 0xed, 0xf5);
        plate_border_color_ = QColor(0x2a, 0x36, 0x46);
    }
    // Every round sets each plate's outcome again; a plate whose colours stay is not painted.
    if (plate_name_color_ == name_before && plate_border_color_ == border_before) return;
    if (Billboard* sprite = nameplate_sprite_.get()) sprite->refresh();
}

void HeroModel::set_nameplate_outcome(const std::string& state) {
    // Stored even without a plate, because set_highlight reads it.
    outcome_ = state;
    if (!nameplate_) return;
    apply_outcome_colors();
    // The clip waits on neither colours nor a change of outcome: every "win" call gets here, but a
    // dead hero or one in a timed attack is left alone.
    if (state == "win" && mesh_mode_ && !dead_ && timed_attack_id_.empty()) {
        state_ = "victory";
        _play_mesh_clip("victory");
    }
}

// During another outcome the flag is only remembered; it takes effect when the outcome is next set
// to one that is neither win nor lose.
void HeroModel::set_highlight(bool value) {
    highlighted_ = value;
    if (outcome_ == "default") set_nameplate_outcome("default");
}

void HeroModel::update_nameplate(const glm::vec3& camera_pos) {
    Billboard* sprite = nameplate_sprite_.get();
    if (!sprite) return;
    const float d = glm::length(global_position() - camera_pos);
    // The target width grows with distance between 30 and about 133 units, which keeps the plate's
    // size on screen steady there. Nearer it stays at 3.6, farther at 16.
    const float target = std::clamp(0.12f * d, 3.6f, 16.0f);
    float s = std::abs(transform().scale.x);
    if (s == 0.0f) s = 1.0f;
    // The billboard is a child of the model and inherits its scale, so that is divided out: at
    // scale 2, k is half as large. The fixed texture width, not this plate's own, keeps lettering
    // equally large on short and long plates.
    const float k = target / std::max(NAMEPLATE_TEX_WIDTH * NAMEPLATE_PIXEL_SIZE * s, 0.001f);
    sprite->set_scale({k, k, 1.0f});
}

void HeroModel::set_nameplate_visible(bool value) {
    if (Billboard* sprite = nameplate_sprite_.get()) sprite->set_visible(value);
}

// Lasts only until the next update_nameplate, which sets the same scale.
void HeroModel::set_nameplate_scale(float factor) {
    if (Billboard* sprite = nameplate_sprite_.get()) sprite->set_scale({factor, factor, 1.0f});
}
