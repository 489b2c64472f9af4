// Starts the real program in a window (under Xvfb in CI) once for each --ui launch, lets the
// launch settle, saves a screenshot and checks that the picture shows the screen, not a blank
// frame. The pictures stay under build/screenshots/ for a person to look at.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

QString screenshot_path(const std::string& name) {
    return QString(VARNHOLT_BINARY_DIR) + "/screenshots/" + QString::fromStdString(name);
}

class WindowLaunch : public ::testing::TestWithParam<const char*> {};

}  // namespace

TEST_P(WindowLaunch, ScreenIsNotBlank) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; scripts/test runs this under Xvfb";
    const std::string key = GetParam();
    const QString shot = screenshot_path("ui_" + key + ".png");
    QFile::remove(shot);
    QDir().mkpath(QString(VARNHOLT_BINARY_DIR) + "/screenshots");

    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QString(VARNHOLT_BINARY_DIR) + "/varnholt",
                  {"--ui", QString::fromStdString(key), "--screenshot", shot});
    ASSERT_TRUE(program.waitForStarted(10000));
    ASSERT_TRUE(program.waitForFinished(90000));
    EXPECT_EQ(program.exitCode(), 0);

    QImage image(shot);
    ASSERT_FALSE(image.isNull()) << "no screenshot at " << shot.toStdString();
    EXPECT_GE(image.width(), 640);
    QSet<QRgb> colours;
    bool gold = false;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            colours.insert(c.rgb());
            gold = gold || (c.red() > 180 && c.green() > 150 && c.blue() < 120);
        }
    }
    // Anti-aliased text and panels give many colours; a blank frame gives one.
    EXPECT_GT(colours.size(), 20);
    EXPECT_TRUE(gold) << "the screen's gold title is not visible";
}

INSTANTIATE_TEST_SUITE_P(EveryLaunch, WindowLaunch,
                         ::testing::Values("lobby", "mode", "settings", "profile", "hero", "shop",
                                           "prep", "battle", "result"));
