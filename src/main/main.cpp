// The varnholt program: the desktop game, and with --server the dedicated match host.

#include <QApplication>
#include <QGraphicsSimpleTextItem>
#include <QOpenGLWidget>
#include <QSurfaceFormat>
#include <QTimer>
#include <cstdio>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/game_audio.h"
#include "core/game_settings.h"
#include "core/profile_store.h"
#include "main/dedicated_host.h"
#include "main/startup_check_steps.h"
#include "ui/stage_view.h"
#include "ui/ui_fonts.h"
#include "world/world_renderer.h"

namespace {

struct Launch {
    bool server = false;
    // Developer and test option of the dedicated host: listen on this port instead of the
    // match port (0 lets the system choose; the console line names the port).
    int port = MatchProtocol::DEFAULT_PORT;
    QString screenshot;  // developer option: save the first frames to this file and quit
    bool bad = false;
};

Launch parse_launch(int argc, char** argv) {
    Launch launch;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--server") {
            launch.server = true;
        } else if (arg == "--port") {
            bool ok = false;
            const int port = i + 1 < argc ? QString::fromLocal8Bit(argv[++i]).toInt(&ok) : -1;
            if (!ok || port < 0 || port > 65535) {
                console::error("--port needs a port number from 0 to 65535");
                launch.bad = true;
            } else {
                launch.port = port;
            }
        } else if (arg == "--screenshot") {
            if (i + 1 >= argc) {
                console::error("--screenshot needs a file name");
                launch.bad = true;
            } else {
                launch.screenshot = QString::fromLocal8Bit(argv[++i]);
            }
        }
    }
    return launch;
}

void add_title(StageView& view) {
    auto* title = new QGraphicsSimpleTextItem(QStringLiteral("VARNHOLT"), view.stage());
    title->setFont(UiFonts::font(140, QFont::Bold));
    title->setBrush(QColor("#e6be48"));
    const QRectF box = title->boundingRect();
    title->setPos((view.stage_size().width() - box.width()) / 2.0, 380.0);

    auto* subtitle =
        new QGraphicsSimpleTextItem(QStringLiteral("Арена восьми островов"), view.stage());
    subtitle->setFont(UiFonts::font(44));
    subtitle->setBrush(QColor("#d8dde8"));
    const QRectF sub = subtitle->boundingRect();
    subtitle->setPos((view.stage_size().width() - sub.width()) / 2.0, 380.0 + box.height() + 20);
}

}  // namespace

int main(int argc, char** argv) {
    // A child step of the start-up diagnostics runs alone, offscreen, and reports on stdout.
    if (const auto step = startup_check_step(argc, argv)) return run_startup_check_step(argc, argv, *step);
    const Launch launch = parse_launch(argc, argv);
    if (launch.bad) return 2;
    if (launch.server) return run_dedicated_host(argc, argv, launch.port);

    QSurfaceFormat format;
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    QSurfaceFormat::setDefaultFormat(format);

    QApplication app(argc, argv);
    QApplication::setApplicationName("varnholt");
    QFont base_font = UiFonts::font(16);
    QApplication::setFont(base_font);

    WorldRenderer world;
    StageView view;
    view.set_background(&world);
    view.setWindowTitle("VARNHOLT");
    add_title(view);
    view.resize(1280, 720);
    view.show();

    // The player's settings, then the launch options (--safe-start), then the volumes; the
    // arguments left after QApplication took its own.
    GameSettings::load_settings();
    GameSettings::apply_launch_options(std::vector<std::string>(argv + 1, argv + argc));
    ProfileStore::load_profile();

    // Sound: the buses at the player's volumes, the players under the window, the menu bed.
    GameAudio::ensure_buses();
    GameSettings::apply_audio();
    GameAudio::setup(&view);
    GameAudio::set_music_bed("menu");

    if (!launch.screenshot.isEmpty()) {
        // A few frames in, so the window has its final size and fonts.
        int frames = 0;
        QObject::connect(&view, &StageView::frame_swapped, &view, [&] {
            if (++frames < 3) {
                view.viewport()->update();
                return;
            }
            const QImage image = view.grab_frame();
            if (!image.save(launch.screenshot)) {
                console::error("Cannot save the screenshot to " + launch.screenshot.toStdString());
                QApplication::exit(1);
                return;
            }
            QApplication::quit();
        });
        QTimer::singleShot(0, &view, [&] { view.viewport()->update(); });
    }
    return QApplication::exec();
}
