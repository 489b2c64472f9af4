// varnholt-scene: the two developer scenes in a window of their own — `showcase` steps the
// batch heroes' animations on the podium, `mire [--capture]` compares the old and the new
// swamp island (and with --capture writes its eight images and quits). Nothing in the game
// starts them.

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QOpenGLWidget>
#include <QSurfaceFormat>
#include <cstdio>
#include <memory>
#include <string>

#include "core/console.h"
#include "core/process_tuning.h"
#include "ui/controls/box_container.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/frame_loop.h"
#include "ui/controls/label.h"
#include "ui/controls/margin_container.h"
#include "ui/controls/panel_container.h"
#include "ui/controls/stage.h"
#include "ui/controls/stage_view.h"
#include "ui/controls/window_display.h"
#include "ui/devtools/batch_showcase_scene.h"
#include "ui/devtools/mire_preview_scene.h"
#include "ui/devtools/showcase_stage.h"
#include "ui/kit/ui_kit.h"
#include "ui_base/ui_fonts.h"
#include "world/hero_rig_effect.h"
#include "world/rig_effects.h"
#include "world/territory_world.h"
#include "world/world_renderer.h"

namespace {

// Returns 2 so that main can hand the result straight on as the exit code for a wrong command
// line.
int usage() {
    std::fprintf(stderr, "usage: varnholt-scene showcase\n       varnholt-scene mire [--capture]\n");
    return 2;
}

// Hands the window's key presses to a scene (the island comparison has no controls that take
// keys of their own).
class KeyRelay : public QObject {
  public:
    explicit KeyRelay(std::function<void(int, bool)> on_key) : on_key_(std::move(on_key)) {}
    // A key press ends here: returning true keeps it from the watched window. Everything else, key
    // releases included, passes on through the base filter. Auto-repeat is handed over as a flag,
    // so the receiver can tell a held key from a new press.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            on_key_(key->key(), key->isAutoRepeat());
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void(int, bool)> on_key_;
};

// The members are built in this order because each needs the earlier ones: the frame loop takes
// the view's viewport, and the display takes the view and the loop. They are destroyed in reverse,
// so the renderer outlives the view that has it as its background.
struct Window {
    WorldRenderer renderer;
    StageView view;
    FrameLoop frames{view.viewport()};
    WindowDisplay display{&view, &frames};

    Window() {
        view.set_background(&renderer);
        view.resize(1280, 720);
        // These callbacks keep this, so a Window has to stay where it was constructed; both run
        // functions hold it as a local.
        display.set_shadow_sink([this](int texels, bool depth_16_bits) {
            renderer.set_directional_shadow_size(texels, depth_16_bits);
        });
        display.set_viewport_source([this] { return renderer.viewports(); });
        DisplayBackend::install(&display);
    }
    // The body runs before any member is destroyed, so the installed backend pointer is cleared
    // while the display still exists.
    ~Window() { DisplayBackend::install(nullptr); }
};

int run_showcase() {
    Window window;
    window.view.setWindowTitle("VARNHOLT · Герои арены");
    TerritoryWorld world;
    world.set_viewport(&window.renderer.main_view());
    world.set_view_size_source([&window] {
        return glm::vec2(static_cast<float>(window.view.viewport()->width()),
                         static_cast<float>(window.view.viewport()->height()));
    });
    // The stage gets this scene as a child, but it is deleted by hand after the event loop. Its
    // world adapter is built on the local world, so it must not outlive this function.
    auto* scene = new BatchShowcaseScene(std::make_unique<TerritoryShowcaseWorld>(world),
                                         std::make_unique<GameShowcaseAudio>());
    scene->set_full_rect();
    window.view.stage()->add_child(scene);
    // The order matters within a frame: the world steps, the scene acts on the stepped world, and
    // only then is the result handed to the renderer.
    FrameClock::on_frame(&world, [&](double seconds) {
        world.process(seconds);
        scene->frame(seconds);
        window.renderer.set_scene(world.drawn_scene());
    });
    window.view.show();
    scene->start();
    window.frames.start();
    const int code = QApplication::exec();
    // Done here because the world and the window are still alive; both are locals that go when the
    // function returns.
    delete scene;  // the scene puts the graphics settings back as it goes
    return code;
}

int run_mire(bool capture) {
    Window window;
    window.view.setWindowTitle(MirePreviewScene::WINDOW_TITLE);
    MirePreviewScene mire(&window.renderer.main_view());

    PanelContainer* panel = UiKit::panel(QColor(0x0c, 0x10, 0x16, 0xc8), 12);
    panel->set_anchors(0, 0, 0, 0, QMarginsF(24, 20, -760, -104));
    MarginContainer* margin = UiKit::margin(16, 10, 16, 10);
    panel->add_child(margin);
    BoxContainer* rows = UiKit::vbox(6);
    margin->add_child(rows);
    Label* title = UiKit::label({}, 20, UiKit::GOLD);
    rows->add_child(title);
    Label* hint = UiKit::label(MirePreviewScene::HINT, 14, UiKit::MUTED);
    rows->add_child(hint);
    window.view.stage()->add_child(panel);

    // The hooks are set before start(), so whatever it reports already has a receiver. They use
    // the labels by bare pointer; mire, declared after the window, is destroyed before it.
    mire.on_title = [title](const QString& text) { title->set_text(text); };
    mire.on_hint_visible = [hint](bool visible) { hint->setVisible(visible); };
    mire.on_quit = [] { QApplication::quit(); };
    mire.capture_sink = [&window](const std::string& name) {
        // A name such as "a" becomes "a.png" in the OUT folder. Saving does not create that
        // folder, and a failed save is passed back as false.
        const QString path = QDir(MirePreviewScene::OUT).filePath(QString::fromStdString(name) + ".png");
        return window.view.grab_frame().save(path);
    };
    KeyRelay keys([&mire](int key, bool repeat) { mire.press_key(key, repeat); });
    window.view.installEventFilter(&keys);
    // frameSwapped comes after a frame has been presented, so the scene hears of finished frames
    // and not of requested ones. With a viewport that is no OpenGL widget, nothing is connected.
    if (auto* gl = qobject_cast<QOpenGLWidget*>(window.view.viewport()))
        QObject::connect(gl, &QOpenGLWidget::frameSwapped, gl, [&mire] { mire.frame_drawn(); });
    FrameClock::on_frame(&window.view, [&](double seconds) {
        mire.process(seconds);
        window.renderer.set_scene(mire.scene());
    });
    window.view.show();
    mire.start(capture);
    window.frames.start();
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    // The mode is read from the raw arguments before Qt takes its own, so it has to come first:
    // "mire -platform xcb" passes, "-platform xcb mire" prints the usage.
    if (mode != "showcase" && mode != "mire") return usage();

    // The default format has to be in place before the window's OpenGL widget creates its context.
    QSurfaceFormat::setDefaultFormat(WorldRenderer::surface_format());
    process_tuning::use_gl_driver_thread();

    QApplication app(argc, argv);
    QApplication::setApplicationName("varnholt");
    QApplication::setFont(UiFonts::font(16));
    HeroRigEffect::set_factory(rig_effects::make);

    // What is left once Qt has taken its own options: the mode, and --capture for the islands.
    const QStringList args = QApplication::arguments();
    bool capture = false;
    // Index 0 is the program and 1 the mode. "mire --capture" runs, while "showcase --capture"
    // ends in the usage text.
    for (int i = 2; i < args.size(); ++i) {
        if (mode == "mire" && args[i] == "--capture") {
            capture = true;
        } else {
            return usage();
        }
    }
    return mode == "showcase" ? run_showcase() : run_mire(capture);
}
