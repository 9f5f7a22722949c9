#pragma once
#include <string>

#include "HubRoad.h"

namespace tkclient {

class Trace;

/// Visits each mode the role's campaign progress unlocks, as a player
/// looking round: every hub button and bottom-bar button in turn is
/// pressed, the screen it opens (after the request it sends, if any) is
/// named in the trace, and the title bar's Return (or the bar's home
/// button) leads back to the hub before the next. A locked button is
/// skipped with its reason; a press that opens nothing within 10 s ends
/// the visit with that button named. Owned by the bot; main thread.
class VisitBot : public HubRoad {
public:
    VisitBot(Trace& trace, Fingers fingers);

    void afterFrame() override;
    std::string waitingFor() const override;
    std::string doneText() const override;

private:
    enum class Step { Next, Opening, Back };

    void stepNext();
    void stepOpening();
    void stepBack();
    void enter(Step step);

    Trace& trace_;
    Step step_ = Step::Next;
    std::size_t stop_ = 0;
    int visited_ = 0;
};

}  // namespace tkclient
