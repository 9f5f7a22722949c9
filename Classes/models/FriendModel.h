#pragma once
#include <cstddef>

#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "models/TalkInfo.h"

/// The social side of the session: the friend list fetched once the game is
/// entered, the reward mailbox, the trophies with their progress and level
/// missions, the chat lists of the world and guild channels, and the world
/// boss's state. A singleton of the logged-in session (reference-counted,
/// created on first use, released at logout). Main thread only.
class FriendModel : public eng::Object {
public:
    static FriendModel* sharedFriendModel();
    /// Drops the singleton (logout); the next sharedFriendModel() builds a fresh one.
    static void purgeFriendModel();
    bool init();
    ~FriendModel() override;

    /// Asks for the world boss (command 532, `str playerId`).
    void bossInfo();
    /// Asks for the world boss's window (command 531) and returns true
    /// (wait for "got59"), unless a window is known whose end is still
    /// ahead of the server time: then sends nothing and returns false.
    [[nodiscard]] bool lazyBossTime();
    /// Answer 531: the window's start and end, then "got59"; a body cut
    /// before the end keeps what was read whole and posts nothing.
    void doBossTime(eng::Object* body);
    /// Answer 532: the boss and the role's standing against it, then the
    /// main scene opens the world boss screen.
    void doBossInfo(eng::Object* body);

    /// True when the friend list is held; otherwise asks for it (command
    /// 270, `str playerId`) and returns false.
    bool lazyMyFriendList();
    /// Answer 270: `i16 n | n × friend record`, the whole friend list (the
    /// list is then held); posts "got8".
    void doMyFriendList(eng::Object* body);

    /// Answer 32, the reward mailbox: `i16 n | n × (SocialReward record |
    /// i32 type | i32 time)` replaces the mailbox; posts "got12".
    void doRewardList(eng::Object* body);
    /// True when it asked for the trophy list (command 300, `str
    /// playerId`); false when the list is already held.
    bool lazyTrophyList();
    /// Answer 300: `i16 n | n × (i32 trophyId | u8 got) | i16 m | m × (i32
    /// kind | i32 progress)`: the trophy states and the progress of each
    /// kind (the list is then held), merged; posts "got16".
    void doTrophyList(eng::Object* body);
    /// Push 302, trophies reached: `i16 n | n × (i32 trophyId | i32
    /// progress)`. Kept when the trophy list is held; a reached level
    /// mission raises the role's level-mission flag, any other reached
    /// trophy its trophy flag, "got13" and a notice of type 7 naming the
    /// last one (shown on the main and dungeon scenes, else queued). Merges
    /// again.
    void doAddNewTrophy(eng::Object* body);
    /// The trophy lists from the trophy table and the states held: one
    /// entry per row; claimed ones dropped; level missions (progress kind 1)
    /// apart; of each chain (trophy type and x value) the steps with the
    /// smallest goal shown; claimable (progress at the goal) first, then by
    /// the rows' order.
    void getAllTrophyFromData();
    /// Push 600, a chat message: first in the world list and, on channel 2,
    /// in the guild list (each keeps the 30 newest); a system message (type
    /// 4) becomes the latest one ("got62"); then "got46" and "got61".
    void doGetNewTalkInfo(eng::Object* body);

    /// The role's friends (Friend records).
    virtual eng::List* getFriendList() const { return friendList_.get(); }
    virtual void setFriendList(eng::List* value) { friendList_ = value; }

    /// Friend-PK technology values (technology id → integer object).
    virtual eng::Map* getPkTechDict() const { return pkTechDict_.get(); }
    virtual void setPkTechDict(eng::Map* value) { pkTechDict_ = value; }

    /// The world boss's window, in server-clock seconds (0 until known).
    virtual int getBossStartTime() const { return bossStartTime_; }
    virtual void setBossStartTime(int value) { bossStartTime_ = value; }
    virtual int getBossEndTime() const { return bossEndTime_; }
    virtual void setBossEndTime(int value) { bossEndTime_ = value; }
    /// The boss: a monster id.
    virtual int getBossID() const { return bossID_; }
    virtual void setBossID(int value) { bossID_ = value; }
    virtual eng::Text* getBossName() const { return bossName_.get(); }
    virtual void setBossName(eng::Text* value) { bossName_ = value; }
    virtual eng::Text* getBossDesc() const { return bossDesc_.get(); }
    virtual void setBossDesc(eng::Text* value) { bossDesc_ = value; }
    virtual int getBossCurHp() const { return bossCurHp_; }
    virtual void setBossCurHp(int value) { bossCurHp_ = value; }
    virtual int getBossHp() const { return bossHp_; }
    virtual void setBossHp(int value) { bossHp_ = value; }
    /// Server second at which the role's attack cool-down ends.
    virtual int getBossMyResetTime() const { return bossMyResetTime_; }
    virtual void setBossMyResetTime(int value) { bossMyResetTime_ = value; }
    virtual int getBossMyEnhance() const { return bossMyEnhance_; }
    virtual void setBossMyEnhance(int value) { bossMyEnhance_ = value; }
    virtual int getBossRank() const { return bossRank_; }
    virtual void setBossRank(int value) { bossRank_ = value; }
    /// The current friend box came from the friend search.
    virtual bool getIsSearchFriend() const { return isSearchFriend_; }
    virtual void setIsSearchFriend(bool value) { isSearchFriend_ = value; }

