// The store's wallet: the two currency buttons, their popover, the refresh-coin claim and its
// countdown, and the popover's closing on Escape and on a press elsewhere.
#include <QGraphicsScene>
#include <QKeyEvent>
#include <cmath>

#include "app_core/profile_store.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/controls/press_outside.h"
#include "ui/controls/unhandled_keys.h"
#include "ui/kit/menu_button.h"
#include "ui/kit/menu_skin.h"
#include "ui/menu/menu_store.h"
#include "ui/menu/menu_store_symbols.h"

namespace {

constexpr QSizeF WALLET_BUTTON{196.0, 42.0};
// The height has to hold the lowest control of both variants: the claim button ends at 192 + 38 =
// 230 and the top-up button at 186 + 40 = 226.
constexpr QSizeF POPOVER{300.0, 244.0};

// The id serves several purposes at once: key of the wallet maps, suffix of the object names and
// symbol id for MenuStoreSymbols.
struct Currency {
    const char* id;
    const char* caption;
    const char* kicker;
    const char* text;
};
// The order is the left-to-right order of the buttons, and the first row is also what
// toggle_wallet() falls back to for an unknown id.
constexpr Currency CURRENCIES[] = {
    {"crystals", "Кристаллы", "ВАЛЮТА МАГАЗИНА", "Валюта для покупки обликов, наборов и других предметов магазина."},
    {"refresh", "Рефреш-коины", "ДРАФТ ГЕРОЕВ", "Используются для обновления вариантов во время драфта."},
};

}  // namespace

