// The varnholt program: the desktop game, and with --server the dedicated match host.

#include <QApplication>
#include <QOpenGLWidget>
#include <QSurfaceFormat>
#include <QTimer>
#include <cstdio>
#include <string>
#include <vector>

#include "app_core/profile_store.h"
#include "core/console.h"
#include "core/process_tuning.h"
#include "main/dedicated_host.h"
#include "main/display_requirements.h"
#include "main/launch_options.h"
#include "main/shell.h"
#include "main/startup_check_steps.h"
#include "net/steam_party.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/frame_loop.h"
#include "ui/controls/stage.h"
#include "ui/controls/stage_view.h"
#include "ui/controls/tooltip_layer.h"
#include "ui/controls/window_display.h"
#include "ui/draft/arena_draft_screen.h"
#include "ui/draft/draft_world_backdrop.h"
#include "ui/kit/assets.h"
#include "ui/screens/lobby_screen.h"
#include "world/hero_model.h"
#include "world/hero_rig_effect.h"
#include "world/rig_effects.h"
#include "world/territory_world.h"
#include "world/world_renderer.h"

namespace {

// Frames drawn after a --ui launch settles before the screenshot: the fade-in of the last
// screen (0.25 s) is over by then at any frame rate the window reaches.
constexpr int SCREENSHOT_SETTLE_FRAMES = 30;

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

}  // namespace

int main(int argc, char** argv) {
    process_tuning::keep_freed_heap();
    // A child step of the start-up diagnostics runs alone, offscreen, and reports on stdout.
    if (const auto step = startup_check_step(argc, argv)) return run_startup_check_step(argc, argv, *step);
    const Launch launch = parse_launch(argc, argv);
    if (launch.bad) return 2;
    if (launch.server) {
        launch_options::warn_unknown(std::vector<std::string>(argv + 1, argv + argc));
        return run_dedicated_host(argc, argv, launch.port);
    }

    // Without a display, or without OpenGL for the window, the game says which in one line
    // and stops before it reads or writes any of the player's files.
    std::vector<std::string> all_args(argv + 1, argv + argc);
    if (const std::string missing = display_requirements::missing_display(all_args); !missing.empty()) {
        console::error(missing);
        return 1;
    }
    QSurfaceFormat::setDefaultFormat(WorldRenderer::surface_format());
    process_tuning::use_gl_driver_thread();

    display_requirements::FatalGuard fatal_guard;
    QApplication app(argc, argv);
    // The arguments after the ones Qt took for itself.
    const QStringList qt_args = QApplication::arguments();
    std::vector<std::string> user_args;
    for (int i = 1; i < qt_args.size(); ++i) user_args.push_back(qt_args[i].toStdString());
    launch_options::warn_unknown(user_args);
    if (const std::string missing = display_requirements::missing_opengl(); !missing.empty()) {
        console::error(missing);
        return 1;
    }
    fatal_guard.release();
    // The interface's face and sizes come with the shared theme the shell installs.
    QApplication::setApplicationName("varnholt");

    WorldRenderer renderer;
    StageView view;
    view.set_background(&renderer);
    view.setWindowTitle("VARNHOLT");

    FrameLoop frames(view.viewport());
    WindowDisplay display(&view, &frames);
    // The program's own window, until the settings size it: centred on the screen it opens on.
    display.open_centred(QSize(1280, 720));
    // The graphics presets reach the renderer's one shadow map and every 3D view through it.
    display.set_shadow_sink([&renderer](int texels, bool depth_16_bits) {
        renderer.set_directional_shadow_size(texels, depth_16_bits);
    });
    display.set_viewport_source([&renderer] { return renderer.viewports(); });
    DisplayBackend::install(&display);

    // The interface root's stage: 1920 x 1080 units widened to the window's shape, so the
    // screens see the whole window and fit themselves to it (full bleed or letterboxed).
    Stage* ui_stage = view.add_stage(QSizeF(1920.0, 1080.0), Stage::Fit::Widen);
    // Window-sized layers above every screen: the frame-rate overlay, then the tooltips.
    Stage* overlays = view.add_stage(QSizeF(), Stage::Fit::Physical, 0.1, 50);
    new TooltipLayer(view.add_stage(QSizeF(), Stage::Fit::Physical, 0.1, TooltipLayer::LAYER_ORDER));

    // The one party of the run, on the process's Steam binding (OfflineSteam here: the party
    // stays local, the player its only member and leader). It outlives the shell.
    SteamParty party;
    party.set_local_name_source([] { return ProfileStore::display_name; });

    // The one 3D world: stepped by the frame clock, drawn behind the screens once it is built.
    // Hero models dress their skeletons with the four heroes' rig effects.
    HeroRigEffect::set_factory(rig_effects::make);
    // The world sits below the interface, so the nameplates' pictures come from here: the
    // same portraits and ability art the HUD shows.
    HeroModel::set_icon_source(Assets::nameplate_icon);
    TerritoryWorld world;
    world.set_viewport(&renderer.main_view());
    world.set_view_size_source([&view] {
        return glm::vec2(static_cast<float>(view.viewport()->width()), static_cast<float>(view.viewport()->height()));
    });
    FrameClock::on_frame(&world, [&](double seconds) {
        world.process(seconds);
        renderer.set_scene(world.drawn_scene());
    });

    Shell::Parts parts;
    parts.world = &world;
    // The screens that show 3D views of their own draw them through the window's renderer.
    parts.lobby = [&renderer] { return new LobbyScreen(nullptr, &renderer); };
    parts.overlay_stage = overlays;
    parts.grab_frame = [&view] { return view.grab_frame(); };
    parts.party = &party;
    parts.set_max_fps = [&](int fps) { frames.set_max_fps(fps); };
    parts.max_fps = [&] { return frames.max_fps(); };
    // The draft stands its heroes on its own island scene, drawn by the window's renderer.
    parts.hero = [&renderer]() -> DraftScreenSeam* {
        auto* draft = new ArenaDraftScreen;
        draft->set_backdrop(new DraftWorldBackdrop(&renderer));
        return draft;
    };
    Shell shell(user_args, ui_stage, parts);
    QObject::connect(&shell, &Shell::quit_requested, &app, [](int code) { QApplication::exit(code); });
    view.show();
    shell.start();
    party.start(user_args);
    frames.start();

    if (!launch.screenshot.isEmpty()) {
        // Once the launch has settled (its staging done, or the lobby shown), a few frames more
        // so the last switch has faded in, then the picture and the quit.
        auto settled_frames = std::make_shared<int>(0);
        QObject::connect(&frames, &FrameLoop::ticked, &view, [&, settled_frames](double) {
            if (!shell.launch_settled()) return;
            if (++*settled_frames < SCREENSHOT_SETTLE_FRAMES) return;
            const QImage image = view.grab_frame();
            if (!image.save(launch.screenshot)) {
                console::error("Cannot save the screenshot to " + launch.screenshot.toStdString());
                QApplication::exit(1);
                return;
            }
            QApplication::quit();
        });
    }
    return QApplication::exec();
}
