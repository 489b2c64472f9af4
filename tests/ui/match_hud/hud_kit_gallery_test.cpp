// The HUD kit side by side on a match stage, rendered offscreen for a person to look at:
// an arena panel, roster rows with a pairing bracket, health rings, a pinned popover, a
// tooltip and the performance line.
#include <QPointer>
#include <gtest/gtest.h>

#include "app_core/game_settings.h"
#include "support/ui_harness.h"
#include "ui/controls/box_container.h"
#include "ui/controls/button.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/controls/performance_overlay.h"
#include "ui/controls/tooltip_layer.h"
#include "ui/kit/ui_kit.h"
#include "ui/match_hud/health_ring.h"
#include "ui/match_hud/hud_data.h"
#include "ui/match_hud/hud_popup.h"
#include "ui/kit/hud_skin.h"
#include "ui/kit/vh_panel.h"
#include "ui/match_hud/vh_roster_links.h"
#include "ui/match_hud/vh_roster_row.h"

namespace {

Label* row_name(VhRosterRow* row, const QString& name, const QString& lives) {
    Label* label = HudSkin::text(name, 13);
    row->add_child(label);
    label->set_position({56, 11});
    label->set_size(label->minimum_size());
    Label* count = HudSkin::text(lives, 13, HudSkin::GOLD);
    row->add_child(count);
    count->set_size(count->minimum_size());
    count->set_position({270 - count->size().width(), 11});
    return label;
}

}  // namespace

TEST(HudKitGallery, RendersTheKit) {
    UiHarness::use_fixed_font();
    UiHarness ui(QSize(1280, 720));
    Stage* stage = ui.add_stage(QSizeF(1280, 720), Stage::Fit::Letterbox, 0.1, 1);
    auto* screen = new Control(stage);
    screen->set_full_rect();

    // An arena panel with braces and the default tile, a paragraph of highlighted text inside.
    auto* panel = new VhPanel(screen);
    panel->set_rect({40, 60, 380, 230});
    panel->configure(QColor(0x1e, 0x23, 0x27), QColor(0x0c, 0x0e, 0x10), QColor(0x8a, 0x94, 0x9a), 14, true);
    Label* heading = HudSkin::text("ЯД · ТЕРМИНЫ", 13, HudSkin::GOLD);
    panel->add_child(heading);
    heading->set_rect({28, 24, 300, 20});
    Label* body = HudSkin::paragraph({}, 320);
    body->set_markup(QString::fromStdString(HudData::highlighted(
        std::string(HudData::TERMS[1].second) + " Урон 12,5% за стак, защита на 3 секунды.")));
    panel->add_child(body);
    body->set_rect({28, 52, 324, 150});

    // Roster rows: plain, self, enemy, hovered; the self and enemy rows fight each other.
    const struct {
        const char* tone;
        bool hover;
        const char* name;
        const char* lives;
    } rows[] = {{"plain", false, "Бор", "41"},
                {"self", false, "Ирма (вы)", "38"},
                {"plain", true, "Велес", "30"},
                {"enemy", false, "Кречет", "27"}};
    std::vector<VhRosterRow*> roster;
    for (size_t i = 0; i < std::size(rows); ++i) {
        auto* row = new VhRosterRow(screen);
        row->set_rect({440, 60 + 44.0 * i, 330, 40});
        row->paint(rows[i].tone, rows[i].hover);
        row_name(row, rows[i].name, rows[i].lives);
        roster.push_back(row);
    }
    auto* links = new VhRosterLinks(screen);
    links->set_rect({440, 60, 360, 4 * 44});
    links->sword = HudSkin::icon("sword", QSize(36, 36));
    links->set_links({{{307, 44 + 20}, {307, 3 * 44 + 20}, HudSkin::GOLD}});

    // Health rings at 100, 50 and 2 % of the starting lives, at HUD size and larger.
    const double lives[] = {50, 25, 1};
    for (int i = 0; i < 3; ++i) {
        auto* small = new HealthRing(screen);
        small->set_rect({460 + 40.0 * i, 260, 26, 26});
        small->font_size = 9;
        small->ring_width = 3;
        small->set_hp(lives[i], 50);
        auto* large = new HealthRing(screen);
        large->set_rect({600 + 64.0 * i, 248, 52, 52});
        large->font_size = 15;
        large->set_hp(lives[i], 50);
    }

    // A pinned popover to the left of a source at the right edge.
    auto* source = HudSkin::button("Статистика", HudSkin::BLUE);
    screen->add_child(source);
    source->set_rect({1160, 380, 108, 34});
    source->set_icon(HudSkin::icon("stats", QSize(18, 18)));
    auto* popup = new HudPopup(screen);
    popup->set_z_index(40);
    popup->attach_backdrop(screen);
    popup->_backdrop()->set_z_index(30);
    BoxContainer* lines = UiKit::vbox(6);
    for (const auto& [term, text] : HudData::TERMS) {
        Label* term_label = HudSkin::text(QString::fromUtf8(term.data(), term.size()), 12, HudSkin::GOLD);
        lines->add_child(term_label);
        lines->add_child(HudSkin::paragraph(QString::fromUtf8(text.data(), text.size()), 300));
        if (lines->children().size() > 4) break;
    }
    popup->present(source, lines, true, 360);
    popup->set_title("СТАТИСТИКА БОЯ");

    // The HUD's icons, a tooltip (the open popover's backdrop covers the screen, so the
    // close button is what the mouse can hover) and the performance line top right.
    auto* icons = UiKit::hbox(10);
    screen->add_child(icons);
    icons->set_position({60, 355});
    for (const char* name : {"settings", "pause", "stats", "pass", "inventory"}) {
        icons->add_child(UiKit::icon(HudSkin::icon(name, QSize(32, 32)), 32));
    }
    auto* tooltips = new TooltipLayer(stage);
    auto* overlay = new PerformanceOverlay(stage);
    GameSettings::show_performance_stats = true;
    overlay->set_context(false, true);

    ui.step(3);
    ui.move(UiHarness::window_point(popup->close_button(), QPointF(30, 26)));
    ui.step(12);
    GameSettings::show_performance_stats = false;

    ASSERT_TRUE(popup->isVisible());
    EXPECT_LT(popup->rect().right(), source->rect().left());
    EXPECT_TRUE(popup->close_button()->isVisible());
    EXPECT_TRUE(tooltips->panel()->isVisible());
    EXPECT_EQ(tooltips->shown_text(), QString::fromUtf8("Закрыть (Esc)"));
    EXPECT_TRUE(overlay->text().startsWith("FPS ")) << overlay->text().toStdString();
    EXPECT_TRUE(overlay->text().endsWith(QString::fromUtf8("PING   — ms")));
    EXPECT_GT(overlay->label()->position().x(), 1000);

    const QImage image = ui.render();
    EXPECT_FALSE(UiHarness::save(image, "hud_kit.png").isEmpty());
    // The panel's brace arm is gold, and the self row's band warmer than a plain one.
    const QColor brace = image.pixelColor(40 + 8 + 6, 60 + 8);
    EXPECT_GT(brace.red(), brace.blue() + 60);
    const QColor self = image.pixelColor(440 + 60, 60 + 44 + 6);
    const QColor plain = image.pixelColor(440 + 60, 60 + 6);
    EXPECT_GT(self.red() - self.blue(), plain.red() - plain.blue() + 30);
}
