#include "ui/paint/text_painter.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRawFont>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "ui_base/ui_fonts.h"

TextStyle::TextStyle() : families(UiFonts::families()) {}

QFont TextStyle::font() const {
    QFont f;
    f.setFamilies(families.isEmpty() ? UiFonts::families() : families);
    f.setPixelSize(std::max(1, pixel_size));
    f.setWeight(weight);
    f.setItalic(italic);
    if (letter_spacing != 0) f.setLetterSpacing(QFont::AbsoluteSpacing, letter_spacing);
    return f;
}

namespace {

// One paragraph (no line breaks) laid out at width; no width means one unbroken line.
std::vector<QString> wrap_paragraph(const QString& paragraph, const QFont& font, double width,
                                    bool wrap) {
    if (!wrap || width <= 0 || paragraph.isEmpty()) return {paragraph};
    QTextLayout layout(paragraph, font);
    QTextOption option;
    // Word boundaries first; a word wider than the line breaks anywhere inside it.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    std::vector<QString> out;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        out.push_back(paragraph.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    for (QString& s : out) {
        while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
    }
    if (out.empty()) out.push_back(QString());
    return out;
}

double natural_width(const QString& line, const QFont& font) {
    if (line.isEmpty()) return 0;
    QTextLayout layout(line, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine l = layout.createLine();
    l.setLineWidth(std::numeric_limits<float>::max() / 4);
    layout.endLayout();
    return l.naturalTextWidth();
}

// The longest start of text (cut at a character boundary) that with "…" fits width; "…"
// alone when nothing does.
QString elide_to(const QString& text, const QFont& font, double width) {
    QString trimmed = text;
    while (!trimmed.isEmpty() && trimmed.back().isSpace()) trimmed.chop(1);
    QTextLayout bounds(trimmed, font);
    int lo = 0, hi = static_cast<int>(trimmed.size());
    // Binary search on the cut; widths grow with the prefix length.
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (natural_width(trimmed.left(mid) + TextPainter::ELLIPSIS, font) <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    while (lo > 0 && !bounds.isValidCursorPosition(lo)) --lo;
    QString head = trimmed.left(lo);
    while (!head.isEmpty() && head.back().isSpace()) head.chop(1);
    return head + TextPainter::ELLIPSIS;
}

QString normalised(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QChar('\r'), QChar('\n'));
    return t;
}

double line_height(const QFont& font) { return QFontMetricsF(font).lineSpacing(); }

// One line laid out in one font, kept between paints: the interface draws the same texts
// every frame, and laying them out again and fetching every outline glyph from the font each
// time was most of what its painting cost.
struct LaidLine {
    QTextLayout layout;
    double width = 0;
    bool has_outline = false;
    QPainterPath outline;
    // The outline's stroke as a filled area, for stroke_width: stroking the glyph outlines
    // anew every frame was what an outlined text cost most, while a kept path also lets the
    // paint engine keep its tessellation.
    double stroke_width = -1;
    QPainterPath stroke;
    // Outline and stroke drawn once into a picture for an unscaled painter: the paint engine
    // broke both paths into triangles again on every frame, the most an outlined text cost.
    // One for each colour, width and sub-pixel offset it is drawn at: the same short text
    // ("0", "0%") shows in several places of one frame.
    struct Picture {
        QImage image;
        QRgb colour = 0;
        double width = -1;
        QPointF offset;
        QPoint origin;
    };
    std::vector<Picture> pictures;
};

struct TextKey {
    QString text;
    QFont font;
    bool operator==(const TextKey& other) const { return text == other.text && font == other.font; }
};

size_t qHash(const TextKey& key, size_t seed = 0) { return qHashMulti(seed, key.text, key.font); }

// Texts that change every frame (timers, counters) would otherwise grow the caches without
// end; starting again is cheap next to what they save.
constexpr qsizetype CACHE_LIMIT = 4096;

const std::shared_ptr<LaidLine>& laid_line_ptr(const QString& text, const QFont& font) {
    thread_local QHash<TextKey, std::shared_ptr<LaidLine>> cache;
    TextKey key{text, font};
    if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;
    if (cache.size() >= CACHE_LIMIT) cache.clear();
    auto line = std::make_shared<LaidLine>();
    line->layout.setText(text);
    line->layout.setFont(font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    line->layout.setTextOption(option);
    // Without this the layout drops its shaped glyphs after laying out, and every draw shaped
    // the line again.
    line->layout.setCacheEnabled(true);
    line->layout.beginLayout();
    QTextLine l = line->layout.createLine();
    l.setLineWidth(std::numeric_limits<float>::max() / 4);
    l.setPosition(QPointF(0, 0));
    line->layout.endLayout();
    line->width = l.naturalTextWidth();
    return *cache.insert(std::move(key), std::move(line));
}

LaidLine& laid_line(const QString& text, const QFont& font) { return *laid_line_ptr(text, font); }

// The glyphs' inside, then the stroke, each blended once, as a pen and brush would.
void fill_outline(QPainter& painter, const LaidLine& line, const QColor& colour) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(line.outline);
    painter.drawPath(line.stroke);
}

void draw_outline_picture(QPainter& painter, LaidLine& line, QPointF device_pos,
                          const TextStyle& style) {
    const QPointF whole(std::floor(device_pos.x()), std::floor(device_pos.y()));
    // Quarter pixels: a text that sits still draws from the same picture every frame.
    const QPointF offset(std::round((device_pos.x() - whole.x()) * 4) / 4,
                         std::round((device_pos.y() - whole.y()) * 4) / 4);
    const QRgb colour = style.outline_color.rgba();
    auto kept = std::find_if(line.pictures.begin(), line.pictures.end(), [&](const auto& p) {
        return p.colour == colour && p.width == style.outline_width && p.offset == offset;
    });
    if (kept == line.pictures.end()) {
        // A text that moves or fades would otherwise keep a picture for every step.
        constexpr std::size_t PICTURE_LIMIT = 8;
        if (line.pictures.size() >= PICTURE_LIMIT) line.pictures.erase(line.pictures.begin());
        const QRect bounds = line.stroke.boundingRect()
                                 .united(line.outline.boundingRect())
                                 .translated(offset)
                                 .toAlignedRect()
                                 .adjusted(-1, -1, 1, 1);
        QImage picture(bounds.size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        // As the paint engine fills these paths on the window: without edge smoothing.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.translate(offset - QPointF(bounds.topLeft()));
        fill_outline(p, line, style.outline_color);
        p.end();
        line.pictures.push_back({std::move(picture), colour, style.outline_width, offset,
                                 bounds.topLeft()});
        kept = line.pictures.end() - 1;
    }
    painter.save();
    painter.resetTransform();
    painter.drawImage(whole.toPoint() + kept->origin, kept->image);
    painter.restore();
}

void draw_line(QPainter& painter, LaidLine& line, QPointF top_left, const TextStyle& style) {
    if (style.outline_width > 0 && style.outline_color.alpha() > 0) {
        if (!line.has_outline) {
            for (const QGlyphRun& run : line.layout.glyphRuns()) {
                const QRawFont raw = run.rawFont();
                const auto indexes = run.glyphIndexes();
                const auto positions = run.positions();
                for (qsizetype i = 0; i < indexes.size(); ++i)
                    line.outline.addPath(raw.pathForGlyph(indexes[i]).translated(positions[i]));
            }
            line.has_outline = true;
        }
        if (line.stroke_width != style.outline_width) {
            // The stroke straddles the glyph edge, so twice the width shows the asked width
            // outside. A fine curve threshold keeps the flattened stroke true when the
            // interface is scaled up.
            QPainterPathStroker stroker(QPen(Qt::black, style.outline_width * 2, Qt::SolidLine,
                                             Qt::RoundCap, Qt::RoundJoin));
            stroker.setCurveThreshold(0.05);
            line.stroke = stroker.createStroke(line.outline);
            line.stroke_width = style.outline_width;
        }
        const QTransform device = painter.deviceTransform();
        if (device.type() <= QTransform::TxTranslate) {
            draw_outline_picture(painter, line, device.map(top_left), style);
        } else {
            painter.save();
            painter.translate(top_left);
            fill_outline(painter, line, style.outline_color);
            painter.restore();
        }
    }
    painter.setPen(style.color);
    line.layout.draw(&painter, top_left);
}

// The lines a text breaks into, kept for the same text, font, width and limits.
struct LinesKey {
    TextKey text;
    double width;
    bool wrap, ellipsis;
    int max_lines;
    bool operator==(const LinesKey& o) const {
        return text == o.text && width == o.width && wrap == o.wrap && ellipsis == o.ellipsis &&
               max_lines == o.max_lines;
    }
};

size_t qHash(const LinesKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.text, key.width, key.wrap, key.ellipsis, key.max_lines);
}

std::vector<QString> break_lines(const QString& text, const QFont& font, const TextStyle& style,
                                 double width);

}  // namespace

