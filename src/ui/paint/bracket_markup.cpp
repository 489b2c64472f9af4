#include "ui/paint/bracket_markup.h"

#include <QColor>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <vector>

#include "core/paths.h"

namespace {

enum class Kind { Text, Open, Close, Image };

struct Token {
    Kind kind = Kind::Text;
    QString name;   // tag name for Open and Close
    QString value;  // text, tag argument or image path
    int width = 0;  // image size, 0 when not given
    int height = 0;
};

bool is_paired_tag(const QString& name) {
    static const QStringList names{"b", "i", "u", "s", "color", "font_size", "center",
                                   "right", "left", "url"};
    return names.contains(name);
}

// A colour argument as CSS, or empty when it is not a colour. Hex is RGB or RGBA with the
// alpha byte last, as everywhere in the game.
QString css_color(const QString& value) {
    static const QRegularExpression hex("^#?([0-9a-fA-F]{3}|[0-9a-fA-F]{6}|[0-9a-fA-F]{8})$");
    const auto m = hex.match(value);
    if (m.hasMatch()) {
        QString digits = m.captured(1);
        if (digits.size() == 3) {
            QString full;
            for (QChar c : digits) full += QString(2, c);
            digits = full;
        }
        const int r = digits.mid(0, 2).toInt(nullptr, 16);
        const int g = digits.mid(2, 2).toInt(nullptr, 16);
        const int b = digits.mid(4, 2).toInt(nullptr, 16);
        if (digits.size() == 8) {
            const int a = digits.mid(6, 2).toInt(nullptr, 16);
            return QStringLiteral("rgba(%1,%2,%3,%4)").arg(r).arg(g).arg(b).arg(a);
        }
        return QStringLiteral("#%1").arg(digits.toLower());
    }
    static const QRegularExpression word("^[a-zA-Z]+$");
    if (word.match(value).hasMatch() && QColor::isValidColorName(value)) return value.toLower();
    return {};
}

// Whether an opening tag with this argument is well formed.
bool valid_argument(const QString& name, const QString& value, bool has_value) {
    if (name == "color") return has_value && !css_color(value).isEmpty();
    if (name == "font_size") {
        bool ok = false;
        const int n = value.toInt(&ok);
        return has_value && ok && n > 0 && n <= 512;
    }
    if (name == "url") return true;
    return !has_value;
}

std::vector<Token> tokenize(const QString& s) {
    std::vector<Token> tokens;
    auto push_text = [&](const QString& text) {
        if (text.isEmpty()) return;
        if (!tokens.empty() && tokens.back().kind == Kind::Text)
            tokens.back().value += text;
        else
            tokens.push_back({Kind::Text, {}, text});
    };
    std::vector<QString> open;  // names of the open paired tags, innermost last
    qsizetype i = 0;
    while (i < s.size()) {
        const qsizetype lb = s.indexOf(QChar('['), i);
        if (lb < 0) {
            push_text(s.mid(i));
            break;
        }
        push_text(s.mid(i, lb - i));
        const qsizetype rb = s.indexOf(QChar(']'), lb + 1);
        const qsizetype next_lb = s.indexOf(QChar('['), lb + 1);
        if (rb < 0 || (next_lb >= 0 && next_lb < rb)) {
            // No tag here: the bracket is a character of the text.
            push_text(QStringLiteral("["));
            i = lb + 1;
            continue;
        }
        const QString body = s.mid(lb + 1, rb - lb - 1);
        const QString literal = s.mid(lb, rb - lb + 1);
        i = rb + 1;
        if (body == "lb") {
            push_text(QStringLiteral("["));
            continue;
        }
        if (body == "rb") {
            push_text(QStringLiteral("]"));
            continue;
        }
        if (body.startsWith('/')) {
            const QString name = body.mid(1);
            if (!open.empty() && open.back() == name) {
                open.pop_back();
                tokens.push_back({Kind::Close, name, {}});
            } else {
                push_text(literal);
            }
            continue;
        }
        const qsizetype eq = body.indexOf('=');
        const QString name = eq < 0 ? body : body.left(eq);
        const QString value = eq < 0 ? QString() : body.mid(eq + 1);
        if (name == "img") {
            // [img]path[/img] or [img=WxH]path[/img]: the path is taken as it is, not parsed.
            const qsizetype end = s.indexOf(QStringLiteral("[/img]"), i);
            static const QRegularExpression size_re("^(\\d{1,4})(?:x(\\d{1,4}))?$");
            const auto m = size_re.match(value);
            if (end < 0 || (eq >= 0 && !m.hasMatch())) {
                push_text(literal);
                continue;
            }
            Token t{Kind::Image, name, s.mid(i, end - i).trimmed()};
            if (m.hasMatch()) {
                t.width = m.captured(1).toInt();
                t.height = m.captured(2).isEmpty() ? t.width : m.captured(2).toInt();
            }
            tokens.push_back(t);
            i = end + 6;
            continue;
        }
        if (is_paired_tag(name) && valid_argument(name, value, eq >= 0)) {
            open.push_back(name);
            tokens.push_back({Kind::Open, name, value});
            continue;
        }
        push_text(literal);
    }
    for (auto it = open.rbegin(); it != open.rend(); ++it) tokens.push_back({Kind::Close, *it, {}});
    return tokens;
}

bool is_block_tag(const QString& name) {
    return name == "center" || name == "right" || name == "left";
}

QString escaped_text(const QString& text) {
    QString out = text.toHtmlEscaped();
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QChar('\n'), QStringLiteral("<br/>"));
    return out;
}

