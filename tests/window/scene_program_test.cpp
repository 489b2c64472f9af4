// The developer scenes' program: a wrong mode prints the usage and ends 2; the island
// comparison with --capture writes its eight images below the working directory and quits.
// The images stay under build/visual_captures/ for a person to look at.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

const QString PROGRAM = QString(VARNHOLT_BINARY_DIR) + "/varnholt-scene";

// The mean colour of a rectangle of the image.
QColor mean(const QImage& image, const QRect& rect) {
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); y += 2) {
        for (int x = rect.left(); x <= rect.right(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            r += c.red();
            g += c.green();
            b += c.blue();
            ++n;
        }
    }
    return QColor(int(r / n), int(g / n), int(b / n));
}

}  // namespace

TEST(SceneProgram, AnUnknownModePrintsTheUsage) {
    for (const QStringList& args : {QStringList{}, QStringList{"lobby"}, QStringList{"showcase", "--capture"},
                                    QStringList{"mire", "--fast"}}) {
        QProcess program;
        program.start(PROGRAM, args + QStringList{"-platform", "offscreen"});
        ASSERT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitCode(), 2) << args.join(' ').toStdString();
        EXPECT_TRUE(program.readAllStandardError().contains("usage: varnholt-scene"));
    }
}

TEST(SceneProgram, TheIslandCaptureWritesItsEightImages) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; scripts/test runs this under Xvfb";
    const QString out = QString(VARNHOLT_BINARY_DIR) + "/visual_captures/mire_comparison";
    QDir(out).removeRecursively();

    QProcess program;
    program.setWorkingDirectory(VARNHOLT_BINARY_DIR);
    program.start(PROGRAM, {"mire", "--capture"});
    ASSERT_TRUE(program.waitForStarted(10000));
    ASSERT_TRUE(program.waitForFinished(240000));
    EXPECT_EQ(program.exitCode(), 0);
    const QString stdout_text = QString::fromUtf8(program.readAllStandardOutput());
    EXPECT_TRUE(stdout_text.trimmed().endsWith("MIRE COMPARISON COMPLETE")) << stdout_text.toStdString();

    const QStringList names{"01_old_gameplay", "02_new_gameplay", "03_new_same_light", "04_old_overview",
                            "05_new_overview", "06_old_heroes",   "07_new_heroes",     "09_enriched_heroes"};
    for (const QString& name : names) {
        EXPECT_TRUE(stdout_text.contains("MIRE SHOT " + name + "\n")) << name.toStdString();
        EXPECT_FALSE(QImage(out + "/" + name + ".png").isNull()) << name.toStdString();
    }
    EXPECT_FALSE(QFile::exists(out + "/08_.png"));

    // The mood look's green fog over the temple against the neutral light's blue-white haze.
    const QImage mood(out + "/02_new_gameplay.png");
    const QImage same_light(out + "/03_new_same_light.png");
    ASSERT_FALSE(mood.isNull());
    ASSERT_FALSE(same_light.isNull());
    const QRect horizon(0, mood.height() / 4, mood.width(), mood.height() / 6);
    const QColor green = mood.isNull() ? QColor() : mean(mood, horizon);
    const QColor plain = mean(same_light, horizon);
    EXPECT_GT(green.green(), green.blue()) << green.name().toStdString();
    EXPECT_GT(green.green() - green.blue(), plain.green() - plain.blue())
        << green.name().toStdString() << " " << plain.name().toStdString();
}
