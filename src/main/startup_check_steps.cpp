/*
 * Runs one named check in a child process and reports it as printed lines and an exit code.
 * startup_check_step picks the step name out of the arguments; run_startup_check_step then creates
 * the application, redirects the user folder and looks the name up in a table. The import and
 * catalogue steps print their own totals, while the other four gather results in a Tally and
 * return its code. The redirect has to come before the step, because the settings step saves
 * files.
 */
#include "main/startup_check_steps.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QHostAddress>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <vector>

#include "app_core/game_settings.h"
#include "app_core/profile_store.h"
#include "app_core/startup_checks.h"
#include "core/console.h"
#include "core/dict.h"
#include "core/paths.h"
#include "data/card_db.h"
#include "data/gladiator_db.h"
#include "data/hero_db.h"
#include "data/hero_logic_db.h"
#include "data/logic_db.h"
#include "data/s11_batch_assets.h"
#include "data/s11_data.h"
#include "game/headless_match.h"
#include "main/dedicated_host.h"
#include "net/match_remote.h"
#include "ui/controls/label.h"
#include "ui/match_hud/vh_match_hud.h"
#include "ui_base/ui_fonts.h"

namespace fs = std::filesystem;

namespace {

// Flushing after each line lets the parent read progress as it happens and keeps the finished
// lines if a later check crashes.
void out(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

// Counts checks and failures and prints the closing line the parent looks for.
class Tally {
  public:
    explicit Tally(std::string name) : name_(std::move(name)) {}
    // A failed check is only recorded, so the checks after it still run and one log can show
    // several failures.
    void check(bool ok, const std::string& what) {
        ++checks_;
        if (ok) {
            out("ok: " + what);
        } else {
            ++failures_;
            out("ERROR: " + what);
        }
    }
    // With three checks and one failure, a tally named "vh_hud_test" prints "vh_hud_test: 3
    // checks, 1 failures" and gives exit code 1.
    int finish() const {
        out(name_ + ": " + std::to_string(checks_) + " checks, " + std::to_string(failures_) +
            " failures");
        return failures_ == 0 ? 0 : 1;
    }

  private:
    std::string name_;
    int checks_ = 0;
    int failures_ = 0;
};

// The player's folder as the checks see it: a scratch folder with copies of the player's own
// content files, so catalogues read the player's cards and heroes but never write them.
void use_scratch_user_dir(const QTemporaryDir& scratch) {
    // The real folder has to be read before the override at the end, after which the scratch
    // folder takes its place.
    const fs::path real = Paths::user_dir();
    const fs::path copy = scratch.path().toStdString();
    for (const char* name : {"cards.json", "heroes_v2.json", "settings.cfg", "profile.cfg"}) {
        // A copy that fails is passed over, and the step runs without that file.
        std::error_code ignored;
        if (fs::is_regular_file(real / name)) fs::copy_file(real / name, copy / name, ignored);
    }
    Paths::set_user_dir_for_tests(copy);
}

// Reads each .json and .svg file under "data" and "assets". A missing folder adds to the broken
// count without adding to the files, so with both gone the closing line says 0 files read, 2
// broken.
int step_import() {
    const fs::path root = Paths::resource_root();
    int files = 0, broken = 0;
    for (const char* folder : {"data", "assets"}) {
        std::error_code error;
        if (!fs::is_directory(root / folder)) {
            out(std::string("ERROR: missing folder ") + folder);
            ++broken;
            continue;
        }
        for (fs::recursive_directory_iterator it(root / folder, error), end; it != end;
             it.increment(error)) {
            if (error) break;
            if (!it->is_regular_file()) continue;
            const fs::path& path = it->path();
            const std::string ext = path.extension().string();
            bool ok = true;
            if (ext == ".json") {
                std::ifstream in(path, std::ios::binary);
                const std::string text((std::istreambuf_iterator<char>(in)), {});
                // An empty file counts as broken, and so does text the parser discards.
                ok = !text.empty() && !dict::parse_untrusted(text, 256).is_discarded();
            } else if (ext == ".svg") {
                ok = QSvgRenderer(QString::fromStdString(path.string())).isValid();
            } else {
                // Other kinds of file are skipped before the counter, so the total covers only
                // files that were really parsed.
                continue;
            }
            ++files;
            if (!ok) {
                ++broken;
                out("ERROR: cannot read " + fs::relative(path, root).string());
            }
        }
    }
    out("IMPORT: " + std::to_string(files) + " files read, " + std::to_string(broken) + " broken");
    return broken == 0 ? 0 : 1;
}

// Asks the catalogues for their sizes and fails if a required one is empty. Hero logics and batch
// heroes are printed but may be zero.
int step_catalogues() {
    const size_t cards = CardDB::all_ids().size();
    const size_t heroes = HeroDB::all_ids().size();
    const size_t logics = LogicDB::all().size();
    const size_t hero_logics = HeroLogicDB::all().size();
    const size_t roster = GladiatorDB::all_ids().size();
    const size_t styles = S11Data::styles().size();
    const size_t batch = S11BatchAssets::ids().size();
    if (cards == 0 || heroes == 0 || logics == 0 || roster == 0 || styles == 0) {
        out("ERROR: an empty catalogue");
        return 1;
    }
    out("PROJECT COMPILE OK: " + std::to_string(cards) + " cards, " + std::to_string(heroes) +
        " heroes, " + std::to_string(logics) + " card logics, " + std::to_string(hero_logics) +
        " hero logics, " + std::to_string(roster) + " gladiators, " + std::to_string(styles) +
        " styles, " + std::to_string(batch) + " batch heroes");
    return 0;
}

// Plays the same seed twice in one process, so state carried over from the first match into the
// second would show up as a difference.
int step_match() {
    Tally tally("hud_engine_test");
    HeadlessMatchResult first = play_headless_match(20260101);
    HeadlessMatchResult again = play_headless_match(20260101);
    // The match id has an unseeded part on purpose; everything else follows from the seed.
    first.summary.erase("matchId");
    again.summary.erase("matchId");
    const Dict& players = dict::get_array(first.summary, "players");
    tally.check(!first.summary.empty(), "a seeded eight-bot match finishes");
    // The set drops duplicates: if two players shared place 3, it would hold seven values and the
    // check would fail.
    std::set<int> places;
    for (const Dict& p : players) places.insert(dict::get_int(p, "placement"));
    tally.check(players.size() == 8 && places.size() == 8 && *places.begin() == 1,
                "eight players placed 1 to 8");
    // The whole summaries are compared as well as the frame counts, so a match with the same
    // placements but a different length still fails.
    tally.check(first.summary == again.summary && first.frames == again.frames,
                "the same seed gives the same match");
    return tally.finish();
}

// A round trip for settings and then profile: load, keep the text, save, load again, compare. The
// first load matters, since the text kept must be that of the stored values.
int step_settings() {
    Tally tally("hud_spec_test");
    GameSettings::load_settings();
    const std::string before = GameSettings::settings_text();
    tally.check(GameSettings::save_settings(), "settings save");
    GameSettings::load_settings();
    tally.check(GameSettings::settings_text() == before, "settings read back as saved");
    ProfileStore::load_profile();
    const std::string profile = ProfileStore::profile_text();
    tally.check(ProfileStore::save_profile(), "profile saves");
    ProfileStore::load_profile();
    tally.check(ProfileStore::profile_text() == profile, "profile reads back as saved");
    return tally.finish();
}

int step_interface() {
    Tally tally("vh_hud_test");
    QGraphicsScene scene(0, 0, 1280, 720);
    auto* text = scene.addSimpleText(QStringLiteral("Арена восьми островов"), UiFonts::font(48));
    text->setBrush(Qt::white);
    QImage image(1280, 720, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    scene.render(&painter);
    // Painting must be finished before the pixels are read.
    painter.end();
    bool drawn = false;
    // One pixel in four is sampled in each direction, which is enough to hit white text of size
    // 48. The search stops at the first pixel that is not opaque black.
    for (int y = 0; y < image.height() && !drawn; y += 4)
        for (int x = 0; x < image.width() && !drawn; x += 4) drawn = image.pixel(x, y) != 0xff000000;
    tally.check(drawn, "interface text draws offscreen");
    tally.check(!UiFonts::families().isEmpty(), "the interface font families resolve");

    // The arena HUD builds offscreen and takes a state through its intake.
    QGraphicsScene hud_scene(0, 0, 1280, 720);
    auto* hud = new VhMatchHud();
    // The scene takes ownership of the HUD here and deletes it at the end of the step.
    hud_scene.addItem(hud);
    hud->set_size(QSizeF(1280, 720));
    hud->apply_state(Dict{{"phase", "Combat"}, {"round", 1}, {"humanId", "player"}},
                     Dict::object(), "player");
    // No event loop runs in this step, so the layout pass is called directly, before the stage
    // scale and the label are read.
    Control::run_layout_pass();
    // The stage is expected to scale by width, 1280 / 1920 or about 0.667, with a small tolerance
    // for rounding.
    tally.check(hud->stage() != nullptr && std::abs(hud->stage()->scale() - 1280.0 / 1920.0) < 1e-6,
                "the arena HUD fits its stage offscreen");
    tally.check(hud->phase_label() && hud->phase_label()->text() == QStringLiteral("БОЙ"),
                "the arena HUD takes a state");
    QImage hud_image(1280, 720, QImage::Format_ARGB32_Premultiplied);
    hud_image.fill(Qt::black);
    QPainter hud_painter(&hud_image);
    hud_scene.render(&hud_painter);
    hud_painter.end();
    bool hud_drawn = false;
    // Only a band at the top is searched, rows 0 to 59 and columns 300 to 979, so something drawn
    // elsewhere does not pass this check.
    for (int y = 0; y < 60 && !hud_drawn; ++y)
        for (int x = 300; x < 980 && !hud_drawn; ++x) hud_drawn = hud_image.pixel(x, y) != 0xff000000;
    tally.check(hud_drawn, "the arena HUD draws offscreen");
    return tally.finish();
}

// Host and client live in the same process and on the same thread, so neither can be waited for
// with a blocking call; the loop below drives both in turn.
int step_host() {
    Tally tally("vh_live_test");
    int quit_code = -1;
    DedicatedHost dedicated([&](int code) { quit_code = code; });
    // Port 0 lets the system choose a free port, so the check cannot collide with a running host;
    // the client asks server_port for the number chosen.
    const bool up = dedicated.boot(0, QHostAddress(QHostAddress::LocalHost));
    tally.check(up, "a loopback host listens");
    if (!up) return tally.finish();
    MatchRemote remote;
    bool lobby = false;
    std::string failure;
    remote.lobby_updated.connect([&](const Dict&) { lobby = true; });
    remote.failed.connect([&](const std::string& reason) { failure = reason; });
    remote.connect_to("127.0.0.1:" + std::to_string(dedicated.host().server_port()),
                      Dict{{"id", "dev_check"}, {"name", "Проверка"}, {"ticket", ""}});
    QElapsedTimer timer;
    timer.start();
    // The wait ends with the first roster, with a failure, or after ten seconds.
    while (!lobby && failure.empty() && timer.elapsed() < 10000) {
        // Sockets deliver nothing unless Qt's events are processed; each pass gives them up to 10
        // ms.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        remote.step(0.0);
        dedicated.step(0.0);
    }
    tally.check(lobby, "a client joins the room" + (failure.empty() ? "" : ": " + failure));
    remote.close();
    return tally.finish();
}

}  // namespace

std::optional<std::string> startup_check_step(int argc, char** argv) {
    // The search starts after the program name and stops one short of the end, so the internal
    // argument without a value after it counts as no step. The first match wins.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == StartupChecks::STEP_ARGUMENT) return std::string(argv[i + 1]);
    }
    return std::nullopt;
}

int run_startup_check_step(int& argc, char** argv, const std::string& step) {
    // The application keeps referring to argc and argv, which is why argc comes in by reference.
    // It must exist before a step uses fonts or event processing.
    QApplication app(argc, argv);
    QApplication::setApplicationName("varnholt");
    // The folder is deleted when this object goes out of scope, so it has to outlive the step.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        out("ERROR: no scratch folder");
        return 1;
    }
    use_scratch_user_dir(scratch);
    const std::vector<std::pair<std::string, std::function<int()>>> steps = {
        {StartupChecks::IMPORT_STEP, step_import},
        {"project_compile_check", step_catalogues},
        {"hud_engine_test", step_match},
        {"hud_spec_test", step_settings},
        {"vh_hud_test", step_interface},
        {"vh_live_test", step_host},
    };
    for (const auto& [name, run] : steps) {
        if (name == step) return run();
    }
    out("ERROR: unknown step " + step);
    // Code 2 sets an unknown name apart from a step that ran and failed, which gives 1.
    return 2;
}
