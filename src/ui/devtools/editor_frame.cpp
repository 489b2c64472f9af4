/*
 * Puts together the parts an editor screen is made of and hooks up their presses. An editor first
 * calls build() and then hangs tabs, content, a footer and a status line on the column it returns.
 * Nothing is remembered here: the buttons and labels go back to the caller, who passes the tab
 * buttons in again to restyle them. Object names are made from the caller's prefix, so two editors
 * with different prefixes do not share names.
 */
#include "ui/devtools/editor_frame.h"

#include <QStringList>

#include "app_core/game_audio.h"
#include "ui/controls/box_container.h"
#include "ui/controls/button.h"
#include "ui/controls/color_rect.h"
#include "ui/controls/label.h"
#include "ui/controls/margin_container.h"
#include "ui/controls/panel_container.h"
#include "ui/controls/scroll_container.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/screen_seams.h"

namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

// "%s: %s": a track's label and its defaults as the catalogue holds them, joined by " / ".
QString track_line(const Dict& track) {
    QStringList values;
    for (const Dict& value : dict::get_array(track, "default")) values << text(value.dump());
    return text(dict::get_string(track, "label")) + ": " + values.join(" / ");
}

}  // namespace

BoxContainer* EditorFrame::build(Control* screen, const QString& prefix, QSizeF size) {
    auto* veil = UiKit::colorrect(QColor(6, 8, 10, 240));
    veil->setObjectName(prefix + "_veil");
    veil->set_mouse_filter(Control::MouseFilter::Stop);
    veil->set_full_rect();
    // The veil is added before the panel because later siblings are drawn on top; the other way
    // round it would cover the panel and take its clicks.
    screen->add_child(veil);

    PanelContainer* panel = UiKit::panel();
    panel->setObjectName(prefix + "_panel");
    const double w = size.width() / 2;
    const double h = size.height() / 2;
    // All four anchors sit at the screen's centre, and the negative margins push the edges
    // outwards. A panel of 1280 x 1000 reaches 640 to either side and 500 up and down, so it stays
    // centred when the screen's size changes.
    panel->set_anchors(0.5, 0.5, 0.5, 0.5, QMarginsF(-w, -h, -w, -h));
    screen->add_child(panel);
    MarginContainer* margin = UiKit::margin(24, 20, 24, 20);
    panel->add_child(margin);
    auto* scroll = new ScrollContainer;
    scroll->setObjectName(prefix + "_scroll");
    scroll->set_scroll_enabled(false, true);
    margin->add_child(scroll);
    BoxContainer* column = UiKit::vbox(12);
    scroll->add_child(column);
    return column;
}

void EditorFrame::tabs(BoxContainer* column, const QString& prefix, std::span<const char* const> names,
                       std::span<Button*> out, double width, double spacing,
                       const std::function<void(int)>& on_press) {
    BoxContainer* row = UiKit::hbox(spacing);
    column->add_child(row);
    // Stops at the shorter of the two spans, so out is never written past its end; slots beyond
    // the last name keep their old value.
    for (std::size_t i = 0; i < names.size() && i < out.size(); ++i) {
        Button* button = UiKit::button(names[i]);
        button->setObjectName(QString("%1_tab_%2").arg(prefix).arg(i));
        button->set_custom_minimum_size(QSizeF(width, 40));
        row->add_child(button);
        out[i] = button;
        // The lambda holds its own copy of on_press, since the reference ends with this call while
        // presses come later. With the button as context, the connection goes when the button
        // does.
        QObject::connect(button, &Button::pressed, button, [on_press, i] { on_press(int(i)); });
    }
}

// An index that matches no tab, such as -1, leaves them all muted.
void EditorFrame::restyle_tabs(std::span<Button* const> tabs, int active, bool dim_inactive) {
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        const bool on = int(i) == active;
        const QColor colour = on ? UiKit::GOLD : UiKit::MUTED;
        // The colour is set for all three states; otherwise hovering over or pressing a tab would
        // show the colour of that state instead.
        for (auto state : {Button::State::Normal, Button::State::Hover, Button::State::Pressed})
            tabs[i]->set_text_colour(state, colour);
        if (dim_inactive) tabs[i]->set_modulate(QColor(255, 255, 255, on ? 255 : 200));
    }
}

void EditorFrame::close_button(EditorScreenSeam* screen, BoxContainer* footer, const QString& prefix) {
    Button* close = UiKit::button("Закрыть", true);
    close->setObjectName(prefix + "_close");
    close->set_custom_minimum_size(QSizeF(180, 40));
    footer->add_child(close);
    // The screen is the context object, so the lambda cannot run with a dead pointer. It only
    // announces the closing; hiding the screen is left to whoever listens to closed.
    QObject::connect(close, &Button::pressed, screen, [screen] {
        GameAudio::play_ui();
        emit screen->closed();
    });
}

// The panel comes back without a parent, so the caller has to add it somewhere, for instance
// through logic_entry().
PanelContainer* EditorFrame::block(double radius, const QMarginsF& margins) {
    StyleBox box = UiKit::flat(QColor(0x23, 0x29, 0x2e), radius, UiKit::BORDER, 1);
    box.content_margins = margins;
    auto* panel = new PanelContainer(Surface::from_style_box(box));
    panel->set_mouse_filter(Control::MouseFilter::Pass);
    return panel;
}

Label* EditorFrame::status_line(BoxContainer* column, const QString& prefix) {
    Label* status = UiKit::label("", 15, UiKit::MUTED);
    status->setObjectName(prefix + "_status");
    status->set_alignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // The height is reserved while the text is still empty, so that the first message does not
    // push the layout about.
    status->set_custom_minimum_size(QSizeF(0, 24));
    column->add_child(status);
    return status;
}

// The panel is the caller's choice and is given to the column here, so it must not be added
// beforehand. The texts are read from logic once; later changes to it do not show.
BoxContainer* EditorFrame::logic_entry(BoxContainer* column, PanelContainer* panel, const Dict& logic) {
    column->add_child(panel);
    BoxContainer* body = UiKit::vbox(3);
    panel->add_child(body);
    BoxContainer* head = UiKit::hbox(10);
    body->add_child(head);
    head->add_child(UiKit::label(text(dict::get_string(logic, "name")), 15, UiKit::TEXT));
    head->add_child(UiKit::label(text(dict::get_string(logic, "id")), 11, QColor(0x7a, 0x80, 0x86)));
    body->add_child(UiKit::label(text(dict::get_string(logic, "description")), 13, UiKit::MUTED, 1100));
    for (const Dict& track : dict::get_array(logic, "tracks"))
        body->add_child(UiKit::label(track_line(track), 13, UiKit::GREEN));
    return head;
}
