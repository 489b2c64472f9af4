/*
 * Starts the program again as an offscreen child process for each step and judges the step by the
 * log that child leaves. run() makes the logs folder, does the import step, looks for the content
 * folders and then goes through CHECKS in order; the first failure is shown and ends the run with
 * passed still false. _run_step answers through its reason text, where empty means success. Both
 * are coroutines that hand control back to the host while they wait, so the loading view keeps
 * moving.
 */
#include "app_core/startup_checks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTextStream>
#include <algorithm>
#include <cstring>

#include "core/console.h"
#include "core/paths.h"

const std::array<StartupChecks::Check, 5> StartupChecks::CHECKS = {{
    {"project_compile_check", "PROJECT COMPILE OK:", "Компиляция скриптов"},
    {"hud_engine_test", ", 0 failures", "Загрузка боевых событий"},
    {"hud_spec_test", ", 0 failures", "Загрузка персональных настроек"},
    {"vh_hud_test", ", 0 failures", "Загрузка интерфейса"},
    {"vh_live_test", ", 0 failures", "Загрузка серверного движка"},
}};

namespace {

// The bar creeps while a child runs, and stops just short of its step's end.
constexpr double CREEP_PER_FRAME = 0.00055;
constexpr double CREEP_GAP = 0.012;
// The first read counts as a try, so an empty log costs at most seven pauses, 0.7 seconds.
constexpr int LOG_READ_TRIES = 8;
constexpr double LOG_READ_PAUSE_SECONDS = 0.1;
constexpr int EXCERPT_LINES = 5;
constexpr int EXCERPT_LINE_CHARS = 160;
// Matched as case-sensitive substrings anywhere in a log; one hit fails the step.
const char* const ERROR_MARKS[] = {"SCRIPT ERROR:", "Parse Error:", "ERROR:"};

// A child process that writes both of its streams to the step's log.
class QtChildProcess : public StartupChildProcess {
  public:
    bool start(const QString& program, const QStringList& arguments, const QString& working_dir,
               const QString& log_path) override {
        process_.setProgram(program);
        process_.setArguments(arguments);
        process_.setWorkingDirectory(working_dir);
        process_.setProcessChannelMode(QProcess::MergedChannels);
        // The output goes straight to the file, so no pipe has to be read while the child runs.
        // Like the other settings here, it must be made before start().
        process_.setStandardOutputFile(log_path);
        // A child that reads its input gets end of file at once instead of waiting for ever.
        process_.setStandardInputFile(QProcess::nullDevice());
        process_.start();
        // Blocks the caller for up to five seconds, but normally returns as soon as the child is
        // up.
        return process_.waitForStarted(5000);
    }
    bool running() override { return process_.state() != QProcess::NotRunning; }
    void kill() override {
        process_.kill();
        // Gives the killed child up to two seconds to be gone before the caller moves on.
        process_.waitForFinished(2000);
    }
    // Also covers a step that is dropped while suspended: destroying the coroutine destroys its
    // child object, and the process ends with it.
    ~QtChildProcess() override {
        if (process_.state() != QProcess::NotRunning) kill();
    }

