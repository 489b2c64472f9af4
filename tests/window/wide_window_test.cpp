// The real program in a borderless window on a 21:9 and a 16:10 screen (a virtual X server of
// its own each time): the lobby, the play drawer, the profile, the draft and the match reach
// all four edges of the window with no band beside them, and the lobby's header runs to both
// sides. The pictures stay under build/screenshots/ for a person to look at.

#include <QImage>
#include <QRect>
#include <QSet>
#include <QSize>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

#include "support/screen_of_its_own.h"

namespace {

struct Shot {
    const char* key;  // the --ui launch
    QSize screen;
};

void PrintTo(const Shot& shot, std::ostream* os) {
    *os << shot.key << "_" << shot.screen.width() << "x" << shot.screen.height();
}

class WideWindow : public ::testing::TestWithParam<Shot> {};

int distance(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// The colours of a strip along one edge, deep enough to show a drawn screen and shallower than
// any band a letterboxed stage would leave (60 px on 16:10, 320 px on 21:9): a band of the
// window's clear colour gives one.
constexpr int STRIP = 40;
int colours_in(const QImage& image, const QRect& strip) {
    QSet<QRgb> colours;
    for (int y = strip.top(); y <= strip.bottom(); ++y)
        for (int x = strip.left(); x <= strip.right(); ++x) colours.insert(image.pixel(x, y));
    return colours.size();
}

}  // namespace

TEST_P(WideWindow, TheScreenReachesEveryEdgeOfABorderlessWindow) {
    const Shot shot = GetParam();
    if (QStandardPaths::findExecutable("xvfb-run").isEmpty()) GTEST_SKIP() << "xvfb-run is not installed";
    const QImage image = screenshot_on_a_screen_of_its_own("[video]\nwindow_mode=\"borderless\"\n", shot.key,
                                                           shot.screen, QString("ui_") + shot.key);
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.size(), shot.screen);
    const int w = image.width(), h = image.height();
    const struct {
        const char* edge;
        QRect strip;
    } edges[] = {{"left", QRect(0, 0, STRIP, h)},
                 {"right", QRect(w - STRIP, 0, STRIP, h)},
                 {"top", QRect(0, 0, w, STRIP)},
                 {"bottom", QRect(0, h - STRIP, w, STRIP)}};
    for (const auto& e : edges) EXPECT_GT(colours_in(image, e.strip), 8) << "a band at the " << e.edge;

    if (std::string(shot.key) == "lobby") {
        // The header's fill at its two ends is the fill at its middle.
        const QColor middle = image.pixelColor(w / 2, 6);
        for (const int x : {2, w - 3}) {
            const QColor edge = image.pixelColor(x, 6);
            EXPECT_LT(distance(edge, middle), 24)
                << "x " << x << ": " << edge.name().toStdString() << " against " << middle.name().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, WideWindow,
                         ::testing::Values(Shot{"lobby", {2560, 1080}}, Shot{"mode", {2560, 1080}},
                                           Shot{"profile", {2560, 1080}}, Shot{"hero", {2560, 1080}},
                                           Shot{"battle", {2560, 1080}}, Shot{"lobby", {1920, 1200}},
                                           Shot{"mode", {1920, 1200}}, Shot{"profile", {1920, 1200}},
                                           Shot{"hero", {1920, 1200}}, Shot{"battle", {1920, 1200}}),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                             return std::string(info.param.key) + "_" + std::to_string(info.param.screen.width()) +
                                    "x" + std::to_string(info.param.screen.height());
                         });
