/*
 * Polls the mouse on each frame, looks up the control below it and shows that control's tip in one
 * reused panel beside the pointer. A refresh runs control_at(), then hover_text(), and hides the
 * panel when the text comes back empty. Otherwise wrapping and measuring are redone only for a
 * text that differs from applied_, while the position is worked out every time.
 */
#include "ui/controls/tooltip_layer.h"

#include <QEvent>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStringList>
#include <algorithm>

#include "ui/controls/frame_clock.h"
#include "ui/paint/style_box.h"

namespace {

StyleBox panel_box() {
    StyleBox box;
    box.background = QColor::fromRgbF(0.035f, 0.065f, 0.125f, 0.97f);
    box.border_color = QColor::fromRgbF(0.91f, 0.71f, 0.27f, 0.6f);
    box.set_border_width(1);
    box.set_radius(5);
    box.set_content_margins(11, 8, 11, 8);
    box.shadow_color = QColor::fromRgbF(0, 0, 0, 0.55f);
    box.shadow_size = 8;
    return box;
}

}  // namespace

// The panel and its one label in a single control: the style box, then the wrapped text.
class TooltipLayer::Panel : public Control {
public:
    explicit Panel(QGraphicsItem* parent) : Control(parent) {
        setObjectName("TooltipPanel");
        // Also keeps the panel out of control_at(), so a tip lying under the pointer does not
        // become the hovered control.
        set_mouse_filter(MouseFilter::Ignore);
        hide();
    }
    void set_text(const QString& text) {
        text_ = text;
        update_minimum_size();
        update();
    }
    QString text() const { return text_; }

protected:
    QSizeF content_minimum_size() const override {
        const QMarginsF m = box_.content_margins;
        return TextPainter::measure(text_, style_) + QSizeF(m.left() + m.right(), m.top() + m.bottom());
    }
    void draw(QPainter& painter) override {
        paint_style_box(painter, local_rect(), box_);
        TextPainter::draw(painter, box_.content_rect(local_rect()), text_, style_);
    }

private:
    StyleBox box_ = panel_box();
    TextStyle style_ = TooltipLayer::label_style();
    QString text_;
};

TooltipLayer::TooltipLayer(QGraphicsItem* parent) : Control(parent) {
    setObjectName("TooltipLayer");
    set_z_index(LAYER_ORDER);
    set_mouse_filter(MouseFilter::Ignore);
    set_full_rect();
    panel_ = new Panel(this);
    panel_->set_z_index(PANEL_ORDER);
    FrameClock::on_frame(
        this,
        [this](double) {
            mouse_.watch(scene());
            refresh(mouse_.pos());
        },
        FrameClock::Pause::Continues);
    mouse_.watch(scene());
}

Control* TooltipLayer::panel() const { return panel_; }

TextStyle TooltipLayer::label_style() {
    TextStyle style;
    style.pixel_size = 12;
    style.color = QColor(0xe8, 0xed, 0xf5);
    style.outline_width = 4;
    style.outline_color = QColor::fromRgbF(0.02f, 0.03f, 0.05f, 0.95f);
    return style;
}

// The nearest control with a non-blank tip wins, yet the walk goes on upwards, because
// SUPPRESS_FLAG on an ancestor silences the tip too. A parent that is not a Control ends the walk.
QString TooltipLayer::hover_text(const Control* hovered) {
    QString found;
    for (const Control* c = hovered; c != nullptr; c = dynamic_cast<const Control*>(c->parentItem())) {
        if (c->meta(SUPPRESS_FLAG, false).toBool()) return {};
        if (found.isNull() && !c->tooltip_text().trimmed().isEmpty()) found = c->tooltip_text();
    }
    return found;
}

// Breaks greedily at spaces and keeps the text's own line breaks, blank lines included. A single
// word wider than MAX_WIDTH is not split: it gets a line to itself.
QString TooltipLayer::wrap(const QString& text) {
    const TextStyle style = label_style();
    QStringList lines;
    for (const QString& paragraph : text.split('\n')) {
        QString line;
        for (const QString& word : paragraph.split(' ')) {
            if (line.isEmpty()) {
                line = word;
                continue;
            }
            const QString joined = line + ' ' + word;
            if (TextPainter::line_width(joined, style) > MAX_WIDTH) {
                lines << line;
                line = word;
            } else {
                line = joined;
            }
        }
        lines << line;
    }
    return lines.join('\n');
}

Control* TooltipLayer::control_at(QPointF scene_pos) const {
    if (scene() == nullptr) return nullptr;
    for (QGraphicsItem* item : scene()->items(scene_pos, Qt::IntersectsItemShape, Qt::DescendingOrder)) {
        auto* control = dynamic_cast<Control*>(item);
        if (control == nullptr || control->mouse_filter() == MouseFilter::Ignore) continue;
        return control;
    }
    return nullptr;
}

void TooltipLayer::refresh(QPointF scene_pos) {
    const QString text = hover_text(control_at(scene_pos));
    if (text.isEmpty()) {
        if (panel_->isVisible()) panel_->hide();
        return;
    }
    if (text != applied_) {
        // Measuring and wrapping only when the text changes keeps the per-frame work small.
        panel_->set_text(wrap(text));
        // Holds the unwrapped text, since the comparison above is made before wrapping.
        applied_ = text;
        ++wraps_;
        panel_->set_size(panel_->minimum_size());
    }
    panel_->show();
    // Panel size and gaps are in the layer's units, so the scene point is converted before they
    // are combined.
    const QPointF mouse = mapFromScene(scene_pos);
    const QSizeF area = size();
    const QSizeF box = panel_->size();
    QPointF at = mouse + OFFSET;
    // On overflow the panel flips to the other side of the pointer, its right edge then FLIP_GAP
    // left of the mouse. Each axis flips on its own.
    if (at.x() + box.width() > area.width() - EDGE) at.setX(mouse.x() - box.width() - FLIP_GAP);
    if (at.y() + box.height() > area.height() - EDGE) at.setY(mouse.y() - box.height() - FLIP_GAP);
    // The inner max keeps the upper bound from falling below EDGE, as std::clamp requires; a panel
    // too wide for the area starts at EDGE and runs over the far side.
    at.setX(std::clamp(at.x(), EDGE, std::max(EDGE, area.width() - box.width() - EDGE)));
    at.setY(std::clamp(at.y(), EDGE, std::max(EDGE, area.height() - box.height() - EDGE)));
    panel_->set_position(at);
}

QVariant TooltipLayer::itemChange(GraphicsItemChange change, const QVariant& value) {
    // Covers a layer that is built first and put into a scene later.
    if (change == ItemSceneHasChanged) mouse_.watch(scene());
    return Control::itemChange(change, value);
}
