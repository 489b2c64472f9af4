// Starts the real program in a window (under Xvfb in CI), lets it draw, saves a screenshot
// and checks that the picture shows the sky, the sea and the title, not a blank frame.

#include <QImage>
#include <QProcess>
#include <QDir>
#include <QFile>
#include <QSet>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

QString screenshot_path(const char* name) {
    return QString(VARNHOLT_BINARY_DIR) + "/screenshots/" + name;
}

}  // namespace

TEST(Window, FirstScreenIsNotBlank) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; scripts/test runs this under Xvfb";
    const QString shot = screenshot_path("first_window.png");
    QFile::remove(shot);
    QDir().mkpath(QString(VARNHOLT_BINARY_DIR) + "/screenshots");

    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QString(VARNHOLT_BINARY_DIR) + "/varnholt", {"--screenshot", shot});
    ASSERT_TRUE(program.waitForStarted(10000));
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitCode(), 0);

    QImage image(shot);
    ASSERT_FALSE(image.isNull()) << "no screenshot at " << shot.toStdString();
    EXPECT_GE(image.width(), 640);
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4) colours.insert(image.pixel(x, y) | 0xff000000u);
    }
    // Sky, sea, and the anti-aliased title give many colours; a blank frame gives one.
    EXPECT_GT(colours.size(), 20);
    // The title's gold shows in the middle band of the picture.
    bool gold = false;
    for (int y = image.height() / 3; y < image.height() * 2 / 3 && !gold; ++y) {
        for (int x = 0; x < image.width() && !gold; ++x) {
            const QColor c = image.pixelColor(x, y);
            gold = c.red() > 180 && c.green() > 150 && c.blue() < 120;
        }
    }
    EXPECT_TRUE(gold) << "the title is not visible";
}
