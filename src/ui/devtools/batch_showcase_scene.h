#pragma once
// BatchShowcaseScene: the developer scene for the extra heroes of the content batch — one
// hero at a time on the world's podium, its animation stepped on a private timeline that can
// be paused and sped up, single clips, a timed attack with its contact moment, a series of six
// quick swings with their sounds, and a camera that orbits, drags or takes a fixed angle. Two
// translucent panels over the 3D view carry the controls. `varnholt-scene showcase` makes the
// one instance as the root of its stage; nothing in the game opens it. The graphics preset and
// advanced flag in memory are put back when it is destroyed, never saved.

#include <QString>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ui/controls/control.h"
#include "ui/devtools/showcase_seams.h"

class Button;
class CheckField;
class ComboField;
class Label;

class BatchShowcaseScene : public Control {
    Q_OBJECT
  public:
    struct Role {
        const char* id;
        const char* caption;
    };
    static const std::array<Role, 7> ROLE_NAMES;
    static const std::array<const char*, 3> QUALITY;
    static const std::array<double, 4> SPEEDS;
    static constexpr double MAX_FRAME = 0.25;
    static constexpr double SUB_STEP = 1.0 / 120.0;
    static constexpr double TIME_EPSILON = 0.000001;
    static constexpr double SERIES_INTERVAL = 0.2;
    static constexpr int SERIES_SWINGS = 6;
    static constexpr double ORBIT_SPEED = 0.35;
    static constexpr double DRAG_RADIANS_PER_PIXEL = -0.008;
    static constexpr double START_ANGLE = 0.21;
    static constexpr double PRE_FAST_LEAD = 0.18;

    BatchShowcaseScene(std::unique_ptr<ShowcaseWorld> world, std::unique_ptr<ShowcaseAudio> audio,
                       QGraphicsItem* parent = nullptr);
    ~BatchShowcaseScene() override;

    // The start: settings remembered, audio, world, controls, hero list, first hero.
    void start();
    // One frame of `seconds` of real time.
    void frame(double seconds);

    void select_hero(int index);
    void set_quality(int index);
    void set_speed(int index);
    void reset_hero();
    void play_role(const std::string& role);
    void start_series();
    void toggle_pause();
    void set_sound(bool on);
    void set_orbit(bool on);
    void set_angle(double radians);
    // A key press that no control took; repeats are ignored.
    void handle_key(int key, bool repeat);

    // --- read access for tests ---
    const std::vector<std::string>& hero_ids() const { return ids_; }
    const std::string& hero_id() const { return hero_id_; }
    const std::string& role() const { return role_; }
    double timeline() const { return timeline_; }
    double contact_time() const { return contact_time_; }
    double next_swing() const { return next_swing_; }
    double angle() const { return angle_; }
    double speed() const { return speed_; }
    bool paused() const { return paused_; }
    bool orbit() const { return orbit_; }
    QString title_text() const;
    QString status_text() const;
    Button* role_button(const std::string& role) const;
    Button* pause_button() const { return pause_button_; }

  protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void build_controls();
    Control* build_top_panel();
    Control* build_bottom_panel();
    void set_status(const QString& text);
    void timed_attack(int ordinal, double interval);
    void series_swing();
    void step(double seconds);
    void update_camera();
    void release_orbit();

    std::unique_ptr<ShowcaseWorld> world_;
    std::unique_ptr<ShowcaseAudio> audio_;
    std::unique_ptr<QObject> audio_parent_;
    ShowcaseHero* hero_ = nullptr;
    std::vector<std::string> ids_;
    std::string hero_id_;
    std::string role_ = "idle";
    bool started_ = false;
    bool paused_ = false;
    bool sound_ = true;
    bool orbit_ = false;
    double speed_ = 1.0;
    double angle_ = START_ANGLE;
    double timeline_ = 0.0;
    int swings_left_ = 0;
    double next_swing_ = -1.0;
    int ordinal_ = 0;
    double contact_time_ = -1.0;
    Dict pending_cue_;
    bool dragging_ = false;
    double drag_x_ = 0.0;
    std::string saved_quality_;
    bool saved_advanced_ = false;

    Label* title_ = nullptr;
    Label* status_ = nullptr;
    ComboField* hero_picker_ = nullptr;
    ComboField* quality_picker_ = nullptr;
    ComboField* speed_picker_ = nullptr;
    Button* pause_button_ = nullptr;
    CheckField* sound_toggle_ = nullptr;
    CheckField* orbit_toggle_ = nullptr;
    std::vector<std::pair<std::string, Button*>> role_buttons_;
};
