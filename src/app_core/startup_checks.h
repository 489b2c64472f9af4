#pragma once
// StartupChecks: the opt-in self-test of development builds. With --startup-checks the loading
// sequence runs it before the lobby: six steps, each our own executable started as a headless
// child process with one internal argument naming the step, writing a log into a logs folder
// beside the resource folder, while the loading screen shows the stage, the step's title and a
// bar rising to 0.8. A failing step leaves the loading screen in its failure view. A service of
// static operations; the shell owns nothing of it.
//
// The frames and timers it waits on, the loading screen it drives and the child process it
// polls are seams, so tests run a whole diagnostics pass on a fake clock.

#include <QString>
#include <QStringList>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/frame_task.h"

// What the diagnostics drive of the loading screen.
class StartupLoadingView {
  public:
    virtual ~StartupLoadingView() = default;
    virtual void set_stage(int index) = 0;
    virtual void set_progress(double value) = 0;
    virtual void set_status(const QString& text) = 0;
    virtual void show_failure(const QString& text) = 0;
};

// The node whose frames and one-shot timers the diagnostics wait on (the shell).
class StartupCheckHost {
  public:
    virtual ~StartupCheckHost() = default;
    virtual FrameTask wait_frames(int count) = 0;
    virtual FrameTask wait_seconds(double seconds) = 0;
    // Milliseconds of the monotonic clock.
    virtual double now_ms() const = 0;
};

// One child process of a step; its standard output and error go to the step's log.
class StartupChildProcess {
  public:
    virtual ~StartupChildProcess() = default;
    virtual bool start(const QString& program, const QStringList& arguments,
                       const QString& working_dir, const QString& log_path) = 0;
    virtual bool running() = 0;
    virtual void kill() = 0;
};

class StartupChecks {
  public:
    struct Check {
        const char* script;
        const char* marker;
        const char* title;
    };

    static constexpr double SPAN = 0.8;
    static constexpr int TIMEOUT_MS = 180000;
    static const std::array<Check, 5> CHECKS;
    static constexpr const char* IMPORT_TITLE = "Импорт ресурсов. Первый запуск дольше…";
    static constexpr const char* IMPORT_LOG = "01_import";
    // The internal argument by which the diagnostics start a child step; followed by the step's
    // name ("import" or a check's script). Not a player's option.
    static constexpr const char* STEP_ARGUMENT = "--startup-check-step";
    static constexpr const char* IMPORT_STEP = "import";

    // --startup-checks given and none of --skip-checks, --safe-start, --ui.
    static bool requested(const std::vector<std::string>& args);
    // Whether the loading sequence runs the diagnostics: requested, a development build, a
    // display, not itself a child step, no --skip-checks or --ui.
    static bool should_run(const std::vector<std::string>& user_args);

    // All six steps; passed is set to true when every step passed, false after the loading
    // screen was put into its failure view. host and loading must outlive the task.
    static FrameTask run(StartupCheckHost& host, StartupLoadingView& loading, bool& passed);

    // The failure reason of a finished step's log, or "" when it passed.
    static QString log_verdict(const QString& log, const QString& marker);
    // The error lines of a log shown under a failure: at most five, each cut to 160 characters.
    static QString excerpt(const QString& log);
    // The executable to start: a "<name>_console" runtime starts its sibling "<name>" when
    // that exists. Empty when there is none.
    static QString runtime_for(const QString& executable);

    // The resource folder without a trailing separator, and the logs folder beside it.
    static std::filesystem::path project_dir();
    static std::filesystem::path logs_dir();

    // Seams for tests: the child processes, the running executable, the display check.
    using ProcessFactory = std::function<std::unique_ptr<StartupChildProcess>()>;
    static void set_process_factory_for_tests(ProcessFactory factory);
    static void set_executable_for_tests(const QString& path);
    static void set_display_for_tests(int has_display);  // -1: ask the platform
    static void reset_for_tests();

  private:
    static FrameTask _run_step(StartupCheckHost& host, StartupLoadingView& loading, int step,
                               const QString& step_name, const QString& log_name,
                               QString& reason);
};