double TextPainter::line_width(const QString& line, const TextStyle& style) {
    return line.isEmpty() ? 0.0 : laid_line(line, style.font()).width;
}

std::vector<QString> TextPainter::lines(const QString& text, const TextStyle& style,
                                        double width) {
    // Breaking, measuring and eliding run again for every paint of a label; the answer depends
    // only on these, and the width only where the text wraps or elides.
    thread_local QHash<LinesKey, std::vector<QString>> cache;
    const bool by_width = (style.wrap || style.ellipsis) && width > 0;
    LinesKey key{{text, style.font()}, by_width ? width : 0.0, style.wrap, style.ellipsis,
                 std::max(style.max_lines, 0)};
    if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;
    if (cache.size() >= CACHE_LIMIT) cache.clear();
    std::vector<QString> out = break_lines(text, key.text.font, style, width);
    cache.insert(std::move(key), out);
    return out;
}

namespace {

std::vector<QString> break_lines(const QString& text, const QFont& font, const TextStyle& style,
                                 double width) {
    std::vector<QString> out;
    const QStringList paragraphs = normalised(text).split(QChar('\n'));
    for (const QString& paragraph : paragraphs) {
        for (QString& line : wrap_paragraph(paragraph, font, width, style.wrap))
            out.push_back(std::move(line));
    }
    bool cut = false;
    if (style.max_lines > 0 && static_cast<int>(out.size()) > style.max_lines) {
        out.resize(static_cast<std::size_t>(style.max_lines));
        cut = true;
    }
    if (style.ellipsis && width > 0) {
        for (std::size_t i = 0; i < out.size(); ++i) {
            const bool last = i + 1 == out.size();
            if ((last && cut) || natural_width(out[i], font) > width)
                out[i] = elide_to(out[i], font, width);
        }
    }
    return out;
}

}  // namespace

