#pragma once
// MenuSkin is the kit of the menu family of screens (main menu and its pages, play drawer,
// profile and settings screens, the draft's header and footer): the menu palette and logical
// stage size, its font faces, generated textures (gradients, radial glows, raised button
// images, glyphs, rank emblems), the loader of the menu art, and the drawn pieces the menu
// headers share. Static functions over process-wide caches that are never emptied; the kit
// has no instances and shares no colours with the older widget kit.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QRectF>
#include <array>
#include <functional>

#include "ui/paint/surface.h"
#include "ui/paint/text_painter.h"

class Button;
class ColorRect;
class ComboField;
class Control;
class ImageRect;
class Label;
class LineEditField;
class MenuButton;
class MenuPanel;
class ScrollContainer;
class SlantedTab;

class MenuSkin {
  public:
    static constexpr QSizeF BASE{1920.0, 1080.0};
    static constexpr QColor TEXT{0xd5, 0xde, 0xdc};
    static constexpr QColor MUTED{0x8f, 0xa5, 0xaf};
    static constexpr QColor GOLD{0xcc, 0xb5, 0x7e};
    static constexpr QColor EDGE{0x3b, 0x50, 0x5b};
    static constexpr QColor PANEL{0x0d, 0x1c, 0x26};

    // --- faces (no pixel size: callers set the size they draw at) ---
    // Bold sans, or the regular serif when `serif`.
    static const QFont& font(bool serif = false);
    static const QFont& semibold();
    static const QFont& serif_bold();
    // The sans of font_weight's family list at `weight`, adding `spacing` rounded to whole
    // pixels after every glyph; one face per (weight, spacing) pair.
    static const QFont& font_weight(int weight = 400, double spacing = 0.0);
    static QFont at_px(const QFont& face, int px);

    // --- generated textures, one image per argument set ---
    // 256 x 128 through the colours, top to bottom (left to right when horizontal); colour i
    // at stops[i], or at i / max(1, n - 1) without stops.
    static QImage gradient_texture(const QList<QColor>& colours, bool horizontal = false,
                                   const QList<double>& stops = {});
    // From the colour at the centre to the same colour at alpha 0 at the radius, both in the
    // image's own 0..1 coordinates.
    static QImage radial_texture(const QColor& colour, QPointF centre = {0.5, 0.5},
                                 double radius = 0.8);
    // The 256 x 64 image behind raised surfaces: the gradient framed in the edge colour, a
    // faint light line under the top edge and a dark one above the bottom; colours opaque.
    static QImage raised_image(const QColor& top, const QColor& bottom, const QColor& edge);

    // --- surfaces ---
    // A nine-slice of raised_image with 2-unit margins; the image is shared, the surface new.
    static Surface raised(const QColor& top, const QColor& bottom, const QColor& edge);
    // A flat fill with square corners and a border of that width on every side, no margins.
    static Surface box(const QColor& colour = PANEL, const QColor& border = EDGE, double width = 1.0);
    // Gives the four state surfaces of the button copies with those side margins and none
    // above or below.
    static void button_insets(Button* button, double left = 14, double right = 14);
    // Rounds every corner of each flat state surface; surfaces of other kinds stay.
    static void round_button(Button* button, double radius = 20);
    // Raised surfaces for the four states, lighter under the mouse, upside down and darker when
    // pressed, darker when disabled; then insets on both sides.
    static void polish_button(Button* button, const QColor& top, const QColor& bottom, const QColor& edge,
                              double inset = 14);

    // --- the menu art ---
    // "assets/x" is read from assets/menu/x among the resources, any other path as it is,
    // through the image cache (a miss is remembered there); png, jpg, jpeg and webp only, in
    // any case. "" and anything else give a null image.
    static QImage texture(const QString& path);
    // The path texture() reads for a menu path.
    static QString menu_path(const QString& path);

