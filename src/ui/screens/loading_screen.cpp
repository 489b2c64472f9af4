/*
 * Shows the loading progress, the failure report and the closing fade, drawing nearly everything
 * by hand on one canvas that works in window pixels. Callers set a target through set_progress,
 * set_stage and set_status; _step then moves the displayed percentage toward it frame by frame and
 * _paint draws the result. The flags failed_, complete_ and details_open_ choose the texts, sizes
 * and visible buttons. _layout and _paint both take their positions from flow_for, which keeps the
 * real button items in line with the painted text. Becoming visible resets the state and fades in,
 * while finish fills the bar, waits for it and fades out.
 */
#include "ui/screens/loading_screen.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <memory>

#include "core/paths.h"
#include "ui/controls/button.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/proxy_field.h"
#include "ui/controls/stage.h"
#include "ui/controls/tween.h"
#include "ui/controls/unhandled_keys.h"
#include "ui/kit/image_cache.h"
#include "ui/paint/style_box.h"
#include "ui/paint/text_painter.h"
#include "ui_base/ui_fonts.h"

const std::array<QString, 6> LoadingScreen::STAGES{"Ресурсы", "Скрипты", "События",
                                                   "Профиль", "Интерфейс", "Арена"};
// Indexed by stage_ just like STAGES, so the two arrays must keep the same order and length.
const std::array<QString, 6> LoadingScreen::PHASE_DETAILS{
    "Подготавливаем героев, текстуры и звуки.", "Проверяем, что всё готово к запуску.",
    "Подготавливаем правила сражения.",         "Подключаем персональные настройки.",
    "Ещё немного — и можно начинать.",          "Расставляем всё по местам."};
const QColor LoadingScreen::ACCENT{0xd7, 0xb7, 0x7b};
const QColor LoadingScreen::ACCENT_FAILED{0xdd, 0x96, 0x81};

namespace {

const QString DETAILS_CLOSED = "Подробности    +";
const QString DETAILS_OPEN = "Подробности    −";
// Shown after each reset until set_status supplies another text.
const QString DEFAULT_STATUS = "Импортируем ресурсы";
// Above the other screens' keys: while it fails, the loading screen is the only way on.
constexpr int KEY_ORDER = 90;

const QColor TEXT{0xf1, 0xec, 0xe2};
const QColor SOFT{0xc9, 0xc2, 0xb4};
const QColor MUTED{0x9d, 0x97, 0x8a};
const QColor DIM{0x64, 0x61, 0x5b};
const QColor DONE_GOLD{0xa8, 0x91, 0x62};
const QColor READY{0x8f, 0xb0, 0x9c};  // the status diamond once complete

QColor with_alpha(QColor colour, double alpha) {
    colour.setAlphaF(float(alpha));
    return colour;
}

QStringList sans_families() {
    QStringList list{"NAMU Pro", "NAMU", "Segoe UI"};
    list << UiFonts::families();
    return list;
}

QStringList serif_families() {
    return {"NAMU Pro", "NAMU", "Georgia", "Noto Serif", "DejaVu Serif", "Liberation Serif"};
}

TextStyle sans(double px, QFont::Weight weight, const QColor& colour, double spacing = 0) {
    TextStyle style;
    style.families = sans_families();
    // Sizes are often computed fractions, such as 54 * 0.42 = 22.68, which becomes 23. The lower
    // limit of 1 matters because a font's pixel size must be positive.
    style.pixel_size = std::max(1, int(std::lround(px)));
    style.weight = weight;
    style.color = colour;
    style.letter_spacing = spacing;
    return style;
}

TextStyle serif(double px, bool italic, const QColor& colour) {
    TextStyle style;
    style.families = serif_families();
    style.pixel_size = std::max(1, int(std::lround(px)));
    style.italic = italic;
    style.color = colour;
    return style;
}

// One line of text with its top-left corner at pos; returns its width.
double draw_line(QPainter& painter, QPointF pos, const QString& text, const TextStyle& style) {
    const QSizeF size = TextPainter::measure(text, style);
    // The box gets two spare units, but the returned width is the measured one, so text that
    // continues the line starts right where this piece ends.
    TextPainter::draw(painter, QRectF(pos, size + QSizeF(2, 0)), text, style);
    return size.width();
}

void draw_right(QPainter& painter, QPointF top_right, const QString& text, const TextStyle& style) {
    const QSizeF size = TextPainter::measure(text, style);
    // The style is left-aligned, so the text itself ends at top_right and the two spare units lie
    // beyond it.
    TextPainter::draw(painter, QRectF(top_right - QPointF(size.width(), 0), size + QSizeF(2, 0)),
                      text, style);
}

void draw_diamond(QPainter& painter, QPointF centre, double radius, const QColor& colour,
                  bool filled, double width = 1.0) {
    QPolygonF shape{centre + QPointF(0, -radius), centre + QPointF(radius, 0),
                    centre + QPointF(0, radius), centre + QPointF(-radius, 0)};
    if (filled) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
    } else {
        painter.setPen(QPen(colour, width));
        painter.setBrush(Qt::NoBrush);
    }
    painter.drawPolygon(shape);
}