// Rounds up, so the text reaches 0:00 only when no time is left: 125.2 s becomes 126 and shows
// "2:06". Minutes are not split into hours, so 3661 s shows "61:01". Negative and non-finite
// values give "0:00"; the finite check comes first because converting infinity or NaN to an
// integer is undefined.
QString MenuStore::wait_text(double seconds) {
    const long long whole = std::isfinite(seconds) ? std::max(0LL, static_cast<long long>(std::ceil(seconds))) : 0;
    return QString("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QChar('0'));
}

void MenuStore::_build_wallet() {
    // Works back from the right edge: two 196-wide buttons and the 13 px gap between them end at
    // BASE_WIDTH - 110.
    double x = BASE_WIDTH - 96 - 14 - 2 * WALLET_BUTTON.width() - 13;
    for (const Currency& c : CURRENCIES) {
        const QString id = c.id;
        MenuButton* b = MenuSkin::button(this, "", QRectF(QPointF(x, 4), WALLET_BUTTON), [this, id] { toggle_wallet(id); }, false, true);
        b->setObjectName("Wallet_" + id);
        b->setFlag(QGraphicsItem::ItemIsFocusable, true);
        MenuStoreSymbols::icon(b, id, QRectF(6, 5, 32, 32));
        MenuSkin::label(b, c.caption, QRectF(46, 4, 120, 14), 10, MenuSkin::MUTED);
        Label* value = MenuSkin::label(b, "0", QRectF(46, 19, 110, 20), 16);
        value->setObjectName("WalletValue_" + id);
        MenuSkin::label(b, "⌄", QRectF(WALLET_BUTTON.width() - 24, 10, 16, 20), 14, MenuSkin::MUTED);
        wallet_buttons_[id] = b;
        wallet_values_[id] = value;
        // Only the first button gets a divider. At 6 px past its edge and 1 px wide, the line sits
        // in the middle of the 13 px gap.
        if (id == "crystals") MenuSkin::line(this, QRectF(x + WALLET_BUTTON.width() + 6, 12, 1, 26), MenuSkin::EDGE);
        x += WALLET_BUTTON.width() + 13;
    }
    refresh_wallet();
    // Running this per frame keeps the countdown and the balance current while the page is shown;
    // a hidden page skips the work.
    FrameClock::on_frame(this, [this](double) {
        if (is_visible_in_tree()) refresh_wallet();
    });
    // Returns true only when it has closed a visible popover. Other keys, and Escape with nothing
    // open, return false.
    UnhandledKeys::add(this, POPUP_KEY_ORDER, [this](const QKeyEvent& event) {
        if (event.key() != Qt::Key_Escape || !is_visible_in_tree() || !popover_ || !popover_->isVisible()) return false;
        // Copied first because close_wallet() clears open_currency_, and the id is still needed to
        // give focus back to the button the popover belongs to.
        const QString currency = open_currency_;
        close_wallet();
        if (MenuButton* b = wallet_buttons_[currency]) b->setFocus();
        return true;
    });
}

// Needs both value labels in place, so _build_wallet() calls it after its loop. The claim button
// is updated only while claim_ is set, which the crystals popover prevents by clearing it.
void MenuStore::refresh_wallet() {
    wallet_values_["crystals"]->set_text("0");
    wallet_values_["refresh"]->set_text(QString::number(ProfileStore::refresh_coins));
    if (!claim_) return;
    const bool ready = ProfileStore::coin_available();
    claim_->set_disabled(!ready);
    claim_->set_text(ready ? QString("Забрать +1") : wait_text(ProfileStore::coin_wait()));
}

// Hides the panel without freeing it; the next toggle_wallet() that opens a popover releases the
// old one.
void MenuStore::close_wallet() {
    open_currency_.clear();
    if (popover_) popover_->setVisible(false);
}

// A second press on the open currency closes the popover. Any other case, including a switch from
// one currency to the other, builds a new panel, because the two variants hold different controls.
void MenuStore::toggle_wallet(const QString& currency) {
    if (popover_ && popover_->isVisible() && open_currency_ == currency) {
        close_wallet();
        return;
    }
    const Currency* c = &CURRENCIES[0];
    for (const Currency& row : CURRENCIES)
        if (currency == row.id) c = &row;
    open_currency_ = c->id;
    if (popover_) popover_->queue_free();
    MenuButton* anchor = wallet_buttons_[c->id];
    // Aligns the right edges of popover and button. The top at 52 leaves 6 px below the buttons,
    // which end at 4 + 42 = 46.
    const double right = anchor->rect().right();
    Control* panel = MenuSkin::gradient(this, QRectF(QPointF(right - POPOVER.width(), 52), POPOVER),
                                        {QColor(0x12, 0x22, 0x2b, 252), QColor(0x07, 0x0f, 0x14, 252)});
    panel->setObjectName("WalletPopover");
    panel->set_mouse_filter(MouseFilter::Stop);
    panel->set_z_index(40);
    popover_ = panel;
    MenuSkin::line(panel, QRectF(0, 0, POPOVER.width(), 1), MenuSkin::GOLD);
    MenuStoreSymbols::icon(panel, c->id, QRectF(18, 18, 44, 44));
    MenuSkin::label(panel, c->kicker, QRectF(74, 20, 210, 14), 10, MenuSkin::GOLD);
    MenuSkin::label(panel, c->caption, QRectF(74, 36, 210, 26), 19)->setObjectName("WalletName");
    MenuSkin::paragraph(panel, c->text, QRectF(18, 76, 264, 50), 12);
    if (QString(c->id) == "crystals") {
        MenuButton* top_up = MenuSkin::button(panel, "Пополнение пока недоступно", QRectF(18, 186, 264, 40), {}, true);
        top_up->setObjectName("WalletTopUp");
        top_up->set_disabled(true);
        // Without this reset refresh_wallet() would go on addressing the claim button of the panel
        // just replaced.
        claim_ = nullptr;
    } else {
        MenuSkin::line(panel, QRectF(18, 134, 264, 1), MenuSkin::EDGE);
        MenuSkin::label(panel, "Бонус", QRectF(18, 146, 120, 14), 10, MenuSkin::MUTED);
        MenuSkin::label(panel, "+1 рефреш-коин", QRectF(18, 162, 200, 20), 15);
        MenuButton* claim = MenuSkin::button(panel, "Забрать +1", QRectF(18, 192, 264, 38), [this] {
            ProfileStore::claim_coin();
            // Updates the balance and the button at once instead of waiting for the next frame.
            refresh_wallet();
        });
        MenuSkin::polish_button(claim, QColor(0x2d, 0x4a, 0x4c), QColor(0x17, 0x29, 0x2c), QColor(0x52, 0x7e, 0x8d));
        claim->setObjectName("WalletClaim");
        claim->setFlag(QGraphicsItem::ItemIsFocusable, true);
        claim_ = claim;
    }
    // A press elsewhere closes the popover; the wallet buttons toggle it themselves.
    new PressOutside(panel, [this] {
        // A press on a wallet button must not close the popover here: the button's own toggle
        // would then find it closed and open it again.
        for (auto& [id, b] : wallet_buttons_)
            if (b->is_hovered()) return;
        close_wallet();
    });
    // Puts the new claim button into its real state straight away; it was created enabled and with
    // the ready text even if the coin is still counting down.
    refresh_wallet();
}
