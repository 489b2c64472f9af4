#pragma once
// MenuButton: the push button of the menu kit, a Button whose size is whatever its owner
// sets (neither its text nor its surfaces ask for more) and whose text is clipped to the
// content area of the current surface. It takes no keyboard focus unless its owner turns
// that on. Built by MenuSkin::button.

#include "ui/controls/button.h"

class MenuButton : public Button {
    Q_OBJECT
  public:
    explicit MenuButton(const QString& text = {}, QGraphicsItem* parent = nullptr);

    // Where the text is laid out, and cut, in the current state.
    QRectF text_rect() const;

  protected:
    QSizeF content_minimum_size() const override { return {}; }
    void draw(QPainter& painter) override;
};
