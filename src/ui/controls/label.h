#pragma once
// Label: a text control. Plain text by default, drawn by TextPainter in its TextStyle; rich
// text only through set_markup, which goes through BracketMarkup so that anything outside a
// known tag shows literally. Its minimum size is the text's: one line's width, or with wrap
// on, the height of the lines at its current width (and no width of its own, so a custom
// minimum width sets where it wraps at least). Ignores the mouse.

#include <QString>

#include "ui/controls/control.h"
#include "ui/paint/text_painter.h"

class Label : public Control {
    Q_OBJECT
public:
    explicit Label(const QString& text = {}, QGraphicsItem* parent = nullptr);

    QString text() const { return text_; }
    void set_text(const QString& text);
    // Square-bracket markup shown as rich text; set_text returns the label to plain text.
    void set_markup(const QString& markup);
    bool is_rich() const { return rich_; }
    const TextStyle& style() const { return style_; }
    void set_style(const TextStyle& style);
    void set_font_size(int pixel_size);
    void set_colour(const QColor& colour);
    void set_wrap(bool wrap);
    void set_alignment(Qt::Alignment alignment);
    // The lines shown at the current width.
    std::vector<QString> lines() const;

protected:
    QSizeF content_minimum_size() const override;
    void draw(QPainter& painter) override;

private:
    double layout_width() const;
    void changed();

    QString text_;
    QString html_;
    bool rich_ = false;
    TextStyle style_;
};
