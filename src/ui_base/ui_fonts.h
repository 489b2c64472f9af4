#pragma once
// The game's UI font: one family fallback list for every text, so a machine without the
// preferred faces falls through to Noto Sans and then to any sans-serif face. The shell may
// set the list at start-up (the test harness sets one fixed font file's family).

#include <QFont>
#include <QStringList>

class UiFonts {
public:
    static QStringList families();
    // Replaces the list for the rest of the run; an empty list restores the default.
    static void set_families(const QStringList& families);
    static QFont font(int pixel_size, QFont::Weight weight = QFont::Normal);
};
