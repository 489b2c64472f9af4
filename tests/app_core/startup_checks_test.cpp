// The start-up diagnostics on a fake clock: verdicts over log texts, the excerpt, the runtime
// rule, when they run at all, and whole runs with scripted child processes.

#include "app_core/startup_checks.h"

#include <gtest/gtest.h>

#include <QFile>
#include <fstream>
#include <map>

#include "core/paths.h"
#include "support/console_capture.h"
#include "support/temp_dir.h"

namespace {

// Time moves only in frame(), so a wait of minutes costs a few thousand loop turns and each run
// goes the same way.
class FakeHost : public StartupCheckHost {
  public:
    FrameTask wait_frames(int count) override {
        for (int i = 0; i < count; ++i) co_await frames.next_frame();
    }
    FrameTask wait_seconds(double seconds) override {
        // The end is fixed once and checked per frame, so a wait runs over to the next whole
        // frame: 100 ms at 16 ms a frame ends after seven frames, at 112.
        const double until = clock_ms + seconds * 1000.0;
        while (clock_ms < until) co_await frames.next_frame();
    }
    double now_ms() const override { return clock_ms; }

    // One frame of the given length; false once nothing waits any more.
    bool frame(double ms = 16.0) {
        // The clock moves before the waiting tasks resume, so they see the new time in the same
        // frame.
        clock_ms += ms;
        return frames.run_frame();
    }

    FrameScheduler frames;
    double clock_ms = 0.0;
};

// Stages, progress and statuses are kept as histories so that tests can check their order; for
// failures only the latest text remains. A second run in the same test appends to these lists.
class FakeLoading : public StartupLoadingView {
  public:
    void set_stage(int index) override { stages.push_back(index); }
    void set_progress(double value) override { progress.push_back(value); }
    void set_status(const QString& text) override { statuses << text; }
    void show_failure(const QString& text) override { failure = text; }

    std::vector<int> stages;
    std::vector<double> progress;
    QStringList statuses;
    QString failure;
};

// A child that runs for a while of the fake clock, then leaves its scripted log behind.
struct ChildScript {
    std::string log;
    double run_ms = 100.0;
    // When false, start() refuses and no log is ever written.
    bool starts = true;
};

// Plays a child process without launching one. The last argument names the step and picks its
// script. The log appears only when running() is polled at or after the end time, so the checks
// must keep polling to see a result. The host, scripts and start list are borrowed from the
// fixture.
class FakeChild : public StartupChildProcess {
  public:
    FakeChild(FakeHost& host, std::map<std::string, ChildScript>& scripts, QStringList& started)
        : host_(host), scripts_(scripts), started_(started) {}
    bool start(const QString&, const QStringList& arguments, const QString&,
               const QString& log_path) override {
        step_ = arguments.last().toStdString();
        // Noted before the script is looked at, so a child that refuses to start is listed too.
        started_ << arguments.last();
        log_path_ = log_path.toStdString();
        // A step without a script gets an empty default one here, which later leaves an empty log.
        // The copy keeps a started child free from later changes to the map.
        script_ = scripts_[step_];
        if (!script_.starts) return false;
        ends_at_ = host_.clock_ms + script_.run_ms;
        return true;
    }
    bool running() override {
        if (finished_) return false;
        if (host_.clock_ms < ends_at_) return true;
        finish();
        return false;
    }
    // Ends the child without going through finish(), so a killed child leaves no log behind.
    void kill() override {
        killed = true;
        finished_ = true;
    }
    bool killed = false;

