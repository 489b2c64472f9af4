#pragma once
// LoadingScreen: the screen "loading" that covers the window while the lobby is prepared at
// start-up, while a match builds its world and while a party match connects. Its callers set
// a target, a stage of six and a status line; the shown percent counts smoothly toward the
// target every frame, and finish() completes the bar and fades the screen out. A failure
// view offers a retry, the report and a way to quit. It loads nothing itself. It draws in the
// window's own pixels: a canvas child scaled by the inverse of the stage scale holds the
// picture and the buttons, so its sizes follow the window and not the logical stage. Built
// once by the shell and kept for the run.

#include <QPointer>
#include <QString>
#include <array>

#include "ui/kit/screen_seams.h"

class Button;
class ProxyField;
class Tween;

class LoadingScreen : public LoadingScreenSeam {
    Q_OBJECT
public:
    static const std::array<QString, 6> STAGES;
    // The stage the target picks is the first whose bound is above it.
    static constexpr std::array<double, 6> PHASE_ENDS{0.15, 0.3, 0.44, 0.58, 0.83, 1.0};
    static const std::array<QString, 6> PHASE_DETAILS;
    static constexpr double FADE_SECONDS = 0.9;
    static constexpr const char* BACKDROP = "assets/hud/ui/loading_bg_png.png";
    static constexpr const char* LOGO = "assets/hud/ui/vh_logo.png";
    static const QColor ACCENT;         // gold while loading
    static const QColor ACCENT_FAILED;  // muted red in the failure view

    explicit LoadingScreen(QGraphicsItem* parent = nullptr);

    void set_progress(double value) override;
    void set_stage(int index) override;
    void set_status(const QString& text) override;
    FrameTask finish() override;
    void show_failure(const QString& text) override;
    // Back to a fresh loading state (the flag _suppress_show is left alone).
    void reset_loading();

    // The texts on display for the current state.
    struct Texts {
        QString kicker, headline_first, headline_upright, headline_italic, intro, status, detail;
    };
    Texts texts() const;
    // "%02d / 06" with the stage + 1.
    QString step_counter() const;

    double target() const { return target_; }
    double shown() const { return shown_; }
    int stage() const { return stage_; }
    QString status() const { return status_; }
    bool failed() const { return failed_; }
    bool complete() const { return complete_; }
    bool details_open() const { return details_open_; }
    QString report() const { return report_; }
    bool stage_row_visible() const { return !complete_ && !details_open_; }
    QColor accent() const { return failed_ ? ACCENT_FAILED : ACCENT; }

    // The canvas in window pixels, and the layout class it gives.
    QSizeF canvas_size() const;
    bool compact() const;
    bool large() const;
    double headline_px() const;
    // The text column: x, width and the top of the block, in canvas pixels.
    QRectF column() const;

    Button* retry_button() const { return retry_; }
    Button* details_button() const { return details_; }
    Button* quit_button() const { return quit_; }
    Control* report_panel() const { return report_panel_; }
    Control* canvas() const { return canvas_; }

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void _step(double seconds);
    // Follows the window: the canvas scale and size, then the buttons and the report.
    void _layout();
    void _paint(QPainter& painter);
    // A window resize refits the stage: the canvas follows at once.
    void _watch_stage();
    void _toggle_details();
    void _fade_to(double opacity);
    void _redraw();
    double _stage_scale() const;

    double target_ = 0.0;
    double shown_ = 0.0;
    int stage_ = 0;
    bool explicit_stage_ = false;
    QString status_;
    bool failed_ = false;
    bool complete_ = false;
    bool details_open_ = false;
    QString report_;

    Control* canvas_ = nullptr;
    Button* retry_ = nullptr;
    Button* details_ = nullptr;
    Button* quit_ = nullptr;
    Control* report_panel_ = nullptr;
    ProxyField* report_field_ = nullptr;
    QPointer<Tween> fade_;
    bool was_visible_ = true;
    QMetaObject::Connection stage_fitted_;
    // Where the actions start below the column, set by the painting's layout.
    double actions_top_ = 0.0;
};
