#pragma once
// VhBattleBars: the two fighters of the duel the viewer watches, each with a name, a health
// bar, a mana bar and five effect badges with stack counts. Combat frames arrive one per
// playback step; between them the bars ease toward the last values and the mana bar keeps
// filling at the fighter's regeneration for one step, so nothing moves in jumps. The arena
// HUD creates it once, feeds it the viewer's duel at every state intake and steps it every
// frame; the node itself draws nothing, its panel lies beside it in the HUD's panel layer.

#include <QString>
#include <array>
#include <string_view>

#include "core/dict.h"
#include "net/monotonic_clock.h"
#include "ui/controls/control.h"

class ImageRect;
class Label;
class VhPanel;

class VhBattleBars : public Control {
    Q_OBJECT
public:
    // The badge styles in their order.
    static constexpr std::array<std::string_view, 5> STYLE_ORDER{
        "sect_fury", "sect_ice", "sect_poison", "sect_shield", "sect_injury"};
    static constexpr double BAR_WIDTH = 328.0;
    static constexpr double MAX_STEP = 0.04;
    static constexpr double EASE_RATE = 16.0;
    static inline const QColor HEALTH{0x41, 0xd1, 0x70};
    static inline const QColor MANA{0x4f, 0x8f, 0x9a};

    // One bar's easing state.
    struct Bar {
        double max_seen = 1.0;  // health bar only: tells a new fighter
        double target_ratio = 0.0;
        double shown_ratio = 0.0;
        double target_value = 0.0;
        double shown_value = 0.0;
        double max_value = 1.0;
        double regen = 0.0;  // mana bar only
        Control* fill = nullptr;
        Control* frame = nullptr;
        Label* label = nullptr;
    };
    struct Badge {
        Control* node = nullptr;
        ImageRect* image = nullptr;
        Control* chip = nullptr;
        Label* count = nullptr;
    };
    struct Half {
        Label* name = nullptr;
        Bar health;
        Bar mana;
        std::array<Badge, 5> badges;
    };

    explicit VhBattleBars(MonotonicClock clock = {}, QGraphicsItem* parent = nullptr);

    // Builds the panel into parent, beside this node; the HUD shows and hides the panel.
    void build(Control* parent);
    // The duel's left and right sides; the left half always shows the left fighter.
    void update(const Dict& left, const Dict& right, bool viewer_on_left);
    // One frame of easing; live: Combat and not paused.
    void process(double delta, bool live);

    // k = 1 - e^(-16 * min(delta, 0.04)).
    static double ease_factor(double delta);

    VhPanel* panel() const { return panel_; }
    const Half& half(int index) const { return halves_[index]; }
    bool fight_over() const { return fight_over_; }

signals:
    void style_hovered(Control* anchor, const QString& style_id, const QString& player_id);
    void style_unhovered();

private:
    Control* build_half(Half& half);
    Control* build_bar(Bar& bar, double height, const QColor& colour, int font_size);
    void fill_half(Half& half, const Dict& side);
    void set_badges(Half& half, const Dict& side);
    void step_bar(Bar& bar, double delta, bool drip);
    static void redraw_fill(Bar& bar);
    static void set_label(Bar& bar);
    double now() const;

    MonotonicClock clock_;
    VhPanel* panel_ = nullptr;
    std::array<Half, 2> halves_;
    bool fight_over_ = false;
    double drip_deadline_ = 0.0;
};
