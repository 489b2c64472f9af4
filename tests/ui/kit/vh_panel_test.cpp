/*
 * Checks the geometry of cut-corner panels, the repaint rules of roster rows and links, and the
 * fitting of a window around its content. The panel tests set public fields and read back computed
 * points, rectangles and colours, so no image is rendered. The roster tests count redraws to show
 * that repeating the same state costs nothing. The fitting test depends on the shared frame clock,
 * which its fixture resets before and after.
 */
#include "ui/kit/vh_panel.h"

#include <gtest/gtest.h>

#include "ui/controls/frame_clock.h"
#include "ui/match_hud/vh_roster_links.h"
#include "ui/match_hud/vh_roster_row.h"
#include "ui/kit/vh_window.h"

namespace {

using Points = std::vector<QPointF>;

// Compares with a tolerance because QColor stores its channels as integers, so a blend computed in
// floating point need not come back exactly. Alpha is compared too.
void expect_colour(const QColor& actual, const QColor& expected) {
    EXPECT_NEAR(actual.redF(), expected.redF(), 1e-3);
    EXPECT_NEAR(actual.greenF(), expected.greenF(), 1e-3);
    EXPECT_NEAR(actual.blueF(), expected.blueF(), 1e-3);
    EXPECT_NEAR(actual.alphaF(), expected.alphaF(), 1e-3);
}

}  // namespace

