#pragma once
#include <cstddef>
#include <deque>
#include <string>
#include <utility>

#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "models/Social/Friend.h"
#include "models/SocialReward.h"
#include "models/TalkInfo.h"

/// The social side of the session: the friend list fetched once the game is
/// entered, the reward mailbox, the trophies with their progress and level
/// missions, the daily tasks, the events and their rewards, the sign-in
/// state, the chat lists of the world and guild channels, and the world
/// boss's state. The hub's services live in FriendModelHub.cpp, the world
/// boss's in FriendModelBoss.cpp. A singleton of the logged-in session
/// (reference-counted, created on first use, released at logout). Main thread only.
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
    /// main scene opens the world boss screen. A cut body keeps the fields
    /// read whole and opens nothing.
    void doBossInfo(eng::Object* body);
    /// Asks for the world boss ranking (command 534, `str playerId`); wait
    /// for "got63".
    void bossRankList();
    /// Answer 534: `i16 n | n × ranked player` replaces the ranking (a cut
    /// keeps the rows before it); posts "got63".
    void doBossRankList(eng::Object* body);
    /// Attacks the world boss (command 530, `str playerId | u8 1`) and marks
    /// the coming battle as a world boss battle (kind 13).
    void attackBoss();
    /// Buys back the attack cool-down (command 536, `str playerId`).
    void resetBossCoolDown();
    /// Tries to raise the boss bonus (command 538, `str playerId | u8
    /// option`): option 1 pays silver, 2 gold.
    void enhanceBoss(int option);

    /// Asks for the friend list (command 270, `str playerId`) and returns
    /// true (wait for "got8") until its answer has come; afterwards sends
    /// nothing and returns false (use getFriendList at once).
    [[nodiscard]] bool lazyMyFriendList();
    /// Answer 270: `i16 n | n × friend record`, the whole friend list (the
    /// list is then held); posts "got8".
    void doMyFriendList(eng::Object* body);

    /// Asks for the friend requests (command 271, `str playerId`) and
    /// returns true (wait for "got9") until their answer has come;
    /// afterwards sends nothing and returns false.
    [[nodiscard]] bool lazyRequestList();
    /// Answer 271: `i16 n | n × request record`, appended to the requests
    /// (they are then held); posts "got9".
    void doRequestList(eng::Object* body);
    /// Answers the friend requests of `requesters` (Friend records) by
    /// command 274: `str playerId | u8 op (1 accept, 0 refuse) | i16 n | n ×
    /// str requesterId`, in list order.
    void answerRequests(int op, eng::List* requesters);
    /// Answer 274: `u8 result`, when non-zero `u8 op | i16 n | n × friend
    /// record`; accepted players (op 1) join a held friend list with
    /// friend point 2 and the campaign's helpers are rebuilt. Posts "got6"
    /// in every case; the screens take the answered requests out.
    void doAddNewFriendMine(eng::Object* body);
    /// Answer 275: `u8 result`, when non-zero `str friendId`: that friend
    /// leaves the list, the helpers are rebuilt, "got7".
    void doRemoveDone(eng::Object* body);
    /// Push 276, a new request (one request record): listed when the
    /// requests are held; always raises the role's request flag and posts
    /// "got13".
    void doAddRequestList(eng::Object* body);
    /// Push 277, a player accepted (one friend record): joins a held friend
    /// list unless already there, leaves the requests, helpers rebuilt.
    void doAddNewFriend(eng::Object* body);
    /// Push 278, a player removed the role (`str playerId`): that friend
    /// leaves the list. No notification.
    void doAddRemoveList(eng::Object* body);
    /// True when `posted`, the object of a "got6", marks a refused answer
    /// 274: the server kept the requests, so the screens keep them too.
    static bool isRefusal(eng::Object* posted);
    /// The first Friend of `list` with `id`, or null.
    static Friend* findById(eng::List* list, const std::string& id);

    /// Posts "got14" (the social red dot goes off) when the role has no
    /// friend request, mail reward, trophy or invitation reward pending;
    /// otherwise does nothing.
    void clearNew();

    /// Asks for the reward mailbox (command 32, `str playerId`), every time;
    /// wait for "got12".
    void rewardList();
    /// Answer 32, the reward mailbox: `i16 n | n × (SocialReward record |
    /// i32 type | i32 time)` replaces the mailbox; posts "got12".
    void doRewardList(eng::Object* body);

    // The mailbox's claims and the coupon codes (FriendModelMail.cpp). The
    // answers come in the order of the requests; each takes the oldest
    // request still unanswered.
    /// Takes one mailbox entry (command 33, `str playerId | str rewardId`).
    void takeReward(SocialReward* entry);
    /// Takes every mailbox entry (command 35, `str playerId`).
    void takeAllRewards();
    /// Answer 33: `u8 result`; when non-zero the entry asked for leaves the
    /// mailbox and "got_mail_taken" follows; 0 changes nothing and posts
    /// nothing (the server's alert explains), nor does a cut body.
    void doTakeReward(eng::Object* body);
    /// Answer 35: `u8 result`; when non-zero the mailbox is emptied and
    /// "got_mail_all_taken" follows; 0 or a cut body: nothing.
    void doTakeAllRewards(eng::Object* body);
    /// Redeems `code` (command 42, `str playerId | str code | u8 kind`),
    /// kind 1 a gift code, 2 the code of the player who invited the role.
    void redeemCode(const std::string& code, int kind);
    /// Answer 42: `u8 result`; when non-zero an invitation code becomes the
    /// role's inviter id and "got_code_redeemed" follows with the kind; 0
    /// or a cut body: nothing.
    void doRedeemCode(eng::Object* body);

    /// Asks for the daily tasks (command 306, `str playerId`), every time;
    /// wait for "got82".
    void dailyTrophyList();
    /// Answer 306: `str desc | i32 activity points | i16 n | n × task`. The
    /// tasks not yet claimed replace the list, claimable ones first, then by
    /// end time and type; posts "got82". A body cut before the list keeps
    /// the fixed fields read whole and the old list, and posts nothing.
    void doDailyTrophyList(eng::Object* body);
    /// True when it asked for the events (command 314, `str playerId`),
    /// which it does only while the event list is empty; false otherwise.
    [[nodiscard]] bool lazyEventList();
    /// Answer 314: `i16 n | n × event`, appended to the event list; posts "got41".
    void doEventList(eng::Object* body);
    /// Asks for the event rewards (command 316, `str playerId`), every
    /// time; wait for "got42".
    void eventRewardList();
    /// Answer 316: `i16 n | n × task`, sorted and filtered as the daily
    /// tasks, replaces the event rewards; posts "got42".
    void doEventRewardList(eng::Object* body);

    /// Keeps `force`. Before the sign-in state has arrived asks for it
    /// (command 56, `str playerId`) and returns true; afterwards opens the
    /// sign-in board when today's sign-in is not done or `force` is set, and
    /// returns false.
    [[nodiscard]] bool lazySign(bool force);
    /// Answer 56: `i32 signDays | u8 signed | u8 again`; the state is then
    /// held, and the board opens when today's sign-in is not done or it was
    /// asked for by force. A cut body keeps the fields read whole, leaves
    /// the state not held and opens nothing. No notification.
    void doGotSign(eng::Object* body);

    /// Marks the chat record as asked for, empties both chat lists, asks
    /// for the recent lines (command 605, `str playerId`; they come as
    /// pushes 600) and posts "got1005" at once.
    void talkRecord();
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
    // --- invitation achievements, sorts and the friendly PK's technology
    // (FriendModelTrophies.cpp).
    /// Asks for the invitation achievements (command 310, `str playerId`),
    /// every time; wait for "got40".
    void applyTrophyList();
    /// Answer 310: `i32 invited players | i16 n | n × (i32 trophyId | i32
    /// progress | u8 got)`: the states with a config row replace the held
    /// ones (claimable at the row's x value unless claimed), merged; posts
    /// "got40". A body cut before the list keeps the old states and posts
    /// nothing; a cut inside it keeps the states before the cut.
    void doApplyTrophyList(eng::Object* body);
    /// The invitation list from the states held and the invitation table:
    /// every row once, claimed ones dropped, of each chain (small type) the
    /// step of the smallest order; claimable first, then by order.
    void getAllApplyTrophyFromData();
    /// Push 520: `i16 n | n × (i32 slot | i32 level)`, each level kept (as
    /// an eng::Int) under its slot, replacing an older one; the dictionary
    /// is not emptied here (the battle model does that when a battle ends).
    void doCurFriendPKInfo(eng::Object* body);
    /// Orders of the trophy screens' lists: claimable first, then by the
    /// config row's order (trophies, level missions, invitations), or then
    /// by end time and type (daily tasks, event rewards).
    static bool compareTrophyList(eng::Object* a, eng::Object* b);
    static bool compareLevelList(eng::Object* a, eng::Object* b);
    static bool compareApplyTrophyList(eng::Object* a, eng::Object* b);
    static bool compareDailyRewardList(eng::Object* a, eng::Object* b);
    static bool compareEventRewardList(eng::Object* a, eng::Object* b);
    /// ApplyTrophyReward states as the server sent them (answer 310).
    virtual eng::List* getApplyTrophyListData() const { return applyTrophyListData_.get(); }
    virtual void setApplyTrophyListData(eng::List* value) { applyTrophyListData_ = value; }
    /// ApplyTrophyReward records shown: the open step of each chain.
    virtual eng::List* getApplyTrophyList() const { return applyTrophyList_.get(); }
    virtual void setApplyTrophyList(eng::List* value) { applyTrophyList_ = value; }
    /// How many players the role has invited (answer 310).
    virtual int getMyApplyCnt() const { return myApplyCnt_; }
    virtual void setMyApplyCnt(int value) { myApplyCnt_ = value; }

    /// Push 600, a chat message: first in the world list and, on channel 2,
    /// in the guild list (each keeps the 30 newest); a system message (type
    /// 4) becomes the latest one ("got62"); then "got46" and "got61".
    void doGetNewTalkInfo(eng::Object* body);

    /// The role's friends (Friend records).
    virtual eng::List* getFriendList() const { return friendList_.get(); }
    virtual void setFriendList(eng::List* value) { friendList_ = value; }

    /// Friend requests waiting for the role's answer (Friend records).
    virtual eng::List* getRequestList() const { return requestList_.get(); }
    virtual void setRequestList(eng::List* value) { requestList_ = value; }
    /// The requests a refuse-all sent; the search screen takes them out of
    /// the requests once the answer came.
    virtual eng::List* getSelectList() const { return selectList_.get(); }
    virtual void setSelectList(eng::List* value) { selectList_ = value; }
    /// The player the action popup is about; an empty Friend at first.
    virtual Friend* getCurFriend() const { return curFriend_.get(); }
    virtual void setCurFriend(Friend* value) { curFriend_ = value; }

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
    /// Friend records of the last world boss ranking, in server order.
    virtual eng::List* getBossRankList() const { return bossRankList_.get(); }
    virtual void setBossRankList(eng::List* value) { bossRankList_ = value; }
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

    /// The chat record was asked for since login.
    virtual bool getHasGotTalk() const { return hasGotTalk_; }
    virtual void setHasGotTalk(bool value) { hasGotTalk_ = value; }
    /// Server time (seconds) of the role's last accepted world line; 0 at first.
    virtual long getTalkCoolDownTimeAll() const { return talkCoolDownTimeAll_; }
    virtual void setTalkCoolDownTimeAll(long value) { talkCoolDownTimeAll_ = value; }
    /// Server time (seconds) of the role's last accepted guild line; 0 at first.
    virtual long getTalkCoolDownTimeGuild() const { return talkCoolDownTimeGuild_; }
    virtual void setTalkCoolDownTimeGuild(long value) { talkCoolDownTimeGuild_ = value; }

    /// Page kind of the mailbox: 1 sign-in rewards, 2 mailbox (every opener sets 2).
    virtual int getRewardType() const { return rewardType_; }
    virtual void setRewardType(int value) { rewardType_ = value; }
    /// A reward screen was opened from the all-rewards page; the screen
    /// returns there and clears it.
    virtual bool getIsFromAllRewardList() const { return isFromAllRewardList_; }
    virtual void setIsFromAllRewardList(bool value) { isFromAllRewardList_ = value; }

    /// ActiveReward records of the daily tasks not yet claimed (answer 306).
    virtual eng::List* getDailyTrophyList() const { return dailyTrophyList_.get(); }
    virtual void setDailyTrophyList(eng::List* value) { dailyTrophyList_ = value; }
    /// The daily activity points (answer 306).
    virtual int getDailyTrophyProgress() const { return dailyTrophyProgress_; }
    virtual void setDailyTrophyProgress(int value) { dailyTrophyProgress_ = value; }
    /// The daily tasks' description text (answer 306); empty at first.
    virtual eng::Text* getDailyTrophyDesc() const { return dailyTrophyDesc_.get(); }
    virtual void setDailyTrophyDesc(eng::Text* value) { dailyTrophyDesc_ = value; }
    /// ActiveReward records of the events (answer 314).
    virtual eng::List* getEventList() const { return eventList_.get(); }
    virtual void setEventList(eng::List* value) { eventList_ = value; }
    /// ActiveReward records of the event rewards not yet claimed (answer
    /// 316); screens may take a claimed one out.
    virtual eng::List* getEventRewardList() const { return eventRewardList_.get(); }
    virtual void setEventRewardList(eng::List* value) { eventRewardList_ = value; }

    /// The sign-in state (answer 56): the day count over all cycles, today's
    /// sign-in done, today's reward may be taken again.
    virtual int getsignDays() const { return signDays_; }
    virtual void setsignDays(int value) { signDays_ = value; }
    virtual bool getIsSigned() const { return isSigned_; }
    virtual void setIsSigned(bool value) { isSigned_ = value; }
    virtual bool getIsGetAgainAble() const { return isGetAgainAble_; }
    virtual void setIsGetAgainAble(bool value) { isGetAgainAble_ = value; }
    /// Answer 56 has arrived since login.
    virtual bool getIsGotSign() const { return isGotSign_; }
    virtual void setIsGotSign(bool value) { isGotSign_ = value; }
    /// The board shows even when today's sign-in is done (the last lazySign's force).
    virtual bool getIsForceShow() const { return isForceShow_; }
    virtual void setIsForceShow(bool value) { isForceShow_ = value; }
    /// The day count before the last sign-in; written by the sign-in board.
    virtual int getLastSignDays() const { return lastSignDays_; }
    virtual void setLastSignDays(int value) { lastSignDays_ = value; }

    /// How many messages each chat list keeps.
    static constexpr std::size_t kTalkListMax = 30;

