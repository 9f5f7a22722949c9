#pragma once
#include <string>

#include "HubRoad.h"

namespace tkclient {

class Trace;

/// Learns a skill from the hub like a player, through the real touch
/// dispatcher: the hub's growth button, the skills row, the add-hero
/// button, the first evolved card, the first empty slot, learn, the first
/// book, the preview's confirm (again after each failed attempt) and the
/// success's OK back on the skill screen. The trace names the skill
/// learned and the attempts it took. Owned by the bot; main thread.
class SkillBot : public HubRoad {
public:
    SkillBot(Trace& trace, Fingers fingers);

    void afterFrame() override;
    std::string waitingFor() const override;
    std::string doneText() const override;
    bool expectsAlert() const override;

private:
    enum class Step { Hub, Menu, NoHero, Heroes, Slot, Books, Preview, Outcome, Back, Done };

    void stepHub();
    void stepMenu();
    void stepNoHero();
    void stepHeroes();
    void stepSlot();
    void stepBooks();
    void stepPreview();
    void stepOutcome();
    void stepBack();
    void enter(Step step);

    Trace& trace_;
    Step step_ = Step::Hub;
    int attempts_ = 0;
    int skillsBefore_ = 0;
    std::string learned_;
};

}  // namespace tkclient