// The backdrop effect: the picture stretched over the canvas, darkened toward the text
// column on the left and the footer, with a vignette whose reach follows the canvas size.
void draw_backdrop(QPainter& painter, const QSizeF& canvas_size) {
    const QRectF area(QPointF(0, 0), canvas_size);
    const QImage image = ImageCache::load(
        QString::fromStdString(Paths::resource(LoadingScreen::BACKDROP).string()), QSize(1920, 1080));
    // Without the picture a dark diagonal gradient takes its place, so the text drawn later keeps
    // its contrast. The washes below are laid over either one.
    if (image.isNull()) {
        QLinearGradient base(area.topLeft(), area.bottomRight());
        base.setColorAt(0.0, QColor(0x17, 0x1a, 0x1c));
        base.setColorAt(1.0, QColor(0x07, 0x08, 0x09));
        painter.fillRect(area, base);
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(area, image);
    }
    QLinearGradient column(area.topLeft(), area.topRight());
    column.setColorAt(0.0, QColor(6, 7, 8, 235));
    column.setColorAt(0.42, QColor(6, 7, 8, 170));
    column.setColorAt(0.75, QColor(6, 7, 8, 40));
    column.setColorAt(1.0, QColor(6, 7, 8, 70));
    painter.fillRect(area, column);
    QLinearGradient foot(area.topLeft(), area.bottomLeft());
    foot.setColorAt(0.0, QColor(4, 5, 6, 120));
    foot.setColorAt(0.18, QColor(4, 5, 6, 0));
    foot.setColorAt(0.78, QColor(4, 5, 6, 0));
    foot.setColorAt(1.0, QColor(4, 5, 6, 210));
    painter.fillRect(area, foot);
    // The corners lie at 0.5 / 0.62, about 0.81 of the reach, whatever the canvas size. The
    // darkening starts at 0.55, so a corner gets an alpha of roughly 85 and the full 150 falls
    // outside the canvas.
    const double reach = std::hypot(canvas_size.width(), canvas_size.height()) * 0.62;
    QRadialGradient vignette(area.center(), reach);
    vignette.setColorAt(0.55, QColor(0, 0, 0, 0));
    vignette.setColorAt(1.0, QColor(0, 0, 0, 150));
    painter.fillRect(area, vignette);
}

std::shared_ptr<const Surface> flat(const QColor& fill, const QColor& border) {
    StyleBox box;
    box.background = fill;
    box.border_color = border;
    box.set_border_width(1);
    box.set_radius(2);
    box.set_content_margins(22, 8, 22, 8);
    return std::make_shared<const Surface>(Surface::from_style_box(box));
}

// The gold variant marks the main action and the plain one the secondary actions. Both use boxes
// with the same border width and margins in each state, so hovering or pressing changes colours
// and not the button's size.
void skin_button(Button* button, bool gold) {
    const QColor edge = gold ? LoadingScreen::ACCENT : QColor(255, 255, 255, 70);
    button->set_surface(Button::State::Normal,
                        flat(gold ? QColor(0xd7, 0xb7, 0x7b, 38) : QColor(0, 0, 0, 90), edge));
    button->set_surface(Button::State::Hover,
                        flat(gold ? QColor(0xd7, 0xb7, 0x7b, 70) : QColor(255, 255, 255, 22),
                             gold ? QColor(0xf0, 0xd5, 0x9c) : QColor(255, 255, 255, 130)));
    button->set_surface(Button::State::Pressed,
                        flat(gold ? QColor(0xd7, 0xb7, 0x7b, 110) : QColor(255, 255, 255, 40), edge));
    button->set_surface(Button::State::Disabled, flat(QColor(0, 0, 0, 60), QColor(255, 255, 255, 30)));
    StyleBox focus;
    focus.set_radius(2);
    focus.set_border_width(1);
    focus.border_color = QColor(0xf0, 0xd5, 0x9c, 200);
    button->set_focus_surface(std::make_shared<const Surface>(Surface::from_style_box(focus)));
    const QColor text = gold ? QColor(0xf0, 0xd5, 0x9c) : TEXT;
    button->set_text_colour(Button::State::Normal, text);
    button->set_text_colour(Button::State::Hover, QColor(0xff, 0xff, 0xff));
    button->set_text_colour(Button::State::Pressed, text);
    button->set_text_colour(Button::State::Disabled, MUTED);
    button->set_cursor_shape(Qt::PointingHandCursor);
}

// The failure report: read-only text the player can select and scroll.
class ReportField : public ProxyField {
public:
    explicit ReportField(QGraphicsItem* parent = nullptr) : ProxyField(new QPlainTextEdit, parent) {
        auto* edit = static_cast<QPlainTextEdit*>(widget());
        edit->setReadOnly(true);
        // This must follow setReadOnly, which replaces the interaction flags with mouse selection
        // alone; in the other order selecting by keyboard would be lost.
        edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        edit->setFrameShape(QFrame::NoFrame);
        edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        set_mouse_filter(MouseFilter::Stop);
    }
    void set_text(const QString& text) { static_cast<QPlainTextEdit*>(widget())->setPlainText(text); }
    // The size is part of the style sheet together with the colours, so a change of size writes
    // the whole sheet again.
    void set_pixel_size(int px) {
        set_style_sheet(QString("QPlainTextEdit { background: transparent; color: #c9c2b4; "
                                "font-size: %1px; selection-background-color: #6d5a36; }")
                            .arg(px));
    }
};

}  // namespace

