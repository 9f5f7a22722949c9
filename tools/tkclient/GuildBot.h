#pragma once
#include <string>

#include "HubRoad.h"

namespace tkclient {

class Trace;

/// Founds a guild like a player, through the real touch dispatcher: from
/// the hub's guild button to the guild list, the creation screen (a name,
/// an emblem, the confirmation), the new own guild, and back to the hub.
/// Owned by the bot; main thread.
class GuildBot : public HubRoad {
public:
    GuildBot(Trace& trace, Fingers fingers);

    void afterFrame() override;
    std::string waitingFor() const override;
    std::string doneText() const override;
    bool expectsAlert() const override;

private:
    enum class Step { Hub, List, Create, Confirm, Created, OwnGuild, BackToHub, Done };

    void stepHub();
    void stepList();
    void stepCreate();
    void stepConfirm(Step next);
    void stepOwnGuild();
    void stepBackToHub();
    void enter(Step step);
    void traceGuild(const std::string& when);

    Trace& trace_;
    Step step_ = Step::Hub;
    std::string name_;
};

}  // namespace tkclient
