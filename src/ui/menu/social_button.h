#pragma once
// SocialButton: the transparent, focusable menu button of the social surfaces (friend rows,
// their add buttons, party slots): it draws nothing of its own and reports keyboard focus
// arriving and leaving, which the party strip turns into showing and hiding the social card.

#include <functional>

#include "ui/kit/menu_button.h"

class SocialButton : public MenuButton {
    Q_OBJECT
  public:
    explicit SocialButton(const QString& text = {}, QGraphicsItem* parent = nullptr);
    std::function<void()> on_focus_in;
    std::function<void()> on_focus_out;

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