QSizeF TextPainter::measure(const QString& text, const TextStyle& style, double width) {
    const QFont font = style.font();
    const auto ls = lines(text, style, width);
    double w = 0;
    // The kept layouts' widths: controls measure their texts again on every layout pass.
    for (const QString& l : ls) w = std::max(w, l.isEmpty() ? 0.0 : laid_line(l, font).width);
    return {std::ceil(w), std::ceil(line_height(font) * static_cast<double>(ls.size()))};
}

namespace {

// What drawing one text at one width needs, kept: its lines, each laid out, and the line
// spacing (finding the font's metrics and hashing the lines again for every label in every
// frame was a good part of what painting the text cost).
struct DrawnText {
    double line_height = 0;
    std::vector<std::shared_ptr<LaidLine>> lines;  // null for an empty line
};

const DrawnText& drawn_text(const QString& text, const TextStyle& style, double width) {
    thread_local QHash<LinesKey, DrawnText> cache;
    const QFont font = style.font();
    const bool by_width = (style.wrap || style.ellipsis) && width > 0;
    LinesKey key{{text, font}, by_width ? width : 0.0, style.wrap, style.ellipsis,
                 std::max(style.max_lines, 0)};
    if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;
    if (cache.size() >= CACHE_LIMIT) cache.clear();
    DrawnText drawn;
    drawn.line_height = line_height(font);
    for (const QString& l : TextPainter::lines(text, style, width))
        drawn.lines.push_back(l.isEmpty() ? nullptr : laid_line_ptr(l, font));
    return *cache.insert(std::move(key), std::move(drawn));
}

}  // namespace

void TextPainter::draw(QPainter& painter, const QRectF& rect, const QString& text,
                       const TextStyle& style) {
    const DrawnText& drawn = drawn_text(text, style, rect.width());
    const double lh = drawn.line_height;
    const double total = lh * static_cast<double>(drawn.lines.size());
    double y = rect.top();
    if (style.alignment & Qt::AlignVCenter)
        y = rect.top() + (rect.height() - total) / 2;
    else if (style.alignment & Qt::AlignBottom)
        y = rect.bottom() - total;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const std::shared_ptr<LaidLine>& kept : drawn.lines) {
        if (!kept) {
            y += lh;
            continue;
        }
        LaidLine& line = *kept;
        double x = rect.left();
        if (style.alignment & Qt::AlignHCenter)
            x = rect.left() + (rect.width() - line.width) / 2;
        else if (style.alignment & Qt::AlignRight)
            x = rect.right() - line.width;
        draw_line(painter, line, QPointF(x, y), style);
        y += lh;
    }
    painter.restore();
}

namespace {

void prepare_document(QTextDocument& doc, const QString& html, const TextStyle& style,
                      double width) {
    doc.setDocumentMargin(0);
    doc.setDefaultFont(style.font());
    QTextOption option;
    option.setWrapMode(style.wrap && width > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                               : QTextOption::NoWrap);
    option.setAlignment(style.alignment & Qt::AlignHorizontal_Mask);
    doc.setDefaultTextOption(option);
    doc.setHtml(html);
    doc.setTextWidth(style.wrap && width > 0 ? width : -1);
}

}  // namespace

QSizeF TextPainter::measure_rich(const QString& html, const TextStyle& style, double width) {
    QTextDocument doc;
    prepare_document(doc, html, style, width);
    const QSizeF size = doc.size();
    return {std::ceil(doc.idealWidth()), std::ceil(size.height())};
}

void TextPainter::draw_rich(QPainter& painter, const QRectF& rect, const QString& html,
                            const TextStyle& style) {
    QTextDocument doc;
    prepare_document(doc, html, style, rect.width());
    // Without a wrap the document takes its natural width; alignment then needs the rect's.
    if (!(style.wrap && rect.width() > 0)) doc.setTextWidth(rect.width() > 0 ? rect.width() : -1);
    const double h = doc.size().height();
    double y = rect.top();
    if (style.alignment & Qt::AlignVCenter)
        y = rect.top() + (rect.height() - h) / 2;
    else if (style.alignment & Qt::AlignBottom)
        y = rect.bottom() - h;
    painter.save();
    painter.translate(rect.left(), y);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, style.color);
    context.clip = QRectF(0, 0, rect.width(), rect.height() + std::max(0.0, rect.top() - y));
    doc.documentLayout()->draw(&painter, context);
    painter.restore();
}
