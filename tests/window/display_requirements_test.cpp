// Starts the real program where it cannot open its window: with no display at all, on a
// display that does not answer, on a platform Qt does not have, on the offscreen platform that
// has no OpenGL for it, and on a display whose OpenGL is older than 3.3 (Xvfb's Mesa told so).
// Each time it must say in one line what is missing (naming --server, which needs no
// display), exit with a failure code, and leave the player's folder untouched.

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <filesystem>
#include <ostream>
#include <gtest/gtest.h>
#include <string>

#include "support/temp_dir.h"

namespace {

struct Case {
    const char* name;
    const char* platform;  // QT_QPA_PLATFORM, or null for none
    const char* display;   // DISPLAY, "*" for the test's own, or null for none
    const char* gl_version = nullptr;  // the OpenGL version Mesa is told to offer, or null
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class DisplayRequirements : public ::testing::TestWithParam<Case> {};

}  // namespace

TEST_P(DisplayRequirements, OneLineAFailureCodeAndNoFileWritten) {
    const Case c = GetParam();
    TempDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString own_display = env.value("DISPLAY");
    if (c.display && std::string(c.display) == "*" && own_display.isEmpty())
        GTEST_SKIP() << "no display; scripts/test runs this under Xvfb";
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) env.remove(name);
    if (c.platform) env.insert("QT_QPA_PLATFORM", c.platform);
    if (c.display) env.insert("DISPLAY", std::string(c.display) == "*" ? own_display : QString(c.display));
    if (c.gl_version) env.insert("MESA_GL_VERSION_OVERRIDE", c.gl_version);
    env.insert("XDG_DATA_HOME", QString::fromStdString((home.path() / "data").string()));
    // Without a runtime folder Qt warns while it starts; a start that stops keeps that back too.
    env.remove("XDG_RUNTIME_DIR");

    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    // Should the window open after all, the screenshot ends the run (and the exit code tells).
    const QString shot = QString::fromStdString((home.path() / "shot.png").string());
    program.start(QString(VARNHOLT_BINARY_DIR) + "/varnholt", {"--ui", "lobby", "--screenshot", shot});
    ASSERT_TRUE(program.waitForStarted(10000));
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "it crashed";
    EXPECT_EQ(program.exitCode(), 1);

    const QStringList lines =
        QString::fromUtf8(program.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].contains("varnholt --server, needs no display")) << lines[0].toStdString();
    EXPECT_FALSE(std::filesystem::exists(home.path() / "data")) << "the player's folder was touched";
}

INSTANTIATE_TEST_SUITE_P(Missing, DisplayRequirements,
                         ::testing::Values(Case{"no_display", nullptr, nullptr},
                                           Case{"display_not_answering", nullptr, ":97531"},
                                           Case{"platform_not_installed", "no-such-platform", nullptr},
                                           Case{"offscreen", "offscreen", nullptr},
                                           Case{"offscreen_on_a_display", "offscreen", "*"},
                                           Case{"old_opengl_on_a_display", nullptr, "*", "2.1"}),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });
