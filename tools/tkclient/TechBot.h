#pragma once
#include <functional>
#include <string>

#include "HubRoad.h"
#include "engine/core/Geometry.h"

namespace tkclient {

class Trace;

/// Raises a technology from the hub like a player, through the real touch
/// dispatcher: the hub's technology button, the first row's picture (the
/// popup), one flick to its next page, a tap that closes it, the row
/// itself (the level-up screen), the level-up button, the question's OK
/// and the result's OK. The trace names the technology, its level before
/// and after and the technology points left. Owned by the bot; main thread.
class TechBot : public HubRoad {
public:
    TechBot(Trace& trace, Fingers fingers);

    void afterFrame() override;
    std::string waitingFor() const override;
    std::string doneText() const override;
    bool expectsAlert() const override;

private:
    enum class Step { Hub, List, Popup, Flicked, Closed, LevelUp, Question, Result, Done };

    void stepHub();
    void stepList();
    void stepPopup();
    void stepFlicked();
    void stepClosed();
    void stepLevelUp();
    void stepQuestion();
    void stepResult();
    void enter(Step step);

    Trace& trace_;
    Step step_ = Step::Hub;
    int techId_ = 0;
    int levelBefore_ = 0;
};

}  // namespace tkclient