private:
    eng::Ref<eng::List> friendList_;
    bool friendListLoaded_ = false;
    eng::Ref<eng::List> requestList_;
    eng::Ref<eng::List> selectList_;
    eng::Ref<Friend> curFriend_;
    bool requestListLoaded_ = false;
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
    bool hasGotTalk_ = false;
    long talkCoolDownTimeAll_ = 0;
    long talkCoolDownTimeGuild_ = 0;
    int rewardType_ = 0;
    bool isFromAllRewardList_ = false;
    eng::Ref<eng::List> dailyTrophyList_;
    int dailyTrophyProgress_ = 0;
    eng::Ref<eng::Text> dailyTrophyDesc_;
    eng::Ref<eng::List> eventList_;
    eng::Ref<eng::List> eventRewardList_;
    int signDays_ = 0;
    bool isSigned_ = false;
    bool isGetAgainAble_ = false;
    bool isGotSign_ = false;
    bool isForceShow_ = false;
    int lastSignDays_ = 0;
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
    eng::Ref<eng::List> bossRankList_;
    eng::Ref<eng::Map> pkTechDict_;
    bool isSearchFriend_ = false;
    eng::Ref<eng::List> applyTrophyListData_;
    eng::Ref<eng::List> applyTrophyList_;
    int myApplyCnt_ = 0;
    // The mailbox's claims and the coupon codes waiting for their answers, oldest first.
    std::deque<eng::Ref<SocialReward>> claimsSent_;
    std::deque<std::pair<std::string, int>> codesSent_;
};