LoadingScreen::LoadingScreen(QGraphicsItem* parent) : LoadingScreenSeam(parent) {
    setObjectName("loading");
    set_size(QSizeF(1920, 1080));
    set_full_rect();
    set_mouse_filter(MouseFilter::Ignore);
    // Starts transparent; the fade begun in itemChange on a showing brings the screen up.
    setOpacity(0.0);

    canvas_ = new Control;
    canvas_->setObjectName("loading_canvas");
    canvas_->set_mouse_filter(MouseFilter::Ignore);
    // The canvas paints the background and texts, while the buttons and the report are its
    // children. They share its pixel coordinates and appear above the painting.
    canvas_->set_painter([this](QPainter& painter, const Control&) { _paint(painter); });
    add_child(canvas_);

    retry_ = new Button("Повторить загрузку    ↻");
    retry_->setObjectName("loading_retry");
    skin_button(retry_, true);
    details_ = new Button(DETAILS_CLOSED);
    details_->setObjectName("loading_details");
    skin_button(details_, false);
    quit_ = new Button("Закрыть игру");
    quit_->setObjectName("loading_quit");
    skin_button(quit_, false);
    auto* report = new ReportField;
    report->setObjectName("loading_report");
    report_field_ = report;
    report_panel_ = new Control;
    report_panel_->setObjectName("loading_report_panel");
    report_panel_->set_mouse_filter(MouseFilter::Pass);
    report_panel_->set_painter([](QPainter& painter, const Control& panel) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(255, 255, 255, 40), 1));
        painter.setBrush(QColor(8, 9, 10, 200));
        // The half-pixel inset centres the one-unit border on whole pixels, so antialiasing does
        // not smear it over two.
        painter.drawRect(panel.local_rect().adjusted(0.5, 0.5, -0.5, -0.5));
        painter.fillRect(QRectF(0, 0, 2, panel.size().height()), ACCENT_FAILED);
    });
    report_panel_->add_child(report);
    for (Control* child : std::initializer_list<Control*>{retry_, details_, quit_, report_panel_})
        canvas_->add_child(child);

    connect(retry_, &Button::pressed, this, [this] {
        // The reset comes before the signal: a handler may start loading at once and report
        // progress, which a later reset would wipe out.
        reset_loading();
        emit retry_requested();
    });
    connect(details_, &Button::pressed, this, [this] { _toggle_details(); });
    connect(quit_, &Button::pressed, this, [this] { emit quit_requested(); });
    connect(this, &Control::resized, this, [this] { _layout(); });
    connect(this, &Control::scene_changed, this, [this] { _watch_stage(); });
    UnhandledKeys::add(this, KEY_ORDER, [this](const QKeyEvent& key) {
        // Escape asks to quit just while a failure is shown; during normal loading the handler
        // reports the key as not taken.
        if (!failed_ || key.key() != Qt::Key_Escape) return false;
        emit quit_requested();
        return true;
    });
    FrameClock::on_frame(this, [this](double seconds) { _step(seconds); });

    // Comes last because it changes the details button's text and lays out all the child items,
    // which must exist by then.
    reset_loading();
}

// The value is a fraction, so 0.5 sets a target of 50 percent; nothing jumps, since _step moves
// the display there. Unless set_stage has pinned a stage, the stage is the first one whose phase
// end lies above the value. A value equal to an end already belongs to the next stage, and one
// past the last end gives stage 5.
void LoadingScreen::set_progress(double value) {
    target_ = std::clamp(value, 0.0, 1.0) * 100.0;
    if (!explicit_stage_) {
        int index = 5;
        for (int i = 0; i < int(PHASE_ENDS.size()); ++i) {
            if (PHASE_ENDS[size_t(i)] > value) {
                index = i;
                break;
            }
        }
        stage_ = index;
    }
    _redraw();
}

// An index outside 0 to 5 is clamped. From here on set_progress leaves the stage alone, until
// reset_loading clears the flag.
void LoadingScreen::set_stage(int index) {
    stage_ = std::clamp(index, 0, 5);
    explicit_stage_ = true;
    _redraw();
}

void LoadingScreen::set_status(const QString& text) {
    status_ = text;
    _redraw();
}

// Both the target and the displayed value go to 0, so the bar jumps back instead of gliding down.
// The layout call also hides the failure controls and repaints.
void LoadingScreen::reset_loading() {
    target_ = 0.0;
    shown_ = 0.0;
    stage_ = 0;
    explicit_stage_ = false;
    status_ = DEFAULT_STATUS;
    failed_ = false;
    complete_ = false;
    details_open_ = false;
    details_->set_text(DETAILS_CLOSED);
    _layout();
}

// The details stay in their current open or closed state. The layout must run before the focus
// call, because it makes the retry button visible and a hidden item cannot take the focus at once.
void LoadingScreen::show_failure(const QString& text) {
    failed_ = true;
    complete_ = false;
    report_ = text;
    static_cast<ReportField*>(report_field_)->set_text(text);
    _layout();
    retry_->setFocus(Qt::OtherFocusReason);
}

