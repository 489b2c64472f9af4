/*
 * Checks what the queue and result screens show and which signals their buttons raise. The queue
 * tests push states, times and counts through the setters and read the labels back; the result
 * tests build a match payload with player() and eight_players() and hand it to set_result(). Tests
 * of text alone use a bare screen, while those that measure, click or sample pixels put the screen
 * on a UiHarness stage and step it first, because sizes and positions exist only after layout.
 * Pictures are saved along the way.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/ui_harness.h"
#include "ui/controls/box_container.h"
#include "ui/controls/button.h"
#include "ui/controls/label.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/vh_panel.h"
#include "ui/screens/queue_screen.h"
#include "ui/screens/result_screen.h"

namespace {

// Counts the emissions of a signal without arguments.
template <typename T, typename Signal>
void count_signal(T* sender, Signal signal, int& count) {
    // The sender is also the context object, so the connection ends with it. The counter is held
    // by reference and must outlive the last emission.
    QObject::connect(sender, signal, sender, [&count] { ++count; });
}

using State = QueueScreenSeam::State;

// The placement is a Dict and not a number so that a test can pass null for a player who has none.
Dict player(const char* id, Dict placement, const char* name, double lives = 3, double level = 5) {
    return Dict{{"id", id},           {"placement", placement}, {"gladiatorId", "h_warden"},
                {"name", name},       {"gladiatorName", "Хранитель"},
                {"lives", lives},     {"level", level}};
}

// Eight players in placement order; the viewer "p5" is fifth.
Dict eight_players() {
    Dict players = Dict::array();
    const char* names[] = {"Вега", "Мирон", "Тарас", "Ольга", "Игрок", "Фрол", "Злата", "Ян"};
    for (int i = 0; i < 8; ++i) {
        const std::string id = QString("p%1").arg(i + 1).toStdString();
        // Lives and levels fall with the place: p1 gets 8 lives and level 9, p8 gets 1 life and
        // level 2.
        players.push_back(player(id.c_str(), i + 1, names[i], 8 - i, 9 - i));
    }
    return Dict{{"players", players}, {"winner", Dict{{"name", "Вега"}}}};
}

// The texts of every label under a control, depth first.
void collect_texts(Control* control, QStringList& out) {
    // A control that is not a label adds nothing itself, but its children are still visited. The
    // order of the children becomes the order of the texts, which the row comparison depends on.
    if (auto* label = dynamic_cast<Label*>(control)) out << label->text();
    for (Control* child : control->child_controls()) collect_texts(child, out);
}

// Colours equal but for the rounding of anti-aliased edges.
bool same_shade(const QColor& a, const QColor& b) {
    // Each channel may differ by 2 out of 255; alpha is not compared.
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
           std::abs(a.blue() - b.blue()) <= 2;
}

}  // namespace

TEST(QueueScreen, StatesTitlesAndColours) {
    QueueScreen queue;
    EXPECT_EQ(queue.state(), State::Searching);
    queue.set_state(State::Found, "ranked");
    EXPECT_EQ(queue.title_label()->text(), "ПОИСК · RANKED");
    EXPECT_EQ(queue.status_label()->text(), "Матч найден");
    EXPECT_EQ(queue.status_label()->style().color, UiKit::GREEN);
    // Setting the Banned state alone keeps the words of a found match and changes the colour. The
    // ban text belongs to set_ban(), tested below.
    queue.set_state(State::Banned, "casual");
    EXPECT_EQ(queue.title_label()->text(), "ПОИСК · CASUAL");
    EXPECT_EQ(queue.status_label()->text(), "Матч найден");
    EXPECT_NE(queue.status_label()->style().color, UiKit::GREEN);
    // Going back to Searching must bring the search text back, so nothing of the earlier states
    // sticks. The mode is shown in capitals whatever its name.
    queue.set_state(State::Searching, "turbo");
    EXPECT_EQ(queue.title_label()->text(), "ПОИСК · TURBO");
    EXPECT_EQ(queue.status_label()->text(), "Идёт подбор игроков...");
}

TEST(QueueScreen, BanCountAndElapsed) {
    QueueScreen queue;
    // Each call adds to the time and does not replace it: 2.2 + 1.5 = 3.7, shown as 4 seconds.
    queue.set_elapsed(2.2);
    queue.set_elapsed(1.5);
    EXPECT_EQ(queue.status_label()->text(), "Идёт подбор... 4 с");
    queue.set_progress(8, false);
    EXPECT_EQ(queue.count_label()->text(), "8 / 8");
    queue.set_progress(3, true);
    EXPECT_EQ(queue.count_label()->text(), "3 / 8 · приоритет");

    // set_ban() switches the state by itself and takes over the count label, which showed players
    // until now; 12.4 is shown as 12 seconds.
    queue.set_ban(12.4);
    EXPECT_EQ(queue.state(), State::Banned);
    EXPECT_EQ(queue.count_label()->text(), "12 сек");
    EXPECT_EQ(queue.status_label()->text(), "Отмена найденного матча — бан поиска");
    // Time passed during a ban is still added, 3.7 + 5.0 = 8.7, but it must not write the search
    // text over the ban text.
    queue.set_elapsed(5.0);
    EXPECT_EQ(queue.status_label()->text(), "Отмена найденного матча — бан поиска");
    EXPECT_DOUBLE_EQ(queue.elapsed(), 8.7);
}

TEST(QueueScreen, ButtonsEmitAndCardIsCentred) {
    UiHarness harness(QSize(1280, 720));
    // A fixed font keeps the measured sizes from depending on the fonts of the machine.
    UiHarness::use_fixed_font();
    auto* queue = new QueueScreen;
    harness.stage()->add_child(queue);
    queue->set_state(State::Banned, "turbo");
    queue->set_ban(27.6);
    harness.step(2);
    int cancels = 0;
    count_signal(queue, &QueueScreenSeam::cancel_requested, cancels);
    int leaves = 0;
    count_signal(queue, &QueueScreenSeam::leave_requested, leaves);
    harness.click(UiHarness::window_point(queue->cancel_button()));
    harness.click(UiHarness::window_point(queue->leave_button()));
    // The counts are read after both clicks, so a button that raised the other's signal as well as
    // its own would leave a 2 here.
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(leaves, 1);
    Control* card = harness.find("queue_card");
    ASSERT_TRUE(card);
    EXPECT_GE(card->size().width(), 420.0);
    EXPECT_GE(card->size().height(), 260.0);
    // The centre is taken in scene coordinates, which here match the 1280x720 window, so the
    // middle is 640, 360. One pixel of tolerance allows for rounding in the layout.
    const QPointF centre = card->mapToScene(card->local_rect().center());
    EXPECT_NEAR(centre.x(), 640.0, 1.0);
    EXPECT_NEAR(centre.y(), 360.0, 1.0);
    EXPECT_FALSE(UiHarness::save(harness.render(), "queue.png").isEmpty());
    harness.resize(QSize(1920, 1080));
    harness.step(2);
    EXPECT_FALSE(UiHarness::save(harness.render(), "queue_1080.png").isEmpty());
}

TEST(ResultScreen, PlacementTitleWinnerRatingAndTraining) {
    struct Row {
        const char* name;
        const char* viewer;
        int delta;
        bool training;
        const char* title;
        int place;
        const char* rating;  // nullptr: hidden
        QColor rating_colour;
    };
    // First place has a title of its own and the others show their number. A viewer who is not
    // among the players gets the number of players, here 8. The rating line shows for a change
    // other than zero, and training hides it even then, as with +18 in the last row.
    const Row rows[] = {
        {"viewer first", "p1", 30, false, "ПОБЕДА!", 1, "Рейтинг +30", UiKit::GREEN},
        {"viewer fifth", "p5", -15, false, "МЕСТО #5", 5, "Рейтинг -15", UiKit::RED},
        {"no change", "p5", 0, false, "МЕСТО #5", 5, nullptr, {}},
        {"missing viewer", "nobody", 0, false, "МЕСТО #8", 8, nullptr, {}},
        {"training", "p1", 0, true, "ПОБЕДА!", 1, nullptr, {}},
        // The staged result launch passes a change with its training flag.
        {"training with a change", "p1", 18, true, "ПОБЕДА!", 1, nullptr, {}},
    };
    // One screen takes all the rows in turn, so set_result() must also undo what the row before
    // left: "no change" has to hide the rating that "viewer fifth" showed.
    ResultScreen result;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        result.set_result(eight_players(), row.viewer, row.delta, row.training);
        EXPECT_EQ(result.place(), row.place);
        EXPECT_EQ(result.title_label()->text(), row.title);
        EXPECT_EQ(result.winner_label()->text(), "Победитель: Вега");
        EXPECT_EQ(result.training_label()->isVisible(), row.training);
        EXPECT_EQ(result.training_label()->text(), "Тренировка — наград нет");
        EXPECT_EQ(result.rating_label()->isVisible(), row.rating != nullptr);
        if (row.rating) {
            EXPECT_EQ(result.rating_label()->text(), row.rating);
            EXPECT_EQ(result.rating_label()->style().color, row.rating_colour);
        }
        // Still eight rows after each result: old rows are replaced, not added to.
        EXPECT_EQ(result.standings()->child_controls().size(), 8u);
    }
}

TEST(ResultScreen, RowsShowRealsWholeAndMissingPlacementsAsZero) {
    ResultScreen result;
    // The numbers are reals on purpose. 5.0 must read "5" without a fraction and level 4.6 rounds
    // to "5"; the null placement shows as #0, and the winner without a name leaves its label empty
    // after the colon.
    Dict payload{{"players", Dict::array({player("a", 1.0, "Вега", 5.0, 7.0),
                                          player("b", nullptr, "Мирон", 0.0, 4.6)})},
                 {"winner", Dict::object()}};
    result.set_result(payload, "b", 0, false);
    EXPECT_EQ(result.place(), 2);  // the viewer has no placement: the number of players
    EXPECT_EQ(result.winner_label()->text(), "Победитель: ");
    std::vector<QString> texts;
    for (Control* row : result.standings()->child_controls()) {
        QStringList line;
        // Joining a row's texts into one string checks their wording and the order of the columns
        // together.
        collect_texts(row, line);
        texts.push_back(line.join('|'));
    }
    // Stops the test before texts is indexed if the number of rows is wrong.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "#1|Вега|Хранитель|Lives 5|Lvl 7");
    EXPECT_EQ(texts[1], "#0|Мирон|Хранитель|Lives 0|Lvl 5");
    // The viewer's row is told from the others by its object name.
    EXPECT_EQ(result.standings()->child_controls()[1]->objectName(), "result_row_viewer");
    EXPECT_EQ(result.standings()->child_controls()[0]->objectName(), "result_row");
    // A second result replaces the rows.
    result.set_result(eight_players(), "p2", 0, false);
    EXPECT_EQ(result.standings()->child_controls().size(), 8u);
}

// Every standings row lies inside the card above the buttons, its line inside its border, and
// its bottom border shows as strongly as its top one: at 1920x1080 an odd card height no
// longer puts the rows on half pixels, where each border smeared over two pixel rows.
TEST(ResultScreen, StandingsRowsShowTheirWholeBorders) {
    for (QSize window : {QSize(1280, 720), QSize(1920, 1080)}) {
        SCOPED_TRACE(window.width());
        UiHarness harness(window);
        UiHarness::use_fixed_font();
        auto* result = new ResultScreen;
        harness.stage()->add_child(result);
        result->set_result(eight_players(), "p5", -15, false);
        harness.step(3);
        const QRectF card = result->card()->mapRectToScene(result->card()->local_rect());
        const QRectF buttons = result->again_button()->mapRectToScene(result->again_button()->local_rect());
        const QImage shot = harness.render();
        UiHarness::save(shot, QString("result_rows_%1.png").arg(window.width()));
        // The size in the scene of one unit of the 1920 wide layout: 1.0 at full size, about 0.67
        // at 1280.
        const double scale = window.width() / 1920.0;
        // Starts at the card's top and then holds the bottom of the row before, so a row that
        // overlaps or is out of order fails.
        double above = card.top();
        for (Control* row : result->standings()->child_controls()) {
            const QRectF r = row->mapRectToScene(row->local_rect());
            EXPECT_TRUE(card.contains(r));
            EXPECT_GE(r.top(), above) << "rows overlap";
            EXPECT_LE(r.bottom(), buttons.top());
            above = r.bottom();
            for (Control* line : row->child_controls()) {
                const QRectF inner = line->mapRectToScene(line->local_rect());
                // Shrinking the row by one layout unit on each side leaves out its border, and the
                // line must fit into what remains.
                EXPECT_TRUE(r.adjusted(scale, scale, -scale, -scale).contains(inner));
            }
            // The border's two horizontal edges in window pixels, halfway across the row.
            const QRectF px = harness.view().viewportTransform().mapRect(r);
            const int x = int(px.center().x());
            const QColor top = shot.pixelColor(x, int(std::lround(px.top())));
            // The bottom edge lies just past the last pixel row, hence the minus one: a row from
            // 100 to 140 has its borders at pixels 100 and 139.
            const QColor bottom = shot.pixelColor(x, int(std::lround(px.bottom())) - 1);
            EXPECT_TRUE(same_shade(top, bottom))
                << row->objectName().toStdString() << " at " << px.top() << ".." << px.bottom() << ": "
                << top.name().toStdString() << " over " << bottom.name().toStdString();
        }
    }
}

TEST(ResultScreen, CardSitsInTheLeftHalfAndButtonsEmit) {
    for (QSize window : {QSize(1280, 720), QSize(1920, 1080)}) {
        UiHarness harness(window);
        UiHarness::use_fixed_font();
        auto* result = new ResultScreen;
        harness.stage()->add_child(result);
        result->set_result(eight_players(), "p1", 18, true);
        harness.step(3);
        VhPanel* card = result->card();
        EXPECT_GE(card->size().width(), 560.0);
        EXPECT_GE(card->position().x(), 16.0);
        // position() and rect() are in layout units whatever the window, so 960 and 540 are the
        // halves of 1920 and 1080 in both passes. The tiny addition absorbs floating point error.
        EXPECT_LE(card->rect().right(), 960.0 + 1e-9);
        EXPECT_NEAR(card->rect().center().y(), 540.0, 1.0);
        EXPECT_EQ(result->again_button()->size(), QSizeF(220, 52));
        int again = 0;
    count_signal(result, &ResultScreenSeam::again_pressed, again);
        int lobby = 0;
    count_signal(result, &ResultScreenSeam::lobby_pressed, lobby);
        harness.click(UiHarness::window_point(result->again_button()));
        harness.click(UiHarness::window_point(result->lobby_button()));
        EXPECT_EQ(again, 1);
        EXPECT_EQ(lobby, 1);
        // The name depends on the window, so the second pass does not overwrite the first picture.
        const QString name = window.width() == 1280 ? "result_720.png" : "result_1080.png";
        EXPECT_FALSE(UiHarness::save(harness.render(), name).isEmpty());
    }
}