    // --- factories: each makes its control at rect in the parent's units and adds it ---
    static TextStyle text_style(const QFont& face, int px, const QColor& colour);
    static MenuPanel* panel(Control* parent, const QRectF& rect, const QColor& colour = PANEL,
                            const QColor& border = EDGE);
    static Label* label(Control* parent, const QString& text, const QRectF& rect, int px = 18,
                        const QColor& colour = TEXT, bool serif = false);
    static Label* paragraph(Control* parent, const QString& text, const QRectF& rect, int px = 14,
                            const QColor& colour = MUTED);
    static ImageRect* image(Control* parent, const QString& path, const QRectF& rect, bool cover = false);
    static ImageRect* gradient(Control* parent, const QRectF& rect, const QList<QColor>& colours,
                               bool horizontal = false);
    // Plays the interface click and then calls the action on every press; without an action
    // the button only shows.
    static MenuButton* button(Control* parent, const QString& text, const QRectF& rect,
                              std::function<void()> action, bool gold = false, bool quiet = false);
    static ColorRect* line(Control* parent, const QRectF& rect, const QColor& colour = EDGE);
    static ScrollContainer* scroll(Control* parent, const QRectF& rect);
    // A one-line field with the hint as placeholder; every edit of the player calls action
    // with the new text.
    static LineEditField* search(Control* parent, const QString& hint, const QRectF& rect,
                                 std::function<void(const QString&)> action);
    // A drop-down of the entries starting on `selected` clamped to them; the player's choice
    // calls action with its index, a choice made by the program calls nothing.
    static ComboField* option(Control* parent, const QStringList& entries, const QRectF& rect, int selected,
                              std::function<void(int)> action);
    // The index a list of count entries starts on when asked for `selected`: 0..count - 1, or
    // 0 with no entries.
    static int clamp_option(int selected, int count);
    // Frees every child of the parent; the parent is empty at once.
    static void clear(Control* parent);
    static ImageRect* glyph(Control* parent, const QString& kind, const QRectF& rect,
                            const QColor& colour = MUTED);
    // The caption, value, track and fill of the local player's way to the next tier.
    static void rank_progress(Control* parent, QPointF pos, double width);
    static SlantedTab* slanted_tab(Control* parent, const QRectF& rect, const QColor& colour);

    // Moves every channel p of the way toward white / scales it by 1 - p; alpha stays.
    static QColor lighten(const QColor& colour, double p);
    static QColor darken(const QColor& colour, double p);

    // --- glyphs ---
    static constexpr int GLYPH_PIXELS = 128;
    // The glyph kinds in their table order.
    static const QList<QString>& glyph_kinds();
    // The white line drawing of a kind at 128 x 128; an unknown kind gives "effects".
    static QImage glyph_image(const QString& kind);

    // --- ranks ---
    struct RankTier {
        const char* name;
        int floor;
        QColor light;
        QColor dark;
        int bars;
        const char* stem;
    };
    static const std::array<RankTier, 5>& rank_tiers();
    // The row of a tier name; any other name (the profile's "Новичок" among them) is bronze.
    static const RankTier& rank_tier(const QString& tier);
    static QImage rank_emblem(const QString& tier);
    // Left edges, in the emblem's 100-unit box, of the bars of a tier with `bars` bars.
    static QList<double> rank_bar_lefts(int bars);
    static QString rank_path(const QString& tier);

    // The step of the rating ladder a rating stands on; `next` is "" at the top.
    struct RankStep {
        int floor = 0;
        int ceil = 0;
        QString next;
        bool operator==(const RankStep&) const = default;
    };
    static RankStep rank_step_for(int rating);
    // The step of the local player's rating.
    static RankStep rank_step();
    // The share of the step covered: 1 on the top step, else clamped to 0..1.
    static double rank_ratio(int rating, const RankStep& step);

    static QString mode_name(const QString& mode);

    // The brand look of a slanted tab: red above 1.25 times blue.
    static bool is_bronze(const QColor& colour);

    // The number of generated images held (tests check that repeats make none).
    static int generated_count();

  private:
    // The image under `key` in the process-wide texture cache, made by `make` on first use.
    static QImage _cached(const QString& key, const std::function<QImage()>& make);
};