QString image_source(const QString& path) {
    QString p = path;
    if (p.startsWith(QStringLiteral("res://"))) p = p.mid(6);
    if (QFileInfo(p).isRelative()) p = QString::fromStdString(Paths::resource(p.toStdString()).string());
    // A raster name whose file is missing is often shipped as its vector twin beside it.
    if (!QFileInfo::exists(p)) {
        const QFileInfo info(p);
        const QString svg = info.path() + "/" + info.completeBaseName() + ".svg";
        if (QFileInfo::exists(svg)) p = svg;
    }
    return QUrl::fromLocalFile(p).toString();
}

QString open_html(const Token& t) {
    if (t.name == "b") return "<b>";
    if (t.name == "i") return "<i>";
    if (t.name == "u") return "<u>";
    if (t.name == "s") return "<s>";
    if (t.name == "color") return "<span style=\"color:" + css_color(t.value) + "\">";
    if (t.name == "font_size") return "<span style=\"font-size:" + t.value + "px\">";
    if (t.name == "url") return "<a href=\"" + t.value.toHtmlEscaped() + "\">";
    return {};
}

QString close_html(const QString& name) {
    if (name == "b" || name == "i" || name == "u" || name == "s") return "</" + name + ">";
    if (name == "color" || name == "font_size") return "</span>";
    if (name == "url") return "</a>";
    return {};
}

}  // namespace

QString BracketMarkup::to_html(const QString& markup) {
    // The text is a run of paragraphs, one per alignment block; inline tags open across a
    // block edge are closed before it and opened again after it, so no block ever sits
    // inside an inline element (Qt's reader would glue the text after it into the block).
    // pre-wrap keeps the spaces the text was written with and still lets lines wrap.
    QString html;
    std::vector<const Token*> inline_open;
    // Outside any block the paragraph takes the label's own alignment.
    std::vector<QString> aligns{QString()};
    auto open_paragraph = [&] {
        html += "<p";
        if (!aligns.back().isEmpty()) html += " align=\"" + aligns.back() + "\"";
        html += " style=\"margin:0; white-space:pre-wrap\">";
        for (const Token* t : inline_open) html += open_html(*t);
    };
    auto close_paragraph = [&] {
        for (auto it = inline_open.rbegin(); it != inline_open.rend(); ++it)
            html += close_html((*it)->name);
        // The line break just before a block edge is the paragraph break itself.
        static const QString br = QStringLiteral("<br/>");
        if (html.endsWith(br)) html.chop(br.size());
        html += "</p>";
    };
    bool after_block_edge = false;
    const std::vector<Token> tokens = tokenize(markup);
    open_paragraph();
    for (const Token& t : tokens) {
        const bool block = is_block_tag(t.name);
        switch (t.kind) {
        case Kind::Text: {
            QString text = t.value;
            if (after_block_edge && text.startsWith(QChar('\n'))) text.remove(0, 1);
            html += escaped_text(text);
            break;
        }
        case Kind::Open:
            if (block) {
                close_paragraph();
                aligns.push_back(t.name);
                open_paragraph();
            } else {
                inline_open.push_back(&t);
                html += open_html(t);
            }
            break;
        case Kind::Close:
            if (block) {
                close_paragraph();
                aligns.pop_back();
                open_paragraph();
            } else {
                inline_open.pop_back();
                html += close_html(t.name);
            }
            break;
        case Kind::Image: {
            html += "<img src=\"" + image_source(t.value).toHtmlEscaped() + "\"";
            if (t.width > 0)
                html += QStringLiteral(" width=\"%1\" height=\"%2\"").arg(t.width).arg(t.height);
            html += "/>";
            break;
        }
        }
        after_block_edge = block && t.kind != Kind::Text;
    }
    close_paragraph();
    return html;
}

QString BracketMarkup::escape(const QString& text) {
    QString out = text;
    out.replace(QChar('['), QStringLiteral("[lb]"));
    return out;
}

QString BracketMarkup::to_plain(const QString& markup) {
    QString out;
    for (const Token& t : tokenize(markup))
        if (t.kind == Kind::Text) out += t.value;
    return out;
}