  private:
    void finish() {
        finished_ = true;
        // The temporary stream closes at the end of this statement, so the full text is on disk
        // before running() returns false and the caller reads it.
        std::ofstream(log_path_) << script_.log;
    }
    FakeHost& host_;
    std::map<std::string, ChildScript>& scripts_;
    QStringList& started_;
    ChildScript script_;
    std::string step_, log_path_;
    double ends_at_ = 0.0;
    bool finished_ = false;
};

// Builds a small project folder with data, assets and an executable, and gives all six steps
// passing scripts. A test then spoils just the one thing it is about. Logs land in a logs folder
// beside the project, where summary() reads them.
class StartupChecksRun : public ::testing::Test {
  protected:
    void SetUp() override {
        Paths::reset_for_tests();
        std::filesystem::create_directories(root_.path() / "project" / "data");
        std::filesystem::create_directories(root_.path() / "project" / "assets");
        Paths::set_resource_root_for_tests(root_.path() / "project");
        StartupChecks::set_executable_for_tests(QString::fromStdString(
            (root_.path() / "project" / "varnholt").string()));
        // An empty file is enough, since the executable only has to exist; the fake children never
        // run it.
        std::ofstream(root_.path() / "project" / "varnholt") << "";
        scripts_["import"] = {"IMPORT: 12 files\n"};
        scripts_["project_compile_check"] = {"PROJECT COMPILE OK: 59 cards\n"};
        for (const char* name : {"hud_engine_test", "hud_spec_test", "vh_hud_test", "vh_live_test"})
            scripts_[name] = {std::string(name) + ": 3 checks, 0 failures\n"};
        // Each child is a new object, but all share the fixture's clock, scripts and start list.
        // The factory holds a pointer to the fixture, so it must not be called after the test
        // ends.
        StartupChecks::set_process_factory_for_tests([this] {
            return std::make_unique<FakeChild>(host_, scripts_, started_);
        });
    }
    void TearDown() override {
        StartupChecks::reset_for_tests();
        Paths::reset_for_tests();
    }

