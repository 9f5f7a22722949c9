#pragma once
#include <string>

#include "HubRoad.h"

class Equip;

namespace tkclient {

class Trace;

/// Puts a piece of equipment on a card like a player, through the real
/// touch dispatcher: the hub's growth button, the my-equipment row, the
/// first piece no card wears, the wear button, the first card of the card
/// list and its confirm, the alert's OK, and the equipment list again. The
/// trace names the piece and the card that wears it as that list shows it.
/// Owned by the bot; main thread.
class EquipBot : public HubRoad {
public:
    EquipBot(Trace& trace, Fingers fingers);

    void afterFrame() override;
    std::string waitingFor() const override;
    std::string doneText() const override;
    bool expectsAlert() const override { return step_ == Step::Wearing || step_ == Step::Back; }

private:
    enum class Step { Hub, Menu, Pieces, Cards, Wearing, Back, Done };

    void stepHub();
    void stepMenu();
    void stepPieces();
    void stepCards();
    void stepWearing();
    void stepBack();
    void enter(Step step);
    static std::string pieceText(const Equip* piece);

    Trace& trace_;
    Step step_ = Step::Hub;
    bool rowTapped_ = false;
    bool scrolled_ = false;
    std::string pieceId_;
    std::string cardId_;
};

}  // namespace tkclient
