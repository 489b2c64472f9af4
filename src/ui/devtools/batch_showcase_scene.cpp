/*
 * Shows one hero at a time on a podium and lets the user play its clips, change quality and speed,
 * and turn the camera. start() builds the stage and the controls, then selects the first hero;
 * buttons, pickers and keys end in the same public methods or set a flag directly. frame() cuts
 * scaled time into small steps, and step() moves timeline_, the clock against which hits and
 * series swings are scheduled. Most actions do nothing while hero_ is null, so the scene also
 * stands without a world or heroes. The graphics settings are borrowed from start() until
 * destruction.
 */
#include "ui/devtools/batch_showcase_scene.h"

#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <algorithm>
#include <cmath>

#include "app_core/game_settings.h"
#include "core/hero_combat_timing.h"
#include "data/gladiator_db.h"
#include "data/s11_batch_assets.h"
#include "ui/controls/box_container.h"
#include "ui/controls/button.h"
#include "ui/controls/check_field.h"
#include "ui/controls/combo_field.h"
#include "ui/controls/label.h"
#include "ui/controls/margin_container.h"
#include "ui/controls/panel_container.h"
#include "ui/devtools/editor_fields.h"
#include "ui/kit/ui_kit.h"

const std::array<BatchShowcaseScene::Role, 7> BatchShowcaseScene::ROLE_NAMES{{
    {"idle", "Стойка"},
    {"attack", "Атака"},
    {"attack_alt", "Другая атака"},
    {"cast", "Способность"},
    {"hit", "Реакция"},
    {"death", "Падение"},
    {"victory", "Победа"},
}};
const std::array<const char*, 3> BatchShowcaseScene::QUALITY{"high", "medium", "low"};
const std::array<double, 4> BatchShowcaseScene::SPEEDS{1.0, 2.0, 4.0, 8.0};

namespace {

// The camera aims 2.55 above the hero's position and stands 14 away horizontally and 3.4 higher
// than that aim point.
constexpr double CAMERA_LIFT = 2.55;
constexpr double CAMERA_DISTANCE = 14.0;
constexpr double CAMERA_HEIGHT = 3.4;
constexpr float CAMERA_FOV = 36.0f;
// The alternate attack button needs a real clip, not a stub of a frame or two.
constexpr double MIN_ALT_CLIP = 0.1;
const QColor PANEL_COLOUR(0x0c, 0x10, 0x16, 0xd0);

const std::array<const char*, 3> QUALITY_CAPTIONS{"Высокое", "Среднее", "Низкое"};

std::string display_name(const std::string& id) {
    const Dict& record = GladiatorDB::get_gladiator(id);
    const std::string name = record.is_object() ? dict::get_string(record, "name") : std::string();
    return name.empty() ? id : name;
}

// A batch hero's swing comes from its package, every other hero's from the fixed table.
AttackClipTiming attack_timing(const std::string& id) {
    // A batch record that yields no timing falls through to the fixed table as well.
    if (S11BatchAssets::has(id)) {
        if (const auto timing = HeroCombatTiming::from_record(S11BatchAssets::attack(id))) return *timing;
    }
    return HeroCombatTiming::clip_timing(id);
}

QString caption_of(const std::string& role) {
    for (const auto& row : BatchShowcaseScene::ROLE_NAMES)
        if (role == row.id) return QString::fromUtf8(row.caption);
    return QString::fromStdString(role);
}

}  // namespace

BatchShowcaseScene::BatchShowcaseScene(std::unique_ptr<ShowcaseWorld> world,
                                       std::unique_ptr<ShowcaseAudio> audio, QGraphicsItem* parent)
    : Control(parent), world_(std::move(world)), audio_(std::move(audio)) {
    setObjectName("BatchShowcaseScene");
    setFlag(ItemIsFocusable, true);
    set_mouse_filter(MouseFilter::Stop);
}

BatchShowcaseScene::~BatchShowcaseScene() {
    // Back to what the settings held before the scene: in memory only, nothing saved and the
    // quality not applied again.
    if (started_) {
        GameSettings::graphics_quality = saved_quality_;
        GameSettings::graphics_advanced = saved_advanced_;
    }
}

