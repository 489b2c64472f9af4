#pragma once
// Checks of a label that shows a player's name: the text it draws stays within its own box,
// and the box within the room its screen gives it. A name of wide letters is the hard case.

#include <gtest/gtest.h>

#include <QString>

#include "app_core/player_name.h"
#include "ui/controls/label.h"

namespace ui_test {

// The longest name the profile keeps, in one of the widest letters.
inline QString widest_name() { return QString(PlayerName::MAX_CHARS, QChar(0x0428)); }

// The label draws at most max_lines lines, each within its width, the last cut with "…",
// and its right edge (in its parent's units) is at most right_limit.
inline void expect_elided_within(const Label* label, double right_limit, int max_lines = 1) {
    ASSERT_TRUE(label);
    const std::vector<QString> lines = label->lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_LE(int(lines.size()), max_lines);
    for (const QString& line : lines)
        EXPECT_LE(TextPainter::line_width(line, label->style()), label->size().width() + 0.5)
            << line.toStdString();
    EXPECT_TRUE(lines.back().endsWith(TextPainter::ELLIPSIS)) << lines.back().toStdString();
    EXPECT_LE(label->position().x() + label->size().width(), right_limit + 0.01);
}

}  // namespace ui_test
