/*
 * Checks which command line arguments count as unknown, how they are worded in a warning, and that
 * the built program prints that warning. The first two tests call the functions directly; the last
 * starts the program on a port the test itself holds, so that it ends without help.
 */
#include "main/launch_options.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>

#include "support/console_capture.h"

using Args = std::vector<std::string>;

TEST(LaunchOptions, EveryOptionOfTheProgramIsKnownAndAnythingElseIsNamed) {
    struct Case {
        Args args;
        Args unknown;
    };
    // Each row pairs a command line with the arguments expected back, in their original order. In
    // "--ui lobby --frobnicate --safe-start extra" the word lobby is used up as the value of --ui,
    // while extra belongs to no option and is reported next to --frobnicate.
    const Case cases[] = {
        {{}, {}},
        {{"--server", "--port", "0"}, {}},
        {{"--safe-start", "--ui", "lobby", "--screenshot", "shot.png"}, {}},
        {{"--identity", "ann", "--identity=bob", "--connect-lobby", "42"}, {}},
        {{"+connect_lobby", "109775241021923"}, {}},  // as Steam starts the game
        {{"--startup-checks", "--skip-checks"}, {}},
        {{"--server", "-platform", "offscreen"}, {}},
        // An option's value is never taken for an option, whatever it looks like.
        {{"--ui", "--frobnicate"}, {}},
        {{"--frobnicate"}, {"--frobnicate"}},
        {{"--ui", "lobby", "--frobnicate", "--safe-start", "extra"}, {"--frobnicate", "extra"}},
        {{"--safe_start", "-server", "--UI", "lobby"}, {"--safe_start", "-server", "--UI", "lobby"}},
        {{"--identity:ann"}, {"--identity:ann"}},
        // A trailing option that wants a value is still an option.
        {{"--ui"}, {}},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& arg : c.args) shown += arg + " ";
        EXPECT_EQ(launch_options::unknown(c.args), c.unknown) << shown;
    }
}

TEST(LaunchOptions, OneWarningNamesTheUnknownOnes) {
    ConsoleCapture capture;
    launch_options::warn_unknown({"--ui", "lobby"});
    EXPECT_TRUE(capture.warnings().empty());
    launch_options::warn_unknown({"--frobnicate"});
    launch_options::warn_unknown({"--frobnicate", "--safe-start", "--fullscreen"});
    // The whole list is compared, so each call with unknown options adds exactly one line. The
    // third call has two of them, which gives the plural wording and leaves out the known
    // --safe-start between them.
    EXPECT_EQ(capture.warnings(), (Args{"Unknown launch option ignored: --frobnicate",
                                        "Unknown launch options ignored: --frobnicate, --fullscreen"}));
}

// The program itself says it: the dedicated host on a taken port ends at once, after the line.
TEST(LaunchOptionsProgram, TheProgramNamesAnUnknownOption) {
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, 0));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VARNHOLT_BINARY_DIR "/varnholt"),
                  {"--frobnicate", "--server", "--port", QString::number(taken.serverPort())});
    ASSERT_TRUE(program.waitForFinished(10000));
    // The exit code comes from the taken port; the unknown option by itself only causes the
    // warning.
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(program.readAllStandardError())
                    .contains("Unknown launch option ignored: --frobnicate"));
}