void BatchShowcaseScene::start() {
    if (started_) return;
    started_ = true;
    // The current values must be saved before the next two lines replace them, or the destructor
    // would restore the scene's own choice.
    saved_quality_ = GameSettings::graphics_quality;
    saved_advanced_ = GameSettings::graphics_advanced;
    GameSettings::graphics_advanced = false;
    GameSettings::graphics_quality = QUALITY[0];

    audio_parent_ = std::make_unique<QObject>();
    if (audio_) audio_->setup(audio_parent_.get());
    if (world_) world_->build_podium_stage();
    // The picker, title and status used below are created here, so this comes before the hero list
    // is filled.
    build_controls();

    ids_ = S11BatchAssets::ids();
    std::vector<std::pair<std::string, std::string>> named;
    for (const std::string& id : ids_) named.emplace_back(display_name(id), id);
    std::stable_sort(named.begin(), named.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // ids_ is rebuilt in the order of the picker's rows, so a picked index addresses the right
    // hero. Names are compared by their bytes, and heroes with equal names keep their original
    // order.
    ids_.clear();
    for (const auto& [name, id] : named) {
        ids_.push_back(id);
        hero_picker_->add_item(QString::fromStdString(name));
    }
    // With no heroes hero_ stays null: the controls are visible, but the role buttons, series and
    // camera angles return at once.
    if (ids_.empty()) {
        title_->set_text("Герои пока недоступны");
        set_status("Здесь появятся герои, добавленные в игру.");
        return;
    }
    select_hero(0);
    if (world_) world_->apply_quality();
    setFocus();
}

void BatchShowcaseScene::select_hero(int index) {
    if (index < 0 || index >= static_cast<int>(ids_.size())) return;
    hero_id_ = ids_[static_cast<size_t>(index)];
    hero_picker_->set_selected(index);
    // Without a world there is no hero, and the calls below cope with that: the name is still
    // shown, while reset and camera return early.
    hero_ = world_ ? world_->highlight(hero_id_) : nullptr;
    if (hero_) hero_->take_manual_control();
    title_->set_text(QString::fromStdString(display_name(hero_id_)));
    // Looked up again for each hero, since one may have a second attack clip and the next may not.
    // A length of exactly 0.1 s still hides the button.
    if (Button* alt = role_button("attack_alt"))
        alt->setVisible(hero_ && hero_->clip_length("attack_alt") > MIN_ALT_CLIP);
    reset_hero();
    update_camera();
}

void BatchShowcaseScene::set_quality(int index) {
    if (index < 0 || index >= static_cast<int>(QUALITY.size())) return;
    GameSettings::graphics_advanced = false;
    GameSettings::graphics_quality = QUALITY[static_cast<size_t>(index)];
    if (quality_picker_) quality_picker_->set_selected(index);
    if (world_) world_->apply_quality();
    // A quality change may swap the model's file and with it the animation player.
    if (hero_) hero_->take_manual_control();
}

void BatchShowcaseScene::set_speed(int index) {
    if (index < 0 || index >= static_cast<int>(SPEEDS.size())) return;
    speed_ = SPEEDS[static_cast<size_t>(index)];
    if (speed_picker_) speed_picker_->set_selected(index);
}

// Cancels a running series and a hit not yet landed before the hero itself is reset. A negative
// next_swing_ or contact_time_ means that nothing is scheduled. timeline_ keeps counting, so times
// computed later remain on the same clock.
void BatchShowcaseScene::reset_hero() {
    if (!hero_) return;
    swings_left_ = 0;
    next_swing_ = -1.0;
    ordinal_ = 0;
    contact_time_ = -1.0;
    pending_cue_ = Dict();
    hero_->reset();
    role_ = "idle";
    set_status(caption_of("idle"));
}

void BatchShowcaseScene::play_role(const std::string& role) {
    if (!hero_) return;
    // Resetting first stops an earlier series from swinging into the new clip. For "idle" this is
    // already the whole job, and no branch below matches.
    reset_hero();
    role_ = role;
    set_status(caption_of(role));
    if (role == "attack" || role == "attack_alt") {
        // A single attack gets its clip's own length as the interval, where a series passes
        // SERIES_INTERVAL. Its sounds come from timed_attack() and step(), not from here.
        timed_attack(role == "attack" ? 1 : 2, hero_->clip_length(role));
    } else if (role == "cast" || role == "hit" || role == "death") {
        if (role == "cast") hero_->play_cast();
        if (role == "hit") hero_->play_hit();
        if (role == "death") hero_->play_death();
        if (sound_ && audio_) audio_->play_s11_sound(hero_id_, role);
    } else if (role == "victory") {
        hero_->set_state("victory");
        hero_->play_clip("victory");
    }
}

void BatchShowcaseScene::start_series() {
    if (!hero_) return;
    // Must come before the counters are set, because the reset clears them.
    reset_hero();
    role_ = "series";
    set_status("Серия из шести атак");
    swings_left_ = SERIES_SWINGS;
    ordinal_ = 0;
    series_swing();
}

void BatchShowcaseScene::series_swing() {
    ordinal_ += 1;
    swings_left_ -= 1;
    timed_attack(ordinal_, SERIES_INTERVAL);
    // Scheduled after the last swing too: when that time comes with no swings left, step() returns
    // the status to idle, so the last attack gets its full interval.
    next_swing_ = timeline_ + SERIES_INTERVAL;
}

// Starts a swing and books its contact. The same cue goes to the hero now and again at contact,
// with its time set to the moment of the hit: a swing begun at 3.0 with a windup of 0.4 lands at
// 3.4. One hit can be pending at a time, so a new swing replaces one that has not landed.
void BatchShowcaseScene::timed_attack(int ordinal, double interval) {
    const AttackTiming timing = HeroCombatTiming::attack_with(attack_timing(hero_id_), ordinal, interval);
    Dict cue = Dict::object();
    cue["clip"] = timing.clip;
    cue["duration"] = timing.duration;
    cue["contactPhase"] = timing.contactPhase;
    cue["windup"] = timing.windup;
    cue["id"] = "showcase_" + std::to_string(ordinal) + "_" + std::to_string(timeline_);
    cue["time"] = timeline_ + timing.windup;
    cue["sourceId"] = "hero";
    cue["targetId"] = "target";
    cue["heroId"] = hero_id_;
    hero_->begin_timed_attack(cue, 1.0, timeline_);
    contact_time_ = timeline_ + timing.windup;
    pending_cue_ = cue;
    if (sound_ && audio_) {
        // The windup is in timeline seconds, but sound plays in real time: 0.6 s at 2× leaves a
        // lead of 0.3 s. Fast playback can thus bring the lead under PRE_FAST_LEAD and choose the
        // other sound.
        const double lead = timing.windup / speed_;
        audio_->play_s11_sound(hero_id_, lead < PRE_FAST_LEAD ? "pre_fast" : "pre", lead);
    }
}

void BatchShowcaseScene::toggle_pause() {
    paused_ = !paused_;
    if (pause_button_) pause_button_->set_text(paused_ ? "Продолжить" : "Пауза");
}

void BatchShowcaseScene::set_sound(bool on) {
    sound_ = on;
    if (sound_toggle_) sound_toggle_->set_checked(on);
}

void BatchShowcaseScene::set_orbit(bool on) {
    orbit_ = on;
    if (orbit_toggle_) orbit_toggle_->set_checked(on);
}

// Called when the user sets the angle by button or by drag; otherwise the orbit would keep turning
// the camera away from it.
void BatchShowcaseScene::release_orbit() {
    orbit_ = false;
    if (orbit_toggle_) orbit_toggle_->set_checked(false);  // silent: no toggled of its own
}

void BatchShowcaseScene::set_angle(double radians) {
    if (!hero_) return;
    angle_ = radians;
    release_orbit();
    update_camera();
}

void BatchShowcaseScene::frame(double seconds) {
    // Without an animation player the timeline stands still too, so no hit or swing comes due.
    if (!hero_ || !hero_->has_player()) return;
    // A long stall is cut to MAX_FRAME, so the scene does not rush to catch up afterwards.
    const double real = std::clamp(seconds, 0.0, MAX_FRAME);
    // Orbiting uses real time and comes before the pause check, so the camera turns at the same
    // rate at 8× and goes on turning round a paused hero.
    if (orbit_) {
        angle_ += ORBIT_SPEED * real;
        update_camera();
    }
    if (paused_) return;
    const double total = real * speed_;
    if (total <= 0.0) return;
    // Equal steps of at most SUB_STEP, so that 2 s at 8× are exactly 240 steps.
    const int steps = static_cast<int>(std::ceil(total / SUB_STEP - 1e-9));
    const double each = total / steps;
    for (int i = 0; i < steps; ++i) step(each);
}

void BatchShowcaseScene::step(double seconds) {
    timeline_ += seconds;
    hero_->advance(seconds);
    // The contact is checked before the next swing. If both fall due in one step, the hit lands
    // first; the other way round, the new swing would overwrite its cue. The epsilon catches a sum
    // of steps that ends a hair short of the due time, which would otherwise delay the hit by a
    // step.
    if (contact_time_ >= 0.0 && timeline_ + TIME_EPSILON >= contact_time_) {
        // The cue is copied and the booking cleared first, so the hit is delivered once.
        const Dict cue = pending_cue_;
        contact_time_ = -1.0;
        pending_cue_ = Dict();
        hero_->sync_attack_impact(cue);
        if (sound_ && audio_) audio_->play_attack_impact(hero_id_, dict::get_float(cue, "duration") / speed_);
    }
    if (next_swing_ >= 0.0 && timeline_ + TIME_EPSILON >= next_swing_) {
        if (swings_left_ > 0) {
            series_swing();
        } else {
            // The series is over: role and status change, while the hero is left to its own
            // animation.
            next_swing_ = -1.0;
            role_ = "idle";
            set_status(caption_of("idle"));
        }
    }
}

void BatchShowcaseScene::update_camera() {
    if (!hero_ || !world_) return;
    // At angle 0 the eye is at +Z from the aim point, offset (0, 3.4, 14); at a quarter turn it is
    // at +X, offset (14, 3.4, 0).
    const glm::vec3 target = hero_->position() + glm::vec3(0.0f, static_cast<float>(CAMERA_LIFT), 0.0f);
    const glm::vec3 eye = target + glm::vec3(static_cast<float>(std::sin(angle_) * CAMERA_DISTANCE),
                                             static_cast<float>(CAMERA_HEIGHT),
                                             static_cast<float>(std::cos(angle_) * CAMERA_DISTANCE));
    world_->place_camera(eye, target, CAMERA_FOV);
}

void BatchShowcaseScene::handle_key(int key, bool repeat) {
    // Holding Space would otherwise flip the pause with each repeat. keyPressEvent() still accepts
    // the repeats, so they go no further.
    if (repeat) return;
    if (key == Qt::Key_Space) toggle_pause();
    if (key == Qt::Key_R) reset_hero();
}

void BatchShowcaseScene::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Space && event->key() != Qt::Key_R) {
        Control::keyPressEvent(event);
        return;
    }
    handle_key(event->key(), event->isAutoRepeat());
    event->accept();
}

