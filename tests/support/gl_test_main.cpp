// Test entry point for the GL tests: a real X display when there is one (Xvfb in CI), so the
// offscreen contexts get OpenGL; without a display the tests run offscreen and skip.
#include <QApplication>
#include <gtest/gtest.h>

#include "core/process_tuning.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
    else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
    // The driver as the game runs it.
    process_tuning::keep_freed_heap();
    process_tuning::use_gl_driver_thread();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
