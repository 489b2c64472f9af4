// The real program started with a settings file that stores fullscreen, on a virtual X server
// of its own with no window manager: the window covers the whole screen from the start, as
// choosing "Полный экран" in the settings gives. The pictures stay under build/screenshots/.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

#include "support/temp_dir.h"

namespace {

struct Stored {
    const char* name;
    const char* settings;  // the video section of settings.cfg
    QSize screen;
};

void PrintTo(const Stored& stored, std::ostream* os) { *os << stored.name; }

class StoredFullscreen : public ::testing::TestWithParam<Stored> {};

}  // namespace

TEST_P(StoredFullscreen, TheWindowCoversTheScreenAtStart) {
    const Stored stored = GetParam();
    const QString xvfb_run = QStandardPaths::findExecutable("xvfb-run");
    if (xvfb_run.isEmpty()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir home;
    home.write("varnholt/settings.cfg", stored.settings);
    const QString size = QString("%1x%2").arg(stored.screen.width()).arg(stored.screen.height());
    const QString file =
        QString(VARNHOLT_BINARY_DIR) + "/screenshots/stored_fullscreen_" + stored.name + "_" + size + ".png";
    QDir().mkpath(QString(VARNHOLT_BINARY_DIR) + "/screenshots");
    QFile::remove(file);

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", QString::fromStdString(home.path().string()));
    env.remove("QT_QPA_PLATFORM");
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(xvfb_run, {"-a", "-s", "-screen 0 " + size + "x24", QString(VARNHOLT_BINARY_DIR) + "/varnholt",
                             "--ui", "lobby", "--screenshot", file});
    ASSERT_TRUE(program.waitForStarted(10000));
    ASSERT_TRUE(program.waitForFinished(120000));
    EXPECT_EQ(program.exitCode(), 0);

    const QImage image(file);
    ASSERT_FALSE(image.isNull()) << "no screenshot at " << file.toStdString();
    EXPECT_EQ(image.size(), stored.screen) << "the window is " << image.width() << "x" << image.height();
}

INSTANTIATE_TEST_SUITE_P(
    Files, StoredFullscreen,
    ::testing::Values(Stored{"fullscreen", "[video]\nfullscreen=true\nwindow_mode=\"fullscreen\"\n", {1920, 1080}},
                      // An older file without window_mode: the flag alone decides.
                      Stored{"flag_only", "[video]\nfullscreen=true\n", {1600, 1200}}),
    [](const ::testing::TestParamInfo<Stored>& info) { return std::string(info.param.name); });
