#pragma once
// SettingsScreen: the game's settings window, built once by the shell as the screen "settings"
// and kept for the whole run, shown over whatever screen opened it. A letterboxed menu stage
// holds a dimmed backdrop that stops the pointer and a 1280 x 820 window: a header with the
// title and a close button, a column with the search field and four tabs (key bindings,
// volumes, graphics, development), a scrolling body with the shown tab and a footer with the
// leave and done buttons. Every change is applied and saved through GameSettings at once.
// Hiding the screen keeps everything, a key capture under way included.

#include <QPointer>
#include <QSize>
#include <QString>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "ui/kit/screen_seams.h"

class ColorRect;
class ImageRect;
class Label;
class LineEditField;
class MenuButton;
class MenuStage;
class QKeyEvent;
class ScrollContainer;
class Tween;

class SettingsScreen : public SettingsScreenSeam {
    Q_OBJECT
  public:
    static constexpr int TAB_COUNT = 4;
    // Above every other screen of the interface root.
    static constexpr int Z_ORDER = 300;
    static constexpr double FADE_SECONDS = 0.16;

    explicit SettingsScreen(QGraphicsItem* parent = nullptr);

    // The index of the tab shown, 0..3.
    int active_tab = 0;

    // Shows a tab (clamped to 0..3); nothing when it is already shown.
    void select_tab(int index);
    void set_in_match(bool in_match) override;
    void set_backdrop_source(std::function<QImage()> source) override;
    // The blurred picture behind the dark tone; null when there is no display.
    QImage backdrop_image() const;

    // The search behind the search field: the tab a text leads to, -1 for none (blanks
    // included); `top` is set when it names the performance line.
    static int search_tab(const QString& query, bool* top = nullptr);
    void _find_setting(const QString& query);
    // Starts a key capture for an action; the next key press binds it.
    void _capture(const std::string& action);
    // A key press no control took: true when the screen used it.
    bool _handle_key(const QKeyEvent& event);
    void _leave_pressed();

    bool in_match() const { return in_match_; }
    const std::string& capturing() const { return capturing_; }
    ScrollContainer* body() const { return body_; }
    Control* content() const { return content_; }

    // The caption of a bindable action.
    static QString key_label(const std::string& action);
    // The style sheet of the screen's sliders: a gold fill on a dark groove, dimmed when
    // disabled.
    static const QString& slider_sheet();

    // --- the graphics tab ---
    struct Aspect {
        const char* caption;
        const char* hint;
        double ratio;
        std::vector<QSize> sizes;
    };
    static const std::array<Aspect, 4>& aspects();
    // The aspect whose ratio is nearest to the size's, starting from 16:9 and moving only to
    // a strictly nearer one.
    static int nearest_aspect(QSize size);
    // The line under the preset slider, from the rendering profile in force.
    static QString profile_note();

    // The display choices waiting for "ПРИМЕНИТЬ": read from the settings once, when the
    // screen is built, and written back only by that button.
    bool _display_custom = false;
    QSize _resolution{1920, 1080};
    int _aspect = 2;
    int _display_mode = 0;  // "windowed", "borderless", "fullscreen"
    int _screen = 0;
    // Writes the pending display choices, applies them and saves.
    void _apply_display();

  protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

  private:
    void _build_frame();
    void _refresh_backdrop();
    void _build_tab_button(int index, Control* column, double y);
    void _refresh_tab_looks();
    // Builds the shown tab again: at the top, or keeping the scroll position.
    void _build_tab(bool keep_scroll);
    void _build_controls(Control* into);
    void _build_sound(Control* into);
    void _build_graphics(Control* into);
    double _build_display(Control* into, double y);
    double _build_processing(Control* into, double y);
    void _build_development(Control* into);
    void _bind(int key);
    void _reset_binds();

    struct TabParts {
        MenuButton* button = nullptr;
        Label* caption = nullptr;
        ImageRect* icon = nullptr;
        ColorRect* rule = nullptr;
        ColorRect* fill = nullptr;
    };

    MenuStage* stage_ = nullptr;
    Control* panel_ = nullptr;
    LineEditField* search_ = nullptr;
    ScrollContainer* body_ = nullptr;
    Control* content_ = nullptr;
    MenuButton* leave_ = nullptr;
    std::array<TabParts, TAB_COUNT> tabs_{};
    int shown_tab_ = -1;
    std::string capturing_;
    std::map<std::string, MenuButton*> key_buttons_;
    Label* capture_hint_ = nullptr;
    bool in_match_ = false;
    bool leave_armed_ = false;
    QPointer<Tween> fade_;
    std::function<QImage()> backdrop_source_;
    ImageRect* backdrop_picture_ = nullptr;
};
