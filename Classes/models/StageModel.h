#pragma once
#include <string>

#include "engine/core/List.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "models/Dungeon/NightmareStage.h"
#include "models/Social/Friend.h"
#include "models/Stage/Level.h"
#include "models/Stage/Stage.h"

/// The role's campaign: the chapters with their levels and star rewards,
/// the dungeons, the reinforcing player of the current battle and the hub
/// features unlocked by clearing levels. It brings the campaign up to date
/// when a level is passed (answer 234) and collects the unlocked hub
/// buttons (push 9005). A singleton of the logged-in session (reference-
/// counted, created on first use, released at logout). Main thread only.
class StageModel : public eng::Object {
public:
    /// `stageType`: the battle type of the current campaign entry.
    static constexpr int kStageTypeChapter = 1;
    /// `stageType` while a nightmare or an activity dungeon is handled.
    static constexpr int kStageTypeNightmare = 2;
    static constexpr int kStageTypeActivity = 10;
    /// `backBtnType`: the dungeon list was asked from the chapter screen.
    static constexpr int kBackToChapters = 1;

    static StageModel* sharedStageModel();
    /// Drops the singleton (logout); the next sharedStageModel() builds a fresh one.
    static void purgeStageModel();
    /// Observes the campaign answers 210, 211, 212, 220, 223, 225, 232,
    /// 233, 234, 510, pushes 229 and 9005 and the dungeon rewards ("got15").
    bool init();
    ~StageModel() override;

    /// Answer 234 (`u8 result | i32 levelId`): raises the level's stars,
    /// opens the next level or the next chapter, opens the dungeons tied to
    /// the level, completes at most one star tier of the chapter, queues a
    /// notice for each (types 1, 2 and 3) and posts "got36". A result other
    /// than 1 only posts "got36"; a level no chapter holds posts nothing.
    void doLevelPass(eng::Object* body);
    /// False when the chapter list is held (the caller shows the chapter
    /// screen itself); otherwise sends request 210 and returns true: its
    /// answer switches the main scene to the chapter screen.
    bool lazyStageList();
    /// Answer 210: `i16 n | n × (i32 stageId | u8 stageStatus | u8
    /// hasNewReward | i32 curStageStars)` appended to the chapter list, the
    /// first chapter current; then the main scene shows the chapter screen.
    void doStageList(eng::Object* body);
    /// False when the dungeon list is held; otherwise sends request 220 and
    /// returns true.
    bool lazyFbList();
    /// Switches the main scene to the chapter screen once both the dungeon
    /// list and the first chapter's levels have arrived.
    void changeToStage();
    /// Answer 211: `i16 r | r rewards | i16 m | m levels | i32 stars` of
    /// curStage. During the first load it asks for the helpers (510) and
    /// may open the chapter screen; afterwards the level screen opens.
    void doLevelList(eng::Object* body);
    /// Answer 212: `u8 result [| i32 stageId | u8 tier]`: the tier's reward
    /// of that chapter is claimed and the current screen's list reloads.
    /// Result 0, an unknown chapter or a tier out of range change nothing.
    void doStageReward(eng::Object* body);
    /// Answers 232 and 233: one byte, not read (the battle arrives as 500).
    void doLevelAttack(eng::Object* body);
    /// Answer 510: `i16 n | n friend records`, the strangers offered as
    /// helpers; friendList is rebuilt. The first one ends the first load;
    /// later ones open the battle-ready or helper screen.
    void doFriendList(eng::Object* body);
    /// Answer 220: `i16 n | n dungeon records` appended to the dungeon list;
    /// then the chapter screen (first load, backBtnType 1) or the dungeon
    /// list screen.
    void doNightmareStageList(eng::Object* body);
    /// Answer 225: `i16 n | n × (dungeon record | i32 startTime | i32
    /// endTime)` replaces the activity dungeons; then the main scene shows
    /// the activity dungeon screen. Without its count nothing changes.
    void doStageActiveList(eng::Object* body);
    /// Answer 223 for curNightmareStage (see the header of kCmdSyncDungeon):
    /// the explored state starts afresh (loadSyncFb), the dungeon's floors
    /// are replaced and marked synced, its status becomes 3 when no enemy
    /// came and 2 otherwise; posts "got45". Without its count nothing
    /// changes and nothing is posted.
    void syncFb(eng::Object* body);
    /// Push 229 (`i32`): the sweeps left.
    void doStageWipeCnt(eng::Object* body);
    /// "got15": the list of rewards granted becomes fbRewardList; posts
    /// "got51". An object that is no list changes nothing.
    void doGotFbClearReward(eng::Object* rewards);
    /// Writes the explored dungeon's state to the settings under
    /// fbSaveKey() (FbSaveLine): the cells of allBlocks with an enemy
    /// become the saved cells, and monsterCount their count; flushed.
    void saveFb();
    /// Reads the explored dungeon's state back from the settings: cells
    /// become new Block records of allBlocks, isNewFb false. No line, or a
    /// damaged one (logged), is no save: resetFb().
    void loadFb();
    /// No saved state: a fresh start on floor 1, page 0/0, no cells, the
    /// dungeon's floors rebuilt from the configuration
    /// (NightmareStage::resetInfo) and the empty line stored (flushed).
    void resetFb();
    /// The fresh start after a sync: isNewFb, floor 1, page 0/0, no cells
    /// and no enemies left; the floors and the stored line are kept.
    void loadSyncFb();
    /// Makes `dungeon` current and loads its saved state: the fresh start of
    /// loadSyncFb when its floors were just synced, else loadFb.
    void openFb(NightmareStage* dungeon);
    /// After a won dungeon fight: the first cell of allBlocks at (nextPosX,
    /// nextPosY) leaves it, monsterCount drops by one and the dungeon is
    /// saved; no such cell changes nothing.
    void winFbBattle();
    /// The settings key of curNightmareStage's save: "Fb_<stageId>_<player id>".
    std::string fbSaveKey() const;
    /// After a won level battle: a stranger helper leaves strangerList, so
    /// it is not offered again; a friend helper rebuilds friendList.
    void battleWin();
    /// After a lost level battle: as battleWin, then no level's star was
    /// won (playStarLevel none).
    void battleLose();
    /// Rebuilds friendList from the friend model's friends: in a new help
    /// period every friend is usable again (and the period starts now),
    /// otherwise the used ones are left out; at most 12, picked at random
    /// when more are left.
    void updateFriendList();
    /// -1 when a new help period began since the stored start (another day,
    /// or past 12:00 or 18:00 local time); else the server time (0 when no
    /// start was stored yet, which stores it). Periods: 0-11, 12-17, 18-23.
    long getFriendStatusRestTime();
    /// Push 9005 (`i32 levelId | i32 playerLevel`): showHomeNewBtn.
    void doHomeNewBtn(eng::Object* body);
    /// Appends the hub-button ids that this level id or role level unlocks,
    /// then, unless the battle scene runs, shows the new-button preview on
    /// the running scene when the list is not empty.
    void showHomeNewBtn(int levelId, int playerLevel);