  private:
    QProcess process_;
};

StartupChecks::ProcessFactory process_factory;
QString executable_override;
// -1 asks the platform, 1 means a display is present, and another non-negative value means there
// is none.
int display_override = -1;

bool has_arg(const std::vector<std::string>& args, const char* name) {
    return std::find(args.begin(), args.end(), name) != args.end();
}

// A log that is missing or cannot be opened reads as empty, which log_verdict treats as a failure.
QString read_log(const std::filesystem::path& path) {
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// Best effort: a summary that cannot be written is skipped.
void summary_line(const QString& line) {
    // Opened and closed for each line, so the lines already written survive if the program ends
    // midway.
    QFile file(QString::fromStdString((StartupChecks::logs_dir() / "startup_checks.log").string()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) return;
    QTextStream(&file) << line << '\n';
}

void start_summary() {
    QFile file(QString::fromStdString((StartupChecks::logs_dir() / "startup_checks.log").string()));
    // Truncating here keeps only the latest run in the summary.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) file.close();
    summary_line("Startup checks");
}

void show_step(StartupLoadingView& loading, int step, const QString& title) {
    loading.set_stage(step - 1);
    // Steps count from 1 and stages from 0. Step 1 starts the bar at 0, step 4 at half of SPAN.
    loading.set_progress((step - 1) / 6.0 * StartupChecks::SPAN);
    loading.set_status(title);
}

QString executable_path() {
    if (!executable_override.isEmpty()) return executable_override;
    return QCoreApplication::applicationFilePath();
}

bool display_present() {
    if (display_override >= 0) return display_override == 1;
    // Without a QGuiApplication there is no window system to ask, so the answer is no display.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    const QString platform = QGuiApplication::platformName();
    return platform != "offscreen" && platform != "minimal";
}

}  // namespace

bool StartupChecks::requested(const std::vector<std::string>& args) {
    // Each of the three opposing flags wins over the request, wherever it stands in the list.
    return has_arg(args, "--startup-checks") && !has_arg(args, "--skip-checks") &&
           !has_arg(args, "--safe-start") && !has_arg(args, "--ui");
}

bool StartupChecks::should_run(const std::vector<std::string>& user_args) {
#ifndef VARNHOLT_DEVELOPMENT_BUILD
    // A build without the macro does not run the checks, whatever its arguments say.
    return false;
#endif
    if (!requested(user_args)) return false;
    // The children carry this argument, so a child cannot start the checks again and spawn
    // children of its own.
    if (has_arg(user_args, STEP_ARGUMENT)) return false;
    return display_present();
}

// Returns the reason for failure, or an empty string for success. Error marks are looked for
// before the marker, so a log that reports success and also holds an error still fails. An empty
// marker, as the import step has, asks only for a non-empty log without errors.
QString StartupChecks::log_verdict(const QString& log, const QString& marker) {
    if (log.isEmpty()) return "отчёт проверки пуст";
    for (const char* mark : ERROR_MARKS) {
        if (log.contains(QString::fromUtf8(mark))) return "в отчёте есть ошибка";
    }
    if (!marker.isEmpty() && !log.contains(marker)) return "проверка не подтвердила успех";
    return {};
}

QString StartupChecks::excerpt(const QString& log) {
    QStringList picked;
    for (const QString& raw : log.split('\n')) {
        // Trimming also removes the carriage return that a Windows line end leaves after the
        // split.
        const QString line = raw.trimmed();
        if (line.isEmpty()) continue;
        // Result lines are picked for the word "failures" alone, so one that reports 0 failures
        // can appear too.
        if (!line.contains("ERROR:") && !line.contains("Parse Error:") &&
            !line.contains("failures")) {
            continue;
        }
        picked << line.left(EXCERPT_LINE_CHARS);
        if (picked.size() == EXCERPT_LINES) break;
    }
    return picked.join('\n');
}

// Prefers the sibling without the console suffix: "game_console.exe" gives "game.exe" when that
// file exists beside it, otherwise its own path. An empty result means the executable itself does
// not exist.
QString StartupChecks::runtime_for(const QString& executable) {
    const QFileInfo info(executable);
    if (!info.exists()) return {};
    const QString base = info.completeBaseName();
    if (base.endsWith("_console")) {
        QString sibling = base.left(base.size() - int(strlen("_console")));
        if (!info.suffix().isEmpty()) sibling += "." + info.suffix();
        const QString path = info.dir().filePath(sibling);
        if (QFileInfo::exists(path)) return path;
    }
    return info.absoluteFilePath();
}

std::filesystem::path StartupChecks::project_dir() {
    std::filesystem::path root = Paths::resource_root().lexically_normal();
    // With the separator left on, parent_path() would only strip it, and logs_dir() would land
    // inside the project folder instead of beside it.
    if (!root.has_filename()) root = root.parent_path();  // no trailing separator
    return root;
}

std::filesystem::path StartupChecks::logs_dir() { return project_dir().parent_path() / "logs"; }

// The parameters are references that live across suspensions, so the caller must keep them alive
// until the task ends; run() does so by awaiting it.
FrameTask StartupChecks::_run_step(StartupCheckHost& host, StartupLoadingView& loading, int step,
                                   const QString& step_name, const QString& log_name,
                                   QString& reason) {
    reason.clear();
    const std::filesystem::path log_path = logs_dir() / (log_name.toStdString() + ".log");
    std::error_code ignored;
    // Without this, a child that writes nothing would be judged by the log of an earlier run. An
    // error is ignored because there is often no old log.
    std::filesystem::remove(log_path, ignored);

    const QString runtime = runtime_for(executable_path());
    if (runtime.isEmpty()) {
        reason = "движок не найден";
        co_return;
    }
    std::unique_ptr<StartupChildProcess> child =
        process_factory ? process_factory() : std::make_unique<QtChildProcess>();
    const QStringList arguments{"-platform", "offscreen", STEP_ARGUMENT, step_name};
    if (!child->start(runtime, arguments, QString::fromStdString(project_dir().string()),
                      QString::fromStdString(log_path.string()))) {
        reason = "не удалось запустить проверку";
        co_return;
    }

    const double started = host.now_ms();
    const double end = step / 6.0 * SPAN;
    double shown = (step - 1) / 6.0 * SPAN;
    while (child->running()) {
        // A step that runs too long fails here without its log being read.
        if (host.now_ms() - started > TIMEOUT_MS) {
            child->kill();
            reason = "превышено время ожидания";
            co_return;
        }
        // The bar holds at the gap however long the child takes; run() moves it to the step's end
        // after success.
        shown = std::min(end - CREEP_GAP, shown + CREEP_PER_FRAME);
        loading.set_progress(shown);
        co_await host.wait_frames(1);
    }

    co_await host.wait_frames(1);
    QString log = read_log(log_path);
    // The text may not be readable the moment the child ends, so an empty log is read again before
    // it counts as a failure. The exit code is not consulted.
    for (int tries = 1; log.isEmpty() && tries < LOG_READ_TRIES; ++tries) {
        co_await host.wait_seconds(LOG_READ_PAUSE_SECONDS);
        log = read_log(log_path);
    }
    // Step 2 is the first row of CHECKS; the import, step 1, gives -1 and so has no marker.
    const int index = step - 2;
    const QString marker =
        index >= 0 ? QString::fromUtf8(CHECKS[std::size_t(index)].marker) : QString();
    reason = log_verdict(log, marker);
}

FrameTask StartupChecks::run(StartupCheckHost& host, StartupLoadingView& loading, bool& passed) {
    passed = false;
    std::error_code error;
    std::filesystem::create_directories(logs_dir(), error);
    // The folder itself is tested rather than the error code, so one that already exists will do.
    if (!std::filesystem::is_directory(logs_dir())) {
        loading.show_failure(
            "Не удалось создать папку logs.\nРаспакуйте архив в папку, куда разрешена запись.");
        co_return;
    }
    start_summary();

    show_step(loading, 1, QString::fromUtf8(IMPORT_TITLE));
    // Lets the view draw the title before starting the child, which can block.
    co_await host.wait_frames(1);
    QString reason;
    co_await _run_step(host, loading, 1, IMPORT_STEP, IMPORT_LOG, reason);
    if (!reason.isEmpty()) {
        summary_line("[1/6] import failed: " + reason);
        const QString text = excerpt(read_log(logs_dir() / "01_import.log"));
        loading.show_failure("Импорт ресурсов не завершился.\nФайл: logs\\01_import.log" +
                             (text.isEmpty() ? QString() : "\n" + text));
        co_return;
    }
    // The resources the game cannot run without: the content and the interface art.
    if (!std::filesystem::is_directory(project_dir() / "data") ||
        !std::filesystem::is_directory(project_dir() / "assets")) {
        summary_line("[1/6] import failed");
        loading.show_failure(
            "Импорт ресурсов не завершился.\nРаспакуйте весь архив в папку, куда разрешена запись.");
        co_return;
    }
    summary_line("[1/6] import ok");
    loading.set_progress(SPAN / 6.0);
    co_await host.wait_seconds(0.25);

    for (int i = 0; i < int(CHECKS.size()); ++i) {
        const int step = i + 2;
        const Check& check = CHECKS[std::size_t(i)];
        const QString script = QString::fromUtf8(check.script);
        const QString title = QString::fromUtf8(check.title);
        show_step(loading, step, title);
        // reason can be reused from step to step because _run_step clears it first.
        co_await _run_step(host, loading, step, script, script, reason);
        if (!reason.isEmpty()) {
            // The two texts go in with one call, so a percent sign and digit inside the script
            // name are not taken for a placeholder.
            summary_line(QString("[%1/6] %2 failed: %3").arg(step).arg(script, reason));
            QString text = QString("Проверка не пройдена (%1/6).\n%2\nФайл: logs\\%3.log\n"
                                   "Пришлите папку logs вместе с описанием ошибки.")
                               .arg(step)
                               .arg(title, script);
            const QString lines = excerpt(read_log(logs_dir() / (script.toStdString() + ".log")));
            if (!lines.isEmpty()) text += "\n\n" + lines;
            loading.show_failure(text);
            console::error("Startup check failed: " + script.toStdString());
            co_return;
        }
        summary_line(QString("[%1/6] %2 ok").arg(step).arg(script));
        // After step 6 the bar stands at the whole of SPAN.
        loading.set_progress(step / 6.0 * SPAN);
    }
    summary_line("Startup checks passed");
    passed = true;
}

void StartupChecks::set_process_factory_for_tests(ProcessFactory factory) {
    process_factory = std::move(factory);
}
void StartupChecks::set_executable_for_tests(const QString& path) { executable_override = path; }
void StartupChecks::set_display_for_tests(int has_display) { display_override = has_display; }
void StartupChecks::reset_for_tests() {
    // An empty factory makes _run_step create real child processes again.
    process_factory = nullptr;
    executable_override.clear();
    display_override = -1;
}