    // Runs the diagnostics to their end (or a frame limit) and returns the verdict.
    bool run_all(int max_frames = 100000, double frame_ms = 16.0) {
        // The task writes the verdict through a reference, so this variable has to live as long as
        // the task.
        bool passed = false;
        FrameTask task = StartupChecks::run(host_, loading_, passed);
        task.start();
        // The frame limit turns a run that never ends into a failed expectation; the default
        // allows 1600 seconds of fake time.
        for (int i = 0; i < max_frames && !task.done(); ++i) host_.frame(frame_ms);
        EXPECT_TRUE(task.done());
        return passed;
    }
    std::string summary() const {
        std::ifstream in(root_.path() / "logs" / "startup_checks.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    TempDir root_;
    FakeHost host_;
    FakeLoading loading_;
    std::map<std::string, ChildScript> scripts_;
    QStringList started_;
};

}  // namespace

TEST(StartupChecksRules, VerdictOverLogTexts) {
    // The order of the rules matters: an empty log is named first, then an error line, then the
    // lack of the marker. The second row has its success marker and fails all the same. An empty
    // marker asks only for a log with text and no errors.
    struct Row {
        const char* log;
        const char* marker;
        const char* reason;
    } rows[] = {
        {"", ", 0 failures", "отчёт проверки пуст"},
        {"x: 3 checks, 0 failures\nERROR: bad", ", 0 failures", "в отчёте есть ошибка"},
        {"Parse Error: line 3\nPROJECT COMPILE OK:", "PROJECT COMPILE OK:", "в отчёте есть ошибка"},
        {"SCRIPT ERROR: nope", "", "в отчёте есть ошибка"},
        {"x: 3 checks, 1 failures", ", 0 failures", "проверка не подтвердила успех"},
        {"x: 3 checks, 0 failures", ", 0 failures", ""},
        {"IMPORT: 12 files", "", ""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(StartupChecks::log_verdict(QString::fromUtf8(row.log), row.marker),
                  QString::fromUtf8(row.reason))
            << row.log;
    }
}

TEST(StartupChecksRules, ExcerptKeepsFiveTrimmedErrorLines) {
    QString log = "  all fine  \n\n   ERROR: first   \n";
    // 313 characters long, so it shows the cut to 160.
    log += "Parse Error: " + QString(300, 'x') + "\n";
    for (int i = 0; i < 6; ++i) log += QString("case %1: 1 failures\n").arg(i);
    const QStringList lines = StartupChecks::excerpt(log).split('\n');
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], "ERROR: first");
    EXPECT_EQ(lines[1].size(), 160);
    // Two error lines and cases 0, 1 and 2 fill the five places; cases 3 to 5 are dropped.
    EXPECT_EQ(lines[4], "case 2: 1 failures");
    EXPECT_EQ(StartupChecks::excerpt("nothing wrong\n"), "");
}

TEST(StartupChecksRules, ConsoleRuntimeStartsItsSibling) {
    TempDir dir;
    std::ofstream(dir.file("game_console.x86_64")) << "";
    std::ofstream(dir.file("tool_console")) << "";
    const auto path = [&](const char* name) { return QString::fromStdString(dir.file(name).string()); };
    // Without a sibling on disk the console program itself is used.
    EXPECT_EQ(StartupChecks::runtime_for(path("game_console.x86_64")), path("game_console.x86_64"));
    // Now the name without "_console" exists, and it is preferred over the console program.
    std::ofstream(dir.file("game.x86_64")) << "";
    EXPECT_EQ(StartupChecks::runtime_for(path("game_console.x86_64")), path("game.x86_64"));
    EXPECT_EQ(StartupChecks::runtime_for(path("tool_console")), path("tool_console"));
    EXPECT_EQ(StartupChecks::runtime_for(path("missing")), "");
}

TEST(StartupChecksRules, WhenTheyRun) {
    using Args = std::vector<std::string>;
    EXPECT_TRUE(StartupChecks::requested(Args{"--startup-checks"}));
    // Any one of these switches off the checks, even though they were asked for.
    for (const char* other : {"--ui", "--safe-start", "--skip-checks"})
        EXPECT_FALSE(StartupChecks::requested(Args{"--startup-checks", other})) << other;
    EXPECT_FALSE(StartupChecks::requested(Args{}));

    StartupChecks::set_display_for_tests(1);
    EXPECT_TRUE(StartupChecks::should_run(Args{"--startup-checks"}));
    EXPECT_FALSE(StartupChecks::should_run(Args{"--startup-checks", "--ui", "lobby"}));
    // A child started for a single step carries this argument. Were it to run the diagnostics
    // itself, each child would start more children.
    EXPECT_FALSE(StartupChecks::should_run(
        Args{"--startup-checks", StartupChecks::STEP_ARGUMENT, "import"}));
    StartupChecks::set_display_for_tests(0);
    EXPECT_FALSE(StartupChecks::should_run(Args{"--startup-checks"}));
    // This test has no fixture, so it has to undo the display setting itself.
    StartupChecks::reset_for_tests();
}

TEST_F(StartupChecksRun, AllStepsPass) {
    EXPECT_TRUE(run_all());
    EXPECT_EQ(started_, (QStringList{"import", "project_compile_check", "hud_engine_test",
                                     "hud_spec_test", "vh_hud_test", "vh_live_test"}));
    EXPECT_EQ(loading_.stages, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(loading_.statuses.first(), QString::fromUtf8(StartupChecks::IMPORT_TITLE));
    EXPECT_EQ(loading_.statuses.last(), "Загрузка серверного движка");
    // The bar stops at 0.8 when all six steps are done, not at 1.0.
    EXPECT_DOUBLE_EQ(loading_.progress.back(), 0.8);
    EXPECT_TRUE(loading_.failure.isEmpty());
    EXPECT_EQ(summary(),
              "Startup checks\n[1/6] import ok\n[2/6] project_compile_check ok\n"
              "[3/6] hud_engine_test ok\n[4/6] hud_spec_test ok\n[5/6] vh_hud_test ok\n"
              "[6/6] vh_live_test ok\nStartup checks passed\n");
}

TEST_F(StartupChecksRun, BarCreepsShortOfTheStepEnd) {
    // One minute is well under the time limit, so the step is slow but still passes at the end.
    scripts_["hud_engine_test"].run_ms = 60000.0;
    bool passed = false;
    FrameTask task = StartupChecks::run(host_, loading_, passed);
    task.start();
    // Run until the third step has crept for a long while.
    while (host_.clock_ms < 40000.0) host_.frame();
    // The third of six steps ends at half the span. With the 0.8 reached by a full run that is
    // 0.4, and the bar rests at 0.388 until the child has really finished.
    const double end = 3 / 6.0 * StartupChecks::SPAN;
    EXPECT_DOUBLE_EQ(loading_.progress.back(), end - 0.012);
    while (!task.done()) host_.frame();
    EXPECT_TRUE(passed);
}

TEST_F(StartupChecksRun, HangingChildIsKilledAfterThreeMinutes) {
    scripts_["hud_engine_test"].run_ms = 1e9;
    ConsoleCapture console;
    // Frames of 100 ms reach three minutes in about 1800 turns instead of 11250.
    EXPECT_FALSE(run_all(100000, 100.0));
    EXPECT_TRUE(loading_.failure.startsWith(
        "Проверка не пройдена (3/6).\nЗагрузка боевых событий\nФайл: logs\\hud_engine_test.log\n"
        "Пришлите папку logs вместе с описанием ошибки."));
    EXPECT_FALSE(loading_.failure.contains("\n\n"));  // no log, so no excerpt
    EXPECT_NE(summary().find("[3/6] hud_engine_test failed: превышено время ожидания"),
              std::string::npos);
    EXPECT_EQ(console.count_problems("Startup check failed: hud_engine_test"), 1);
    // The limit counts from the start of the step. The two earlier steps take only a fraction of a
    // second each, which is why the whole run stays under 181 seconds.
    EXPECT_GE(host_.clock_ms, 180000.0);
    EXPECT_LT(host_.clock_ms, 181000.0);
    // A failed step ends the run, so the last three children are never started.
    EXPECT_EQ(started_.size(), 3);
}

TEST_F(StartupChecksRun, FailuresNameTheirStepAndLog) {
    // Both lines are faulty: the reason names the error, as that rule comes before the marker,
    // while the excerpt shows the two in the order of the log.
    scripts_["vh_hud_test"].log = "vh_hud_test: 3 checks, 1 failures\nERROR: no match screen\n";
    EXPECT_FALSE(run_all());
    EXPECT_EQ(loading_.failure,
              "Проверка не пройдена (5/6).\nЗагрузка интерфейса\nФайл: logs\\vh_hud_test.log\n"
              "Пришлите папку logs вместе с описанием ошибки.\n\n"
              "vh_hud_test: 3 checks, 1 failures\nERROR: no match screen");
    EXPECT_NE(summary().find("[5/6] vh_hud_test failed: в отчёте есть ошибка"), std::string::npos);
}

TEST_F(StartupChecksRun, ImportFailuresStopBeforeTheChecks) {
    scripts_["import"].log = "";
    EXPECT_FALSE(run_all());
    // An import failure has its own text, with no step number and no request to send the logs, and
    // its log file carries a "01_" prefix.
    EXPECT_EQ(loading_.failure, "Импорт ресурсов не завершился.\nФайл: logs\\01_import.log");
    EXPECT_EQ(started_, QStringList{"import"});
    EXPECT_NE(summary().find("[1/6] import failed: отчёт проверки пуст"), std::string::npos);

    // Puts the good script back, so the second failure can come only from the missing assets
    // folder. That text names no log file.
    scripts_["import"] = {"IMPORT: 12 files\n"};
    std::filesystem::remove_all(root_.path() / "project" / "assets");
    EXPECT_FALSE(run_all());
    EXPECT_EQ(loading_.failure,
              "Импорт ресурсов не завершился.\nРаспакуйте весь архив в папку, куда разрешена запись.");
}

TEST_F(StartupChecksRun, ChildThatDoesNotStart) {
    // The import passes first, so the failure is reported for step 2.
    scripts_["project_compile_check"].starts = false;
    EXPECT_FALSE(run_all());
    EXPECT_NE(summary().find("[2/6] project_compile_check failed: не удалось запустить проверку"),
              std::string::npos);
    // The missing executable already fails the import, before the compile check that would still
    // refuse to start.
    StartupChecks::set_executable_for_tests("/nonexistent/varnholt");
    EXPECT_FALSE(run_all());
    EXPECT_NE(summary().find("[1/6] import failed: движок не найден"), std::string::npos);
}
