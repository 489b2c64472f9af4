#pragma once
// HudSkin: the palette of the in-match HUD and the factories of its styled widgets: flat
// surfaces with two rounded and two sharp corners, shadowed panels with the shared chrome,
// outlined labels, wrapped paragraphs, buttons with five state looks and a toggle look, thin
// rules and the HUD's SVG icons. Static, without state; every factory returns a new widget
// the caller adds to its tree. It stands beside the shared kit (same names, its own values);
// the popover and the floating combat texts take their colours and buttons from it.

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

#include "ui/paint/style_box.h"

class Button;
class ColorRect;
class Control;
class Label;
class PanelContainer;

class HudSkin {
public:
    static inline const QColor PANEL = QColor::fromRgbF(0.064f, 0.068f, 0.073f, 0.95f);
    static inline const QColor INK{0x0c, 0x0e, 0x10};  // the darkest fill: badges, chips
    static inline const QColor EDGE{0x6a, 0x6f, 0x75};
    static inline const QColor TEXT{0xe8, 0xec, 0xe9};
    static inline const QColor MUTED{0xa8, 0xb0, 0xb6};
    static inline const QColor BLUE{0x7f, 0xb0, 0xa8};    // a grey teal
    static inline const QColor GOLD{0xed, 0xca, 0x79};
    static inline const QColor GREEN{0x75, 0xe3, 0xad};
    static inline const QColor RED{0xff, 0x8d, 0x89};
    static inline const QColor PURPLE{0xd2, 0xb2, 0x7b};  // a warm tan, not a purple

    // A flat surface: fill, 1 px border, radius 9 at top-left and bottom-right and 3 at the
    // other corners, `padding` on every side, anti-aliased.
    static StyleBox surface(const QColor& color = PANEL, const QColor& border = EDGE,
                            double padding = 8);
    // A panel container on surface(PANEL, accent, padding) with a drop shadow and the chrome.
    static PanelContainer* panel(const QColor& accent = EDGE, double padding = 8);
    // The kit's label with a 2 px dark outline.
    static Label* text(const QString& value, int font_size = 12, const QColor& color = TEXT);
    // text() wrapping at words, at least `width` wide, expanding horizontally.
    static Label* paragraph(const QString& value, double width = 310, const QColor& color = MUTED);
    static Button* button(const QString& value, const QColor& accent = BLUE, double height = 34,
                          double padding = 4);
    // The lit or plain normal look of a toggle button.
    static void selected(Button* node, bool active, const QColor& accent = BLUE);
    // assets/icons/hud/NAME.svg at that size (its own size when empty), or a null image.
    static QImage icon(const QString& name, QSize size = {});
    // A 1 px rule in accent at alpha 0.55, transparent to the mouse.
    static ColorRect* line(const QColor& accent = EDGE);
    // Detaches every child now and frees it at the end of the frame.
    static void clear(Control* node);
    // The label expands horizontally, clips, and cuts overrunning text with an ellipsis.
    static void ellipsis(Label* label);
    // The image in greys at three quarters of its luminance, its alpha kept (a style that is
    // blocked or not yet owned).
    static QImage greyed(const QImage& source);
};
