#include "ui/paint/bracket_markup.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// What a text document shows for the markup, which is what a player sees.
QString shown(const QString& markup) {
    QTextDocument doc;
    doc.setHtml(BracketMarkup::to_html(markup));
    return doc.toPlainText();
}

struct Row {
    const char* markup;
    const char* shown;
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.markup; }

class BracketMarkupShown : public ::testing::TestWithParam<Row> {};

TEST_P(BracketMarkupShown, ShowsTextLiterallyAndTagsAsFormatting) {
    EXPECT_EQ(shown(QString::fromUtf8(GetParam().markup)), QString::fromUtf8(GetParam().shown));
    EXPECT_EQ(BracketMarkup::to_plain(QString::fromUtf8(GetParam().markup)),
              QString::fromUtf8(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BracketMarkupShown,
    ::testing::Values(
        // HTML in a name never becomes markup.
        Row{"<b>Вождь</b> & <i>co</i>", "<b>Вождь</b> & <i>co</i>"},
        Row{"a &amp; b &lt;", "a &amp; b &lt;"},
        Row{"<img src=x onerror=y>", "<img src=x onerror=y>"},
        // Brackets that open no known tag stay as they are.
        Row{"[1] score [x", "[1] score [x"},
        Row{"[lb]b] and [rb]", "[b] and ]"},
        Row{"[b]жирный[/b] [i]курсив[/i]", "жирный курсив"},
        Row{"[color=#edca79]Яд[/color] 25%", "Яд 25%"},
        Row{"[color=#ff6b57aa][b]12[/b][/color]", "12"},
        // A malformed argument or a stray closing tag shows literally.
        Row{"[color=<b>]x[/color]", "[color=<b>]x[/color]"},
        Row{"[font_size=abc]x", "[font_size=abc]x"},
        Row{"x[/b]", "x[/b]"},
        // An unclosed tag closes at the end; the text is still all there.
        Row{"[b]open", "open"},
        Row{"two  spaces", "two  spaces"},
        Row{"one\ntwo", "one\ntwo"}));

TEST(BracketMarkup, TagsBecomeQtFormatting) {
    QTextDocument doc;
    doc.setHtml(BracketMarkup::to_html("a[b]B[/b][color=#00ff00]G[/color][font_size=30]F[/font_size]"));
    QTextCursor c(&doc);
    c.setPosition(2);  // after "aB"'s B
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    c.setPosition(3);
    EXPECT_EQ(c.charFormat().foreground().color(), QColor("#00ff00"));
    c.setPosition(4);
    EXPECT_EQ(c.charFormat().font().pixelSize(), 30);
}

TEST(BracketMarkup, BlockTagsArePlainParagraphs) {
    QTextDocument doc;
    doc.setHtml(BracketMarkup::to_html("top\n[center]mid[/center]\nend"));
    EXPECT_EQ(doc.toPlainText(), "top\nmid\nend");  // no empty lines around the block
    QTextDocument joined;
    joined.setHtml(BracketMarkup::to_html("[center]a[/center]b"));
    EXPECT_EQ(joined.toPlainText(), "a\nb");
    EXPECT_EQ(doc.findBlock(5).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

TEST(BracketMarkup, EscapeMakesAnyTextLiteral) {
    const QString hostile = "[b]x[/b] [color=red]y <i>";
    EXPECT_EQ(shown(BracketMarkup::escape(hostile)), hostile);
}

}  // namespace
