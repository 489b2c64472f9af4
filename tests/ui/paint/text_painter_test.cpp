/*
 * Checks how text is broken into lines, measured and painted. The line tests look at the returned
 * strings and their measured widths, while the painting tests draw into small transparent images
 * and count or average the pixels that come out. Each render uses a fresh image and painter, so
 * anything kept between paints can show up only as a difference between two renders. The alignment
 * test passes its markup through the HTML converter first and then looks at where the ink lands.
 */
#include "ui/paint/text_painter.h"

#include "ui/paint/bracket_markup.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Sets what the line breaking tests vary and leaves the other fields at their defaults. A
// max_lines of 0 puts no limit on the lines: the paragraph test gets three lines with it.
TextStyle style_of(int size, bool wrap, bool ellipsis = false, int max_lines = 0) {
    TextStyle s;
    s.pixel_size = size;
    s.wrap = wrap;
    s.ellipsis = ellipsis;
    s.max_lines = max_lines;
    return s;
}

TEST(TextPainter, WrapBreaksAWordLongerThanTheLine) {
    const TextStyle s = style_of(16, true);
    const QString word = "Сверхдлиннословодлякоторогонехватаетместа";
    const double width = 90;
    // The short first word would leave room for a piece of the long one. The checks want it alone
    // on its line, without the space, and the long word split over at least two more lines.
    const auto lines = TextPainter::lines("Яд " + word, s, width);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "Яд");  // the break comes at the word boundary first
    QString joined;
    for (const QString& l : lines) {
        EXPECT_LE(TextPainter::line_width(l, s), width + 0.5) << l.toStdString();
        // Compares addresses, not text, so exactly the first line is skipped and a later line with
        // the same letters would still be joined.
        if (&l != &lines.front()) joined += l;
    }
    EXPECT_EQ(joined, word);  // nothing lost or doubled at the breaks
}

TEST(TextPainter, WithoutWrapOrWidthTextStaysOneLinePerParagraph) {
    // Ten pixels are far too few for this text, but with wrap off the width does not break it.
    // With wrap on, a width of 0 means no limit rather than a break after each letter.
    EXPECT_EQ(TextPainter::lines("a b c d e f", style_of(16, false), 10).size(), 1u);
    EXPECT_EQ(TextPainter::lines("a b c d e f", style_of(16, true), 0).size(), 1u);
    // A carriage return and line feed count as one break; counted separately they would make four
    // lines of this text.
    EXPECT_EQ(TextPainter::lines("a\nb\r\nc", style_of(16, false)).size(), 3u);
}

TEST(TextPainter, LineLimitCutsAndEllipsisMarksTheCut) {
    const QString text = "один два три четыре пять шесть семь восемь девять десять";
    const double width = 80;
    const auto cut = TextPainter::lines(text, style_of(16, true, false, 2), width);
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_FALSE(cut.back().endsWith(TextPainter::ELLIPSIS));

    // Same text, width and limit as the cut above, so the ellipsis is the one difference. It has
    // to fit within the width itself, and it changes the last line while the first stays as it
    // was.
    const TextStyle ell = style_of(16, true, true, 2);
    const auto marked = TextPainter::lines(text, ell, width);
    ASSERT_EQ(marked.size(), 2u);
    EXPECT_TRUE(marked.back().endsWith(TextPainter::ELLIPSIS));
    EXPECT_LE(TextPainter::line_width(marked.back(), ell), width + 0.5);
    EXPECT_EQ(marked.front(), cut.front());

    // A text that fits gets no ellipsis.
    EXPECT_EQ(TextPainter::lines("один", ell, width), std::vector<QString>{"один"});
}

TEST(TextPainter, EllipsisOnOneLineFitsTheWidth) {
    // No wrap and no line limit here: the width alone makes the text too long and brings the
    // ellipsis.
    const TextStyle s = style_of(16, false, true);
    const auto lines = TextPainter::lines("Территория 8 · Затонувший храм", s, 100);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].endsWith(TextPainter::ELLIPSIS));
    EXPECT_LE(TextPainter::line_width(lines[0], s), 100.5);
}

TEST(TextPainter, LetterSpacingWidensAndMeasureCountsLines) {
    TextStyle s = style_of(16, false);
    const double plain = TextPainter::line_width("ABCDE", s);
    s.letter_spacing = 3;
    // Five letters at 3 pixels each give 15, so the spacing is added after the last letter too.
    // Counting just the four gaps would give 12, outside the tolerance.
    EXPECT_NEAR(TextPainter::line_width("ABCDE", s), plain + 15, 1.0);
    const QSizeF two = TextPainter::measure("a\nb", s);
    const QSizeF one = TextPainter::measure("a", s);
    EXPECT_NEAR(two.height(), 2 * one.height(), 1.0);
}

TEST(TextPainter, OutlineDrawsAroundTheGlyphs) {
    auto render = [](double outline) {
        QImage image(120, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        TextStyle s = style_of(24, false);
        s.color = Qt::white;
        s.outline_width = outline;
        s.outline_color = Qt::black;
        TextPainter::draw(p, image.rect(), "ИКО", s);
        p.end();
        int covered = 0, dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb px = image.pixel(x, y);
                // QImage::pixel returns colours with the alpha divided out, so a half transparent
                // edge of a white glyph still reads as white and is not counted as dark.
                if (qAlpha(px) > 128) {
                    ++covered;
                    if (qRed(px) < 60) ++dark;
                }
            }
        return std::pair{covered, dark};
    };
    const auto [plain_cover, plain_dark] = render(0);
    const auto [outlined_cover, outlined_dark] = render(2);
    EXPECT_GT(plain_cover, 0);
    EXPECT_EQ(plain_dark, 0);
    EXPECT_GT(outlined_cover, plain_cover);
    EXPECT_GT(outlined_dark, 0);
}

