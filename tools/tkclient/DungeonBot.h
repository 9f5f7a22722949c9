#pragma once
#include <memory>
#include <string>

#include "HubRoad.h"
#include "RoadFight.h"

class Block;
class TMXLayer;

namespace tkclient {

class Trace;

/// Explores a nightmare dungeon from the hub like a player, through the
/// real touch dispatcher: the Battle button, the chapter list's dungeon
/// button, the first dungeon and its detail, enter, the first helper, the
/// fight button; on the map a tap on the nearest enemy (the hero walks to
/// it and the fight starts, BattleBot plays it), then on the nearest chest
/// after the fight, then the back button, ending on the dungeon list. The
/// trace gives the page, the hero's cell, each walk's length and the
/// head-up counters. Owned by the bot; main thread.
class DungeonBot : public HubRoad {
public:
    DungeonBot(Trace& trace, Fingers fingers, bool automaticBattle);
    ~DungeonBot() override;

    void afterFrame() override;
    std::string waitingFor() const override;
    std::string doneText() const override;

private:
    enum class Step {
        Hub,
        Chapters,
        Dungeons,
        Detail,
        Helpers,
        Ready,
        Map,
        Fighting,
        Rewards,
        FriendBox,
        Chest,
        Opened,
        Leaving,
        Done
    };

    void stepHub();
    void stepChapters();
    void stepDungeons();
    void stepDetail();
    void stepHelpers();
    void stepReady();
    void stepMap();
    void stepFighting();
    void stepRewards();
    void stepFriendBox();
    void stepChest();
    void stepOpened();
    void stepLeaving();
    void enter(Step step);
    /// The map of the dungeon scene once it is settled (no transition, no
    /// walk under way, touches on), or null.
    TMXLayer* settledMap() const;
    /// The nearest cell of the shown page holding `face`, or null.
    Block* nearest(TMXLayer* map, int face) const;
    /// Taps `cell` on the map; the walk that follows is counted.
    void tapCell(TMXLayer* map, Block* cell, const std::string& what);
    /// Counts the hero's steps since the last tap on the map.
    void followHero(TMXLayer* map);
    void traceMap(TMXLayer* map, const std::string& when);

    Trace& trace_;
    Step step_ = Step::Hub;
    int chestsBefore_ = 0;
    int heroCol_ = 0;
    int heroRow_ = 0;
    int cellsWalked_ = 0;
    RoadFight fight_;
};

}  // namespace tkclient