// Pins the last stage first, so set_progress does not choose one from its value. The wait also
// ends when the screen is hidden, since _step does not move the display then and the loop would
// never finish.
FrameTask LoadingScreen::finish() {
    set_stage(5);
    set_progress(1.0);
    // The frame step moves the display before waits resume, so a frame that reaches 100 %
    // ends the wait in the same frame.
    while (isVisible() && shown_ < 100.0) co_await FrameClock::frames(1);
    complete_ = true;
    _layout();
    // Gives the completed texts one frame at full opacity before the fade starts.
    co_await FrameClock::frames(1);
    _fade_to(0.0);
    // The clock deletes the tween once it has run out (or was killed by a new showing).
    const QPointer<Tween> fade = fade_;
    while (fade) co_await FrameClock::frames(1);
}

// A failure takes precedence over completion, and completion over loading. The caller's status
// text and the per-stage detail appear just in the loading case; the other two use fixed wording.
LoadingScreen::Texts LoadingScreen::texts() const {
    if (failed_) {
        return {"ЗАГРУЗКА ПРИОСТАНОВЛЕНА", "Небольшая", "", "заминка.",
                "Не удалось завершить подготовку игры.", "Не удалось подготовить игру",
                "Открой подробности или повтори загрузку."};
    }
    if (complete_) {
        return {"ВСЁ ГОТОВО К ИГРЕ", "Твой ход.", "Твоя ", "арена.",
                "Выбирай героя. Остальное решит твоя стратегия.", "Арена готова",
                "Переходим к игре…"};
    }
    return {"ДО ВСТРЕЧИ НА АРЕНЕ", "Арена", "ждёт ", "тебя.",
            "Собираем всё для твоей следующей победы.", status_, PHASE_DETAILS[size_t(stage_)]};
}

QString LoadingScreen::step_counter() const {
    // The stage counts from 0 and the display from 1, padded to two digits: stage 2 gives "03 /
    // 06".
    return QString("%1 / 06").arg(stage_ + 1, 2, 10, QChar('0'));
}

double LoadingScreen::_stage_scale() const {
    const double s = sceneTransform().m11();
    // A collapsed or degenerate transform counts as scale 1, because _layout divides by this
    // value.
    return s > 1e-6 ? s : 1.0;
}

// The local size in window pixels: 1920x1080 units under a scene scale of 0.5 give a canvas of
// 960x540.
QSizeF LoadingScreen::canvas_size() const { return size() * _stage_scale(); }
bool LoadingScreen::compact() const { return canvas_size().height() <= 850.0; }
// Cannot hold together with compact, which ends at a height of 850. Canvases between the two
// limits get the middle sizes in flow_for.
bool LoadingScreen::large() const {
    const QSizeF c = canvas_size();
    return c.width() >= 1700.0 && c.height() >= 950.0;
}

// Failure headlines are smaller to leave height for the buttons, and smaller again with the report
// open. On a 1920x1080 canvas the sizes are about 98.9 when loading, 83.5 after a failure and 71
// with the details open.
double LoadingScreen::headline_px() const {
    const double w = canvas_size().width();
    if (failed_ && details_open_) return compact() ? 50.0 : std::clamp(w * 0.037, 48.0, 76.0);
    if (failed_) return std::clamp(w * 0.0435, 54.0, 90.0);
    if (compact()) return std::clamp(w * 0.046, 58.0, 80.0);
    return std::clamp(w * 0.0515, 64.0, 106.0);
}

QRectF LoadingScreen::column() const {
    const QSizeF c = canvas_size();
    const double x = c.width() * 0.082;
    // At 1920 wide this is 748.8; the cap of 760 takes over from about 1949. Canvases of 1100 or
    // less give the text a larger share of their width.
    const double width = std::min(c.width() * (c.width() > 1100.0 ? 0.39 : 0.47), 760.0);
    double top;
    if (failed_) {
        // The column starts higher after a failure, at 259 instead of 313 on a canvas 1080 high,
        // which makes room below for the buttons and the report.
        top = c.height() * (compact() ? 0.22 : 0.24);
    } else {
        top = c.height() * (compact() ? 0.26 : 0.29);
    }
    return QRectF(x, top, width, c.height() - top);
}