// The outline of a text is kept between paints: the same text drawn again with another
// outline width or colour shows the new one.
TEST(TextPainter, KeptOutlineFollowsWidthAndColour) {
    // Covered counts the pixels that are more than half opaque, and red those the red outline
    // dominates; the white fill fails the green limit.
    struct Ink {
        int covered = 0, red = 0;
    };
    auto render = [](double outline, QColor colour) {
        QImage image(140, 44, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        TextStyle s = style_of(24, false);
        s.color = Qt::white;
        s.outline_width = outline;
        s.outline_color = colour;
        TextPainter::draw(p, image.rect(), "ЖАР", s);
        p.end();
        Ink ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb px = image.pixel(x, y);
                if (qAlpha(px) > 128) ++ink.covered;
                if (qRed(px) > 150 && qGreen(px) < 60) ++ink.red;
            }
        return ink;
    };
    // The order matters: thick follows thin, thin comes back after thick, and red repeats the
    // thick width in another colour. An outline looked up by its text alone would return the wrong
    // one here.
    const Ink thin = render(1, Qt::black);
    const Ink thick = render(4, Qt::black);
    const Ink thin_again = render(1, Qt::black);
    const Ink red = render(4, Qt::red);
    EXPECT_GT(thick.covered, thin.covered + 100);
    EXPECT_EQ(thin_again.covered, thin.covered);
    EXPECT_EQ(thick.red, 0);
    EXPECT_GT(red.red, 100);
    // The colour must not change the shape, so the two counts are equal to the pixel.
    EXPECT_EQ(red.covered, thick.covered);
}

// A kept outline goes where the painter draws it: moved by whole or part pixels it moves with
// the text, and under a scaling painter it grows with it.
TEST(TextPainter, KeptOutlineFollowsThePainterTransform) {
    // The number of dark outline pixels and their mean column, which tells where the outline was
    // drawn.
    struct Ink {
        int dark = 0;
        double x = 0;
    };
    auto render = [](const QTransform& transform) {
        QImage image(300, 120, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setTransform(transform);
        TextStyle s = style_of(24, false);
        s.color = Qt::white;
        s.outline_width = 3;
        s.outline_color = Qt::black;
        TextPainter::draw(p, QRectF(0, 0, 140, 44), "ЖАР", s);
        p.end();
        Ink ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb px = image.pixel(x, y);
                if (qAlpha(px) > 128 && qRed(px) < 60) ++ink.dark, ink.x += x;
            }
        // Until here x holds a sum of columns. Without dark pixels it stays 0 and the division is
        // skipped.
        if (ink.dark > 0) ink.x /= ink.dark;
        return ink;
    };
    // Clear of the picture's edge, which would cut the stroke's left side.
    const Ink still = render(QTransform::fromTranslate(10, 10));
    ASSERT_GT(still.dark, 100);
    // A whole, a half and a quarter pixel shift. Part pixels spread the edges differently, so the
    // dark count may vary by a tenth while the centre has to follow the shift.
    for (const double dx : {40.0, 40.5, 41.25}) {
        SCOPED_TRACE(dx);
        const Ink moved = render(QTransform::fromTranslate(10 + dx, 10));
        EXPECT_NEAR(moved.x - still.x, dx, 0.75);
        EXPECT_NEAR(moved.dark, still.dark, still.dark * 0.1);
    }
    // Doubling both directions gives about four times the area. Asking for more than three leaves
    // room for soft edges and for stroke lost at the image's left edge, where this box starts.
    const Ink scaled = render(QTransform::fromScale(2, 2));
    EXPECT_GT(scaled.dark, still.dark * 3);
}

}  // namespace

namespace {

// The mean x of the drawn ink.
double ink_centre(const QString& markup, Qt::Alignment alignment) {
    QImage image(300, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    TextStyle s = style_of(20, true);
    s.alignment = alignment;
    TextPainter::draw_rich(p, image.rect(), BracketMarkup::to_html(markup), s);
    p.end();
    double sum = 0, n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 100) sum += x, n += 1;
    // An image without ink gives -1 instead of a division by zero.
    return n > 0 ? sum / n : -1;
}

// In the 300 pixel image the centre is 150, and the outer bounds of 60 and 240 leave a fifth at
// each side. The last case passes left alignment, yet the centre tag decides.
TEST(TextPainter, RichTextFollowsTheLabelAlignmentUnlessABlockSetsIt) {
    EXPECT_LT(ink_centre("[b]ab[/b]", Qt::AlignLeft), 60);
    EXPECT_NEAR(ink_centre("[b]ab[/b]", Qt::AlignHCenter), 150, 20);
    EXPECT_GT(ink_centre("[b]ab[/b]", Qt::AlignRight), 240);
    EXPECT_NEAR(ink_centre("[center]ab[/center]", Qt::AlignLeft), 150, 20);
}

}  // namespace
