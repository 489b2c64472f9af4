#pragma once
// MirePreviewScene: the developer scene that sets the old swamp island beside the new sunken
// temple — either island alone at the origin under the lobby world's sky and sun, two lighting
// looks, a close and a wide view, two heroes for scale — and, asked to capture, takes the eight
// comparison images in a fixed order and then asks to quit. It owns its world (only the lobby
// base of one, its own per-frame work stopped) and its island art. `varnholt-scene mire` makes
// the one instance, draws `scene()`, feeds it frames, keys and the "frame drawn" notice, and
// writes the images through `capture_sink`; the title panel over the view is the program's.

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "world/render/node_handle.h"

class ArchipelagoArt;
class Node;
class RenderViewport;
class Scene;
class ShaderMaterial;
class TerritoryWorld;
struct Environment;

class MirePreviewScene {
  public:
    // The new island's model; the world's reworked island 4 is the same file.
    static constexpr const char* PROPOSAL = "assets/archipelago/proposals/mire_sunken_temple.glb";
    // Below the working directory: the resource folder is read-only once installed.
    static constexpr const char* OUT = "visual_captures/mire_comparison";
    static constexpr const char* SKY = "mire_proposal_sky";
    static constexpr const char* WINDOW_TITLE = "Острова: старое болото / затонувший храм";
    static constexpr const char* HINT = "1 — старый   2 — новый   V — ракурс   H — герои   L — общий свет";
    static constexpr double SHOT_WAIT = 0.5;

    struct Look {
        const char* ambient_color;
        float ambient_energy;
        float saturation;
        float contrast;
        const char* fog_color;
        float fog_density;
        const char* sun_color;
        float sun_energy;
        glm::vec3 sun_degrees;
    };
    static const Look MOOD;
    static const Look NEUTRAL;

    struct View {
        glm::vec3 position;
        glm::vec3 look;
    };
    static const View CLOSE;
    static const View WIDE;

    // One image of the capture and the flags set before it (unset: left as they are).
    struct Shot {
        const char* name;
        std::optional<bool> new_island, wide, heroes, neutral;
    };
    static const std::array<Shot, 8> SHOTS;

    // Writes the picture of the view now as OUT/<name>.png; false when it could not be written.
    using CaptureSink = std::function<bool(const std::string& name)>;

    explicit MirePreviewScene(RenderViewport* viewport = nullptr);
    ~MirePreviewScene();

    // The start: world base, islands, heroes, view settings, the state; with `capture` the
    // images begin at the next frame.
    void start(bool capture);
    // One frame of the world and of the capture's wait.
    void process(double seconds);
    // The frame that the last `process` prepared has been drawn.
    void frame_drawn();
    // A key press that no control took (Qt key codes); repeats are ignored.
    void press_key(int key, bool repeat = false);
    void apply_state();

    Scene* scene();
    TerritoryWorld& world() { return *world_; }
    bool new_island() const { return new_island_; }
    bool wide() const { return wide_; }
    bool heroes_shown() const { return heroes_; }
    bool neutral() const { return neutral_; }
    bool mood_look() const { return new_island_ && !neutral_; }
    const QString& title() const { return title_; }
    bool hint_visible() const { return hint_visible_; }
    bool capturing() const { return shot_ >= 0 && shot_ < static_cast<int>(SHOTS.size()) && !failed_; }
    Node* old_island() const;
    Node* temple_island() const;
    Node* heroes() const;
    const std::shared_ptr<Environment>& mood_environment() const { return mood_env_; }

    CaptureSink capture_sink;
    // Told the title after every apply and the hint's visibility when the capture hides it.
    std::function<void(const QString&)> on_title;
    std::function<void(bool)> on_hint_visible;
    std::function<void()> on_quit;

  private:
    enum class Wait { None, Seconds, Frame };
    void apply_look(const Look& look);
    void begin_shot();
    void take_shot();

    RenderViewport* viewport_;
    std::unique_ptr<TerritoryWorld> world_;
    NodeHandle<ArchipelagoArt> art_;
    NodeHandle<Node> old_island_, temple_island_, heroes_node_;
    std::shared_ptr<ShaderMaterial> mood_sky_;
    std::shared_ptr<Environment> mood_env_;
    bool new_island_ = true;
    bool wide_ = false;
    bool heroes_ = false;
    bool neutral_ = false;
    QString title_;
    bool hint_visible_ = true;
    bool capture_pending_ = false;
    int shot_ = -1;
    Wait wait_ = Wait::None;
    double wait_left_ = 0.0;
    bool failed_ = false;
};
