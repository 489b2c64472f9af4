#pragma once
// RoomScreen: the card for joining a match host with friends, the shell's screen "room",
// built once and kept for the whole run (nothing in the game opens it). Over a dark layer it
// shows a status line, "Войти на сервер", an address field with "Войти по адресу", the room's
// roster, "Начать матч" once joined or hosting, and "Назад". It only asks: the shell owns the
// connection and reports back through set_joined, set_roster and set_status.

#include <QString>

#include "ui/kit/screen_seams.h"

class BoxContainer;
class Button;
class Label;
class LineEditField;

class RoomScreen : public RoomScreenSeam {
    Q_OBJECT
  public:
    explicit RoomScreen(QGraphicsItem* parent = nullptr);

    void set_status(const QString& text) override;
    void set_address(const QString& address) override;
    void set_hosting(const QString& address) override;
    void set_joined() override;
    // One line per player record, its name or "Игрок"; "Пока никого" for none.
    void set_roster(const Dict& players) override;

    Label* status_label() const { return status_; }
    LineEditField* address_field() const { return address_; }
    Button* create_button() const { return create_; }
    Button* join_button() const { return join_; }
    Button* start_button() const { return start_; }
    Button* back_button() const { return back_; }
    QStringList roster_lines() const;

  private:
    void _show_start();

    Label* status_ = nullptr;
    LineEditField* address_ = nullptr;
    BoxContainer* roster_ = nullptr;
    Button* create_ = nullptr;
    Button* join_ = nullptr;
    Button* start_ = nullptr;
    Button* back_ = nullptr;
};
