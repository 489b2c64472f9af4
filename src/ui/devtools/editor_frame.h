#pragma once
// EditorFrame: the frame the card and the hero editor are built in, so that both developer
// tools look and behave alike: a dark veil that stops the mouse, a centred scrolling panel,
// a row of tabs, the footer's "Закрыть", the status line and the entries of a logic
// reference. Static factories over the editor's own controls; every object name starts with
// the editor's prefix ("editor", "hero_editor").

#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <span>

#include "core/dict.h"

class BoxContainer;
class Button;
class Control;
class EditorScreenSeam;
class Label;
class PanelContainer;

class EditorFrame {
  public:
    // Adds the veil and the centred panel of that size to the screen; returns the column
    // inside the panel's scroll.
    static BoxContainer* build(Control* screen, const QString& prefix, QSizeF panel);
    // One tab button a name, named prefix_tab_N, in a row added to the column; a press on
    // tab N calls on_press(N).
    static void tabs(BoxContainer* column, const QString& prefix, std::span<const char* const> names,
                     std::span<Button*> out, double width, double spacing,
                     const std::function<void(int)>& on_press);
    // The active tab's text in gold, the others muted (and faded when dim_inactive).
    static void restyle_tabs(std::span<Button* const> tabs, int active, bool dim_inactive);
    // "Закрыть" (prefix_close) at the footer's end: plays the click and emits the screen's closed.
    static void close_button(EditorScreenSeam* screen, BoxContainer* footer, const QString& prefix);
    // A panel on the editors' dark fill with a 1-unit border, those corners and content
    // margins, that lets the mouse through.
    static PanelContainer* block(double radius, const QMarginsF& margins);
    // The status line (prefix_status) added to the column.
    static Label* status_line(BoxContainer* column, const QString& prefix);
    // A reference entry of one logic in the panel, added to the column: its name and id, its
    // description and each track's defaults. Returns the heading row for more at its end.
    static BoxContainer* logic_entry(BoxContainer* column, PanelContainer* panel, const Dict& logic);
};
