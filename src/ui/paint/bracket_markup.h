#pragma once
// BracketMarkup: the one way rich text enters the interface. It turns square-bracket markup
// ([b], [i], [u], [s], [color=#hex], [font_size=N], [center], [right], [url], [img], and
// [lb]/[rb] for literal brackets) into the HTML subset Qt's text documents read. Every
// character outside a recognised tag is escaped, so "<", ">" and "&" in a player's name, a
// peer's message or a file always show literally; a bracket that opens no known tag shows as
// itself. Labels are plain text unless their caller passes markup through here.

#include <QString>

class BracketMarkup {
public:
    // HTML for the markup: text escaped, tags mapped, newlines as line breaks, runs of spaces
    // kept. Unclosed tags close at the end; a closing tag that does not match the innermost
    // open tag shows literally.
    static QString to_html(const QString& markup);
    // Markup that shows text literally: every "[" becomes "[lb]".
    static QString escape(const QString& text);
    // The text the markup shows, tags removed (for measuring and accessibility).
    static QString to_plain(const QString& markup);
};
