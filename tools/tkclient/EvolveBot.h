#pragma once
#include <string>

#include "HubRoad.h"

class Card;

namespace tkclient {

class Trace;

/// Evolves a card like a player, through the real touch dispatcher: the
/// hub's growth button, the evolve row, the hero picker, the same-name and
/// the same-star material pickers (the first card of each and its confirm),
/// the evolve button, the animation and the alert's OK. The trace names the
/// hero with its level and evolve status before and after, and the silver
/// spent. Owned by the bot; main thread.
class EvolveBot : public HubRoad {
public:
    EvolveBot(Trace& trace, Fingers fingers);

    void afterFrame() override;
    std::string waitingFor() const override;
    std::string doneText() const override;
    bool expectsAlert() const override { return step_ == Step::Evolving || step_ == Step::Closing; }

private:
    enum class Step { Hub, Growth, Main, Hero, SameName, SameStar, Ready, Evolving, Closing, Done };

    void stepHub();
    void stepGrowth();
    void stepMain();
    /// One picker of the road: its first card, then its confirm.
    void stepPicker(Step next, const std::string& what);
    void stepReady();
    void stepEvolving();
    void stepClosing();
    void enter(Step step);
    long long silver() const;
    static std::string cardText(const Card* card);

    Trace& trace_;
    Step step_ = Step::Hub;
    bool rowTapped_ = false;
    std::string heroId_;
    long long silverBefore_ = 0;
};

}  // namespace tkclient