namespace {

// The vertical flow of the column, shared by the painting and the placing of the buttons.
struct Flow {
    // Font sizes come first, then the top edges of the rows, all in canvas pixels.
    double kicker_px, intro_px, status_px, percent_px, detail_px, stage_px, button_px;
    double kicker_y, headline_y, intro_y, status_y, bar_y, detail_y, stages_y, actions_y;
    double headline_line;
    double button_h;
};

// Each row's top is derived from the row above, so a change to one size or gap moves everything
// below it. While loading on 1920x1080 the kicker is at 313.2, the headline at 313.2 + 15 * 1.4 +
// 16 = 350.2, the intro at about 601, the status at 669 and the bar at 740.
Flow flow_for(const LoadingScreen& screen) {
    const bool large = screen.large();
    const bool compact = screen.compact();
    const QRectF col = screen.column();
    const double hp = screen.headline_px();
    Flow f{};
    f.kicker_px = large ? 15 : (compact ? 12 : 13);
    f.intro_px = large ? 21 : (compact ? 15 : 17);
    f.status_px = large ? 17 : 15;
    f.percent_px = large ? 54 : (compact ? 34 : 42);
    f.detail_px = large ? 17 : (compact ? 13 : 14);
    f.stage_px = large ? 14 : 12;
    f.button_px = large ? 17 : 15;
    f.button_h = large ? 50 : 44;
    f.headline_line = hp * 1.12;
    f.kicker_y = col.top();
    f.headline_y = f.kicker_y + f.kicker_px * 1.4 + (compact ? 10 : 16);
    // Room is kept for two headline lines in each state, so the rows below do not depend on the
    // wording.
    f.intro_y = f.headline_y + 2 * f.headline_line + hp * 0.2 + (compact ? 6 : 10);
    f.status_y = f.intro_y + f.intro_px * 1.5 + (compact ? 22 : 36);
    f.bar_y = f.status_y + f.percent_px * 1.2 + 6;
    f.detail_y = f.bar_y + 5 + (compact ? 10 : 14);
    f.stages_y = f.detail_y + f.detail_px * 1.5 + (compact ? 16 : 24);
    // When the stage row is hidden the buttons move up into its place.
    if (screen.stage_row_visible()) {
        f.actions_y = f.stages_y + 14 + f.stage_px * 1.5 + (compact ? 16 : 26);
    } else {
        f.actions_y = f.detail_y + f.detail_px * 1.5 + (compact ? 14 : 22);
    }
    return f;
}

}  // namespace

// Places the child items and repaints; it is safe to repeat, as everything is computed afresh from
// the current size and flags. The guard covers calls made before the canvas exists.
void LoadingScreen::_layout() {
    if (!canvas_) return;
    const double s = _stage_scale();
    // The inverse scale cancels the inherited one, so one canvas unit is one window pixel and
    // fonts are laid out at their real size.
    canvas_->setScale(1.0 / s);
    canvas_->set_rect(QRectF(QPointF(0, 0), canvas_size()));
    const QSizeF c = canvas_size();
    const Flow f = flow_for(*this);
    const QRectF col = column();

    // The fonts are set before the minimum widths are read below, because those widths depend on
    // the font.
    for (Button* button : {retry_, details_, quit_}) {
        TextStyle style = sans(f.button_px, QFont::DemiBold, TEXT, 0.4);
        button->set_text_style(style);
    }
    retry_->setVisible(failed_);
    details_->setVisible(failed_);
    // The quit button belongs to the opened details, so closing them hides it together with the
    // report.
    quit_->setVisible(failed_ && details_open_);
    report_panel_->setVisible(failed_ && details_open_);

    const double retry_w = std::max(retry_->minimum_size().width(), 250.0);
    const double details_w = std::max(details_->minimum_size().width(), 190.0);
    retry_->set_rect(QRectF(col.left(), f.actions_y, retry_w, f.button_h));
    details_->set_rect(QRectF(col.left() + retry_w + 12, f.actions_y, details_w, f.button_h));

    const double report_y = f.actions_y + f.button_h + 14;
    const double bottom_margin = c.height() * 0.06;
    const double quit_block = f.button_h + 14;
    // The height left between the buttons and the bottom margin, less the quit button and its gap.
    // A room of 200 gives the report 150; a room of 30 still gives it 60, and the quit button then
    // reaches into the margin.
    const double room = c.height() - bottom_margin - report_y - quit_block;
    const double report_h = std::clamp(room, 60.0, 150.0);
    report_panel_->set_rect(QRectF(col.left(), report_y, col.width(), report_h));
    static_cast<ReportField*>(report_field_)->set_pixel_size(large() ? 14 : 12);
    report_field_->set_rect(QRectF(10, 6, col.width() - 16, report_h - 12));
    const double quit_w = std::max(quit_->minimum_size().width(), 170.0);
    quit_->set_rect(QRectF(col.left(), report_y + report_h + 14, quit_w, f.button_h));
    canvas_->update();
}

// The nearest Stage above this item decides its scene scale, and a new fit can change that scale
// without changing this item's size. The old connection is dropped first, so after a move to
// another scene just the current stage triggers a layout. Without a Stage among the ancestors the
// layout still runs once.
void LoadingScreen::_watch_stage() {
    disconnect(stage_fitted_);
    for (QGraphicsItem* item = parentItem(); item; item = item->parentItem()) {
        if (auto* stage = dynamic_cast<Stage*>(item)) {
            stage_fitted_ = connect(stage, &Stage::fitted, this, [this] { _layout(); });
            break;
        }
    }
    _layout();
}

void LoadingScreen::_toggle_details() {
    details_open_ = !details_open_;
    details_->set_text(details_open_ ? DETAILS_OPEN : DETAILS_CLOSED);
    _layout();
}

void LoadingScreen::_redraw() {
    if (canvas_) canvas_->update();
}

