// The real program in a borderless window on a 21:9 screen (a virtual X server of its own):
// the lobby fills the window, its header running to both edges with no band beside it.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "support/temp_dir.h"

TEST(WideWindowTest, TheLobbyFillsABorderlessUltrawideWindow) {
    const QString xvfb_run = QStandardPaths::findExecutable("xvfb-run");
    if (xvfb_run.isEmpty()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir home;
    home.write("varnholt/settings.cfg", "[video]\nwindow_mode=\"borderless\"\n");
    const QString shot = QString(VARNHOLT_BINARY_DIR) + "/screenshots/ui_lobby_2560x1080.png";
    QDir().mkpath(QString(VARNHOLT_BINARY_DIR) + "/screenshots");
    QFile::remove(shot);

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", QString::fromStdString(home.path().string()));
    env.remove("QT_QPA_PLATFORM");
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(xvfb_run, {"-a", "-s", "-screen 0 2560x1080x24", QString(VARNHOLT_BINARY_DIR) + "/varnholt",
                             "--ui", "lobby", "--screenshot", shot});
    ASSERT_TRUE(program.waitForStarted(10000));
    ASSERT_TRUE(program.waitForFinished(120000));
    EXPECT_EQ(program.exitCode(), 0);

    QImage image(shot);
    ASSERT_FALSE(image.isNull()) << "no screenshot at " << shot.toStdString();
    ASSERT_EQ(image.size(), QSize(2560, 1080));
    // The header's fill at its two ends is the fill at its middle: no band at either side.
    const QColor middle = image.pixelColor(1280, 6);
    for (const int x : {2, 2557}) {
        const QColor edge = image.pixelColor(x, 6);
        const int distance = std::abs(edge.red() - middle.red()) + std::abs(edge.green() - middle.green()) +
                             std::abs(edge.blue() - middle.blue());
        EXPECT_LT(distance, 24) << "x " << x << ": " << edge.name().toStdString() << " against "
                                << middle.name().toStdString();
    }
}