    /// SocialReward records of the mailbox.
    virtual eng::List* getRewardList() const { return rewardList_.get(); }
    virtual void setRewardList(eng::List* value) { rewardList_ = value; }
    /// TrophyReward records shown: the open steps of the trophy chains.
    virtual eng::List* getTrophyList() const { return trophyList_.get(); }
    virtual void setTrophyList(eng::List* value) { trophyList_ = value; }
    /// TrophyReward states as the server sent them.
    virtual eng::List* getTrophyListData() const { return trophyListData_.get(); }
    virtual void setTrophyListData(eng::List* value) { trophyListData_ = value; }
    /// The merge's working list: one TrophyReward per unclaimed row.
    virtual eng::List* getTrophyListAll() const { return trophyListAll_.get(); }
    virtual void setTrophyListAll(eng::List* value) { trophyListAll_ = value; }
    /// Page of the trophy screen: 1 daily tasks, 2 trophies, 3 level missions.
    virtual int getTrophyType() const { return trophyType_; }
    virtual void setTrophyType(int value) { trophyType_ = value; }
    /// TrophyReward records of the level missions shown.
    virtual eng::List* getLevelMessionList() const { return levelMessionList_.get(); }
    virtual void setLevelMessionList(eng::List* value) { levelMessionList_ = value; }
    /// Progress kind → the TrophyReward carrying that kind's progress.
    virtual eng::Map* getTrophyProgressDic() const { return trophyProgressDic_.get(); }
    virtual void setTrophyProgressDic(eng::Map* value) { trophyProgressDic_ = value; }
    /// TalkInfo records of every channel, newest first.
    virtual eng::List* getTalkListAll() const { return talkListAll_.get(); }
    virtual void setTalkListAll(eng::List* value) { talkListAll_ = value; }
    /// TalkInfo records of the guild channel, newest first.
    virtual eng::List* getTalkListGuild() const { return talkListGuild_.get(); }
    virtual void setTalkListGuild(eng::List* value) { talkListGuild_ = value; }
    /// The latest system message; an empty one at first.
    virtual TalkInfo* getLastSystemTalk() const { return lastSystemTalk_.get(); }
    virtual void setLastSystemTalk(TalkInfo* value) { lastSystemTalk_ = value; }
    /// Channel of the newest message: 1 world, 2 guild.
    virtual int getNewTalkType() const { return newTalkType_; }
    virtual void setNewTalkType(int value) { newTalkType_ = value; }
    /// A message arrived that the chat window has not shown.
    virtual bool gethasNewTalk() const { return hasNewTalk_; }
    virtual void sethasNewTalk(bool value) { hasNewTalk_ = value; }

    /// How many messages each chat list keeps.
    static constexpr std::size_t kTalkListMax = 30;

private:
    eng::Ref<eng::List> friendList_;
    bool friendListLoaded_ = false;
    eng::Ref<eng::List> rewardList_;
    eng::Ref<eng::List> trophyList_;
    eng::Ref<eng::List> trophyListData_;
    eng::Ref<eng::List> trophyListAll_;
    eng::Ref<eng::List> levelMessionList_;
    eng::Ref<eng::Map> trophyProgressDic_;
    int trophyType_ = 0;
    bool trophyListLoaded_ = false;
    eng::Ref<eng::List> talkListAll_;
    eng::Ref<eng::List> talkListGuild_;
    eng::Ref<TalkInfo> lastSystemTalk_;
    int newTalkType_ = 0;
    bool hasNewTalk_ = false;
    int bossStartTime_ = 0;
    int bossEndTime_ = 0;
    int bossID_ = 0;
    eng::Ref<eng::Text> bossName_;
    eng::Ref<eng::Text> bossDesc_;
    int bossCurHp_ = 0;
    int bossHp_ = 0;
    int bossMyResetTime_ = 0;
    int bossMyEnhance_ = 0;
    int bossRank_ = 0;
    eng::Ref<eng::Map> pkTechDict_;
    bool isSearchFriend_ = false;
};
