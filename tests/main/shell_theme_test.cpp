// The shared theme as the shell's start-up installs it: the Qt widgets the screens make (the
// editors' input fields among them) and Qt's own tooltip take its font size, text, disabled
// text, selection and caret colours and its tooltip panel, even under a field's own sheet.

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QStyle>
#include <QToolTip>
#include <QWidget>
#include <gtest/gtest.h>

#include "main/shell_fixture.h"
#include "ui/controls/line_edit_field.h"
#include "ui/devtools/card_editor_screen.h"
#include "ui/kit/ui_kit.h"

namespace {

int distance(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// The brightest pixel of the widget's picture: the core of its text on the editors' dark
// fields.
QColor brightest(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    QColor best(0, 0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() + c.green() + c.blue() > best.red() + best.green() + best.blue()) best = c;
        }
    return best;
}

// Whatever an earlier start-up of this process installed, gone.
void forget_the_theme() {
    QFont plain = QApplication::font();
    plain.setPixelSize(23);
    QApplication::setFont(plain);
    QApplication::setPalette(QApplication::style()->standardPalette());
    QToolTip::setPalette(QApplication::style()->standardPalette());
    QToolTip::setFont(plain);
    qApp->setStyleSheet(QString());
    ProxyField::set_theme_sheet(QString());
    LineEditField::set_default_caret_colour(QColor());
}

}  // namespace

TEST_F(ShellTest, TheSharedThemeReachesTheEditorsFieldsAndQtsTooltip) {
    forget_the_theme();
    parts_.editor = nullptr;  // the real card editor
    start();
    auto* editor = screen<CardEditorScreen>("editor");
    ASSERT_NE(editor, nullptr);
    const UiTheme& theme = UiKit::theme();

    EXPECT_EQ(QApplication::font().pixelSize(), theme.font_size);
    EXPECT_EQ(QApplication::palette().color(QPalette::Text), theme.text);

    // A line edit: its text, the text disabled (its sheet sets a colour of its own), the
    // selection, and the caret.
    LineEditField* name = editor->name_field();
    ASSERT_NE(name, nullptr);
    QLineEdit* edit = name->line_edit();
    edit->resize(260, 32);
    edit->setText("ЖЖЖЖ");
    EXPECT_LT(distance(brightest(edit), theme.text), 40) << brightest(edit).name().toStdString();
    name->set_disabled(true);
    const QColor disabled = brightest(edit);
    EXPECT_LT(distance(disabled, theme.disabled_text), 40) << disabled.name().toStdString();
    EXPECT_GT(distance(disabled, theme.text), 100) << disabled.name().toStdString();
    name->set_disabled(false);
    // Selected spaces: their width of the middle row is the selection colour.
    edit->setText("ЖЖЖЖ      ");
    edit->setSelection(4, 6);
    const QImage selected = edit->grab().toImage();
    int behind = 0;
    for (int x = 0; x < selected.width(); ++x)
        if (distance(selected.pixelColor(x, selected.height() / 2), theme.selection) <= 6) ++behind;
    EXPECT_GE(behind, QFontMetrics(edit->font()).horizontalAdvance("      ") - 2);
    EXPECT_EQ(name->caret_colour(), theme.caret);
    EXPECT_EQ(edit->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, edit), 0)
        << "Qt's own caret would draw over the theme's";
    EXPECT_EQ(editor->search_field()->caret_colour(), theme.caret);

    // Qt's tooltip: the theme's panel and text size.
    QToolTip::showText(QPoint(200, 200), "Подсказка к полю");
    QWidget* tip = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "qtooltip_label" && widget->isVisible()) tip = widget;
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->font().pixelSize(), theme.tooltip_font_size);
    const QImage picture = tip->grab().toImage();
    EXPECT_LT(distance(picture.pixelColor(picture.width() / 2, 0), theme.tooltip_panel.border_color), 12)
        << picture.pixelColor(picture.width() / 2, 0).name().toStdString();
    EXPECT_LT(distance(picture.pixelColor(3, picture.height() / 2), theme.tooltip_panel.background), 12)
        << picture.pixelColor(3, picture.height() / 2).name().toStdString();
    EXPECT_LT(distance(brightest(tip), theme.tooltip_text), 40) << brightest(tip).name().toStdString();
    QToolTip::hideText();
}
