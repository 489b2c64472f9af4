#pragma once
// The game's UI font: one family fallback list for every text, so a machine without the
// preferred faces falls through to Noto Sans and then to any sans-serif face.

#include <QFont>
#include <QStringList>

class UiFonts {
public:
    static QStringList families();
    static QFont font(int pixel_size, QFont::Weight weight = QFont::Normal);
};