void LoadingScreen::_fade_to(double opacity) {
    // The running fade is stopped first; otherwise two tweens would write the opacity in the same
    // frames.
    if (fade_) fade_->kill();
    fade_ = FrameClock::create_tween(this);
    fade_->property(this, "opacity", opacity, FADE_SECONDS, QEasingCurve::InOutSine);
}

void LoadingScreen::_step(double seconds) {
    if (!is_visible_in_tree()) return;
    // Catches a change of size or scale that came without a signal. The product of the canvas
    // scale and the scene scale should be 1, and the tolerance keeps rounding from forcing a
    // layout on each frame.
    if (canvas_->size() != canvas_size() || std::abs(canvas_->scale() * _stage_scale() - 1.0) > 1e-9)
        _layout();
    if (shown_ == target_) return;
    const double gap = target_ - shown_;
    // The speed is five times the gap per second, but at least 20 percent points. A gap of 50 over
    // 0.016 s moves 4 points, while a gap of 3 moves 0.32. A negative frame time counts as no
    // movement.
    const double step = std::max(20.0, std::abs(gap) * 5.0) * std::max(0.0, seconds);
    // Landing exactly on the target when the step covers the gap prevents overshooting and makes
    // the equality test above end the animation. The same step works downward when the target is
    // lowered.
    shown_ = std::abs(gap) <= step ? target_ : shown_ + (gap > 0 ? step : -step);
    _redraw();
}

QVariant LoadingScreen::itemChange(GraphicsItemChange change, const QVariant& value) {
    const QVariant result = LoadingScreenSeam::itemChange(change, value);
    // The scene also reports "visible" when it first polishes an item that was shown all
    // along; only a real change from hidden to shown counts as a showing.
    if (change == ItemVisibleHasChanged && canvas_) {
        // The previous visibility is remembered here, so a repeated report of "visible" does not
        // restart the screen in the middle of loading.
        const bool showing = value.toBool() && !was_visible_;
        was_visible_ = value.toBool();
        if (!showing) {
            return result;
        } else if (_suppress_show) {
            // The flag is used up by one showing: that one keeps the current state and opacity,
            // and the next resets and fades in as usual.
            _suppress_show = false;
        } else {
            reset_loading();
            // The opacity is cleared before the tween is created, so a screen that was hidden
            // halfway through a fade still comes up from nothing.
            setOpacity(0.0);
            _fade_to(1.0);
        }
    }
    return result;
}

