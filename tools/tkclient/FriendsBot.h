#pragma once
#include <string>

#include "HubRoad.h"

namespace tkclient {

class Trace;

/// Goes round the social page like a player, through the real touch
/// dispatcher: from the bottom bar to the social page, the friend requests
/// (accepts the first, refuses the rest from the title menu), a search by
/// another player's search id, the friend box's request, the friend list,
/// the mailbox (one entry taken, then all), a trophy claimed, a gift code
/// redeemed, and back to the hub. Owned by the bot; main thread.
class FriendsBot : public HubRoad {
public:
    FriendsBot(Trace& trace, Fingers fingers);

    void afterFrame() override;
    std::string waitingFor() const override;
    std::string doneText() const override;
    bool expectsAlert() const override;

private:
    enum class Step {
        Hub,
        Social,
        Requests,
        Accept,
        Accepted,
        RefuseMenu,
        Refused,
        Search,
        FriendBox,
        Asked,
        BackToSocial,
        Friends,
        ToMailbox,
        Mailbox,
        MailTaken,
        MailAllAlert,
        MailEmpty,
        ToTrophies,
        Trophies,
        TrophyClaimed,
        ToCoupon,
        Coupon,
        CouponRedeemed,
        ToHub,
        Done
    };

    void stepHub();
    void stepSocial(int row, Step next);
    void stepRequests();
    void stepAccept();
    void stepAccepted();
    void stepRefuseMenu();
    void stepRefused();
    void stepSearch();
    void stepFriendBox();
    void stepAsked();
    void stepFriends();
    void stepMailbox();
    void stepMailTaken();
    void stepMailAllAlert();
    void stepMailEmpty();
    void stepTrophies();
    void stepTrophyClaimed();
    void stepCoupon();
    void stepCouponRedeemed();
    void stepToHub();
    /// Waits for the reward popup, traces it and taps it closed; true once
    /// it has gone again.
    bool closeRewardPopup(const std::string& what);
    void enter(Step step);
    bool tapReturn();

    Trace& trace_;
    Step step_ = Step::Hub;
    std::size_t requestsBefore_ = 0;
    std::string asked_;
    std::size_t mailBefore_ = 0;
    bool popupSeen_ = false;
};

}  // namespace tkclient
