// The real program started with a settings file that stores fullscreen, on a virtual X server
// of its own with no window manager: the window covers the whole screen from the start, as
// choosing "Полный экран" in the settings gives. The pictures stay under build/screenshots/.

#include <QImage>
#include <QSize>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

#include "support/screen_of_its_own.h"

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
    if (QStandardPaths::findExecutable("xvfb-run").isEmpty()) GTEST_SKIP() << "xvfb-run is not installed";
    const QImage image = screenshot_on_a_screen_of_its_own(stored.settings, "lobby", stored.screen,
                                                           QString("stored_fullscreen_") + stored.name);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), stored.screen) << "the window is " << image.width() << "x" << image.height();
}

INSTANTIATE_TEST_SUITE_P(
    Files, StoredFullscreen,
    ::testing::Values(Stored{"fullscreen", "[video]\nfullscreen=true\nwindow_mode=\"fullscreen\"\n", {1920, 1080}},
                      // An older file without window_mode: the flag alone decides.
                      Stored{"flag_only", "[video]\nfullscreen=true\n", {1600, 1200}}),
    [](const ::testing::TestParamInfo<Stored>& info) { return std::string(info.param.name); });
