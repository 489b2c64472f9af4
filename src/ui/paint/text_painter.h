#pragma once
// TextPainter: measuring and drawing of every text the controls show. Plain text goes through
// QTextLayout line by line (family fallback lists, weight, letter spacing, wrapping that
// breaks a word longer than the line, an ellipsis, a line limit and an outline); rich text,
// which only BracketMarkup produces, goes through QTextDocument. Static functions; the only
// state is a per-thread cache of single lines laid out for drawing.

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

class QPainter;

struct TextStyle {
    // Tried in order; the default is the game's UI font list.
    QStringList families;
    int pixel_size = 15;
    QFont::Weight weight = QFont::Normal;
    bool italic = false;
    // Extra space after every character, in units.
    double letter_spacing = 0;
    QColor color{255, 255, 255};
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    // Wrap at word boundaries within the width; a word longer than a line is broken.
    bool wrap = false;
    // Cut text that does not fit (past the width, or past max_lines) with "…".
    bool ellipsis = false;
    // At most this many lines; 0 means no limit.
    int max_lines = 0;
    // A stroke of this width around every glyph, drawn under the fill.
    double outline_width = 0;
    QColor outline_color{0, 0, 0};

    TextStyle();
    QFont font() const;
};

class TextPainter {
public:
    static constexpr QChar ELLIPSIS = QChar(0x2026);

    // The lines the text breaks into within width (0: no width limit, so no wrap and no
    // ellipsis), after the line limit and the ellipsis.
    static std::vector<QString> lines(const QString& text, const TextStyle& style,
                                      double width = 0);
    // The size those lines take: the widest line by the line count times the line spacing.
    static QSizeF measure(const QString& text, const TextStyle& style, double width = 0);
    // Lays the text out within rect's width and draws it aligned inside rect.
    static void draw(QPainter& painter, const QRectF& rect, const QString& text,
                     const TextStyle& style);
    // The natural width of one line of text.
    static double line_width(const QString& line, const TextStyle& style);

    // Rich text (Qt's HTML subset, as BracketMarkup writes it) wrapped within width when
    // style.wrap is set and width > 0, in the style's font, colour and alignment.
    static QSizeF measure_rich(const QString& html, const TextStyle& style, double width = 0);
    static void draw_rich(QPainter& painter, const QRectF& rect, const QString& html,
                          const TextStyle& style);
};
