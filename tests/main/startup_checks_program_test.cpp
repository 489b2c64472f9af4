// The diagnostics of a development build against the real program: every child step starts our
// own executable offscreen, and the whole run passes.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <fstream>

#include "app_core/startup_checks.h"
#include "core/paths.h"
#include "support/temp_dir.h"

namespace {

// Real frames: the event loop runs between them, and the clock is the real one.
class EventLoopHost : public StartupCheckHost {
  public:
    EventLoopHost() { clock_.start(); }
    FrameTask wait_frames(int count) override {
        for (int i = 0; i < count; ++i) co_await frames.next_frame();
    }
    FrameTask wait_seconds(double seconds) override {
        const double until = now_ms() + seconds * 1000.0;
        while (now_ms() < until) co_await frames.next_frame();
    }
    double now_ms() const override { return double(clock_.elapsed()); }
    FrameScheduler frames;

  private:
    QElapsedTimer clock_;
};

class NullLoading : public StartupLoadingView {
  public:
    void set_stage(int) override {}
    void set_progress(double) override {}
    void set_status(const QString&) override {}
    void show_failure(const QString& text) override { failure = text; }
    QString failure;
};

}  // namespace

TEST(StartupChecksProgram, DevelopmentBuildPassesEveryStep) {
    // The logs folder lies beside the resource folder: a scratch resource folder keeps them out
    // of the checkout.
    TempDir root;
    const auto project = root.path() / "project";
    std::filesystem::create_directories(project);
    for (const char* folder : {"data", "assets"})
        std::filesystem::create_directory_symlink(Paths::resource_root() / folder, project / folder);
    Paths::set_resource_root_for_tests(project);
    StartupChecks::set_executable_for_tests(VARNHOLT_BINARY_DIR "/varnholt");

    EventLoopHost host;
    NullLoading loading;
    bool passed = false;
    FrameTask task = StartupChecks::run(host, loading, passed);
    task.start();
    QElapsedTimer bound;
    bound.start();
    while (!task.done() && bound.elapsed() < 120000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        host.frames.run_frame();
    }
    StartupChecks::reset_for_tests();
    Paths::reset_for_tests();

    ASSERT_TRUE(task.done());
    EXPECT_TRUE(passed) << loading.failure.toStdString();
    std::ifstream in(root.path() / "logs" / "startup_checks.log");
    std::string summary((std::istreambuf_iterator<char>(in)), {});
    EXPECT_TRUE(summary.ends_with("Startup checks passed\n")) << summary;
}