// Points run clockwise from the top-left corner. A cut corner adds two points and an uncut one
// adds a single point, so cutting only the top-right gives five. At 20x10 the cut of 12 is limited
// to 5, the two points on each short side coincide, and both are kept. A cut of 0 gives four
// points even with all corners flagged.
TEST(VhPanel, OutlineByCutAndCorners) {
    struct Row {
        const char* name;
        QSizeF size;
        double cut;
        std::array<bool, 4> corners;
        Points expected;
    };
    const Row rows[] = {
        {"all cut", {100, 50}, 12, {true, true, true, true},
         {{12, 0}, {88, 0}, {100, 12}, {100, 38}, {88, 50}, {12, 50}, {0, 38}, {0, 12}}},
        {"cut limited to half the height", {20, 10}, 12, {true, true, true, true},
         {{5, 0}, {15, 0}, {20, 5}, {20, 5}, {15, 10}, {5, 10}, {0, 5}, {0, 5}}},
        {"only top-right", {100, 50}, 12, {false, true, false, false},
         {{0, 0}, {88, 0}, {100, 12}, {100, 50}, {0, 50}}},
        {"cut 0 is a plain rectangle", {100, 50}, 0, {true, true, true, true},
         {{0, 0}, {100, 0}, {100, 50}, {0, 50}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        VhPanel panel;
        panel.set_size(row.size);
        panel.cut = row.cut;
        panel.cut_corners = row.corners;
        EXPECT_EQ(panel._polygon(), row.expected);
    }
}

// The default tile needs at least 170x64, while a panel's own texture has no such limit. Either is
// drawn 12 in from each side, and that inner rectangle must be larger than 4: a 30x30 panel leaves
// 6 and passes, 28x28 leaves exactly 4 and gets no texture.
TEST(VhPanel, TextureChoiceBySize) {
    QImage own(8, 8, QImage::Format_ARGB32);
    own.fill(Qt::red);
    struct Row {
        const char* name;
        QSizeF size;
        bool own_texture;
        double alpha;  // 0: no texture
    };
    const Row rows[] = {
        {"169 wide: no tile", {169, 200}, false, 0.0},
        {"63 high: no tile", {400, 63}, false, 0.0},
        {"170 x 64: the default tile", {170, 64}, false, VhPanel::DEFAULT_TILE_ALPHA},
        {"own texture at any size", {30, 30}, true, 0.22},
        {"own texture needs an inner rect over 4", {28, 28}, true, 0.0},
    };
    ASSERT_FALSE(VhPanel::default_tile().isNull());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        VhPanel panel;
        panel.set_size(row.size);
        if (row.own_texture) panel.texture = own;
        const VhPanel::TextureChoice choice = panel.texture_choice();
        EXPECT_EQ(choice.image.isNull(), row.alpha == 0.0);
        if (row.alpha > 0.0) {
            EXPECT_DOUBLE_EQ(choice.alpha, row.alpha);
            EXPECT_EQ(choice.rect, QRectF(12, 12, row.size.width() - 24, row.size.height() - 24));
        }
    }
    // The default tile is one image for every panel.
    EXPECT_EQ(VhPanel::default_tile().cacheKey(), VhPanel::default_tile().cacheKey());
}

// Braces come in the order top-left, top-right, bottom-right, bottom-left. A cut corner pushes its
// brace further in, here to 10.5, so the bottom-right one lands at (200 - 10.5, 100 - 10.5). Uncut
// corners stay at 7.
TEST(VhPanel, BracePointsAndConfigure) {
    VhPanel panel;
    panel.set_size({200, 100});
    panel.cut = 18;
    panel.cut_corners = {true, false, true, false};
    const auto at = panel.brace_points();
    EXPECT_EQ(at[0], QPointF(10.5, 10.5));  // max(7, 18 / 2 + 1.5)
    EXPECT_EQ(at[1], QPointF(193, 7));
    EXPECT_EQ(at[2], QPointF(189.5, 89.5));
    EXPECT_EQ(at[3], QPointF(7, 93));

    // Set before configure() to show that the call replaces the fills, border colour, cut and
    // braces but leaves the border width and the choice of cut corners as they were.
    panel.border_width = 3;
    panel.configure(Qt::red, Qt::blue, Qt::green, 6, true);
    EXPECT_EQ(panel.fill_top, QColor(Qt::red));
    EXPECT_EQ(panel.fill_bottom, QColor(Qt::blue));
    EXPECT_EQ(panel.border_color, QColor(Qt::green));
    EXPECT_EQ(panel.cut, 6);
    EXPECT_TRUE(panel.braces);
    EXPECT_EQ(panel.border_width, 3);
    EXPECT_EQ(panel.cut_corners, (std::array<bool, 4>{true, false, true, false}));
}

// A new row already counts as plain and not hovered, so the first call changes nothing and the
// counter stays at 0. Only a different kind or hover state adds a redraw.
TEST(VhRosterRow, PaintRepaintsOnlyOnChange) {
    VhRosterRow row;
    row.set_size({320, 40});
    row.paint("plain", false);
    EXPECT_EQ(row.redraws(), 0);
    row.paint("self", false);
    row.paint("self", false);
    EXPECT_EQ(row.redraws(), 1);
    const VhRosterRow::Colors self = row.colors();
    EXPECT_TRUE(self.bottom_edge);
    EXPECT_EQ(self.border, QColor::fromRgbF(0.77, 0.68, 0.42, 0.6));

    row.paint("enemy", true);
    EXPECT_EQ(row.redraws(), 2);
    const VhRosterRow::Colors hover = row.colors();
    // Hover blends the kind's own colour 65 % of the way to the hover colour. Red goes from 0.45
    // to about 0.302 and alpha from 0.57 to about 0.785, so a hovered enemy row still differs from
    // other hovered kinds.
    const QColor expected_start = QColor::fromRgbF(0.45 + (0.223 - 0.45) * 0.65,
                                                   0.21 + (0.235 - 0.21) * 0.65,
                                                   0.18 + (0.255 - 0.18) * 0.65,
                                                   0.57 + (0.9 - 0.57) * 0.65);
    expect_colour(hover.start, expected_start);
    EXPECT_EQ(hover.border, QColor::fromRgbF(0.66, 0.72, 0.62, 0.65));
    EXPECT_TRUE(hover.bottom_edge);

    row.paint("enemy", false);
    // For an enemy row the bottom edge belongs to hover and goes away with it, while the self row
    // above has one without hover.
    EXPECT_FALSE(row.colors().bottom_edge);
    EXPECT_EQ(row.band()[2], QPointF(299, 38));
}

// The second call passes a separately built but equal list, so links are compared by value.
// Clearing a filled list counts as a change. A bracket runs 12 to the right of each end and joins
// them there, from x 300 to 312.
TEST(VhRosterLinks, SetLinksRepaintsOnlyOnChange) {
    VhRosterLinks links;
    const std::vector<VhRosterLink> two{{{300, 20}, {300, 60}, Qt::red}};
    links.set_links(two);
    EXPECT_EQ(links.redraws(), 1);
    links.set_links(std::vector<VhRosterLink>{{{300, 20}, {300, 60}, Qt::red}});
    EXPECT_EQ(links.redraws(), 1);
    links.set_links({});
    EXPECT_EQ(links.redraws(), 2);
    EXPECT_TRUE(links.links.empty());
    EXPECT_EQ(VhRosterLinks::bracket(two[0]),
              (Points{{300, 20}, {312, 20}, {312, 60}, {300, 60}}));
}

// The frame clock is shared by the whole process. Resetting it on both sides keeps work queued by
// one test from running in another.
class VhWindowFit : public ::testing::Test {
protected:
    void SetUp() override { FrameClock::reset_for_tests(); }
    void TearDown() override { FrameClock::reset_for_tests(); }
};

// The padding is 28 at each side and 22 above and below. Content 400 wide would need 456, so the
// minimum of 560 wins and the content is widened to 504. The height has no minimum and becomes 300
// + 44 = 344.
TEST_F(VhWindowFit, FitsAndFollowsTheContent) {
    VhPanel panel;
    auto* content = new Control(&panel);
    content->set_custom_minimum_size({400, 300});
    VhWindow::fit(&panel, content, {560, 0});
    EXPECT_EQ(panel.size(), QSizeF(560, 344));
    EXPECT_EQ(panel.custom_minimum_size(), QSizeF(560, 344));
    EXPECT_EQ(content->position(), QPointF(28, 22));
    EXPECT_EQ(content->size(), QSizeF(504, 300));
    // Applied again after the frame: nothing changed, nothing moves.
    FrameClock::tick(0.016);
    EXPECT_EQ(panel.size(), QSizeF(560, 344));
    EXPECT_FALSE(VhWindow::apply_fit(&panel, content, {560, 0}, VhWindow::DEFAULT_PAD));

    // Now the content decides: 700 + 56 = 756 exceeds 560, and the height is 320 + 44 = 364. The
    // panel follows at once, with no further fit() call or clock tick.
    content->set_custom_minimum_size({700, 320});
    EXPECT_EQ(panel.size(), QSizeF(756, 364));
    EXPECT_EQ(content->size(), QSizeF(700, 320));

    delete content;
    // Null content is accepted and reported as no change, which covers content deleted before a
    // later fit.
    EXPECT_FALSE(VhWindow::apply_fit(&panel, nullptr, {560, 0}, VhWindow::DEFAULT_PAD));
}

// An unknown colour name yields a fully transparent colour and not an error, so a misspelt name
// shows up as something invisible. The backdrop takes its parent's size and stops the mouse, so
// clicks do not reach what lies beneath it.
TEST(VhWindow, PaletteAndBackdrop) {
    EXPECT_EQ(VhWindow::C("text"), QColor("#e8edf5"));
    EXPECT_EQ(VhWindow::C("border").alphaF(), QColor::fromRgbF(0, 0, 0, 0.55f).alphaF());
    EXPECT_EQ(VhWindow::C("nothing").alpha(), 0);
    Control parent;
    parent.set_size({800, 600});
    Control* dim = VhWindow::backdrop(&parent);
    EXPECT_EQ(dim->parentItem(), &parent);
    EXPECT_EQ(dim->size(), QSizeF(800, 600));
    EXPECT_EQ(dim->mouse_filter(), Control::MouseFilter::Stop);
}
