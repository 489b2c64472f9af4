#pragma once
// LineEditField: a one-line text input. text_changed fires on the player's edits only,
// text_submitted on Enter; set_text is silent. The caret takes its own colour (Qt would draw
// it in the text colour).

#include <QLineEdit>

#include "ui/controls/proxy_field.h"

class LineEditField : public ProxyField {
    Q_OBJECT
public:
    explicit LineEditField(QGraphicsItem* parent = nullptr);

    QLineEdit* line_edit() const { return edit_; }
    QString text() const { return edit_->text(); }
    void set_text(const QString& text) { edit_->setText(text); }
    void set_placeholder(const QString& text) { edit_->setPlaceholderText(text); }
    void set_max_length(int length) { edit_->setMaxLength(length); }
    void set_caret_colour(const QColor& colour);
    QColor caret_colour() const;
    // The caret colour of every line edit made from then on (the installed theme's); an
    // invalid colour leaves Qt's caret.
    static void set_default_caret_colour(const QColor& colour);

signals:
    void text_changed(const QString& text);
    void text_submitted(const QString& text);

private:
    QLineEdit* edit_;
};
