#pragma once
// DraftClientChrome: the frame of the hero-draft screen, one control over the draft's whole
// logical stage. A header strip across the top (the brand tab with the logo button, three
// phase tabs, the match mode, the refresh-coin wallet and a back button; both buttons ask for
// the menu) and a footer panel across the bottom (the next stage, the countdown with its ring
// and a thin timeline), with the build label beneath. The draft screen creates it once, adds
// it to its stage under every other content, holds on to its public members (and writes some
// of their texts), calls fit() on every refit, set_phase() on each change of the draft's state
// and set_timer() while a countdown runs. Only the header and its buttons take the pointer.
//
// The ring and the bar ease toward the countdown's ratio while the chrome is visible; the
// texts and ratios carry over from one match to the next.

#include <QImage>
#include <QSizeF>
#include <QString>
#include <array>
#include <filesystem>

#include "ui/controls/control.h"

class Button;
class Label;
class SlantedTab;

class DraftClientChrome : public Control {
    Q_OBJECT
  public:
    static constexpr double HEADER_HEIGHT = 68.0;
    static constexpr double FOOTER_INSET = 30.0;
    static constexpr double FOOTER_HEIGHT = 85.0;
    static constexpr double FOOTER_RISE = 110.0;  // the footer's top above the stage's bottom
    static constexpr double META_MIN_WIDTH = 809.0;
    static constexpr double FOOTER_MIN_WIDTH = 60.0;

    // Draws the header or the footer background; redraws when resized.
    class ChromeSurface : public Control {
      public:
        explicit ChromeSurface(bool footer, QGraphicsItem* parent = nullptr);
        const bool is_footer;

      protected:
        void draw(QPainter& painter) override;

      private:
        QImage gradient_;
    };

    // The countdown ring: a thin track and a gold arc from 12 o'clock, clockwise over
    // ratio x 360 degrees. The shown ratio follows the target by at most 2.0 a second while
    // visible, and jumps to it while hidden.
    class TimerRing : public Control {
      public:
        static constexpr double MAX_SPEED = 2.0;
        explicit TimerRing(QGraphicsItem* parent = nullptr);
        void set_ratio(double value);
        double target() const { return target_; }
        double displayed() const { return displayed_; }

      protected:
        void draw(QPainter& painter) override;

      private:
        void step(double seconds);
        double target_ = 1.0;
        double displayed_ = 1.0;
    };

    // A 1-unit bar: a dark track, its left ratio x width in a gradient rising to gold.
    class FooterTimeline : public Control {
      public:
        using Control::Control;
        double ratio = 1.0;

      protected:
        void draw(QPainter& painter) override;
    };

    // The spinner before the waiting status; a check mark once the draft is complete.
    class StatusOrbit : public Control {
      public:
        explicit StatusOrbit(QGraphicsItem* parent = nullptr);
        void set_completed(bool value);
        bool completed() const { return completed_; }
        double angle() const { return angle_; }

      protected:
        void draw(QPainter& painter) override;

      private:
        double angle_ = 0.0;
        bool completed_ = false;
    };

    explicit DraftClientChrome(QGraphicsItem* parent = nullptr);

    // Lays the chrome out for a stage extent of W x H.
    void fit(QSizeF logical_size);
    // "ban", "pick" or "waiting"; anything else counts as "pick".
    void set_phase(const QString& value);
    // Seconds left and the share of the countdown left (1 at its start, 0 at its end).
    void set_timer(double seconds, double ratio = 1.0);

    // "СБОРКА <version> · <revision>" from the build-info file at path; the defaults "dev" and
    // "local" stand in for a missing file, one that is not a JSON object, and missing keys.
    static QString build_label_text(const std::filesystem::path& path);
    // Where the running build's label file is: beside the build, else among the resources.
    static std::filesystem::path build_info_path();
    // "MM:SS" of a countdown: the seconds rounded up, minutes with at least two digits.
    static QString countdown_text(double seconds);

    QString phase() const { return phase_; }
    double remaining() const { return remaining_; }
    double target_ratio() const { return target_ratio_; }
    double shown_ratio() const { return shown_ratio_; }
    // The tab that is active now (0, 1 or 2) and the underline's rect in header units.
    int active_tab() const { return active_tab_; }
    QRectF underline_rect() const;
    TimerRing* ring() const { return ring_; }
    FooterTimeline* timeline() const { return timeline_; }
    StatusOrbit* orbit() const { return orbit_; }

    // --- public members: built once, never replaced ---
    Control* header = nullptr;
    Control* footer = nullptr;
    Label* mode_label = nullptr;
    Control* wallet = nullptr;
    Label* coin_label = nullptr;
    Label* timer = nullptr;
    Label* timer_caption = nullptr;
    Label* footer_title = nullptr;
    Label* footer_copy = nullptr;
    std::array<Label*, 3> phase_labels{};

  signals:
    void menu_requested();

  private:
    void build_header();
    void build_footer();
    void update_tabs();
    void layout_status();
    void process(double seconds);

    QString phase_ = QStringLiteral("pick");
    double remaining_ = 30.0;
    double target_ratio_ = 1.0;
    double shown_ratio_ = 1.0;
    QSizeF logical_size_{1920, 1080};
    QString laid_title_, laid_copy_;
    std::array<double, 3> tab_x_{}, tab_w_{};
    int active_tab_ = 0;
    bool was_visible_ = false;

    SlantedTab* brand_tab_ = nullptr;
    Button* logo_button_ = nullptr;
    std::array<SlantedTab*, 3> tabs_{};
    Control* underline_ = nullptr;
    Control* meta_ = nullptr;
    Control* divider_ = nullptr;
    Button* back_button_ = nullptr;
    Control* next_step_ = nullptr;
    Label* next_caption_ = nullptr;
    Label* next_value_ = nullptr;
    Control* countdown_ = nullptr;
    TimerRing* ring_ = nullptr;
    FooterTimeline* timeline_ = nullptr;
    Control* waiting_ = nullptr;
    StatusOrbit* orbit_ = nullptr;
    Label* build_label_ = nullptr;
};
