#pragma once
#include <functional>
#include <memory>
#include <string>

#include "HubRoad.h"
#include "RoadFight.h"

class ChooseLevelLayer;

namespace tkclient {

class Trace;

/// Plays one campaign level from the hub like a player, through the real
/// touch dispatcher: the Battle button, the first chapter, its first level
/// row, the first helper, the fight button of the battle-ready screen; the
/// fight itself (BattleBot); then the reward page, the friend box's
/// request and its answer, ending on the level list. The trace names the
/// chapter, the level with its stars before and after, the helper, the
/// result and the rewards. With `wholeChapter` it goes on from the level
/// list to the level each win opens, the newest first, until a win opens
/// none in the chapter. Owned by the bot; main thread.
class CampaignBot : public HubRoad {
public:
    CampaignBot(Trace& trace, Fingers fingers, bool automaticBattle, bool wholeChapter = false);
    ~CampaignBot() override;

    void afterFrame() override;
    std::string waitingFor() const override;
    std::string doneText() const override;

private:
    enum class Step { Hub, Chapters, Levels, Helpers, Ready, Fighting, Rewards, FriendBox, Answer, Done };

    void stepHub();
    void stepChapters();
    void stepLevels();
    void stepHelpers();
    void stepReady();
    void stepFighting();
    void stepRewards();
    void stepFriendBox();
    void stepAnswer();
    /// Back on the level list after a win: the level it opened, when there
    /// is one in the chapter, is played next (true).
    bool playNextLevel(ChooseLevelLayer* levels);
    void enter(Step step);

    Trace& trace_;
    Step step_ = Step::Hub;
    int levelId_ = 0;
    int starsBefore_ = 0;
    bool wholeChapter_ = false;
    int levelsWon_ = 0;
    RoadFight fight_;
};

}  // namespace tkclient
