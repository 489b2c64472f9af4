// The input fields of the menu kit: the search field and the drop-down list, Qt widgets in
// proxies styled to the menu's look.
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>

#include "ui/controls/combo_field.h"
#include "ui/controls/line_edit_field.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/menu_skin.h"

namespace {

QString css(const QColor& c) {
    return c.name(QColor::HexRgb);
}

// The raised look as a style sheet: its gradient and edge (the widgets draw no nine-slice).
QString raised_css(const QColor& top, const QColor& bottom, const QColor& edge) {
    return QString("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2); "
                   "border: 1px solid %3;")
        .arg(css(top), css(bottom), css(edge));
}

// The open list: the menu's panel under the field's edge, rows of the menu's text size with
// the hovered row lit and the chosen one in gold.
const ListLook LIST{MenuSkin::PANEL, QColor(0x40, 0x54, 0x5f), MenuSkin::TEXT, QColor(0x20, 0x34, 0x3f),
                    QColor(0x2a, 0x34, 0x2f), QColor(0xf5, 0xe7, 0xc4), 34, 0};

void set_face(QWidget* widget, const QFont& face, int px) {
    widget->setFont(MenuSkin::at_px(face, px));
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Text, MenuSkin::TEXT);
    palette.setColor(QPalette::ButtonText, MenuSkin::TEXT);
    palette.setColor(QPalette::PlaceholderText, MenuSkin::MUTED);
    palette.setColor(QPalette::Highlight, QColor(0x2a, 0x34, 0x2f));
    palette.setColor(QPalette::HighlightedText, QColor(0xf5, 0xe7, 0xc4));
    widget->setPalette(palette);
}

}  // namespace

LineEditField* MenuSkin::search(Control* parent, const QString& hint, const QRectF& rect,
                                std::function<void(const QString&)> action) {
    auto* field = new LineEditField;
    field->set_placeholder(hint);
    set_face(field->line_edit(), font(), 16);
    field->set_style_sheet(QString("QLineEdit { background: %1; border: 1px solid %2; color: %3; "
                                   "padding: 0px 12px; }"
                                   "QLineEdit:focus { background: %4; border: 1px solid %5; }")
                               .arg(css(QColor(0x0a, 0x17, 0x20)), css(EDGE), css(TEXT),
                                    css(QColor(0x10, 0x22, 0x2e)), css(GOLD)));
    if (action) QObject::connect(field, &LineEditField::text_changed, field, std::move(action));
    if (parent) parent->add_child(field);
    field->set_rect(rect);
    return field;
}

int MenuSkin::clamp_option(int selected, int count) {
    return count <= 0 ? 0 : std::clamp(selected, 0, count - 1);
}

ComboField* MenuSkin::option(Control* parent, const QStringList& entries, const QRectF& rect, int selected,
                             std::function<void(int)> action) {
    auto* field = new ComboField;
    for (const QString& entry : entries) field->add_item(entry);
    set_face(field->combo(), font(), 14);
    const QString normal = raised_css(QColor(0x17, 0x21, 0x26), QColor(0x1d, 0x28, 0x2d), QColor(0x40, 0x54, 0x5f));
    const QString hover = raised_css(QColor(0x23, 0x30, 0x39), QColor(0x1a, 0x27, 0x30), QColor(0x85, 0x9a, 0xa5));
    const QString pressed = raised_css(QColor(0x13, 0x20, 0x28), QColor(0x17, 0x26, 0x2f), QColor(0xb5, 0xc5, 0xcf));
    const QString disabled = raised_css(QColor(0x17, 0x21, 0x26), QColor(0x1d, 0x28, 0x2d), QColor(0x33, 0x41, 0x49));
    // 12 to the left of the text, 28 to the right for the drop-down arrow.
    field->set_style_sheet(QString("QComboBox { %1 color: %5; padding: 0px 28px 0px 12px; }"
                                   "QComboBox:hover { %2 }"
                                   "QComboBox:on { %3 }"
                                   "QComboBox:disabled { %4 color: %6; }"
                                   "QComboBox::drop-down { border: none; width: 28px; }")
                                   .arg(normal, hover, pressed, disabled, css(TEXT), css(MUTED)) +
                           UiKit::list_sheet(LIST));
    // The drop-down arrow in the room on the right: a chevron over the widget.
    auto* arrow = new Control;
    arrow->setObjectName("option_arrow");
    arrow->set_mouse_filter(Control::MouseFilter::Ignore);
    arrow->set_painter([](QPainter& painter, const Control& self) {
        const QPointF c = self.local_rect().center();
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(MUTED, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF{c + QPointF(-4.5, -2), c + QPointF(0, 2.5), c + QPointF(4.5, -2)});
        painter.restore();
    });
    field->add_child(arrow);
    arrow->set_anchors(1, 0, 1, 1, QMarginsF(-28, 0, 0, 0));
    field->set_selected(clamp_option(selected, static_cast<int>(entries.size())));
    if (action) QObject::connect(field, &ComboField::item_selected, field, std::move(action));
    if (parent) parent->add_child(field);
    field->set_rect(rect);
    arrow->apply_anchors(field->size());
    return field;
}