void BatchShowcaseScene::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    dragging_ = true;
    // Screen pixels make the drag independent of how the view scales the scene.
    drag_x_ = event->screenPos().x();
    // Takes the keyboard focus back from a control used before, so that Space and R work again.
    setFocus();
    event->accept();
}

void BatchShowcaseScene::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    if (!dragging_) return;
    const double x = event->screenPos().x();
    const double dx = x - drag_x_;
    // Updated even without a hero, so a later move measures from the latest point and does not
    // jump.
    drag_x_ = x;
    if (!hero_) return;
    angle_ += DRAG_RADIANS_PER_PIXEL * dx;
    release_orbit();
    update_camera();
}

void BatchShowcaseScene::mouseReleaseEvent(QGraphicsSceneMouseEvent*) { dragging_ = false; }

QString BatchShowcaseScene::title_text() const { return title_ ? title_->text() : QString(); }
QString BatchShowcaseScene::status_text() const { return status_ ? status_->text() : QString(); }

Button* BatchShowcaseScene::role_button(const std::string& role) const {
    for (const auto& [id, button] : role_buttons_)
        if (id == role) return button;
    return nullptr;
}

void BatchShowcaseScene::set_status(const QString& text) {
    if (status_) status_->set_text(text);
}

void BatchShowcaseScene::build_controls() {
    Control* top = build_top_panel();
    // Both vertical anchors lie on the top edge, so the negative bottom margin reaches down: the
    // panel spans 20 to 132 from the top. The bottom panel mirrors this from the lower edge, from
    // 152 to 20 above it.
    top->set_anchors(0, 0, 1, 0, QMarginsF(24, 20, 24, -132));
    add_child(top);
    Control* bottom = build_bottom_panel();
    bottom->set_anchors(0, 1, 1, 1, QMarginsF(24, -152, 24, 20));
    add_child(bottom);
}

