// Test entry point for folders whose tests need a Qt application object and event loop.
#include <QApplication>
#include <gtest/gtest.h>

#include "core/process_tuning.h"

int main(int argc, char** argv) {
    process_tuning::keep_freed_heap();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
