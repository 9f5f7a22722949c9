#pragma once
#include <string>

#include "HubRoad.h"

namespace tkclient {

class Trace;

/// Buys gold like a player, through the real touch dispatcher: from the
/// hub's bottom bar to the shop hub, its gold shop, the second row, OK; the
/// payment service (the stand-in) is paid and the server's deposit (1000)
/// is told; then back on the shop hub, its VIP row, the row of the role's
/// new level and that level's detail, and back to the hub. The trace names
/// the role's gold and VIP level before and after, and the detail shown.
/// Owned by the bot; main thread.
class GoldBot : public HubRoad {
public:
    GoldBot(Trace& trace, Fingers fingers);

    void afterFrame() override;
    std::string waitingFor() const override;
    std::string doneText() const override;
    bool expectsAlert() const override { return true; }

private:
    enum class Step {
        Hub,
        ShopHub,
        GoldShop,
        Confirm,
        Paying,
        Told,
        BackToShopHub,
        VipRow,
        VipTable,
        VipDetail,
        BackToHub,
        Done
    };

    void stepHub();
    void stepShopHub();
    void stepGoldShop();
    void stepConfirm();
    void stepPaying();
    void stepTold();
    void stepBackToShopHub();
    void stepVipRow();
    void stepVipTable();
    void stepVipDetail();
    void stepBackToHub();
    void enter(Step step);
    void traceGold(const std::string& when);

    Trace& trace_;
    Step step_ = Step::Hub;
    int drags_ = 0;
    bool returnTapped_ = false;
};

}  // namespace tkclient
