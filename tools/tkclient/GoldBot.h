#pragma once
#include <string>

#include "HubRoad.h"

namespace tkclient {

class Trace;

/// Buys gold like a player, through the real touch dispatcher: from the
/// hub to the gold shop, the second row, OK; the payment service (the
/// stand-in) is paid, the server's deposit (1000) is told, and back to the
/// hub. The trace names the role's gold and VIP level before and after.
/// Owned by the bot; main thread.
class GoldBot : public HubRoad {
public:
    GoldBot(Trace& trace, Fingers fingers);

    void afterFrame() override;
    std::string waitingFor() const override;
    std::string doneText() const override;
    bool expectsAlert() const override { return true; }

private:
    enum class Step { Hub, GoldShop, Confirm, Paying, Told, BackToHub, Done };

    void stepHub();
    void stepGoldShop();
    void stepConfirm();
    void stepPaying();
    void stepTold();
    void stepBackToHub();
    void enter(Step step);
    void traceGold(const std::string& when);

    Trace& trace_;
    Step step_ = Step::Hub;
};

}  // namespace tkclient
