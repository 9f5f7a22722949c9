#pragma once
#include <string>

#include "HubRoad.h"

class AlertBoxLayer;

namespace tkclient {

class Trace;

/// Goes round the hub's side screens like a player, through the real touch
/// dispatcher: the chat (a world line and its cool-down), the ticker's
/// message, the event list and a claimed event reward, the all-rewards
/// page's share with the platform's callback played, a free and a gold
/// silver trade, and back to the hub. Owned by the bot; main thread.
class SideBot : public HubRoad {
public:
    SideBot(Trace& trace, Fingers fingers);

    void afterFrame() override;
    std::string waitingFor() const override;
    std::string doneText() const override;
    bool expectsAlert() const override;

private:
    enum class Step {
        Hub,
        ChatOpen,
        ChatSent,
        ChatClosed,
        Ticker,
        ToEvents,
        Events,
        EventRewards,
        Claimed,
        EventsBack,
        AllRewards,
        Share,
        ShareWait,
        ShareGranted,
        ShareClosed,
        ToTrade,
        Trade,
        FreeTraded,
        GoldTrade,
        GoldConfirm,
        GoldTraded,
        BackToHub,
        Done
    };

    void stepHub();
    void stepChatOpen();
    void stepChatSent();
    void stepChatClosed();
    void stepTicker();
    void stepEvents();
    void stepEventRewards();
    void stepClaimed();
    void stepAllRewards();
    void stepShare();
    void stepShareWait();
    void stepShareGranted();
    void stepShareClosed();
    void stepTrade();
    void stepGoldTrade();
    /// Reads the alert open now into the trace after `what` and confirms
    /// it, then goes on to `next`.
    void stepConfirmAlert(const std::string& what, Step next);
    /// Taps Return until the hub shows, then taps the hub's button bound to
    /// `selector` and goes on to `next`; with no selector the road ends there.
    void stepBackToHub(const char* selector, Step next);
    void enter(Step step);
    void traceRewards(const std::string& when);
    void traceSilver(const std::string& when);
    /// The alert open over the main scene once a player could read it, or null.
    AlertBoxLayer* readableAlert() const;

    Trace& trace_;
    Step step_ = Step::Hub;
    std::string line_;
    bool typed_ = false;
    bool popupSeen_ = false;
    bool scrolled_ = false;
};

}  // namespace tkclient