    virtual Stage* getCurStage() const { return curStage_.get(); }
    virtual void setCurStage(Stage* value) { curStage_ = value; }
    virtual Level* getCurLevel() const { return curLevel_.get(); }
    virtual void setCurLevel(Level* value) { curLevel_ = value; }
    /// The level whose star was just won.
    virtual Level* getPlayStarLevel() const { return playStarLevel_.get(); }
    virtual void setPlayStarLevel(Level* value) { playStarLevel_ = value; }
    /// The reinforcing player of the current stage battle, or null.
    virtual Friend* getCurFriend() const { return curFriend_.get(); }
    virtual void setCurFriend(Friend* value) { curFriend_ = value; }
    /// Where the dungeon list was asked from: 1 the chapter screen, 2 the hub.
    virtual int getBackBtnType() const { return backBtnType_; }
    virtual void setBackBtnType(int value) { backBtnType_ = value; }
    /// The campaign is being loaded for the first time this session.
    virtual bool getIsFirstInfo() const { return isFirstInfo_; }
    virtual void setIsFirstInfo(bool value) { isFirstInfo_ = value; }
    /// Stage records, newest first once chapters open.
    virtual eng::List* getStageList() const { return stageList_.get(); }
    virtual void setStageList(eng::List* value) { stageList_ = value; }
    virtual int getStageType() const { return stageType_; }
    virtual void setStageType(int value) { stageType_ = value; }
    /// The current battle came from exploring.
    virtual bool getIsExplore() const { return isExplore_; }
    virtual void setIsExplore(bool value) { isExplore_ = value; }
    /// The last level pass won a star.
    virtual bool getIsHaveNewStar() const { return isHaveNewStar_; }
    virtual void setIsHaveNewStar(bool value) { isHaveNewStar_ = value; }
    /// The current battle came from the chapter list's fast battle.
    virtual bool getIsFastBattle() const { return isFastBattle_; }
    virtual void setIsFastBattle(bool value) { isFastBattle_ = value; }
    /// The fast start waits for the helper list to pick its first stranger.
    virtual bool getIsFastBattleNeedFriend() const { return isFastBattleNeedFriend_; }
    virtual void setIsFastBattleNeedFriend(bool value) { isFastBattleNeedFriend_ = value; }
    /// Sweep count of the dungeons.
    virtual int getWipeCnt() const { return wipeCnt_; }
    virtual void setWipeCnt(int value) { wipeCnt_ = value; }
    /// NightmareStage records: the activity dungeons.
    virtual eng::List* getStageActiveList() const { return stageActiveList_.get(); }
    virtual void setStageActiveList(eng::List* value) { stageActiveList_ = value; }
    /// NightmareStage records, newest first.
    virtual eng::List* getNightmareStageList() const { return nightmareStageList_.get(); }
    virtual void setNightmareStageList(eng::List* value) { nightmareStageList_ = value; }
    virtual NightmareStage* getCurNightmareStage() const { return curNightmareStage_.get(); }
    virtual void setCurNightmareStage(NightmareStage* value) { curNightmareStage_ = value; }
    /// The dungeon map must place the hero afresh.
    virtual bool getIsNeedToResetPlace() const { return isNeedToResetPlace_; }
    virtual void setIsNeedToResetPlace(bool value) { isNeedToResetPlace_ = value; }
    /// The monster of the dungeon fight under way (a resumed one included).
    virtual int getCurMonsterId() const { return curMonsterId_; }
    virtual void setCurMonsterId(int value) { curMonsterId_ = value; }
    /// The dungeon map must start afresh (no saved state).
    virtual bool getIsNewFb() const { return isNewFb_; }
    virtual void setIsNewFb(bool value) { isNewFb_ = value; }
    /// Enemies left in the explored dungeon.
    virtual int getMonsterCount() const { return monsterCount_; }
    virtual void setMonsterCount(int value) { monsterCount_ = value; }
    /// Block records: the explored dungeon's map cells.
    virtual eng::List* getAllBlocks() const { return allBlocks_.get(); }
    virtual void setAllBlocks(eng::List* value) { allBlocks_ = value; }
    /// The cell of the enemy being fought.
    virtual int getNextPosX() const { return nextPosX_; }
    virtual void setNextPosX(int value) { nextPosX_ = value; }
    virtual int getNextPosY() const { return nextPosY_; }
    virtual void setNextPosY(int value) { nextPosY_ = value; }
    /// The floor shown, the map view's page indexes and the hero's cell.
    virtual int getFloor() const { return floor_; }
    virtual void setFloor(int value) { floor_ = value; }
    virtual int getXmoved() const { return xmoved_; }
    virtual void setXmoved(int value) { xmoved_ = value; }
    virtual int getYMoved() const { return yMoved_; }
    virtual void setYMoved(int value) { yMoved_ = value; }
    virtual int getHeroPosX() const { return heroPosX_; }
    virtual void setHeroPosX(int value) { heroPosX_ = value; }
    virtual int getHeroPosY() const { return heroPosY_; }
    virtual void setHeroPosY(int value) { heroPosY_ = value; }
    /// The helper of the last battle is a new friend candidate.
    virtual bool getIsNewFriend() const { return isNewFriend_; }
    virtual void setIsNewFriend(bool value) { isNewFriend_ = value; }
    /// Rewards of the dungeon just cleared (Reward records); null until one.
    virtual eng::List* getFbRewardList() const { return fbRewardList_.get(); }
    virtual void setFbRewardList(eng::List* value) { fbRewardList_ = value; }
    /// Integer objects: hub-button ids not yet shown; the preview empties it.
    virtual eng::List* getHomeNewBtnList() const { return homeNewBtnList_.get(); }
    virtual void setHomeNewBtnList(eng::List* value) { homeNewBtnList_ = value; }
    /// Friend records: reinforcement candidates who are not friends (the
    /// helper list shows the first three).
    virtual eng::List* getStrangerList() const { return strangerList_.get(); }
    virtual void setStrangerList(eng::List* value) { strangerList_ = value; }
    /// Friend records: the player's friends as reinforcement candidates.
    virtual eng::List* getFriendList() const { return friendList_.get(); }
    virtual void setFriendList(eng::List* value) { friendList_ = value; }

private:
    void openDungeonsOf(int levelId);
    /// The role's id, or the empty text before login.
    static std::string playerId();
    std::string friendPeriodKey() const;
    void storeFriendPeriodStart();
    void openNextChapter(int stageId);
    void completeStarTier(Stage* chapter);
    static void switchCurLayer(const char* name, const char* ccbi, bool stopMoving);

