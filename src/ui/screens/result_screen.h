#pragma once
// ResultScreen: the screen "result", shown over the 3D world when a match finishes: the
// viewer's place, the winner, the rating change or a training note, and the standings of
// every player, with buttons to play again or return to the lobby. A chamfered card in the
// left half of the window over a dark backdrop that stops the mouse. The buttons play no
// sound (the shell plays the click). Built once by the shell; it keeps its last result.

#include "ui/kit/screen_seams.h"

class BoxContainer;
class Button;
class Label;
class VhPanel;

class ResultScreen : public ResultScreenSeam {
    Q_OBJECT
public:
    explicit ResultScreen(QGraphicsItem* parent = nullptr);

    // Numbers may come as reals (from the network) and are shown whole; a player without a
    // placement shows "#0", a viewer without one (or missing) takes the last place.
    void set_result(const Dict& payload, const QString& human_id, int rating_delta = 0,
                    bool training = false) override;

    // The viewer's place from the last result.
    int place() const { return place_; }
    Label* title_label() const { return title_; }
    Label* winner_label() const { return winner_; }
    Label* training_label() const { return training_; }
    Label* rating_label() const { return rating_; }
    BoxContainer* standings() const { return standings_; }
    VhPanel* card() const { return card_; }
    Button* again_button() const { return again_; }
    Button* lobby_button() const { return lobby_; }

protected:
    void layout_children() override;

private:
    // The card's position moved by less than a window pixel so that the standings start on
    // a whole one.
    QPointF _standings_on_whole_pixels(QPointF card_position) const;

    int place_ = 0;
    VhPanel* card_ = nullptr;
    Label* title_ = nullptr;
    Label* winner_ = nullptr;
    Label* training_ = nullptr;
    Label* rating_ = nullptr;
    BoxContainer* standings_ = nullptr;
    Button* again_ = nullptr;
    Button* lobby_ = nullptr;
};
