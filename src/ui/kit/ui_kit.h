#pragma once
// UiKit: the widget kit of the older screens (match screen, draft, queue, result, room,
// training, editors, the HUD kit and the popover build on it): a palette of named colours,
// the shared theme the shell installs once at start-up, and static factories for flat
// surfaces, chromed panels, labels, skinned buttons, icons, spacers, boxes, margins, a bar
// with a caption and colour rectangles. Every factory returns a new control (or surface) and
// leaves it to the caller to put it into a container. The button surfaces are cached for the
// process, the kit's only state. The menu family has a kit of its own; the two share no
// colours.

#include <QColor>
#include <QImage>
#include <QString>
#include <map>
#include <memory>

#include "ui/paint/style_box.h"
#include "ui/paint/surface.h"

class BoxContainer;
class Button;
class ColorRect;
class Control;
class ImageRect;
class Label;
class MarginContainer;
class PanelContainer;
class ProgressBar;

// The look of a drop-down's open list: its panel, its rows and the row under the pointer
// and the chosen one. Sizes are in the stage's units, so the list scales with its field.
struct ListLook {
    QColor fill;
    QColor edge;
    QColor text;
    QColor hover;
    QColor selected;
    QColor selected_text;
    int row_height = 26;
    int radius = 0;
};

// The shared theme: default font size and face, tooltip panels, text and field colours.
struct UiTheme {
    int font_size = 11;
    StyleBox tooltip_panel;
    QColor tooltip_text;
    int tooltip_font_size = 10;
    QColor text;           // buttons, option and check buttons, check boxes, line edits, labels
    QColor disabled_text;
    QColor caret;          // line edits
    QColor selection;      // behind selected text in line edits
    // The surface of a disabled button whose kit gives it no look of its own.
    StyleBox disabled_button;
    // Every drop-down's open list, unless its field's sheet gives it another.
    ListLook list;

    // Makes it the interface's theme for every widget from then on: the application font
    // (the interface's family list at the theme's size) and palette (text, disabled text,
    // selection), Qt's tooltip panel, the disabled text and the drop-down list under each
    // field's own sheet and the line edits' caret. The input fields' widgets, windows of their own, take these rather
    // than anything of the controls around them.
    void install() const;
};

class UiKit {
public:
    static const QColor PANEL;
    static const QColor PANEL2;
    static const QColor BORDER;
    static const QColor TEXT;
    static const QColor MUTED;
    static const QColor GOLD;
    static const QColor RED;
    static const QColor GREEN;
    static const QColor BLUE;
    static const QColor TOOLTIP_BG;
    static const QColor TOOLTIP_BORDER;

    static const UiTheme& theme();

    // A filled surface with rounded corners and content margins 8, 6, 8, 6. A border width
    // of 0 still borders a fill of alpha above 0.4 with 1 unit of the fill lightened 18 %
    // toward white at 0.62 of its alpha.
    static StyleBox flat(const QColor& colour, double radius = 8,
                         const QColor& border_colour = Qt::transparent, double border_width = 0);
    // A panel on flat(background, radius, border, 1) with a drop shadow, decorated.
    static PanelContainer* panel(const QColor& background = PANEL, double radius = 10,
                                 const QColor& border_colour = BORDER);
    // Adds the chrome ("VisualChrome", a UiSurface) to a panel: its accent is the given
    // colour moved 40 % toward GOLD.
    static void decorate(Control* panel, const QColor& accent, double radius);
    // A label that ignores the mouse; a positive wrap width wraps it at words (breaking a
    // word longer than the line) and keeps it at least that wide.
    static Label* label(const QString& text, int size = 15, const QColor& colour = TEXT,
                        double wrap_width = 0);
    // Cuts the label's text with "…" where it would leave the label's width: on one line, or
    // wrapped at words within at most max_lines lines. The label no longer asks for the width
    // of its text, so it keeps the box its parent gives it; names, which players choose, go
    // through here wherever they show.
    static void elide(Label* label, int max_lines = 1);
    static Button* button(const QString& text, bool primary = false);
    // The shared nine-slice surface of a button state ("normal", "hover", "pressed",
    // "disabled"); null when the skin image is missing.
    static std::shared_ptr<const Surface> button_surface(bool primary, const QString& state);
    // The sheet rules that dress a drop-down's open list in a look; they go in the field's
    // own sheet (or the theme's rules every field's sheet starts with).
    static QString list_sheet(const ListLook& look);
    // An image of size x size, fitted with its aspect kept and centred in its cell.
    static ImageRect* icon(const QImage& texture, double size);
    static Control* h_spacer();
    static Control* v_spacer();
    static BoxContainer* hbox(double separation = 8);
    static BoxContainer* vbox(double separation = 8);
    static MarginContainer* margin(double left, double top, double right, double bottom);

    struct BarWithText {
        Control* root;
        ProgressBar* bar;
        Label* label;
    };
    // A progress bar (0..100, starting full) with a centred caption over it.
    static BarWithText bar_with_text(const QColor& fill, double height = 22);
    static ColorRect* colorrect(const QColor& colour);

    // The accent decorate gives for a colour.
    static QColor chrome_accent(const QColor& colour);
    // Forgets the button surfaces (tests only; the game keeps them for the process).
    static void reset_for_tests();

private:
    static std::map<QString, std::shared_ptr<const Surface>>& _button_surfaces();
};
