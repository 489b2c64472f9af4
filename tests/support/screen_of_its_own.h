// The real program started on a virtual X server of its own (no window manager) with a
// settings file of the test's, going to one --ui launch and saving its screenshot: what a
// player with that settings.cfg sees on a screen of that size.
#pragma once

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "support/temp_dir.h"

// Saves the screenshot under build/screenshots/<name>_<width>x<height>.png and returns it
// (a null image when the program saved none). The caller skips where xvfb-run is missing.
inline QImage screenshot_on_a_screen_of_its_own(const QString& settings, const QString& key, QSize screen,
                                                const QString& name) {
    const QString xvfb_run = QStandardPaths::findExecutable("xvfb-run");
    TempDir home;
    home.write("varnholt/settings.cfg", settings.toStdString());
    const QString size = QString("%1x%2").arg(screen.width()).arg(screen.height());
    const QString file = QString(VARNHOLT_BINARY_DIR) + "/screenshots/" + name + "_" + size + ".png";
    QDir().mkpath(QString(VARNHOLT_BINARY_DIR) + "/screenshots");
    QFile::remove(file);

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", QString::fromStdString(home.path().string()));
    env.remove("QT_QPA_PLATFORM");
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(xvfb_run, {"-a", "-s", "-screen 0 " + size + "x24", QString(VARNHOLT_BINARY_DIR) + "/varnholt",
                             "--ui", key, "--screenshot", file});
    EXPECT_TRUE(program.waitForStarted(10000));
    EXPECT_TRUE(program.waitForFinished(120000));
    EXPECT_EQ(program.exitCode(), 0);
    const QImage image(file);
    EXPECT_FALSE(image.isNull()) << "no screenshot at " << file.toStdString();
    return image;
}