// Paints from back to front in window pixels, computing all positions from the current state on
// each call. Nothing is stored here, so a change of state needs just a repaint, unless it also
// moves or shows the child items; that takes _layout.
void LoadingScreen::_paint(QPainter& painter) {
    const QSizeF c = canvas_size();
    const Flow f = flow_for(*this);
    const QRectF col = column();
    const Texts t = texts();
    const QColor accent = this->accent();
    const bool compact = this->compact();
    const bool large = this->large();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    draw_backdrop(painter, c);

    // The top band: a faint gold rule, the logo and the caption at the right.
    QLinearGradient rule(0, 0, c.width(), 0);
    rule.setColorAt(0.0, with_alpha(ACCENT, 0.0));
    rule.setColorAt(0.3, with_alpha(ACCENT, 0.45));
    rule.setColorAt(0.7, with_alpha(ACCENT, 0.45));
    rule.setColorAt(1.0, with_alpha(ACCENT, 0.0));
    painter.fillRect(QRectF(0, 0, c.width(), 2), rule);
    const double logo_w = compact ? 160.0 : std::clamp(c.width() * 0.125, 155.0, 235.0);
    const QString logo_path = QString::fromStdString(Paths::resource(LOGO).string());
    const QImage logo = ImageCache::load(logo_path, QSize(470, 200));
    // A missing logo still gets a height, 0.42 of its width, so the caption centred on it keeps a
    // sensible place. At 1920 wide the logo is 235 wide, since 240 is over the limit.
    const double logo_h = logo.isNull() ? logo_w * 0.42 : logo_w * logo.height() / logo.width();
    const QPointF logo_pos(col.left(), c.height() * (compact ? 0.05 : 0.06));
    if (!logo.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(logo_pos, QSizeF(logo_w, logo_h)), logo);
    }
    {
        const TextStyle caption = sans(large ? 13 : 11, QFont::DemiBold, SOFT, large ? 4.0 : 3.2);
        const QString text = "ТАКТИЧЕСКИЙ АВТОБАТТЛЕР";
        const QSizeF size = TextPainter::measure(text, caption);
        // The right margin mirrors the column's left one; the footer uses the same edge.
        const double right = c.width() - col.left();
        const double y = logo_pos.y() + (logo_h - size.height()) / 2;
        draw_right(painter, QPointF(right, y), text, caption);
        // The rule is 30 wide and ends 14 before the caption.
        painter.fillRect(QRectF(right - size.width() - 44, y + size.height() / 2, 30, 1),
                         with_alpha(ACCENT, 0.7));
    }

    // Kicker behind a short rule.
    {
        const TextStyle kicker = sans(f.kicker_px, QFont::DemiBold, accent, f.kicker_px * 0.28);
        const double h = TextPainter::measure(t.kicker, kicker).height();
        painter.fillRect(QRectF(col.left(), f.kicker_y + h / 2, 28, 1.5), accent);
        draw_line(painter, QPointF(col.left() + 40, f.kicker_y), t.kicker, kicker);
    }
    // The two-line serif headline, its second line ending in the accent's italic.
    {
        const double hp = headline_px();
        draw_line(painter, QPointF(col.left() - hp * 0.04, f.headline_y), t.headline_first,
                  serif(hp, false, TEXT));
        const QPointF second(col.left() - hp * 0.04, f.headline_y + f.headline_line);
        // The width of the upright part is where the italic part begins. An empty part gives 0, so
        // the italic word then starts the line.
        const double upright =
            t.headline_upright.isEmpty()
                ? 0.0
                : draw_line(painter, second, t.headline_upright, serif(hp, false, TEXT));
        draw_line(painter, second + QPointF(upright, 0), t.headline_italic, serif(hp, true, accent));
    }
    // Intro.
    {
        TextStyle intro = sans(f.intro_px, QFont::Normal, SOFT);
        intro.wrap = true;
        TextPainter::draw(painter, QRectF(col.left(), f.intro_y, col.width(), f.intro_px * 3.2),
                          t.intro, intro);
    }
    // Status line and the percent at the column's right end.
    {
        const TextStyle percent = sans(f.percent_px, QFont::DemiBold, accent);
        const TextStyle sign = sans(f.percent_px * 0.42, QFont::DemiBold, accent);
        // The number is rounded, so it reads 100 from 99.5 on, slightly before the bar is full and
        // finish goes on.
        const QString value = QString::number(int(std::lround(shown_)));
        const QSizeF value_size = TextPainter::measure(value, percent);
        const QSizeF sign_size = TextPainter::measure("%", sign);
        // The bottom edge of the large number. The percent sign and the status are placed upward
        // from it, raised by a share of the number's size to sit near its baseline: 8.6 and 7.6
        // pixels at size 54.
        const double baseline_box = f.status_y + value_size.height();
        draw_right(painter, QPointF(col.right(), baseline_box - sign_size.height() - f.percent_px * 0.16),
                   "%", sign);
        draw_right(painter, QPointF(col.right() - sign_size.width() - 3, f.status_y), value, percent);

        const TextStyle status = sans(f.status_px, QFont::DemiBold, failed_ ? ACCENT_FAILED : TEXT);
        const QSizeF status_size = TextPainter::measure(t.status, status);
        const double status_top = baseline_box - status_size.height() - f.percent_px * 0.14;
        draw_diamond(painter, QPointF(col.left() + 5, status_top + status_size.height() / 2), 4.5,
                     complete_ ? READY : accent, true);
        // The status may use the column up to 20 pixels before the number and the sign; a longer
        // text from set_status is cut with an ellipsis and does not run into them.
        TextStyle status_clip = status;
        status_clip.ellipsis = true;
        TextPainter::draw(painter,
                          QRectF(col.left() + 20, status_top,
                                 col.width() - 40 - value_size.width() - sign_size.width(),
                                 status_size.height()),
                          t.status, status_clip);
    }
    // The bar: track, gradient fill with a bright marker, five ticks into six parts.
    {
        const QRectF track(col.left(), f.bar_y, col.width(), 5);
        painter.fillRect(track, QColor(255, 255, 255, 28));
        const double fill_w = col.width() * std::clamp(shown_ / 100.0, 0.0, 1.0);
        if (fill_w > 0) {
            // The gradient is at least one unit long, because a fill narrower than that would
            // leave its two ends almost on the same point.
            QLinearGradient grad(track.left(), 0, track.left() + std::max(fill_w, 1.0), 0);
            grad.setColorAt(0.0, with_alpha(accent.darker(190), 0.9));
            grad.setColorAt(1.0, accent);
            painter.fillRect(QRectF(track.left(), track.top(), fill_w, track.height()), grad);
            const QColor bright = accent.lighter(135);
            painter.fillRect(QRectF(track.left() + fill_w - 2, track.top() - 3, 2, track.height() + 6),
                             bright);
            QRadialGradient glow(QPointF(track.left() + fill_w - 1, track.center().y()), 14);
            glow.setColorAt(0.0, with_alpha(bright, 0.55));
            glow.setColorAt(1.0, with_alpha(bright, 0.0));
            // The square is cut around the glow's centre, one pixel inside the end of the fill,
            // and reaches its radius of 14 on each side.
            painter.fillRect(QRectF(track.left() + fill_w - 15, track.top() - 12, 28, 29), glow);
        }
        // Drawn after the fill, so the gaps stay visible in the filled part as well. On a column
        // 748.8 wide they are 124.8 apart.
        for (int i = 1; i < 6; ++i) {
            const double x = track.left() + track.width() * i / 6.0;
            painter.fillRect(QRectF(x - 1, track.top(), 2, track.height()), QColor(8, 9, 10, 230));
        }
    }
    // Detail line with the step counter at its right end.
    {
        const TextStyle detail = sans(f.detail_px, QFont::Normal, MUTED);
        const TextStyle counter = sans(f.detail_px, QFont::DemiBold, SOFT, 1.5);
        draw_line(painter, QPointF(col.left(), f.detail_y), t.detail, detail);
        draw_right(painter, QPointF(col.right(), f.detail_y), step_counter(), counter);
    }
    // The stage row.
    if (stage_row_visible()) {
        std::array<double, 6> widths{};
        std::array<TextStyle, 6> styles;
        double total = 0;
        // The labels are measured in their final styles first, since the current stage is bolder
        // and therefore wider, and the spacing depends on the sum.
        for (int i = 0; i < 6; ++i) {
            const QColor colour = i < stage_ ? SOFT : (i == stage_ ? accent : DIM);
            styles[size_t(i)] = sans(f.stage_px, i == stage_ ? QFont::DemiBold : QFont::Normal, colour, 0.6);
            widths[size_t(i)] = TextPainter::line_width(STAGES[size_t(i)], styles[size_t(i)]);
            total += widths[size_t(i)];
        }
        // The width left over is shared by the five gaps: 748.8 with labels of 400 in total gives
        // about 69.8 each. The minimum of 6 keeps labels apart when they fill the column, and the
        // row may then run past its right edge.
        const double gap = std::max(6.0, (col.width() - total) / 5.0);
        double x = col.left();
        const double dot_y = f.stages_y + 4;
        for (int i = 0; i < 6; ++i) {
            const QPointF dot(x + widths[size_t(i)] / 2, dot_y);
            painter.setPen(Qt::NoPen);
            if (i < stage_) {
                painter.setBrush(DONE_GOLD);
                painter.drawEllipse(dot, 3.5, 3.5);
            } else if (i == stage_) {
                painter.setBrush(accent);
                painter.drawEllipse(dot, 4.0, 4.0);
                // The ring marks work in progress, so a failed stage keeps the filled dot alone.
                if (!failed_) {
                    painter.setBrush(Qt::NoBrush);
                    painter.setPen(QPen(with_alpha(accent, 0.6), 1.2));
                    painter.drawEllipse(dot, 8.0, 8.0);
                }
            } else {
                painter.setBrush(Qt::NoBrush);
                painter.setPen(QPen(DIM, 1.2));
                painter.drawEllipse(dot, 3.5, 3.5);
            }
            draw_line(painter, QPointF(x, f.stages_y + 16), STAGES[size_t(i)], styles[size_t(i)]);
            x += widths[size_t(i)] + gap;
        }
    }

    // Footer.
    {
        const double foot_y = c.height() - (compact ? 78.0 : (large ? 118.0 : 100.0));
        // The tip is left out after a failure, when the lower left belongs to the buttons and the
        // report.
        if (!failed_) {
            const double d = large ? 22 : 18;
            // The value d is half the diamond's width, so the shape starts at the column's left
            // edge and the text begins 18 pixels after its right corner.
            const QPointF centre(col.left() + d, foot_y + d);
            draw_diamond(painter, centre, d, with_alpha(ACCENT, 0.8), false, 1.2);
            const TextStyle star = sans(d * 0.95, QFont::Normal, ACCENT);
            const QSizeF star_size = TextPainter::measure("✧", star);
            draw_line(painter, centre - QPointF(star_size.width() / 2, star_size.height() / 2), "✧", star);
            const double tx = col.left() + 2 * d + 18;
            const TextStyle label = sans(large ? 12 : 11, QFont::DemiBold, ACCENT, 2.6);
            const TextStyle line = sans(large ? 15 : 13, QFont::Normal, MUTED);
            double y = foot_y - 2;
            draw_line(painter, QPointF(tx, y), "ПЕРЕД ПЕРВЫМ УДАРОМ", label);
            // The advances follow the font sizes of the lines above: 12 * 1.7 = 20.4 and then 15 *
            // 1.45 = 21.75 on a large canvas.
            y += (large ? 12 : 11) * 1.7;
            draw_line(painter, QPointF(tx, y), "Сильный герой — только начало.", line);
            y += (large ? 15 : 13) * 1.45;
            draw_line(painter, QPointF(tx, y), "Подбирай способности и артефакты под его сильные стороны.",
                      line);
        }
        const TextStyle motto = sans(large ? 14 : 12, QFont::DemiBold, SOFT, 3.0);
        const double right = c.width() - col.left();
        const QSizeF first = TextPainter::measure("ТВОЯ СТРАТЕГИЯ.", motto);
        draw_right(painter, QPointF(right, foot_y + 2), "ТВОЯ СТРАТЕГИЯ.", motto);
        TextStyle win = motto;
        win.color = ACCENT;
        draw_right(painter, QPointF(right, foot_y + 2 + first.height() * 1.2), "ТВОЯ ПОБЕДА.", win);
        // The rule sits between the two lines and must clear the longer one, so it is placed from
        // the wider of the two and ends 14 pixels before it.
        const double widest = std::max(first.width(), TextPainter::measure("ТВОЯ ПОБЕДА.", win).width());
        painter.fillRect(QRectF(right - widest - 42, foot_y + 2 + first.height() * 1.1, 28, 1),
                         with_alpha(ACCENT, 0.7));
    }
    // Undoes the render hints, pens and brushes set above, so they do not leak into whatever is
    // painted next.
    painter.restore();
}
