// The editor kit's drop-downs (the card and hero editors' and the showcase scene's): an open
// list is the kit's dark panel whose entries read at the field's size, also in a program
// that installs no theme.
#include "ui/devtools/editor_fields.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QGraphicsProxyWidget>

#include "support/ui_harness.h"
#include "ui/controls/combo_field.h"
#include "ui/kit/ui_kit.h"

namespace {

TEST(EditorFieldsChoice, AnOpenListIsTheKitsPanelAtTheFieldsSizeWithoutATheme) {
    const QString theme_rules = ProxyField::theme_sheet_rules();
    ProxyField::set_theme_sheet({});
    UiHarness ui(QSize(1280, 720));
    ComboField* speed = EditorFields::choice(160);
    for (const char* entry : {"1×", "0.5×", "0.25×"}) speed->add_item(entry);
    ui.stage()->add_child(speed);
    speed->set_rect(QRectF(200, 200, 160, 32));
    ui.step(2);
    ui.click(UiHarness::window_point(speed));
    ui.step(2);
    QAbstractItemView* list = speed->combo()->view();
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->font().pixelSize(), speed->combo()->font().pixelSize());
    const QImage picture = ui.render();
    UiHarness::save(picture, "editor_choice_list.png");
    QGraphicsProxyWidget* proxy = list->window()->graphicsProxyWidget();
    ASSERT_TRUE(proxy);
    for (int row = 0; row < speed->item_count(); ++row) {
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        const QPoint in_window = list->viewport()->mapTo(list->window(), QPoint(rect.left() + 2, rect.center().y()));
        const QColor shown = picture.pixelColor(proxy->mapToScene(QPointF(in_window)).toPoint());
        EXPECT_LT(shown.lightness(), 90) << "row " << row << " is " << shown.name().toStdString();
    }
    speed->combo()->hidePopup();
    delete speed;
    ProxyField::set_theme_sheet(theme_rules);
}

}  // namespace