Control* BatchShowcaseScene::build_top_panel() {
    PanelContainer* panel = UiKit::panel(PANEL_COLOUR, 14);
    panel->setObjectName("ShowcaseTopPanel");
    MarginContainer* margin = UiKit::margin(18, 12, 18, 12);
    panel->add_child(margin);
    BoxContainer* rows = UiKit::vbox(10);
    margin->add_child(rows);

    BoxContainer* head = UiKit::hbox(18);
    rows->add_child(head);
    title_ = UiKit::label("ГЕРОИ АРЕНЫ", 28, UiKit::GOLD);
    title_->setObjectName("ShowcaseTitle");
    head->add_child(title_);
    head->add_child(UiKit::h_spacer());
    head->add_child(UiKit::label("Перетащите фон, чтобы повернуть камеру", 14, UiKit::MUTED));

    BoxContainer* pickers = UiKit::hbox(12);
    rows->add_child(pickers);
    pickers->add_child(EditorFields::caption("Герой"));
    hero_picker_ = EditorFields::choice(280);
    connect(hero_picker_, &ComboField::item_selected, this, [this](int index) { select_hero(index); });
    pickers->add_child(hero_picker_);
    pickers->add_child(EditorFields::caption("Качество"));
    quality_picker_ = EditorFields::choice(160);
    for (const char* caption : QUALITY_CAPTIONS) quality_picker_->add_item(QString::fromUtf8(caption));
    // Selected before the signal is connected, so building the panel cannot trigger set_quality().
    // Index 0 matches the quality that start() has already set; the speed picker and sound box
    // follow the same order.
    quality_picker_->set_selected(0);
    connect(quality_picker_, &ComboField::item_selected, this, [this](int index) { set_quality(index); });
    pickers->add_child(quality_picker_);
    pickers->add_child(EditorFields::caption("Скорость"));
    speed_picker_ = EditorFields::choice(90);
    for (double factor : SPEEDS) speed_picker_->add_item(QString("%1×").arg(factor));
    speed_picker_->set_selected(0);
    connect(speed_picker_, &ComboField::item_selected, this, [this](int index) { set_speed(index); });
    pickers->add_child(speed_picker_);
    pause_button_ = UiKit::button("Пауза");
    pause_button_->setObjectName("ShowcasePause");
    pause_button_->set_custom_minimum_size(QSizeF(140, 34));
    connect(pause_button_, &Button::pressed, this, [this] { toggle_pause(); });
    pickers->add_child(pause_button_);
    sound_toggle_ = EditorFields::check("Звук");
    sound_toggle_->set_checked(true);
    // The box already shows its new state, so the flag is written directly instead of through
    // set_sound().
    connect(sound_toggle_, &CheckField::toggled, this, [this](bool on) { sound_ = on; });
    pickers->add_child(sound_toggle_);
    return panel;
}

