#include "ui/match_hud/popup_placement.h"

#include <gtest/gtest.h>

namespace {

const QSizeF kParent(1280, 720);

}  // namespace

TEST(PopupPlacement, SizeFromContentClampedToTheSafeArea) {
    struct Row {
        double width;
        double content;
        QSizeF expected;
    };
    const Row rows[] = {
        {350, 100, {350, 126}},
        {350, 20, {350, 72}},     // under 46 still gives 72
        {350, 46, {350, 72}},
        {350, 47, {350, 73}},
        {2000, 100, {1256, 126}},  // narrowed to the safe width
        {350, 5000, {350, 696}},   // the safe height; the content scrolls
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.content);
        EXPECT_EQ(PopupPlacement::popup_size(kParent, row.width, row.content), row.expected);
    }
    EXPECT_EQ(PopupPlacement::safe_area(kParent), QRectF(12, 12, 1256, 696));
}

TEST(PopupPlacement, CandidatesByScore) {
    struct Row {
        const char* name;
        QRectF source;
        std::vector<QRectF> protect;
        QPointF expected;
    };
    // Popover 350 × 126 (content 100) in every row.
    const Row rows[] = {
        {"right of the source when there is room", {100, 200, 60, 40}, {}, {170, 200}},
        {"left of a source at the right edge", {1208, 300, 60, 40}, {}, {848, 300}},
        {"a protected panel on the right pushes it left", {600, 300, 60, 40},
         {{660, 250, 400, 300}}, {240, 300}},
        // Right would need a 98 px clamp up; above needs 57 px to the right.
        {"the shortest clamp wins", {100, 680, 60, 28}, {}, {12, 544}},
        {"clamped to the safe bottom", {100, 640, 60, 28}, {{0, 400, 1280, 230}}, {170, 582}},
        {"above when both sides are protected", {465, 400, 350, 40},
         {{0, 300, 465, 300}, {815, 300, 465, 300}}, {465, 264}},
        {"below when above is protected too", {465, 300, 350, 40},
         {{0, 200, 465, 200}, {815, 200, 465, 200}, {400, 12, 480, 300}}, {465, 350}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QRectF placed = PopupPlacement::place(kParent, 350, 100, row.source, row.protect);
        EXPECT_EQ(placed.size(), QSizeF(350, 126));
        EXPECT_EQ(placed.topLeft(), row.expected);
    }
}

TEST(PopupPlacement, EarlierCandidateWinsATie) {
    // Room on both sides: right and left both score 0, and right comes first.
    EXPECT_EQ(PopupPlacement::place(kParent, 350, 100, QRectF(610, 300, 60, 40), {}).topLeft(),
              QPointF(680, 300));
}