    eng::Ref<Stage> curStage_;
    eng::Ref<Level> curLevel_;
    eng::Ref<Level> playStarLevel_;
    eng::Ref<Friend> curFriend_;
    eng::Ref<eng::List> stageList_;
    int stageType_ = kStageTypeChapter;
    bool isExplore_ = false;
    bool isHaveNewStar_ = false;
    bool isFastBattle_ = true;
    bool isFastBattleNeedFriend_ = false;
    eng::Ref<eng::List> nightmareStageList_;
    eng::Ref<NightmareStage> curNightmareStage_;
    bool isNeedToResetPlace_ = false;
    int curMonsterId_ = 0;
    bool isNewFb_ = false;
    int monsterCount_ = 0;
    eng::Ref<eng::List> allBlocks_;
    int nextPosX_ = 0;
    int nextPosY_ = 0;
    int floor_ = 0;
    int xmoved_ = 0;
    int yMoved_ = 0;
    int heroPosX_ = 0;
    int heroPosY_ = 0;
    eng::Ref<eng::List> homeNewBtnList_;
    eng::Ref<eng::List> strangerList_;
    eng::Ref<eng::List> friendList_;
    bool isNewFriend_ = false;
    eng::Ref<eng::List> fbRewardList_;
    int backBtnType_ = 1;
    bool isFirstInfo_ = true;
    int wipeCnt_ = 0;
    eng::Ref<eng::List> stageActiveList_;
    // Set once per session by the first load's two answers (220, 211).
    bool fbListReady_ = false;
    bool levelListReady_ = false;
};