Control* BatchShowcaseScene::build_bottom_panel() {
    PanelContainer* panel = UiKit::panel(PANEL_COLOUR, 14);
    panel->setObjectName("ShowcaseBottomPanel");
    MarginContainer* margin = UiKit::margin(18, 12, 18, 12);
    panel->add_child(margin);
    BoxContainer* rows = UiKit::vbox(10);
    margin->add_child(rows);

    BoxContainer* roles = UiKit::hbox(8);
    rows->add_child(roles);
    for (const auto& row : ROLE_NAMES) {
        Button* button = UiKit::button(QString::fromUtf8(row.caption));
        button->setObjectName(QString("ShowcaseRole_%1").arg(row.id));
        button->set_custom_minimum_size(QSizeF(0, 38));
        button->set_h_expand(true);
        const std::string role = row.id;
        connect(button, &Button::pressed, this, [this, role] { play_role(role); });
        roles->add_child(button);
        // Kept by role so that select_hero() can find the alternate attack button and hide it.
        role_buttons_.emplace_back(role, button);
    }

    BoxContainer* tools = UiKit::hbox(8);
    rows->add_child(tools);
    // The action is a generic parameter because each lambda below has its own type. Passing `this`
    // as context ends the connection with the scene.
    const auto add_button = [&](const QString& text, auto action) {
        Button* button = UiKit::button(text);
        button->set_custom_minimum_size(QSizeF(120, 34));
        connect(button, &Button::pressed, this, action);
        tools->add_child(button);
    };
    add_button("Серия атак", [this] { start_series(); });
    add_button("Встать", [this] { reset_hero(); });
    add_button("Спереди", [this] { set_angle(0.0); });
    add_button("Сбоку", [this] { set_angle(M_PI / 2.0); });
    add_button("Сзади", [this] { set_angle(M_PI); });
    orbit_toggle_ = EditorFields::check("Круговой обзор");
    connect(orbit_toggle_, &CheckField::toggled, this, [this](bool on) { orbit_ = on; });
    tools->add_child(orbit_toggle_);
    tools->add_child(UiKit::h_spacer());
    status_ = UiKit::label("Выберите героя", 16, UiKit::TEXT);
    status_->setObjectName("ShowcaseStatus");
    tools->add_child(status_);
    return panel;
}
