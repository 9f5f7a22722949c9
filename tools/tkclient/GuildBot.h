#pragma once
#include <string>

#include "HubRoad.h"

namespace tkclient {

class Trace;

/// Founds a guild like a player, through the real touch dispatcher: from
/// the hub's guild button to the guild list, the creation screen (a name,
/// an emblem, the confirmation), the new own guild and its notice edited,
/// then through the guild tabs the members, a donation of 20000 silver and
/// the first technology raised, and back to the hub. Owned by the bot;
/// main thread.
class GuildBot : public HubRoad {
public:
    GuildBot(Trace& trace, Fingers fingers);

    void afterFrame() override;
    std::string waitingFor() const override;
    std::string doneText() const override;
    bool expectsAlert() const override;

private:
    enum class Step {
        Hub,
        List,
        Create,
        Confirm,
        Created,
        OwnGuild,
        Notice,
        NoticeSent,
        ToMembers,
        Members,
        ToDonation,
        Donation,
        DonationConfirm,
        Donated,
        ToTechnology,
        Technology,
        Upgrade,
        Upgraded,
        BackToHub,
        Done
    };

    void stepHub();
    void stepList();
    void stepCreate();
    void stepConfirm(Step next);
    void stepOwnGuild();
    void stepNotice();
    void stepNoticeSent();
    /// Opens the title bar's tab list and chooses tab `tag` (a second call
    /// once the list is open).
    void stepTab(int tag, const std::string& what, Step next);
    void stepMembers();
    void stepDonation();
    void stepDonationConfirm();
    void stepDonated();
    void stepTechnology();
    void stepUpgrade();
    void stepUpgraded();
    void stepBackToHub();
    void enter(Step step);
    void traceGuild(const std::string& when);

    Trace& trace_;
    Step step_ = Step::Hub;
    std::string name_;
    std::string notice_;
    int techLevelBefore_ = 0;
    bool tabsAsked_ = false;
};

}  // namespace tkclient
